// Accounting files II: commitments, liquidations, payments and per diem.
//
// The execution of the expense budget after the commitment itself: reversals
// of commitments, liquidations with their fiscal documents and item
// quantities, reversals of liquidations, payments and their reversals, per
// diem and the link of commitments to contracts. The month-total checks of
// commitments, liquidations and payments live here too; the generator does not
// run them (they have no file), the inconsistency checker does.
//
// Running numbers (LIQSEQ_ORDCRONOL, ESTORNOSEQ_ORDCRONOL, the CODIGO and SEQ
// of the PR_ event tables) come from the sequence updater, run for the month
// beforehand.
#include "remessa/layouts/ContabilEmpenhos.h"
#include "remessa/layouts/PlanejamentoLDO.h"

#include "remessa/layouts/AllLayouts.h"

#include "db/Decimal.h"
#include "db/Row.h"
#include "format/Ret.h"
#include "maintenance/LeiAto.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "shell/DataModule.h"
#include "validation/CodeTables.h"
#include "validation/TMSG.h"

#include <QDate>
#include <QFile>
#include <optional>
#include <utility>

namespace vestra::remessa {

namespace {

// A bare carriage return, placed between the parts of a log message or resolution text so that
// each part starts on its own line when the log is shown.
const QString CR = QStringLiteral("\r");

// Expense accounts whose liquidations go to the court: budgetary accounts and
// the remainder accounts (extra-budgetary, 3211...). `c` is the alias of the
// DESDIS row.
QString condicaoLiquidacao(const char* c)
{
    // The alias is put into all three places by a single arg. For example, "C" gives "(C.EXTRA =
    // 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%'))". The alias goes through QLatin1String, so
    // it must be plain ASCII.
    return QStringLiteral("(%1.EXTRA = 'N' OR (%1.EXTRA = 'S' AND %1.BALCO LIKE '3211%'))").arg(QLatin1String(c));
}

// Values of the run that almost every query binds: entity (as the integer
// court code of TABEMPRESA), month and year.
QVariantList entidadeMesAno(const RunContext& ctx)
{
    // The order matches the three placeholders every caller writes: CODAUDESP = ?, then the month,
    // then the year. A non-numeric IDPESSOA or month becomes 0 under toInt, which matches no row
    // rather than failing.
    return {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()};
}

// The same for the event tables, which keep the entity and the month as text.
QVariantList eventosMesAno(const RunContext& ctx)
{
    // Only the year is converted. The entity and the month keep the run's text exactly, so they
    // must already be written the way the PR_ tables store them.
    return {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()};
}

// A field named "vazio" that always writes an empty text, declared as "S" with width 1. It holds
// places in layouts where the court expects a column with no content.
FieldSpec vazioCampo()
{
    return nomeado("vazio", pronto("S", 1, [](const db::Row&, RowContext&) { return QString(); }));
}

// ---------------------------------------------------------------------------
// Court code tables

// Pairs of expense category and expense object the court accepts.
const std::pair<const char*, const char*> kCategObj[] = {
    {"1", "1"},  {"1", "2"},  {"1", "3"},  {"1", "4"},  {"1", "5"},  {"1", "6"},  {"1", "7"},  {"1", "24"},  {"1", "26"},
    {"2", "8"},  {"2", "9"},  {"3", "10"}, {"3", "11"}, {"3", "12"}, {"3", "13"}, {"3", "14"}, {"4", "15"},  {"4", "16"},
    {"4", "17"}, {"4", "18"}, {"4", "19"}, {"4", "20"}, {"4", "21"}, {"4", "22"}, {"4", "23"}, {"4", "25"},  {"999", "99999"},
};

// Units of measure the court accepts: "1" to "13" and "999".
} // namespace

// Does a linear scan of kCategObj with exact text comparison, so "01" does not match "1", and an
// empty category or object never matches any pair.
bool categoriaObjetoTCE(const QString& categoria, const QString& objeto)
{
    for (const auto& [c, o] : kCategObj)
        if (categoria == QLatin1String(c) && objeto == QLatin1String(o))
            return true;
    return false;
}

// The planning reconciliations' mask, "###,#0.00" on Brazilian settings.
QString formatoMoeda(const db::Decimal& valor) { return formatarValorBR(valor); }

// Takes the run of leading digits of the trimmed document as the act key. For example, "
// 0042/2019" gives 42 and "15/2017" gives 15. A document that is empty or starts with a non-digit
// gives nullopt, so no lookup is made.
std::optional<qint64> chaveAto(const QString& numdoc)
{
    const QString t = numdoc.trimmed();
    qsizetype n = 0;
    // The cap of 18 digits keeps the number inside qint64, whose range ends at 19 digits, so
    // toLongLong cannot overflow. Any later digits are ignored.
    while (n < t.size() && t[n].isDigit() && n < 18)
        ++n;
    if (n == 0)
        return std::nullopt;
    return t.left(n).toLongLong();
}

// Chooses the court's document type for a liquidation that has no fiscal document. The first test
// that matches wins: the commitment kind "AD", then element "14", then an economic category
// starting with "3.1", and only after those the words found in the uppercased DOC text. If nothing
// matches, "25" is returned.
QString tipoDocumentoLiquidacao(const QString& tpem, const QString& elemento, const QString& catec, const QString& doc)
{
    // The commitment kind is tested first. A row with TPEM "AD" gets "16" even when its element or
    // its DOC text would point to another type.
    if (tpem.trimmed() == QStringLiteral("AD"))
        return QStringLiteral("16");
    if (elemento.trimmed() == QStringLiteral("14"))
        return QStringLiteral("23");
    // This test is a prefix check on the raw CATEC and is not trimmed: " 3.1" with a leading space
    // does not match.
    if (catec.startsWith(QStringLiteral("3.1")))
        return QStringLiteral("09");
    // The DOC text is uppercased so that the word tests below ignore case. For example, "recibo de
    // serviço" matches "RECIBO" and gives "25".
    const QString d = doc.toUpper();
    if (d.contains(QStringLiteral("RECIBO")))
        return QStringLiteral("25");
    // This test comes after RECIBO, so a DOC that holds both words, such as "RECIBO DE DIÁRIA",
    // gives "25" and not "23".
    if (d.contains(QStringLiteral("DIÁRIA")))
        return QStringLiteral("23");
    if (d.contains(QStringLiteral("CONTRATO")))
        return QStringLiteral("14");
    if (d.contains(QStringLiteral("FOLHA DE PAGAM")))
        return QStringLiteral("9");
    if (d.contains(QStringLiteral("BILHETE PASS")))
        return QStringLiteral("8");
    // A DOC that matches no word, including an empty one, falls back to the same type as a
    // receipt.
    return QStringLiteral("25");
}

namespace {

// ---------------------------------------------------------------------------
// EstornoEmpenho

Layout estornoEmpenho()
{
    // Builds the file of commitment reversals of the month. Each row of DESPES with a negative
    // VADEM is joined to its original commitment through PKEMPA, so that the line can carry the
    // original commitment's number and year.
    Layout l;
    l.name = QStringLiteral("EstornoEmpenho");
    // Reversal rows are filtered by the run's entity, month and year, and by the expense accounts
    // of condicaoLiquidacao. VADEM is negated after summing, so a reversal goes to the court as a
    // positive amount.
    l.query = [](const RunContext& ctx) {
        // Grouped by the first eight columns; the reversal kind tells the
        // court whether a remainder was processed (5), not processed (6) or
        // the commitment is of the year (99).
        return LayoutQuery{
            QStringLiteral(
                "SELECT X.SEQ, X.EXTRA, X.DATAE, X.ANOESTORNO, X.NEMPG, X.ANOEMPENHO, X.TIPO_ESTORNO, X.PRODU, "
                "-SUM(X.VADEM) AS VADEM, SUM(X.SATUA) AS SALDO_ANT "
                "FROM (SELECT A.ESTORNOSEQ_ORDCRONOL AS SEQ, B.EXTRA, A.DATAE, EXTRACT(YEAR FROM A.DATAE) AS ANOESTORNO, "
                "D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, "
                "TRIM(CASE WHEN B.EXTRA = 'S' AND (B.RPROC = 'S' OR A.NPROCLIQUID = 'S') THEN '5' "
                "     WHEN B.EXTRA = 'S' AND (COALESCE(B.RPROC, 'N') = 'N' OR COALESCE(A.NPROCLIQUID, 'N') = 'N') THEN '6' "
                "     ELSE '99' END) AS TIPO_ESTORNO, "
                "CASE WHEN B.EXTRA = 'N' THEN CAST(SUBSTRING(A.PRODU FROM 1 FOR 250) AS VARCHAR(250)) ELSE '' END AS PRODU, "
                "A.VADEM, A.SATUA "
                "FROM DESPES A "
                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                "INNER JOIN DESPES D ON D.PKEMP = A.PKEMPA "
                "WHERE %1 AND A.VADEM < 0 AND C.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                "AND EXTRACT(YEAR FROM A.DATAE) = ?) X "
                "GROUP BY X.SEQ, X.EXTRA, X.DATAE, X.ANOESTORNO, X.NEMPG, X.ANOEMPENHO, X.TIPO_ESTORNO, X.PRODU "
                "ORDER BY X.SEQ, X.DATAE, X.NEMPG")
                .arg(condicaoLiquidacao("B")),
            entidadeMesAno(ctx)};
    };
    // The field list fixes the column order of the output line. idpessoa() appears twice because
    // the entity is written once for the reversal and once again for the commitment it reverses.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANOESTORNO", "N", 4),
        coluna("NEMPG", "N", 9),
        coluna("ANOEMPENHO", "N", 4),
        idpessoa(),
        coluna("TIPO_ESTORNO", "S", 2),
        coluna("DATAE", "DTRACO", 10),
        coluna("VADEM", "V", 16),
        coluna("PRODU", "S", 250),
        // What is left of a remainder after the reversal; budget commitments
        // carry none. A balance never recorded counts as zero.
        nomeado("SALDO", calculado("V", 16, [](const db::Row& r, RowContext&) {
            // Rows from budget accounts (EXTRA "N") always get "0", whatever SATUA held.
            if (texto(r, "EXTRA").trimmed() == QStringLiteral("N"))
                return QStringLiteral("0");
            // SALDO_ANT is a sum over the grouped rows. If it is null, it is taken as 0.00, so the
            // balance is then minus the reversed amount.
            const db::Decimal ant = r.isNull(QStringLiteral("SALDO_ANT")) ? db::Decimal{0, 2}
                                                                           : r.decimal(QStringLiteral("SALDO_ANT")).rescaled(2);
            const db::Decimal vadem = r.decimal(QStringLiteral("VADEM")).rescaled(2);
            // The reversed amount is positive here, because the query negated it, so it is
            // subtracted from the previous balance. For example, SALDO_ANT 1000.00 and VADEM
            // 250.00 give "750.00". Both are first brought to two decimals, so their units can be
            // subtracted directly.
            return db::Decimal{ant.units - vadem.units, 2}.toString();
        })),
    };
    return l;
}

