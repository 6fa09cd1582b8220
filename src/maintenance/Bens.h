#pragma once
// Asset relationships: the court's detail type of each local asset type, the
// assets whose type or account does not fit the court's grouping table, and
// the court code lists kept as data packets in the auxiliary-files folder.
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vestra::db { class Attachment; }
namespace vestra::remessa { class AgrupamentoBem; }

namespace vestra::maintenance {

class BensError : public std::runtime_error {
public:
    explicit BensError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

inline QString arquivoTipoDetalhamentoBem() { return QStringLiteral("PR_TipoDetalhamentoBem.XML"); }

// "Arquivo XML não encontrado..." shown when a court file of the auxiliary
// folder is missing (caption "ATENÇÃO").
QString mensagemXmlNaoEncontrado();

// One entry of a court code list (fields Codigo and Descr of the data packet).
struct CodigoDescricao {
    int Codigo = 0;
    QString Descr;
};

// A court code list; nothing when the file is missing or damaged. Rows whose
// code is not a whole number are left out.
std::optional<std::vector<CodigoDescricao>> lerListaCodigos(const QString& path);

// The pick list's filter: description anywhere in Descr, code equal to
// Codigo; both when both are filled.
struct FiltroListaCodigos {
    QString descricao;
    QString codigo;
    bool aceita(const CodigoDescricao& c) const;
};

// ---------------------------------------------------------------------------
// Asset types (PT_CADTIP)

struct TipoBem {
    int CODIGO_TIP = 0;
    QString DESCRICAO_TIP;
    QString CODIGO_TCE_TIP;
};

std::vector<TipoBem> listarTiposBem(db::Attachment& att);

// The boxes of the type window. "De" and "Até" compare the court code as a
// number (a type whose court code is not a number is then left out); the
// code box equals the local code.
struct FiltroTipoBem {
    QString descricao;
    QString de;
    QString ate;
    QString codigo;
    bool aceita(const TipoBem& t) const;
};

// Whether the type's court code is empty or not one of the court's detail
// types (the row is then painted as wrong).
bool detalheInvalido(const TipoBem& t, const std::vector<CodigoDescricao>& detalhes);
// The court's description of a detail code; empty when unknown.
QString descricaoDetalhe(const QString& codigo, const std::vector<CodigoDescricao>& detalhes);

struct DetalheTipo {
    int CODIGO_TIP = 0;
    QString CODIGO_TCE_TIP;
};

// Stores the court codes of the types by CODIGO_TIP in one transaction; a
// type no longer in the table fails the whole save.
void gravarDetalhesTipo(db::Attachment& att, const std::vector<DetalheTipo>& tipos);

// ---------------------------------------------------------------------------
// Assets (PT_CADPAT)

struct BemLinha {
    std::optional<int> CODIGO_TIP_PAT;
    int CODIGO_PAT = 0;
    QDate DT_AQUISICAO;
    QString TITCO;
    QString CODIGO_GRU_PAT;
    QString CHAPA_PAT;
    QString ANOPAT;
    QString CONTA_PCASP;
    QString CODIGO_TCE_TIP;
    QString DISCR_PAT;
    QString TIPO_UTIL;
    QString TIPO_NATUR;
    QString CATEGORIA;
};

std::vector<BemLinha> listarBens(db::Attachment& att);
// The same for one asset (after a change of its type); nothing when gone.
std::optional<BemLinha> lerBem(db::Attachment& att, int codigoPat);
// Distinct acquisition years, latest first.
std::vector<QString> anosAquisicao(db::Attachment& att);

// The boxes of the asset window ("Todos" or empty year: every year).
struct FiltroBem {
    QString descricao;
    QString conta;     // beginning of the account; '%' and '_' as typed
    QString ano;
    QString grupo;
    QString chapa;
    QString categoria;
    bool aceita(const BemLinha& b) const;
};

enum class SituacaoBem { Certo, ContaSemCategoria, CombinacaoErrada };

// How an asset fits the grouping table. Without the table (missing or damaged
// file) only the account is checked.
SituacaoBem situacaoBem(const BemLinha& b, const remessa::AgrupamentoBem* agrupamento);

// The allowed detail range (first and last detail of the table for the
// asset's nature and category); nothing when the table has none.
std::optional<std::pair<int, int>> faixaDetalhamento(const remessa::AgrupamentoBem& agrupamento,
                                                     const QString& natureza, const QString& categoria);

// The warning of the detail panel and whether it is shown as wrong.
struct AvisoBem {
    QString texto;
    bool erro = false;
};
AvisoBem avisoBem(const BemLinha& b, const remessa::AgrupamentoBem* agrupamento);

bool tipoBemExiste(db::Attachment& att, int codigoTip);

// Moves one asset to another local type, at once. Refuses a type not in
// PT_CADTIP ("Tipo de Bem não existe.") and an asset no longer there.
void gravarTipoDoBem(db::Attachment& att, int codigoPat, int codigoTip);

} // namespace vestra::maintenance
