// The daily package's planning and budget files: the budget tables the day's
// commitments refer to and the budget alterations of the range of days.
#include "daily/DiarioComum.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "format/TextCleaning.h"
#include "remessa/layouts/PlanejamentoLDO.h"

namespace vestra::daily {

using remessa::FieldSpec;
using remessa::Layout;
using remessa::LayoutQuery;
using remessa::RowContext;
using remessa::RunContext;
using remessa::calculado;
using remessa::coluna;
using remessa::idpessoa;
using remessa::pronto;
using maintenance::LeiAtoChaves;

namespace {

// The entity's rows of a table keyed by the local entity number.
QString daEntidade(const char* alias)
{
    // Builds a join fragment that limits the table under `alias` to one entity through TABEMPRESA,
    // for example " JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.CODAUDESP = ? ". It adds one
    // `?`, so the caller must put the entity number in the parameter list at that placeholder's
    // position. The leading and trailing spaces let it sit between fragments that have none. The
    // alias E is fixed, so a SELECT using it must not name another table E.
    return QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = %1.EMPRESA AND E.CODAUDESP = ? ").arg(QString::fromLatin1(alias));
}

// Reads the entity number from the run's IDPESSOA text; QString::toLongLong gives 0 for
// non-numeric text, and then the CODAUDESP filters match only entities coded 0.
qint64 entidade(const RunContext& run) { return run.IDPESSOA.toLongLong(); }

// Concatenates the field groups in the order given, so the output record's field order is the
// order of the groups and of the fields within each.
std::vector<FieldSpec> juntar(std::initializer_list<std::vector<FieldSpec>> grupos)
{
    std::vector<FieldSpec> out;
    for (const auto& g : grupos)
        out.insert(out.end(), g.begin(), g.end());
    return out;
}

// Expense classification fields: category and group of one digit each, modality and element of
// two, then two fixed "00" fields that the queries never supply.
std::vector<FieldSpec> classificacaoDespesa()
{
    return {coluna("CATEGORIA", "N", 1), coluna("GRUPO", "N", 1), coluna("MODALIDADE", "N", 2), coluna("ELEMENTO", "N", 2),
            constante("00"), constante("00")};
}

// Functional classification fields with widths 2, 3, 2, 3, 4 and 4. The queries that use it select
// these columns through kClassificacao.
std::vector<FieldSpec> classificacaoFuncional()
{
    return {coluna("ORGAO", "N", 2), coluna("UNIDADE", "N", 3), coluna("FUNCAO", "N", 2),
            coluna("SUBFUNCAO", "N", 3), coluna("PROGRAMA", "N", 4), coluna("PROJATIV", "N", 4)};
}

// One column list is used for SELECT, GROUP BY and ORDER BY alike, so the three stay in step.
// Selecting C.ORGAO gives a result column named ORGAO, which is the name the field specs read.
const char* const kClassificacao =
    "C.ORGAO, C.UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
    "C.VINCODIGO";

// Lines whose application code is one of the registry's.
const char* const kComFonte = " JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO ";

// The run's Mexer value serves as the year key for every law and act lookup in the registry.
QString ano(RowContext& c) { return c.run.Mexer; }

// ---------------------------------------------------------------------------
// FonteReceita

Layout fonteReceita()
{
    // Lists the application codes flagged TIPOREENVIO '2013' and not yet sent, joined to their
    // standard source. NULLIF(TRIM(...), '') turns a blank VINCODIGO_TCE2 into NULL, so the CAST
    // does not fail and the inner join drops that code. The query has no parameters and no entity
    // join, so it covers the whole database.
    Layout l = layoutDiario(
        "FonteReceita",
        [](const RunContext&, const ContextoDiario&) {
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT V.VINCODIGO, P.FONTE AS FONTEPADRAO, P.ORIGEM, P.APLICACAO, P.DESDOBRAMENTO, P.DETALHAMENTO, "
                "F.NOME_FONTE FROM VINCODIGO V JOIN PR_ASSOCIAFONTES P ON P.CODIGO = CAST(NULLIF(TRIM(V.VINCODIGO_TCE2), '') AS INTEGER) "
                "JOIN PR_FONTEPADRAO F ON F.FONTE = P.FONTE "
                "WHERE COALESCE(V.TIPOREENVIO, '') = '2013' AND COALESCE(V.ENVIADO_TCE, 'N') <> 'S' ORDER BY V.VINCODIGO"), {}};
        },
        {idpessoa(), coluna("VINCODIGO", "S", 5), coluna("FONTEPADRAO", "S", 5), coluna("ORIGEM", "N", 2),
         coluna("APLICACAO", "N", 2), coluna("DESDOBRAMENTO", "N", 2), coluna("DETALHAMENTO", "N", 2),
         coluna("NOME_FONTE", "S", 250)});
    // A source goes to the court once, in whichever package writes it first.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // Runs once per written row and marks its VINCODIGO as sent, so the ENVIADO_TCE filter
        // above leaves it out of later runs.
        c.exec(QStringLiteral("UPDATE VINCODIGO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.VINCODIGO = ?"), {r.text(QStringLiteral("VINCODIGO"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// ConsolidacaoLOA

Layout consolidacaoLOA()
{
    Layout l = layoutDiario(
        "ConsolidacaoLOA",
        [](const RunContext& run, const ContextoDiario&) {
            // The executive consolidates every entity of the database.
            const int todas = run.TIPO_IDPESSOA.trimmed() == QStringLiteral("1") ? 1 : 0;
            // The same flag and entity pair is bound to each of the three UNION branches. With
            // todas = 1 the `? = 1` test passes every entity; otherwise only CODAUDESP = e passes.
            const qint64 e = entidade(run);
            // Tags each amount with an operation code: 1 for RECORC.TOTOR, 2 for DESORC.DOTAC, and
            // for CROTRAN either 4 when STATUS contains 'REPASSAR' or 3 otherwise. It then sums
            // per entity and operation. For example, with todas 0 and e 123, two CROTRAN rows of
            // 10 and 5 with no 'REPASSAR' give one row (123, 3, 15.00). The six parameters follow
            // the placeholders in textual order.
            return LayoutQuery{QStringLiteral(
                "SELECT X.CODAUDESP, X.OPER, CAST(COALESCE(SUM(X.TOTAL), 0) AS NUMERIC(18,2)) AS TOTAL FROM ("
                "SELECT E.CODAUDESP, CASE WHEN A.STATUS CONTAINING 'REPASSAR' THEN 4 ELSE 3 END AS OPER, A.TOTAL "
                "FROM CROTRAN A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA WHERE (? = 1 OR E.CODAUDESP = ?) "
                "UNION ALL SELECT E.CODAUDESP, 2, A.DOTAC FROM DESORC A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                "WHERE (? = 1 OR E.CODAUDESP = ?) "
                "UNION ALL SELECT E.CODAUDESP, 1, A.TOTOR FROM RECORC A JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
                "WHERE (? = 1 OR E.CODAUDESP = ?)) X GROUP BY X.CODAUDESP, X.OPER ORDER BY X.CODAUDESP, X.OPER"),
                {todas, e, todas, e, todas, e}};
        },
        {idpessoa(),
         nomeado("lei do orcamento", calculado("S", 7, [](const db::Row&, RowContext& c) { return LeiAtoChaves::codigoDe(leis(c).porEscopoCod(3, ano(c))); })),
         coluna("CODAUDESP", "S", 7), coluna("OPER", "S", 2), coluna("TOTAL", "V", 16)});
    // The law field above gives every row the same code, found by scope 3 and the run year. The
    // layout's check is ConsolidacaoLOA_MSG.
    l.validate = remessa::ConsolidacaoLOA_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Orgao, Unidade, ProgramaLOA, ProjetoAtividade

Layout orgao()
{
    // Lists organs whose lines are in DESDIS, plus organs found only in PPA_ACOES, leaving out
    // PODER '99'. The NOT EXISTS looks at DESDIS rows of every entity, because Z has no entity
    // join. The `? = 1` is bound to d.mesInicio, so rows come only when the range starts in month
    // 1. The parameters alternate entity and month, in that order, for each branch. A missing
    // TABORGAO row leaves NOME null because of the LEFT JOIN.
    return layoutDiario(
        "Orgao",
        [](const RunContext& run, const ContextoDiario& d) {
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT A.ORGAO AS CODORGAO, B.NOME FROM DESDIS A") + daEntidade("A") + QStringLiteral(
                "LEFT JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO WHERE A.PODER <> '99' AND ? = 1 "
                "UNION SELECT DISTINCT A.ORGAO, B.NOME FROM PPA_ACOES A") + daEntidade("A") + QStringLiteral(
                "LEFT JOIN TABORGAO B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO WHERE A.PODER <> '99' AND ? = 1 "
                "AND NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PODER = A.PODER AND Z.ORGAO = A.ORGAO) ORDER BY 1"),
                {entidade(run), d.mesInicio, entidade(run), d.mesInicio}};
        },
        {idpessoa(), coluna("CODORGAO", "N", 2), exercicio(), coluna("NOME", "S", 80)});
}

Layout unidade()
{
    // Same construction as the organ list, keyed by organ and unit. It too yields rows only when
    // d.mesInicio is 1, and UNION removes pairs that both branches return.
    return layoutDiario(
        "Unidade",
        [](const RunContext& run, const ContextoDiario& d) {
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT A.ORGAO AS CODORGAO, A.UNIDADE AS CODUNID, B.NOME FROM DESDIS A") + daEntidade("A") + QStringLiteral(
                "LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE "
                "WHERE A.PODER <> '99' AND ? = 1 "
                "UNION SELECT DISTINCT A.ORGAO, A.UNIDADE, B.NOME FROM PPA_ACOES A") + daEntidade("A") + QStringLiteral(
                "LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE "
                "WHERE A.PODER <> '99' AND ? = 1 AND NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PODER = A.PODER "
                "AND Z.ORGAO = A.ORGAO AND Z.UNIDADE = A.UNIDADE) ORDER BY 1, 2"),
                {entidade(run), d.mesInicio, entidade(run), d.mesInicio}};
        },
        {idpessoa(), coluna("CODORGAO", "N", 2), coluna("CODUNID", "N", 3), exercicio(), coluna("NOME", "S", 80)});
}

// Programs used by the entity's DESDIS lines, plus PPA programs absent from DESDIS. There is no
// month gate here, so the list comes with every range. Each branch's daEntidade takes one entity
// parameter.
Layout programaLOA()
{
    return layoutDiario(
        "ProgramaLOA",
        [](const RunContext& run, const ContextoDiario&) {
            return LayoutQuery{QStringLiteral("SELECT DISTINCT A.PROGRAMA FROM TABPROGRAMA A JOIN DESDIS B ON B.PROGRAMA = A.PROGRAMA")
                                   + daEntidade("B")
                                   + QStringLiteral("UNION SELECT DISTINCT P.PROGRAMA FROM PPA_ACOES A JOIN PPA_PROGRAMA P "
                                                    "ON P.CODPROG = A.CODPROG") + daEntidade("A")
                                   + QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.PROGRAMA = P.PROGRAMA) ORDER BY 1"),
                               {entidade(run), entidade(run)}};
        },
        {idpessoa(), coluna("PROGRAMA", "N", 4), exercicio()});
}

// Unsent projects or activities from the entity's DESDIS lines, plus PPA actions with no DESDIS
// line on the same full classification path. P is LEFT JOINed, so when an action has no
// PPA_PROGRAMA row, P.PROGRAMA is NULL. Then Z.PROGRAMA = P.PROGRAMA is never true, NOT EXISTS
// holds, and the action is kept.
Layout projetoAtividade()
{
    Layout l = layoutDiario(
        "ProjetoAtividade",
        [](const RunContext& run, const ContextoDiario&) {
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT T.PROJATIV, T.NOME FROM TABPROJATIV T JOIN DESDIS A ON A.PROJATIV = T.PROJATIV")
                + daEntidade("A") + QStringLiteral("WHERE COALESCE(T.ENVIADO_TCE, 'N') <> 'S' "
                "UNION SELECT DISTINCT T.PROJATIV, T.NOME FROM PPA_ACOES A JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV "
                "LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG") + daEntidade("A") + QStringLiteral(
                "WHERE COALESCE(T.ENVIADO_TCE, 'N') <> 'S' AND NOT EXISTS (SELECT 1 FROM DESDIS Z WHERE Z.UNIDADE = A.UNIDADE "
                "AND Z.ORGAO = A.ORGAO AND Z.FUNCAO = A.FUNCAO AND Z.SUBFUNCAO = A.SUBFUNCAO AND Z.PROGRAMA = P.PROGRAMA "
                "AND Z.PROJATIV = A.PROJATIV) ORDER BY 1"),
                {entidade(run), entidade(run)}};
        },
        {idpessoa(), coluna("PROJATIV", "N", 4), exercicio(), coluna("NOME", "S", 250)});
    // Marks each written PROJATIV as sent. Both UNION branches skip sent rows, so each project or
    // activity is written in one run only.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        c.exec(QStringLiteral("UPDATE TABPROJATIV Z SET Z.ENVIADO_TCE = 'S' WHERE Z.PROJATIV = ?"), {r.toInt64(QStringLiteral("PROJATIV"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// PlanoDespOrcamentaria

Layout planoDespOrcamentaria()
{
    Layout l = layoutDiario(
        "PlanoDespOrcamentaria",
        [](const RunContext&, const ContextoDiario&) {
            // Only valid expense accounts not yet sent, in CATECSUB order. The query has no entity
            // filter.
            return LayoutQuery{QStringLiteral("SELECT A.CATECSUB, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, "
                                              "A.SUBDESDOBRO, A.NOME, A.TIPO_CAT FROM TABCATEC_SUB A "
                                              "WHERE A.VALIDO = 'S' AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' ORDER BY A.CATECSUB"),
                               {}};
        },
        {idpessoa(), coluna("CATEGORIA", "N", 1), coluna("GRUPO", "N", 1), coluna("MODALIDADE", "N", 2),
         coluna("ELEMENTO", "N", 2), coluna("DESDOBRO", "N", 2), coluna("SUBDESDOBRO", "N", 2), exercicio(),
         nomeado("NOME", calculado("S", 250, [](const db::Row& r, RowContext&) { return format::TiraEnter(r.text(QStringLiteral("NOME"))); })),
         nomeado("TIPO_CAT", calculado("S", 1, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("TIPO_CAT")).trimmed(); }))});
    // Flags the row's CATECSUB as sent, so the account is not listed again. The NOME and TIPO_CAT
    // fields are rewritten from the row: NOME through format::TiraEnter, TIPO_CAT trimmed.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        c.exec(QStringLiteral("UPDATE TABCATEC_SUB Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CATECSUB = ?"), {r.text(QStringLiteral("CATECSUB"))});
    };
    l.validate = remessa::PlanoDespOrcamentaria_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Forecasts

