#include "db/Interrupcao.h"

#include "db/Client.h"

#include <ibase.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <map>
#include <thread>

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

// The open connections. Never destroyed: the watcher may still be looking
// at them while the process exits.
struct Conexoes {
    std::mutex mutex;
    std::map<Firebird::IAttachment*, bool> abertas; // and whether it was cancelled
};
Conexoes& conexoes()
{
    static auto* c = new Conexoes;
    return *c;
}

// Once the flag is up, cancels the running statement of every open
// connection, and of any opened later, once each. The statement fails with
// the server's "operation was cancelled", which the commands read as their
// cancel (the flag is up); nothing of it is committed.
void vigiar()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!flagInterrupcao().load())
            continue;
        Conexoes& c = conexoes();
        std::lock_guard l(c.mutex);
        for (auto& [att, cancelada] : c.abertas) {
            if (cancelada)
                continue;
            cancelada = true;
            cancelarOperacao(att);
        }
    }
}

} // namespace

void cancelarOperacao(Firebird::IAttachment* att)
{
    if (!att)
        return;
    try {
        Status st;
        att->cancelOperation(&st, fb_cancel_raise);
    } catch (const Firebird::FbException&) {
        // Nothing running on it: nothing to cancel.
    }
}

void registrarConexao(Firebird::IAttachment* att)
{
    Conexoes& c = conexoes();
    std::lock_guard l(c.mutex);
    c.abertas[att] = false;
}

void esquecerConexao(Firebird::IAttachment* att)
{
    Conexoes& c = conexoes();
    std::lock_guard l(c.mutex);
    c.abertas.erase(att);
}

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
        std::thread(vigiar).detach();
        return true;
    }();
    (void)instalado;
}

} // namespace vestra::db