// ---------------------------------------------------------------------------
// Liquidacao

bool Liquidacao_MSG(const db::Row& r, RowContext& c)
{
    // Returns false, meaning no error, as soon as the liquidator's CPF or CNPJ is there. The query
    // takes that number from SENHA through a LEFT JOIN, so a user with no SENHA row arrives here
    // as empty and is logged.
    if (!texto(r, "LIQUIDANTE").trimmed().isEmpty())
        return false;
    // The resolution text names the login and the commitment number, so that the user can find
    // which system user lacks the document number.
    c.msg.Log(QStringLiteral("Liquidacao"), QStringLiteral("CPF/CNPJ não informado."),
              QStringLiteral("MÓDULO KOVA8 PRINCIPAL - CADASTRO DE USUÁRIOS DO SISTEMA") + CR + QStringLiteral(" (NOME LIQUIDANTE: ")
                  + texto(r, "NOME") + QStringLiteral(" EMPENHO Nº ") + texto(r, "NEMPG") + QStringLiteral(")"),
              c.SEQ);
    return true;
}

// Builds the file of liquidations of the month. Only positive VIEWLIQ amounts are selected, so
// reversals are left to EstornoLiquidacao.
Layout liquidacao()
{
    Layout l;
    l.name = QStringLiteral("Liquidacao");
    l.query = [](const RunContext& ctx) {
        // The opening remessa carries only the liquidations of processed remainders.
        const QString abertura = ctx.abertura() ? QStringLiteral(" AND (C.RPROC = 'S' OR B.NPROCLIQUID = 'S')") : QString();
        // The CPF or CNPJ is stripped of dots, dashes and slashes in SQL, so LIQUIDANTE holds
        // digits only. The rows are ordered by running number first, so the file follows the
        // sequence given by the sequence updater.
        return LayoutQuery{
            QStringLiteral(
                "SELECT A.LIQSEQ_ORDCRONOL AS SEQ, EXTRACT(YEAR FROM A.DATAE) AS ANO, B.NEMPG, "
                "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, A.LOGIN AS NOME, "
                "REPLACE(REPLACE(REPLACE(S.CPF, '.', ''), '-', ''), '/', '') AS LIQUIDANTE, A.DATAE, "
                "CAST(A.VADEM AS NUMERIC(18,2)) AS VALIQ "
                "FROM VIEWLIQ A "
                "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                "LEFT JOIN SENHA S ON S.LOGIN_NUMERO = A.LOGIN_NUMERO "
                "WHERE D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ? "
                "AND %1 AND A.VADEM > 0%2 "
                "ORDER BY A.LIQSEQ_ORDCRONOL, A.PKEMP, A.NUMSUB")
                .arg(condicaoLiquidacao("C"), abertura),
            entidadeMesAno(ctx)};
    };
    // The entity is written three times: for the liquidation, again before the commitment number
    // and year, and again before the date.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANO", "N", 4),
        idpessoa(),
        coluna("NEMPG", "N", 9),
        coluna("ANOEMPENHO", "N", 4),
        idpessoa(),
        coluna("DATAE", "DTRACO", 10),
        coluna("LIQUIDANTE", "S", 15),
        coluna("VALIQ", "V", 16),
    };
    l.validate = Liquidacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// DocumentoFiscalLiquidacao and EstornoDocumentoFiscalLiquidacao

const QString kNotas = QStringLiteral("NOTAS DA LIQUIDAÇÃO");
const QString kDocumentos = QStringLiteral("DOCUMENTOS FISCAIS DA LIQUIDAÇÃO");
const QString kLiquidacoes = QStringLiteral("LIQUIDAÇÕES");

