// Public works module ("Obras Públicas"): the works registered in the month,
// their assets, actions, technical responsible and budget sheet, the
// commitments that pay them, the follow-up records, and in the opening
// remessa the works begun in earlier exercises.
#include "remessa/layouts/Obras.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/AllLayouts.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/TMSG.h"

#include <unordered_map>

namespace vestra::remessa {

namespace {

// Carriage return that splits the "where to fix it" text of a logged message into lines, between
// the menu path, any hint and the work's number.
const QString CR = QStringLiteral("\r");

// Reads a column as text, taking its name as a Latin-1 literal; vazioTxt treats a value holding
// only spaces the same as an empty one, so a padded blank column still counts as not informed.
QString txt(const db::Row& r, const char* coluna) { return r.text(QString::fromLatin1(coluna)); }
bool vazioTxt(const db::Row& r, const char* coluna) { return txt(r, coluna).trimmed().isEmpty(); }

// A document stored with its punctuation, as the court wants it: digits only.
QString semPontos(const QString& expr)
{
    // Wraps an SQL expression in three nested REPLACE calls that drop every '.', '-' and '/', so
    // the database returns digits only; for example '1.234-5/6' comes back as '123456'. The result
    // is SQL text to be spliced into a SELECT list, not a value.
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1,'.',''),'-',''),'/','')").arg(expr);
}

// The entity's works (FROM clause; the filter binds the entity's court code)
// and, with kFiltroObrasDoMes, those whose base date lies in the reference
// month, bound as entity, month, year.
const QString kObrasDaEntidade = QStringLiteral(
    " FROM cadobra A INNER JOIN TABEMPRESA B ON B.empresa = A.empresa ");
// Its three placeholders are bound in the order entity court code, month, year, which is the order
// entidadeMes returns. It must come after the FROM clause and any joins, and before any extra AND
// conditions.
const QString kFiltroObrasDoMes = QStringLiteral(
    " WHERE B.codaudesp = ? AND EXTRACT(MONTH FROM A.data) = ? AND EXTRACT(YEAR FROM A.data) = ?");

// Converts the month and the exercise to integers so they compare with EXTRACT(MONTH/YEAR)
// results. The order of the list must match the placeholders of both month filters.
QVariantList entidadeMes(const RunContext& ctx) { return {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}; }

// The follow-up records of the entity's works dated in the reference month.
const QString kAcompanhamentosDoMes = QStringLiteral(
    " FROM cadobramedicao C INNER JOIN cadobra A ON A.sequencial = C.numobra "
    "INNER JOIN TABEMPRESA B ON B.empresa = A.empresa ");
// Same three bindings as kFiltroObrasDoMes, but the month and year come from the follow-up
// record's date (C.dtmed) rather than the work's base date.
const QString kFiltroAcompanhamentosDoMes = QStringLiteral(
    " WHERE B.codaudesp = ? AND EXTRACT(MONTH FROM C.dtmed) = ? AND EXTRACT(YEAR FROM C.dtmed) = ?");

// A field that always writes the same text, whatever the row. The text is copied into the lambda,
// so the literal does not need to outlive the call. No type or width is given here, unlike
// constanteS.
FieldSpec constante(const char* valor)
{
    const QString v = QString::fromLatin1(valor);
    return pronto([v](const db::Row&, RowContext&) { return v; });
}

// Like constante, but the fixed text goes through calculado as an "S" field of the given width.
FieldSpec constanteS(const char* valor, int largura)
{
    const QString v = QString::fromLatin1(valor);
    return calculado("S", largura, [v](const db::Row&, RowContext&) { return v; });
}

// The court code of an act of the laws registry for the exercise (S 7);
// empty when the registry does not hold it, and the line is still written.
FieldSpec ato(const char* coluna, const char* tabela)
{
    const QString col = QString::fromLatin1(coluna);
    const QString tb = QString::fromLatin1(tabela);
    return calculado("S", 7, [col, tb](const db::Row& r, RowContext& c) {
        // A null act reference writes an empty field and skips the registry lookup.
        if (r.isNull(col))
            return QString();
        // Looks the act up in the registry for the run's exercise (Mexer). Every layout here that
        // uses ato sets LeiAtoIndex::prepararArquivo as its beforeQuery.
        const auto codigo = maintenance::LeiAtoIndex::doArquivo(c).codigo(r.text(col), tb, c.run.Mexer);
        return codigo ? QString::number(*codigo) : QString();
    });
}

