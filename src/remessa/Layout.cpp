#include "remessa/Layout.h"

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

QString formatLine(const Layout& layout, const db::Row& row, RowContext& ctx)
{
    QString line;
    const size_t n = layout.fields.size();
    for (size_t i = 0; i < n; ++i) {
        const FieldSpec& f = layout.fields[i];
        const QString source = f.compute ? f.compute(row, ctx) : row.text(f.column);
        line += format::Ret(f.kind, source, f.width);
        if (layout.trailingPipe || i + 1 < n)
            line += QChar('|');
    }
    return line;
}

} // namespace vestra::remessa
