#include "db/DbError.h"
#include "db/Interrupcao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace vestra;

namespace {

// Ctrl+C or SIGTERM while one long statement runs: the statement is
// cancelled at once instead of running to its end with the program deaf to
// the user.
TEST(InterrupcaoDeConsulta, TheStatementUnderWayIsCancelled)
{
    test::TestDatabase banco{false};
    db::instalarInterrupcao();
    std::thread sinal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db::flagInterrupcao().store(true);
    });
    // Runs for days if nothing stops it.
    EXPECT_THROW(banco.query(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D")),
                 db::DbError);
    sinal.join();
    db::flagInterrupcao().store(false);
    // The connection stays usable.
    EXPECT_EQ(banco.query(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).size(), 1u);
}

} // namespace