Layout previsaoInicialDespesa()
{
    // Sums the initial appropriation per classification and source, keeping only lines with EXTRA
    // 'N' and a non-zero DOTAC. The kComFonte join drops lines whose source pair is missing from
    // VINCODIGO. The single parameter is the entity for daEntidade. The record places the constant
    // "1" after the exercise field and before the functional classification.
    Layout l = layoutDiario(
        "PrevisaoInicialDespesa",
        [](const RunContext& run, const ContextoDiario&) {
            return LayoutQuery{QStringLiteral("SELECT ") + QLatin1String(kClassificacao)
                                   + QStringLiteral(", CAST(COALESCE(SUM(C.DOTAC), 0) AS NUMERIC(18,2)) AS DOTAC FROM DESDIS C")
                                   + QLatin1String(kComFonte) + daEntidade("C")
                                   + QStringLiteral("WHERE C.EXTRA = 'N' AND C.DOTAC <> 0 GROUP BY ") + QLatin1String(kClassificacao)
                                   + QStringLiteral(" ORDER BY ") + QLatin1String(kClassificacao),
                               {entidade(run)}};
        },
        juntar({{idpessoa()}, classificacaoDespesa(), {exercicio(), constante("1")}, classificacaoFuncional(),
                {coluna("VINCODIGO", "S", 5), coluna("DOTAC", "V", 16)}}));
    l.validate = remessa::PrevisaoInicialDespesa_MSG;
    return l;
}

