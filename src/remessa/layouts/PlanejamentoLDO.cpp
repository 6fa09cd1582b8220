// Planning: guidelines-law annexes, budget structure, forecasts, alterations and schedule.
#include "remessa/layouts/PlanejamentoLDO.h"

#include "remessa/layouts/AllLayouts.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "format/TextCleaning.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "shell/DataModule.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <set>

namespace vestra::remessa {

namespace {

// Line break placed inside log descriptions and resolvers.
const QString CR = QStringLiteral("\r");
// Resolver prefix of the annex checks; each caller appends the name of its tab.
const QString PLA_RESOLVER_ANEXOS = QStringLiteral("MÓDULO PPA - DIGIT. ANEXOS DA LDO - ABA ");

// Converts UTF-8 literals, which hold accented text, into QString.
QString S(const char* s) { return QString::fromUtf8(s); }

// Lets the layouts pass format::Ret's type letter as a plain C string.
QString ret(const char* tipo, const QString& valor, int largura) { return format::Ret(QString::fromLatin1(tipo), valor, largura); }

// ---------------------------------------------------------------------------
// Law-and-act registry, read once per run

// The registry rows the planning files look laws up in, in code order, so the
// first match is the lowest code.
struct LeiAtoLinha {
    int codigo = 0;
    // The key and the two codes are optional, so a NULL column compares unequal to any number in
    // the match lambdas below.
    std::optional<qint64> kovaCodigo;
    QString kovaLeiato, tb, escopo, anoinicial, excluido;
    std::optional<int> tipoCod, escopoCod;
};

using Registro = std::vector<LeiAtoLinha>;

const Registro& registro(RowContext& c)
{
    // The whole PR_LEIATO table is read, rows without a product key included, and cached under its
    // own key apart from the planejamento registry. COALESCE makes a NULL EXCLUIDO_SIMAM read as
    // 'N', so such rows count as not excluded.
    return c.cache().get<Registro>(QStringLiteral("PlanejamentoLDO.PR_LEIATO"), [&c] {
        Registro out;
        const auto rows = c.lookup(QStringLiteral(
            "SELECT CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO_COD, ESCOPO, ESCOPO_COD, ANOINICIAL, "
            "COALESCE(EXCLUIDO_SIMAM, 'N') AS EXCLUIDO FROM PR_LEIATO ORDER BY CODIGO"));
        // One registry entry per row, kept in the query's code order.
        out.reserve(rows.size());
        for (const db::Row& r : rows) {
            LeiAtoLinha l;
            l.codigo = r.toInt(0);
            if (!r.isNull(1))
                l.kovaCodigo = r.toInt64(1);
            l.kovaLeiato = r.text(2).trimmed();
            l.tb = r.text(3).trimmed();
            if (!r.isNull(4))
                l.tipoCod = r.toInt(4);
            l.escopo = r.text(5).trimmed();
            if (!r.isNull(6))
                l.escopoCod = r.toInt(6);
            l.anoinicial = r.text(7).trimmed();
            l.excluido = r.text(8).trimmed();
            out.push_back(l);
        }
        return out;
    });
}

// The lowest code of a registry row, not excluded, of the exercise year, that
// `aceita` accepts; empty when there is none.
template <class F>
QString codigoLei(RowContext& c, F aceita)
{
    // The year is compared as trimmed text against ANOINICIAL, and the registry is in code order,
    // so the first accepted row is the lowest code of that year.
    const QString ano = c.run.Mexer.trimmed();
    for (const LeiAtoLinha& l : registro(c))
        if (l.excluido == QStringLiteral("N") && l.anoinicial == ano && aceita(l))
            return QString::number(l.codigo);
    return QString();
}

// The guidelines law (LDO) of the exercise year.
QString leiLDO(RowContext& c)
{
    // Matches the scope text "LDO" exactly, after the trimming done when the registry was read.
    return codigoLei(c, [](const LeiAtoLinha& l) { return l.escopo == QStringLiteral("LDO"); });
}

// The budget law (LOA) of the exercise year.
QString leiLOA(RowContext& c)
{
    // Compares the optional scope code; a row whose ESCOPO_COD is NULL never matches.
    return codigoLei(c, [](const LeiAtoLinha& l) { return l.escopoCod == 3; });
}

// A law registered under a scope name (the authorisations' TIPOLEI).
QString leiEscopo(RowContext& c, const QString& escopo)
{
    const QString e = escopo.trimmed();
    // A blank scope answers empty without scanning, so rows with an empty ESCOPO are never picked
    // for a blank TIPOLEI.
    if (e.isEmpty())
        return QString();
    return codigoLei(c, [&](const LeiAtoLinha& l) { return l.escopo == e; });
}

// A decree (type 3) or the law of a decree (type 1), by the decree number.
QString leiDecreto(RowContext& c, const QString& decreto, int tipo)
{
    bool ok = false;
    const qint64 d = decreto.trimmed().toLongLong(&ok);
    // A decree number that is not all digits, such as "12a" or an empty text, yields no law.
    if (!ok)
        return QString();
    return codigoLei(c, [&](const LeiAtoLinha& l) {
        // Only CADDECRETO rows whose product key equals the decree number and whose type code
        // equals `tipo` match.
        return l.kovaCodigo == d && l.tb == QStringLiteral("CADDECRETO") && l.tipoCod == tipo;
    });
}

// The authorising law of a decree by its number in the product (scope 21).
QString leiAutorizativa(RowContext& c, const QString& lei)
{
    const QString n = lei.trimmed();
    // A blank law number answers empty; otherwise the number is matched as trimmed text against
    // KOVA_LEIATO.
    if (n.isEmpty())
        return QString();
    return codigoLei(c, [&](const LeiAtoLinha& l) {
        return l.kovaLeiato == n && l.tb == QStringLiteral("CADDECRETO") && l.tipoCod == 1 && l.escopoCod == 21;
    });
}

// The budget law's registry row (tag "PARAMORC").
const LeiAtoLinha* linhaParamorc(RowContext& c)
{
    // Same year and exclusion filter as codigoLei, but the row itself is returned so callers can
    // read its code and its law number.
    const QString ano = c.run.Mexer.trimmed();
    for (const LeiAtoLinha& l : registro(c))
        if (l.excluido == QStringLiteral("N") && l.anoinicial == ano && l.tb == QStringLiteral("PARAMORC"))
            return &l;
    // Callers test for nullptr, which means the exercise year has no PARAMORC row.
    return nullptr;
}

// The financial programming law: the various law of scope 7.
QString leiProgramacaoFinanceira(RowContext& c)
{
    // Both the scope code and the CAD_LEISDIVERSAS tag must match.
    return codigoLei(c, [](const LeiAtoLinha& l) {
        return l.escopoCod == 7 && l.tb == QStringLiteral("CAD_LEISDIVERSAS");
    });
}

// Law codes computed once per file.
FieldSpec campoLei(QString (*f)(RowContext&))
{
    // The field ignores the row and asks `f` for the law code, as seven-character text named
    // "lei".
    return nomeado("lei", calculado("S", 7, [f](const db::Row&, RowContext& c) { return f(c); }));
}

// ---------------------------------------------------------------------------
// Amounts

db::Decimal valor(const db::Row& r, const QString& col)
{
    // A NULL column reads as zero at two decimals, so sums and signs treat a missing amount as 0.
    if (r.isNull(col))
        return db::Decimal{0, 2};
    return r.decimal(col);
}

db::Decimal centavos(const db::Decimal& d) { return d.rescaled(2); }

// A NULL column is never negative, because valor reads it as zero.
bool negativo(const db::Row& r, const QString& col) { return valor(r, col).units < 0; }

// An amount on Brazilian settings with thousands separators ("1.234.567,80").
QString mascara(const db::Decimal& d) { return formatarValorBR(d); }

// Rescaled to two decimals before being turned into text.
QString textoValor(const db::Decimal& d) { return centavos(d).toString(); }

// ---------------------------------------------------------------------------
// Shared field groups

// The expense classification: category, group, modality, element and the
// breakdown and detail, which the court receives as "00".
std::vector<FieldSpec> classificacaoDespesa()
{
    // The breakdown and detail are the fixed text "00" whatever the row holds.
    return {coluna("CATEGORIA", "N", 1), coluna("GRUPO", "N", 1), coluna("MODALIDADE", "N", 2), coluna("ELEMENTO", "N", 2),
            nomeado("DESDOBRO", pronto("N", 2, [](const db::Row&, RowContext&) { return QStringLiteral("00"); })),
            nomeado("SUBDESDOBRO", pronto("N", 2, [](const db::Row&, RowContext&) { return QStringLiteral("00"); }))};
}

std::vector<FieldSpec> classificacaoFuncional()
{
    return {coluna("ORGAO", "N", 2), coluna("UNIDADE", "N", 3), coluna("FUNCAO", "N", 2),
            coluna("SUBFUNCAO", "N", 3), coluna("PROGRAMA", "N", 4), coluna("PROJATIV", "N", 4)};
}

// A revenue code "1112.50.01.00.00" as the court's eight fields.
std::vector<QString> partesReceita(const QString& codigo)
{
    // Positions 4, 7, 10 and 13 are the dots and are skipped. Example: "1112.50.01.00.00" gives 1,
    // 1, 1, 2, 50, 01, 00, 00. A shorter code leaves its trailing parts empty.
    return {codigo.mid(0, 1), codigo.mid(1, 1), codigo.mid(2, 1), codigo.mid(3, 1),
            codigo.mid(5, 2), codigo.mid(8, 2), codigo.mid(11, 2), codigo.mid(14, 2)};
}

std::vector<FieldSpec> codigoReceita(const char* coluna_)
{
    std::vector<FieldSpec> out;
    const QString col = QString::fromLatin1(coluna_);
    // Eight fields named "<column> parte 1" to "parte 8": the first four one digit wide, the rest
    // two.
    for (int i = 0; i < 8; ++i)
        out.push_back(nomeado(qPrintable(QStringLiteral("%1 parte %2").arg(col).arg(i + 1)),
                              calculado("N", i < 4 ? 1 : 2, [col, i](const db::Row& r, RowContext&) {
                                  // Each of the eight fields splits the code again and keeps only
                                  // its own part.
                                  return partesReceita(r.text(col))[size_t(i)];
                              })));
    return out;
}

FieldSpec exercicio()
{
    // The exercise year of the run as a four-digit numeric field.
    return nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
}

FieldSpec literal(const char* texto, const char* tipo = "N", int largura = 2)
{
    const QString t = QString::fromUtf8(texto);
    // The text is copied into the lambda and returned unchanged for every row.
    return nomeado("constante", pronto(tipo, largura, [t](const db::Row&, RowContext&) { return t; }));
}

std::vector<FieldSpec> juntar(std::initializer_list<std::vector<FieldSpec>> grupos)
{
    std::vector<FieldSpec> out;
    for (const auto& g : grupos)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

// The revenue code a line is sent under: its own code when its origin is a
// synthetic code of the plan, else the origin; a code without origin is sent
// as itself.
const char* const kCodigoEnviado =
    "CASE WHEN O.TIPO = 'S' THEN T.CODRE ELSE COALESCE(T.CODRE_ORIGEM, T.CODRE) END";

// The entity filter of tables keyed by the local entity number.
const char* const kDaEntidade = " JOIN TABEMPRESA E ON E.EMPRESA = %1.EMPRESA AND E.CODAUDESP = ? ";

// Adds a join with one placeholder for the entity's court code (CODAUDESP). Every use needs one
// more IDPESSOA in the parameter list, placed where the join falls in the SQL. The spaces around
// it allow plain concatenation.
QString daEntidade(const char* alias) { return QString::fromLatin1(kDaEntidade).arg(QString::fromLatin1(alias)); }

// ---------------------------------------------------------------------------
// Annex XML files kept by the accounting product

// The `COD` values of an annex file (a client-dataset XML packet, one ROW per
// record), or nothing when the file is missing or unreadable.
std::optional<std::vector<QString>> codigosAnexo(RowContext& c, const QString& nome)
{
    // The file is looked up in the folder the data module returns for path code "D".
    QFile f(QDir(c.dm.CaminhoDB(QStringLiteral("D"))).filePath(nome));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&f);
    std::vector<QString> cods;
    bool pacote = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // DATAPACKET may appear anywhere in the file; each ROW adds its COD attribute, and a ROW
        // without one adds an empty text.
        if (xml.name() == QLatin1String("DATAPACKET"))
            pacote = true;
        else if (xml.name() == QLatin1String("ROW"))
            cods.push_back(xml.attributes().value(QLatin1String("COD")).toString());
    }
    // A parse error or a file without DATAPACKET discards the codes read so far and counts as an
    // unreadable file.
    if (xml.hasError() || !pacote)
        return std::nullopt;
    return cods;
}

bool anexoInformado(RowContext& c, const QString& nome)
{
    const auto cods = codigosAnexo(c, nome);
    // Only the first ROW's COD is looked at: the annex counts as filled when it exists and is not
    // blank.
    return cods && !cods->empty() && !cods->front().trimmed().isEmpty();
}

// ---------------------------------------------------------------------------
// RiscosFiscaisLDO

Layout riscosFiscaisLDO()
{
    Layout l;
    l.name = QStringLiteral("RiscosFiscaisLDO");
    // COALESCE turns missing yearly values into zero; only risks of the exercise year are read.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.ANO, A.TIPO, A.DESC2, COALESCE(A.VANO1, 0) AS VANO1, "
                                          "COALESCE(A.VANO2, 0) AS VANO2 FROM LDO_RISCOS A WHERE A.ANO = ?"),
                           {ctx.Mexer.toInt()}};
    };
    l.fields = {
        idpessoa(),
        campoLei(leiLDO),
        coluna("TIPO", "N", 2),
        nomeado("sequencia", pronto("N", 9, [](const db::Row&, RowContext& c) { return QString::number(c.SEQ); })),
        coluna("ANO", "N", 4),
        coluna("VANO1", "V", 16),
        coluna("DESC2", "S", 250),
        coluna("VANO2", "V", 16),
    };
    // The last field of a line has no "|" after it.
    l.trailingPipe = false;
    l.validate = RiscosFiscaisLDO_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// MetasAnuaisLDO

