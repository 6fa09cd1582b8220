/*
 * Runs the log command. It resolves the exercise's data folder from the ini, then passes the raw
 * arguments, that folder, a header callback and both streams to report::runLogView, whose result
 * becomes the exit code. The callback reads the client and the logo only when runLogView invokes
 * it. Any database failure in the callback becomes a warning text instead of ending the command.
 */
#include "cli/LogCommand.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "report/LogView.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"

namespace vestra::cli {

const ajuda::Ajuda ajudaLog{
    "log",
    "mostra o log de erros de um módulo, em texto, CSV, JSON ou PDF",
    "[--ini KOVA.INI] log --modulo MOD [--formato texto|csv|json] [--resumo] [--pdf ARQUIVO]",
    "Lê o log de erros do módulo (ERROLOG_<MOD>.XML, na pasta de logs do exercício) gravado pela última geração ou "
    "verificação, e mostra um registro por linha: arquivo, linha, descrição e onde corrigir no produto de contabilidade.\n\n"
    "Com --resumo mostra, no lugar dos registros, uma linha por arquivo e regra com a quantidade de registros e a tela "
    "onde se corrigem, os mais frequentes primeiro.",
    {
        {"--modulo", "MOD", "módulo: CAD, PLA, CON, LIC, TES, PAT, OBR, CTR, INT, FOL ou TRB (obrigatório)"},
        {"--formato", "FORMATO", "texto, csv ou json", "texto"},
        {"--resumo", nullptr, "resumo por arquivo e regra no lugar dos registros"},
        {"--pdf", "ARQUIVO", "grava também o relatório \"SIM-AM - Log de Erros\" em PDF, com o resumo na primeira página"},
    },
    "vestra-cli --ini demo/KOVA.INI log --modulo CON --resumo",
};


namespace {

// Client name, address, CNPJ and logo for the report header. Any failure to
// reach the database leaves the header with what was read and a warning.
report::LogReportHeader readClientHeader(const QString& iniPath, QString* warning)
{
    // Fields are filled in order, so a throw later on keeps the ones already set. If only the logo
    // query fails, for example, the header still has name, address and CNPJ.
    report::LogReportHeader header;
    try {
        shell::DataModule dm(iniPath);
        const shell::Cliente c = dm.cliente();
        header.clnt1 = c.clnt1;
        header.endere = c.endere;
        header.cgc = c.cgc;
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        // The logo comes from the first row whose LOGO column exists and is not null. A table
        // without that column, or with only null values, leaves the header without a logo.
        for (const db::Row& row : db::queryAll(dm.conexao(), tra, QStringLiteral("select * from logo"))) {
            const int i = row.indexOf(QStringLiteral("LOGO"));
            if (i >= 0 && !row.isNull(i)) {
                header.logo = row.bytes(i);
                break;
            }
        }
    } catch (const db::DbError& e) {
        // DbError is caught before std::exception so that its own message, rather than the generic
        // what() text, becomes the warning. A null warning pointer discards the text.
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
        // If the ini cannot resolve the path, the command ends with exit 2 before any log is read.
        folder = shell::CaminhoDB(env.iniPath, QStringLiteral("D"));
    } catch (const shell::PathError& e) {
        env.err << e.message() << '\n';
        env.err.flush();
        return 2;
    }
    // Copying the path lets the lambda hold its own value instead of a reference into env.
    const QString iniPath = env.iniPath;
    return report::runLogView(
        env.args, folder, [iniPath](QString* warning) { return readClientHeader(iniPath, warning); }, env.out,
        env.err);
}

} // namespace vestra::cli
