/*
 * Runs the database side of a layout export and turns each source row into one pipe-separated
 * line. RowContext keeps prepared statements cached by SQL text, one cache per transaction: exec
 * and lookupWrite use the write transaction, lookup and lookupEach the read one, lookupAnterior a
 * read-only transaction on dm.conexaoAnt() opened on first use. Cronometro adds the time spent in
 * the database to m_queryNs. LayoutRegistry holds the layouts and checks, filled once by
 * registerAllLayouts. sourceColumns resolves each field's column index from a row, and formatLine
 * uses those indices to format each row, logging and zeroing missing amounts.
 */
#include "remessa/Layout.h"

#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Ret.h"
#include "remessa/layouts/AllLayouts.h"
#include "shell/DataModule.h"
#include "validation/TMSG.h"

#include <chrono>

namespace vestra::remessa {

namespace {

// Adds the wall time of its scope to a counter.
class Cronometro {
public:
    // steady_clock, so changes to the system clock do not distort the totals, which are in
    // nanoseconds.
    explicit Cronometro(qint64& total) : m_total(total), m_inicio(std::chrono::steady_clock::now()) {}
    ~Cronometro()
    {
        m_total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_inicio).count();
    }

private:
    qint64& m_total;
    std::chrono::steady_clock::time_point m_inicio;
};

} // namespace

// Opening is always period "00" and closing "13"; every other kind uses the month given.
QString periodoDe(Remessa remessa, const QString& mes)
{
    switch (remessa) {
    case Remessa::Abertura:
        return QStringLiteral("00");
    case Remessa::Encerramento:
        return QStringLiteral("13");
    default:
        return mes;
    }
}

RowContext::RowContext(const RunContext& r, validation::TMSG& m, shell::DataModule& d, db::Attachment& att,
                       db::Transaction& write, db::Transaction& read, RunCache* cache)
    : run(r), msg(m), dm(d), m_att(att), m_write(write), m_read(read), m_cache(cache)
{
    // Without a shared cache the context owns one for its lifetime; a cache passed in must outlive
    // this context.
    if (!m_cache) {
        m_ownCache = std::make_unique<RunCache>();
        m_cache = m_ownCache.get();
    }
}

RowContext::~RowContext()
{
    // Statements go before the transactions they were prepared in.
    m_anteriorStatements.clear();
    // This context's own transaction goes after its statements; the write and read transactions
    // are references, not owned here.
    m_anterior.reset();
}

db::Attachment& RowContext::anteriorAttachment() { return dm.conexaoAnt(); }

db::Transaction& RowContext::anteriorTransaction()
{
    // Opened only on the first call, so a layout that never reads through it opens no transaction.
    if (!m_anterior)
        m_anterior = std::make_unique<db::Transaction>(dm.conexaoAnt(), db::Transaction::Mode::ReadOnly);
    return *m_anterior;
}

std::vector<db::Row> RowContext::fetchAll(std::map<QString, std::unique_ptr<db::Statement>>& cache, db::Attachment& att,
                                          db::Transaction& tra, const QString& sql, const QVariantList& params)
{
    // The timed scope covers preparing, opening and fetching every row.
    Cronometro cronometro(m_queryNs);
    // Keyed by the exact SQL text: the same query spelled differently is prepared again.
    auto& st = cache[sql];
    if (!st)
        st = std::make_unique<db::Statement>(att, tra, sql);
    auto cursor = st->open(tra, params);
    std::vector<db::Row> rows;
    // All rows are collected in memory; lookupEach streams instead.
    while (cursor->next())
        rows.push_back(cursor->row());
    return rows;
}

std::vector<db::Row> RowContext::lookupWrite(const QString& sql, const QVariantList& params)
{
    // Reads through the write transaction, unlike lookup, which uses the read one.
    return fetchAll(m_writeReadStatements, m_att, m_write, sql, params);
}

std::vector<db::Row> RowContext::lookupAnterior(const QString& sql, const QVariantList& params)
{
    db::Transaction& tra = anteriorTransaction();
    return fetchAll(m_anteriorStatements, dm.conexaoAnt(), tra, sql, params);
}

qint64 RowContext::exec(const QString& sql, const QVariantList& params)
{
    Cronometro cronometro(m_queryNs);
    auto& st = m_writeStatements[sql];
    if (!st)
        st = std::make_unique<db::Statement>(m_att, m_write, sql);
    return st->execute(m_write, params);
}

std::vector<db::Row> RowContext::lookup(const QString& sql, const QVariantList& params)
{
    return fetchAll(m_readStatements, m_att, m_read, sql, params);
}

void RowContext::lookupEach(const QString& sql, const QVariantList& params, const std::function<void(const db::Row&)>& fn)
{
    std::unique_ptr<db::Cursor> cursor;
    {
        // Only preparing, opening and each fetch are timed; the time spent in fn is excluded from
        // m_queryNs.
        Cronometro cronometro(m_queryNs);
        auto& st = m_readStatements[sql];
        if (!st)
            st = std::make_unique<db::Statement>(m_att, m_read, sql);
        cursor = st->open(m_read, params);
    }
    for (;;) {
        bool mais = false;
        {
            Cronometro cronometro(m_queryNs);
            mais = cursor->next();
        }
        if (!mais)
            break;
        fn(cursor->row());
    }
}

