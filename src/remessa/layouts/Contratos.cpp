// Contracts module ("Contratos"): the contracts and price-registration
// records signed in the month, their parties, values, budget resources and
// links to agreements and tenders, their addenda and the publication of both.
#include "remessa/layouts/Contratos.h"

#include "db/Row.h"
#include "remessa/Layout.h"
#include "remessa/layouts/AllLayouts.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/TMSG.h"

#include <set>
#include <utility>

namespace vestra::remessa {

namespace {

const QString CR = QStringLiteral("\r");

QString txt(const db::Row& r, const char* coluna) { return r.text(QString::fromLatin1(coluna)); }

// Wraps a SQL expression so the database strips every '.', '-' and '/' from it. For example,
// "1.2/3-4" is sent as "1234". Digits and any other characters pass through unchanged.
QString semPontos(const QString& expr)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1,'.',''),'-',''),'/','')").arg(expr);
}

// Contract key: the columns every contract file selects, and its five fields.
const QString kChaveContrato = QStringLiteral(
    "CASE WHEN A.ATAREGPRECO = 'S' THEN '2' ELSE '1' END AS \"TIPOATO\", '1' AS \"TIPOORIG\", A.CONTRATONUM, A.ANO, "
    "REPLACE(REPLACE(REPLACE(TRIM(E.cgc),'.',''),'-',''),'/','') AS \"CNPJ\"");

// The contract's code, which the how-to-fix texts name; selected last, so
// that DISTINCT and UNION order and fold the lines by what they write.
const QString kCodigoContrato = QStringLiteral(", A.CODIGO");

// These are the five fields of the contract key, named after the aliases and columns that
// kChaveContrato selects. Every contract layout puts them right after idpessoa(), except
// PublicacaoContrato, which spells them out.
std::vector<FieldSpec> chaveContrato()
{
    return {coluna("TIPOATO", "N", 1), coluna("TIPOORIG", "N", 1), coluna("CONTRATONUM", "S", 9), coluna("ANO", "N", 4),
            coluna("CNPJ", "S", 15)};
}

// The entity's contracts signed in the reference month of the exercise,
// bound as entity, month, year.
const QString kContratos = QStringLiteral(" FROM CONTRATOS A INNER JOIN TABEMPRESA E ON E.empresa = A.empresa ");
// Three placeholders, bound in this order by entidadeMes: entity, month, year. The month comes
// from the signature date. The year is the contract's own ANO column, not the signature's year.
const QString kFiltroContratos = QStringLiteral(
    " WHERE E.codaudesp = ? AND EXTRACT(MONTH FROM A.DTASSI) = ? AND A.ANO = ?");

// QString::toInt yields 0 for text that is not a number. In that case the month or year filter
// matches no row, and the file comes out empty.
QVariantList entidadeMes(const RunContext& ctx) { return {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}; }

// Addendum key: the number before "/" and the year of the addendum's date.
const QString kChaveAditivo = QStringLiteral(
    "CASE WHEN POSITION('/' IN D.TERMO) > 0 THEN SUBSTRING(D.TERMO FROM 1 FOR POSITION('/' IN D.TERMO) - 1) "
    "ELSE D.TERMO END AS \"TERMO\", EXTRACT(YEAR FROM D.DTLAN) AS \"ANO_ADIT\"");

// These fields match the aliases of kChaveAditivo. For example, a TERMO of "3/2024" is written as
// "3", and a TERMO with no slash, such as "7", is written whole.
std::vector<FieldSpec> chaveAditivo() { return {coluna("TERMO", "S", 9), coluna("ANO_ADIT", "N", 4)}; }

// The entity's addenda dated in the reference month of the exercise, with
// their contract and its contractor.
const QString kAditivos = QStringLiteral(
    " FROM CONTRATOSADITAMENTO D INNER JOIN CONTRATOS A ON A.CODIGO = D.CONTRATO "
    "INNER JOIN TABEMPRESA E ON E.empresa = A.empresa LEFT JOIN desfor F ON F.codif = A.codif ");
// Unlike the contract filter, both the month and the year here come from the addendum's date
// DTLAN, so an addendum is picked by when it was dated, whatever its contract's year.
const QString kFiltroAditivos = QStringLiteral(
    " WHERE E.codaudesp = ? AND EXTRACT(MONTH FROM D.DTLAN) = ? AND EXTRACT(YEAR FROM D.DTLAN) = ?");

// History code of an addendum: the first two characters of its history.
const QString kCodigoHistorico = QStringLiteral("TRIM(SUBSTRING(D.tipohist FROM 1 FOR 2))");

// The contractor as signing party of an addendum.
const QString kAssinante = QStringLiteral(
    "CASE WHEN F.codtip = 1 THEN 3 WHEN F.codtip = 2 THEN 2 END AS \"TIPODOC_RESP\", ")
    + semPontos(QStringLiteral("F.insmf")) + QStringLiteral(" AS \"DOC_RESP\"");

