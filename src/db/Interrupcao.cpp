#include "db/Interrupcao.h"

#include "db/Client.h"

#include <ibase.h>

#include <csignal>

namespace vestra::db {

std::atomic<bool>& flagInterrupcao()
{
    static std::atomic<bool> flag{false};
    return flag;
}

namespace {

extern "C" void aoSinal(int) { flagInterrupcao().store(true); }

// Asked by the client library before it shuts down; a non-zero answer
// refuses. A shutdown caused by a signal becomes our interruption.
extern "C" int confirmarDesligamento(const int reason, const int, void*)
{
    if (reason == fb_shutrsn_signal) {
        flagInterrupcao().store(true);
        return 1;
    }
    return 0;
}

} // namespace

void instalarInterrupcao()
{
    static const bool instalado = [] {
        Client::instance(); // the library installs its own handlers when it starts
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, confirmarDesligamento, fb_shut_confirmation, nullptr);
        struct sigaction sa {};
        sa.sa_handler = aoSinal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
        // A file that outgrows the size limit must fail its write (and be
        // reported), not kill the program halfway through a commit.
        signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)instalado;
}

} // namespace vestra::db
