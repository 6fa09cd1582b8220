#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class QCommandLineParser;

namespace vestra::ajuda {

// One option of a command, as its help shows it and as the command line
// accepts it. `valor` names the value the option takes ("NNN", "DIR"); a
// switch has none.
struct Opcao {
    const char* nome;      // "--entidade"
    const char* valor;     // "NNN"; nullptr for a switch
    const char* descricao; // what it does and the values it takes
    const char* padrao = nullptr; // the value when the option is not given
    bool oculta = false;   // accepted but left out of the help (benchmark switches)
};

// The help of one command (or of a program): what `COMANDO --help` prints,
// what the list of commands shows, and what the man page says. Every text is
// UTF-8 and in Portuguese. It lives beside the command it describes; the
// command line refuses any option not declared here, so the help cannot
// leave an option out.
struct Ajuda {
    const char* nome;      // "gerar"
    const char* resumo;    // one line for the list of commands
    const char* uso;       // usage lines after the program name, one per line
    const char* descricao; // paragraphs separated by a blank line
    std::vector<Opcao> opcoes;
    const char* exemplos;  // command lines, one per line (comments start with "#")
    // The actions the command takes as its first word ("listar", "definir"),
    // for the commands that have them; a command without actions takes no
    // plain words at all.
    std::vector<const char*> acoes = {};
};

// What a command line asked for, checked against a command's options.
struct Analise {
    bool ajuda = false; // -h or --help
    QString erro;       // the first problem found, in Portuguese; empty when none
};

// Checks `args` (what follows the command name) against the options and
// actions of `ajuda`: "--nome valor", "--nome=valor", switches, the action,
// and "--" ending the options. -h and --help ask for the help wherever they
// appear.
Analise analisar(const Ajuda& ajuda, const QStringList& args);

// Declares the command's options on a QCommandLineParser, so the parser
// accepts exactly what the help shows.
void declarar(QCommandLineParser& p, const Ajuda& ajuda);

// The text of `programa COMANDO --help`; `antesDosExemplos` goes between the
// options and the examples (the list of commands).
QString textoAjuda(const QString& programa, const Ajuda& ajuda, const QString& antesDosExemplos = {});

// A man page (roff, man macros) of a program: its own help, then one section
// per command.
QString paginaManual(const QString& programa, const QString& versao, const Ajuda& programaAjuda,
                     const std::vector<const Ajuda*>& comandos);

// The help of the desktop program, shared with the man page generator.
const Ajuda& ajudaVestra();

} // namespace vestra::ajuda
