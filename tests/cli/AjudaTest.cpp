/*
 * Runs vestra-cli and the desktop program as child processes through runCli and QProcess, then
 * checks their exit codes, stdout and stderr. The commands are read from the program's own help,
 * and each command's options from that command's help. So the per-command checks cover whatever
 * the help lists, not a fixed list, though the command-list test also requires fifteen named
 * commands. kIngles, applied by semIngles, guards the captured output against English text from
 * Qt's command-line parser. Further tests check the man page generated by the hidden _man command
 * and the desktop program's help without a display.
 */
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::test;

namespace {

// Words of the command-line parser's own (English) messages and help; none
// may reach the user.
const QRegularExpression kIngles(QStringLiteral(
    "Unknown|Missing value|Unexpected|Usage:|Options:|Arguments:|Displays|help on|version information|QCommandLineParser"));

// What `vestra-cli --help` lists: the commands, each with its one-line summary.
QStringList comandosDaAjuda()
{
    // Takes the first word of every line between the "Comandos:" heading and the next empty line.
    // If the heading is missing, the list comes back empty, and the ASSERT_GE at 368 catches that.
    const CliResult r = runCli({"--help"});
    QStringList nomes;
    bool lista = false;
    for (const QString& l : r.out.split('\n')) {
        if (l == QStringLiteral("Comandos:")) {
            lista = true;
            continue;
        }
        if (lista && l.isEmpty())
            break;
        if (lista)
            nomes << l.trimmed().section(' ', 0, 0);
    }
    return nomes;
}

// One option seen in a help text, and whether the help shows a value word after it.
struct OpcaoListada {
    QString nome;
    bool temValor;
};

// The options a command's help lists ("  --nome VALOR  descrição").
std::vector<OpcaoListada> opcoesDaAjuda(const QString& ajuda)
{
    std::vector<OpcaoListada> opcoes;
    // Matches a two-space indent, a long option, then an optional single value word after one
    // space, then two spaces or the line's end. "  --paralelo N  gera…" gives ("--paralelo",
    // true); short options and deeper-indented lines don't match.
    static const QRegularExpression linha(QStringLiteral("^  (--[a-z-]+)( [^ ]+)?(  |$)"));
    for (const QString& l : ajuda.split('\n')) {
        const auto m = linha.match(l);
        if (m.hasMatch())
            opcoes.push_back({m.captured(1), !m.captured(2).isEmpty()});
    }
    return opcoes;
}

// Checks both streams and names the case in the failure message, so a failure shows which
// invocation leaked English.
void semIngles(const CliResult& r, const QString& caso)
{
    EXPECT_FALSE(r.out.contains(kIngles)) << caso.toStdString() << "\n" << r.out.toStdString();
    EXPECT_FALSE(r.err.contains(kIngles)) << caso.toStdString() << "\n" << r.err.toStdString();
}

TEST(AjudaCli, TheProgramHelpListsEveryCommand)
{
    const CliResult r = runCli({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("Uso: vestra-cli [--ini KOVA.INI] COMANDO [opções]\n")) << r.out.toStdString();
    EXPECT_EQ(runCli({"-h"}).out, r.out);
    const QStringList nomes = comandosDaAjuda();
    for (const char* c : {"info", "demo", "gerar", "log", "pacote", "leis", "verificar", "trava", "pessoas", "diario",
                          "seqgerencia", "enviados", "folha", "rap", "sequencias"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(c))) << c;
    semIngles(r, "--help");
}

// Program-level mistakes: an unknown option is refused even when a valid command follows it. Each
// case expects exactly one message on stderr, exit 2 and an empty stdout.
TEST(AjudaCli, ProgramLevelMistakesAreNamedInPortugueseAndExitTwo)
{
    struct Caso {
        QStringList args;
        const char* erro;
    };
    const Caso casos[] = {
        {{"--x"}, "Opção desconhecida: --x\nUse \"vestra-cli --help\" para ver as opções e os comandos.\n"},
        {{"-x", "info"}, "Opção desconhecida: -x\nUse \"vestra-cli --help\" para ver as opções e os comandos.\n"},
        {{"--ini"}, "Falta o valor de --ini\nUse \"vestra-cli --help\" para ver as opções e os comandos.\n"},
        {{"frob"}, "Comando desconhecido: frob\nUse \"vestra-cli --help\" para ver os comandos.\n"},
    };
    for (const Caso& c : casos) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.erro));
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// Every command listed: its help (-h and --help alike) in Portuguese with its
// options and an example; an unknown option, a missing value, a value given
// to a switch, and the command without arguments, all answered in Portuguese
// with exit 2 and before the command touches anything.
TEST(AjudaCli, EveryCommandHasPortugueseHelpAndRefusesBadOptionsInPortuguese)
{
    const QStringList comandos = comandosDaAjuda();
    ASSERT_GE(comandos.size(), 15);
    // A configuration that does not exist: loading it would fail. The exact messages compared
    // below therefore show that argument checking rejected each call first.
    const QString iniAusente = QStringLiteral("/nao/existe/KOVA.INI");
    for (const QString& c : comandos) {
        SCOPED_TRACE(c.toStdString());
        const CliResult ajuda = runCli({c, "--help"});
        ASSERT_EQ(ajuda.exitCode, 0) << ajuda.err.toStdString();
        EXPECT_TRUE(ajuda.out.startsWith("Uso: vestra-cli ")) << ajuda.out.toStdString();
        EXPECT_TRUE(ajuda.out.contains(" " + c)) << ajuda.out.toStdString();
        EXPECT_TRUE(ajuda.out.contains("\nOpções:\n"));
        // The Exemplo(s) heading must be followed by an example line that runs vestra-cli and
        // mentions this command.
        EXPECT_TRUE(ajuda.out.contains(QRegularExpression("\nExemplos?:\n  vestra-cli .*" + c))) << ajuda.out.toStdString();
        EXPECT_TRUE(ajuda.err.isEmpty()) << ajuda.err.toStdString();
        semIngles(ajuda, c + " --help");
        EXPECT_EQ(runCli({c, "-h"}).out, ajuda.out);

        const QString dica = "\nUse \"vestra-cli " + c + " --help\" para ver as opções.\n";
        CliResult r = runCli({"--ini", iniAusente, c, "--x"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "Opção desconhecida: --x" + dica);

        // A word the command does not take: an unknown action, or a stray
        // argument for a command without actions.
        r = runCli({"--ini", iniAusente, c, "frob"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err == "Ação desconhecida: frob" + dica || r.err == "Argumento inesperado: frob" + dica)
            << r.err.toStdString();

        for (const OpcaoListada& o : opcoesDaAjuda(ajuda.out)) {
            if (o.nome == QLatin1String("--help"))
                continue;
            // An option that takes a value is given none, which must bring "Falta o valor". A
            // switch is given "=1", which must bring "não aceita valor". Both must exit 2 with the
            // per-command hint.
            r = o.temValor ? runCli({"--ini", iniAusente, c, o.nome}) : runCli({"--ini", iniAusente, c, o.nome + "=1"});
            EXPECT_EQ(r.exitCode, 2) << o.nome.toStdString();
            EXPECT_EQ(r.err, (o.temValor ? "Falta o valor de " + o.nome : "A opção " + o.nome + " não aceita valor") + dica);
        }

        // The bare command must also stop with exit 2 and some Portuguese message, whatever its
        // text.
        r = runCli({"--ini", iniAusente, c});
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        semIngles(r, c);
    }
}

TEST(AjudaCli, TheManPagesComeFromTheSameHelp)
{
    QTemporaryDir dir;
    const QString pagina = dir.filePath("vestra-cli.1");
    // The hidden _man command writes the page for vestra-cli to the given file.
    ASSERT_EQ(runCli({"_man", "vestra-cli", pagina}).exitCode, 0);
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(man.contains(".TH VESTRA-CLI 1"));
    for (const QString& c : comandosDaAjuda())
        EXPECT_TRUE(man.contains("\n.SS " + QString(c).replace("-", "\\-") + "\n")) << c.toStdString();
    // An option as the help shows it, as roff writes it.
    EXPECT_TRUE(man.contains(".BI \\-\\-paralelo \" N\"\ngera até N módulos ao mesmo tempo"));

    // Rendered by man itself, when the machine has it: no roff warnings.
    QProcess p;
    p.start("man", {"--warnings", "-E", "UTF-8", "-l", pagina});
    // Without a man program that starts within five seconds, the rendering check is skipped and
    // the test passes on the generated text alone.
    if (!p.waitForStarted(5000))
        return;
    p.waitForFinished(30000);
    const QString renderizada = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(renderizada.contains("gerar")) << renderizada.left(400).toStdString();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).isEmpty()) << p.readAllStandardError().toStdString();
}

TEST(AjudaCli, TheDesktopProgramAnswersHelpWithoutADisplay)
{
    // The desktop binary is looked for next to the CLI binary.
    const QString vestra = QFileInfo(cliPath()).dir().filePath("vestra");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With every display variable removed, no graphical platform can be chosen, so --help must be
    // answered before any GUI setup.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(vestra, {"--help"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("Uso: vestra [--ini KOVA.INI]")) << out.toStdString();
    EXPECT_FALSE(out.contains(kIngles)) << out.toStdString();

    // The unknown-option run uses the offscreen platform and must still stop with exit 2 and the
    // desktop program's own hint.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(vestra, {"--x"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("Opção desconhecida: --x\nUse \"vestra --help\""));
}

} // namespace