Layout atualizacaoPrevisaoDespesa()
{
    return layoutDiario(
        "AtualizacaoPrevisaoDespesa",
        [](const RunContext& run, const ContextoDiario& d) {
            // The appropriation of a line counts once, however many movements
            // the line has in the range.
            QVariantList p{entidade(run)};
            // The inner query groups each FICHA's movements by the month and year of B.DTLAN, and
            // carries C.DOTAC in the group key, so DOTAC appears once per ficha and month. The
            // outer query adds DOTAC and the movement sum across fichas sharing the
            // classification. For example, a ficha with DOTAC 1000 and March movements of 200 and
            // -50 gives DOTAC 1150 for month 3. A line with no movement in the range produces no
            // row, because of the inner join to DESALD.
            const QString sql = QStringLiteral(
                "SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, "
                "MESLANC, ANOLANC, CATEC, CAST(COALESCE(SUM(DOTAC), 0) + COALESCE(SUM(MOVIMENTO), 0) AS NUMERIC(18,2)) AS DOTAC "
                "FROM (SELECT C.FICHA, ") + QLatin1String(kClassificacao) + QStringLiteral(
                ", EXTRACT(MONTH FROM B.DTLAN) AS MESLANC, EXTRACT(YEAR FROM B.DTLAN) AS ANOLANC, C.CATEC, C.DOTAC, "
                "SUM(B.VALOR) AS MOVIMENTO FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA") + QLatin1String(kComFonte)
                + daEntidade("C") + QStringLiteral("WHERE C.EXTRA = 'N' AND C.DOTAC <> 0") + intervaloDoAno("B.DTLAN", run, d, p)
                + QStringLiteral("GROUP BY C.FICHA, ") + QLatin1String(kClassificacao) + QStringLiteral(
                ", EXTRACT(MONTH FROM B.DTLAN), EXTRACT(YEAR FROM B.DTLAN), C.CATEC, C.DOTAC) L "
                "GROUP BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, "
                "MESLANC, ANOLANC, CATEC ORDER BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                "MODALIDADE, ELEMENTO, VINCODIGO, MESLANC, CATEC");
            // p begins with the entity because daEntidade's placeholder comes before whatever
            // placeholders intervaloDoAno adds to the text and to p.
            return LayoutQuery{sql, p};
        },
        juntar({{idpessoa()}, classificacaoDespesa(), {exercicio(), constante("5"), constante("1")}, classificacaoFuncional(),
                {coluna("VINCODIGO", "S", 5), coluna("DOTAC", "V", 16), coluna("MESLANC", "N", 2), coluna("ANOLANC", "N", 4)}}));
}

// ---------------------------------------------------------------------------
// Alterations

// Resource and credit types of a movement (B) on its line (C). `positivo`
// gives the credit type 3 only to positive movements, else to any non-zero one.
QString tiposAlteracao(bool positivo)
{
    // TIPORECURSO keeps IE up to 5 and turns anything above 5 into 1. For TIPOCREDITO the WHEN
    // order decides: IE above 5 with a qualifying value gives 3; otherwise a zero-DOTAC line with
    // CREDITO 'ES' gives 2 and one with 'EX' gives 6; anything else gives 1. For example, IE 7
    // with VALOR -100 gives 3 when positivo is false ("<>") but falls through to the DOTAC tests
    // when it is true (">").
    return QStringLiteral("CASE WHEN B.IE > 5 THEN 1 ELSE B.IE END AS TIPORECURSO, "
                          "CASE WHEN B.IE > 5 AND B.VALOR %1 0 THEN 3 WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' THEN 2 "
                          "WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' THEN 6 ELSE 1 END AS TIPOCREDITO")
        .arg(positivo ? QStringLiteral(">") : QStringLiteral("<>"));
}

// The decree's act (type 3) in the registry.
FieldSpec atoDecreto()
{
    // Resolves the row's DECRETO through the CADDECRETO registry as act type 3 for the run year.
    // Every query that uses this field must select a DECRETO column.
    return nomeado("decreto", calculado("S", 7, [](const db::Row& r, RowContext& c) {
        return LeiAtoChaves::codigoDe(leis(c).porCodigo(r.text(QStringLiteral("DECRETO")), QStringLiteral("CADDECRETO"), 3, ano(c)));
    }));
}

Layout leiCreditoAdicional()
{
    Layout l = layoutDiario(
        "LeiCreditoAdicional",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p{entidade(run)};
            // Sums movements per decree, resource type and credit type, skipping decrees whose LEI
            // appears in PARAMORC. The range filter is on the decree date D.DTLAN, not the
            // movement date. HAVING drops groups that net to zero, and ABS reports the rest as
            // positive. For example, +500 and -500 in one group vanish, while -300 alone becomes
            // 300.
            const QString sql = QStringLiteral(
                "SELECT DECRETO, TIPORECURSO, TIPOCREDITO, CAST(ABS(SUM(VALOR)) AS NUMERIC(18,2)) AS VALOR "
                "FROM (SELECT B.DECRETO, ") + tiposAlteracao(true) + QStringLiteral(
                ", COALESCE(B.VALOR, 0) AS VALOR FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA "
                "JOIN CADDECRETO D ON D.DECRETO = B.DECRETO") + daEntidade("C") + QStringLiteral(
                "WHERE NOT EXISTS (SELECT 1 FROM PARAMORC Z WHERE Z.LEI = D.LEI)") + intervaloDoAno("D.DTLAN", run, d, p)
                + QStringLiteral(") X GROUP BY DECRETO, TIPORECURSO, TIPOCREDITO HAVING SUM(VALOR) <> 0 "
                                 "ORDER BY DECRETO, TIPORECURSO, TIPOCREDITO");
            // The law field resolves the same DECRETO as type 1. IDPESSOA_EXECUTORA is copied from
            // the run unchanged for every row.
            return LayoutQuery{sql, p};
        },
        {idpessoa(),
         nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) {
             return LeiAtoChaves::codigoDe(
                 leis(c).porCodigo(r.text(QStringLiteral("DECRETO")), QStringLiteral("CADDECRETO"), 1, ano(c)));
         })),
         nomeado("IDPESSOA_EXECUTORA", calculado("S", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
         coluna("TIPOCREDITO", "S", 2), coluna("TIPORECURSO", "S", 2), coluna("VALOR", "V", 16)});
    // The rows are checked with LeiCreditoAdicional_MSG.
    l.validate = remessa::LeiCreditoAdicional_MSG;
    return l;
}

