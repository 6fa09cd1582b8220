/*
 * Implements the demo subcommand. It parses the arguments against ajudaDemo through declarar, so
 * the parser accepts just the declared options, and then checks the year and scale. It builds the
 * demonstration installation with demo::buildDemo, which sends its progress to the error stream,
 * and prints the paths of the created pieces. The exit code is 0, or 2 when the arguments are
 * refused.
 */
#include "cli/Commands.h"

#include "demo/DemoBuilder.h"

#include <QCommandLineParser>
#include <QDir>

namespace vestra::cli {

const ajuda::Ajuda ajudaDemo{
    "demo",
    "cria uma instalação de demonstração com bases de dados próprias",
    "demo --pasta DIR [--ano AAAA] [--escala N] [--sem-dados]",
    "Cria na pasta DIR um KOVA.INI e as três bases de dados (exercício, exercício anterior e plano de contas do TCE) "
    "de um município de demonstração, abertas pelo motor embutido do Firebird. Uma pasta que já tem um KOVA.INI é recusada: remova-a para recriar a demonstração.",
    {
        {"--pasta", "DIR", "pasta da instalação (obrigatória)"},
        {"--ano", "AAAA", "exercício, de 2014 a 2099", "2017"},
        {"--escala", "N", "multiplica o volume de dados do exercício por N", "1"},
        {"--sem-dados", nullptr, "cria somente a estrutura das bases, sem movimento"},
    },
    "vestra-cli demo --pasta demo",
};


int demoCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaDemo);
    const QString usage = QStringLiteral("Uso: vestra-cli demo --pasta DIR [--ano AAAA] [--escala N] [--sem-dados]\n");
    // "demo" is prepended because QCommandLineParser takes the first element as the program name;
    // positional words are refused, and --pasta is checked here because the parser enforces no
    // required options.
    if (!p.parse(QStringList{QStringLiteral("demo")} + env.args) || !p.positionalArguments().isEmpty() || !p.isSet("pasta")) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    demo::DemoOptions o;
    o.pasta = QDir(p.value("pasta")).absolutePath();
    bool okAno = false, okEscala = false;
    // --ano and --escala always have a value, from the defaults declared in ajudaDemo, so toInt
    // fails only on non-numeric input.
    o.ano = p.value("ano").toInt(&okAno);
    o.escala = p.value("escala").toInt(&okEscala);
    o.semDados = p.isSet("sem-dados");
    if (!okAno || o.ano < 2014 || o.ano > 2099 || !okEscala || o.escala < 1) {
        env.err << "Ano ou escala inválidos.\n" << usage;
        return 2;
    }
    // Each progress message is flushed at once, so it shows while the build runs, and stdout is
    // kept for the result alone.
    const demo::DemoResult r = demo::buildDemo(o, [&](const QString& msg) {
        env.err << msg << "\n";
        env.err.flush();
    });
    env.out << "Instalação de demonstração criada em " << o.pasta << "\n";
    env.out << "Base do exercício: " << r.baseAtual << "\n";
    env.out << "Base do exercício anterior: " << r.baseAnterior << "\n";
    env.out << "Base do plano de contas do TCE: " << r.basePcasp << "\n";
    env.out << "Logs: " << r.pastaLogs << "\n";
    env.out << "Use: --ini " << r.iniPath << "\n";
    return 0;
}

} // namespace vestra::cli
