#pragma once
#include "db/Row.h"
#include "remessa/RunTypes.h"
#include "validation/LogModule.h"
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
    Remessa remessa = Remessa::Mensal; // kind of remessa being generated
    // Period of the diary tables: "00" in an opening run, "13" in a closing
    // run, else the reference month.
    QString periodo;

    bool abertura() const { return remessa == Remessa::Abertura; }
    bool encerramento() const { return remessa == Remessa::Encerramento; }
};

// The period code of a kind of remessa for a reference month.
QString periodoDe(Remessa remessa, const QString& mes);

// Values computed once per run and shared by every file of it (an index of the
// court's events, a lookup table read from a file). Keyed by a name the
// family chooses; the value is built on first use.
class RunCache {
public:
    template <class T, class Make>
    T& get(const QString& key, Make make)
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            it = m_values.emplace(key, std::make_shared<T>(make())).first;
        return *std::static_pointer_cast<T>(it->second);
    }

private:
    std::map<QString, std::shared_ptr<void>> m_values;
};

// A query with its bound values. SQL text keeps the layout's own shape; every
// value from outside the text goes in `params`.
struct LayoutQuery {
    QString sql;
    QVariantList params;
    bool anterior = false; // read from the previous year's database (`ConexaoAnt`)
};

// What a layout's per-row code can use: the run context, the validation log,
// the row number being written (`SEQ`), and the file's write transaction for
// side effects (prepared once per distinct SQL text).
class RowContext {
public:
    RowContext(const RunContext& run, validation::TMSG& msg, shell::DataModule& dm, db::Attachment& att,
               db::Transaction& write, db::Transaction& read, RunCache* cache = nullptr);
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
    // The same lookup streamed: `fn` sees every row in turn, none is kept
    // (a check over a month's worth of rows).
    void lookupEach(const QString& sql, const QVariantList& params, const std::function<void(const db::Row&)>& fn);
    // Runs a query in the file's write transaction, so it sees what this file
    // wrote before (prepared once per text); returns all rows.
    std::vector<db::Row> lookupWrite(const QString& sql, const QVariantList& params = {});
    // Runs a lookup in the previous year's database (`ConexaoAnt`), read-only,
    // in one transaction per file; returns all rows.
    std::vector<db::Row> lookupAnterior(const QString& sql, const QVariantList& params = {});

    db::Attachment& attachment() { return m_att; }
    db::Transaction& writeTransaction() { return m_write; }
    db::Transaction& readTransaction() { return m_read; }
    // The previous year's attachment and a read-only transaction on it,
    // opened on first use and kept until the file ends.
    db::Attachment& anteriorAttachment();
    db::Transaction& anteriorTransaction();
    // Values shared by every file of the run (a private one when the context
    // was made without a run, as in a direct check call).
    RunCache& cache() { return *m_cache; }
    // Wall time spent so far in this context's statements (prepare, execute,
    // fetch), in nanoseconds: what a file's checks and lookups cost in the
    // database, apart from the code around them.
    qint64 queryNs() const { return m_queryNs; }

private:
    std::vector<db::Row> fetchAll(std::map<QString, std::unique_ptr<db::Statement>>& cache, db::Attachment& att,
                                  db::Transaction& tra, const QString& sql, const QVariantList& params);
    db::Attachment& m_att;
    db::Transaction& m_write;
    db::Transaction& m_read;
    std::unique_ptr<db::Transaction> m_anterior;
    std::unique_ptr<RunCache> m_ownCache;
    RunCache* m_cache;
    qint64 m_queryNs = 0;
    std::map<QString, std::unique_ptr<db::Statement>> m_writeStatements, m_readStatements, m_writeReadStatements,
        m_anteriorStatements;
};

// One output field: where its text comes from, and how Ret formats it.
struct FieldSpec {
    QString column;   // source column of the query row (ignored when `compute` is set)
    QString kind;     // Ret kind: "S", "N", "NDIR", "V", "Q", "Q_1", "D", "DTRACO", "DSBarra", "CPFSemPontos"
    int width = 0;
    std::function<QString(const db::Row&, RowContext&)> compute; // computed source text (a null QString is NULL)
};

class FileOutput;

// A whole-file or month-total check: a validation routine that looks at the
// whole file (or month) rather than at one row. Declared once in the check
// registry; the generator runs the entries of its file before the file's
// query, and the inconsistency checker walks the same entries without
// writing files. `run` returns true when it logged an error.
struct CheckEntry {
    validation::LogModule module;
    QString name;                    // the routine's name, "VencedorLicitacao_INCON"
    QString layout;                  // the file whose generation runs it; empty = only the checker runs it
    bool emptyOnError = false;       // when it logged, the file is written with no line
    std::function<bool(RowContext&)> run;
};