Layout atoAlteracaoOrcamentaria()
{
    Layout l = layoutDiario(
        "AtoAlteracaoOrcamentaria",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p{entidade(run)};
            // Only positive movements count here. They are grouped by law, decree and exception
            // justification, so one decree yields separate rows for excepted and non-excepted
            // movements.
            const QString sql = QStringLiteral(
                "SELECT LEI, DECRETO, EXCECAO, TIPORECURSO, TIPOCREDITO, CAST(ABS(SUM(VALOR)) AS NUMERIC(18,2)) AS VALOR "
                "FROM (SELECT D.LEI, B.DECRETO, B.EXCECAO_JUST AS EXCECAO, ") + tiposAlteracao(true) + QStringLiteral(
                ", B.VALOR FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA JOIN CADDECRETO D ON D.DECRETO = B.DECRETO")
                + daEntidade("C") + QStringLiteral("WHERE B.VALOR > 0") + intervaloDoAno("D.DTLAN", run, d, p)
                + QStringLiteral(") X GROUP BY LEI, DECRETO, EXCECAO, TIPORECURSO, TIPOCREDITO HAVING SUM(VALOR) <> 0 "
                                 "ORDER BY DECRETO, EXCECAO, TIPORECURSO, TIPOCREDITO");
            // The parameter list again starts with the entity, ahead of the range filter's values.
            return LayoutQuery{sql, p};
        },
        {idpessoa(), atoDecreto(), coluna("TIPOCREDITO", "S", 2), coluna("TIPORECURSO", "S", 2),
         // A movement under an exception is authorised by the budget law.
         nomeado("lei autorizadora", calculado("S", 7, [](const db::Row& r, RowContext& c) {
             // A non-blank EXCECAO, even a single character, switches the authorising law to the
             // PARAMORC act. Otherwise the row's LEI is looked up through CADDECRETO with the
             // arguments 1 and 21 for the run year.
             if (!r.text(QStringLiteral("EXCECAO")).trimmed().isEmpty())
                 return LeiAtoChaves::codigoDe(leis(c).porTb(QStringLiteral("PARAMORC"), ano(c)));
             return LeiAtoChaves::codigoDe(
                 leis(c).porLei(r.text(QStringLiteral("LEI")), QStringLiteral("CADDECRETO"), 1, 21, ano(c)));
         })),
         coluna("VALOR", "V", 16)});
    // The rows are checked with AtoAlteracaoOrcamentaria_MSG.
    l.validate = remessa::AtoAlteracaoOrcamentaria_MSG;
    return l;
}