// The first field is the constant "1" and is not read from the row. The other two are the columns
// of kAssinante. A contractor whose codtip is neither 1 nor 2 gets a NULL TIPODOC_RESP.
std::vector<FieldSpec> assinante()
{
    return {nomeado("constante", calculado("S", 2, [](const db::Row&, RowContext&) { return QStringLiteral("1"); })),
            coluna("TIPODOC_RESP", "S", 2), coluna("DOC_RESP", "S", 15)};
}

// Takes the left list by value and appends the right one, so a chain such as {idpessoa()} +
// chaveContrato() + ... builds one field list in left-to-right order.
std::vector<FieldSpec> operator+(std::vector<FieldSpec> a, const std::vector<FieldSpec>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The contract number as the how-to-fix texts show it: the part before "/"
// (the whole code when it has none).
QString antesDaBarra(const QString& codigo)
{
    // indexOf returns -1 when there is no slash, and then the whole code is kept. For example,
    // "45/2023" gives "45" and "45" gives "45".
    const int i = codigo.indexOf(QChar('/'));
    return i < 0 ? codigo : codigo.left(i);
}

// Builds the how-to-fix text: the module line, CR, then the number in parentheses. For codigo "45"
// this gives "MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (CONTRATO Nº 45)".
QString contratoN(const QString& codigo)
{
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR + QStringLiteral(" (CONTRATO Nº ") + codigo
        + QStringLiteral(")");
}

// The value is copied into a QString captured by the lambda, so the field keeps it after the char
// pointer is gone. Every row gets the same text, whatever it holds.
FieldSpec fixo(const char* tipo, int largura, const char* valor)
{
    const QString v = QString::fromLatin1(valor);
    return nomeado("constante", calculado(tipo, largura, [v](const db::Row&, RowContext&) { return v; }));
}

// ---------------------------------------------------------------------------

Layout contrato()
{
    Layout l;
    l.name = QStringLiteral("Contrato");
    // Binds the three placeholders of kFiltroContratos. DISTINCT folds lines that repeat every
    // selected column, CODIGO included, because the tables joined may yield one contract more than
    // once.
    l.query = [](const RunContext& ctx) {
        // A contract without value is sent as zero, as the addenda are.
        return LayoutQuery{QStringLiteral("SELECT DISTINCT ") + kChaveContrato
                               + QStringLiteral(
                                   ", A.DTASSI, A.OBJETO, A.VIGENI AS \"INICIO\", A.VIGENF AS \"FIM\", A.regexe, A.SUBCON, "
                                   "'N' AS \"CESSAO\", CASE WHEN A.TIPOCO = '3' THEN 'S' ELSE 'N' END AS \"FORNECIMENTO\", "
                                   "A.tipoforpag, CASE WHEN TRIM(COALESCE(A.MULTA_RESCISORIA,'')) <> '' THEN '1' "
                                   "WHEN TRIM(COALESCE(A.MULTA_INADIMPLENCIA,'')) <> '' THEN '2' ELSE '3' END AS \"TIPOMULTA\", "
                                   "TRIM(CASE A.GARANT WHEN 'CA' THEN '1' WHEN 'TI' THEN '2' WHEN 'SE' THEN '3' WHEN 'FI' THEN '4' "
                                   "WHEN 'SG' THEN '5' ELSE '99' END) AS \"TIPOGARANT\", "
                                   "TRIM(CASE WHEN A.GARANT IN ('CA','TI','SE','FI','SG') THEN '' ELSE 'OUTRAS GARANTIAS' END) AS "
                                   "\"DESCR_GARANT\", CAST(COALESCE(A.VALCON,0) AS NUMERIC(18,2)) AS \"VALCON\"")
                               + kCodigoContrato + kContratos + kFiltroContratos,
                           entidadeMes(ctx)};
    };
    // The empty 1500-wide constant between TIPOMULTA and TIPOGARANT fills a text position that the
    // query does not select. All the other fields read columns by the aliases given in the SELECT.
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato()
        + std::vector<FieldSpec>{
            coluna("DTASSI", "DTRACO", 10),
            coluna("OBJETO", "S", 1500),
            coluna("INICIO", "DTRACO", 10),
            coluna("FIM", "DTRACO", 10),
            coluna("REGEXE", "S", 2),
            coluna("SUBCON", "S", 1),
            coluna("CESSAO", "S", 1),
            coluna("FORNECIMENTO", "S", 1),
            coluna("TIPOFORPAG", "S", 2),
            coluna("TIPOMULTA", "S", 2),
            fixo("S", 1500, ""),
            coluna("TIPOGARANT", "S", 2),
            coluna("DESCR_GARANT", "S", 250),
            coluna("VALCON", "V", 16),
        };
    // Contracts of 2012 and before follow the rules of their time.
    l.validate = [](const db::Row& r, RowContext& c) { return r.toInt(QStringLiteral("ANO")) > 2012 && Contrato_MSG(r, c); };
    return l;
}

// One function builds two layouts. With sit true it keeps agreements that have a PR_CODSIT and
// writes that code. With sit false it keeps those without one and writes SEQ and ANO_CONV instead.
Layout contratoXConvenio(bool sit)
{
    Layout l;
    l.name = sit ? QStringLiteral("ContratoXConvenioSIT") : QStringLiteral("ContratoXConvenio");
    l.query = [sit](const RunContext& ctx) {
        // The INNER JOIN on cadconv drops contracts with no agreement. There is no DISTINCT, so a
        // contract linked to two agreements gives two lines.
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveContrato
                               + QStringLiteral(", B.SEQ_ORDCRO AS \"SEQ\", B.ano AS \"ANO_CONV\", B.PR_CODSIT") + kContratos
                               + QStringLiteral(" INNER JOIN cadconv B ON B.numero = A.CODIGO ") + kFiltroContratos
                               + (sit ? QStringLiteral(" AND COALESCE(B.PR_CODSIT,'') <> ''")
                                      : QStringLiteral(" AND COALESCE(B.PR_CODSIT,'') = ''")),
                           entidadeMes(ctx)};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato();
    // The fields added here must match the branch chosen in the query's WHERE. The SIT layout
    // writes the code the filter required to be non-empty; the other writes the sequence and the
    // year.
    if (sit)
        l.fields.push_back(coluna("PR_CODSIT", "S", 9));
    else {
        l.fields.push_back(coluna("SEQ", "N", 9));
        l.fields.push_back(coluna("ANO_CONV", "N", 4));
    }
    return l;
}

// Five UNION branches make up the parties. '5' and '3' both carry the entity's accountant CPF as
// document type 2. '1' is the contractor. '2' covers each partner of the contractor, via
// desfor_socios. '4' covers each CPF in cpfcontratos. UNION, not UNION ALL, folds identical party
// lines.
Layout parteContrato()
{
    Layout l;
    l.name = QStringLiteral("ParteContrato");
    l.query = [](const RunContext& ctx) {
        // Contracts signed in the month, and those with an addendum dated in it.
        const QString selecao = kContratos
            + QStringLiteral(" WHERE E.codaudesp = ? AND ((EXTRACT(MONTH FROM A.DTASSI) = ? AND A.ANO = ?) OR EXISTS "
                             "(SELECT 1 FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = A.CODIGO AND "
                             "EXTRACT(MONTH FROM Z.DTLAN) = ? AND EXTRACT(YEAR FROM Z.DTLAN) = ?))");
        const QString cpfContador = semPontos(QStringLiteral("E.CPF_CONT"));
        // Only the first branch names its columns, because UNION takes the names from it. Branches
        // that join more tables reuse selecao without its leading FROM clause
        // (mid(kContratos.size())), so that their joins sit between FROM and WHERE.
        const QString sql = QStringLiteral("SELECT ") + kChaveContrato + QStringLiteral(", '5' AS \"TIPOPARTE\", 2 AS \"TIPODOC_RESP\", ")
            + cpfContador + QStringLiteral(" AS \"DOC_RESP\"") + kCodigoContrato + selecao + QStringLiteral(" UNION SELECT ")
            + kChaveContrato + QStringLiteral(", '3', 2, ") + cpfContador + kCodigoContrato + selecao
            + QStringLiteral(" UNION SELECT ") + kChaveContrato
            + QStringLiteral(", '1', CASE WHEN F.codtip = 1 THEN 3 WHEN F.codtip = 2 THEN 2 END, ")
            + semPontos(QStringLiteral("F.insmf")) + kCodigoContrato + kContratos
            + QStringLiteral(" INNER JOIN desfor F ON F.codif = A.codif ")
            + selecao.mid(kContratos.size()) + QStringLiteral(" UNION SELECT ") + kChaveContrato
            + QStringLiteral(", '2', CASE WHEN P.codtip = 1 THEN 3 WHEN P.codtip = 2 THEN 2 END, ")
            + semPontos(QStringLiteral("P.insmf")) + kCodigoContrato + kContratos
            + QStringLiteral(" INNER JOIN desfor_socios S ON S.codif = A.codif INNER JOIN desfor P ON P.codif = S.codif_socio ")
            + selecao.mid(kContratos.size()) + QStringLiteral(" UNION SELECT ") + kChaveContrato + QStringLiteral(", '4', 2, ")
            + semPontos(QStringLiteral("C.cpf")) + kCodigoContrato + kContratos
            + QStringLiteral(" INNER JOIN cpfcontratos C ON C.contrato = A.CODIGO ") + selecao.mid(kContratos.size());
        // Five branches each repeat selecao's five placeholders, which makes 25 values. They are
        // bound in the order they appear: entity, month, year, month, year, once per branch.
        QVariantList params;
        for (int i = 0; i < 5; ++i)
            params << ctx.IDPESSOA << ctx.mes.toInt() << ctx.Mexer.toInt() << ctx.mes.toInt() << ctx.Mexer.toInt();
        return LayoutQuery{sql, params};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato()
        + std::vector<FieldSpec>{coluna("TIPOPARTE", "S", 2), coluna("TIPODOC_RESP", "S", 2), coluna("DOC_RESP", "S", 15)};
    // Flags each party whose document kind and digits are not in the people registry.
    l.validate = ParteContrato_MSG;
    return l;
}

// The LEFT JOIN keeps a contract whose contractor is missing from desfor. Its TIPODOC and
// CONTRATADO then come out NULL, while VALCON is still written, as zero when empty. This layout
// has no validation.
Layout valorContratado()
{
    Layout l;
    l.name = QStringLiteral("ValorContratado");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveContrato
                               + QStringLiteral(", '1' AS \"TIPOPARTE\", CASE WHEN F.codtip = 1 THEN 3 WHEN F.codtip = 2 "
                                                "THEN 2 END AS \"TIPODOC\", ")
                               + semPontos(QStringLiteral("F.insmf"))
                               + QStringLiteral(" AS \"CONTRATADO\", CAST(COALESCE(A.VALCON,0) AS NUMERIC(18,2)) AS \"VALCON\"")
                               + kContratos + QStringLiteral(" LEFT JOIN desfor F ON F.codif = A.codif ") + kFiltroContratos,
                           entidadeMes(ctx)};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato()
        + std::vector<FieldSpec>{coluna("TIPOPARTE", "S", 2), coluna("TIPODOC", "S", 2), coluna("CONTRATADO", "S", 15),
                                 coluna("VALCON", "V", 16)};
    return l;
}

Layout recursoOrcamentarioContrato()
{
    Layout l;
    l.name = QStringLiteral("RecursoOrcamentarioContrato");
    l.query = [](const RunContext& ctx) {
        // Selected by the year of the signature; allocations of the same
        // budget line are summed.
        return LayoutQuery{QStringLiteral("SELECT CASE WHEN A.ATAREGPRECO = 'S' THEN '2' ELSE '1' END AS \"TIPOATO\", "
                                          "'1' AS \"TIPOORIG\", A.CONTRATONUM, A.ANO, ")
                               + semPontos(QStringLiteral("TRIM(E.cgc)"))
                               + QStringLiteral(
                                   " AS \"CNPJ\", B.VINCODIGO AS \"FONTE\", "
                                   "SUBSTRING(D.CATEC FROM 1 FOR 1) AS \"CATEGORIA\", SUBSTRING(D.CATEC FROM 3 FOR 1) AS \"GRUPO\", "
                                   "SUBSTRING(D.CATEC FROM 5 FOR 2) AS \"MODALIDADE\", SUBSTRING(D.CATEC FROM 8 FOR 2) AS \"ELEMENTO\", "
                                   "SUBSTRING(D.CATEC FROM 11 FOR 2) AS \"DESDOBRO\", SUBSTRING(D.CATEC FROM 14 FOR 2) AS \"DETALHE\", "
                                   "SUBSTRING(D.CODLO FROM 3 FOR 2) AS \"ORGAO\", SUBSTRING(D.CODLO FROM 5 FOR 2) AS \"UNIDADE\", "
                                   "SUBSTRING(D.CFPRO FROM 1 FOR 2) AS \"FUNCAO\", SUBSTRING(D.CFPRO FROM 4 FOR 3) AS \"SUBFUNCAO\", "
                                   "SUBSTRING(D.CFPRO FROM 8 FOR 4) AS \"PROGRAMA\", SUBSTRING(D.CFPRO FROM 13 FOR 4) AS \"PROJATIV\", "
                                   "CAST(COALESCE(SUM(D.VALOR),0) AS NUMERIC(18,2)) AS \"VALOR\"")
                               + kContratos
                               + QStringLiteral(" INNER JOIN CONTRATOS_DOTACAO D ON D.CONTRATO = A.CODIGO "
                                                "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                                                "WHERE E.codaudesp = ? AND EXTRACT(MONTH FROM A.DTASSI) = ? "
                                                "AND EXTRACT(YEAR FROM A.DTASSI) = ? "
                                                "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18"),
                           entidadeMes(ctx)};
    };
    // These fields come from fixed positions in the stored codes. For a CATEC laid out as
    // "3.3.90.39.01.02", positions 1, 3, 5-6, 8-9, 11-12 and 14-15 give 3, 3, 90, 39, 01 and 02.
    // For a CFPRO of "04.122.0001.2001", they give 04, 122, 0001 and 2001.
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato()
        + std::vector<FieldSpec>{
            coluna("FONTE", "S", 5),      coluna("CATEGORIA", "N", 1), coluna("GRUPO", "N", 1),   coluna("MODALIDADE", "N", 2),
            coluna("ELEMENTO", "N", 2),   coluna("DESDOBRO", "N", 2),  coluna("DETALHE", "N", 2), coluna("ORGAO", "N", 2),
            coluna("UNIDADE", "N", 3),    coluna("FUNCAO", "N", 2),    coluna("SUBFUNCAO", "N", 3), coluna("PROGRAMA", "N", 4),
            coluna("PROJATIV", "N", 4),   coluna("VALOR", "V", 16),
        };
    return l;
}

// The tender's entity code comes from the tender's own company (G), so it can differ from the
// contract's entity. The contract reaches CADLIC through cadlicitacao, so a contract with no
// tender gives no line.
Layout contratoXLicitacao()
{
    Layout l;
    l.name = QStringLiteral("ContratoXLicitacao");
    l.query = [](const RunContext& ctx) {
        // The CASE tries the patterns in order, and the first match wins. A LICIT text matching
        // none of them gives a NULL MODALI.
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveContrato
                               + QStringLiteral(
                                   ", G.codaudesp AS \"EMPRESA_LIC\", C.NUMPRO, C.ANO AS \"ANO_LIC\", "
                                   "CASE WHEN C.LICIT LIKE '%CONVITE%' THEN 1 WHEN C.LICIT LIKE '%TOMADA%' THEN 2 "
                                   "WHEN C.LICIT LIKE '%CONCORR%' THEN 3 WHEN C.LICIT LIKE '%CONCURSO%' THEN 4 "
                                   "WHEN C.LICIT LIKE '%LEILÃO%' THEN 5 WHEN C.LICIT LIKE '%PREGÃO%' THEN 6 "
                                   "WHEN C.LICIT LIKE '%DISPEN%' THEN 7 WHEN C.LICIT LIKE '%INEXIGIB%' THEN 8 END AS \"MODALI\"")
                               + kContratos
                               + QStringLiteral(" INNER JOIN cadlicitacao L ON L.nlicitacao = A.numlic "
                                                "INNER JOIN CADLIC C ON C.numlic = L.numlic "
                                                "INNER JOIN TABEMPRESA G ON G.empresa = C.empresa ")
                               + kFiltroContratos,
                           entidadeMes(ctx)};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveContrato()
        + std::vector<FieldSpec>{coluna("EMPRESA_LIC", "N", 7), coluna("NUMPRO", "S", 9), coluna("ANO_LIC", "N", 4),
                                 coluna("MODALI", "S", 2)};
    return l;
}

// DISTINCT writes one line for each pair of addendum key and contract key, even when the joins
// repeat an addendum.
Layout numeroAditivoContrato()
{
    Layout l;
    l.name = QStringLiteral("NumeroAditivoContrato");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT DISTINCT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato + kAditivos
                               + kFiltroAditivos,
                           entidadeMes(ctx)};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveAditivo() + chaveContrato();
    return l;
}

} // namespace

