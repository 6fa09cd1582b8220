#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

FieldSpec idpessoa()
{
    return {QString(), QStringLiteral("S"), 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA; }};
}

FieldSpec coluna(const char* nome, const char* tipo, int largura)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(tipo), largura, {}};
}

FieldSpec calculado(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f)
{
    return {QString(), QString::fromLatin1(tipo), largura, std::move(f)};
}

FieldSpec pronto(std::function<QString(const db::Row&, RowContext&)> f)
{
    return {QString(), QString(), 0, std::move(f)};
}

FieldSpec comoGravado(const char* nome)
{
    const QString col = QString::fromLatin1(nome);
    return pronto([col](const db::Row& r, RowContext&) { return r.text(col); });
}

Layout vazio(const char* nome)
{
    Layout l;
    l.name = QString::fromLatin1(nome);
    l.query = [](const RunContext&) { return LayoutQuery{QStringLiteral("SELECT 1 AS NADA FROM RDB$DATABASE WHERE 1 = 0"), {}}; };
    l.fields = {coluna("NADA", "S", 1)};
    return l;
}

} // namespace vestra::remessa
