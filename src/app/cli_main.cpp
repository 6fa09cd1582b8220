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
#include <QSaveFile>

#include <unistd.h>
#include <QTextStream>

#include <cstdio>

using namespace vestra;

namespace {

// The commands, in the order the help lists them. Each one's help lives
// beside it (its Ajuda); the command line accepts only the options the help
// declares.
struct CommandEntry {
    const char* name;
    cli::CommandFn fn;
    const ajuda::Ajuda* ajuda;
};

const CommandEntry kCommands[] = {
    {"info", cli::infoCommand, &cli::ajudaInfo},
    {"demo", cli::demoCommand, &cli::ajudaDemo},
    {"gerar", cli::gerarCommand, &cli::ajudaGerar},
#if __has_include("cli/LogCommand.h")
    {"log", cli::logCommand, &cli::ajudaLog},
#endif
    {"pacote", cli::pacoteCommand, &cli::ajudaPacote},
    {"leis", cli::leisCommand, &cli::ajudaLeis},
    {"verificar", cli::verificarCommand, &cli::ajudaVerificar},
    {"trava", cli::travaCommand, &cli::ajudaTrava},
    {"pessoas", cli::pessoasCommand, &cli::ajudaPessoas},
    {"diario", cli::diarioCommand, &cli::ajudaDiario},
    {"seqgerencia", cli::seqgerenciaCommand, &cli::ajudaSeqGerencia},
    {"enviados", cli::enviadosCommand, &cli::ajudaEnviados},
    {"folha", cli::folhaCommand, &cli::ajudaFolha},
    {"rap", cli::rapCommand, &cli::ajudaRap},
    {"sequencias", cli::sequenciasCommand, &cli::ajudaSequencias},
};

const ajuda::Ajuda& ajudaPrograma()
{
    static const ajuda::Ajuda a{
        "vestra-cli",
        "gera a remessa do SIM-AM e cuida das sequências e cadastros, sem janelas (uso em lote)",
        "[--ini KOVA.INI] COMANDO [opções]\nCOMANDO --help\n--version",
        "O mesmo motor do programa de janelas vestra(1), para execuções em lote, para o suporte e para scripts. Cada "
        "comando tem a sua ajuda: vestra-cli COMANDO --help.\n\n"
        "Sem --ini, o programa lê o KOVA.INI da sua própria pasta (ou a cópia do usuário quando TERMINAL_SERVICES=S).\n\n"
        "Códigos de saída: 0 sucesso; 1 feito, com erros de validação (veja os logs dos módulos); 2 recusado ou com "
        "falha (a mensagem sai na saída de erros); 130 interrompido (Ctrl+C), sem nada gravado da etapa em andamento.",
        {
            {"--ini", "KOVA.INI", "arquivo de configuração a usar (vem antes do comando)"},
            {"--version", nullptr, "mostra a versão e termina"},
        },
        "vestra-cli demo --pasta demo\n"
        "vestra-cli --ini demo/KOVA.INI sequencias --entidade 001 --mes 01 --todas\n"
        "vestra-cli --ini demo/KOVA.INI gerar --entidade 001 --mes 01\n"
        "vestra-cli --ini demo/KOVA.INI log --modulo CON --resumo",
    };
    return a;
}

QString listaComandos()
{
    QString t = QStringLiteral("\nComandos:\n");
    for (const auto& c : kCommands)
        t += QStringLiteral("  ") + QString::fromLatin1(c.name).leftJustified(13) + QString::fromUtf8(c.ajuda->resumo) + QChar('\n');
    return t;
}

void usage(QTextStream& s)
{
    s << ajuda::textoAjuda(QStringLiteral("vestra-cli"), ajudaPrograma(), listaComandos());
    s.flush();
}

// vestra-cli _man vestra-cli|vestra ARQUIVO: writes the man page of either
// program from the same help the programs print, at build time.
int manCommand(const QStringList& args, QTextStream& err)
{
    if (args.size() != 2 || (args.at(0) != QLatin1String("vestra-cli") && args.at(0) != QLatin1String("vestra"))) {
        err << "Uso: vestra-cli _man vestra-cli|vestra ARQUIVO\n";
        return 2;
    }
    QString pagina;
    if (args.at(0) == QLatin1String("vestra")) {
        pagina = ajuda::paginaManual(QStringLiteral("vestra"), QStringLiteral(VESTRA_VERSION), ajuda::ajudaVestra(), {});
    } else {
        std::vector<const ajuda::Ajuda*> comandos;
        for (const auto& c : kCommands)
            comandos.push_back(c.ajuda);
        pagina = ajuda::paginaManual(QStringLiteral("vestra-cli"), QStringLiteral(VESTRA_VERSION), ajudaPrograma(), comandos);
    }
    QSaveFile f(args.at(1));
    if (!f.open(QIODevice::WriteOnly) || f.write(pagina.toUtf8()) < 0 || !f.commit()) {
        err << "Não foi possível gravar " << args.at(1) << "\n";
        return 2;
    }
    return 0;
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
    while (!args.isEmpty() && args.first().startsWith(QChar('-'))) {
        const QString opt = args.takeFirst();
        if (opt == QStringLiteral("--ini") && !args.isEmpty()) {
            iniPath = args.takeFirst();
        } else if (opt.startsWith(QStringLiteral("--ini="))) {
            iniPath = opt.mid(6);
        } else if (opt == QStringLiteral("--help") || opt == QStringLiteral("-h")) {
            usage(out);
            return 0;
        } else if (opt == QStringLiteral("--version")) {
            out << "vestra-cli " << VESTRA_VERSION << "\n";
            return 0;
        } else {
            err << (opt == QStringLiteral("--ini") ? QStringLiteral("Falta o valor de --ini") : QStringLiteral("Opção desconhecida: ") + opt)
                << "\nUse \"vestra-cli --help\" para ver as opções e os comandos.\n";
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
    if (command == QStringLiteral("_man"))
        return manCommand(args, err);
    const CommandEntry* entry = nullptr;
    for (const auto& c : kCommands)
        if (command == QLatin1String(c.name))
            entry = &c;
    if (!entry) {
        err << "Comando desconhecido: " << command << "\nUse \"vestra-cli --help\" para ver os comandos.\n";
        return 2;
    }
    // Help and options are settled here, from the command's declared options,
    // before the command runs: no parser's own (English) message reaches the user.
    const ajuda::Analise analise = ajuda::analisar(*entry->ajuda, args);
    if (analise.ajuda) {
        out << ajuda::textoAjuda(QStringLiteral("vestra-cli"), *entry->ajuda);
        return 0;
    }
    if (!analise.erro.isEmpty()) {
        err << analise.erro << "\nUse \"vestra-cli " << command << " --help\" para ver as opções.\n";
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
