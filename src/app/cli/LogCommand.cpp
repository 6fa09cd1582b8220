#include "cli/LogCommand.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "report/LogView.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"

namespace vestra::cli {

namespace {

// Client name, address, CNPJ and logo for the report header. Any failure to
// reach the database leaves the header with what was read and a warning.
report::LogReportHeader readClientHeader(const QString& iniPath, QString* warning)
{
    report::LogReportHeader header;
    try {
        shell::DataModule dm(iniPath);
        const shell::Cliente c = dm.cliente();
        header.clnt1 = c.clnt1;
        header.endere = c.endere;
        header.cgc = c.cgc;
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& row : db::queryAll(dm.conexao(), tra, QStringLiteral("select * from logo"))) {
            const int i = row.indexOf(QStringLiteral("LOGO"));
            if (i >= 0 && !row.isNull(i)) {
                header.logo = row.bytes(i);
                break;
            }
        }
    } catch (const db::DbError& e) {
        if (warning)
            *warning = e.message();
    } catch (const std::exception& e) {
        if (warning)
            *warning = QString::fromLocal8Bit(e.what());
    }
    return header;
}

} // namespace

int logCommand(CliEnv& env)
{
    QString folder;
    try {
        folder = shell::CaminhoDB(env.iniPath, QStringLiteral("D"));
    } catch (const shell::PathError& e) {
        env.err << e.message() << '\n';
        env.err.flush();
        return 2;
    }
    const QString iniPath = env.iniPath;
    return report::runLogView(
        env.args, folder, [iniPath](QString* warning) { return readClientHeader(iniPath, warning); }, env.out,
        env.err);
}

} // namespace vestra::cli