// Suffix that names the work in every message; for NUMERO 12 it gives " (OBRA Nº 12)".
QString obraN(const db::Row& r) { return QStringLiteral(" (OBRA Nº ") + txt(r, "NUMERO") + QStringLiteral(")"); }

// ---------------------------------------------------------------------------

Layout empenhoXIntervencao()
{
    Layout l;
    l.name = QStringLiteral("EmpenhoXIntervencao");
    // Commitments dated in the reference month with element '51' and a positive value. They must
    // come from a non-extra budget record, or from an extra one whose BALCO starts with '3211'.
    // DISTINCT and ORDER BY 1,2 give one line per commitment, sorted by commitment year, then
    // number.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT EXTRACT(YEAR FROM A.datae) AS ANOEMPENHO, A.nempg, D.seq_ordcro AS \"SEQOBRA\", "
            "D.ano AS \"ANOOBRA\" FROM DESPES A INNER JOIN desdis B ON B.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA C ON C.EMPRESA  = B.EMPRESA INNER JOIN cadobra D ON D.sequencial = A.codobra "
            "WHERE C.codaudesp = ? AND (B.extra = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) AND A.vadem > 0 "
            "AND EXTRACT(MONTH FROM A.datae) = ? AND EXTRACT(YEAR FROM A.datae) = ? AND A.elemento = '51'  order by 1,2"),
            entidadeMes(ctx)};
    };
    // The entity code is written twice, once before the commitment's number and year and once
    // before the work's sequence and year.
    l.fields = {
        idpessoa(),
        coluna("NEMPG", "N", 9),
        coluna("ANOEMPENHO", "N", 4),
        idpessoa(),
        coluna("SEQOBRA", "N", 4),
        coluna("ANOOBRA", "N", 4),
    };
    return l;
}

Layout associacaoLocalidadeAnterior()
{
    Layout l;
    l.name = QStringLiteral("AssociacaoLocalidadeAnterior");
    // Works whose ANO precedes the exercise, with no month filter; only the entity and the
    // exercise are bound. DISTINCT gives one line per locality and asset pair.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT DISTINCT A.cod_tce AS \"CODLOCALIDADE\", A.codbem") + kObrasDaEntidade
                               + QStringLiteral(" WHERE B.codaudesp = ? AND A.ANO < ?"),
                           {ctx.IDPESSOA, ctx.Mexer.toInt()}};
    };
    l.fields = {idpessoa(), coluna("CODLOCALIDADE", "S", 7), coluna("CODBEM", "N", 10)};
    return l;
}

// Works begun before the exercise get their chronological number again,
// from 1 within each start year, in start-year then key order. The numbers
// are written in the file's own transaction and the file's query reads them
// there: they commit with the file, or not at all when it fails or is
// cancelled, and a rerun gives the same numbers.
void renumerarObrasAnteriores(RowContext& c)
{
    // Uses the write-side lookup so the read and the UPDATEs below run in the file's own
    // transaction. Ordering by start year, then SEQUENCIAL, is what makes the numbering
    // repeatable.
    const auto obras = c.lookupWrite(
        QStringLiteral("SELECT DISTINCT  EXTRACT(YEAR FROM A.dataini) AS \"ANOINI\", A.SEQUENCIAL") + kObrasDaEntidade
            + QStringLiteral(" WHERE B.codaudesp = ? AND EXTRACT(YEAR FROM A.dataini) < ? ORDER BY 1,2"),
        {c.run.IDPESSOA, c.run.Mexer.toInt()});
    const QString update = QStringLiteral("UPDATE CADOBRA Z SET Z.SEQ_ORDCRO = ? WHERE Z.SEQUENCIAL = ?");
    // Starts below any real year, so the first work always gets 1. Years 2010, 2010, 2011 give 1,
    // 2, 1.
    qint64 anoAnterior = -1;
    int numero = 0;
    for (const db::Row& r : obras) {
        const qint64 ano = r.toInt64(QStringLiteral("ANOINI"));
        numero = ano == anoAnterior ? numero + 1 : 1;
        anoAnterior = ano;
        // One UPDATE per work, keyed by SEQUENCIAL. Works with a start year in or after the
        // exercise keep their SEQ_ORDCRO.
        c.exec(update, {numero, r.toInt64(QStringLiteral("SEQUENCIAL"))});
    }
}