Layout metasAnuaisLDO()
{
    Layout l;
    l.name = QStringLiteral("MetasAnuaisLDO");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral(
            "SELECT A.COD, COALESCE(A.VCRRA, 0) AS VCRRA, COALESCE(A.VCSTA, 0) AS VCSTA, COALESCE(A.VPIBA, 0) AS VPIBA, "
            "COALESCE(A.VCRRB, 0) AS VCRRB, COALESCE(A.VCSTB, 0) AS VCSTB, COALESCE(A.VPIBB, 0) AS VPIBB, "
            "COALESCE(A.VCRRC, 0) AS VCRRC, COALESCE(A.VCSTC, 0) AS VCSTC, COALESCE(A.VPIBC, 0) AS VPIBC "
            "FROM LDO_META A WHERE A.ANO = ?"),
            {ctx.Mexer.toInt()}};
    };
    // What a line holds: the year, the three values of each goal (empty when
    // the goal has no row) and six fixed zero fields.
    l.fields = {idpessoa(), declarado("lei LDO", "S", 7), declarado("ano", "N", 4)};
    // Seven goals times three values give 21 declared value fields, named like "VCRR49", followed
    // by six constant fields. They describe the line only, because the body writes the lines
    // itself.
    for (const char* meta : {"49", "50", "51", "52", "54", "55", "56"})
        for (const char* col : {"VCRR", "VCST", "VPIB"})
            l.fields.push_back(declarado((QByteArray(col) + meta).constData(), "V", 16));
    for (int i = 0; i < 6; ++i)
        l.fields.push_back(declarado("constante", "Q", 16));
    // The body writes three lines, one for each year column suffix A, B and C.
    l.body = [](FileOutput& out) {
        RowContext& c = out.ctx;
        std::map<int, db::Row> porCodigo;
        for (const db::Row& r : out.readAll(out.layout.query(c.run))) {
            bool ok = false;
            const int cod = r.text(QStringLiteral("COD")).trimmed().toInt(&ok);
            if (ok)
                porCodigo.emplace(cod, r); // the first row of a code answers
        }
        // The LDO law code is looked up once and reused on all three lines.
        const QString lei = ret("S", leiLDO(c), 7);
        const int ano = c.run.Mexer.toInt();
        const char* const sufixos[] = {"A", "B", "C"};
        for (int k = 0; k < 3; ++k) {
            // Line k carries the exercise year plus k: exercise Y gives Y, Y+1 and Y+2.
            QString linha = ret("S", c.run.IDPESSOA, 7) + u'|' + lei + u'|' + ret("N", QString::number(ano + k), 4) + u'|';
            // A goal without a row keeps its three places empty, so later
            // goals stay where the court reads them.
            for (int cod : {49, 50, 51, 52, 54, 55, 56}) {
                const auto it = porCodigo.find(cod);
                for (const char* col : {"VCRR", "VCST", "VPIB"}) {
                    if (it != porCodigo.end())
                        linha += ret("V", textoValor(valor(it->second, QString::fromLatin1(col) + QLatin1String(sufixos[k]))), 16);
                    linha += u'|';
                }
            }
            // The six closing fields are written as fixed "0.000" text rather than formatted by
            // ret.
            linha += QStringLiteral("0.000|0.000|0.000|0.000|0.000|0.000|");
            out.writeLine(linha);
        }
    };
    return l;
}

// ---------------------------------------------------------------------------
// RenunciaReceitaLDO

Layout renunciaReceitaLDO()
{
    Layout l;
    l.name = QStringLiteral("RenunciaReceitaLDO");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.COD, A.SETOR, A.COMPE, COALESCE(A.VANO1, 0) AS VANO1, "
                                          "COALESCE(A.VANO2, 0) AS VANO2, COALESCE(A.VANO3, 0) AS VANO3 "
                                          "FROM LDO_RENUNCIA A WHERE A.ANO = ? ORDER BY A.COD"),
                           {ctx.Mexer.toInt()}};
    };
    // Declared to describe the line; the body builds each line by hand in this same order.
    l.fields = {idpessoa(),           declarado("lei LDO", "S", 7), declarado("ano", "N", 4),
                declarado("constante", "N", 3), declarado("COD", "S", 3), declarado("SETOR", "S", 250),
                declarado("valor", "V", 16), declarado("COMPE", "S", 250)};
    l.body = [](FileOutput& out) {
        RowContext& c = out.ctx;
        const auto rows = out.readAll(out.layout.query(c.run));
        const QString lei = ret("S", leiLDO(c), 7);
        const int ano = c.run.Mexer.toInt();
        // Three passes over the same rows, one per year column VANO1 to VANO3, so every code
        // appears once for each year, ordered by code within a pass.
        for (int k = 0; k < 3; ++k) {
            const QString col = QStringLiteral("VANO%1").arg(k + 1);
            for (const db::Row& r : rows) {
                const db::Decimal v = valor(r, col);
                // Each row is checked separately for each year's value, and the result goes with
                // the written line.
                const bool erro = RenunciaReceitaLDO_MSG(r, v, c);
                // The fourth field is always the constant "999", three wide.
                const QString linha = ret("S", c.run.IDPESSOA, 7) + u'|' + lei + u'|' + ret("N", QString::number(ano + k), 4)
                    + u'|' + ret("N", QStringLiteral("999"), 3) + u'|' + ret("S", r.text(QStringLiteral("COD")), 3) + u'|'
                    + ret("S", r.text(QStringLiteral("SETOR")), 250) + u'|' + ret("V", textoValor(v), 16) + u'|'
                    + ret("S", r.text(QStringLiteral("COMPE")), 250) + u'|';
                out.writeLine(linha, erro);
            }
        }
    };
    return l;
}

// ---------------------------------------------------------------------------
// ExpansaoDespesaContinuada

Layout expansaoDespesaContinuada()
{
    Layout l;
    l.name = QStringLiteral("ExpansaoDespesaContinuada");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.COD, COALESCE(A.VANO1, 0) AS VANO1 FROM LDO_MARGEM A WHERE A.ANO = ?"),
                           {ctx.Mexer.toInt()}};
    };
    // One line with no end, and no "|" after its last field.
    l.fields = {idpessoa(),
                declarado("lei LDO", "S", 7),
                declarado("VANO1 51", "V", 16),
                declarado("VANO1 53", "V", 16),
                declarado("VANO1 56", "V", 16),
                declarado("vazio", "S", 1),
                declarado("VANO1 49", "V", 16),
                declarado("VANO1 50", "V", 16)};
    // No "|" after the last field and no line end: the file is a single unterminated line.
    l.trailingPipe = false;
    l.lineEnd = false;
    l.body = [](FileOutput& out) {
        RowContext& c = out.ctx;
        std::map<int, db::Decimal> porCodigo;
        for (const db::Row& r : out.readAll(out.layout.query(c.run))) {
            bool ok = false;
            const int cod = r.text(QStringLiteral("COD")).trimmed().toInt(&ok);
            // The first row of each code wins, and a COD that is not a number is ignored.
            if (ok && !porCodigo.count(cod))
                porCodigo.emplace(cod, valor(r, QStringLiteral("VANO1")));
        }
        // A code without a row leaves its place empty; the empty place after
        // code 56 is always there.
        auto v = [&](int cod) {
            const auto it = porCodigo.find(cod);
            return it == porCodigo.end() ? QString() : ret("V", textoValor(it->second), 16);
        };
        // Codes go in the order 51, 53, 56, empty place, 49, 50. Example: with only code 49
        // present the line is "ID|LEI|||||v49|", where v49 is its formatted value.
        const QString linha = ret("S", c.run.IDPESSOA, 7) + u'|' + ret("S", leiLDO(c), 7) + u'|' + v(51) + u'|' + v(53) + u'|'
            + v(56) + u'|' + u'|' + v(49) + u'|' + v(50);
        out.writeLine(linha);
    };
    return l;
}

// ---------------------------------------------------------------------------
// FonteReceita

Layout fonteReceita()
{
    Layout l;
    l.name = QStringLiteral("FonteReceita");
    // The first placeholder takes 1 in an opening run and 0 otherwise, so the TIPOREENVIO test
    // applies only to opening runs; the second takes the exercise year.
    l.query = [](const RunContext& ctx) {
        // In an opening run, codes marked for resending in the exercise year
        // stay out; a code with no mark at all goes.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT V.VINCODIGO, P.FONTE, P.ORIGEM, P.APLICACAO, P.DESDOBRAMENTO, P.DETALHAMENTO, F.NOME_FONTE "
            "FROM VINCODIGO V JOIN PR_ASSOCIAFONTES P ON P.CODIGO = CAST(V.VINCODIGO_TCE2 AS INTEGER) "
            "JOIN PR_FONTEPADRAO F ON F.FONTE = P.FONTE "
            "WHERE COALESCE(V.ENVIADO_TCE, 'N') <> 'S' AND (? = 0 OR TRIM(COALESCE(V.TIPOREENVIO, '')) <> ?) "
            "ORDER BY V.VINCODIGO"),
            {ctx.abertura() ? 1 : 0, ctx.Mexer}};
    };
    l.fields = {
        idpessoa(),
        coluna("VINCODIGO", "S", 5),
        coluna("FONTE", "S", 5),
        coluna("ORIGEM", "N", 2),
        coluna("APLICACAO", "N", 2),
        coluna("DESDOBRAMENTO", "N", 2),
        coluna("DETALHAMENTO", "N", 2),
        coluna("NOME_FONTE", "S", 250),
    };
    // Each written code is marked as sent, so the query's ENVIADO_TCE filter leaves it out of
    // later runs.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        c.exec(QStringLiteral("UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?"), {r.text(QStringLiteral("VINCODIGO"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// Orgao, Unidade, ProgramaLOA

Layout orgao()
{
    Layout l;
    l.name = QStringLiteral("Orgao");
    l.query = [](const RunContext& ctx) {
        // Both branches compare '01' with the bound month, so organs are sent only in January
        // runs. The second branch adds organs present only in PPA_ACOES; UNION also drops
        // duplicate rows. The month is bound once per branch.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.ORGAO, B.NOME FROM DESDIS A LEFT JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
            "WHERE A.PODER <> '99' AND '01' = ? "
            "UNION "
            "SELECT DISTINCT A.ORGAO, B.NOME FROM PPA_ACOES A LEFT JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
            "WHERE A.PODER <> '99' AND '01' = ? AND NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PODER = A.PODER "
            "AND Z.ORGAO = A.ORGAO)"),
            {ctx.mes, ctx.mes}};
    };
    l.fields = {idpessoa(), coluna("ORGAO", "N", 2), exercicio(), coluna("NOME", "S", 80)};
    return l;
}