Layout alteracaoOrcamentaria()
{
    return layoutDiario(
        "AlteracaoOrcamentaria",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p{entidade(run)};
            // Gives one row per decree and full classification. TIPOALT is 2 for a negative
            // movement and 1 otherwise, including zero. TIPOOPERACAO is 3 for a reopened line with
            // IE up to 5, 2 for a reopened line with IE above 5, and 1 for any other line. A
            // justification with no AUTORCAM match becomes 'NC'. `WHERE 1 = 1` gives the range
            // filter a WHERE to attach to, as the fixed conditions do in the other queries.
            const QString sql = QStringLiteral(
                "SELECT LEI, DECRETO, TIPORECURSO, TIPOCREDITO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, EXCLULIM, EXCECAO_JUST, TIPOOPERACAO, "
                "CAST(ABS(COALESCE(SUM(VALOR), 0)) AS NUMERIC(18,2)) AS VALOR FROM (SELECT D.LEI, B.DECRETO, ") + tiposAlteracao(false)
                + QStringLiteral(", CASE WHEN B.VALOR < 0 THEN 2 ELSE 1 END AS TIPOALT, ") + QLatin1String(kClassificacao)
                + QStringLiteral(
                    ", J.EXCLULIM, COALESCE(F.CODIGO, 'NC') AS EXCECAO_JUST, "
                    "CASE WHEN C.REABERTURA = 'S' AND B.IE <= 5 THEN 3 WHEN C.REABERTURA = 'S' AND B.IE > 5 THEN 2 ELSE 1 END "
                    "AS TIPOOPERACAO, B.VALOR FROM DESALD B JOIN DESDIS C ON C.FICHA = B.FICHA") + QLatin1String(kComFonte)
                + QStringLiteral("JOIN CADDECRETO D ON D.DECRETO = B.DECRETO") + daEntidade("C")
                + QStringLiteral("LEFT JOIN DESALD_EXCECAO_JUST J ON J.CODJUST = B.EXCECAO_JUST "
                                 "LEFT JOIN AUTORCAM F ON F.TIPOEXCLU = J.TIPOEXCLU WHERE 1 = 1")
                + intervaloDoAno("D.DTLAN", run, d, p)
                + QStringLiteral(
                    ") X GROUP BY LEI, DECRETO, TIPORECURSO, TIPOCREDITO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                    "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINCODIGO, EXCLULIM, EXCECAO_JUST, TIPOOPERACAO "
                    "ORDER BY DECRETO, TIPOALT, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                    "MODALIDADE, ELEMENTO, VINCODIGO, TIPORECURSO, TIPOCREDITO, TIPOOPERACAO, EXCECAO_JUST");
            // The record puts the functional classification before the expense classification,
            // with an exercise field after each.
            return LayoutQuery{sql, p};
        },
        juntar({{idpessoa(), atoDecreto(), coluna("TIPOCREDITO", "S", 2), coluna("TIPORECURSO", "S", 2),
                 coluna("TIPOALT", "S", 2)},
                classificacaoFuncional(),
                {exercicio()},
                classificacaoDespesa(),
                {exercicio(), coluna("VINCODIGO", "S", 5), constante(""), coluna("TIPOOPERACAO", "N", 2),
                 coluna("VALOR", "V", 16),
                 // The exclusion code goes only with a budget-law decree whose
                 // justification lifts the limit.
                 nomeado("EXCECAO_JUST", pronto("S", 7, [](const db::Row& r, RowContext& c) {
                     // The PARAMORC act of the run year. It may be null, and the null test on the
                     // next lines guards that case.
                     const LeiAtoChaves::Ato* loa = leis(c).porTb(QStringLiteral("PARAMORC"), ano(c));
                     // Read untrimmed, so a qualifying code is returned with any padding it has.
                     const QString cod = r.text(QStringLiteral("EXCECAO_JUST"));
                     // The row counts as a budget-law decree only when the act exists, has a
                     // non-empty kovaLeiato, and that value equals the row's trimmed LEI.
                     const bool daLoa = loa && !loa->kovaLeiato.isEmpty()
                         && r.text(QStringLiteral("LEI")).trimmed() == loa->kovaLeiato;
                     // For example, a budget-law row with code '12' and EXCLULIM 'S' gives '12'.
                     // The same row with EXCLULIM 'N', or with the default 'NC', gives an empty
                     // QString.
                     return daLoa && cod.trimmed() != QStringLiteral("NC")
                             && r.text(QStringLiteral("EXCLULIM")).trimmed() == QStringLiteral("S")
                         ? cod
                         : QString();
                 }))}}));
}

