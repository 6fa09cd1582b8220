/*
 * Supplies the small constructors that layout tables are written with, each returning a FieldSpec
 * (or a list of them) with a column name, court kind, width and an optional text function. A spec
 * with a function takes its text from that function. `pronto` also sets asIs, which the header
 * describes as writing the text without Ret. `comoGravado`, `declarado`, `nomeado` and
 * `mexerComoGravado` build on `pronto` or only rename a spec. `opcionais` tags a group of specs
 * with one group number. `contaEmPartes` splits one column into twelve fixed slices. `vazio` gives
 * a whole Layout whose query returns no rows.
 */
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

FieldSpec idpessoa()
{
    // The function ignores the row and returns the run's IDPESSOA, so every line of a file carries
    // the same entity code.
    FieldSpec c{QString(), QStringLiteral("S"), 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA; }};
    c.name = QStringLiteral("IDPESSOA");
    return c;
}

FieldSpec coluna(const char* nome, const char* tipo, int largura)
{
    return {QString::fromLatin1(nome), QString::fromLatin1(tipo), largura, {}};
}

FieldSpec calculado(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f)
{
    return {QString(), QString::fromLatin1(tipo), largura, std::move(f)};
}

FieldSpec pronto(const char* tipo, int largura, std::function<QString(const db::Row&, RowContext&)> f)
{
    FieldSpec c{QString(), QString::fromLatin1(tipo), largura, std::move(f)};
    c.asIs = true;
    return c;
}

FieldSpec comoGravado(const char* nome, const char* tipo, int largura)
{
    const QString col = QString::fromLatin1(nome);
    // The column name is captured by value, so the spec keeps working after the caller's char
    // pointer is gone.
    FieldSpec c = pronto(tipo, largura, [col](const db::Row& r, RowContext&) { return r.text(col); });
    c.name = col;
    return c;
}

FieldSpec declarado(const char* nome, const char* tipo, int largura)
{
    // The function always yields an empty text: the spec only declares the name, kind and width of
    // what the layout writes itself.
    FieldSpec c = pronto(tipo, largura, [](const db::Row&, RowContext&) { return QString(); });
    c.name = QString::fromLatin1(nome);
    return c;
}

FieldSpec nomeado(const char* nome, FieldSpec campo)
{
    campo.name = QString::fromLatin1(nome);
    return campo;
}

std::vector<FieldSpec> opcionais(int grupo, std::vector<FieldSpec> campos)
{
    for (FieldSpec& c : campos)
        c.group = grupo;
    return campos;
}

std::vector<FieldSpec> contaEmPartes(const char* coluna)
{
    // Start and width of each slice, in characters of the trimmed code. For example,
    // "1234567890123456789" gives CLASSE "1" through SUBTITULO "5", ITEM "67", SUBITEM "89", N8
    // "01" and N12 "89". For "3110", CLASSE is "3", TITULO is "0", and mid() returns an empty text
    // for SUBTITULO onwards.
    static const int inicio[12] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17};
    static const int largura[12] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    static const char* const partes[12] = {"CLASSE", "GRUPO", "SUBGRUPO", "TITULO", "SUBTITULO", "ITEM",
                                           "SUBITEM", "N8",     "N9",       "N10",    "N11",       "N12"};
    const QString nome = QString::fromLatin1(coluna);
    std::vector<FieldSpec> campos;
    for (int i = 0; i < 12; ++i) {
        const int de = inicio[i], n = largura[i];
        FieldSpec c{QString(), QStringLiteral("N"), n,
                    [nome, de, n](const db::Row& r, RowContext&) { return r.text(nome).trimmed().mid(de, n); }};
        c.name = QString::fromLatin1(partes[i]);
        campos.push_back(std::move(c));
    }
    return campos;
}

Layout vazio(const char* nome)
{
    Layout l;
    l.name = QString::fromLatin1(nome);
    // "WHERE 1 = 0" makes the query return no rows, and the single NADA field gives the layout
    // something to declare.
    l.query = [](const RunContext&) { return LayoutQuery{QStringLiteral("SELECT 1 AS NADA FROM RDB$DATABASE WHERE 1 = 0"), {}}; };
    l.fields = {coluna("NADA", "S", 1)};
    return l;
}

FieldSpec mexerComoGravado()
{
    return nomeado("Mexer", pronto("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
}

} // namespace vestra::remessa