Layout unidade()
{
    Layout l;
    l.name = QStringLiteral("Unidade");
    l.query = [](const RunContext& ctx) {
        // Same January guard and PPA_ACOES completion as Orgao, at unit level, with one month
        // parameter per branch.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.ORGAO, A.UNIDADE, B.NOME FROM DESDIS A LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER "
            "AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE WHERE A.PODER <> '99' AND '01' = ? "
            "UNION "
            "SELECT DISTINCT A.ORGAO, A.UNIDADE, B.NOME FROM PPA_ACOES A LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER "
            "AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE WHERE A.PODER <> '99' AND '01' = ? AND NOT EXISTS "
            "(SELECT 1 FROM DESDIS Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE)"),
            {ctx.mes, ctx.mes}};
    };
    l.fields = {idpessoa(), coluna("ORGAO", "N", 2), coluna("UNIDADE", "N", 3), exercicio(), coluna("NOME", "S", 80)};
    return l;
}

Layout programaLOA()
{
    Layout l;
    l.name = QStringLiteral("ProgramaLOA");
    l.query = [](const RunContext& ctx) {
        // Programs come from the expense lines plus PPA programs that have no expense line. Each
        // branch joins the entity filter, so IDPESSOA is bound twice, in branch order.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.PROGRAMA FROM TABPROGRAMA A JOIN DESDIS B ON B.PROGRAMA = A.PROGRAMA")
            + daEntidade("B")
            + QStringLiteral("UNION SELECT DISTINCT P.PROGRAMA FROM PPA_ACOES A JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG")
            + daEntidade("A")
            + QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PROGRAMA = P.PROGRAMA)"),
            {ctx.IDPESSOA, ctx.IDPESSOA}};
    };
    l.fields = {idpessoa(), coluna("PROGRAMA", "N", 4), exercicio()};
    return l;
}

// ---------------------------------------------------------------------------
// PlanoDespOrcamentaria, PlanoRecOrcamentaria

Layout planoDespOrcamentaria()
{
    Layout l;
    l.name = QStringLiteral("PlanoDespOrcamentaria");
    l.query = [](const RunContext&) {
        // Only valid categories not yet sent are read, so no parameter is bound.
        return LayoutQuery{QStringLiteral("SELECT A.CATECSUB, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, "
                                          "A.SUBDESDOBRO, A.NOME, A.TIPO_CAT FROM TABCATEC_SUB A "
                                          "WHERE A.VALIDO = 'S' AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.CATECSUB"),
                           {}};
    };
    l.fields = {
        idpessoa(),
        coluna("CATEGORIA", "N", 1),
        coluna("GRUPO", "N", 1),
        coluna("MODALIDADE", "N", 2),
        coluna("ELEMENTO", "N", 2),
        coluna("DESDOBRO", "N", 2),
        coluna("SUBDESDOBRO", "N", 2),
        exercicio(),
        nomeado("NOME", calculado("S", 250, [](const db::Row& r, RowContext&) { return format::TiraEnter(r.text(QStringLiteral("NOME"))); })),
        nomeado("TIPO_CAT", calculado("S", 1, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("TIPO_CAT")).trimmed(); })),
    };
    // Each written category is marked as sent so later runs skip it.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        c.exec(QStringLiteral("UPDATE TABCATEC_SUB Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CATECSUB = ?"), {r.text(QStringLiteral("CATECSUB"))});
    };
    l.validate = PlanoDespOrcamentaria_MSG;
    return l;
}

// One fixed revenue plan line: dotted code, name and type letter.
struct LinhaFundeb {
    const char* codigo;
    const char* nome;
    const char* tipo;
};

// Fixed FUNDEB deduction lines appended after the plan's codes.
const LinhaFundeb kFundeb[] = {
    {"9700.00.00.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB", "S"},
    {"9720.00.00.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIAS", "S"},
    {"9721.00.00.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIAS DA UNIÃO", "S"},
    {"9721.01.00.00.00", "DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIAS DA UNIÃO", "S"},
    {"9721.01.02.00.00", "DEDUÇÃO DE RECEITA DO FPM - FUNDEB E REDUTOR FINANCEIRO", "A"},
    {"9721.01.05.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ITR", "A"},
    {"9721.36.00.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ICMS - DESONERAÇÃO - LEI COMPLEMENTAR 87/96", "A"},
    {"9722.00.00.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - TRANSFERÊNCIA DOS ESTADOS", "S"},
    {"9722.01.00.00.00", "DEDUÇÃO DAS RECEITAS DE TRANSFERÊNCIA DOS ESTADOS", "S"},
    {"9722.01.01.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - ICMS", "A"},
    {"9722.01.02.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - IPVA", "A"},
    {"9722.01.04.00.00", "DEDUÇÃO DE RECEITA PARA A FORMAÇÃO DO FUNDEB - IPI - EXPORTAÇÃO", "A"},
};

// Builds a plan line by hand in the declared field order: entity, eight code parts (1 wide for the
// first four, 2 wide after), year, name and type.
QString linhaPlanoReceita(const QString& idpessoa, const QString& codigo, const QString& ano, const QString& nome,
                          const QString& tipo)
{
    QString linha = ret("S", idpessoa, 7) + u'|';
    const auto partes = partesReceita(codigo);
    for (size_t i = 0; i < partes.size(); ++i)
        linha += ret("N", partes[i], i < 4 ? 1 : 2) + u'|';
    return linha + ret("N", ano, 4) + u'|' + ret("S", nome, 250) + u'|' + ret("S", tipo, 1) + u'|';
}

Layout planoRecOrcamentaria()
{
    Layout l;
    l.name = QStringLiteral("PlanoRecOrcamentaria");
    l.query = [](const RunContext&) {
        // DISTINCT in the inner query sends each code once, however many plan rows map to it.
        // Codes starting with 9999 or 95 stay out, and the LEFT JOIN keeps a code whose own plan
        // row is missing, with an empty name.
        return LayoutQuery{QStringLiteral("SELECT X.CODIGO, N.NOMRE, N.TIPO FROM (SELECT DISTINCT ") + QLatin1String(kCodigoEnviado)
                               + QStringLiteral(
                                   " AS CODIGO FROM RECTAB T LEFT JOIN RECTAB O ON O.CODRE = T.CODRE_ORIGEM "
                                   "WHERE T.VALIDO = 'S' AND COALESCE(T.ENVIADO_TCE, 'N') <> 'S' "
                                   "AND T.CODRE NOT STARTING WITH '9999' AND T.CODRE NOT STARTING WITH '95') X "
                                   "LEFT JOIN RECTAB N ON N.CODRE = X.CODIGO ORDER BY X.CODIGO"),
                           {}};
    };
    // What a line holds (the body writes the code's lines, then the FUNDEB ones).
    l.fields = {idpessoa()};
    for (int i = 0; i < 8; ++i)
        l.fields.push_back(declarado("codigo da receita", "N", i < 4 ? 1 : 2));
    l.fields.insert(l.fields.end(), {declarado("exercicio", "N", 4), declarado("NOMRE", "S", 250), declarado("TIPO", "S", 1)});
    l.body = [](FileOutput& out) {
        RowContext& c = out.ctx;
        bool algum = false;
        // `algum` records whether at least one code went out.
        out.forEachRow(out.layout.query(c.run), [&](const db::Row& r) {
            algum = true;
            const QString codigo = r.text(QStringLiteral("CODIGO"));
            // The code goes once: its own row and every row it was sent for
            // (rows whose analytic origin gave this code) are marked.
            c.exec(QStringLiteral("UPDATE RECTAB Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODRE = ? OR (Z.CODRE_ORIGEM = ? AND "
                                  "NOT EXISTS (SELECT 1 FROM RECTAB O WHERE O.CODRE = Z.CODRE_ORIGEM AND O.TIPO = 'S'))"),
                   {codigo, codigo});
            out.writeLine(linhaPlanoReceita(c.run.IDPESSOA, codigo, c.run.Mexer, r.text(QStringLiteral("NOMRE")),
                                            r.text(QStringLiteral("TIPO"))));
        });
        // With no code to send the file stays empty; the FUNDEB lines go only after at least one
        // code.
        if (!algum)
            return;
        for (const LinhaFundeb& f : kFundeb)
            out.writeLine(linhaPlanoReceita(c.run.IDPESSOA, QString::fromLatin1(f.codigo), c.run.Mexer, S(f.nome),
                                            QString::fromLatin1(f.tipo)));
    };
    return l;
}

// ---------------------------------------------------------------------------
// ConsolidacaoLOA

