#include "remessa/Layout.h"

#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Ret.h"
#include "remessa/layouts/AllLayouts.h"

namespace vestra::remessa {

RowContext::RowContext(const RunContext& r, validation::TMSG& m, shell::DataModule& d, db::Attachment& att,
                       db::Transaction& write, db::Transaction& read)
    : run(r), msg(m), dm(d), m_att(att), m_write(write), m_read(read)
{
}

RowContext::~RowContext() = default;

qint64 RowContext::exec(const QString& sql, const QVariantList& params)
{
    auto& st = m_writeStatements[sql];
    if (!st)
        st = std::make_unique<db::Statement>(m_att, m_write, sql);
    return st->execute(m_write, params);
}

std::vector<db::Row> RowContext::lookup(const QString& sql, const QVariantList& params)
{
    auto& st = m_readStatements[sql];
    if (!st)
        st = std::make_unique<db::Statement>(m_att, m_read, sql);
    auto cursor = st->open(m_read, params);
    std::vector<db::Row> rows;
    while (cursor->next())
        rows.push_back(cursor->row());
    return rows;
}

const LayoutRegistry& LayoutRegistry::instance()
{
    static const LayoutRegistry registry = [] {
        LayoutRegistry r;
        registerAllLayouts(r);
        return r;
    }();
    return registry;
}

const Layout* LayoutRegistry::find(const QString& name) const
{
    for (const Layout& l : m_layouts)
        if (l.name == name)
            return &l;
    return nullptr;
}

void LayoutRegistry::add(Layout layout) { m_layouts.push_back(std::move(layout)); }

namespace {

// Amounts and dates straight from the typed value, formatted exactly as Ret
// would format their text: the export loop skips rendering them as text and
// reading them back. Anything else (NULL, text columns, a timestamp with a
// time, which Ret refuses as a date) goes through Ret with the text.
bool typedField(const FieldSpec& f, const db::Row& row, int c, QString& out)
{
    if (row.isNull(c))
        return false;
    switch (row.column(c).type) {
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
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

QString formatLine(const Layout& layout, const db::Row& row, RowContext& ctx, const std::vector<int>& columns)
{
    QString line;
    line.reserve(256);
    const size_t n = layout.fields.size();
    for (size_t i = 0; i < n; ++i) {
        const FieldSpec& f = layout.fields[i];
        if (f.compute) {
            line += format::Ret(f.kind, f.compute(row, ctx), f.width);
        } else {
            const int c = columns[i];
            QString typed;
            if (!typedField(f, row, c, typed))
                typed = format::Ret(f.kind, row.text(c), f.width);
            line += typed;
        }
        if (layout.trailingPipe || i + 1 < n)
            line += QChar('|');
    }
    return line;
}

} // namespace vestra::remessa