const LayoutRegistry& LayoutRegistry::instance()
{
    // Built once on the first call; C++ initializes a function-local static only once, even with
    // concurrent callers.
    static const LayoutRegistry registry = [] {
        LayoutRegistry r;
        registerAllLayouts(r);
        return r;
    }();
    return registry;
}

const Layout* LayoutRegistry::find(const QString& name) const
{
    // Linear search; with duplicate names the first one added wins.
    for (const Layout& l : m_layouts)
        if (l.name == name)
            return &l;
    return nullptr;
}

void LayoutRegistry::add(Layout layout) { m_layouts.push_back(std::move(layout)); }

void LayoutRegistry::addCheck(CheckEntry check) { m_checks.push_back(std::move(check)); }

const CheckEntry* LayoutRegistry::findCheck(const QString& name) const
{
    for (const CheckEntry& c : m_checks)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::vector<const CheckEntry*> LayoutRegistry::checksOf(const QString& layout) const
{
    std::vector<const CheckEntry*> out;
    // Checks with an empty layout are never returned, not even for an empty argument.
    for (const CheckEntry& c : m_checks)
        if (!c.layout.isEmpty() && c.layout == layout)
            out.push_back(&c);
    return out;
}

QString textoValorNulo(const QString& column)
{
    return QStringLiteral("Valor não informado no campo %1; gravado como zero.").arg(column);
}

namespace {

// Amounts and dates straight from the typed value, formatted exactly as Ret
// would format their text: the export loop skips rendering them as text and
// reading them back. Anything else (NULL, text columns, a timestamp with a
// time, which Ret refuses as a date) goes through Ret with the text.
bool typedField(const FieldSpec& f, const db::Row& row, int c, QString& out)
{
    // NULL falls to the caller, where amounts become a logged zero.
    if (row.isNull(c))
        return false;
    switch (row.column(c).type) {
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
        // When RetInteiro declines the integer, the value is retried as an exact decimal.
        if (format::RetInteiro(f.kind, row.toInt64(c), f.width, out))
            return true;
        [[fallthrough]];
    case db::ColumnType::Numeric: {
        const db::Decimal d = row.decimal(c);
        return format::RetExato(f.kind, d.units, d.scale, f.width, out);
    }
    case db::ColumnType::Date:
        return format::RetData(f.kind, row.date(c), out);
    case db::ColumnType::Timestamp:
        // A timestamp counts as a date only at exactly midnight; any other time takes the text
        // path, where Ret refuses it.
        return row.time(c) == QTime(0, 0) && format::RetData(f.kind, row.date(c), out);
    default:
        return false;
    }
}

} // namespace

std::vector<int> sourceColumns(const Layout& layout, const db::Row& row)
{
    std::vector<int> out;
    out.reserve(layout.fields.size());
    // Computed fields get -1 as they read no column; a missing column throws before any line is
    // formatted with these indices.
    for (const FieldSpec& f : layout.fields) {
        if (f.compute) {
            out.push_back(-1);
            continue;
        }
        const int i = row.indexOf(f.column);
        if (i < 0)
            throw db::DbError(QStringLiteral("Field '%1' not found").arg(f.column));
        out.push_back(i);
    }
    return out;
}

namespace {

bool isAmount(const QString& kind)
{
    // The amount kinds, the only ones whose NULL is written as zero.
    return kind == QStringLiteral("V") || kind == QStringLiteral("Q") || kind == QStringLiteral("Q_1");
}

// A NULL amount would stop the whole remessa in Ret: it is written as zero and
// the row is logged, so the user sees where the value is missing.
QString zeroForNull(const Layout& layout, const FieldSpec& f, RowContext& ctx, bool& rowErrors)
{
    // A layout's own text for the column takes precedence over the generic textoValorNulo message.
    const auto own = layout.nullTexts.find(f.column);
    ctx.msg.Log(ctx.layout, own != layout.nullTexts.end() ? own->second : textoValorNulo(f.column),
                QStringLiteral("Informe o valor no registro de origem."), ctx.SEQ);
    rowErrors = true;
    // The zero is still formatted by Ret with the field's kind and width.
    return format::Ret(f.kind, QStringLiteral("0"), f.width);
}

} // namespace

QString formatLine(const Layout& layout, const db::Row& row, RowContext& ctx, const std::vector<int>& columns,
                   bool& rowErrors)
{
    QString line;
    line.reserve(256);
    const size_t n = layout.fields.size();
    for (size_t i = 0; i < n; ++i) {
        const FieldSpec& f = layout.fields[i];
        if (f.compute) {
            const QString v = f.compute(row, ctx);
            // Only a null QString counts as missing; an empty but non-null result goes to Ret as
            // text.
            line += (v.isNull() && isAmount(f.kind)) ? zeroForNull(layout, f, ctx, rowErrors) : format::Ret(f.kind, v, f.width);
        } else {
            const int c = columns[i];
            QString typed;
            // Typed formatting first; otherwise a NULL amount becomes a logged zero and anything
            // else goes through Ret as text.
            if (!typedField(f, row, c, typed))
                typed = (isAmount(f.kind) && row.isNull(c)) ? zeroForNull(layout, f, ctx, rowErrors)
                                                              : format::Ret(f.kind, row.text(c), f.width);
            line += typed;
        }
        // Fields are separated by '|'; with trailingPipe one more follows the last, so three
        // fields give "a|b|c|" instead of "a|b|c".
        if (layout.trailingPipe || i + 1 < n)
            line += QChar('|');
    }
    return line;
}

} // namespace vestra::remessa