Layout consolidacaoLOA()
{
    Layout l;
    l.name = QStringLiteral("ConsolidacaoLOA");
    l.query = [](const RunContext& ctx) {
        // The executive consolidates every entity of the database; another
        // entity sends its own totals. Each group carries its own entity code.
        const int todas = ctx.TIPO_IDPESSOA.trimmed() == QStringLiteral("1") ? 1 : 0;
        return LayoutQuery{QStringLiteral(
            "SELECT X.IDPESSOA_GRUPO, X.OPER, CAST(COALESCE(SUM(X.TOTAL), 0) AS NUMERIC(18,2)) AS TOTAL FROM ("
            "SELECT E.CODAUDESP AS IDPESSOA_GRUPO, CASE WHEN A.STATUS CONTAINING 'REPASSAR' THEN 4 ELSE 3 END AS OPER, "
            "A.TOTAL FROM CROTRAN A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE (? = 1 OR E.CODAUDESP = ?) "
            "UNION ALL SELECT E.CODAUDESP, 2, A.DOTAC FROM DESORC A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
            "WHERE (? = 1 OR E.CODAUDESP = ?) "
            "UNION ALL SELECT E.CODAUDESP, 1, A.TOTOR FROM RECORC A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
            "WHERE (? = 1 OR E.CODAUDESP = ?)) X GROUP BY X.IDPESSOA_GRUPO, X.OPER ORDER BY X.IDPESSOA_GRUPO, X.OPER"),
            {todas, ctx.IDPESSOA, todas, ctx.IDPESSOA, todas, ctx.IDPESSOA}};
    };
    l.fields = {
        idpessoa(),
        campoLei(leiLOA),
        coluna("IDPESSOA_GRUPO", "S", 7),
        coluna("OPER", "S", 2),
        coluna("TOTAL", "V", 16),
    };
    l.validate = ConsolidacaoLOA_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// PrevisaoInicialDespesa, AtualizacaoPrevisaoDespesa

const char* const kClassificacao =
    "C.ORGAO, C.UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
    "C.VINCODIGO";

Layout previsaoInicialDespesa()
{
    Layout l;
    l.name = QStringLiteral("PrevisaoInicialDespesa");
    l.query = [](const RunContext& ctx) {
        // Appropriations are summed by classification and source; extra lines and lines with zero
        // appropriation stay out. The only placeholder is the entity join.
        return LayoutQuery{QStringLiteral("SELECT ") + QLatin1String(kClassificacao)
                               + QStringLiteral(", CAST(COALESCE(SUM(C.DOTAC), 0) AS NUMERIC(18,2)) AS DOTAC FROM DESDIS C")
                               + daEntidade("C") + QStringLiteral("WHERE C.EXTRA = 'N' AND C.DOTAC <> 0 GROUP BY ")
                               + QLatin1String(kClassificacao) + QStringLiteral(" ORDER BY ") + QLatin1String(kClassificacao),
                           {ctx.IDPESSOA}};
    };
    // The expense classification comes first, then the year and the constant 1, then the
    // functional classification, the source and the amount.
    l.fields = juntar({{idpessoa()},
                       classificacaoDespesa(),
                       {exercicio(), literal("1")},
                       classificacaoFuncional(),
                       {coluna("VINCODIGO", "S", 5), coluna("DOTAC", "V", 16)}});
    l.validate = PrevisaoInicialDespesa_MSG;
    return l;
}

Layout atualizacaoPrevisaoDespesa()
{
    Layout l;
    l.name = QStringLiteral("AtualizacaoPrevisaoDespesa");
    l.query = [](const RunContext& ctx) {
        // The appropriation of a line counts once, however many movements the
        // line has in the month.
        return LayoutQuery{QStringLiteral(
            "SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, "
            "MES, ANO, CATEC, CAST(COALESCE(SUM(DOTAC), 0) + COALESCE(SUM(MOVIMENTO), 0) AS NUMERIC(18,2)) AS VALOR FROM ("
            "SELECT C.FICHA, ") + QLatin1String(kClassificacao) + QStringLiteral(
            ", EXTRACT(MONTH FROM B.DTLAN) AS MES, EXTRACT(YEAR FROM B.DTLAN) AS ANO, C.CATEC, C.DOTAC, SUM(B.VALOR) AS MOVIMENTO "
            "FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA") + daEntidade("C") + QStringLiteral(
            "WHERE C.EXTRA = 'N' AND C.DOTAC <> 0 AND EXTRACT(MONTH FROM B.DTLAN) = ? AND EXTRACT(YEAR FROM B.DTLAN) = ? "
            "GROUP BY C.FICHA, ") + QLatin1String(kClassificacao) + QStringLiteral(
            ", EXTRACT(MONTH FROM B.DTLAN), EXTRACT(YEAR FROM B.DTLAN), C.CATEC, C.DOTAC) L "
            "GROUP BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, "
            "MES, ANO, CATEC ORDER BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, VINCODIGO, CATEC"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = juntar({{idpessoa()},
                       classificacaoDespesa(),
                       {exercicio(), literal("5"), literal("1")},
                       classificacaoFuncional(),
                       {coluna("VINCODIGO", "S", 5), coluna("VALOR", "V", 16), coluna("MES", "N", 2), coluna("ANO", "N", 4)}});
    return l;
}

// ---------------------------------------------------------------------------
// AlteracaoOrcamentaria, AtoAlteracaoOrcamentaria, LeiCreditoAdicional

// Resource and credit types of a movement (B) on its line (C). `positivo`
// gives the credit type 3 only to positive movements.
QString tiposAlteracao(bool positivo)
{
    // IE values above 5 count as resource type 1. Credit type 3 goes to such movements when their
    // value passes the %1 test. Otherwise a zero-appropriation line gives 2 for 'ES' and 6 for
    // 'EX', and everything else gives 1. Example: IE 7 with value -50 gives 3 when `positivo` is
    // false, while with `positivo` true it falls through to the later tests.
    return QStringLiteral("CASE WHEN B.IE > 5 THEN 1 ELSE B.IE END AS TIPORECURSO, "
                          "CASE WHEN B.IE > 5 AND B.VALOR %1 0 THEN 3 WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' THEN 2 "
                          "WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' THEN 6 ELSE 1 END AS TIPOCREDITO")
        .arg(positivo ? QStringLiteral(">") : QStringLiteral("<>"));
}

Layout alteracaoOrcamentaria()
{
    Layout l;
    l.name = QStringLiteral("AlteracaoOrcamentaria");
    l.query = [](const RunContext& ctx) {
        // Movements are grouped by decree and every classification and type column, and the sum is
        // sent as an absolute value. TIPOALT 2 marks a negative movement. CODEXCECAO is 'NC' when
        // the justification has no authorisation row. The decree's DTLAN decides the month and
        // year, bound after the entity join.
        return LayoutQuery{QStringLiteral(
            "SELECT LEI, DECRETO, TIPORECURSO, TIPOCREDITO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, EXCLULIM, CODEXCECAO, TIPOOPERACAO, "
            "CAST(ABS(SUM(VALOR)) AS NUMERIC(18,2)) AS VALOR FROM (SELECT D.LEI, B.DECRETO, ") + tiposAlteracao(false)
            + QStringLiteral(", CASE WHEN B.VALOR < 0 THEN 2 ELSE 1 END AS TIPOALT, ") + QLatin1String(kClassificacao)
            + QStringLiteral(
                ", J.EXCLULIM, COALESCE(A.CODIGO, 'NC') AS CODEXCECAO, "
                "CASE WHEN C.REABERTURA = 'S' AND B.IE <= 5 THEN 3 WHEN C.REABERTURA = 'S' AND B.IE > 5 THEN 2 ELSE 1 END "
                "AS TIPOOPERACAO, COALESCE(B.VALOR, 0) AS VALOR "
                "FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA JOIN CADDECRETO D ON D.DECRETO = B.DECRETO")
            + daEntidade("C")
            + QStringLiteral(
                "LEFT JOIN DESALD_EXCECAO_JUST J ON J.CODJUST = B.EXCECAO_JUST LEFT JOIN AUTORCAM A ON A.TIPOEXCLU = J.TIPOEXCLU "
                "WHERE EXTRACT(MONTH FROM D.DTLAN) = ? AND EXTRACT(YEAR FROM D.DTLAN) = ?) X "
                "GROUP BY LEI, DECRETO, TIPORECURSO, TIPOCREDITO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, EXCLULIM, CODEXCECAO, TIPOOPERACAO "
                "ORDER BY DECRETO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                "ELEMENTO, VINCODIGO, TIPORECURSO, TIPOCREDITO, TIPOOPERACAO, CODEXCECAO"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = juntar({{idpessoa(),
                        nomeado("decreto", calculado("S", 7,
                                  [](const db::Row& r, RowContext& c) { return leiDecreto(c, r.text(QStringLiteral("DECRETO")), 3); })),
                        coluna("TIPOCREDITO", "S", 2), coluna("TIPORECURSO", "S", 2), coluna("TIPOALT", "S", 2)},
                       classificacaoFuncional(),
                       {exercicio()},
                       classificacaoDespesa(),
                       {exercicio(), coluna("VINCODIGO", "S", 5), literal("", "S", 1), coluna("TIPOOPERACAO", "N", 2),
                        coluna("VALOR", "V", 16),
                        // The exception code goes only with a budget-law decree whose
                        // exception lifts the limit.
                        nomeado("CODEXCECAO", pronto("S", 7, [](const db::Row& r, RowContext& c) {
                            const LeiAtoLinha* loa = linhaParamorc(c);
                            const QString cod = r.text(QStringLiteral("CODEXCECAO"));
                            // A missing PARAMORC row or an empty law number on it means the decree
                            // is never taken as a budget-law decree.
                            const bool daLoa = loa && !loa->kovaLeiato.isEmpty()
                                && r.text(QStringLiteral("LEI")).trimmed() == loa->kovaLeiato;
                            return daLoa && cod.trimmed() != QStringLiteral("NC")
                                    && r.text(QStringLiteral("EXCLULIM")).trimmed() == QStringLiteral("S")
                                ? cod
                                : QString();
                        }))}});
    return l;
}

Layout atoAlteracaoOrcamentaria()
{
    Layout l;
    l.name = QStringLiteral("AtoAlteracaoOrcamentaria");
    l.query = [](const RunContext& ctx) {
        // Only positive movements enter, and groups whose two-decimal sum is zero are dropped.
        return LayoutQuery{QStringLiteral(
            "SELECT LEI, DECRETO, EXCECAO_JUST, TIPORECURSO, TIPOCREDITO, CAST(SUM(VALOR) AS NUMERIC(18,2)) AS VALOR "
            "FROM (SELECT D.LEI, B.DECRETO, B.EXCECAO_JUST, ") + tiposAlteracao(true) + QStringLiteral(
            ", B.VALOR FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA JOIN CADDECRETO D ON D.DECRETO = B.DECRETO")
            + daEntidade("C") + QStringLiteral(
            "WHERE B.VALOR > 0 AND EXTRACT(MONTH FROM D.DTLAN) = ? AND EXTRACT(YEAR FROM D.DTLAN) = ?) X "
            "GROUP BY LEI, DECRETO, EXCECAO_JUST, TIPORECURSO, TIPOCREDITO "
            "HAVING CAST(SUM(VALOR) AS NUMERIC(18,2)) <> 0 ORDER BY DECRETO, EXCECAO_JUST, TIPORECURSO, TIPOCREDITO"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {
        idpessoa(),
        nomeado("decreto", calculado("S", 7, [](const db::Row& r, RowContext& c) { return leiDecreto(c, r.text(QStringLiteral("DECRETO")), 3); })),
        coluna("TIPOCREDITO", "S", 2),
        coluna("TIPORECURSO", "S", 2),
        nomeado("lei autorizadora", calculado("S", 7, [](const db::Row& r, RowContext& c) {
            // A group carrying an exception justification is authorised by the PARAMORC law; with
            // no such registry row the field is empty.
            if (!r.isNull(QStringLiteral("EXCECAO_JUST"))) {
                const LeiAtoLinha* loa = linhaParamorc(c);
                return loa ? QString::number(loa->codigo) : QString();
            }
            // Without a justification the decree's LEI number is looked up as an authorising law.
            return leiAutorizativa(c, r.text(QStringLiteral("LEI")));
        })),
        coluna("VALOR", "V", 16),
    };
    l.validate = AtoAlteracaoOrcamentaria_MSG;
    return l;
}

Layout leiCreditoAdicional()
{
    Layout l;
    l.name = QStringLiteral("LeiCreditoAdicional");
    l.query = [](const RunContext& ctx) {
        // Decrees whose law appears in PARAMORC stay out, so this file holds only laws other than
        // the budget law; the absolute sum goes out and zero groups are dropped.
        return LayoutQuery{QStringLiteral(
            "SELECT DECRETO, TIPORECURSO, TIPOCREDITO, CAST(ABS(SUM(VALOR)) AS NUMERIC(18,2)) AS VALOR "
            "FROM (SELECT B.DECRETO, ") + tiposAlteracao(true) + QStringLiteral(
            ", COALESCE(B.VALOR, 0) AS VALOR FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA "
            "JOIN CADDECRETO D ON D.DECRETO = B.DECRETO") + daEntidade("C") + QStringLiteral(
            "WHERE EXTRACT(MONTH FROM D.DTLAN) = ? AND EXTRACT(YEAR FROM D.DTLAN) = ? "
            "AND NOT EXISTS (SELECT 1 FROM PARAMORC Z WHERE Z.LEI = D.LEI)) X "
            "GROUP BY DECRETO, TIPORECURSO, TIPOCREDITO HAVING SUM(VALOR) <> 0 ORDER BY DECRETO, TIPORECURSO, TIPOCREDITO"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {
        idpessoa(),
        nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) { return leiDecreto(c, r.text(QStringLiteral("DECRETO")), 1); })),
        nomeado("IDPESSOA_EXECUTORA", calculado("N", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
        coluna("TIPOCREDITO", "S", 2),
        coluna("TIPORECURSO", "S", 2),
        coluna("VALOR", "V", 16),
    };
    l.validate = LeiCreditoAdicional_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Revenue forecasts

// Revenue lines (A) with their plan row (T) and its origin (O).
const char* const kLinhasReceita =
    " FROM RECDIS A LEFT JOIN RECTAB T ON T.CODRE = A.CODRE LEFT JOIN RECTAB O ON O.CODRE = T.CODRE_ORIGEM ";

Layout previsaoInicialReceita()
{
    Layout l;
    l.name = QStringLiteral("PrevisaoInicialReceita");
    l.query = [](const RunContext& ctx) {
        const QString codigo = QLatin1String(kCodigoEnviado);
        // The first branch sums each line's initial forecast by sent code and source, leaving
        // codes starting with 95 out. The second replaces the code's first character with '9' and
        // sends the deductions negated. Example: a line under "1112.50.01.00.00" with a deduction
        // of 30 adds "9112.50.01.00.00" with -30. Each branch binds IDPESSOA once.
        return LayoutQuery{
            QStringLiteral("SELECT CODIGO, VINCODIGO, CAST(SUM(TOTAL) AS NUMERIC(18,2)) AS TOTAL FROM (SELECT ") + codigo
                + QStringLiteral(" AS CODIGO, A.VINCODIGO, A.TOTOR AS TOTAL") + QLatin1String(kLinhasReceita) + daEntidade("A")
                + QStringLiteral("WHERE A.EXTRA = 'N' AND A.TOTOR <> 0 AND A.CODRE NOT STARTING WITH '95') X "
                                 "GROUP BY CODIGO, VINCODIGO "
                                 "UNION ALL "
                                 "SELECT CODIGO, VINCODIGO, CAST(-SUM(TOTAL) AS NUMERIC(18,2)) FROM (SELECT '9' || SUBSTRING(")
                + codigo + QStringLiteral(" FROM 2) AS CODIGO, A.VINCODIGO, R.VALOR AS TOTAL") + QLatin1String(kLinhasReceita)
                + QStringLiteral("JOIN RECORC_DEDUCOES R ON R.FICHA = A.FICHA") + daEntidade("A")
                + QStringLiteral("WHERE A.EXTRA = 'N') Y GROUP BY CODIGO, VINCODIGO"),
            {ctx.IDPESSOA, ctx.IDPESSOA}};
    };
    // The sent code is split into the court's eight fields.
    l.fields = juntar({{idpessoa()}, codigoReceita("CODIGO"), {exercicio(), coluna("VINCODIGO", "S", 5), coluna("TOTAL", "V", 16)}});
    return l;
}

Layout previsaoAtualizadaReceita()
{
    Layout l;
    l.name = QStringLiteral("PrevisaoAtualizadaReceita");
    l.query = [](const RunContext& ctx) {
        // Forecast changes of the month are summed by sent code, update type and source and sent
        // as absolute values; the entity join is bound before month and year.
        return LayoutQuery{
            QStringLiteral("SELECT CODIGO, TIPO_TCE, VINCODIGO, MES, ANO, CAST(ABS(SUM(VALOR)) AS NUMERIC(14,2)) AS VALOR "
                           "FROM (SELECT ")
                + QLatin1String(kCodigoEnviado)
                + QStringLiteral(" AS CODIGO, P.TIPO_TCE, A.VINCODIGO, EXTRACT(MONTH FROM P.DTLAN) AS MES, "
                                 "EXTRACT(YEAR FROM P.DTLAN) AS ANO, P.VALOR FROM RECALP P JOIN RECDIS A ON A.FICHA = P.FICHA "
                                 "LEFT JOIN RECTAB T ON T.CODRE = A.CODRE LEFT JOIN RECTAB O ON O.CODRE = T.CODRE_ORIGEM")
                + daEntidade("A")
                + QStringLiteral("WHERE A.EXTRA = 'N' AND P.VALOR <> 0 AND EXTRACT(MONTH FROM P.DTLAN) = ? "
                                 "AND EXTRACT(YEAR FROM P.DTLAN) = ?) X GROUP BY CODIGO, TIPO_TCE, VINCODIGO, MES, ANO "
                                 "ORDER BY CODIGO, TIPO_TCE, VINCODIGO"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = juntar({{idpessoa()},
                       codigoReceita("CODIGO"),
                       {exercicio(), coluna("TIPO_TCE", "N", 2), coluna("VINCODIGO", "S", 5), coluna("VALOR", "V", 16),
                        coluna("MES", "N", 2), coluna("ANO", "N", 4)}});
    l.validate = PrevisaoAtualizadaReceita_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// AutorizacaoCreditoAdicional, ExclusaoCreditoAdicional

const char* const kAutorizacoes =
    "SELECT DISTINCT A.CODIGO, A.TIPOEXCLU, A.TIPOLEI, A.TIPOCREDITO, A.ARTIGO, COALESCE(A.AUTPERC, 0) AS AUTPERC, "
    "A.JUSTIFICATIVA FROM AUTORCAM A WHERE '01' = ? ORDER BY A.CODIGO";

Layout autorizacaoCreditoAdicional()
{
    Layout l;
    l.name = QStringLiteral("AutorizacaoCreditoAdicional");
    // The bound month must equal '01', so authorisations are sent only in January runs.
    l.query = [](const RunContext& ctx) { return LayoutQuery{QLatin1String(kAutorizacoes), {ctx.mes}}; };
    l.fields = {
        idpessoa(),
        // A scope with no law of the year falls back to the budget law.
        nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) {
            const QString lei = leiEscopo(c, r.text(QStringLiteral("TIPOLEI")));
            // A TIPOLEI with no matching law of the year takes the budget law's code instead.
            return lei.trimmed().isEmpty() ? leiLOA(c) : lei;
        })),
        idpessoa(),
        coluna("TIPOCREDITO", "S", 2),
        coluna("ARTIGO", "S", 20),
        literal("9", "N", 2),
        literal("99", "N", 2),
        coluna("AUTPERC", "V", 16),
        nomeado("JUSTIFICATIVA", pronto("S", 255, [](const db::Row& r, RowContext&) {
            // The justification is cut to 255 characters.
            return r.text(QStringLiteral("JUSTIFICATIVA")).left(255);
        })),
    };
    return l;
}

Layout exclusaoCreditoAdicional()
{
    Layout l;
    l.name = QStringLiteral("ExclusaoCreditoAdicional");
    l.query = [](const RunContext& ctx) { return LayoutQuery{QLatin1String(kAutorizacoes), {ctx.mes}}; };
    l.fields = {
        idpessoa(),
        coluna("CODIGO", "N", 4),
        nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) { return leiEscopo(c, r.text(QStringLiteral("TIPOLEI"))); })),
        idpessoa(),
        coluna("TIPOCREDITO", "S", 2),
        coluna("ARTIGO", "S", 20),
        coluna("TIPOEXCLU", "N", 2),
        nomeado("JUSTIFICATIVA", pronto("S", 255, [](const db::Row& r, RowContext&) {
            const QString j = r.text(QStringLiteral("JUSTIFICATIVA")).left(255);
            // The text is cut to 255 characters and formatted with a width equal to its own length
            // after the cut.
            return ret("S", j, int(j.size()));
        })),
    };
    return l;
}

// ---------------------------------------------------------------------------
// ProgramacaoFinanceira

const char* const kMeses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                              "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
const char* const kMesesTransf[] = {"TJAN", "TFEV", "TMAR", "TABR", "TMAI", "TJUN",
                                    "TJUL", "TAGO", "TSET", "TOUT", "TNOV", "TDEZ"};

// Builds the twelve summed columns M1 to M12 from `colunas`, which must hold twelve names. Each
// starts with a comma so it follows a first selected column.
QString somasMensais(const char* const* colunas, const char* alias)
{
    QString s;
    for (int m = 0; m < 12; ++m)
        s += QStringLiteral(", CAST(COALESCE(SUM(%1.%2), 0) AS NUMERIC(18,2)) AS M%3")
                 .arg(QString::fromLatin1(alias), QString::fromLatin1(colunas[m]))
                 .arg(m + 1);
    return s;
}

Layout programacaoFinanceira()
{
    Layout l;
    l.name = QStringLiteral("ProgramacaoFinanceira");
    // The journal rows of the month: programming of disbursement (7231102)
    // and its changes (7231103).
    l.query = [](const RunContext& ctx) {
        // OPER 5 is the programming account and 6 its changes. The value is the absolute
        // difference of debits and credits, grouped by operation, month and source, for rows whose
        // IE is 4.
        return LayoutQuery{QStringLiteral(
            "SELECT OPER, MES, VINCODIGO, CAST(ABS(SUM(DEBIT) - SUM(CREDI)) AS NUMERIC(18,2)) AS VALOR FROM ("
            "SELECT CASE WHEN A.BALCO STARTING WITH '7231102' THEN 5 ELSE 6 END AS OPER, EXTRACT(MONTH FROM A.DATAE) AS MES, "
            "A.VINCODIGO, COALESCE(A.DEBIT, 0) AS DEBIT, COALESCE(A.CREDI, 0) AS CREDI FROM CONDIA_TCE A "
            "JOIN CONPLA_TCE P ON P.BALCO = A.BALCO JOIN TABEMPRESA E ON E.EMPRESA = A.UG AND E.CODAUDESP = ? "
            "WHERE A.IE = 4 AND (A.BALCO STARTING WITH '7231102' OR A.BALCO STARTING WITH '7231103') "
            "AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?) X "
            "GROUP BY OPER, MES, VINCODIGO ORDER BY OPER, MES, VINCODIGO"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // Declared to describe the line; the body writes all lines itself.
    l.fields = {idpessoa(),
                declarado("lei", "S", 7),
                declarado("OPER", "N", 2),
                declarado("MES", "N", 2),
                declarado("exercicio", "N", 4),
                declarado("fonte", "S", 5),
                declarado("VALOR", "V", 16)};
    l.body = [](FileOutput& out) {
        RowContext& c = out.ctx;
        // The financial programming law is looked up once per file; it is empty when the registry
        // has none.
        const QString lei = ret("S", leiProgramacaoFinanceira(c), 7);
        auto escrever = [&](const QString& oper, int mes, const QString& fonte, const db::Decimal& v) {
            // Amounts that are zero at two decimals write nothing. Each written line is checked
            // for a blank source first.
            if (centavos(v).units == 0)
                return;
            const bool erro = ProgramacaoFinanceira_MSG_2(fonte, c);
            out.writeLine(ret("S", c.run.IDPESSOA, 7) + u'|' + lei + u'|' + ret("N", oper, 2) + u'|'
                              + ret("N", QString::number(mes), 2) + u'|' + ret("N", c.run.Mexer, 4) + u'|'
                              + ret("S", fonte, 5) + u'|' + ret("V", textoValor(v), 16) + u'|',
                          erro);
        };
        // Only in January runs: each source's twelve monthly disbursement totals go out as OPER 4,
        // then the twelve CROTRAN transfer totals as OPER 1 under source "001".
        if (c.run.mes == QStringLiteral("01")) {
            const LayoutQuery desembolso{QStringLiteral("SELECT A.VINCODIGO") + somasMensais(kMeses, "A")
                                             + QStringLiteral(" FROM CRODES A") + daEntidade("A")
                                             + QStringLiteral("GROUP BY A.VINCODIGO ORDER BY A.VINCODIGO"),
                                         {c.run.IDPESSOA}};
            out.forEachRow(desembolso, [&](const db::Row& r) {
                for (int m = 1; m <= 12; ++m)
                    escrever(QStringLiteral("4"), m, r.text(QStringLiteral("VINCODIGO")), valor(r, QStringLiteral("M%1").arg(m)));
            });
            // Without GROUP BY this aggregate returns one row even when CROTRAN has none, and its
            // zero months are then skipped by escrever.
            const LayoutQuery transferencias{QStringLiteral("SELECT COUNT(*) AS N") + somasMensais(kMesesTransf, "A")
                                                 + QStringLiteral(" FROM CROTRAN A") + daEntidade("A"),
                                             {c.run.IDPESSOA}};
            out.forEachRow(transferencias, [&](const db::Row& r) {
                for (int m = 1; m <= 12; ++m)
                    escrever(QStringLiteral("1"), m, QStringLiteral("001"), valor(r, QStringLiteral("M%1").arg(m)));
            });
        }
        // The journal rows of the month go last, in every run.
        out.forEachRow(out.layout.query(c.run), [&](const db::Row& r) {
            escrever(r.text(QStringLiteral("OPER")), r.toInt(QStringLiteral("MES")), r.text(QStringLiteral("VINCODIGO")),
                     valor(r, QStringLiteral("VALOR")));
        });
    };
    return l;
}

// ---------------------------------------------------------------------------
// Reconciliations of budget totals with the court's journal

struct Conciliacao {
    // The message opens with this text, followed at once by the budget amount.
    const char* regra;       // "REGRA 5144: ..." opening, up to " com o valor "
    const char* conta;       // account prefix in the journal
    // When null, conciliar inserts " é diferente ", a line break and the debits-minus-credits text
    // before textoConta.
    const char* juncao;      // text between the two amounts' parts; null: the common one
    const char* textoConta;  // account text
    const char* cauda;       // end of the resolver
    // When set, the journal balance is negated, turning debits minus credits into credits minus
    // debits.
    bool creditosMenosDebitos = false;
    // Janeiro limits the journal to month 1, Mes to the run's month, Ano takes the whole exercise
    // year.
    enum class Periodo { Janeiro, Ano, Mes } periodo = Periodo::Ano;
    // When set, the run's month is appended to the description.
    bool mostraMes = false;
};

const char* const kDebCred = " do total de (Débitos - Créditos) da conta ";

// The journal balance (debits minus credits, or the reverse) of the entity's
// accounts beginning with `conta`, in the period; opening and closing entries
// left out.
db::Decimal saldoDiario(RowContext& c, const Conciliacao& k, const QString& mes)
{
    // Rows whose IE is in the listed set are left out; the account is matched by prefix.
    QString sql = QStringLiteral(
        "SELECT CAST(COALESCE(SUM(A.DEBIT), 0) - COALESCE(SUM(A.CREDI), 0) AS NUMERIC(18,2)) AS SALDO FROM CONDIA_TCE A "
        "JOIN TABEMPRESA E ON E.EMPRESA = A.UG AND E.CODAUDESP = ? WHERE A.BALCO IS NOT NULL "
        "AND A.IE NOT IN (0, 1, 31, 32, 33, 34) AND EXTRACT(YEAR FROM A.DATAE) = ? AND A.BALCO STARTING WITH ?");
    QVariantList params{c.run.IDPESSOA, c.run.Mexer.toInt(), QString::fromLatin1(k.conta)};
    // The month condition is added only for Janeiro and Mes, and its value is pushed after the
    // three bound in the base text.
    if (k.periodo != Conciliacao::Periodo::Ano) {
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) = ?");
        params << (k.periodo == Conciliacao::Periodo::Janeiro ? 1 : mes.toInt());
    }
    const auto rows = c.lookup(sql, params);
    // No row reads as zero; a NULL SALDO reads as zero too.
    db::Decimal d = rows.empty() ? db::Decimal{0, 2} : valor(rows.front(), QStringLiteral("SALDO"));
    if (k.creditosMenosDebitos)
        d.units = -d.units;
    return d;
}

db::Decimal total(RowContext& c, const QString& sql, const QVariantList& params)
{
    // The first row's TOTAL, or zero when the query returns nothing or a NULL.
    const auto rows = c.lookup(sql, params);
    return rows.empty() ? db::Decimal{0, 2} : valor(rows.front(), QStringLiteral("TOTAL"));
}

// Logs one record when the budget total and the journal balance differ by a
// cent or more.
bool conciliar(RowContext& c, const QString& arquivo, const Conciliacao& k, const db::Decimal& orcamento,
               const QString& mes = QString())
{
    const db::Decimal diario = saldoDiario(c, k, mes);
    // Both amounts are compared at two decimals, so any difference of one cent or more logs.
    if (centavos(orcamento).units == centavos(diario).units)
        return false;
    // The description joins rule text, budget amount, junction, account text, journal amount and
    // the closing sentence. With a null junction the default " é diferente " text and the
    // debits-minus-credits phrase are used.
    QString descricao = S(k.regra) + mascara(orcamento) + (k.juncao ? S(k.juncao) : QStringLiteral(" é diferente ") + CR)
        + (k.juncao ? QString() : S(kDebCred)) + S(k.textoConta) + CR + QStringLiteral(" com o valor ") + mascara(diario)
        + QStringLiteral(" contabilizado no módulo Diário.");
    if (k.mostraMes)
        descricao += CR + QStringLiteral(" Mês: '") + mes + u'\'';
    const QString resolver = QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com ")
        + QString::fromLatin1(k.conta) + u' ' + CR + QStringLiteral(" do módulo Diário Razão.") + CR
        + QStringLiteral(" 2 - Verifique os valores ") + S(k.cauda);
    c.msg.Log(arquivo, descricao, resolver, 0);
    return true;
}

const char* const kCaudaPrevisaoReceita = "da Previsão Inicial de Receita informado nas fichas do Módulo Contas. ";
const char* const kCaudaAlteracaoReceita = "da Alteração de Previsão de Receita no Módulo Contas. ";
const char* const kCaudaSuplementacao = "de Suplementação no Módulo Contas. ";

// Revenue lines of the entity joined to their application code (on its key)
// and, outward, to the court's source, so an unrelated code keeps its line.
QString linhasReceitaOrcamento(const QString& extra)
{
    // The inner join drops lines with no application code, while the outer joins keep lines whose
    // code has no court source. `extra` goes before the entity join, and the text ends with "WHERE
    // A.EXTRA = 'N' " so callers append "AND ...".
    return QStringLiteral(" FROM RECDIS A JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                          "LEFT JOIN PR_ASSOCIAFONTES F ON F.CODIGO = CAST(NULLIF(TRIM(V.VINCODIGO_TCE2), '') AS INTEGER) "
                          "LEFT JOIN RECTAB T ON T.CODRE = A.CODRE")
        + extra + daEntidade("A") + QStringLiteral("WHERE A.EXTRA = 'N' ");
}

// Whether a line's origin code begins with 9 (a deduction); a code without
// origin is its own.
const char* const kOrigemNove = "COALESCE(T.CODRE_ORIGEM, A.CODRE) STARTING WITH '9'";

// Expense movements of the entity's decrees of the month.
QString movimentosDecretos(const char* condicao)
{
    // Only positive movements of decrees dated in the given month and year. `condicao` is appended
    // after the last placeholder and must begin with " AND ". The parameters are entity, month and
    // year.
    return QStringLiteral("SELECT CAST(COALESCE(SUM(B.VALOR), 0) AS NUMERIC(18,2)) AS TOTAL FROM DESALD B "
                          "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
                          "JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                          "LEFT JOIN PR_ASSOCIAFONTES F ON F.CODIGO = CAST(NULLIF(TRIM(V.VINCODIGO_TCE2), '') AS INTEGER)")
        + daEntidade("C")
        + QStringLiteral("WHERE B.VALOR > 0 AND EXTRACT(MONTH FROM D.DTLAN) = ? AND EXTRACT(YEAR FROM D.DTLAN) = ?")
        + QString::fromLatin1(condicao);
}

// Sum of the twelve monthly columns of kMeses under `alias`, each NULL counted as zero.
QString somaDozeMeses(const char* alias)
{
    QString s;
    for (int m = 0; m < 12; ++m)
        s += (m ? QStringLiteral(" + ") : QString()) + QStringLiteral("COALESCE(%1.%2, 0)").arg(QString::fromLatin1(alias), QString::fromLatin1(kMeses[m]));
    return s;
}

// ---------------------------------------------------------------------------
// Whole-file checks of the annexes and sources

bool FonteReceita_MSG(RowContext& c)
{
    std::set<qint64> associadas;
    // The court's known source codes, read once for the whole check.
    for (const db::Row& r : c.lookup(QStringLiteral("SELECT CODIGO FROM PR_ASSOCIAFONTES")))
        associadas.insert(r.toInt64(0));
    const auto codigos = c.lookup(QStringLiteral(
        "SELECT VINGRUPO, VINCODIGO, VINCODIGO_TCE2 FROM VINCODIGO ORDER BY VINGRUPO, VINCODIGO"));
    bool erro = false;
    // `linha` is the 1-based position of the code in the query's order, used as the logged line
    // number.
    int linha = 0;
    for (const db::Row& r : codigos) {
        ++linha;
        const QString fonte = r.text(QStringLiteral("VINCODIGO_TCE2")).trimmed();
        const QString resolver = QStringLiteral("MÓDULO Vestra - FONTES ") + CR + QStringLiteral("(CÓDIGO DE APLICAÇÃO Nº ")
            + r.text(QStringLiteral("VINGRUPO")) + u'-' + r.text(QStringLiteral("VINCODIGO")) + u')';
        // A code with no court source logs and skips the second test, so it never logs twice.
        if (fonte.isEmpty()) {
            c.msg.Log(QStringLiteral("FonteReceita"),
                      QStringLiteral("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE.") + CR
                          + QStringLiteral("O arquivo não pode ser gerado..."),
                      resolver, linha);
            erro = true;
            continue;
        }
        bool ok = false;
        const qint64 codigo = fonte.toLongLong(&ok);
        // A source that is not a number, or that is missing from PR_ASSOCIAFONTES, logs.
        if (!ok || !associadas.count(codigo)) {
            c.msg.Log(QStringLiteral("FonteReceita"),
                      QStringLiteral("Existe(m) código(s) de aplicação com informação relacionada que não existe no cadastro de "
                                     "fonte do TCE."),
                      resolver, linha);
            erro = true;
        }
    }
    return erro;
}

bool MetasAnuaisLDO_MSG(RowContext& c)
{
    // A missing, unreadable or blank-first-row LDOMETAS.XML logs one record for the whole file.
    if (anexoInformado(c, QStringLiteral("LDOMETAS.XML")))
        return false;
    c.msg.Log(QStringLiteral("MetasAnuaisLDO"), QStringLiteral("REGRA 5136: Não foi informado as Metas Anuais da LDO."),
              PLA_RESOLVER_ANEXOS + QStringLiteral("METAS FISCAIS"), 0);
    return true;
}

bool ExpansaoDespesaContinuada_MSG(RowContext& c)
{
    if (anexoInformado(c, QStringLiteral("LDOMARGEM.XML")))
        return false;
    c.msg.Log(QStringLiteral("ExpansaoDespesaContinuada"),
              QStringLiteral("REGRA 5143: Não foi declarada nenhuma Margem de Expansão das ") + CR
                  + QStringLiteral("Despesas Obrigatórias de Caráter Continuado."),
              PLA_RESOLVER_ANEXOS + QStringLiteral("MARGEM"), 0);
    return true;
}

bool RenunciaReceitaLDO_MSG_2(RowContext& c)
{
    const QString arq = QStringLiteral("RenunciaReceitaLDO");
    const auto cods = codigosAnexo(c, QStringLiteral("LDORENUNCIA.XML"));
    // A missing or unreadable file logs one record and stops, skipping the per-type checks.
    if (!cods) {
        c.msg.Log(arq, QStringLiteral("Não foi informado as Renúncias de Receitas da LDO."),
                  PLA_RESOLVER_ANEXOS + QStringLiteral("RENÚNCIA RECEITA."), 0);
        return true;
    }
    std::set<int> tipos;
    for (const QString& cod : *cods) {
        bool ok = false;
        // Codes that are not numbers are ignored.
        const int t = cod.trimmed().toInt(&ok);
        if (ok)
            tipos.insert(t);
    }
    struct Tipo {
        int tipo;
        const char* regra;
        const char* nome;
    };
    const Tipo esperados[] = {{1, "REGRA 5137: ", "IPTU"}, {2, "REGRA 5138: ", "ITBI"}, {3, "REGRA 5139: ", "ISS"},
                              {4, "REGRA 5140: ", "CONTRIBUIÇÃO DE MELHORIA"}, {5, "REGRA 5141: ", "TAXAS"},
                              {7, "REGRA 5142: ", "COSIP"}};
    bool erro = false;
    // Types 1 to 5 and 7 are each required; every missing one logs its own rule, and type 6 is not
    // required.
    for (const Tipo& t : esperados) {
        if (tipos.count(t.tipo))
            continue;
        c.msg.Log(arq,
                  S(t.regra) + QStringLiteral("Não foi informado as Renúncias de Receitas da LDO ") + CR + QStringLiteral("Tipo = ")
                      + QString::number(t.tipo) + QStringLiteral(" Descrição \"") + S(t.nome) + u'"',
                  PLA_RESOLVER_ANEXOS + QStringLiteral("RENÚNCIA RECEITA"), 0);
        erro = true;
    }
    return erro;
}

// ---------------------------------------------------------------------------
// Reconciliation routines

bool ConsolidacaoLOA_MSG_2(RowContext& c)
{
    static const Conciliacao k{"REGRA 5144: A soma informada a Título da Previsão Inicial de Receita Orçamentária \r com o valor ",
                               "5211", nullptr, "5.2.1.1 (PREVISÃO INICIAL DA RECEITA) ", kCaudaPrevisaoReceita, false,
                               Conciliacao::Periodo::Janeiro, false};
    // Initial revenue forecast of the entity's lines, reconciled against the journal for January
    // only.
    const db::Decimal orc = total(c,
                                  QStringLiteral("SELECT CAST(COALESCE(SUM(A.TOTOR), 0) AS NUMERIC(18,2)) AS TOTAL FROM RECORC A")
                                      + daEntidade("A"),
                                  {c.run.IDPESSOA});
    return conciliar(c, QStringLiteral("ConsolidacaoLOA"), k, orc);
}

bool PrevisaoInicialReceita_MSG(RowContext& c)
{
    static const Conciliacao bruta{"REGRA 5149: A soma da Previsão Inicial de Receita Bruta \r com o valor ", "52111", nullptr,
                                   "5.2.1.1.1 (PREVISÃO INICIAL DA RECEITA BRUTA) ", kCaudaPrevisaoReceita, false,
                                   Conciliacao::Periodo::Janeiro, false};
    static const Conciliacao deducao{
        "REGRA 5150: A soma da Dedução de Previsão Inicial de Receita Bruta \r com o valor ", "52112", " é diferente \r",
        " do total de (Créditos - Débitos) da conta 5.2.1.1.2 (PREVISÃO INICIAL DA RECEITA - DEDUÇÕES) ",
        kCaudaPrevisaoReceita, true, Conciliacao::Periodo::Janeiro, false};
    const QString base = QStringLiteral("SELECT CAST(COALESCE(SUM(A.TOTOR), 0) AS NUMERIC(18,2)) AS TOTAL")
        + linhasReceitaOrcamento(QString()) + QStringLiteral("AND ");
    // Lines whose origin (or own code) starts with 9 are deductions; the rest is the gross
    // forecast.
    const db::Decimal orcBruta = total(c, base + QStringLiteral("NOT ") + QLatin1String(kOrigemNove), {c.run.IDPESSOA});
    db::Decimal orcDeducao = total(c, base + QLatin1String(kOrigemNove), {c.run.IDPESSOA});
    // Deductions are held as negative totals, so the sign is flipped to compare with the journal's
    // credits minus debits.
    orcDeducao.units = -orcDeducao.units;
    // Both reconciliations run before the results are combined, so each can log its own record.
    const bool a = conciliar(c, QStringLiteral("PrevisaoInicialReceita"), bruta, orcBruta);
    const bool b = conciliar(c, QStringLiteral("PrevisaoInicialReceita"), deducao, orcDeducao);
    return a || b;
}

bool PrevisaoAtualizadaReceita_MSG_2(RowContext& c)
{
    static const Conciliacao reestimativa{
        "REGRA 5152: O total acumulado da Reestimativa de Receita (Alteração de Previsão de Receita do KOVA), \r para receitas "
        "iniciadas diferente de 9, com o valor ",
        "5212101", nullptr, "5.2.1.2.1.01 (REESTIMATIVA DA RECEITA) ", kCaudaAlteracaoReceita, false,
        Conciliacao::Periodo::Ano, false};
    static const Conciliacao correcao{
        "REGRA 5153: O total acumulado da Correção Inflacionária de Reestimativa de Receita \r (Alteração de Previsão de "
        "Receita do KOVA), \r para receitas iniciadas com 9, com o valor ",
        "5212102", nullptr, "5.2.1.2.1.02 (CORREÇÃO INFLACIONÁRIA DA RECEITA) ", kCaudaAlteracaoReceita, false,
        Conciliacao::Periodo::Ano, false};
    const QString base = QStringLiteral("SELECT CAST(COALESCE(SUM(P.VALOR), 0) AS NUMERIC(18,2)) AS TOTAL")
        + linhasReceitaOrcamento(QStringLiteral(" JOIN RECALP P ON P.FICHA = A.FICHA"))
        + QStringLiteral("AND P.VALOR <> 0 AND EXTRACT(YEAR FROM P.DTLAN) = ? AND ");
    // The parameters are IDPESSOA for the entity join inside linhasReceitaOrcamento, then the
    // exercise year.
    const db::Decimal orcReest = total(c, base + QStringLiteral("NOT ") + QLatin1String(kOrigemNove), {c.run.IDPESSOA, c.run.Mexer.toInt()});
    db::Decimal orcCorr = total(c, base + QLatin1String(kOrigemNove), {c.run.IDPESSOA, c.run.Mexer.toInt()});
    // The correction total is taken as an absolute value before comparing.
    orcCorr.units = qAbs(orcCorr.units);
    const bool a = conciliar(c, QStringLiteral("PrevisaoAtualizadaReceita"), reestimativa, orcReest);
    const bool b = conciliar(c, QStringLiteral("PrevisaoAtualizadaReceita"), correcao, orcCorr);
    return a || b;
}

bool PrevisaoInicialDespesa_MSG_2(RowContext& c)
{
    static const Conciliacao k{"REGRA 5154: A soma da Previsão Inicial de Despesa \r com o valor ", "5221101", nullptr,
                               "5.2.2.1.1.01 (CRÉDITO INICIAL - ORIGINÁRIO DO ORÇAMENTO) ",
                               "da Previsão Inicial de Despesa informado nas fichas do Módulo Contas. ", false,
                               Conciliacao::Periodo::Ano, false};
    // Initial appropriations of non-extra lines with an application code, reconciled over the
    // whole exercise year.
    const db::Decimal orc = total(
        c,
        QStringLiteral("SELECT CAST(COALESCE(SUM(C.DOTAC), 0) AS NUMERIC(18,2)) AS TOTAL FROM DESDIS C "
                       "JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
                       "LEFT JOIN PR_ASSOCIAFONTES F ON F.CODIGO = CAST(NULLIF(TRIM(V.VINCODIGO_TCE2), '') AS INTEGER)")
            + daEntidade("C") + QStringLiteral("WHERE C.EXTRA = 'N' AND C.DOTAC <> 0"),
        {c.run.IDPESSOA});
    return conciliar(c, QStringLiteral("PrevisaoInicialDespesa"), k, orc);
}

bool AlteracaoOrcamentaria_MSG(RowContext& c)
{
    static const Conciliacao suplementar{"REGRA 5160: O total acumulado dos Créditos Adicionais \r com o valor ", "5221201",
                                         nullptr, "5.2.2.1.2.01 (CRÉDITO ADICIONAL SUPLEMENTAR) ", kCaudaSuplementacao,
                                         false, Conciliacao::Periodo::Mes, true};
    static const Conciliacao especial{"REGRA 5161: O total acumulado dos Créditos Adicionais Especiais\r com o valor ",
                                      "5221202", nullptr, "5.2.2.1.2.02 (CRÉDITO ADICIONAL ESPECIAL) ", kCaudaSuplementacao,
                                      false, Conciliacao::Periodo::Mes, true};
    static const Conciliacao extraordinario{
        "REGRA 5162: O total acumulado dos Créditos Adicionais ExtraOrdinários\r com o valor ", "5221203", nullptr,
        "5.2.2.1.2.03 (CRÉDITO ADICIONAL EXTRAORDINÁRIO) ", kCaudaSuplementacao, false, Conciliacao::Periodo::Mes, true};
    const QString mes = c.run.mes;
    // All three queries have the same three placeholders, so one parameter list serves them all.
    const QVariantList p{c.run.IDPESSOA, mes.toInt(), c.run.Mexer.toInt()};
    // The supplementary total takes every positive decree movement of the month; the special and
    // extraordinary ones add their line conditions.
    const bool a = conciliar(c, QStringLiteral("AlteracaoOrcamentaria"), suplementar, total(c, movimentosDecretos(""), p), mes);
    const bool b = conciliar(c, QStringLiteral("AlteracaoOrcamentaria"), especial,
                             total(c, movimentosDecretos(" AND C.DOTAC = 0 AND C.CREDITO = 'ES'"), p), mes);
    const bool d = conciliar(c, QStringLiteral("AlteracaoOrcamentaria"), extraordinario,
                             total(c, movimentosDecretos(" AND C.DOTAC = 0 AND C.CREDITO = 'EX'"), p), mes);
    return a || b || d;
}

bool ProgramacaoFinanceira_MSG(RowContext& c)
{
    static const Conciliacao arrecadacao{
        "REGRA 5163: O total acumulado do Cronograma de Previsão de Arregadação do Módulo Orçamento \r com o valor ", "7221101",
        " é diferente do total de (Débitos - Créditos) \r", " da conta 7.2.2.1.1.01 (COTAS DECORRENTE DO ORÇAMENTO - INICIAL) ",
        "apresentados no formulário de Previsão de Arrecadação no Módulo Orçamento. ", false, Conciliacao::Periodo::Mes, false};
    static const Conciliacao desembolso{
        "REGRA 5166: O total acumulado do Cronograma de Desembolso do Módulo Orçamento \r com o valor ", "7231101",
        " é diferente do total de (Débitos - Créditos) \r",
        " da conta 7.2.3.1.1.01 (CRONOGRAMA DE DESEMBOLSO PREVISÃO INICIAL DA FIXAÇÃO DA DESPESA) ",
        "apresentados no formulário de Cronograma de Desembolso do Módulo Orçamento. ", false, Conciliacao::Periodo::Mes, false};
    const QString mes = c.run.mes;
    // The revenue schedule total is the twelve months of every PREREC row of the entity added
    // together.
    const db::Decimal prerec = total(c,
                                     QStringLiteral("SELECT CAST(COALESCE(SUM(") + somaDozeMeses("A")
                                         + QStringLiteral("), 0) AS NUMERIC(18,2)) AS TOTAL FROM PREREC A") + daEntidade("A"),
                                     {c.run.IDPESSOA});
    // The disbursement schedule total covers only lines with an application code, summed over
    // twelve months.
    const db::Decimal crodes = total(
        c,
        QStringLiteral("SELECT CAST(COALESCE(SUM(") + somaDozeMeses("A")
            + QStringLiteral("), 0) AS NUMERIC(18,2)) AS TOTAL FROM CRODES A "
                             "JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                             "LEFT JOIN PR_ASSOCIAFONTES F ON F.CODIGO = CAST(NULLIF(TRIM(V.VINCODIGO_TCE2), '') AS INTEGER)")
            + daEntidade("A"),
        {c.run.IDPESSOA});
    const bool a = conciliar(c, QStringLiteral("ProgramacaoFinanceira"), arrecadacao, prerec, mes);
    const bool b = conciliar(c, QStringLiteral("ProgramacaoFinanceira"), desembolso, crodes, mes);
    return a || b;
}

bool ProgramacaoFinanceira_MSG271(RowContext& c)
{
    // Logs only when the registry has no financial programming law for the exercise year.
    if (!leiProgramacaoFinanceira(c).isEmpty())
        return false;
    c.msg.Log(QStringLiteral("ProgramacaoFinanceira"),
              QStringLiteral("ERRO 271: Não foi criado a lei diversa de Instrumento de Programação Financeira."),
              QStringLiteral("MÓDULO PPA - CADASTRO DE LEIS DIVERSAS - CRIAR A LEI DIVERSA UTILIZANDO O ESCOPO = "
                             "\"Instrumento de Programação Financeira\""),
              0);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Per-row validation routines

QString formatarValorBR(const db::Decimal& valor)
{
    const db::Decimal d = valor.rescaled(2);
    const bool neg = d.units < 0;
    // Computing -(units + 1) + 1 keeps the negation in range even for the smallest negative value.
    const quint64 abs = neg ? quint64(-(d.units + 1)) + 1 : quint64(d.units);
    QString inteiro = QString::number(abs / 100);
    // Dots go every three digits from the right: 1234567 becomes "1.234.567".
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    // The cents are padded to two digits. Example: -123456780 units at two decimals gives
    // "-1.234.567,80", and 5 units gives "0,05".
    return (neg ? QStringLiteral("-") : QString()) + inteiro + u',' + QStringLiteral("%1").arg(abs % 100, 2, 10, QChar('0'));
}

bool RiscosFiscaisLDO_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("RiscosFiscaisLDO");
    const QString desc2 = r.text(QStringLiteral("DESC2"));
    bool erro = false;
    bool ok = false;
    const int tipo = r.text(QStringLiteral("TIPO")).trimmed().toInt(&ok);
    // Accepted types are 1 to 9 and 99; a missing or non-numeric TIPO logs too.
    if (!ok || !((tipo >= 1 && tipo <= 9) || tipo == 99)) {
        c.msg.Log(arq,
                  QStringLiteral("ERRO 141: O Tipo de Risco Fiscal não foi informado ou não existe na tabela padrão do TCE "
                                 "RiscoFiscal. "),
                  QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS (PREVIDÊNCIA ") + desc2 + u')', c.SEQ);
        erro = true;
    }
    // Each negative year value logs its own record, with the amount in Brazilian format.
    auto valorNegativo = [&](const char* col, const char* texto) {
        const db::Decimal v = valor(r, QString::fromLatin1(col));
        if (v.units >= 0)
            return;
        c.msg.Log(arq, S(texto),
                  QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (PREVIDÊNCIA ") + desc2 + QStringLiteral(" COM VALOR ")
                      + formatarValorBR(v) + u')',
                  c.SEQ);
        erro = true;
    };
    // Both values are checked even after a type error, so one row can log up to three records.
    valorNegativo("VANO1", "ERRO 143: O valor estimado do Risco Fiscal apresenta valor negativo ");
    valorNegativo("VANO2", "ERRO 144: O valor estimado da Previdência apresenta valor negativo ");
    return erro;
}

bool RenunciaReceitaLDO_MSG(const db::Row& r, const db::Decimal& valor, RowContext& c)
{
    // Zero is accepted; only amounts below zero log.
    if (valor.units >= 0)
        return false;
    c.msg.Log(QStringLiteral("RenunciaReceitaLDO"), QStringLiteral("ERRO 152: O valor da Renúncia apresenta valor negativo "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE ANEXOS DA LDO (RENÚNCIA ") + r.text(QStringLiteral("COD"))
                  + QStringLiteral(" COM VALOR ") + formatarValorBR(valor) + u')',
              c.SEQ);
    return true;
}

bool PlanoDespOrcamentaria_MSG(const db::Row& r, RowContext& c)
{
    const QString tipo = r.text(QStringLiteral("TIPO_CAT")).trimmed();
    // Only the trimmed letters "A" and "S" pass.
    if (tipo == QStringLiteral("A") || tipo == QStringLiteral("S"))
        return false;
    c.msg.Log(QStringLiteral("PlanoDespOrcamentaria"),
              QStringLiteral("ERRO 180: Categoria Econômica com tipo definido diferente de 'A' ou 'S'."),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE PLANO DE DESPESA ") + CR + QStringLiteral(" (CATEGORIA TCE Nº ")
                  + r.text(QStringLiteral("CATECSUB")) + u')',
              c.SEQ);
    return true;
}

bool ConsolidacaoLOA_MSG(const db::Row& r, RowContext& c)
{
    if (!negativo(r, QStringLiteral("TOTAL")))
        return false;
    const int oper = r.text(QStringLiteral("OPER")).trimmed().toInt();
    // OPER 3 and 4 point to the transfer schedule, 2 to the expense lines, and any other value to
    // the revenue lines.
    const QString onde = (oper == 3 || oper == 4) ? QStringLiteral(" CRONOGRAMA DE TRANSFERÊNCIA ")
        : oper == 2                               ? QStringLiteral(" MANUTENÇÃO DE FICHA DA DESPESA ")
                                                  : QStringLiteral(" MANUTENÇÃO DE FICHA DA RECEITA ");
    c.msg.Log(QStringLiteral("ConsolidacaoLOA"), QStringLiteral("ERRO 161: Valor da operação não pode ser negativo"),
              QStringLiteral("MÓDULO CONTAS - ") + onde, c.SEQ);
    return true;
}

bool PrevisaoInicialDespesa_MSG(const db::Row& r, RowContext& c)
{
    // Only a row with a blank source logs.
    if (!r.text(QStringLiteral("VINCODIGO")).trimmed().isEmpty())
        return false;
    auto n = [&](const char* col, int w) { return ret("N", r.text(QString::fromLatin1(col)), w); };
    // The resolver shows the category as dotted parts ending in "00.00" and the functional
    // classification as dotted parts.
    const QString categoria = QStringList{n("CATEGORIA", 1), n("GRUPO", 1), n("MODALIDADE", 2), n("ELEMENTO", 2),
                                          QStringLiteral("00"), QStringLiteral("00")}
                                  .join(u'.');
    const QString funcional = QStringList{n("FUNCAO", 2), n("SUBFUNCAO", 3), n("PROGRAMA", 4), n("PROJATIV", 4)}.join(u'.');
    c.msg.Log(QStringLiteral("PrevisaoInicialDespesa"),
              QStringLiteral("CAMPO VINCODIGO (CÓDIGO FONTE DE RECURSO) NÃO PODE SER VAZIO"),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE FICHAS DE DESPESA ") + CR + QStringLiteral(" (CÓDIGO ÓRGÃO/UNIDADE: ")
                  + n("ORGAO", 2) + n("UNIDADE", 3) + QStringLiteral(" CATEGORIA TCE Nº ") + categoria
                  + QStringLiteral(" e Funcional Nº ") + funcional + u')',
              c.SEQ);
    return true;
}

namespace {

// The three checks of the resource and credit types, under the act's or the
// law's numbers.
bool tiposCredito(const db::Row& r, RowContext& c, const QString& arquivo, const char* erroRecurso, const char* erroTipo,
                  const char* erroCredito)
{
    // The three tests are independent, so one row can log up to three records under the same
    // resolver.
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO (DECRETO Nº ")
        + r.text(QStringLiteral("DECRETO")) + u')';
    const QString tabela = CR + QStringLiteral("Tabela padrão TCE TipoRecursoCreditoAdicional");
    bool erro = false;
    bool okR = false, okC = false;
    const QString recursoTexto = r.text(QStringLiteral("TIPORECURSO")).trimmed();
    const int recurso = recursoTexto.toInt(&okR);
    const int credito = r.text(QStringLiteral("TIPOCREDITO")).trimmed().toInt(&okC);
    // Valid resource types are 1 to 5 and 9.
    if (!okR || !((recurso >= 1 && recurso <= 5) || recurso == 9)) {
        c.msg.Log(arquivo, S(erroRecurso) + tabela, resolver, c.SEQ);
        erro = true;
    }
    // Credit types 3 to 5 require the resource text "1".
    if (okC && credito >= 3 && credito <= 5 && recursoTexto != QStringLiteral("1")) {
        c.msg.Log(arquivo, S(erroTipo) + tabela, resolver, c.SEQ);
        erro = true;
    }
    // Valid credit types are 1 to 6; a missing or non-numeric type logs.
    if (!okC || credito < 1 || credito > 6) {
        c.msg.Log(arquivo, S(erroCredito) + tabela, resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

} // namespace

bool AtoAlteracaoOrcamentaria_MSG(const db::Row& r, RowContext& c)
{
    // Same tests as LeiCreditoAdicional_MSG, logged under this file's error numbers.
    return tiposCredito(r, c, QStringLiteral("AtoAlteracaoOrcamentaria"),
                        "ERRO 249: Tipo do Recurso de Crédito Adicional não existe.",
                        "ERRO 1469: O Tipo de Crédito Adicional é 3,4 ou 5, portanto, o Tipo do Recurso do Crédito Adicional "
                        "não pode ser <> 1",
                        "ERRO 248: Tipo de Crédito Adicional não existe na tabela padrão do TCE");
}

bool LeiCreditoAdicional_MSG(const db::Row& r, RowContext& c)
{
    return tiposCredito(r, c, QStringLiteral("LeiCreditoAdicional"),
                        "ERRO 244: Tipo do Recurso de Crédito Adicional não existe.",
                        "ERRO 1468: O Tipo de Crédito Adicional é 3,4 ou 5, portanto, o Tipo do Recurso do Crédito Adicional "
                        "não pode ser <> 1",
                        "ERRO 243: Tipo de Crédito Adicional não existe na tabela padrão do TCE");
}

bool PrevisaoAtualizadaReceita_MSG(const db::Row& r, RowContext& c)
{
    const QString tipo = r.text(QStringLiteral("TIPO_TCE")).trimmed();
    bool ok = false;
    const int t = tipo.toInt(&ok);
    // Update types 1 to 4 pass; a blank or non-numeric type logs.
    if (ok && t >= 1 && t <= 4)
        return false;
    c.msg.Log(QStringLiteral("PrevisaoAtualizadaReceita"),
              QStringLiteral("Erro 197: O código do Tipo de Atualização deve ser 1,2,3 ou 4 da tabela padrão do TCE "
                             "TipoAtualizacaoOrcamentaria."),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE ALTERAÇÃO DE PREVISÃO DE RECEITA ") + CR
                  + QStringLiteral(" (RECEITA TCE Nº ") + r.text(QStringLiteral("CODIGO"))
                  + QStringLiteral(" COM TIPO DE ATUALIZAÇÃO Nº ") + r.text(QStringLiteral("TIPO_TCE")) + u')',
              c.SEQ);
    return true;
}

bool ProgramacaoFinanceira_MSG_2(const QString& fonte, RowContext& c)
{
    // Only a blank source logs.
    if (!fonte.trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("ProgramacaoFinanceira"),
              QStringLiteral("CAMPO FONTE DE RECURSO DO TCE NÃO RELACIONADO AO CÓDIGO DE APLICAÇÃO DO KOVA."),
              QStringLiteral("MÓDULO Vestra - RELACIONAMENTO DE CÓDIGO DE APLICAÇÃO COM A FONTE PADRÃO DO TCE."), c.SEQ);
    return true;
}

bool ProgramacaoFinanceira_MSG_2(const db::Row& r, RowContext& c)
{
    // The row form checks the VINCODIGO column.
    return ProgramacaoFinanceira_MSG_2(r.text(QStringLiteral("VINCODIGO")), c);
}

void registerPlanejamentoLDO(LayoutRegistry& registry)
{
    registry.add(riscosFiscaisLDO());
    registry.add(metasAnuaisLDO());
    registry.add(renunciaReceitaLDO());
    registry.add(expansaoDespesaContinuada());
    registry.add(fonteReceita());
    registry.add(orgao());
    registry.add(unidade());
    registry.add(programaLOA());
    registry.add(planoDespOrcamentaria());
    registry.add(planoRecOrcamentaria());
    registry.add(consolidacaoLOA());

    registry.add(previsaoInicialDespesa());
    registry.add(atualizacaoPrevisaoDespesa());
    registry.add(alteracaoOrcamentaria());
    registry.add(atoAlteracaoOrcamentaria());
    registry.add(leiCreditoAdicional());
    registry.add(previsaoInicialReceita());
    // RevisaoPrevisaoInicialReceita is registered through vazio, with no query of its own.
    registry.add(vazio("RevisaoPrevisaoInicialReceita"));
    registry.add(previsaoAtualizadaReceita());
    registry.add(autorizacaoCreditoAdicional());
    registry.add(exclusaoCreditoAdicional());
    registry.add(programacaoFinanceira());

    using validation::LogModule;
    // Every check goes under the PLA log module; `layout` names the file it belongs to and is
    // empty for the annex and reconciliation checks.
    auto check = [&](const char* nome, const char* layout, bool semLinhas, bool (*f)(RowContext&)) {
        registry.addCheck(CheckEntry{LogModule::PLA, QString::fromLatin1(nome), QString::fromLatin1(layout), semLinhas, f});
    };
    // The sources file cannot go with an application code the court does not know.
    check("FonteReceita_MSG", "FonteReceita", true, FonteReceita_MSG);
    check("MetasAnuaisLDO_MSG", "", false, MetasAnuaisLDO_MSG);
    check("RenunciaReceitaLDO_MSG_2", "", false, RenunciaReceitaLDO_MSG_2);
    check("ExpansaoDespesaContinuada_MSG", "", false, ExpansaoDespesaContinuada_MSG);
    check("ConsolidacaoLOA_MSG_2", "", false, ConsolidacaoLOA_MSG_2);
    check("PrevisaoInicialReceita_MSG", "", false, PrevisaoInicialReceita_MSG);
    check("PrevisaoAtualizadaReceita_MSG_2", "", false, PrevisaoAtualizadaReceita_MSG_2);
    check("PrevisaoInicialDespesa_MSG_2", "", false, PrevisaoInicialDespesa_MSG_2);
    check("AlteracaoOrcamentaria_MSG", "", false, AlteracaoOrcamentaria_MSG);
    check("ProgramacaoFinanceira_MSG", "", false, ProgramacaoFinanceira_MSG);
    check("ProgramacaoFinanceira_MSG271", "ProgramacaoFinanceira", false, ProgramacaoFinanceira_MSG271);
}

} // namespace vestra::remessa
