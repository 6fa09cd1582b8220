#pragma once
// Review of the plan's actions before a remessa: the three resend marks of an
// action, the goals achieved in December by actions and indicators, and the
// raw editor of the planning movement tables the sequence updater fills.
#include "db/Decimal.h"
#include "db/Row.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

class AcaoRevisaoError : public std::runtime_error {
public:
    explicit AcaoRevisaoError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// ---------------------------------------------------------------------------
// Action alteration window

struct AcaoLinha {
    int CODACAO = 0;
    std::optional<int> CODLEI; // the program's plan law (hidden column)
    QString PROGRAMA;
    QString FUNCAO;
    QString SUBFUNCAO;
    std::optional<int> CODLEI_DIVERSAS;
    QString ENVIOTCE;
    std::optional<int> TIPOMOVTCE;
    std::optional<int> NATUREZA;
    QString NOME;
};

// Every action of the plan with its program and name, by action code (the
// whole list is read, so the filters see every action).
std::vector<AcaoLinha> listarAcoes(db::Attachment& att);

// The filter boxes of the window, applied to the loaded list. Each counts only
// when it is not blank (trimmed): the name anywhere in the action's name, the
// program, function and subfunction at the beginning of theirs; '%' and '_'
// typed by the user work as in the product's searches.
struct FiltroAcao {
    QString programa;
    QString nome;
    QString funcao;
    QString subfuncao;
    bool aceita(const AcaoLinha& a) const;
};

// The three columns the window writes for one action.
struct MarcasAcao {
    int CODACAO = 0;
    std::optional<int> CODLEI_DIVERSAS;
    QString ENVIOTCE;
    std::optional<int> TIPOMOVTCE;
};

// Writes CODLEI_DIVERSAS, ENVIOTCE and TIPOMOVTCE of the actions by CODACAO in
// one transaction; nothing else of PPA_ACOES is touched. An action no longer
// in the table fails the whole save.
void gravarMarcasAcao(db::Attachment& att, const std::vector<MarcasAcao>& marcas);

// The movement types of an action's first movement.
struct TipoMovimento {
    int numero;
    QString descricao;
};
const std::vector<TipoMovimento>& tiposMovimentoAcao();

// A various law an action may have been created under (health plan and
// child-and-adolescent fund laws: scopes 4 and 5).
struct LeiAcao {
    int CODLEI = 0;
    QString LEI;
    QDate DTLEI;
    QString MODULO;
    QString DESCR_ANEXO;
    QString JUSTIFICA;
};
std::vector<LeiAcao> listarLeisAcao(db::Attachment& att);

// ---------------------------------------------------------------------------
// Achieved-goal window

// Gives every action and every goal without a month "12" achieved row one
// (the whole creation commits or nothing does). Rerunning creates nothing.
// Returns how many rows were created.
int criarApuracoesDezembro(db::Attachment& att);

// An initial value of the plan, the sum of its alterations and the current value.
struct ValorAlterado {
    db::Decimal inicial;
    db::Decimal alteracao;
    db::Decimal atual;
};

struct ProgramaApura {
    int CODPROG = 0;
    QString PROGRAMA;
    QString NOME;
    QString JUSTIF;   // first 255 characters
    QString OBJETIVO; // first 255 characters
    QString PUBLICO;  // first 255 characters
    QString TIPO_LANC;
};

struct AcaoApura {
    int CODACAO = 0;
    QString EMPRESA;
    QString CODLO; // PODER + ORGAO + UNIDADE
    QString PROJATIV;
    QString FUNCAO;
    QString SUBFUNCAO;
    QString FONGRUPO;
    QString FONCODIGO;
    QString CATEGORIA;
    QString NATUREZA;
    QString CODLEI_DIVERSAS;
    QString VERSAO2012_PR;
    QString ACAO2012_PR;
    std::array<ValorAlterado, 4> meta; // META1..META4
    std::array<ValorAlterado, 4> ano;  // ANO1..ANO4
};

struct MetaApura {
    int CODMETA = 0;
    QString DESCRICAO;
    QString UNIDADE;
    QString DESCRICAO_UNIDADE; // PPA_CADUNIMEDIDA by CODCADUNIMEDIDA
    ValorAlterado indiceRecente;   // INDICER
    ValorAlterado indiceFuturo;    // INDICEF
    std::array<ValorAlterado, 4> ano; // ANO1..ANO4
    QString TIPOINDIC;
    QString NATURINDIC;
    QString OBJET_MILENIO;
};

// Programs, actions and goals of the plan, leaving out those excluded ('EX')
// by an alteration of a law whose DTINIALT is set and not later than `hoje`.
std::vector<ProgramaApura> listarProgramasApura(db::Attachment& att, const QDate& hoje);
std::vector<AcaoApura> listarAcoesApura(db::Attachment& att, int codprog, const QDate& hoje);
std::vector<MetaApura> listarMetasApura(db::Attachment& att, int codprog, const QDate& hoje);

enum class ItemApura { Acao, Meta };

struct Apuracao {
    QString MES;
    std::optional<int> CODLEI;
    std::optional<db::Decimal> METAREALIZADA;
};

std::vector<Apuracao> listarApuracoes(db::Attachment& att, ItemApura item, int codigo);

// Stores the achieved goal of one row (located by item, month and law as read).
void gravarApuracao(db::Attachment& att, ItemApura item, int codigo, const Apuracao& lida,
                    const std::optional<db::Decimal>& valor);

// ---------------------------------------------------------------------------
// Movement tables window

enum class TabelaMovimento { Programa, Indicador, Acao };
QString nomeTabela(TabelaMovimento t);

struct ColunaMovimento {
    QString nome;
    bool editavel = true;
    db::ColumnType tipo = db::ColumnType::Text;
};

// The rows of a movement table as read ("SELECT * FROM ..."), every column
// as its typed value (a null QVariant for NULL).
struct Movimentos {
    std::vector<ColunaMovimento> colunas;
    std::vector<std::vector<QVariant>> linhas;
};

Movimentos carregarMovimentos(db::Attachment& att, TabelaMovimento t);

// One edited row: the values as read and as left on screen.
struct AlteracaoMovimento {
    std::vector<QVariant> lida;
    std::vector<QVariant> nova;
};

struct ResultadoMovimentos {
    int gravadas = 0;
    int falhas = 0;
    QString erro; // the first failure
};

// Applies the edits in one transaction. The tables have no key: each row is
// found by every column as read (the first such row) and only the editable
// columns are written. When any row fails (no longer there, refused by the
// database) nothing is kept; otherwise everything commits.
ResultadoMovimentos gravarMovimentos(db::Attachment& att, TabelaMovimento t, const Movimentos& como,
                                     const std::vector<AlteracaoMovimento>& alteracoes);

} // namespace vestra::maintenance
