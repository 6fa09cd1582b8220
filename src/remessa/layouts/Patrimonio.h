#pragma once
// Assets, internal control, payroll and tax modules: the court's grouping table
// of asset classes and the asset checks other code (the asset windows, the
// inconsistency checker) shares with the generators.
#include "db/Row.h"
#include "remessa/Layout.h"

#include <QString>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace vestra::remessa {

// The court's grouping table of asset classes ("PR_TipoAgrupamentoBem.XML" of
// the auxiliary-files folder): every allowed combination of nature, category,
// detail type and use, read from the data-packet XML the auxiliary files
// carry (ROW elements whose attributes are named idTipoNaturezaBem,
// idTipoCategoriaBem, idTipoDetalhamentoBem, idTipoUtilizacaoBem, ...).
class AgrupamentoBem {
public:
    using Chave = std::tuple<int, QString, int, int>; // nature, category, detail, use
    static QString nomeArquivo() { return QStringLiteral("PR_TipoAgrupamentoBem.XML"); }

    // Reads the file; throws AgrupamentoBemError when it is missing or is not
    // a readable data packet.
    static AgrupamentoBem ler(const QString& path);
    // The file of the installation's auxiliary-files folder (path code "TD").
    static AgrupamentoBem daInstalacao(RowContext& ctx);

    // Whether the combination exists. The category is compared as text (an
    // empty category never matches).
    bool contem(int natureza, const QString& categoria, int detalhamento, int utilizacao) const;
    int size() const { return int(m_chaves.size()); }
    // Every combination, ordered by nature, category, detail and use.
    const std::set<Chave>& chaves() const { return m_chaves; }

    // Writes a table in the same data-packet form (the demo's auxiliary files).
    static void gravar(const QString& path, const std::vector<Chave>& chaves);

private:
    std::set<Chave> m_chaves;
};

class AgrupamentoBemError : public std::runtime_error {
public:
    explicit AgrupamentoBemError(const QString& path);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Local asset types used by some asset and lacking the court's detail type
// (every entity: the type registry is shared). Logs one record per type;
// true when it logged.
bool Bem_MSGDETALHE(RowContext& ctx);

// The class of one `Bem` row against the grouping table; `categoria` is the
// category computed for the row. Logs and answers true when it is not there.
bool Bem_MSG(const db::Row& row, RowContext& ctx, const QString& categoria, const AgrupamentoBem& agrupamento);

// Asset totals of earlier exercises against the month's diary balance of the
// asset accounts ("REGRA 5075" and "REGRA 5076"). True when it logged.
bool SaldoAnteriorBem_INCONS(RowContext& ctx);

// An amount as the regional currency-to-text conversion writes it: decimal
// comma, no thousands separator, no trailing zeros ("1234,5", "-3", "0").
QString valorTexto(const db::Decimal& valor);

} // namespace vestra::remessa
