// The plan's movement tables: programs, indicators and actions (with the
// actions' yearly goals) as they were moved in the reference month. Here the
// "sequence" column holds the month itself; PR_SEQGERENCIA is not used.
#include "sequences/TabelasEventos.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <functional>
#include <QVariantList>
#include <utility>
#include <vector>

namespace vestra::sequences {

namespace {

// Columns of a movement table with the type every union branch is cast to, so
// that the branches agree and the values are stored as the table keeps them.
using Colunas = std::vector<std::pair<QString, QString>>;

// One union branch: the expression of each column, in the order of `colunas`,
// plus the kind of movement (TIPO, used only for the order).
QString ramo(const Colunas& colunas, const QStringList& exprs, const QString& tipo, const std::function<QString()>& restoDe)
{
    // The rest of the branch is built after its columns, so that the bound
    // values follow the order of the text.
    const QString resto = restoDe();
    // Each column becomes CAST(expr AS type) AS name; for {"PROGRAMA", "INTEGER"} and "P.PROGRAMA"
    // that is CAST(P.PROGRAMA AS INTEGER) AS PROGRAMA. `exprs` needs at least as many entries as
    // `colunas`, in the same order, since QStringList::at is indexed by the column's position.
    QStringList sel;
    for (size_t i = 0; i < colunas.size(); ++i)
        sel << QStringLiteral("CAST(%1 AS %2) AS %3").arg(exprs.at(int(i)), colunas[i].second, colunas[i].first);
    // TIPO comes last and is cast to VARCHAR(2) so every branch gives it the same type; `tipo` is
    // pasted into the text as a literal, so it adds no bound value.
    sel << QStringLiteral("CAST('%1' AS VARCHAR(2)) AS TIPO").arg(tipo);
    // The rest is taken as a callback because ramo's arguments, the column list among them, may be
    // evaluated in any order, while restoDe runs only here, after every column expression has
    // already bound its values.
    return QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QLatin1Char(' ') + resto;
}

// Wraps the branches in a derived table Q and selects back only the named columns, so TIPO stays
// out of the insert yet `ordem` can still use it; with columns IDPESSOA and PROGRAMA it gives
// INSERT INTO T (IDPESSOA, PROGRAMA) SELECT Q.IDPESSOA, Q.PROGRAMA FROM (b1 UNION ALL b2) Q ORDER
// BY ordem.
QString insercao(const QString& tabela, const Colunas& colunas, const QStringList& ramos, const QString& ordem)
{
    QStringList nomes, q;
    for (const auto& c : colunas) {
        nomes << c.first;
        q << QStringLiteral("Q.") + c.first;
    }
    // UNION ALL keeps every branch's rows, so a record matched by two branches, say a program
    // reached both through a various law and through the LDO, is inserted once for each.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) Q ORDER BY %5")
        .arg(tabela, nomes.join(QStringLiteral(", ")), q.join(QStringLiteral(", ")), ramos.join(QStringLiteral(" UNION ALL ")), ordem);
}

// First 250 characters of a law's justification (a text blob).
QString justificativa(const QString& alias, bool semApostrofo)
{
    // The blob is first cut to 1000 characters and cast to VARCHAR(1000), and only then cut to
    // 250, the width of the NOTA column it feeds; with semApostrofo, REPLACE of '''' (one quote)
    // by '' drops every apostrophe.
    const QString texto = QStringLiteral("CAST(SUBSTRING(%1.JUSTIFICA FROM 1 FOR 1000) AS VARCHAR(1000))").arg(alias);
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 250)")
        .arg(semApostrofo ? QStringLiteral("REPLACE(%1, '''', '')").arg(texto) : texto);
}

// The month's guards with their values bound.
struct Filtros {
    // Each method appends its value or values to `p` and returns the placeholder text, so the
    // methods must be called in the order their placeholders appear in the final statement. Both
    // members are references: a Filtros must not outlive the context and list it was built on.
    const ContextoNumeracao& ctx;
    QVariantList& p;
    QString janeiro()
    {
        // MES1 is compared as text with '01', so the guard holds only when the month is January
        // written with two digits; in any other month a branch with this guard yields no rows.
        p << ctx.MES1;
        return QStringLiteral("CAST(? AS VARCHAR(2)) = '01'");
    }
    QString leiNoMes(const QString& alias = QStringLiteral("C"))
    {
        // Two values, month then year, in the order of the two placeholders; with MES1 "03" it
        // binds 3 and the exercise year, selecting laws whose DTINIALT falls in March of that
        // year. A non-numeric string converts to 0 through QString::toInt.
        p << ctx.MES1.toInt() << ctx.MEXER.toInt();
        return QStringLiteral("EXTRACT(MONTH FROM %1.DTINIALT) = ? AND EXTRACT(YEAR FROM %1.DTINIALT) = ?").arg(alias);
    }
    QString mes()
    {
        // The bound month fills SEQ_ORDCRO in every branch, so each row a run inserts carries MES1
        // there, the column the rebuild's delete goes by.
        p << ctx.MES1;
        return QStringLiteral("CAST(? AS VARCHAR(2))");
    }
    QString idpessoa()
    {
        p << ctx.IDPESSOA;
        return QStringLiteral("CAST(? AS VARCHAR(7))");
    }
    QString exercicio()
    {
        // The exercise year as an integer, compared with a plan's ANOINI.
        p << ctx.MEXER.toInt();
        return QStringLiteral("CAST(? AS INTEGER)");
    }
    QString primeiroDeJaneiro()
    {
        // January 1 of the exercise year, the DTMOV given to the NV rows.
        p << QDate(ctx.MEXER.toInt(), 1, 1);
        return QStringLiteral("CAST(? AS DATE)");
    }
};

// ---------------------------------------------------------------------------
// Programs

const Colunas kColunasPrograma = {
    {"IDPESSOA", "VARCHAR(7)"},  {"PROGRAMA", "INTEGER"},       {"CODLEI", "INTEGER"},     {"SEQ_ORDCRO", "VARCHAR(2)"},
    {"TIPOMOV", "VARCHAR(2)"},   {"DTMOV", "DATE"},             {"DESCRICAO", "VARCHAR(250)"}, {"FINALISTICO", "CHAR(1)"},
    {"OBJETIVO", "VARCHAR(250)"}, {"CODLEI_MOV", "INTEGER"},    {"NOTA", "VARCHAR(250)"},  {"TABELA", "VARCHAR(30)"},
};

// CLASSIF 1 gives 'S' and 2 gives 'N'; any other value, or NULL, leaves FINALISTICO NULL since the
// CASE has no ELSE.
QString finalistico(const QString& alias)
{
    return QStringLiteral("CASE %1.CLASSIF WHEN 1 THEN 'S' WHEN 2 THEN 'N' END").arg(alias);
}

// Rebuilds PR_MOVIMENTOPROGRAMA for the entity from the reference month on: five branches (three
// NV, one IN, one AL) are joined into one insert whose values collect in `p` as the branches are
// built, then the delete and the insert run in `tra` and commit together.
ResultadoOpcao movimentoPrograma(ContextoNumeracao& ctx)
{
    db::Attachment& att = ctx.att;
    db::Transaction tra(att);
    QVariantList p;
    Filtros f{ctx, p};
    // The first branch takes, for each NV program, the lowest CODLEI_DIVERSAS among its actions,
    // so the scalar subquery yields one law per program; a program none of whose actions has one
    // finds no law and the inner join leaves it out.
    QStringList ramos;
    // Programs with actions on a various law.
    ramos << ramo(kColunasPrograma,
                  {f.idpessoa(), "P.PROGRAMA", "COALESCE(L.CODLEI, 0)", f.mes(), "'1'", f.primeiroDeJaneiro(), "P.NOME",
                   finalistico("P"), "SUBSTRING(P.OBJETIVO FROM 1 FOR 250)", "0", justificativa("L", false), "'CAD_LEISDIVERSAS'"},
                  "NV",
                  [&] { return QString("FROM PPA_PROGRAMA P INNER JOIN CAD_LEISDIVERSAS L ON L.CODLEI = (SELECT MIN(A.CODLEI_DIVERSAS) FROM PPA_ACOES A "
                  "WHERE A.CODPROG = P.CODPROG AND A.CODLEI_DIVERSAS IS NOT NULL) WHERE P.TIPO_LANC = 'NV' AND "
                      + f.janeiro()); });
    // Programs of the law of directives.
    ramos << ramo(kColunasPrograma,
                  {f.idpessoa(), "P.PROGRAMA", "COALESCE(P.CODLEI_LDO, 0)", f.mes(), "'1'", f.primeiroDeJaneiro(), "P.NOME",
                   finalistico("P"), "SUBSTRING(P.OBJETIVO FROM 1 FOR 250)", "0", justificativa("C", false), "'PPA_CADASTRO'"},
                  "NV",
                  [&] { return QString("FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO WHERE C.MODULO = 'LDO' "
                  "AND P.TIPO_LANC = 'NV' AND "
                      + f.janeiro()); });
    // Programs of the plan law, in the plan's first year.
    ramos << ramo(kColunasPrograma,
                  {f.idpessoa(), "P.PROGRAMA", "COALESCE(P.CODLEI, 0)", f.mes(), "'1'", f.primeiroDeJaneiro(), "P.NOME",
                   finalistico("P"), "SUBSTRING(P.OBJETIVO FROM 1 FOR 250)", "0", justificativa("C", false), "'PPA_CADASTRO'"},
                  "NV",
                  [&] {
                      // One bound value per statement, in the order of the text.
                      QString s = QStringLiteral("FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI "
                                                 "WHERE C.MODULO = 'PPA' AND P.TIPO_LANC = 'NV' AND C.ANOINI = ");
                      // Kept as separate statements: in a single expression such as a +
                      // f.exercicio() + b + f.janeiro() the two calls could run in either order
                      // and swap the year and month values.
                      s += f.exercicio();
                      s += QStringLiteral(" AND ");
                      s += f.janeiro();
                      return s;
                  });
    // Programs included by a law of the month: dated by the law, so that the
    // month's files carry them.
    ramos << ramo(kColunasPrograma,
                  {f.idpessoa(), "P.PROGRAMA", "COALESCE(P.CODLEI, 0)", f.mes(), "'1'", "C.DTINIALT", "P.NOME", finalistico("P"),
                   "SUBSTRING(P.OBJETIVO FROM 1 FOR 250)", "0", justificativa("C", false), "'PPA_CADASTRO'"},
                  "IN",
                  [&] { return QString("FROM PPA_PROGRAMA P INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI WHERE P.TIPO_LANC = 'IN' AND " + f.leiNoMes()); });
    // Alterations by a law of the month.
    ramos << ramo(kColunasPrograma,
                  {f.idpessoa(), "P.PROGRAMA", "COALESCE(X.CODLEI, 0)", f.mes(), "CASE WHEN X.SITUACAO = 'EX' THEN '4' ELSE '2' END",
                   "C.DTINIALT", "X.NOME", finalistico("X"), "SUBSTRING(X.OBJETIVO FROM 1 FOR 250)", "0", justificativa("C", false),
                   "'PPA_CADASTRO'"},
                  "AL",
                  [&] { return QString("FROM PPA_PROGALT X INNER JOIN PPA_PROGRAMA P ON P.CODPROG = X.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI "
                  "WHERE "
                      + f.leiNoMes()); });
    // Rows go in by TIPO first, so 'AL' precedes 'IN' and then 'NV' as the strings sort, then by
    // program, law, date and source table.
    const QString sql = insercao("PR_MOVIMENTOPROGRAMA", kColunasPrograma, ramos,
                                 "Q.TIPO, Q.PROGRAMA, Q.CODLEI, Q.DTMOV, Q.TABELA");
    // The statement text goes to the observer with the option's caption before it runs.
    ctx.obs.sqlMemo(SQL_MEMO(sql, info(Opcao::MovimentoProgr).legenda, QString()));
    // SEQ_ORDCRO holds the two-digit month as text, so >= compares strings; with MES1 "03" this
    // entity's rows for months 03 to 12 go while 01 and 02 stay, and a rerun of the same month
    // replaces its own rows.
    db::execute(att, tra, QStringLiteral("DELETE FROM PR_MOVIMENTOPROGRAMA WHERE SEQ_ORDCRO >= ? AND IDPESSOA = ?"),
                {ctx.MES1, ctx.IDPESSOA});
    // `p` holds the values of all five branches in text order; n, the number of rows inserted, is
    // reported both as events and as the table's rebuilt count.
    const qint64 n = db::execute(att, tra, sql, p);
    tra.commit();
    ResultadoOpcao r{Opcao::MovimentoProgr};
    r.eventos = n;
    r.reconstruidas = {{QStringLiteral("PR_MOVIMENTOPROGRAMA"), n}};
    return r;
}

// ---------------------------------------------------------------------------
// Indicators

const Colunas kColunasIndicador = {
    {"IDPESSOA", "VARCHAR(7)"},     {"CODMETA", "INTEGER"},         {"CODLEI", "INTEGER"},       {"SEQ_ORDCRO", "VARCHAR(2)"},
    {"TIPOMOV", "VARCHAR(2)"},      {"DTMOV", "DATE"},              {"TIPOINDICADOR", "VARCHAR(3)"}, {"TIPONATUREZA", "VARCHAR(1)"},
    {"DESCRICAO", "VARCHAR(250)"},  {"PUBLICOALVO", "VARCHAR(3)"},  {"DTBASE", "DATE"},          {"MEDIDA", "VARCHAR(3)"},
    {"MEDIDAESPERADA", "NUMERIC(18,2)"}, {"CODLEI_MOV", "INTEGER"}, {"NOTA", "VARCHAR(250)"},
};

// Court code of the unit whose SIGLA equals the alias's UNIDADE; FIRST 1 takes one row if several
// share a SIGLA, and '0' is used when none matches.
QString medida(const QString& alias)
{
    return QStringLiteral("COALESCE((SELECT FIRST 1 U.TCEMT_COD FROM CADUNIMEDIDA U WHERE U.SIGLA = %1.UNIDADE), '0')").arg(alias);
}

// Same shape as the program rebuild, on PR_MOVIMENTOINDICADOR with three branches: NV in January,
// IN dated by a law of the month, and AL from PPA_METAALT.
ResultadoOpcao movimentoIndicador(ContextoNumeracao& ctx)
{
    db::Attachment& att = ctx.att;
    db::Transaction tra(att);
    QVariantList p;
    Filtros f{ctx, p};
    // The NV branch joins the law with a LEFT JOIN, so an indicator without one still goes in,
    // with CODLEI 0 and a NULL base date and note.
    QStringList ramos;
    // The program's court public code goes as it is: a program without one
    // leaves the movement without one, and the file's check reports it.
    ramos << ramo(kColunasIndicador,
                  {f.idpessoa(), "M.CODMETA", "COALESCE(M.CODLEI, 0)", f.mes(), "'1'", f.primeiroDeJaneiro(), "COALESCE(M.TIPOINDICADOR, '0')",
                   "M.TIPONATUREZA", "M.DESCRICAO", "P.TCE_PUBLICO", "C.DTENVIO", medida("M"), "M.INDICER", "0", justificativa("C", false)},
                  "NV",
                  [&] { return QString("FROM PPA_METAS M INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG LEFT JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                  "WHERE M.TIPO_LANC = 'NV' AND "
                      + f.janeiro()); });
    // IN indicators join their law with an inner join, so one without a law is skipped, and they
    // are dated by the law's DTINIALT.
    ramos << ramo(kColunasIndicador,
                  {f.idpessoa(), "M.CODMETA", "COALESCE(M.CODLEI, 0)", f.mes(), "'1'", "C.DTINIALT", "COALESCE(M.TIPOINDICADOR, '0')",
                   "M.TIPONATUREZA", "M.DESCRICAO", "P.TCE_PUBLICO", "C.DTENVIO", medida("M"), "M.INDICER", "0", justificativa("C", false)},
                  "IN",
                  [&] { return QString("FROM PPA_METAS M INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI "
                  "WHERE M.TIPO_LANC = 'IN' AND "
                      + f.leiNoMes()); });
    // An alteration row takes type, nature, description and public from the indicator itself but
    // its unit and expected value from the alteration; SITUACAO 'EX' makes TIPOMOV '4', anything
    // else '2', and DTBASE here is the law's DTINIALT instead of its DTENVIO.
    ramos << ramo(kColunasIndicador,
                  {f.idpessoa(), "X.CODMETA", "COALESCE(X.CODLEI, 0)", f.mes(), "CASE WHEN X.SITUACAO = 'EX' THEN '4' ELSE '2' END",
                   "C.DTINIALT", "COALESCE(M.TIPOINDICADOR, '0')", "M.TIPONATUREZA", "M.DESCRICAO", "P.TCE_PUBLICO", "C.DTINIALT",
                   medida("X"), "X.INDICER", "0", justificativa("C", false)},
                  "AL",
                  [&] { return QString("FROM PPA_METAALT X INNER JOIN PPA_METAS M ON M.CODMETA = X.CODMETA INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG "
                  "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE "
                      + f.leiNoMes()); });
    // This table has no TABELA column, so TIPOMOV ends the order instead.
    const QString sql = insercao("PR_MOVIMENTOINDICADOR", kColunasIndicador, ramos, "Q.TIPO, Q.CODMETA, Q.CODLEI, Q.DTMOV, Q.TIPOMOV");
    ctx.obs.sqlMemo(SQL_MEMO(sql, info(Opcao::Indicador).legenda, QString()));
    // As with programs, only this entity's rows from the reference month on are removed.
    db::execute(att, tra, QStringLiteral("DELETE FROM PR_MOVIMENTOINDICADOR WHERE SEQ_ORDCRO >= ? AND IDPESSOA = ?"),
                {ctx.MES1, ctx.IDPESSOA});
    const qint64 n = db::execute(att, tra, sql, p);
    tra.commit();
    ResultadoOpcao r{Opcao::Indicador};
    r.eventos = n;
    r.reconstruidas = {{QStringLiteral("PR_MOVIMENTOINDICADOR"), n}};
    return r;
}

// ---------------------------------------------------------------------------
// Actions

const Colunas kColunasAcao = {
    {"IDPESSOA", "VARCHAR(7)"},    {"CODACAO", "INTEGER"},        {"CODLEI", "INTEGER"},        {"SEQ_ORDCRO", "VARCHAR(2)"},
    {"TIPOMOV", "VARCHAR(2)"},     {"DTMOV", "DATE"},             {"FUNCAO", "VARCHAR(2)"},     {"SUBFUNCAO", "VARCHAR(3)"},
    {"ANOFUNCAO", "INTEGER"},      {"NATUREZA", "VARCHAR(2)"},    {"TIPOEXECUCAO", "VARCHAR(2)"}, {"TIPOACAO", "VARCHAR(2)"},
    {"ACAOCONTINUA", "VARCHAR(1)"}, {"DESCRICAO", "VARCHAR(250)"}, {"CODPRODUTO", "VARCHAR(3)"}, {"MEDIDA", "VARCHAR(3)"},
    {"DTINICIO", "DATE"},          {"DTFIM", "DATE"},             {"CODLEI_MOV", "INTEGER"},    {"NOTA", "VARCHAR(250)"},
    {"TABELA", "VARCHAR(30)"},     {"ENVIOTCE", "VARCHAR(2)"},
};

// An action's IDPESSOA comes from the court code of the company that owns it, not from the
// context, so one run writes rows for every company.
const QString kEntidadeDaAcao = QStringLiteral("(SELECT FIRST 1 E.CODAUDESP FROM TABEMPRESA E WHERE E.EMPRESA = A.EMPRESA)");
// LEFT JOINs keep actions without a program or project; their description is then NULL and product
// and measure fall back to '0'.
const QString kJoinsAcao = QStringLiteral("LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                                          "LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV ");

// Builds the 22 expressions in the order of kColunasAcao; what differs between branches comes in
// as arguments, while TIPOEXECUCAO is always '99', ACAOCONTINUA 'N', CODLEI_MOV 0, NATUREZA falls
// back to '99' and the description is the program's justification without apostrophes.
QStringList colunasAcao(Filtros& f, const QString& lei, const QString& tipoMov, const QString& dtmov, const QString& anoIni,
                        const QString& tipoAcao, const QString& dtInicio, const QString& dtFim, const QString& nota, const QString& tabela)
{
    // Bound values in the order of the text: the month, then the date.
    const QString mes = f.mes();
    // An empty dtmov, as the NV branches pass, binds January 1 of the exercise year; an expression
    // such as C.DTINIALT binds nothing.
    const QString data = dtmov.isEmpty() ? f.primeiroDeJaneiro() : dtmov;
    return {kEntidadeDaAcao,
            "A.CODACAO",
            lei,
            mes,
            tipoMov,
            data,
            "A.FUNCAO",
            "A.SUBFUNCAO",
            anoIni,
            "COALESCE(CAST(A.NATUREZA AS VARCHAR(2)), '99')",
            "'99'",
            tipoAcao,
            "'N'",
            "SUBSTRING(REPLACE(P.JUSTIFICATIVA, '''', '') FROM 1 FOR 250)",
            "COALESCE(T.PRODUTO_TCE, '0')",
            "COALESCE((SELECT FIRST 1 U.TCEMT_COD FROM CADUNIMEDIDA U WHERE U.SIGLA = T.UNIMEDIDA), '0')",
            dtInicio,
            dtFim,
            "0",
            nota,
            tabela,
            "A.ENVIOTCE"};
}

// For ANOINI = Y the plan spans Y-01-01 to (Y+3)-12-31, four years, the same four that
// movimentoAcaoAno spreads each action over.
QString inicioDoPlano(const QString& alias) { return QStringLiteral("CAST(%1.ANOINI || '-01-01' AS DATE)").arg(alias); }
QString fimDoPlano(const QString& alias) { return QStringLiteral("CAST((%1.ANOINI + 3) || '-12-31' AS DATE)").arg(alias); }
// End of the year in which the law's alteration starts; IN and AL rows end their action there.
const QString kFimDoAnoDaLei = QStringLiteral("CAST(EXTRACT(YEAR FROM C.DTINIALT) || '-12-31' AS DATE)");

// Declared ahead because movimentoAcao calls it and it is defined after.
qint64 movimentoAcaoAno(ContextoNumeracao& ctx, db::Transaction& tra);

// Rebuilds PR_MOVIMENTOACAO from the reference month on, for all entities, from three NV branches,
// one IN and one AL, then rebuilds PR_MOVIMENTOACAOANO from the rows just inserted, all in one
// transaction.
ResultadoOpcao movimentoAcao(ContextoNumeracao& ctx)
{
    db::Attachment& att = ctx.att;
    db::Transaction tra(att);
    QVariantList p;
    Filtros f{ctx, p};
    // Binds the month twice, once for the January guard and once against A.ENVIOTCE, so with MES1
    // "05" an NV action whose ENVIOTCE is '05' goes out in May although the January guard fails; j
    // is taken before the second value is appended, keeping text order.
    const auto janeiroOuReenvio = [&f, &ctx]() {
        const QString j = f.janeiro();
        f.p << ctx.MES1;
        return QStringLiteral("(") + j + QStringLiteral(" OR A.ENVIOTCE = ?)");
    };
    // A new action's movement type is its own TIPOMOVTCE, or '1' when that is NULL.
    const QString tipoNovo = QStringLiteral("COALESCE(CAST(A.TIPOMOVTCE AS VARCHAR(2)), '1')");
    QStringList ramos;
    // For a law of CAD_LEISDIVERSAS in module '5' the action type is the first character of
    // PROJATIV; otherwise it is the project's TIPO.
    ramos << ramo(kColunasAcao,
                  colunasAcao(f, "A.CODLEI_DIVERSAS", tipoNovo, QString(), "L.ANOINI",
                              "CASE WHEN L.MODULO = '5' THEN SUBSTRING(CAST(A.PROJATIV AS VARCHAR(10)) FROM 1 FOR 1) ELSE T.TIPO END",
                              inicioDoPlano("L"), fimDoPlano("L"), justificativa("L", true), "'CAD_LEISDIVERSAS'"),
                  "NV",
                  [&] { return QString("FROM PPA_ACOES A " + kJoinsAcao
                      + "INNER JOIN CAD_LEISDIVERSAS L ON L.CODLEI = A.CODLEI_DIVERSAS WHERE A.CODLEI_DIVERSAS IS NOT NULL "
                        "AND A.TIPO_LANC = 'NV' AND "
                      + janeiroOuReenvio()); });
    // This branch reaches the LDO law through the program, so despite the LEFT JOIN on
    // PPA_PROGRAMA an action without a program finds no law and is left out.
    ramos << ramo(kColunasAcao,
                  colunasAcao(f, "P.CODLEI_LDO", tipoNovo, QString(), "C.ANOINI", "T.TIPO", inicioDoPlano("C"),
                              fimDoPlano("C"), justificativa("C", true), "'PPA_CADASTRO'"),
                  "NV",
                  [&] { return QString("FROM PPA_ACOES A " + kJoinsAcao
                      + "INNER JOIN PPA_CADASTRO C ON C.CODLEI = P.CODLEI_LDO WHERE C.MODULO = 'LDO' AND A.TIPO_LANC = 'NV' AND "
                      + janeiroOuReenvio()); });
    // The plan-law branch joins the action's own CODLEI with no module or year guard.
    ramos << ramo(kColunasAcao,
                  colunasAcao(f, "A.CODLEI", tipoNovo, QString(), "C.ANOINI", "T.TIPO", inicioDoPlano("C"), fimDoPlano("C"),
                              justificativa("C", true), "'PPA_CADASTRO'"),
                  "NV",
                  [&] { return QString("FROM PPA_ACOES A " + kJoinsAcao
                      + "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE A.TIPO_LANC = 'NV' AND " + janeiroOuReenvio()); });
    // IN actions are dated by the law and run from its DTINIALT to the end of that year.
    ramos << ramo(kColunasAcao,
                  colunasAcao(f, "A.CODLEI", tipoNovo, "C.DTINIALT", "C.ANOINI", "T.TIPO", "C.DTINIALT", kFimDoAnoDaLei,
                              justificativa("C", true), "'PPA_CADASTRO'"),
                  "IN",
                  [&] { return QString("FROM PPA_ACOES A " + kJoinsAcao + "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE A.TIPO_LANC = 'IN' AND "
                      + f.leiNoMes()); });
    // AL rows come from PPA_ACAOALT: law and movement type are the alteration's, every other field
    // is still the action's.
    ramos << ramo(kColunasAcao,
                  colunasAcao(f, "X.CODLEI", "CASE WHEN X.SITUACAO = 'EX' THEN '4' ELSE '2' END", "C.DTINIALT", "C.ANOINI", "T.TIPO",
                              "C.DTINIALT", kFimDoAnoDaLei, justificativa("C", true), "'PPA_CADASTRO'"),
                  "AL",
                  [&] { return QString("FROM PPA_ACAOALT X INNER JOIN PPA_ACOES A ON A.CODACAO = X.CODACAO " + kJoinsAcao
                      + "INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI WHERE " + f.leiNoMes()); });
    const QString sql = insercao("PR_MOVIMENTOACAO", kColunasAcao, ramos,
                                 "Q.TIPO, Q.CODACAO, Q.CODLEI, Q.DTMOV, Q.TABELA, Q.IDPESSOA, Q.TIPOMOV");
    ctx.obs.sqlMemo(SQL_MEMO(sql, info(Opcao::Acao).legenda, QString()));
    // Every entity's actions are rebuilt: the action files send them all.
    db::execute(att, tra, QStringLiteral("DELETE FROM PR_MOVIMENTOACAO WHERE SEQ_ORDCRO >= ?"), {ctx.MES1});
    const qint64 n = db::execute(att, tra, sql, p);
    // Must follow the insert: movimentoAcaoAno reads the PR_MOVIMENTOACAO rows just written, not
    // yet committed, through the same transaction.
    const qint64 porAno = movimentoAcaoAno(ctx, tra);
    tra.commit();
    ResultadoOpcao r{Opcao::Acao};
    r.eventos = n;
    // eventos counts only the action movements; the yearly rows are reported under their own
    // table.
    r.reconstruidas = {{QStringLiteral("PR_MOVIMENTOACAO"), n}, {QStringLiteral("PR_MOVIMENTOACAOANO"), porAno}};
    return r;
}

// The yearly goals and resources of the month's action movements: four rows
// per movement, for the plan's first year and the three after it. Runs in
// the action option's transaction, so both tables change together.
qint64 movimentoAcaoAno(ContextoNumeracao& ctx, db::Transaction& tra)
{
    db::Attachment& att = ctx.att;
    QStringList ramos;
    QVariantList p;
    // Four branches, k = 0 to 3: for k = 2 the row's ANO is ANOINI + 2, METAFISICA comes from
    // A.META3 and RECURSO from A.ANO3, so META1..META4 and ANO1..ANO4 map to the plan's four
    // years.
    for (int k = 0; k < 4; ++k) {
        // ANOINI is read from CAD_LEISDIVERSAS or PPA_CADASTRO according to the movement's TABELA,
        // the two LEFT JOINs being exclusive; if neither law is found ANO is NULL and the outer
        // WHERE drops the row. Movements are picked by DTMOV in the reference month and year, for
        // every entity.
        ramos << QStringLiteral(
                     "SELECT M.IDPESSOA, M.CODACAO, M.CODLEI, CAST(COALESCE(L.ANOINI, C.ANOINI) + %1 AS INTEGER) AS ANO, "
                     "CAST('1' AS VARCHAR(2)) AS SEQ_ORDCRO, M.DTMOV, M.TIPOMOV, "
                     "CAST(COALESCE(A.META%2, 0) AS NUMERIC(18,2)) AS METAFISICA, "
                     "CAST(COALESCE(A.ANO%2, 0) AS NUMERIC(18,2)) AS RECURSO, 0 AS CODLEI_MOV, "
                     "CAST(REPLACE(M.NOTA, '''', '') AS VARCHAR(250)) AS NOTA, M.TABELA "
                     "FROM PR_MOVIMENTOACAO M INNER JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
                     "LEFT JOIN CAD_LEISDIVERSAS L ON L.CODLEI = M.CODLEI AND M.TABELA = 'CAD_LEISDIVERSAS' "
                     "LEFT JOIN PPA_CADASTRO C ON C.CODLEI = M.CODLEI AND M.TABELA <> 'CAD_LEISDIVERSAS' "
                     "WHERE EXTRACT(MONTH FROM M.DTMOV) = ? AND EXTRACT(YEAR FROM M.DTMOV) = ?")
                     .arg(k)
                     .arg(k + 1);
        // Each branch has its own month and year placeholders, so `p` ends with eight values,
        // alternating month and year.
        p << ctx.MES1.toInt() << ctx.MEXER.toInt();
    }
    const QString sql = QStringLiteral("INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, DTMOV, TIPOMOV, "
                                       "METAFISICA, RECURSO, CODLEI_MOV, NOTA, TABELA) SELECT Q.IDPESSOA, Q.CODACAO, Q.CODLEI, Q.ANO, "
                                       "Q.SEQ_ORDCRO, Q.DTMOV, Q.TIPOMOV, Q.METAFISICA, Q.RECURSO, Q.CODLEI_MOV, Q.NOTA, Q.TABELA FROM (")
        + ramos.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") Q WHERE Q.ANO IS NOT NULL ORDER BY Q.IDPESSOA, Q.CODACAO, Q.CODLEI, Q.ANO, Q.DTMOV, Q.TIPOMOV, Q.TABELA");
    ctx.obs.sqlMemo(SQL_MEMO(sql, QStringLiteral("Movimento Ação Ano."), QString()));
    // Removes rows by the month of DTMOV alone, for every year and entity: with MES1 "03", rows
    // dated March to December of any year go.
    db::execute(att, tra, QStringLiteral("DELETE FROM PR_MOVIMENTOACAOANO WHERE EXTRACT(MONTH FROM DTMOV) >= ?"), {ctx.MES1.toInt()});
    // Returns the number of yearly rows inserted.
    return db::execute(att, tra, sql, p);
}

} // namespace

// Hands the three plan options to the map rotinaTabela merges: Opcao::Acao, Indicador and
// MovimentoProgr each map to their rebuild.
TabelasEventos tabelasPlanejamento()
{
    return {
        {Opcao::Acao, movimentoAcao},
        {Opcao::Indicador, movimentoIndicador},
        {Opcao::MovimentoProgr, movimentoPrograma},
    };
}

} // namespace vestra::sequences
