#pragma once
#include "db/Row.h"
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vestra::db { class Attachment; class Transaction; class Statement; }
namespace vestra::shell { class DataModule; }
namespace vestra::validation { class TMSG; }

namespace vestra::remessa {

// Values of a run that the layouts' queries and rules read.
struct RunContext {
    QString IDPESSOA;            // court code of the chosen entity
    QString IDPESSOA_EXECUTORA;  // court code of the executive entity (TIPO 1)
    QString TIPO_IDPESSOA;       // "2" marks a legislative chamber
    QString Mexer;               // exercise year, four digits
    QString mes;                 // two digits, "03"
    QStringList LICITACAO_SEL;   // procurement numbers sent this month (bound one by one)
    bool REENVIO = false;
    int empresa = 0;             // local entity code
};

// A query with its bound values. SQL text keeps the layout's own shape; every
// value from outside the text goes in `params`.
struct LayoutQuery {
    QString sql;
    QVariantList params;
};

// What a layout's per-row code can use: the run context, the validation log,
// the row number being written (`SEQ`), and the file's write transaction for
// side effects (prepared once per distinct SQL text).
class RowContext {
public:
    RowContext(const RunContext& run, validation::TMSG& msg, shell::DataModule& dm, db::Attachment& att,
               db::Transaction& write, db::Transaction& read);
    ~RowContext();

    const RunContext& run;
    validation::TMSG& msg;
    shell::DataModule& dm;
    int SEQ = 1;
    QString layout;

    // Runs a side-effect statement in the file's write transaction; the
    // statement is prepared the first time its text is seen.
    qint64 exec(const QString& sql, const QVariantList& params = {});
    // Runs a lookup in the file's read transaction (prepared once per text);
    // returns all rows.
    std::vector<db::Row> lookup(const QString& sql, const QVariantList& params = {});

    db::Attachment& attachment() { return m_att; }
    db::Transaction& writeTransaction() { return m_write; }
    db::Transaction& readTransaction() { return m_read; }

private:
    db::Attachment& m_att;
    db::Transaction& m_write;
    db::Transaction& m_read;
    std::map<QString, std::unique_ptr<db::Statement>> m_writeStatements, m_readStatements;
};

// One output field: where its text comes from, and how Ret formats it.
struct FieldSpec {
    QString column;   // source column of the query row (ignored when `compute` is set)
    QString kind;     // Ret kind: "S", "N", "NDIR", "V", "Q", "Q_1", "D", "DTRACO", "DSBarra", "CPFSemPontos"
    int width = 0;
    std::function<QString(const db::Row&, RowContext&)> compute; // computed source text
};

// A remessa layout declared as data. The common loop fetches `query`, calls
// `validate` and `sideEffect` per row, formats `fields` with Ret, joins them
// with "|" and writes one line per row. `body` replaces the loop where a
// layout really deviates (it receives a writer callback).
struct Layout {
    QString name;
    std::function<LayoutQuery(const RunContext&)> query;
    std::vector<FieldSpec> fields;
    std::function<bool(const db::Row&, RowContext&)> validate;   // true when it logged errors for the row
    std::function<void(const db::Row&, RowContext&)> sideEffect; // runs in the file's write transaction
    std::function<void(RowContext&)> beforeQuery;                // e.g. numbering done right after the file is created
    bool trailingPipe = true;                                   // "|" after the last field too
};

// Layouts that have a generator. Family sources add theirs in
// registerAllLayouts(); a registry file without an entry here is reported as
// not implemented.
class LayoutRegistry {
public:
    static const LayoutRegistry& instance(); // every family's layouts
    LayoutRegistry() = default;               // an empty registry (tests declare their own layouts)
    const Layout* find(const QString& name) const;
    void add(Layout layout);
    const std::vector<Layout>& layouts() const { return m_layouts; }

private:
    std::vector<Layout> m_layouts;
};

// Formats one row as a remessa line (without CR LF). Throws
// format::ConversionError from Ret. `columns` holds, per field, the index of
// its source column in the row (see sourceColumns), so that the columns are
// looked up once per file rather than once per field and row.
QString formatLine(const Layout& layout, const db::Row& row, RowContext& ctx, const std::vector<int>& columns);
// Index of each field's source column in rows shaped like `row` (-1 for
// computed fields). Throws db::DbError when a column is missing.
std::vector<int> sourceColumns(const Layout& layout, const db::Row& row);

} // namespace vestra::remessa