// The court's kind of an ordinary addendum, from the upper-cased history
// text first and the history code otherwise.
QString tipoAditivoPorHistorico(const QString& historico, const QString& codigo)
{
    // The order of the tests decides mixed texts. For example, "PRORROGAÇÃO E RESCISÃO" gives "5",
    // because PRORROGA is checked before RESCIS. The history code is consulted only when no word
    // matches.
    const QString h = historico.toUpper();
    if (h.contains(QStringLiteral("PRORROGA")) || h.contains(QStringLiteral("ACRÉSCIMO")))
        return QStringLiteral("5");
    if (h.contains(QStringLiteral("DIMINUI")))
        return QStringLiteral("6");
    if (h.contains(QStringLiteral("EQUIL")))
        return QStringLiteral("1");
    if (h.contains(QStringLiteral("OUTROS")))
        return QStringLiteral("99");
    if (h.contains(QStringLiteral("RESCIS")))
        return QStringLiteral("10");
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // The code is accepted only in its plain decimal form, within 1..11 or equal to 99. "7" gives
    // "7". "07" gives "99", because QString::number(7) is "7". "12", an empty code or a non-number
    // also give "99".
    if (ok && QString::number(n) == codigo && ((n >= 1 && n <= 11) || n == 99))
        return codigo;
    return QStringLiteral("99");
}

