#pragma once
// The structural check of a remessa folder: every line of every file named
// after a layout is read back against the layout's declared fields, the way
// the court's validator reads it before any business rule (number of fields,
// widths, kinds, line ends, code page).
#include "remessa/Layout.h"
#include "remessa/RunTypes.h"

#include <QByteArray>
#include <QString>
class QIODevice;
#include <functional>
#include <vector>

namespace vestra::remessa {

// One line (or file) that breaks a rule.
struct ProblemaEstrutura {
    QString arquivo;  // file name, "Empenho.txt"
    qint64 linha = 0; // 1-based line number; 0 = the file as a whole
    int campo = 0;    // 1-based field position; 0 = the line as a whole
    QString nomeCampo;
    QString valor;    // the field's text (or the line's, for a line rule)
    QString regra;    // what the court expects there, in Portuguese
};

struct ResumoArquivoEstrutura {
    QString arquivo;
    qint64 linhas = 0;
    qint64 problemas = 0; // all of them, even past the listed ones
};

struct ResultadoEstrutura {
    bool legivel = true;   // false: the folder (or a file of it) could not be read
    QString erro;          // why, when not readable
    bool cancelado = false;
    std::vector<ResumoArquivoEstrutura> arquivos; // files checked, by name
    std::vector<ProblemaEstrutura> problemas;     // in file and line order
    bool conforme() const { return legivel && !cancelado && problemas.empty(); }
};

// At most this many problems are listed per file; the summary counts all.
constexpr int kMaxProblemasListados = 1000;

// Checks one file's contents against its layout. `linhas` receives the number
// of lines read; `total` the number of problems found (the list stops at
// kMaxProblemasListados).
std::vector<ProblemaEstrutura> verificarConteudo(const Layout& layout, const QString& arquivo, const QByteArray& dados,
                                                 qint64* linhas = nullptr, qint64* total = nullptr);

// The same, reading the file from `in` line by line; `cancel` is looked at
// every few thousand lines (`cancelado` tells whether it stopped the check).
std::vector<ProblemaEstrutura> verificarArquivo(const Layout& layout, const QString& arquivo, QIODevice& in,
                                                qint64* linhas = nullptr, qint64* total = nullptr,
                                                const CancelFlag* cancel = nullptr, bool* cancelado = nullptr);

// Checks every ".txt" of `pasta` whose name is a layout of `registro` (other
// files are left alone). `progresso` is told the file about to be read and how
// many are done; `cancel` is looked at between files and within them.
ResultadoEstrutura verificarPasta(const QString& pasta, const LayoutRegistry& registro,
                                  const std::function<void(int feitos, int total, const QString& arquivo)>& progresso = {},
                                  const CancelFlag* cancel = nullptr);

// One problem as the text report shows it:
// "Empenho.txt, linha 12, campo 5 (TIPOVARIA): '1 ' - <regra>".
QString textoProblema(const ProblemaEstrutura& p);
// The whole report: one line per problem, then one summary line per file and
// a closing line (lines end with "\n").
QString relatorioEstrutura(const ResultadoEstrutura& r);
// The same as JSON: {"ARQUIVOS": [...], "PROBLEMAS": [...]}.
QByteArray relatorioEstruturaJson(const ResultadoEstrutura& r);

} // namespace vestra::remessa