// ---------------------------------------------------------------------------
// Credit authorisations of the budget law

// The law of an authorisation's scope; empty when the registry has none.
QString leiDoEscopo(const db::Row& r, RowContext& c)
{
    // Uses the row's TIPOLEI as the scope for the registry lookup in the run year.
    return LeiAtoChaves::codigoDe(leis(c).porEscopo(r.text(QStringLiteral("TIPOLEI")), ano(c)));
}

FieldSpec justificativa()
{
    // Built with pronto rather than calculado. The query casts the text to VARCHAR(1000).
    return nomeado("JUSTIFICATIVA", pronto("S", 255, [](const db::Row& r, RowContext&) {
        const QString j = r.text(QStringLiteral("JUSTIFICATIVA"));
        // Passes the text's own length to format::Ret, not the field's declared 255.
        return format::Ret(QStringLiteral("S"), j, int(j.size()));
    }));
}

Layout autorizacaoCreditoAdicional()
{
    return layoutDiario(
        "AutorizacaoCreditoAdicional",
        [](const RunContext&, const ContextoDiario& d) {
            // The whole AUTORCAM table with no entity filter, bound only to `? = 1` on
            // d.mesInicio, so rows appear only for a range starting in month 1.
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT A.TIPOLEI, A.TIPOCREDITO, A.ARTIGO, COALESCE(A.AUTPERC, 0) AS AUTPERC, "
                "CAST(A.JUSTIFICATIVA AS VARCHAR(1000)) AS JUSTIFICATIVA FROM AUTORCAM A WHERE ? = 1 "
                "ORDER BY 1, 2, 3, 4, 5"), {d.mesInicio}};
        },
        {idpessoa(),
         // A scope without a law of the year falls back to the first budget law.
         nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) {
             // The law for the row's TIPOLEI scope. The fallback below runs only when this is
             // blank after trimming.
             const QString lei = leiDoEscopo(r, c);
             if (!lei.trimmed().isEmpty())
                 return lei;
             // Takes the lowest CODIGO of a scope-3 law whose ANOINICIAL equals the first CADCLI
             // row's MEXER and that is not flagged excluded. This reads the year from the
             // database, not from run.Mexer.
             const auto rows = c.lookup(QStringLiteral(
                 "SELECT FIRST 1 CODIGO FROM PR_LEIATO WHERE ESCOPO_COD = 3  AND ANOINICIAL = (SELECT FIRST 1 MEXER FROM CADCLI)  "
                 "AND COALESCE(EXCLUIDO_SIMAM,'N') <> 'S' ORDER BY CODIGO"));
             // An empty result leaves the law field empty. The field list below writes idpessoa()
             // twice and adds the constants "9" and "3".
             return rows.empty() ? QString() : rows.front().text(0);
         })),
         idpessoa(), coluna("TIPOCREDITO", "S", 2), coluna("ARTIGO", "S", 20), constante("9"), constante("3"),
         coluna("AUTPERC", "V", 16), justificativa()});
}