namespace {

// There are three UNION ALL branches. Ordinary addenda map their history code to TIPOADITIVO and
// leave TIPO NULL. Each combined '98' addendum is sent twice: once as TIPOADITIVO '1' with TIPO
// '5', and once as '4' with '2'.
Layout aditivoContrato()
{
    Layout l;
    l.name = QStringLiteral("AditivoContrato");
    l.query = [](const RunContext& ctx) {
        // Ordinary addenda, then the combined term-and-value ones ('98')
        // once as a term addendum and once as a value addendum.
        const QString comum = kCodigoContrato + QStringLiteral(", D.DTLAN, D.tipohist, ") + kCodigoHistorico
            + QStringLiteral(" AS \"CODHIST\", ") + kAssinante + kAditivos + kFiltroAditivos;
        // Codes '1','2','3','11' map to '4'; '5','6' to '1'; '7' to '2'; '8' to '3'; '9','10' to
        // '5'; anything else to '99'. IS DISTINCT FROM keeps addenda with a NULL history code in
        // this branch, where a plain <> would drop them.
        const QString sql = QStringLiteral("SELECT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato
            + QStringLiteral(", CAST(TRIM(CASE WHEN ") + kCodigoHistorico + QStringLiteral(" IN ('1','2','3','11') THEN '4' WHEN ")
            + kCodigoHistorico + QStringLiteral(" IN ('5','6') THEN '1' WHEN ") + kCodigoHistorico
            + QStringLiteral(" = '7' THEN '2' WHEN ") + kCodigoHistorico + QStringLiteral(" = '8' THEN '3' WHEN ")
            + kCodigoHistorico
            + QStringLiteral(" IN ('9','10') THEN '5' ELSE '99' END) AS VARCHAR(2)) AS \"TIPOADITIVO\", "
                             "CAST(NULL AS VARCHAR(2)) AS \"TIPO\"")
            + comum + QStringLiteral(" AND ") + kCodigoHistorico + QStringLiteral(" IS DISTINCT FROM '98'")
            + QStringLiteral(" UNION ALL SELECT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato
            + QStringLiteral(", '1', '5'") + comum + QStringLiteral(" AND ") + kCodigoHistorico + QStringLiteral(" = '98'")
            + QStringLiteral(" UNION ALL SELECT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato
            + QStringLiteral(", '4', '2'") + comum + QStringLiteral(" AND ") + kCodigoHistorico + QStringLiteral(" = '98'");
        // Each of the three branches holds the three placeholders of kFiltroAditivos, so entity,
        // month and year are appended three times, nine values in all.
        QVariantList params;
        for (int i = 0; i < 3; ++i)
            params << entidadeMes(ctx);
        return LayoutQuery{sql, params};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveAditivo()
        + std::vector<FieldSpec>{
            coluna("TIPOADITIVO", "S", 2),
            nomeado("TIPO", calculado("S", 2,
                      [](const db::Row& r, RowContext&) {
                          // TIPO is non-null only on the two '98' branches, which fix it in SQL.
                          // Ordinary addenda derive it from the history text and the trimmed code.
                          if (!r.isNull(QStringLiteral("TIPO")))
                              return txt(r, "TIPO");
                          return tipoAditivoPorHistorico(txt(r, "TIPOHIST"), txt(r, "CODHIST").trimmed());
                      })),
        }
        + chaveContrato() + assinante() + std::vector<FieldSpec>{coluna("DTLAN", "DTRACO", 10)};
    l.validate = AditivoContrato_MSG;
    return l;
}

// Value, term and other addenda: the addenda of the given history codes.
Layout aditivoPorCodigo(const char* nome, const QString& codigos, const QString& colunas, const std::vector<FieldSpec>& fim,
                        std::function<FieldSpec()> tipoAditivo, std::function<FieldSpec()> tipoOper)
{
    // The codes are spliced into the SQL text as a literal IN list, not bound. Each caller here
    // passes a fixed list of quoted codes, and the rows are filtered by those codes.
    Layout l;
    l.name = QString::fromLatin1(nome);
    // The lambda captures the codes and the extra columns by value, so the query text can be
    // rebuilt after the arguments are gone.
    l.query = [codigos, colunas](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato
                               + kCodigoContrato + QStringLiteral(", ") + kCodigoHistorico
                               + QStringLiteral(" AS \"CODHIST\", ") + kAssinante + colunas + kAditivos + kFiltroAditivos
                               + QStringLiteral(" AND ") + kCodigoHistorico + QStringLiteral(" IN (") + codigos
                               + QStringLiteral(")"),
                           entidadeMes(ctx)};
    };
    // The two factories are called once, here, when the field list is built. They supply the fixed
    // TIPOADITIVO field and the TIPOOPER field for this kind of addendum.
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveAditivo() + std::vector<FieldSpec>{tipoAditivo(), tipoOper()}
        + chaveContrato() + assinante() + fim;
    l.validate = AditivoContrato_MSG;
    return l;
}

// TIPOOPER of a value or term addendum: the history code, or `combinado`
// for a combined ('98') addendum.
FieldSpec tipoOperacao(const char* combinado)
{
    // For example, with combinado "2", a CODHIST of "3" is written as "3" and a CODHIST of "98" as
    // "2". The code is trimmed before it is compared.
    const QString c = QString::fromLatin1(combinado);
    return nomeado("TIPOOPER", calculado("S", 2, [c](const db::Row& r, RowContext&) {
        const QString codigo = txt(r, "CODHIST").trimmed();
        return codigo == QStringLiteral("98") ? c : codigo;
    }));
}

// VALOR_ATUAL adds only this addendum's value to the contract's VALCON, not the values of earlier
// addenda. For example, VALCON 1000.00 with VALOR 250.00 gives 1250.00. TIPOADITIVO is always "4",
// matching aditivoContrato's mapping of codes 1, 2, 3 and 11.
Layout aditivoValorContrato()
{
    // A missing value counts as zero in both amounts.
    return aditivoPorCodigo(
        "AditivoValorContrato", QStringLiteral("'1','2','3','11','98'"),
        QStringLiteral(", CAST(COALESCE(D.VALOR,0) AS NUMERIC(18,2)) AS \"VALOR\", "
                       "CAST(COALESCE(A.VALCON,0) + COALESCE(D.VALOR,0) AS NUMERIC(18,2)) AS \"VALOR_ATUAL\""),
        {coluna("VALOR", "V", 16), coluna("VALOR_ATUAL", "V", 16)}, [] { return fixo("S", 2, "4"); },
        [] { return tipoOperacao("2"); });
}

// This covers codes '5' and '6', plus the combined '98', which is written with TIPOOPER "5".
// TIPOADITIVO is fixed at "1", as in aditivoContrato's mapping of 5 and 6.
Layout aditivoPrazoContrato()
{
    return aditivoPorCodigo(
        "AditivoPrazoContrato", QStringLiteral("'5','6','98'"),
        QStringLiteral(", D.dataencerramento, SUBSTRING(D.DESCRICAO FROM 1 FOR 250) AS \"DESCR\""),
        {coluna("DATAENCERRAMENTO", "DTRACO", 10), coluna("DESCR", "S", 250)}, [] { return fixo("S", 2, "1"); },
        [] { return tipoOperacao("5"); });
}

// Only history code '99' is selected, and TIPOOPER is the CODHIST column as read, so it is always
// that code.
Layout outroAditivoContrato()
{
    return aditivoPorCodigo("OutroAditivoContrato", QStringLiteral("'99'"),
                            QStringLiteral(", SUBSTRING(D.DESCRICAO FROM 1 FOR 250) AS \"DESCR\""), {coluna("DESCR", "S", 250)},
                            [] { return fixo("S", 2, "99"); }, [] { return coluna("CODHIST", "S", 2); });
}

// CODIGO is selected but is not a field. It is there only for the how-to-fix text of
// PublicacaoContrato_MSG.
Layout publicacaoContrato()
{
    Layout l;
    l.name = QStringLiteral("PublicacaoContrato");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveContrato
                               + QStringLiteral(", A.tce_codorgaooficial AS \"CDORGAOOFICIAL\", A.DTPUBL") + kCodigoContrato + kContratos
                               + kFiltroContratos,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("TIPOATO", "N", 1),
        coluna("TIPOORIG", "N", 1),
        coluna("CONTRATONUM", "S", 9),
        coluna("ANO", "N", 4),
        coluna("CNPJ", "S", 15),
        coluna("CDORGAOOFICIAL", "S", 7),
        coluna("DTPUBL", "DTRACO", 10),
    };
    l.validate = PublicacaoContrato_MSG;
    return l;
}

// The addendum's publication date column dtpublicacao is written through the DTPUBLICACAO field.
// CODIGO again serves only the validation message.
Layout publicacaoAditivoContrato()
{
    Layout l;
    l.name = QStringLiteral("PublicacaoAditivoContrato");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT ") + kChaveAditivo + QStringLiteral(", ") + kChaveContrato
                               + QStringLiteral(", D.tce_codorgaooficial AS \"CDORGAOOFICIAL\", D.dtpublicacao") + kCodigoContrato
                               + kAditivos
                               + kFiltroAditivos,
                           entidadeMes(ctx)};
    };
    l.fields = std::vector<FieldSpec>{idpessoa()} + chaveAditivo()
        + std::vector<FieldSpec>{
            coluna("TIPOATO", "N", 1),
            coluna("TIPOORIG", "N", 1),
            coluna("CONTRATONUM", "S", 9),
            coluna("ANO", "N", 4),
            coluna("CNPJ", "S", 15),
            coluna("CDORGAOOFICIAL", "S", 7),
            coluna("DTPUBLICACAO", "DTRACO", 10),
        };
    l.validate = PublicacaoAditivoContrato_MSG;
    return l;
}

// The people registry as the parties' check reads it: (document kind,
// document digits). Read once per run.
using IndicePessoas = std::set<std::pair<QString, QString>>;

// Strips the separators first and trims after, so only outer spaces go. For example, " 123.456-7 "
// becomes "1234567".
QString digitosDocumento(QString doc)
{
    doc.remove(QChar('.')).remove(QChar('-')).remove(QChar('/'));
    return doc.trimmed();
}

// The registry is read on the first call of a run and kept in the context's cache under this key.
// Later checks in the same run reuse it. The document kind is trimmed so it compares equal to the
// trimmed TIPODOC_RESP of a row.
const IndicePessoas& indicePessoas(RowContext& c)
{
    return c.cache().get<IndicePessoas>(QStringLiteral("Contratos.IndicePessoas"), [&c] {
        IndicePessoas indice;
        for (const db::Row& r : c.lookup(QStringLiteral("SELECT TIPODOC, DOC FROM PR_PESSOAAM")))
            indice.emplace(txt(r, "TIPODOC").trimmed(), digitosDocumento(txt(r, "DOC")));
        return indice;
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Validation routines

bool Contrato_MSG(const db::Row& r, RowContext& c)
{
    // This is reached only for contracts with ANO above 2012, because contrato() puts the year
    // test first in a short-circuit &&. Every failing check logs its own message. The result is
    // true when at least one failed.
    const QString arq = QStringLiteral("Contrato");
    // The how-to-fix text shows the contract code cut at its first slash.
    const QString resolver = contratoN(antesDaBarra(txt(r, "CODIGO")));
    const QString numero = txt(r, "CONTRATONUM");
    bool erro = false;
    if (numero.trimmed().isEmpty()) {
        c.msg.Log(arq, QStringLiteral("O Número Detalhado do Contrato não pode ser vazio."), resolver, c.SEQ);
        erro = true;
    }
    // This check runs even when the number is empty, so a number can be flagged both as empty and
    // as holding a slash.
    if (numero.contains(QChar('/'))) {
        c.msg.Log(arq, QStringLiteral("O Número Detalhado do Contrato possui caracter inválido."), resolver, c.SEQ);
        erro = true;
    }
    if (txt(r, "REGEXE").trimmed().isEmpty()) {
        c.msg.Log(arq, QStringLiteral("O campo Regime de Execução não foi informado."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

// A party passes when its (trimmed kind, document digits) pair is in the people registry.
// Otherwise one message is logged, naming the whole contract code and the document as the row
// holds it.
bool ParteContrato_MSG(const db::Row& r, RowContext& c)
{
    const QString tipo = txt(r, "TIPODOC_RESP").trimmed();
    const QString doc = txt(r, "DOC_RESP");
    // A count above zero means the pair was found, so the row is not an error and false is
    // returned.
    if (indicePessoas(c).count({tipo, digitosDocumento(doc)}) > 0)
        return false;
    c.msg.Log(QStringLiteral("ParteContrato"),
              QStringLiteral("A combinação entre o Tipo e Número do Documento da Parte não existe na tabela de Pessoas"),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR + QStringLiteral(" (CONTRATO Nº ") + txt(r, "CODIGO")
                  + CR + QStringLiteral(" (DOCUMENTO Nº ") + doc + QStringLiteral(")"),
              c.SEQ);
    return true;
}

// Used by AditivoContrato and by the three layouts built with aditivoPorCodigo. An addendum fails
// only when its signer's document is blank, and the message shows the whole contract code.
bool AditivoContrato_MSG(const db::Row& r, RowContext& c)
{
    if (!txt(r, "DOC_RESP").trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("AditivoContrato"), QStringLiteral("CPF do Assinante não informado."),
              contratoN(txt(r, "CODIGO")), c.SEQ);
    return true;
}

// The contract must name its official publication body. The how-to-fix text cuts the code at the
// slash, as Contrato_MSG does.
bool PublicacaoContrato_MSG(const db::Row& r, RowContext& c)
{
    if (!txt(r, "CDORGAOOFICIAL").trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("PublicacaoContrato"), QStringLiteral("Contrato não possui o Órgão Oficial informado."),
              contratoN(antesDaBarra(txt(r, "CODIGO"))), c.SEQ);
    return true;
}

// This is the addendum version of the publication check. It points to the addenda tab and shows
// the whole contract code.
bool PublicacaoAditivoContrato_MSG(const db::Row& r, RowContext& c)
{
    if (!txt(r, "CDORGAOOFICIAL").trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("PublicacaoAditivoContrato"),
              QStringLiteral("Aditivo de Contrato não possui o Órgão Oficial informado."),
              QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS - ABA ADITAMENTOS ") + CR + QStringLiteral(" (CONTRATO Nº ")
                  + txt(r, "CODIGO") + QStringLiteral(")"),
              c.SEQ);
    return true;
}

// Registers eighteen layouts. AditivoCessaoContrato, AditivoSubContratacao,
// AditivoRescisaoContrato and AditivoRedimensionamentoContrato come from vazio. Both
// ContratoXConvenio variants are added: the plain one near the start, the SIT one last.
void registerContratos(LayoutRegistry& registry)
{
    registry.add(contrato());
    registry.add(contratoXConvenio(false));
    registry.add(parteContrato());
    registry.add(valorContratado());
    registry.add(recursoOrcamentarioContrato());
    registry.add(contratoXLicitacao());
    registry.add(numeroAditivoContrato());
    registry.add(aditivoContrato());
    registry.add(aditivoValorContrato());
    registry.add(aditivoPrazoContrato());
    registry.add(vazio("AditivoCessaoContrato"));
    registry.add(vazio("AditivoSubContratacao"));
    registry.add(vazio("AditivoRescisaoContrato"));
    registry.add(vazio("AditivoRedimensionamentoContrato"));
    registry.add(outroAditivoContrato());
    registry.add(publicacaoContrato());
    registry.add(publicacaoAditivoContrato());
    registry.add(contratoXConvenio(true));
}

} // namespace vestra::remessa