Layout associacaoIntervencaoAnterior()
{
    Layout l;
    l.name = QStringLiteral("AssociacaoIntervencaoAnterior");
    // The renumbering runs before the query, and the query runs in the same write transaction.
    // Without that, the SELECT below would not see the new SEQ_ORDCRO values.
    l.beforeQuery = renumerarObrasAnteriores;
    l.queryInWriteTransaction = true;
    // Reads the same set of works the renumbering touched, sorted by start year and then the new
    // sequence, so lines come out 1, 2, … within each year.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral(
                               "SELECT DISTINCT A.NUMERO, A.cod_tce AS \"CODLOCALIDADE\", A.intervencao_ant, "
                               "A.seq_ordcro AS \"SEQ_OBRA\", EXTRACT(YEAR FROM A.dataini) AS \"ANOINI\"")
                               + kObrasDaEntidade
                               + QStringLiteral(" WHERE B.codaudesp = ? AND EXTRACT(YEAR FROM A.dataini) < ? "
                                                " ORDER BY 5, 4 "),
                           {ctx.IDPESSOA, ctx.Mexer.toInt()}};
    };
    l.fields = {
        idpessoa(),
        coluna("CODLOCALIDADE", "S", 7),
        coluna("INTERVENCAO_ANT", "S", 3),
        coluna("SEQ_OBRA", "S", 4),
        coluna("ANOINI", "N", 4),
    };
    l.validate = AssociacaoIntervencaoAnterior_MSG;
    return l;
}

Layout intervencao()
{
    Layout l;
    l.name = QStringLiteral("Intervencao");
    l.query = [](const RunContext& ctx) {
        // TIPO maps the first two characters of categoria: '1' gives '2', '2' gives '1', '4' gives
        // '3', anything else '4'. CLASSOBRA takes two characters starting two places after the '|'
        // in tipo; '01 | 03' has '|' at position 4, so it reads from 6 and gives '03'. REGIME is
        // '1' only when REG_EXEC starts with '01'. A null quantity, value or term reads as 0.
        return LayoutQuery{QStringLiteral(
                               "SELECT A.NUMERO, A.DATA, A.seq_ordcro AS \"SEQ\", A.ano, A.descricao AS \"NOME\", "
                               "A.descricao AS \"OBJETO\", COALESCE(A.quant,0) AS \"DIMENSAO\", "
                               "CAST(COALESCE(A.valor,0) AS NUMERIC(18,2)) AS \"VALOR\", A.dataini, "
                               "COALESCE(A.prazo,0) AS \"PRAZO\", "
                               "CASE SUBSTRING(A.categoria FROM 1 FOR 2) WHEN '1' THEN '2' WHEN '2' THEN '1' "
                               "WHEN '4' THEN '3' ELSE '4' END AS \"TIPO\", "
                               "SUBSTRING(A.tipo FROM 1 FOR 2) AS \"TIPOOBRA\", "
                               "SUBSTRING(A.tipo FROM POSITION('|',A.tipo) + 2 FOR 2) AS \"CLASSOBRA\", "
                               "SUBSTRING(COALESCE(A.unidade,0) FROM 1 FOR 2) AS \"UNID\", "
                               "CASE WHEN SUBSTRING(A.REG_EXEC FROM 1 FOR 2) = '01' THEN '1' ELSE '2' END AS \"REGIME\"")
                               + kObrasDaEntidade + kFiltroObrasDoMes,
                           entidadeMes(ctx)};
    };
    // The fourth field is the fixed value "1"; NOME and OBJETO both come from the same description
    // column.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        constante("1"),
        coluna("TIPO", "S", 1),
        coluna("NOME", "S", 100),
        coluna("TIPOOBRA", "S", 1),
        coluna("CLASSOBRA", "S", 2),
        coluna("OBJETO", "S", 250),
        coluna("DIMENSAO", "V", 8),
        coluna("UNID", "S", 3),
        coluna("VALOR", "V", 16),
        coluna("DATA", "DTRACO", 10),
        coluna("PRAZO", "N", 4),
        coluna("DATAINI", "DTRACO", 10),
        coluna("REGIME", "S", 1),
    };
    // Runs on each row; its messages do not stop the row from being written.
    l.validate = Intervencao_MSG;
    return l;
}

