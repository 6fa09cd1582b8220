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
        const QString source = f.compute ? f.compute(row, ctx) : row.text(columns[i]);
        line += format::Ret(f.kind, source, f.width);
        if (layout.trailingPipe || i + 1 < n)
            line += QChar('|');
    }
    return line;
}

} // namespace vestra::remessa
