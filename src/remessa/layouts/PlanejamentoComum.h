#pragma once
// Rules every planning file shares: how a plan law's key becomes the code the
// laws registry gave it, the month guards of the plan queries, the movement
// law column and what counts as a blank law key.
#include "db/Row.h"
#include "remessa/Layout.h"

#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace vestra::remessa::planejamento {

// Table tags under which the laws registry keeps the plan's laws.
inline const QString TB_PPA = QStringLiteral("PPA_CADASTRO");
inline const QString TB_DIVERSAS = QStringLiteral("CAD_LEISDIVERSAS");

// One act of the laws registry as the planning files need it.
struct LeiRegistrada {
    int codigo = 0;
    QString ano;          // first year of application (ANOINICIAL)
    QString escopo;       // scope code (ESCOPO_COD), text as stored
};

// The laws registry read once per run (cached in the run), keyed by the
// product's law key, the table tag and the exclusion mark.
class LeisPlanejamento {
public:
    static const LeisPlanejamento& daExecucao(RowContext& ctx);
    static LeisPlanejamento carregar(RowContext& ctx);

    // The registry row of (`chave`, `tb`, not excluded, `ano`). The registry
    // keeps the plan's laws and the various laws under the plan's first year
    // (or the alteration's year), not under every year the plan covers: when
    // no row has the exact year, a plan or various law is taken from the
    // lowest code of that key and tag, any year. A row found for the exact
    // year is never replaced.
    std::optional<LeiRegistrada> lei(qint64 chave, const QString& tb, const QString& ano) const;
    // The lowest code of (`chave`, `tb`, not excluded), any year.
    std::optional<LeiRegistrada> leiSemAno(qint64 chave, const QString& tb) const;

    void incluir(qint64 chave, const QString& tb, const QString& excluido, LeiRegistrada lei);

private:
    using Chave = std::tuple<qint64, QString, QString>; // key, tag, excluded mark
    std::map<Chave, std::vector<LeiRegistrada>> m_leis; // in increasing code order
};

// A law key is blank when missing, empty or 0 (the movement tables store 0
// for a program or action without law).
bool chaveEmBranco(const QString& chave);

// The law code (as text) of the row's key column under `tb`, looked up for
// `ano` (the exercise year when empty); empty text when the key is blank or
// the registry has no such law.
QString codigoLei(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb,
                  const QString& ano = QString());
// The same without a year: the lowest code of the key and tag.
QString codigoLeiSemAno(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb);
// The scope code of the law the row's key names (empty when not found).
QString escopoLei(const db::Row& r, RowContext& c, const QString& colunaChave, const QString& tb,
                  const QString& ano = QString());

// Law-code field ("S", 7). The tag is either a fixed tag or, when
// `colunaTag` is set, the text of that column of the row (TABELA, TB).
FieldSpec campoLei(const char* colunaChave, const QString& tb);
FieldSpec campoLeiTabela(const char* colunaChave, const char* colunaTag);
// Law-code field whose year is a column of the row (ANOINI).
FieldSpec campoLeiAnoDe(const char* colunaChave, const QString& tb, const char* colunaAno);

// Movement law: the row's law code unless the movement type is 1
// (inclusion) or 3 (exclusion), when it is empty.
bool tipoSemLeiMovimento(const QString& tipoMov);
QString leiMovimento(const QString& tipoMov, const QString& codigo);

// Month guards of the plan queries, with the run's values bound.
// January guard: the branch yields rows only in a January remessa (every
// opening run included).
QString guardaJaneiro(QVariantList& params, const RunContext& run);
// The alteration law (`alias`.DTINIALT) starts in the reference month and
// exercise year.
QString leiNoMes(QVariantList& params, const RunContext& run, const QString& alias = QStringLiteral("C"));
// The alteration law starts in the reference month, any year.
QString leiNoMesSemAno(QVariantList& params, const RunContext& run, const QString& alias = QStringLiteral("C"));

} // namespace vestra::remessa::planejamento