Layout intervencaoXBem()
{
    Layout l;
    l.name = QStringLiteral("IntervencaoXBem");
    l.query = [](const RunContext& ctx) {
        // One line per month's work, carrying the asset code linked to it.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, A.CODBEM") + kObrasDaEntidade + kFiltroObrasDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {idpessoa(), coluna("SEQ", "N", 4), coluna("ANO", "N", 4), coluna("CODBEM", "N", 10)};
    return l;
}

// The month's works with each of their inspectors (a work without inspector
// gives no row).
const QString kObrasComFiscais = QStringLiteral(
    " INNER JOIN cadobrafiscal C ON C.numobra = A.sequencial INNER JOIN cadfiscal D ON D.codigo = C.numfiscal ");

Layout responsabilidadeTecnica()
{
    Layout l;
    l.name = QStringLiteral("ResponsabilidadeTecnica");
    l.query = [](const RunContext& ctx) {
        // The inner joins in kObrasComFiscais give one line per inspector of each work. CPF and
        // ART number are sent as digits only.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, ") + semPontos(QStringLiteral("D.cpf"))
                               + QStringLiteral(" AS \"CPFRESP\", ") + semPontos(QStringLiteral("C.ART"))
                               + QStringLiteral(" AS \"NUMART\"") + kObrasDaEntidade + kObrasComFiscais + kFiltroObrasDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        constanteS("2", 2),
        coluna("CPFRESP", "S", 15),
        constante("1"),
        coluna("NUMART", "S", 20),
        constante("5"),
    };
    return l;
}

Layout planilhaOrcamento()
{
    Layout l;
    l.name = QStringLiteral("PlanilhaOrcamento");
    // Prepares the laws registry used by the ato field below.
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    // A work with several inspectors yields one line per inspector, each carrying that inspector's
    // CPF. TIPOPLANIL is the numeric value of the first two characters of REG_EXEC.
    l.query = [](const RunContext& ctx) {
        // A work without value is sent as 0.00, as in the works file.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, A.DATA, ") + semPontos(QStringLiteral("D.cpf"))
                               + QStringLiteral(" AS \"CPFRESP\", CAST(SUBSTRING(A.REG_EXEC FROM 1 FOR 2) AS INTEGER) AS "
                                                "\"TIPOPLANIL\", A.CODLEI_DIVERSAS AS \"CODLEI\", "
                                                "CAST(COALESCE(A.valor,0) AS NUMERIC(18,2)) AS \"VALOR\"")
                               + kObrasDaEntidade + kObrasComFiscais + kFiltroObrasDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        constanteS("2", 2),
        coluna("CPFRESP", "S", 15),
        ato("CODLEI", "CAD_LEISDIVERSAS"),
        coluna("VALOR", "V", 16),
        coluna("DATA", "DTRACO", 10),
        coluna("TIPOPLANIL", "S", 2),
    };
    return l;
}

Layout acompanhamento()
{
    Layout l;
    l.name = QStringLiteral("Acompanhamento");
    l.query = [](const RunContext& ctx) {
        // TIPOACOMP maps the record kind: M gives 1, P gives 2, C gives 3, and any other gives
        // 'NINF'. The inspector is a LEFT JOIN on numfiscal1, so a record without one still writes
        // a line with an empty CPF, which Acompanhamento_MSG then reports. The SQL keeps the first
        // 250 characters of the notes.
        return LayoutQuery{QStringLiteral(
                               "SELECT A.NUMERO, A.seq_ordcro AS \"SEQ\", A.ano, '1' AS \"TIPOORIG\", C.nummed AS "
                               "\"SEQ_MEDICAO\", C.dtmed, C.SEQMEDOBRA, CASE C.tipomed WHEN 'M' THEN '1' WHEN 'P' THEN '2' "
                               "WHEN 'C' THEN '3' ELSE 'NINF' END AS \"TIPOACOMP\", '2' AS \"TIPORESP\", ")
                               + semPontos(QStringLiteral("D.cpf"))
                               + QStringLiteral(" AS \"CPFRESP\", SUBSTRING(C.obs FROM 1 FOR 250) AS \"OBS\"")
                               + kAcompanhamentosDoMes + QStringLiteral(" LEFT JOIN cadfiscal D ON D.codigo = C.numfiscal1 ")
                               + kFiltroAcompanhamentosDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        comoGravado("TIPOORIG"),
        coluna("SEQMEDOBRA", "N", 4),
        coluna("DTMED", "DTRACO", 10),
        coluna("TIPOACOMP", "S", 1),
        coluna("TIPORESP", "S", 2),
        coluna("CPFRESP", "S", 15),
        coluna("OBS", "S", 800),
    };
    l.validate = Acompanhamento_MSG;
    return l;
}

Layout medicao()
{
    Layout l;
    l.name = QStringLiteral("Medicao");
    l.query = [](const RunContext& ctx) {
        // TIPOMEDICAO is always '3'. A null percentage reads as 0, cast to two decimals.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, '1' AS \"TIPOORIG\", '3' AS \"TIPOMEDICAO\", "
                                          "C.SEQMEDOBRA, CAST(COALESCE(C.percmed,0) AS NUMERIC(18,2)) AS \"PERCMED\"")
                               + kAcompanhamentosDoMes + kFiltroAcompanhamentosDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        comoGravado("TIPOORIG"),
        coluna("SEQMEDOBRA", "S", 4),
        comoGravado("TIPOMEDICAO"),
        coluna("PERCMED", "V", 6),
    };
    return l;
}

Layout planilhaExecucaoIndiretaContrato()
{
    Layout l;
    l.name = QStringLiteral("PlanilhaExecucaoIndiretaContrato");
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& ctx) {
        // CONTRATOS_OBRA, contratos and the contract's company are inner joins, so a work with no
        // linked contract gives no line. The inspector joins are LEFT, so a work without one still
        // appears with an empty CPF. TIPOATO is '2' when the contract comes from a
        // price-registration record, otherwise '1'. IDPESSOA_CONTR is the court code of the
        // contract's company.
        return LayoutQuery{QStringLiteral("SELECT DISTINCT A.sequencial, A.seq_ordcro AS \"SEQ\", A.ano, A.data, "
                                          "CAST(SUBSTRING(A.REG_EXEC FROM 1 FOR 2) AS INTEGER) AS \"TIPOPLANIL\", "
                                          "'2' AS \"TIPORESP\", ")
                               + semPontos(QStringLiteral("D.cpf"))
                               + QStringLiteral(" AS \"CPFRESP\", A.CODLEI_DIVERSAS AS \"CODLEI\", "
                                                "CASE WHEN F.ATAREGPRECO = 'S' THEN '2' ELSE '1' END AS \"TIPOATO\", "
                                                "'1' AS \"TIPOORIG\", F.ANO AS \"ANO_CONTR\", F.CONTRATONUM, "
                                                "G.codaudesp AS \"IDPESSOA_CONTR\"")
                               + kObrasDaEntidade
                               + QStringLiteral(" LEFT JOIN cadobrafiscal C ON C.numobra = A.sequencial "
                                                "LEFT JOIN cadfiscal D ON D.codigo = C.numfiscal "
                                                "INNER JOIN CONTRATOS_OBRA E ON E.codobra = A.sequencial "
                                                "INNER JOIN contratos F ON F.codigo = E.contrato "
                                                "INNER JOIN TABEMPRESA G ON G.empresa = F.empresa ")
                               + kFiltroObrasDoMes,
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        coluna("TIPORESP", "S", 2),
        coluna("CPFRESP", "S", 15),
        ato("CODLEI", "CAD_LEISDIVERSAS"),
        coluna("TIPOATO", "N", 1),
        coluna("TIPOORIG", "N", 1),
        coluna("CONTRATONUM", "S", 9),
        coluna("ANO_CONTR", "N", 4),
        coluna("IDPESSOA_CONTR", "S", 7),
    };
    return l;
}

Layout paralisacao()
{
    Layout l;
    l.name = QStringLiteral("Paralisacao");
    l.query = [](const RunContext& ctx) {
        // The month's follow-up records of kind 'P' only, with their stoppage type as stored.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, '1' AS \"TIPOORIG\", C.SEQMEDOBRA, "
                                          "C.TIPOPARALISACAO")
                               + kAcompanhamentosDoMes + kFiltroAcompanhamentosDoMes + QStringLiteral(" AND C.tipomed = 'P'"),
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        comoGravado("TIPOORIG"),
        coluna("SEQMEDOBRA", "S", 4),
        comoGravado("TIPOPARALISACAO"),
    };
    return l;
}

