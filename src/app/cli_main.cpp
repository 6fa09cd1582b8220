// vestra-cli: the engine without windows, for batch runs, support staff,
// scripting, tests and benchmarks.
#include "cli/CliCommand.h"
#include "cli/Commands.h"
#include "db/Interrupcao.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>
#include <QTextStream>

#include <cstdio>

using namespace vestra;

namespace {

struct CommandEntry {
    const char* name;
    cli::CommandFn fn;
    const char* summary;
};

const CommandEntry kCommands[] = {
    {"info", cli::infoCommand, "conecta e mostra cliente, exercício, entidades e versão do Firebird"},
    {"demo", cli::demoCommand, "cria uma instalação de demonstração (--pasta DIR [--ano AAAA] [--escala N] [--sem-dados])"},
    {"gerar", cli::gerarCommand, "gera a remessa (--entidade NNN|todas --mes MM [--remessa ...] [--pasta DIR] [--arquivos ...] [--sql ARQ])"},
#if __has_include("cli/LogCommand.h")
    {"log", cli::logCommand, "mostra o log de erros de um módulo (--modulo CAD|PLA|... [--entidade NNN --mes MM] [--formato texto|csv|json] [--pdf ARQ])"},
#endif
    {"pacote", cli::pacoteCommand, "empacota a remessa gerada com o manifesto (--entidade NNN|todas --mes MM [--remessa ...] [--mesmo-com-erros])"},
    {"leis", cli::leisCommand, "cadastro de leis e atos: atualizar | listar [--enviados S|N]"},
    {"verificar", cli::verificarCommand, "verifica as inconsistências de um mês (--entidade NNN|todas --mes MM [--modulos PLA,CAD,...]); 00 = abertura"},
    {"trava", cli::travaCommand, "trava da atualização de sequências: listar | definir --entidade NNN --mes MM [--confirmar]"},
    {"pessoas", cli::pessoasCommand, "cadastro de pessoas: candidatos | importar --origem XX | listar | incluir | alterar | excluir"},
    {"diario", cli::diarioCommand, "gera a remessa diária (--entidade NNN --de DD/MM/AAAA --ate DD/MM/AAAA [--pacote normal|reenvio-licitacao])"},
    {"seqgerencia", cli::seqgerenciaCommand, "gerência de sequências: listar | atualizar | definir --entidade NNN [--chave K] [--mes MM --ultimo N]"},
    {"enviados", cli::enviadosCommand, "controle de dados enviados: listar | limpar | marcar --tabela T [--confirmar]"},
    {"folha", cli::folhaCommand, "folha por empenho: verificar | importar | excluir"},
    {"rap", cli::rapCommand, "sequências de restos a pagar: atualizar"},
    {"sequencias", cli::sequenciasCommand, "atualiza as sequências cronológicas (--entidade NNN|todas --mes MM [--remessa ...] (--opcoes NOME,... | --todas))"},
    {"situacao", cli::situacaoCommand, "situação das remessas por entidade e período ([--ano AAAA] [--entidade NNN] [--formato texto|csv|json])"},
};

void usage(QTextStream& err)
{
    err << "Uso: vestra-cli [--ini CAMINHO] COMANDO [opções]\n\nComandos:\n";
    for (const auto& c : kCommands)
        err << "  " << QString::fromLatin1(c.name).leftJustified(12) << QString::fromUtf8(c.summary) << "\n";
    err.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // Ctrl+C and SIGTERM cancel the command under way (nothing of it is
    // committed) instead of letting the database client tear the connection
    // down. Installed first, so no moment of the program is left without it.
    db::instalarInterrupcao();
    // Reports (the error-log PDF) need Qt's font and painting machinery, but the
    // command line never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Without a session (cron, CI, ssh) Qt would warn on every run.
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/vestra-runtime-" + QByteArray::number(uint(getuid()));
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QFile::setPermissions(QString::fromLocal8Bit(dir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vestra-cli"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VESTRA_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString iniPath;
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QStringLiteral("--ini") && !args.isEmpty()) {
            iniPath = args.takeFirst();
        } else if (opt.startsWith(QStringLiteral("--ini="))) {
            iniPath = opt.mid(6);
        } else if (opt == QStringLiteral("--help")) {
            usage(out);
            return 0;
        } else if (opt == QStringLiteral("--version")) {
            out << "vestra-cli " << VESTRA_VERSION << "\n";
            return 0;
        } else {
            err << "Opção desconhecida: " << opt << "\n";
            usage(err);
            return 2;
        }
    }
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QStringLiteral("_fetch")) {
        cli::CliEnv env{iniPath.isEmpty() ? shell::caminhoKovaIni(QGuiApplication::applicationDirPath()) : iniPath, args, out, err};
        try {
            return cli::fetchCommand(env);
        } catch (const std::exception& e) {
            err << shell::mensagemUsuario(e).text << "\n";
            return 2;
        }
    }
    const CommandEntry* entry = nullptr;
    for (const auto& c : kCommands)
        if (command == QLatin1String(c.name))
            entry = &c;
    if (!entry) {
        err << "Comando desconhecido: " << command << "\n";
        usage(err);
        return 2;
    }
    if (iniPath.isEmpty())
        iniPath = shell::caminhoKovaIni(QGuiApplication::applicationDirPath());

    cli::CliEnv env{iniPath, args, out, err};
    try {
        const int rc = entry->fn(env);
        out.flush();
        err.flush();
        return rc;
    } catch (const db::Interrompido&) {
        out.flush();
        err << "Progresso Cancelado\n";
        err.flush();
        return 130;
    } catch (const shell::FatalError& e) {
        out.flush();
        err << e.caption() << ": " << e.text() << "\n";
    } catch (const std::exception& e) {
        out.flush();
        const shell::UserMessage m = shell::mensagemUsuario(e);
        err << m.caption << ": " << m.text << "\n";
    }
    err.flush();
    return 2;
}