Layout exclusaoCreditoAdicional()
{
    return layoutDiario(
        "ExclusaoCreditoAdicional",
        [](const RunContext&, const ContextoDiario& d) {
            // Same month-1 gate as the authorisation list, with the exclusion code and type added.
            // Its law comes from leiDoEscopo alone, with no fallback, so it is empty when the
            // scope has no law.
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT A.CODIGO, A.TIPOEXCLU, A.TIPOLEI, A.TIPOCREDITO, A.ARTIGO, COALESCE(A.AUTPERC, 0) AS AUTPERC, "
                "CAST(A.JUSTIFICATIVA AS VARCHAR(1000)) AS JUSTIFICATIVA FROM AUTORCAM A WHERE ? = 1 "
                "ORDER BY 1, 2, 3, 4, 5, 6, 7"), {d.mesInicio}};
        },
        {idpessoa(), coluna("CODIGO", "N", 4),
         nomeado("lei", calculado("S", 7, [](const db::Row& r, RowContext& c) { return leiDoEscopo(r, c); })), idpessoa(),
         coluna("TIPOCREDITO", "S", 2), coluna("ARTIGO", "S", 20), coluna("TIPOEXCLU", "N", 2), justificativa()});
}

} // namespace

// Registers the daily planning layouts into `r`, after first adding a retargeted copy of the
// monthly FonteReceita check when the global registry has one.
void registrarPlanejamentoDiario(remessa::LayoutRegistry& r)
{
    // The source registry's check of the monthly run: any error leaves the
    // daily file empty too.
    if (const remessa::CheckEntry* fontes = remessa::LayoutRegistry::instance().findCheck(QStringLiteral("FonteReceita_MSG"))) {
        // Works on a copy, so the global registry's monthly check keeps its own layout and flags.
        remessa::CheckEntry c = *fontes;
        c.layout = QStringLiteral("FonteReceita");
        // With emptyOnError set, a failed source check leaves the daily FonteReceita output empty
        // instead of partial.
        c.emptyOnError = true;
        r.addCheck(c);
    }
    // The layouts are added one per call, in this order. When FonteReceita_MSG is not found,
    // FonteReceita is still added, just with no check.
    r.add(fonteReceita());
    r.add(consolidacaoLOA());
    r.add(orgao());
    r.add(unidade());
    r.add(programaLOA());
    r.add(projetoAtividade());
    r.add(planoDespOrcamentaria());
    r.add(previsaoInicialDespesa());
    r.add(atualizacaoPrevisaoDespesa());
    r.add(leiCreditoAdicional());
    r.add(atoAlteracaoOrcamentaria());
    r.add(alteracaoOrcamentaria());
    r.add(autorizacaoCreditoAdicional());
    r.add(exclusaoCreditoAdicional());
}

} // namespace vestra::daily