Layout documentoAcompanhamento()
{
    Layout l;
    l.name = QStringLiteral("DocumentoAcompanhamento");
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& ctx) {
        // Records with no SEQMEDOBRA are left out. SEQ_MEDICAO is resolved through the laws
        // registry against CADOBRAMEDICAO.
        return LayoutQuery{QStringLiteral("SELECT A.seq_ordcro AS \"SEQ\", A.ano, '1' AS \"TIPOORIG\", C.nummed AS "
                                          "\"SEQ_MEDICAO\", C.SEQMEDOBRA")
                               + kAcompanhamentosDoMes + kFiltroAcompanhamentosDoMes
                               + QStringLiteral(" AND C.SEQMEDOBRA IS NOT NULL "),
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 4),
        coluna("ANO", "N", 4),
        comoGravado("TIPOORIG"),
        coluna("SEQMEDOBRA", "S", 4),
        ato("SEQ_MEDICAO", "CADOBRAMEDICAO"),
    };
    return l;
}

Layout acaoXIntervencao()
{
    Layout l;
    l.name = QStringLiteral("AcaoXIntervencao");
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& ctx) {
        // The actions linked to the works whose base date falls in the month. The action must
        // exist in PPA_ACOES for the same action and law. CODAUDESP is the court code of the
        // company that owns the action, which E reads apart from the work's company C.
        return LayoutQuery{QStringLiteral(
                               "SELECT DISTINCT E.CODAUDESP, B.seq_ordcro AS \"SEQOBRA\", B.ANO, A.CODACAO, A.CODLEI  "
                               "FROM cadobra_acoes A INNER JOIN cadobra B ON B.sequencial = A.codobra "
                               "INNER JOIN TABEMPRESA C ON C.empresa = B.empresa "
                               "INNER JOIN PPA_ACOES D ON D.CODACAO = A.CODACAO AND D.CODLEI = A.CODLEI "
                               "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                               "WHERE C.codaudesp = ? AND EXTRACT(MONTH FROM B.data) = ? AND EXTRACT(YEAR FROM B.data) = ?"),
                           entidadeMes(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("CODAUDESP", "S", 7),
        coluna("CODACAO", "N", 4),
        ato("CODLEI", "PPA_CADASTRO"),
        coluna("SEQOBRA", "N", 4),
        coluna("ANO", "S", 4),
    };
    return l;
}

} // namespace

// ---------------------------------------------------------------------------
// Validation routines

bool AssociacaoIntervencaoAnterior_MSG(const db::Row& r, RowContext& c)
{
    // Both checks always run, so a row missing both values logs two messages under the same
    // sequence number.
    const QString arq = QStringLiteral("AssociacaoIntervencaoAnterior");
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS") + CR + obraN(r);
    bool erro = false;
    if (vazioTxt(r, "INTERVENCAO_ANT")) {
        c.msg.Log(arq, QStringLiteral("Número da intervenção da obra anterior a 2013 não informado."), resolver, c.SEQ);
        erro = true;
    }
    if (vazioTxt(r, "ANOINI")) {
        c.msg.Log(arq, QStringLiteral("Data de Início da obra anterior a 2013 não informado."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

bool Intervencao_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("Intervencao");
    const QString cadastro = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS") + CR + obraN(r);
    const QString especificacoes = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS, ABA ESPECIFICAÇÕES ") + CR + obraN(r);
    const QString cadastroB = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS ") + CR + obraN(r);
    bool erro = false;
    // Logs the description and marks the row as failed when the condition holds. Every rule below
    // is checked, so a row gets one message per missing value rather than only the first.
    auto regra = [&](bool falha, const char* descricao, const QString& resolver) {
        if (!falha)
            return;
        c.msg.Log(arq, QString::fromUtf8(descricao), resolver, c.SEQ);
        erro = true;
    };
    const QString data = txt(r, "DATA").trimmed();
    regra(vazioTxt(r, "NOME"), "Descrição da obra não informado.", cadastro);
    regra(vazioTxt(r, "OBJETO"), "Objeto da obra não informado.", cadastro);
    regra(vazioTxt(r, "DIMENSAO"), "Quantidade da obra não informado.", especificacoes);
    regra(vazioTxt(r, "UNID"), "Unidade de Medida da obra não informado.", especificacoes);
    regra(vazioTxt(r, "PRAZO"), "Prazo da obra não informado.", cadastroB);
    regra(vazioTxt(r, "VALOR"), "Valor da obra não informado.", cadastroB);
    regra(vazioTxt(r, "REGIME"), "Regime de Execução da obra não informado.", cadastroB);
    regra(vazioTxt(r, "TIPOOBRA"), "Tipo da obra não informado.", cadastroB);
    // A date whose text is "/  /" also counts as missing, as does an empty one.
    regra(data.isEmpty() || data == QStringLiteral("/  /"), "Data base da obra não informado.", cadastro);
    return erro;
}

bool Acompanhamento_MSG(const db::Row& r, RowContext& c)
{
    // Only an empty CPF is reported. That happens when the record's first inspector is absent or
    // has no CPF, since the query's join is LEFT.
    if (!vazioTxt(r, "CPFRESP"))
        return false;
    c.msg.Log(QStringLiteral("Acompanhamento"), QStringLiteral("CPF do fiscal não informado."),
              QStringLiteral("Informe o código do fiscal no campo Fiscal(1) do Cadastro de Medição da Obras.") + CR
                  + QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS / MEDIÇÃO") + CR + obraN(r),
              c.SEQ);
    return true;
}

// Whole-file check run from the check registry rather than per row. It looks only at the month's
// works whose category starts with '2', and both queries share the same entity, month and year
// bindings.
bool ResponsabilidadeTecnica_MSG(RowContext& c)
{
    // The month's construction works; a record's line is the work's position
    // in this list.
    const QString construcao = QStringLiteral(" AND SUBSTRING(A.categoria FROM 1 FOR 2) = '2'");
    const QVariantList params{c.run.IDPESSOA, c.run.mes.toInt(), c.run.Mexer.toInt()};
    // Sorted by SEQUENCIAL so a work's line number, used in the messages, stays the same from run
    // to run.
    const auto obras = c.lookup(QStringLiteral("SELECT A.NUMERO, A.SEQUENCIAL") + kObrasDaEntidade + kFiltroObrasDoMes
                                    + construcao + QStringLiteral(" ORDER BY A.SEQUENCIAL"),
                                params);
    // Their inspectors, read in one pass of inner joins; each work keeps its
    // lowest-coded inspector. (A grouped derived table on the outer side of a
    // join would be read again for every work: seconds per month on a large
    // inspector table without an index on the work.)
    const auto fiscais = c.lookup(QStringLiteral("SELECT A.SEQUENCIAL, D.codigo AS \"NUMFISCAL\", ")
                                      + semPontos(QStringLiteral("D.cpf")) + QStringLiteral(" AS \"CPF\", ")
                                      + semPontos(QStringLiteral("D.crea")) + QStringLiteral(" AS \"CREA\"")
                                      + kObrasDaEntidade + kObrasComFiscais + kFiltroObrasDoMes + construcao,
                                  params);
    // Maps a work's SEQUENCIAL to its chosen inspector row. The pointers aim into fiscais, which
    // stays unchanged until the function returns.
    std::unordered_map<qint64, const db::Row*> fiscalDaObra;
    for (const db::Row& f : fiscais) {
        // Column 0 is SEQUENCIAL and column 1 is the inspector code. operator[] inserts a null
        // pointer for a work not yet seen, so the first inspector is always taken. After that, a
        // lower code replaces it: codes 7 then 3 keep 3.
        const db::Row*& atual = fiscalDaObra[f.toInt64(0)];
        if (!atual || f.toInt64(1) < atual->toInt64(1))
            atual = &f;
    }
    const QString arq = QStringLiteral("ResponsabilidadeTecnica");
    bool erro = false;
    int linha = 0;
    // linha counts every construction work from 1, whether or not it breaks a rule.
    for (const db::Row& r : obras) {
        ++linha;
        const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS ") + CR + obraN(r);
        const auto fiscal = fiscalDaObra.find(r.toInt64(1));
        // With no inspector, rule 5388 is logged and the CPF and CREA checks are skipped for that
        // work.
        if (fiscal == fiscalDaObra.end()) {
            c.msg.Log(arq,
                      QStringLiteral("REGRA 5388: Para as obras do Tipo de Intervenção = 1 (Construção)") + CR
                          + QStringLiteral(" é obrigatório informar o fiscal da obra."),
                      resolver, linha);
            erro = true;
            continue;
        }
        // CPF and CREA are checked separately, so an inspector missing both logs two messages for
        // the same line.
        if (vazioTxt(*fiscal->second, "CPF")) {
            c.msg.Log(arq, QStringLiteral("CPF do Responsável não informado no cadastro de fiscais de Obra."), resolver, linha);
            erro = true;
        }
        if (vazioTxt(*fiscal->second, "CREA")) {
            c.msg.Log(arq, QStringLiteral("CREA do Responsável não informado no cadastro de fiscais de Obra."), resolver, linha);
            erro = true;
        }
    }
    return erro;
}

// Registers the module's files in this order. The vazio entries are files that are produced empty.
// The last entry adds ResponsabilidadeTecnica_MSG as a whole-file check of ResponsabilidadeTecnica
// under the works log module.
void registerObras(LayoutRegistry& registry)
{
    registry.add(empenhoXIntervencao());
    registry.add(associacaoLocalidadeAnterior());
    registry.add(associacaoIntervencaoAnterior());
    registry.add(intervencao());
    registry.add(intervencaoXBem());
    registry.add(responsabilidadeTecnica());
    registry.add(planilhaOrcamento());
    registry.add(vazio("MatriculaINSS"));
    registry.add(vazio("CancelamentoMatriculaINSS"));
    registry.add(vazio("CNDObra"));
    registry.add(acompanhamento());
    registry.add(medicao());
    registry.add(planilhaExecucaoIndiretaContrato());
    registry.add(vazio("PlanilhaExecucaoIndiretaAditivo"));
    registry.add(vazio("ExecucaoIndiretaContrato"));
    registry.add(vazio("ExecucaoIndiretaAditivo"));
    registry.add(paralisacao());
    registry.add(documentoAcompanhamento());
    registry.add(acaoXIntervencao());
    registry.addCheck(CheckEntry{validation::LogModule::OBR, QStringLiteral("ResponsabilidadeTecnica_MSG"),
                                 QStringLiteral("ResponsabilidadeTecnica"), false, ResponsabilidadeTecnica_MSG});
}

} // namespace vestra::remessa
