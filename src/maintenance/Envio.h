#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// The six registry tables whose rows the remessa sends only once, guarded by
// their sent mark ENVIADO_TCE ("S" sent; "N" or null not yet sent). The
// sent-data control lists them, filters them in memory and stores the marks
// the user changed by hand; the command line also clears or sets them in bulk.
enum class TabelaEnvio {
    PlanoContabil,      // CONPLA_TCE, by BALCO
    Receitas,           // RECTAB (valid rows), by CODRE
    Projetos,           // TABPROJATIV, by PROJATIV
    Despesas,           // TABCATEC_SUB (valid rows), by CATECSUB
    ContasFornecedores, // DESFOR_BANCO joined to its creditor, by CONTA, BANCO, AGENCIA, CODIF
    ContasBancarias,    // DESCON bank and cash accounts still open in the year, by CONTA
};

const std::vector<TabelaEnvio>& tabelasEnvio();
// The tab's title ("Plano Contábil", ...).
QString tituloAba(TabelaEnvio t);
// The name the command line takes ("plano-contabil", ...).
QString nomeCli(TabelaEnvio t);
std::optional<TabelaEnvio> tabelaDoNomeCli(const QString& nome);
// The grid's column titles, beginning with "Enviado?" (and, for the
// creditors' accounts, "Seq. TCE").
QStringList titulosColunas(TabelaEnvio t);
// The labels of the two search boxes: the description box and the code box.
QString rotuloDescricao(TabelaEnvio t);
QString rotuloCodigo(TabelaEnvio t);

// One row as listed. `colunas` holds the texts of the columns after
// "Enviado?" (after "Seq. TCE" for the creditors' accounts).
struct LinhaEnvio {
    QVariantList chave;         // key values, in the order of the table's key
    QString enviado;            // mark as the user left it ("" for null)
    QString enviadoLido;        // mark as read
    std::optional<int> seq;     // SEQ_ORDCRO as the user left it (creditors' accounts)
    std::optional<int> seqLido; // SEQ_ORDCRO as read
    QStringList colunas;
    QString descricao;          // the value the description box searches
    QString codigo;             // the value the code box searches

    bool enviadoSim() const { return enviado == QLatin1String("S"); }
    // The row holds a value that differs from what was read.
    bool alterada() const { return enviado != enviadoLido || seq != seqLido; }
    // "S" becomes "N"; "N" and null become "S".
    void alternar();
};

// What the two search boxes hold, and (command line) the mark wanted. Boxes
// blank once trimmed add no condition; set conditions must all hold. The
// description is searched anywhere in the text, letters without regard to
// case. Codes: the chart, revenues and projects by their beginning; expense
// categories as a pattern (blank positions of the masked box, and "_", stand
// for any one character); the creditor's code is a number compared whole (a
// text that is not a number matches nothing); the bank account's reduced code
// compared whole as text.
struct FiltroEnvio {
    QString descricao;
    QString codigo;
    std::optional<bool> enviados; // true: only "S"; false: only "N" or null

    bool aceita(TabelaEnvio t, const LinhaEnvio& linha) const;
};

// True when the expense-category box holds more than its punctuation.
bool categoriaPreenchida(const QString& textoCaixa);

// All rows of the table as the window shows them.
std::vector<LinhaEnvio> listarEnvio(db::Attachment& att, TabelaEnvio t);

class EnvioError : public std::runtime_error {
public:
    explicit EnvioError(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// Stores the rows that hold changes, each found by its key, in one
// transaction: all of them or none (any error rolls everything back and is
// thrown; a row no longer found is an error). For the creditors' accounts only
// ENVIADO_TCE and SEQ_ORDCRO are written. Answers how many rows of the
// database actually changed (a row whose stored values already equal the
// wanted ones does not count).
int gravarEnvio(db::Attachment& att, TabelaEnvio t, const std::vector<LinhaEnvio>& linhas);

// Bulk change of the command line: the rows selected by `filtro` whose mark
// is not yet the wanted one ("S" when `marcar`, "N" otherwise; clearing
// touches only rows marked "S"). `contarMudancaEnvio` answers how many would
// change; `aplicarMudancaEnvio` changes them with one statement in one
// transaction (all or nothing) and answers how many changed.
qint64 contarMudancaEnvio(db::Attachment& att, TabelaEnvio t, const FiltroEnvio& filtro, bool marcar);
qint64 aplicarMudancaEnvio(db::Attachment& att, TabelaEnvio t, const FiltroEnvio& filtro, bool marcar);

} // namespace vestra::maintenance