// The two series checks of a fiscal document, for the document file and its
// reversals. `arquivo` is the log file.
bool checarSerie(const QString& arquivo, const QString& tabela, const QString& tipoSerie, const QString& serie,
                 const QString& numdoc, const QString& nempg, const QString& numsub, RowContext& c)
{
    // The table label, with any apostrophes removed, forms the "CADASTRO DE ..." text. So a
    // problem found in an invoice points the user to the liquidation's notes, and a problem found
    // in another document points to the fiscal documents.
    const QString resolver = QStringLiteral("MÓDULO CONTAS/Vestra - CADASTRO DE ") + QString(tabela).remove(QChar('\'')) + CR
        + QStringLiteral(" (DOCUMENTO: ") + numdoc + CR + QStringLiteral(" EMPENHO Nº: ") + nempg + CR
        + QStringLiteral(" LIQUIDAÇÃO Nº ") + numsub + QStringLiteral(")");
    // The two checks are independent. A row can log both messages: for example, a type of series
    // 99 with a blank series that is also missing from TIPOSERIE_TCE.
    bool erro = false;
    // 'NINF' is the value the queries put in place of a blank series. So this test catches a
    // series type 99 whose series was never filled in.
    if (tipoSerie == QStringLiteral("99") && serie == QStringLiteral("NINF")) {
        c.msg.Log(arquivo, QStringLiteral("Tipo da Série é 99, portanto, a série da nota deve ser informada."), resolver, c.SEQ);
        erro = true;
    }
    if (!validation::inCodeTable(validation::TIPOSERIE_TCE, tipoSerie)) {
        c.msg.Log(arquivo, QStringLiteral("Tipo da Série não existe na tabela padrão TipoSerieFiscal do TCE."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

// Passes the document file's own name as the log file. All other inputs come straight from the
// row.
bool DocumentoFiscalLiquidacao_MSG(const db::Row& r, RowContext& c)
{
    return checarSerie(QStringLiteral("DocumentoFiscalLiquidacao"), texto(r, "TABELA"), texto(r, "TIPOSERIE"), texto(r, "SERIE"),
                       texto(r, "NUMDOC"), texto(r, "NEMPG"), texto(r, "NUMSUB"), c);
}

Layout documentoFiscalLiquidacao()
{
    Layout l;
    l.name = QStringLiteral("DocumentoFiscalLiquidacao");
    // One query with three selections joined by UNION ALL. The column SELECAO (1, 2 or 3) marks
    // which selection a row came from, and TipoDocumento reads it later.
    l.query = [](const RunContext& ctx) {
        // Invoices first, then the other fiscal documents, then the
        // liquidations that have neither (sent with the court's "no series").
        // Each selection by running number, then document number.
        const QString base = QStringLiteral(
            "FROM VIEWLIQ D "
            "INNER JOIN DESPES B ON B.PKEMP = D.PKEMP "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ");
        // The filter has three placeholders and is pasted into each of the three selections, so
        // the query needs the entity, month and year bound three times.
        const QString filtro = QStringLiteral(
            "E.CODAUDESP = ? AND EXTRACT(MONTH FROM D.DATAE) = ? AND EXTRACT(YEAR FROM D.DATAE) = ? AND %1 ")
                                   .arg(condicaoLiquidacao("C"));
        // Documents whose TIPODOC is 1, written with or without leading zeros ("1", "01", "001"),
        // are kept out of the second selection. The first selection sends every NOTA row as type
        // "01".
        const QString outroDoc = QStringLiteral("TRIM(LEADING '0' FROM TRIM(F.TIPODOC)) <> '1'");
        // A blank series becomes 'NINF' in SQL, and the third selection always sends type 99 with
        // 'NINF'. checarSerie relies on these values. ORDER BY 1, 3, 9, 7, 6 means: selection,
        // running number, document number, PKEMP, NUMSUB.
        const QString sql =
            QStringLiteral(
                "SELECT 1 AS SELECAO, CAST('%1' AS VARCHAR(40)) AS TABELA, D.LIQSEQ_ORDCRONOL AS SEQ, EXTRACT(YEAR FROM D.DATAE) AS ANO_LIQ, "
                "B.NEMPG, D.NUMSUB, D.PKEMP, CAST('01' AS VARCHAR(2)) AS TIPODOC, CAST(N.NOTA AS VARCHAR(20)) AS NUMDOC, "
                "N.TIPOSERIE, CASE WHEN COALESCE(TRIM(N.SERIE), '') = '' THEN 'NINF' "
                "ELSE CAST(SUBSTRING(N.SERIE FROM 1 FOR 30) AS VARCHAR(30)) END AS SERIE, "
                "CAST(N.DTLAN AS DATE) AS DTLAN, N.VALOR AS VALORNOTA, B.TPEM, B.ELEMENTO, B.CATEC, D.DOC "
                "%4INNER JOIN NOTA N ON N.PKEMP = D.PKEMP AND N.NUMSUB = D.NUMSUB "
                "WHERE %5AND N.VALOR > 0 "
                "UNION ALL "
                "SELECT 2, CAST('%2' AS VARCHAR(40)), D.LIQSEQ_ORDCRONOL, EXTRACT(YEAR FROM D.DATAE), B.NEMPG, D.NUMSUB, D.PKEMP, F.TIPODOC, "
                "CAST(SUBSTRING(F.NUMDOC FROM 1 FOR 15) AS VARCHAR(20)), F.TIPOSERIE, "
                "CASE WHEN COALESCE(TRIM(F.SERIE), '') = '' THEN 'NINF' "
                "ELSE CAST(SUBSTRING(F.SERIE FROM 1 FOR 30) AS VARCHAR(30)) END, "
                "F.DATADOC, F.VALORDOC, B.TPEM, B.ELEMENTO, B.CATEC, D.DOC "
                "%4INNER JOIN VIEWLIQ_DOCFISCAL F ON F.PKEMP = D.PKEMP AND F.NUMSUB = D.NUMSUB "
                "WHERE %5AND F.VALORDOC > 0 AND %6 "
                "UNION ALL "
                "SELECT 3, CAST('%3' AS VARCHAR(40)), D.LIQSEQ_ORDCRONOL, EXTRACT(YEAR FROM D.DATAE), B.NEMPG, D.NUMSUB, D.PKEMP, NULL, "
                "CAST(B.NEMPG AS VARCHAR(20)), CAST('99' AS VARCHAR(2)), CAST('NINF' AS VARCHAR(30)), D.DATAE, D.VADEM, B.TPEM, B.ELEMENTO, B.CATEC, D.DOC "
                "%4WHERE %5AND D.VADEM > 0 "
                "AND NOT EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = D.PKEMP AND N.NUMSUB = D.NUMSUB) "
                "AND NOT EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL F WHERE F.PKEMP = D.PKEMP AND F.NUMSUB = D.NUMSUB AND %6) "
                "ORDER BY 1, 3, 9, 7, 6")
                .arg(kNotas, kDocumentos, kLiquidacoes, base, filtro, outroDoc);
        // Nine values in all, three for each selection, in the order the placeholders appear in
        // the SQL.
        QVariantList params;
        for (int i = 0; i < 3; ++i)
            params += entidadeMesAno(ctx);
        return LayoutQuery{sql, params};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANO_LIQ", "N", 4),
        idpessoa(),
        nomeado("TipoDocumento", calculado("S", 2, [](const db::Row& r, RowContext&) {
            // Rows of selections 1 and 2 carry their own document type: "01" for invoices, and the
            // document's TIPODOC for the others. Only selection 3, which has no document at all,
            // derives the type from the commitment and the liquidation text.
            if (r.toInt(QStringLiteral("SELECAO")) != 3)
                return texto(r, "TIPODOC");
            return tipoDocumentoLiquidacao(texto(r, "TPEM"), texto(r, "ELEMENTO"), texto(r, "CATEC"), texto(r, "DOC"));
        })),
        coluna("NUMDOC", "S", 50),
        coluna("TIPOSERIE", "S", 2),
        coluna("SERIE", "S", 50),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VALORNOTA", "V", 16),
    };
    l.validate = DocumentoFiscalLiquidacao_MSG;
    return l;
}

// The same series checks as for the documents, logged under the reversal file's name.
bool EstornoDocumentoFiscalLiquidacao_MSG(const db::Row& r, RowContext& c)
{
    return checarSerie(QStringLiteral("EstornoDocumentoFiscalLiquidacao"), texto(r, "TABELA"), texto(r, "TIPOSERIE"),
                       texto(r, "SERIE"), texto(r, "NUMDOC"), texto(r, "NEMPG"), texto(r, "NUMSUB"), c);
}

// Builds the file of fiscal document reversals from PR_ESTORNODOCUMENTOFISCALLIQUID, which the
// sequence updater fills for the month. That is why the filter is on the table's IDPESSOA, MES and
// ANO, bound as text.
Layout estornoDocumentoFiscalLiquidacao()
{
    Layout l;
    l.name = QStringLiteral("EstornoDocumentoFiscalLiquidacao");
    l.query = [](const RunContext& ctx) {
        // The TABELA column of the event table is turned into the same three labels that the
        // document file uses, so checarSerie builds the same resolution text for a reversal as for
        // the document it reverses. A value other than 'NOTA' or 'VIEWLIQ_DOCFISCAL' gets the
        // liquidations label.
        return LayoutQuery{
            QStringLiteral(
                "SELECT A.IDPESSOA, A.CODIGO, A.ANO, A.LIQSEQ, A.ANOLIQSEQ, A.TIPODOC, A.NRDOCUMENTO AS NUMDOC, A.TIPOSERIE, "
                "A.DESCR_TIPOSERIE AS SERIE, A.VLESTORNO AS VALORNOTA, A.NUMSUB, B.NEMPG, "
                "CASE A.TABELA WHEN 'NOTA' THEN CAST('%1' AS VARCHAR(40)) WHEN 'VIEWLIQ_DOCFISCAL' THEN CAST('%2' AS VARCHAR(40)) "
                "ELSE CAST('%3' AS VARCHAR(40)) END AS TABELA "
                "FROM PR_ESTORNODOCUMENTOFISCALLIQUID A "
                "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                "WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                "ORDER BY A.CODIGO, A.NRDOCUMENTO, A.PKEMP, A.NUMSUB")
                .arg(kNotas, kDocumentos, kLiquidacoes),
            eventosMesAno(ctx)};
    };
    l.fields = {
        coluna("IDPESSOA", "S", 7),
        coluna("CODIGO", "N", 9),
        coluna("ANO", "N", 4),
        coluna("LIQSEQ", "N", 9),
        coluna("ANOLIQSEQ", "N", 4),
        coluna("IDPESSOA", "S", 7),
        coluna("TIPODOC", "S", 2),
        coluna("NUMDOC", "S", 50),
        coluna("TIPOSERIE", "S", 2),
        coluna("SERIE", "S", 50),
        coluna("VALORNOTA", "V", 16),
    };
    l.validate = EstornoDocumentoFiscalLiquidacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// LiquidacaoQuantitativaEmpenho and its reversals

bool LiquidacaoQuantitativaEmpenho_MSG(const db::Row& r, RowContext& c)
{
    // Checks one quantity item of a liquidation. It logs a missing category or object, a pair the
    // court does not accept, and a unit of measure that is missing or not accepted. It returns
    // true if any of these was logged.
    const QString arquivo = QStringLiteral("LiquidacaoQuantitativaEmpenho");
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO") + CR + QStringLiteral(" (EMPENHO Nº ")
        + texto(r, "NEMPG") + QStringLiteral(" LIQUIDAÇÃO Nº ") + texto(r, "NUMSUB") + QStringLiteral(")");
    const QString categ = texto(r, "CATEG_DESP");
    const QString objeto = texto(r, "OBJETO_DESP");
    bool erro = false;
    // An empty category or object also fails categoriaObjetoTCE below, because no accepted pair is
    // empty. Such a row therefore logs both of the first two messages.
    if (categ.isEmpty() || objeto.isEmpty()) {
        c.msg.Log(arquivo,
                  QStringLiteral("Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não informada no item da liquidação."),
                  resolver, c.SEQ);
        erro = true;
    }
    if (!categoriaObjetoTCE(categ, objeto)) {
        c.msg.Log(arquivo,
                  QStringLiteral("Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não existe na tabela padrão "
                                 "TipoCategoriaXObjetoDespesa do TCE."),
                  resolver, c.SEQ);
        erro = true;
    }
    // Whether the unit is accepted, and how an empty unit is treated, is decided by
    // validation::medidaTCE.
    if (!validation::medidaTCE(texto(r, "UNIDMED"))) {
        c.msg.Log(arquivo, QStringLiteral("Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE."), resolver,
                  c.SEQ);
        erro = true;
    }
    return erro;
}

// Builds the file of item quantities of the liquidations, from PR_VIEWLIQ_QUANT for the month. The
// row is joined to VIEWLIQ for the liquidation's running number and value, and to DESPES for the
// commitment number used in the messages.
Layout liquidacaoQuantitativaEmpenho()
{
    Layout l;
    l.name = QStringLiteral("LiquidacaoQuantitativaEmpenho");
    l.query = [](const RunContext& ctx) {
        // VALOR is the liquidation's VADEM, selected before A.*. The order is by the event table's
        // own SEQ, then PKEMP and NUMSUB.
        return LayoutQuery{QStringLiteral(
                               "SELECT C.NEMPG, B.LIQSEQ_ORDCRONOL AS SEQLIQ, B.VADEM AS VALOR, A.* "
                               "FROM PR_VIEWLIQ_QUANT A "
                               "INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
                               "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
                               "WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                               "ORDER BY A.SEQ, A.PKEMP, A.NUMSUB"),
                           eventosMesAno(ctx)};
    };
    // ANO is written twice, once for the item and once for the liquidation. The liquidation's year
    // therefore takes the year of the event row. Mexer is the run's exercise year, copied as
    // given.
    l.fields = {
        idpessoa(),
        comoGravado("SEQ", "N", 9),
        coluna("ANO", "N", 4),
        coluna("SEQLIQ", "N", 9),
        coluna("ANO", "N", 4),
        idpessoa(),
        coluna("CATEG_DESP", "S", 3),
        coluna("OBJETO_DESP", "S", 9),
        comoGravado("IDPESSOA_LIC", "S", 7),
        comoGravado("NUMPRO_LIC", "S", 9),
        comoGravado("ANO_LIC", "N", 4),
        comoGravado("MODALI_LIC", "N", 2),
        comoGravado("LOTE_LIC", "S", 10),
        comoGravado("ITEM_LIC", "S", 10),
        comoGravado("TIPODOC_VENCEDOR", "N", 2),
        comoGravado("DOC_VENCEDOR", "S", 15),
        comoGravado("UNIDMED", "S", 3),
        coluna("QTDE", "Q", 14),
        coluna("VALOR", "V", 16),
        nomeado("constante", calculado("V", 16, [](const db::Row&, RowContext&) { return QStringLiteral("0"); })),
        coluna("HISTO_ITEM", "S", 1000),
        comoGravado("SEQ_ENTRADA", "S", 10),
        nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })),
        nomeado("constante", calculado("Q", 14, [](const db::Row&, RowContext&) { return QStringLiteral("0"); })),
    };
    l.validate = LiquidacaoQuantitativaEmpenho_MSG;
    return l;
}

// Builds the file of reversed item quantities from PR_VIEWLIQ_QUANTEST. The items of one reversal
// stay together in the order SEQ, PKEMP, NUMSUB, ITEM.
Layout estornoLiquidacaoQuantitativaEmpenho()
{
    Layout l;
    l.name = QStringLiteral("EstornoLiquidacaoQuantitativaEmpenho");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_VIEWLIQ_QUANTEST A "
                                          "WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                                          "ORDER BY A.SEQ, A.PKEMP, A.NUMSUB, A.ITEM"),
                           eventosMesAno(ctx)};
    };
    // The quantity goes as a code ("N"): the court's layout has it so.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANO", "N", 4),
        coluna("SEQORIG", "N", 9),
        coluna("ANOORIG", "N", 4),
        coluna("QTDE", "N", 14),
        coluna("VLITEM", "V", 16),
        coluna("VLDESCO", "V", 16),
        vazioCampo(),
        vazioCampo(),
        nomeado("constante", calculado("Q", 14, [](const db::Row&, RowContext&) { return QStringLiteral("0"); })),
        coluna("MOTIVO", "S", 100),
    };
    return l;
}

// ---------------------------------------------------------------------------
// EstornoLiquidacao

bool EstornoLiquidacao_MSG(const db::Row& r, RowContext& c)
{
    // SEQ_ORIG is the running number of the liquidation being reversed. Any value other than empty
    // or "0" means the sequence updater has set it, so the row passes.
    const QString orig = texto(r, "SEQ_ORIG").trimmed();
    if (!orig.isEmpty() && orig != QStringLiteral("0"))
        return false;
    // A missing or zero original number can mean two things: the sequence update was not run, or
    // the remainder liquidation never got a number. The message names both, and the resolution
    // text asks for either one.
    c.msg.Log(QStringLiteral("EstornoLiquidacao"),
              QStringLiteral("Atualização de código sequencial para o arquivo de estorno não foi realizado ou ") + CR
                  + QStringLiteral("código sequencial do TCE da Liquidação de RAP de Origem não informado."),
              QStringLiteral("Execute o procedimento de atualização de sequência de códigos ou informe a Sequencia para a "
                             "Liquidação de RAP.")
                  + CR + QStringLiteral(" (EMPENHO Nº ") + texto(r, "NEMPG") + QStringLiteral(" LIQUIDAÇÃO: ") + texto(r, "NUMSUB")
                  + QStringLiteral(" )"),
              c.SEQ);
    return true;
}

// Builds the file of liquidation reversals. Each negative VIEWLIQ row is joined to its original
// liquidation through NUMSUBA, which gives the original's running number, its year and its NUMSUB.
Layout estornoLiquidacao()
{
    Layout l;
    l.name = QStringLiteral("EstornoLiquidacao");
    l.query = [](const RunContext& ctx) {
        // VADEM is negated, so the reversed amount goes to the court as positive. The INNER JOIN
        // on the original liquidation drops any reversal whose original is not found in VIEWLIQ.
        return LayoutQuery{
            QStringLiteral(
                "SELECT A.LIQSEQ_ORDCRONOL AS SEQ, E.LIQSEQ_ORDCRONOL AS SEQ_ORIG, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
                "EXTRACT(YEAR FROM E.DATAE) AS ANO_ORIG, A.DATAE, B.NEMPG, E.NUMSUB, -A.VADEM AS VALIQ "
                "FROM VIEWLIQ A "
                "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                "INNER JOIN VIEWLIQ E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA "
                "WHERE D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ? "
                "AND %1 AND A.VADEM < 0 "
                "ORDER BY A.LIQSEQ_ORDCRONOL, A.PKEMP, A.NUMSUB")
                .arg(condicaoLiquidacao("C")),
            entidadeMesAno(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANO", "N", 4),
        coluna("SEQ_ORIG", "N", 9),
        coluna("ANO_ORIG", "N", 4),
        idpessoa(),
        coluna("DATAE", "DTRACO", 10),
        coluna("VALIQ", "V", 16),
    };
    l.validate = EstornoLiquidacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Pagamento and EstornoPagamento

// The cash or bank movement is named only for payments in cash (1) or
// through a bank (2).
bool caixaOuBanco(const db::Row& r)
{
    // The code is trimmed before comparing, so " 1" also counts as cash. Every other code,
    // including an empty one, leaves the cash and bank fields empty.
    const QString t = texto(r, "TIPOOPER").trimmed();
    return t == QStringLiteral("1") || t == QStringLiteral("2");
}

// Builds the payment file from PR_PAGAMENTOS, in the order of the running number CODIGO that the
// sequence updater set.
Layout pagamento()
{
    Layout l;
    l.name = QStringLiteral("Pagamento");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_PAGAMENTOS A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                                          "ORDER BY A.CODIGO"),
                           eventosMesAno(ctx)};
    };
    l.fields = {
        coluna("IDPESSOA", "S", 7),
        coluna("CODIGO", "N", 9),
        coluna("ANO", "N", 4),
        comoGravado("TIPOOPER", "N", 2),
        coluna("SEQLIQ", "N", 9),
        coluna("ANOLIQ", "N", 4),
        coluna("IDPESSOALIQ", "S", 7),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VALOR", "V", 16),
        nomeado("SEQ_CAIXABANCO", pronto("N", 10, [](const db::Row& r, RowContext&) {
            // For cash and bank payments, the movement number is formatted as a number 10 wide.
            // For any other kind of operation, the field is left as an empty text.
            return caixaOuBanco(r) ? format::Ret(QStringLiteral("N"), texto(r, "SEQ_CAIXABANCO"), 10) : QString();
        })),
        nomeado("ANO_CAIXABANCO", pronto("N", 4, [](const db::Row& r, RowContext&) {
            return caixaOuBanco(r) ? format::Ret(QStringLiteral("N"), texto(r, "ANO_CAIXABANCO"), 4) : QString();
        })),
        comoGravado("TIPODOCRESP", "N", 2),
        coluna("DOCRESP", "S", 15),
    };
    return l;
}

// Builds the file of payment reversals. DISTINCT on the code, the payment, the split and the
// values removes repeated event rows, while the reversals of different splits stay separate lines.
Layout estornoPagamento()
{
    Layout l;
    l.name = QStringLiteral("EstornoPagamento");
    // Unlike the other event queries, the year is filtered on DTLAN, the date of the reversal, and
    // not on the table's ANO. The reversal and the payment it reverses are both written with the
    // row's ANO.
    l.query = [](const RunContext& ctx) {
        // Reversals of two splits of one payment are two lines.
        return LayoutQuery{QStringLiteral("SELECT DISTINCT A.CODIGO, A.CODPAG, A.IDRATEIO_PAG, A.ANO, A.TIPOOPER, A.DTLAN, A.VALOR "
                                          "FROM PR_PAGAMENTOS_EST A "
                                          "WHERE A.IDPESSOA = ? AND A.MES = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                          "ORDER BY A.CODIGO, A.CODPAG, A.IDRATEIO_PAG"),
                           eventosMesAno(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("CODIGO", "N", 9),
        coluna("ANO", "N", 4),
        comoGravado("TIPOOPER", "N", 2),
        coluna("CODPAG", "N", 9),
        coluna("ANO", "N", 4),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VALOR", "V", 16),
    };
    return l;
}

// ---------------------------------------------------------------------------
// Diaria

const QString kResolverLeis = QStringLiteral(" MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)");
const QString kEstadoDiaria = QStringLiteral("ContabilEmpenhos.Diaria");

// What the per-diem file learns once: the registry code of the per-diem law
// of the year, and whether its absence was already logged.
struct EstadoDiaria {
    // Empty when the registry has no per-diem law for the year.
    std::optional<int> lei;
    // Set once the missing law has been logged, so that the message appears only once per file and
    // not once per row.
    bool leiAusenteLogada = false;
};

// The state lives in the run's cache under kEstadoDiaria. It is created empty the first time it is
// asked for, and the same object is returned to every later row.
EstadoDiaria& estadoDiaria(RowContext& c)
{
    return c.cache().get<EstadoDiaria>(kEstadoDiaria, [] { return EstadoDiaria{}; });
}

// The per-diem law is the registry's ordinary law of the per-diem window
// (kind 1) for the year; with several, the lowest code.
std::optional<int> leiDiarias(RowContext& c)
{
    // MIN gives one row even when no law matches, but its value is then NULL. The year is compared
    // as trimmed text against the trimmed exercise year.
    const auto rows = c.lookup(QStringLiteral("SELECT MIN(A.CODIGO) FROM PR_LEIATO A WHERE A.TIPO_COD = 1 "
                                              "AND TRIM(A.TB) = 'VESTRA_DIARIAS' AND TRIM(A.EXCLUIDO_SIMAM) = 'N' "
                                              "AND TRIM(A.ANOINICIAL) = ?"),
                               {c.run.Mexer.trimmed()});
    // Both an empty result and a NULL minimum mean there is no law, so the field stays empty and
    // Diaria_LEIATO logs it.
    if (rows.empty() || rows.front().isNull(0))
        return std::nullopt;
    return rows.front().toInt(0);
}

// The concession act is registered under the leading number of the
// document ("15/2017" is act 15 of the liquidation documents).
std::optional<int> atoConcessao(const db::Row& r, RowContext& c)
{
    // Without a numeric key, the index is not consulted at all. This covers an empty ATOCONC,
    // which Diaria_MSG already logs.
    const auto chave = chaveAto(texto(r, "ATOCONC"));
    if (!chave)
        return std::nullopt;
    // The act is looked up under the key, the table name of the fiscal documents and the exercise
    // year.
    return maintenance::LeiAtoIndex::doArquivo(c).codigo(*chave, QStringLiteral("VIEWLIQ_DOCFISCAL"), c.run.Mexer);
}

bool Diaria_MSG(const db::Row& r, RowContext& c)
{
    // Checks the travel data of one per-diem row. Each missing field, and a start date after the
    // end date, is logged separately, so one row can add several messages.
    const QString arquivo = QStringLiteral("Diaria");
    const QString resolver = QStringLiteral("MÓDULO CONTAS - LIQUIDAÇÃO - ") + CR + QStringLiteral(" (EMPENHO Nº ") + texto(r, "NEMPG")
        + QStringLiteral(" E LIQUIDAÇÃO Nº ") + texto(r, "NUMSUB") + QStringLiteral(")");
    bool erro = false;
    // Every message shares the file name, the resolution text and the row number. The lambda also
    // marks the row as in error.
    auto log = [&](const QString& descricao) {
        c.msg.Log(arquivo, descricao, resolver, c.SEQ);
        erro = true;
    };
    if (texto(r, "IBGE").trimmed().isEmpty())
        log(QStringLiteral("Código do IBGE não informado na Diária."));
    if (texto(r, "UF").trimmed().isEmpty())
        log(QStringLiteral("UF não informada na Diária."));
    // The dates are compared only when both are present. Equal dates pass, and a missing date is
    // not reported here.
    if (!r.isNull(QStringLiteral("DTINICIO")) && !r.isNull(QStringLiteral("DTFIM"))
        && r.date(QStringLiteral("DTINICIO")) > r.date(QStringLiteral("DTFIM")))
        log(QStringLiteral("A data Fim da Diária não pode ser menor que a data Inicial."));
    if (texto(r, "ATOCONC").trimmed().isEmpty())
        log(QStringLiteral("Ato de Concessão não informado como Documento Fiscal na liquidação."));
    return erro;
}

// Law and act codes the registry does not hold are sent empty, never as
// another act's code, and logged: the registry is brought up to date by its
// refresh.
bool Diaria_LEIATO(const db::Row& r, RowContext& c)
{
    // Reports per-diem law and act codes that cannot be found in the registry. The law comes from
    // the state set before the query, and the act is looked up for each row.
    bool erro = false;
    EstadoDiaria& e = estadoDiaria(c);
    // The missing law is logged only for the first row that meets it. Later rows find
    // leiAusenteLogada set and add nothing, although the field stays empty on every line.
    if (!e.lei && !e.leiAusenteLogada) {
        c.msg.Log(QStringLiteral("Diaria"), QStringLiteral("Lei de Diárias não encontrada no cadastro de Leis e Atos."), kResolverLeis,
                  c.SEQ);
        e.leiAusenteLogada = true;
        erro = true;
    }
    // An empty act is left out here, because Diaria_MSG logs it. Only an act that is given but not
    // found in the registry is reported.
    if (!texto(r, "ATOCONC").trimmed().isEmpty() && !atoConcessao(r, c)) {
        c.msg.Log(QStringLiteral("Diaria"), QStringLiteral("Ato de Concessão não encontrado no cadastro de Leis e Atos."), kResolverLeis,
                  c.SEQ);
        erro = true;
    }
    return erro;
}

// Builds the per-diem file: liquidations of budget accounts that have a TCMCE_DIARIA row. A
// type-23 fiscal document, when present, gives the concession act.
Layout diaria()
{
    Layout l;
    l.name = QStringLiteral("Diaria");
    // Runs once before the rows are read. It prepares the LeiAtoIndex that atoConcessao reads
    // through doArquivo, and it replaces any earlier state, so the law is looked up again and the
    // logged flag starts false for each generation.
    l.beforeQuery = [](RowContext& c) {
        maintenance::LeiAtoIndex::prepararArquivo(c);
        estadoDiaria(c) = EstadoDiaria{leiDiarias(c), false};
    };
    // The fiscal document is joined with a LEFT JOIN, so a per-diem without a type-23 document
    // still comes out, with ATOCONC null. Diaria_MSG then logs it.
    l.query = [](const RunContext& ctx) {
        // Per diem is paid from budget accounts only.
        return LayoutQuery{QStringLiteral(
                               "SELECT F.NUMDOC AS ATOCONC, B.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM B.DATAE) AS ANO, "
                               "A.LIQSEQ_ORDCRONOL AS SEQ, E.DT_SAIDA AS DTINICIO, E.DT_CHEGADA AS DTFIM, E.QTD AS QUANTIDADE, "
                               "E.VLR_TOTAL, E.VLR_UNI, E.UF, E.CODCIDADE AS IBGE, "
                               "CAST(SUBSTRING(E.MOTIVO FROM 1 FOR 250) AS VARCHAR(250)) AS OBJETIVO, '99' AS TIPO "
                               "FROM VIEWLIQ A "
                               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                               "INNER JOIN TCMCE_DIARIA E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
                               "LEFT JOIN VIEWLIQ_DOCFISCAL F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB AND F.TIPODOC = '23' "
                               "WHERE A.VADEM > 0 AND C.EXTRA = 'N' AND D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                               "AND EXTRACT(YEAR FROM A.DATAE) = ? "
                               "ORDER BY A.LIQSEQ_ORDCRONOL, F.NUMDOC, A.PKEMP, A.NUMSUB"),
                           entidadeMesAno(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        coluna("ANO", "N", 4),
        idpessoa(),
        nomeado("lei de diarias", calculado("S", 7, [](const db::Row&, RowContext& c) {
            // Every line carries the same law code, taken from the state that beforeQuery filled,
            // or an empty text when no law was found.
            const auto lei = estadoDiaria(c).lei;
            return lei ? QString::number(*lei) : QString();
        })),
        nomeado("ato de concessao", calculado("S", 7, [](const db::Row& r, RowContext& c) {
            // The act is looked up again for each row. When it is not found, the field is an empty
            // text and not another act's code.
            const auto ato = atoConcessao(r, c);
            return ato ? QString::number(*ato) : QString();
        })),
        coluna("DTINICIO", "DTRACO", 10),
        coluna("DTFIM", "DTRACO", 10),
        coluna("QUANTIDADE", "Q_1", 3),
        coluna("VLR_UNI", "V", 16),
        coluna("VLR_TOTAL", "V", 16),
        // The court keeps the municipality as the five digits after the state's two.
        nomeado("IBGE", calculado("N", 5, [](const db::Row& r, RowContext&) { return texto(r, "IBGE").mid(2, 5); })),
        coluna("UF", "S", 2),
        coluna("TIPO", "N", 2),
        comoGravado("OBJETIVO", "S", 250),
    };
    // Each column is paired with the text to use when that value is null. Both values share one
    // message.
    l.nullTexts = {{QStringLiteral("VLR_UNI"), QStringLiteral("Valor da Diária não informado.")},
                   {QStringLiteral("VLR_TOTAL"), QStringLiteral("Valor da Diária não informado.")}};
    // Diaria_LEIATO sits on the left of ||, so it runs for every row even when Diaria_MSG already
    // found an error. Both sets of messages are logged.
    l.validate = [](const db::Row& r, RowContext& c) {
        const bool erro = Diaria_MSG(r, c);
        return Diaria_LEIATO(r, c) || erro;
    };
    return l;
}

// Without the per-diem laws file the per-diem file cannot name its law: it is
// left empty with the error mark, and the log says where the laws are kept.
bool Diaria_ARQUIVOLEI(RowContext& c)
{
    // The file's path is derived from the database path of kind "D". If the file exists, there is
    // nothing to log.
    const QString arquivo = maintenance::caminhoLeiDiarias(c.dm.CaminhoDB(QStringLiteral("D")));
    if (QFile::exists(arquivo))
        return false;
    // Logged with row 0, because this is a check on the whole file and not on a line.
    c.msg.Log(QStringLiteral("Diaria"), textoSemLeiDiarias(), QStringLiteral("Acesse o menu Cadastros> Orçamento Financeiro> Lei Diárias e informe os dados necessários."),
              0);
    return true;
}

// ---------------------------------------------------------------------------
// EmpenhoXContrato

bool EmpenhoXContrato_MSG(const db::Row& r, RowContext& c)
{
    // Contracts of 2012 and before went to the court under the old layout.
    if (r.isNull(QStringLiteral("ANO")) || r.toInt(QStringLiteral("ANO")) <= 2012)
        return false;
    // Only contracts after 2012 reach this point. The two checks cannot both log, since an empty
    // number contains no '/'.
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS") + CR + QStringLiteral(" (EMPENHO Nº ")
        + texto(r, "NEMPG") + CR + QStringLiteral("  CONTRATO Nº ") + texto(r, "CONTRATO") + QStringLiteral(")");
    const QString numero = texto(r, "CONTRATONUM").trimmed();
    bool erro = false;
    if (numero.contains(QChar('/'))) {
        c.msg.Log(QStringLiteral("Contrato"), QStringLiteral("O Número Detalhado do Contrato possui caracter inválido."), resolver, c.SEQ);
        erro = true;
    }
    if (numero.isEmpty()) {
        c.msg.Log(QStringLiteral("Contrato"), QStringLiteral("O Número Detalhado do Contrato não pode ser vazio."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

// Builds the file that links commitments of the month to their contracts. The INNER JOINs keep
// only commitments that have a supplier in DESFOR and a contract in CONTRATOS.
Layout empenhoXContrato()
{
    Layout l;
    l.name = QStringLiteral("EmpenhoXContrato");
    l.query = [](const RunContext& ctx) {
        // TIPOATO is 2 for a contract marked as a price registry minute (ATAREGPRECO 'S') and 1
        // otherwise. ORDER BY 1, 2, 7 means commitment year, commitment number, then contract
        // code.
        return LayoutQuery{
            QStringLiteral(
                "SELECT DISTINCT EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, "
                "REPLACE(REPLACE(REPLACE(TRIM(F.CGC), '.', ''), '-', ''), '/', '') AS CGC_EMPR_CONTR, "
                "CASE WHEN E.ATAREGPRECO = 'S' THEN '2' ELSE '1' END AS TIPOATO, '1' AS TIPOORIG, E.ANO, A.CONTRATO, "
                "E.CONTRATONUM "
                "FROM DESPES A "
                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                "INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                "INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO "
                "INNER JOIN TABEMPRESA F ON F.EMPRESA = E.EMPRESA "
                "WHERE %1 AND A.VADEM > 0 AND C.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                "AND EXTRACT(YEAR FROM A.DATAE) = ? "
                "ORDER BY 1, 2, 7")
                .arg(condicaoLiquidacao("B")),
            entidadeMesAno(ctx)};
    };
    l.fields = {
        idpessoa(),
        coluna("NEMPG", "N", 9),
        coluna("ANOEMPENHO", "N", 4),
        idpessoa(),
        coluna("TIPOATO", "N", 1),
        coluna("TIPOORIG", "N", 1),
        coluna("CONTRATONUM", "S", 9),
        coluna("ANO", "N", 4),
        coluna("CGC_EMPR_CONTR", "S", 15),
    };
    l.validate = EmpenhoXContrato_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Month-total checks

// The journal side of a month-total check: credits minus debits of the
// entity's entries of the month, leaving out the opening and closing entries.
// `contas` is a condition on A.BALCO and A.EVENTO.
db::Decimal totalDiario(RowContext& c, const QString& contas)
{
    // Each sum is wrapped in COALESCE, so an account with only credits or only debits still gives
    // a number. The year is read from the first CADCLI row and not from the run, so only the
    // entity and the month are bound.
    const auto rows = c.lookup(
        QStringLiteral("SELECT COALESCE(SUM(A.CREDI), 0) - COALESCE(SUM(A.DEBIT), 0) FROM CONDIA_TCE A "
                       "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.UG "
                       "WHERE T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                       "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT FIRST 1 CAST(Z.MEXER AS INTEGER) FROM CADCLI Z) "
                       "AND A.BALCO IS NOT NULL AND A.IE NOT IN (0, 1, 31, 32, 33, 34) AND ")
            + contas,
        {c.run.IDPESSOA.toInt(), c.run.mes.toInt()});
    // A missing row or a NULL result counts as 0.00, which still compares equal to an execution
    // total of zero.
    return rows.empty() || rows.front().isNull(0) ? db::Decimal{0, 2} : rows.front().decimal(0);
}

// Runs an aggregate query and returns its first column, or 0.00 when there is no row or the value
// is NULL.
db::Decimal totalUnico(RowContext& c, const QString& sql, const QVariantList& params)
{
    const auto rows = c.lookup(sql, params);
    return rows.empty() || rows.front().isNull(0) ? db::Decimal{0, 2} : rows.front().decimal(0);
}

bool iguais(const db::Decimal& a, const db::Decimal& b) { return a.rescaled(2).units == b.rescaled(2).units; }

// Logs a month total that differs from the journal. `descricao` and
// `resolver` hold %1 for the execution total and %2 for the journal total.
bool compararTotais(RowContext& c, const QString& arquivo, const db::Decimal& execucao, const db::Decimal& diario,
                    const QString& descricao, const QString& resolver)
{
    if (iguais(execucao, diario))
        return false;
    // The code replaces the «A» mark with the execution total and the «B» mark with the journal
    // total, both written with formatoMoeda. The message is logged at row 1, and the function
    // returns true only when the totals differ.
    c.msg.Log(arquivo, QString(descricao).replace(QStringLiteral("«A»"), formatoMoeda(execucao)).replace(QStringLiteral("«B»"), formatoMoeda(diario)),
              resolver, 1);
    return true;
}

bool Empenho_MSG(RowContext& c)
{
    // Sums every commitment row of the month from budget accounts, positive and negative alike, so
    // reversals lower the total just as the journal's debits do.
    const db::Decimal execucao = totalUnico(
        c,
        QStringLiteral("SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                       "INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                       "WHERE B.EXTRA = 'N' AND C.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                       "AND EXTRACT(YEAR FROM A.DATAE) = ?"),
        entidadeMesAno(c.run));
    const db::Decimal diario =
        totalDiario(c, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 7) = '6221301' AND A.EVENTO IN ('2.R.001', '2.R.002')"));
    return compararTotais(
        c, QStringLiteral("Empenho"), execucao, diario,
        QStringLiteral("REGRA 5174: A soma do valor dos Empenhos com o valor «A» é diferente ") + CR
            + QStringLiteral(" do total de (Créditos - Débitos) da conta 6.2.2.1.3.01 (CRÉDITO EMPENHADO A LIQUIDAR) ") + CR
            + QStringLiteral(" com o valor «B» contabilizado no módulo Diário."),
        QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.2.2.1.3.01 ") + CR
            + QStringLiteral(" do módulo Diário Razão.") + CR + QStringLiteral(" 2 - Verifique os valores Empenhados do Módulo Contas. "));
}

// Liquidations of the month (positive for liquidations, negative for their
// reversals) with the totals of their invoices and other fiscal documents of
// the same sign. A liquidation with neither has nothing to compare.
struct TotalDocumentos {
    QString nempg, tpem, numsub;
    db::Decimal valiq, total;
    QString textoValiq;
};

// An amount written into a log text as the data layer renders a column:
// decimal comma, trailing zeros after it dropped ("700", "-90,5").
QString textoValor(const db::Decimal& d)
{
    // Trailing zeros are stripped only when there is a fractional part. For example, 700.00 gives
    // "700,00", then "700,", then "700"; -90.50 gives "-90,5"; -0.00 ends as "0". With scale 0,
    // "700" keeps its zeros.
    QString s = d.toString(QChar(','));
    if (d.scale > 0) {
        while (s.endsWith(QChar('0')))
            s.chop(1);
        if (s.endsWith(QChar(',')))
            s.chop(1);
        if (s == QStringLiteral("-0"))
            s = QStringLiteral("0");
    }
    return s;
}

std::vector<TotalDocumentos> totaisDocumentos(RowContext& c, bool estornos)
{
    // The same query serves both directions: ">" takes liquidations and documents with positive
    // amounts, and "<" takes reversals and negative documents. Signs are never mixed.
    const QString sinal = estornos ? QStringLiteral("<") : QStringLiteral(">");
    const auto rows = c.lookup(
        QStringLiteral("SELECT B.NEMPG, B.TPEM, A.NUMSUB, A.VADEM AS VALIQ, "
                       "(SELECT SUM(N.VALOR) FROM NOTA N WHERE N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB AND N.VALOR %1 0) AS NOTAS, "
                       "(SELECT SUM(F.VALORDOC) FROM VIEWLIQ_DOCFISCAL F WHERE F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB "
                       "AND F.VALORDOC %1 0 AND TRIM(LEADING '0' FROM TRIM(F.TIPODOC)) <> '1') AS DOCUMENTOS "
                       "FROM VIEWLIQ A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                       "WHERE A.VADEM %1 0 AND %2 AND D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                       "AND EXTRACT(YEAR FROM A.DATAE) = ? "
                       "ORDER BY A.PKEMP, A.NUMSUB")
            .arg(sinal, condicaoLiquidacao("C")),
        entidadeMesAno(c.run));
    std::vector<TotalDocumentos> out;
    for (const db::Row& r : rows) {
        // VALIQ is kept twice: rescaled for the comparison, and as the database's own text for the
        // log message. total starts at 0.00.
        TotalDocumentos t{r.text(0), r.text(1), r.text(2), r.decimal(3).rescaled(2), {0, 2}, r.text(3)};
        const bool notas = !r.isNull(4), docs = !r.isNull(5);
        // With no documents of that sign, the total is set to the liquidation's own value, so the
        // comparison passes and nothing is logged.
        if (!notas && !docs)
            t.total = t.valiq;
        else
            t.total = db::Decimal{(notas ? r.decimal(4).rescaled(2).units : 0) + (docs ? r.decimal(5).rescaled(2).units : 0), 2};
        out.push_back(t);
    }
    return out;
}

QString resolverDocumentos(const TotalDocumentos& t)
{
    return QStringLiteral(" Verifique os documentos fiscais da liquidação do módulo Contas.") + CR
        + QStringLiteral("MÓDULO CONTAS - LIQUIDAÇÕES ") + CR + QStringLiteral(" (EMPENHO Nº: ") + t.nempg + QStringLiteral(" TIPO: '")
        + t.tpem + QStringLiteral("' ") + QStringLiteral(" LIQUIDAÇÃO Nº: ") + t.numsub + QStringLiteral(")");
}

// A liquidation is compared once with all its documents together: invoices
// plus other documents that make its value are right.
bool documentosDaLiquidacao(RowContext& c, bool estornos, const QString& arquivo)
{
    // Logs one message for each liquidation whose documents do not add up to its value, using rule
    // 5181 for liquidations and rule 5182 for reversals.
    bool erro = false;
    // The counter advances for every liquidation, matched or not, so the logged row is the
    // liquidation's position in the query's PKEMP and NUMSUB order.
    int linha = 0;
    for (const TotalDocumentos& t : totaisDocumentos(c, estornos)) {
        ++linha;
        // Both sides are at scale 2 here, so comparing units is the same as comparing the amounts.
        if (t.total.units == t.valiq.units)
            continue;
        const QString descricao = estornos
            ? QStringLiteral("REGRA 5182: A soma dos documentos fiscais do Estorno da Liquidação com o valor ") + textoValor(t.total) + CR
                + QStringLiteral(" é diferente do Estorno da liquidação com o valor ") + t.textoValiq + QStringLiteral(".")
            : QStringLiteral("REGRA 5181: A soma dos documentos fiscais da Liquidação com o valor ") + textoValor(t.total) + CR
                + QStringLiteral(" é diferente da liquidação com o valor ") + t.textoValiq + QStringLiteral(".");
        c.msg.Log(arquivo, descricao, resolverDocumentos(t), linha);
        erro = true;
    }
    return erro;
}

bool Liquidacao_MSG_2(RowContext& c)
{
    // The base query for liquidations of unprocessed accounts (RPROC null or 'N'), both signs,
    // within the accounts of condicaoLiquidacao. The remainder total reuses this text with the
    // extra-budgetary 3211 condition added to it.
    const QString sql = QStringLiteral(
                            "SELECT COALESCE(SUM(A.VADEM), 0) FROM VIEWLIQ A "
                            "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                            "WHERE COALESCE(C.RPROC, 'N') = 'N' AND %1 AND D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                            "AND EXTRACT(YEAR FROM A.DATAE) = ?")
                            .arg(condicaoLiquidacao("C"));
    const db::Decimal liquidado = totalUnico(c, sql, entidadeMesAno(c.run));
    const db::Decimal liquidadoRap =
        totalUnico(c, sql + QStringLiteral(" AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%'"), entidadeMesAno(c.run));
    // The journal side of rule 5179 covers both account groups that the message names, restricted
    // to five event codes. The remainder side keeps only one event of the 6313 group.
    const db::Decimal diario = totalDiario(c, QStringLiteral("(SUBSTRING(A.BALCO FROM 1 FOR 7) = '6221303' OR SUBSTRING(A.BALCO FROM 1 FOR 4) = '6313') "
                                                             "AND A.EVENTO IN ('3.R.004', '3.R.009', '3.R.018', '3.R.023', '3.R.054')"));
    const db::Decimal diarioRap =
        totalDiario(c, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 4) = '6313' AND A.EVENTO = '3.R.054'"));
    bool erro = compararTotais(
        c, QStringLiteral("Empenho"), liquidado, diario,
        QStringLiteral("REGRA 5179: A soma das Liquidações com o valor «A» é diferente ") + CR
            + QStringLiteral(" do total de (Créditos - Débitos) da conta 6.2.2.1.3.03 (CRÉDITO EMPENHADO LIQUIDADO A PAGAR) ") + CR
            + QStringLiteral(" e conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) com o valor «B» contabilizado no módulo Diário."),
        QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com 6.2.2.1.3.03 ou 6.3.1.3 ")
            + CR + QStringLiteral(" do módulo Diário Razão.") + CR
            + QStringLiteral(" 2 - Verifique a movimentação de Liquidação para o mês de referência dentro do Módulo Contas. "));
    // The call sits on the left of ||, so rule 5180 is checked even when rule 5179 already failed.
    erro = compararTotais(c, QStringLiteral("Empenho"), liquidadoRap, diarioRap,
                          QStringLiteral("REGRA 5180: A soma da Liquidações de Restos a Pagar com o valor «A» é diferente ") + CR
                              + QStringLiteral(" do total de (Créditos - Débitos) da conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) ")
                              + CR + QStringLiteral(" com o valor «B» contabilizado no módulo Diário."),
                          QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.3.1.3 ") + CR
                              + QStringLiteral(" do módulo Diário Razão.") + CR
                              + QStringLiteral(" 2 - Verifique a movimentação de Liquidação de RAP para o mês de referência dentro do "
                                               "Módulo Contas. "))
        || erro;
    // The fiscal document sums are checked after the two totals, every time, and their messages
    // are logged under the same file name.
    return documentosDaLiquidacao(c, false, QStringLiteral("Empenho")) || erro;
}

// Runs only the document sum check, for negative liquidations and their negative documents.
bool EstornoLiquidacao_MSG_2(RowContext& c) { return documentosDaLiquidacao(c, true, QStringLiteral("Liquidacao")); }

bool Pagamento_MSG_2(RowContext& c)
{
    // Payment splits with their liquidation; the cheque and cash order they
    // may carry do not change the sum.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(A.VALOR), 0) FROM RATEIO_PAGAMENTO A "
        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
        "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
        "INNER JOIN DESSUB I ON I.PKEMP = A.PKEMP AND I.NUMSUB = A.NUMSUB "
        "INNER JOIN VIEWLIQ J ON J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMLIQ "
        "WHERE A.VALOR > 0 AND D.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ");
    // Payments of budget accounts are compared with account 6221304. Extra-budgetary payments on
    // 3211 accounts are compared with the 6314 and 6322 groups. Unlike the liquidation check,
    // neither journal side filters by event.
    const db::Decimal pago = totalUnico(c, sql + QStringLiteral("C.EXTRA = 'N'"), entidadeMesAno(c.run));
    const db::Decimal pagoRap =
        totalUnico(c, sql + QStringLiteral("C.EXTRA = 'S' AND C.BALCO LIKE '3211%'"), entidadeMesAno(c.run));
    const db::Decimal diario = totalDiario(c, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 7) = '6221304'"));
    const db::Decimal diarioRap = totalDiario(c, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 4) IN ('6314', '6322')"));
    const bool erro = compararTotais(
        c, QStringLiteral("Pagamento"), pago, diario,
        QStringLiteral("REGRA 5197: A soma dos Pagamentos com o valor «A» é diferente ") + CR
            + QStringLiteral(" do total de (Créditos - Débitos) da conta 6.2.2.1.3.04 (CRÉDITO EMPENHADO PAGO) ") + CR
            + QStringLiteral(" com o valor «B» contabilizado no módulo Diário."),
        QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com 6.2.2.1.3.04 ") + CR
            + QStringLiteral(" do módulo Diário Razão.") + CR
            + QStringLiteral(" 2 - Verifique a movimentação de pagamento para o mês de referência dentro do Módulo Contas. "));
    // The second comparison comes first in the ||, so both rules are always checked and logged.
    return compararTotais(
               c, QStringLiteral("Pagamento"), pagoRap, diarioRap,
               QStringLiteral("REGRA 5198: A soma dos Pagamentos de RAP com o valor «A» é diferente ") + CR
                   + QStringLiteral(" do total de (Créditos - Débitos) das contas 6.3.1.4 (RAP NÃO PROCESSADO PAGO) e 6.3.2.2 (RAP "
                                    "PROCESSADO PAGO) ")
                   + CR + QStringLiteral(" com o valor «B» contabilizado no módulo Diário."),
               QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com 6.3.1.4 e 6.3.2.2 ")
                   + CR + QStringLiteral(" do módulo Diário Razão.") + CR
                   + QStringLiteral(" 2 - Verifique a movimentação de pagamento para o mês de referência dentro do Módulo Contas. "))
        || erro;
}

} // namespace

// The bare message for a missing per-diem laws file. Diaria_ARQUIVOLEI logs it, with the menu hint
// given apart as the resolution text.
QString textoSemLeiDiarias() { return QStringLiteral("Arquivo de Lei de Diárias não encontrado!"); }

// The same message followed by the menu hint on its own line, for use where message and hint are
// shown as one text.
QString mensagemSemLeiDiarias()
{
    return textoSemLeiDiarias() + CR
        + QStringLiteral("Acesse o menu Cadastros> Orçamento Financeiro> Lei Diárias e informe os dados necessários.");
}

// Adds the eleven file layouts, then the five checks: the per-diem laws file check, tied to the
// Diaria file, and the four month-total checks, which carry no file name.
void registerContabilEmpenhos(LayoutRegistry& registry)
{
    registry.add(estornoEmpenho());
    registry.add(liquidacao());
    registry.add(documentoFiscalLiquidacao());
    registry.add(liquidacaoQuantitativaEmpenho());
    registry.add(estornoLiquidacao());
    registry.add(estornoDocumentoFiscalLiquidacao());
    registry.add(estornoLiquidacaoQuantitativaEmpenho());
    registry.add(pagamento());
    registry.add(estornoPagamento());
    registry.add(diaria());
    registry.add(empenhoXContrato());

    using validation::LogModule;
    // Each check is registered with its log module, its name, the file it belongs to (empty for
    // the month totals), a flag, and the function that returns true when it logged something.
    registry.addCheck({LogModule::CON, QStringLiteral("Diaria_ARQUIVOLEI"), QStringLiteral("Diaria"), true, Diaria_ARQUIVOLEI});
    registry.addCheck({LogModule::CON, QStringLiteral("Empenho_MSG"), QString(), false, Empenho_MSG});
    registry.addCheck({LogModule::CON, QStringLiteral("Liquidacao_MSG_2"), QString(), false, Liquidacao_MSG_2});
    registry.addCheck({LogModule::CON, QStringLiteral("EstornoLiquidacao_MSG_2"), QString(), false, EstornoLiquidacao_MSG_2});
    registry.addCheck({LogModule::CON, QStringLiteral("Pagamento_MSG_2"), QString(), false, Pagamento_MSG_2});
}

} // namespace vestra::remessa