// A remessa layout declared as data. The common loop fetches `query`, calls
// `validate` and `sideEffect` per row, formats `fields` with Ret, joins them
// with "|" and writes one line per row.
//
// Order of a file: the file is created, `beforeQuery` runs, the file's
// checks from the check registry run (any that logged gives the file its
// error mark; one with `emptyOnError` keeps the file empty), then the rows
// are written by `body` or, without one, by the common loop.
//
// `body` is the one way for files that are not one line per row: several
// passes over the same rows, a second dataset read into memory first, lines
// grouped by a key, a fixed set of lines. It receives the file's FileOutput,
// which streams queries, writes rows through the common path or lines it
// built itself, and keeps the engine's transaction, cancel, progress and
// line count. Example, all rows of one year before the next:
//
//     layout.body = [](FileOutput& out) {
//         for (int k = 0; k < 4; ++k)
//             out.forEachRow(queryOfYear(out.ctx.run, k), [&](const db::Row& r) { out.writeRow(r); });
//     };
struct Layout {
    QString name;
    std::function<LayoutQuery(const RunContext&)> query;
    std::vector<FieldSpec> fields;
    std::function<bool(const db::Row&, RowContext&)> validate;   // true when it logged errors for the row
    std::function<void(const db::Row&, RowContext&)> sideEffect; // runs in the file's write transaction
    std::function<void(RowContext&)> beforeQuery;                // e.g. numbering done right after the file is created
    std::function<void(FileOutput&)> body;                       // replaces the common loop (see above)
    // The query runs in the file's write transaction, so it reads what
    // `beforeQuery` wrote (a renumbering); everything still commits with the
    // file or not at all.
    bool queryInWriteTransaction = false;
    // Description logged, per source column, when an amount field ("V", "Q",
    // "Q_1") is NULL and written as zero; a column not listed gets the common
    // text (textoValorNulo).
    std::map<QString, QString> nullTexts;
    bool trailingPipe = true;                                   // "|" after the last field too
    bool lineEnd = true;                                        // CR LF after each line
};

// Layouts that have a generator, and the one registry of whole-file and
// month-total checks. Family sources add theirs in registerAllLayouts(); a
// registry file without a layout here is reported as not implemented.
class LayoutRegistry {
public:
    static const LayoutRegistry& instance(); // every family's layouts and checks
    LayoutRegistry() = default;               // an empty registry (tests declare their own layouts)
    const Layout* find(const QString& name) const;
    void add(Layout layout);
    const std::vector<Layout>& layouts() const { return m_layouts; }

    void addCheck(CheckEntry check);
    const std::vector<CheckEntry>& checks() const { return m_checks; }
    const CheckEntry* findCheck(const QString& name) const;
    // The checks the generation of `layout` runs, in registration order.
    std::vector<const CheckEntry*> checksOf(const QString& layout) const;

private:
    std::vector<Layout> m_layouts;
    std::vector<CheckEntry> m_checks;
};

// What a layout's `body` writes through. Queries run in the transaction the
// layout asks for; cancel is checked between rows and lines (a cancelled run
// leaves the body by an exception the engine catches).
class FileOutput {
public:
    virtual ~FileOutput() = default;
    RowContext& ctx;
    const Layout& layout;

    // Streams `query` and calls `fn` for every row.
    virtual void forEachRow(const LayoutQuery& query, const std::function<void(const db::Row&)>& fn) = 0;
    // Reads `query` whole into memory (a second dataset).
    virtual std::vector<db::Row> readAll(const LayoutQuery& query) = 0;
    // The common path for one row: `validate`, `sideEffect`, the fields of
    // `as` (default: the file's layout), one line.
    virtual void writeRow(const db::Row& row, const Layout* as = nullptr) = 0;
    // One line the body built itself (fields already formatted and joined);
    // `rowErrors` when the body logged errors for it.
    virtual void writeLine(const QString& line, bool rowErrors = false) = 0;
    // Gives the file its error mark without a line.
    virtual void markErrors() = 0;
    // Whether the file counts as having records ("Arquivo sem Registros"
    // otherwise). Writing a line sets it; a body with fixed lines may clear it.
    virtual void setHasRecords(bool has) = 0;

protected:
    FileOutput(RowContext& c, const Layout& l) : ctx(c), layout(l) {}
};

// The common text logged when an amount is NULL and written as zero.
QString textoValorNulo(const QString& column);

// Formats one row as a remessa line (without CR LF). Throws
// format::ConversionError from Ret. `columns` holds, per field, the index of
// its source column in the row (see sourceColumns), so that the columns are
// looked up once per file rather than once per field and row.
// An amount field ("V", "Q", "Q_1") whose value is NULL is written as zero
// and logged for the row (`rowErrors` is then set).
QString formatLine(const Layout& layout, const db::Row& row, RowContext& ctx, const std::vector<int>& columns,
                   bool& rowErrors);
// Index of each field's source column in rows shaped like `row` (-1 for
// computed fields). Throws db::DbError when a column is missing.
std::vector<int> sourceColumns(const Layout& layout, const db::Row& row);

} // namespace vestra::remessa
