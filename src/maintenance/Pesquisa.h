#pragma once
#include "db/Decimal.h"
#include "format/Lookups.h"
#include <QDate>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace vestra::db {
class Attachment;
class Cursor;
class Statement;
class Transaction;
} // namespace vestra::db

namespace vestra::maintenance {

// The search windows that let other windows pick a commitment, a supplier or
// a budget line. Every typed value travels as a bound parameter; a box that
// must hold a number and does not finds nothing.

// ---------------------------------------------------------------------------
// Commitments

// The filter boxes of the commitment search, as typed. Each counts only when
// not blank.
struct FiltroEmpenho {
    QString vincodigo;  // DESPES.VINCODIGO begins with
    QString vingrupo;   // DESPES.VINGRUPO begins with
    QString empenho;    // DESPES.NEMPG, a whole number
    QString ficha;      // DESPES.FICHA, a whole number
    QString local;      // DESDIS.CODLO begins with (blanks removed)
    QString funcional;  // DESDIS.CFPRO begins with (blanks match any one character)
    QString categoria;  // DESPES.CATEC begins with (blanks match any one character)
    QString fornecedor; // DESFOR.CODIF, a whole number
    QDate data;         // DESPES.DATAE
};

// One commitment of the search result.
struct EmpenhoLinha {
    int PKEMP = 0;
    std::optional<int> NEMPG;
    QString LICIT, TPEM, PROC;
    std::optional<int> FICHA;
    QString FONINDUSO, FONGRUPO, FONCODIGO; // the commitment's own, else the budget line's
    QDate DATAE;
    QString NOME;
    std::optional<int> CODIF;
    db::Decimal VADEM, VALIQ, ANULA;
    QDate DTPAG;
    db::Decimal VAPAG;
    QString CODLO, CFPRO, CATEC;
    std::optional<int> ORDCRE;
    db::Decimal DESCO;
    QString BALCO, EXTRA;
    std::optional<int> SUBEM, NUMPED;
    QString REFORCO, ELEMENTO;
    std::optional<int> PRESTOU_CONTA; // the commitment's key in DESPESAD: an advance accounted for
    std::optional<int> EMPRESA;
    QString VINGRUPO, VINCODIGO, HISTORICO;
    std::optional<int> CONVENIO;
    QString CONTRATO;
};

struct TotaisEmpenho {
    qint64 QUANT = 0;
    db::Decimal VADEM, VALIQ, VAPAG;
};

// The WHERE clause of a commitment search (empty when no box is filled) and
// its bound values.
struct ClausulaPesquisa {
    QString where;
    QVariantList valores;
};
ClausulaPesquisa clausulaEmpenho(const FiltroEmpenho& filtro);

// The select list of the search for the server family reported by the data
// module: under "FireBird 1.5" the history is not upper-cased.
QString sqlPesquisaEmpenho(const QString& versaoFirebird, const QString& where);

// The commitments found, streamed a batch at a time so a window can show the
// first rows while the rest arrive. Keeps a read-only transaction open while
// rows remain.
class PesquisaEmpenho {
public:
    PesquisaEmpenho(db::Attachment& att, const FiltroEmpenho& filtro, const QString& versaoFirebird);
    ~PesquisaEmpenho();
    PesquisaEmpenho(const PesquisaEmpenho&) = delete;
    PesquisaEmpenho& operator=(const PesquisaEmpenho&) = delete;

    // Appends up to `maximo` rows; false once every row has been read.
    bool proximos(std::vector<EmpenhoLinha>& destino, int maximo);
    // Totals over the same source and conditions.
    const TotaisEmpenho& totais() const { return m_totais; }

private:
    std::unique_ptr<db::Transaction> m_tra;
    std::unique_ptr<db::Statement> m_st;
    std::unique_ptr<db::Cursor> m_cur;
    TotaisEmpenho m_totais;
};

// Every row at once (tests, small searches).
std::vector<EmpenhoLinha> pesquisarEmpenhos(db::Attachment& att, const FiltroEmpenho& filtro,
                                            const QString& versaoFirebird = {}, TotaisEmpenho* totais = nullptr);

// ---------------------------------------------------------------------------
// Suppliers

struct FiltroFornecedor {
    enum class Escolha { Todos, ApenasContrato, ApenasConvenio };
    QString nome;       // word search on the name
    QString documento;  // CNPJ/CPF: INSMF equal to the text, or the court number beginning with its digits
    QString codigo;     // CODIF, a whole number
    QString fantasia;   // word search on the trade name
    QString atividade;  // word search on an activity's description
    Escolha escolha = Escolha::Todos;
};

struct FornecedorLinha {
    int CODIF = 0;
    QString NOME, INSMF, ENDER, COMPL, CEPCI, UF, CEP, NOM_FANT, EMAIL;
};

struct AtividadeFornecedor {
    int CODIF = 0;
    std::optional<int> CODATIV;
    QString DESCRATIV;
};

// Each matching supplier once, by name and code.
std::vector<FornecedorLinha> pesquisarFornecedores(db::Attachment& att, const FiltroFornecedor& filtro);
// The activities of one supplier.
std::vector<AtividadeFornecedor> atividadesFornecedor(db::Attachment& att, int codif);

// The CNPJ/CPF box: `digitosDocumento` keeps only the digits; `formatarDocumento`
// shows fewer than 14 digits as 999.999.999-99 and otherwise as
// 99.999.999/9999-99; `avisoDocumento` is "CPF Inválido !!!" or
// "CNPJ Inválido !!!" when the check digits fail (empty when they hold or the
// box is empty); `documentoErrado` tells the grid to draw an INSMF in red.
QString digitosDocumento(const QString& texto);
QString formatarDocumento(const QString& texto);
QString avisoDocumento(const QString& texto);
bool documentoErrado(const QString& insmf);

// ---------------------------------------------------------------------------
// Budget lines

struct FiltroDespesa {
    QString local;     // CODLO begins with
    QString funcional; // CFPRO begins with
    QString categoria; // CATEC begins with
    QString vingrupo;  // VINGRUPO begins with
    QString vincodigo; // VINCODIGO begins with
};

struct DespesaLinha {
    std::optional<int> EMPRESA;
    int FICHA = 0;
    QString PODER, UNIDADE, ORGAO, CFPRO, VINGRUPO, VINCODIGO, CATEC;
    db::Decimal DOTAC;
};

// The budget lines with an appropriation, outside the extra-budget ones, by
// line. No filter: every such line. Blanks in a box match any one character.
std::vector<DespesaLinha> pesquisarDespesas(db::Attachment& att, const std::optional<FiltroDespesa>& filtro = std::nullopt);

// The word search on a column for a typed text, safe for any length: each
// word's pattern carries its '%', so a box filled to the column's width gives
// a pattern one longer than the column. The column is compared at a larger
// width so such a text finds what holds it (or nothing) instead of failing,
// and a text longer than that width, which no column here can hold, finds
// nothing.
format::SearchCondition pesquisaPalavras(const QString& coluna, const QString& texto);

// A masked code box as the search reads it: blanks become the one-character
// wildcard "_"; blank when the box holds only its separators and blanks.
QString codigoMascarado(const QString& texto);

} // namespace vestra::maintenance
