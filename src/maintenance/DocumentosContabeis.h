#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// ---------------------------------------------------------------------------
// Liquidations of processed remainders (VIEWLIQ.LIQSEQ_ORDCRONOL)

struct LinhaLiqRP {
    std::optional<int> LIQSEQ_ORDCRONOL;
    std::optional<int> EMPRESA;
    QDate DATAE;
    int PKEMP = 0;
    int NUMSUB = 0;
    std::optional<int> PKEMPR;
    std::optional<int> NUMSUBR;
    QString CODLO_ANT, CFPRO_ANT, CATEC_ANT, PODER, ORGAO, UNIDADE;
    std::optional<int> FICHA;
    std::optional<int> NEMPG;
    QString ANO_RESTO;
    QString PRODU;    // first 255 characters
    qint64 VALIQ = 0; // cents
};

// Every liquidation of a processed remainder of every entity.
std::vector<LinhaLiqRP> listarLiqRP(db::Attachment& att);

// The five search inputs of the window, as typed: a blank inside the text of
// a masked input is a place not filled, which matches any one character.
struct FiltroLiqRP {
    QString local;     // mask 999999
    QString funcional; // mask 99.999.9999.9999.9999
    QString categoria; // mask 9.9.99.99.99
    QString ano;
    QString nempg;
    bool vazio() const;
    bool aceita(const LinhaLiqRP& l) const;
};

// Stores the sequences of the given liquidations (key PKEMP, NUMSUB) in one
// transaction.
struct SequenciaLiqRP {
    int pkemp = 0;
    int numsub = 0;
    std::optional<int> sequencia;
};
void gravarSequenciasLiqRP(db::Attachment& att, const std::vector<SequenciaLiqRP>& seqs);

// The previous exercise's liquidations that are neither reversals nor fully
// paid there, by (PKEMP, NUMSUB), with their sequence.
using LiquidacoesAnteriores = std::map<std::pair<int, int>, std::optional<int>>;
LiquidacoesAnteriores lerLiquidacoesAnteriores(db::Attachment& anterior);

struct ResultadoAtualizaRP {
    int atualizados = 0; // rows that found their liquidation of the previous exercise
    int semPar = 0;      // rows left as they were
};
// What the update did, as the window tells it.
QString textoAtualizacaoRP(const ResultadoAtualizaRP& r);

// Copies, into each of `linhas` whose (PKEMPR, NUMSUBR) is among `anteriores`,
// that liquidation's sequence (overwriting a sequence already filled), in one
// transaction. `aoAvancar` is called once per row.
ResultadoAtualizaRP atualizarSequenciasRP(db::Attachment& att, const std::vector<LinhaLiqRP>& linhas,
                                          const LiquidacoesAnteriores& anteriores,
                                          const std::function<void()>& aoAvancar = {});

// ---------------------------------------------------------------------------
// Financial document types and numbers

enum class GradeDoc { Transferencia, Cheque, ReceitaDesconto, ReceitaManual };

struct ColunaDoc {
    QString nome;    // column of the result
    QString titulo;  // grid title; empty when carried but not shown
    bool editavel = false;
};

// The columns of each grid, shown ones first in the grid's order; the first is
// always the type TIPODOCFINAN.
const std::vector<ColunaDoc>& colunasDoc(GradeDoc g);

// One row: the values now and as read, by column of colunasDoc().
struct LinhaDoc {
    std::vector<QVariant> valores;
    std::vector<QVariant> lidos;
    QString texto(int coluna) const;
    QString mes() const; // MES
};

std::vector<LinhaDoc> listarDocs(db::Attachment& att, GradeDoc g);

// The accounting product's document types ("SELECT * FROM TIPO_DOC_FINANCEIRO").
struct TipoDocFinanceiro {
    int codigo = 0;
    QString descr;
    QString regpadrao;
};
std::vector<TipoDocFinanceiro> listarTiposDoc(db::Attachment& att);

// A type as text is one of the court's codes; empty is accepted but not valid.
bool tipoDocDoTce(const QString& tipo);
// The message of a type outside the court's table (caption "Aviso").
QString mensagemTipoDocInvalido();
// A type that may be stored: empty or one of the court's codes.
bool tipoDocAceito(const QString& tipo);

// Writes the changed editable columns of one row to its table, finding the row
// by its key (RECEIT: by NLANC and every other column read from RECEIT still
// holding the value read). A row not found (changed or removed by another
// user) throws db::DbError "Record not found or changed by another user".
// Nothing to write: nothing happens. The row's values become the values read.
void gravarDoc(db::Attachment& att, GradeDoc g, LinhaDoc& linha);

// The month items of the three windows: "TODOS", then "01 - Janeiro " ...
const std::vector<QString>& mesesDoc();

} // namespace vestra::maintenance
