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

std::vector<FieldSpec> contaEmPartes(const char* coluna)
{
    static const int inicio[12] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17};
    static const int largura[12] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    const QString nome = QString::fromLatin1(coluna);
    std::vector<FieldSpec> campos;
    for (int i = 0; i < 12; ++i) {
        const int de = inicio[i], n = largura[i];
        campos.push_back({QString(), QStringLiteral("N"), n,
                          [nome, de, n](const db::Row& r, RowContext&) { return r.text(nome).trimmed().mid(de, n); }});
    }
    return campos;
}

Layout vazio(const char* nome)
{
    Layout l;
    l.name = QString::fromLatin1(nome);
    l.query = [](const RunContext&) { return LayoutQuery{QStringLiteral("SELECT 1 AS NADA FROM RDB$DATABASE WHERE 1 = 0"), {}}; };
    l.fields = {coluna("NADA", "S", 1)};
    return l;
}

FieldSpec mexerComoGravado()
{
    return pronto([](const db::Row&, RowContext& c) { return c.run.Mexer; });
}

} // namespace vestra::remessa
