#include "cli/LogCommand.h"
#include "cli/Commands.h"
#include "remessa/Historico.h"
#include "remessa/Run.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "report/LogView.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"

#include <QDir>

namespace vestra::cli {

const ajuda::Ajuda ajudaLog{
    "log",
    "mostra o log de erros de um módulo, em texto, CSV, JSON ou PDF",
    "[--ini KOVA.INI] log --modulo MOD [--entidade NNN --mes MM [--pasta DIR]] [--formato texto|csv|json] [--resumo] [--pdf ARQUIVO]",
    "Lê o log de erros do módulo (ERROLOG_<MOD>.XML, na pasta de logs do exercício) gravado pela última geração ou "
    "verificação, e mostra um registro por linha: arquivo, linha, descrição e onde corrigir no produto de contabilidade.\n\n"
    "Com --resumo mostra, no lugar dos registros, uma linha por arquivo e regra com a quantidade de registros e a tela "
    "onde se corrigem, os mais frequentes primeiro.\n\n"
    "Com --entidade e --mes lê a cópia dos logs que a geração daquele período guardou na pasta da remessa, e não os "
    "logs atuais: os erros de março continuam legíveis depois que abril é gerado.",
    {
        {"--modulo", "MOD", "módulo: CAD, PLA, CON, LIC, TES, PAT, OBR, CTR, INT, FOL ou TRB (obrigatório)"},
        {"--formato", "FORMATO", "texto, csv ou json", "texto"},
        {"--resumo", nullptr, "resumo por arquivo e regra no lugar dos registros"},
        {"--entidade", "NNN", "com --mes: lê os logs guardados da geração desta entidade"},
        {"--mes", "MM", "período dos logs guardados: 01 a 12, 00 abertura, 13 encerramento"},
        {"--pasta", "DIR", "pasta da remessa, quando não é a pasta automática"},
        {"--pdf", "ARQUIVO", "grava também o relatório \"SIM-AM - Log de Erros\" em PDF, com o resumo na primeira página"},
    },
    "vestra-cli --ini demo/KOVA.INI log --modulo CON --resumo\n"
    "vestra-cli --ini demo/KOVA.INI log --modulo CON --entidade 001 --mes 01",
};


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
    QStringList args = env.args;
    // --entidade NNN --mes MM [--pasta DIR]: the copies of the logs that the
    // period's generation kept in its folder, instead of the current logs.
    QString entidade, mes, pasta;
    bool periodoPedido = false;
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args[i];
        QString* destino = a == u"--entidade" ? &entidade : a == u"--mes" ? &mes : a == u"--pasta" ? &pasta : nullptr;
        if (!destino) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            env.err << "Falta o valor de " << a << ".\n" << report::logViewUsage();
            return 2;
        }
        *destino = args[i + 1];
        periodoPedido = true;
        args.remove(i, 2);
    }
    if (periodoPedido) {
        bool okEnt = false, okMes = false;
        const int empresa = entidade.toInt(&okEnt);
        const int m = mes.toInt(&okMes);
        if (!okEnt || empresa <= 0 || !okMes || m < 0 || m > 13) {
            env.err << "Informe a entidade e o período com --entidade NNN --mes MM (00 = abertura, 13 = encerramento).\n"
                    << report::logViewUsage();
            return 2;
        }
        const remessa::Remessa tipo = m == 0 ? remessa::Remessa::Abertura : m == 13 ? remessa::Remessa::Encerramento : remessa::Remessa::Mensal;
        const QString mesPasta = QStringLiteral("%1").arg(m == 0 ? 1 : m == 13 ? 12 : m, 2, 10, QChar('0'));
        if (pasta.isEmpty()) {
            if (!checkIni(env))
                return 2;
            shell::DataModule dm(env.iniPath);
            pasta = remessa::pastaAutomatica(dm.varLocalServidor(), empresa, dm.cliente().mexer.trimmed().left(4), mesPasta);
        }
        folder = remessa::pastaCopiasLog(QDir(pasta).absolutePath(), tipo, mesPasta);
        if (!QDir(folder).exists()) {
            env.err << "Não há cópia dos logs da geração deste período em " << QDir::toNativeSeparators(folder)
                    << " (o período não foi gerado por esta versão do sistema).\n";
            return 2;
        }
    } else {
        try {
            folder = shell::CaminhoDB(env.iniPath, QStringLiteral("D"));
        } catch (const shell::PathError& e) {
            env.err << e.message() << '\n';
            env.err.flush();
            return 2;
        }
    }
    const QString iniPath = env.iniPath;
    return report::runLogView(
        args, folder, [iniPath](QString* warning) { return readClientHeader(iniPath, warning); }, env.out,
        env.err);
}

} // namespace vestra::cli
