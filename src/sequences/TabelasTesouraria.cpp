// Treasury, revenue and fuel event tables of the sequence updater: each option
// empties its table from the reference month on and numbers the month's events
// again, continuing from the last number kept for the earlier months. One
// statement inserts and numbers the whole month (ROW_NUMBER over the events'
// date and then their source key, so a rerun gives the same rows and numbers).
#include "sequences/TabelasEventos.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Lookups.h"
#include "sequences/SeqGerencia.h"

#include <QDate>

namespace vestra::sequences {

namespace {

// One table's rebuild.
struct Reconstrucao {
    // Copied into the returned ResultadoOpcao so the caller can tell which option produced the
    // counts.
    Opcao opcao;
    QString tabela;   // PR_ table
    // The same key is given to RETORNA_SEQ for the starting number and to SEQ_GERENCIA with the
    // last number used, so both calls refer to one record.
    QString chave;    // TABELA of PR_SEQGERENCIA
    QString memo;     // name in the SQL memo
    QString numero;   // running-number column
    // Runs inside the rebuild's transaction before numbering starts, so a rerun of the same month
    // never leaves two copies of its rows.
    QString apagar;   // DELETE of the month on; values in `pApagar`
    QVariantList pApagar;
    // Used only when RETORNA_SEQ returns 0. Its result plus one becomes the first number, and a
    // NULL or empty result counts as 0, so an empty table starts at 1.
    QString maximo;   // greatest number kept before the month (fallback start)
    QVariantList pMaximo;
    // reconstruir puts the start number in front of pInserir, so the statement's first placeholder
    // must be the `CAST(? AS INTEGER)` added to ROW_NUMBER.
    QString inserir;  // INSERT ... SELECT: first value the start number, then `pInserir`
    QVariantList pInserir;
    // Only written to the SQL memo by reconstruir. Callers also embed the same text in `inserir`,
    // so its placeholders are counted in `pInserir`.
    QString eventos;  // the selection, for the SQL memo
};

// Reads the first column of the first row as an integer. No rows or a NULL value both give 0,
// which is what MAX over an empty set returns.
qint64 primeiroInteiro(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& valores)
{
    const auto rows = db::queryAll(att, tra, sql, valores);
    return rows.empty() || rows.front().isNull(0) ? 0 : rows.front().toInt64(0);
}

// Memo, transaction, optional prerequisite, delete, start number, one INSERT ... SELECT, then the
// last number handed to SEQ_GERENCIA, all committed together. The prerequisite runs first, so when
// it throws, nothing has been deleted and nothing is committed.
ResultadoOpcao reconstruir(ContextoNumeracao& ctx, const Reconstrucao& r,
                           const std::function<void(db::Transaction&)>& prerequisito = {})
{
    // The memo is written before the transaction opens, so it is logged even when the prerequisite
    // later refuses the option.
    ctx.obs.sqlMemo(SQL_MEMO(r.eventos, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    // Delete, insert and sequence record share this one transaction and are committed together at
    // the end.
    db::Transaction tra(ctx.att);
    if (prerequisito)
        prerequisito(tra);
    // The delete removes only the month on. Earlier months keep their rows and their numbers,
    // which the fallback below reads.
    db::execute(ctx.att, tra, r.apagar, r.pApagar);
    // The start number comes from RETORNA_SEQ first. Only a 0 falls through to the table's own
    // maximum.
    qint64 n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, ctx.MES1, r.chave);
    // Example: with no stored sequence and a greatest kept number of 40, numbering starts at 41.
    if (n == 0)
        n = 1 + primeiroInteiro(ctx.att, tra, r.maximo, r.pMaximo);
    // The whole month goes in as one statement, so progress is reported as a single step.
    ctx.obs.progresso(0, 1);
    // The statement numbers its rows ROW_NUMBER + n - 1. With n = 41 and 3 rows, that gives 41, 42
    // and 43, and execute returns 3.
    const qint64 inseridos = db::execute(ctx.att, tra, r.inserir, QVariantList{n} + r.pInserir);
    ctx.obs.progresso(1, 1);
    ResultadoOpcao res{r.opcao};
    res.eventos = inseridos;
    // An empty month stores nothing in SEQ_GERENCIA and leaves `ultimo` at its default.
    if (inseridos > 0) {
        // The last number used: 41 + 3 - 1 = 43 in the example above.
        res.ultimo = n + inseridos - 1;
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, res.ultimo, ctx.MES1, r.chave);
    }
    tra.commit();
    return res;
}

// The usual delete and fallback start of a table kept per entity, year and month.
void porMes(Reconstrucao& r, ContextoNumeracao& ctx)
{
    // Clears the entity's rows of the exercise from the reference month on. Other years are
    // untouched.
    r.apagar = QStringLiteral("DELETE FROM %1 WHERE IDPESSOA = ? AND ANO = ? AND MES >= ?").arg(r.tabela);
    // Order: entity, year as an integer, then the month. The delete's placeholders expect exactly
    // this order.
    r.pApagar = {ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1};
    // Only earlier months of the same year are searched, so without a stored sequence each year's
    // numbering restarts after its own maximum. combustivel replaces this query.
    r.maximo = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE IDPESSOA = ? AND ANO = ? AND MES < ?").arg(r.numero, r.tabela);
    // The maximum query takes the same three values in the same order as the delete.
    r.pMaximo = r.pApagar;
}

// ---------------------------------------------------------------------------
// Cash-register entries (ORDCAI A) of the entity's accounts (DESCON B) in the
// month. Every selection below yields the same columns, so that the month's
// events of one table are numbered together.

const QString kRealizavel = QStringLiteral(
    "(%1 LIKE '1%' AND %1 NOT LIKE '111%' AND %1 NOT LIKE '114%' "
    "AND EXISTS (SELECT 1 FROM CONPLA_TCE K WHERE K.BALCO = %1 AND K.IDENTIFICADOR_SUP_FINAN = 'F'))");

// QString::arg replaces every %1, so the one account expression fills all four tests: it starts
// with 1, does not start with 111 or 114, and has a CONPLA_TCE row flagged 'F'.
QString realizavel(const QString& conta) { return kRealizavel.arg(conta); }

// Operation of a receipt on revenue record RD.
QString operReceita()
{
    // The first matching branch wins. An account that passes `realizavel` gives '15' whatever
    // EXTRA holds. Otherwise EXTRA 'N' gives '1' and anything else, NULL included, gives '2'.
    return QStringLiteral("CAST(TRIM(CASE WHEN ") + realizavel(QStringLiteral("RD.BALCO"))
        + QStringLiteral(" THEN '15' WHEN RD.EXTRA = 'N' THEN '1' ELSE '2' END) AS VARCHAR(2))");
}

// Operation of a payment on expense record G.
QString operPagamento()
{
    // Checked in order: `realizavel` gives '16', then EXTRA 'N' gives '3', then BALCO starting
    // 3211 gives '6', else '4'. An account that is both 'N' and 3211 therefore gets '3'.
    return QStringLiteral("CAST(TRIM(CASE WHEN ") + realizavel(QStringLiteral("G.BALCO"))
        + QStringLiteral(" THEN '16' WHEN G.EXTRA = 'N' THEN '3' WHEN G.BALCO LIKE '3211%' THEN '6' ELSE '4' END) AS VARCHAR(2))");
}

// The first instalment a payment order pays (its least commitment, and of it
// the least instalment; an instalment without a number counts as first), its
// commitment and record. O1 also tells whether any commitment of the order is
// a transfer between entities. The customer's database has no key on SUBORD,
// so the order's instalments are grouped once for the whole statement (joined
// on equality, not looked up per entry).
const QString kParcela = QStringLiteral(
    " JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD AND Q.CONTA = A.CONTA "
    " JOIN (SELECT S1.ORDPG, MIN(S1.PKEMP) AS PKEMP, MAX(CASE WHEN P1.TRANSFENTIDADE IS NULL THEN 0 ELSE 1 END) AS TRANSF "
    "   FROM SUBORD S1 LEFT JOIN DESPES P1 ON P1.PKEMP = S1.PKEMP GROUP BY S1.ORDPG) O1 ON O1.ORDPG = Q.ORDPG "
    " JOIN SUBORD S ON S.ORDPG = O1.ORDPG AND S.PKEMP = O1.PKEMP "
    " JOIN (SELECT S2.ORDPG, S2.PKEMP, MIN(S2.NUMSUB) AS NUMSUB FROM SUBORD S2 GROUP BY S2.ORDPG, S2.PKEMP) O2 "
    "   ON O2.ORDPG = S.ORDPG AND O2.PKEMP = S.PKEMP AND (S.NUMSUB IS NULL OR S.NUMSUB = O2.NUMSUB) "
    " JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS G ON G.FICHA = P.FICHA ");

// The payment order pays no transfer between entities (O1 of kParcela).
const QString kSemTransfPagamento = QStringLiteral("O1.TRANSF = 0");

// What the selections share: the entry, its account, the month.
struct Fonte {
    // True selects cash accounts (BALCO starting 3111). False selects every other account,
    // including those with no BALCO.
    bool caixa;
    // The non-cash side also drops entries named 'SALDO DE BALANCO'. The cash side does not.
    QString contaCond() const
    {
        return caixa ? QStringLiteral(" B.BALCO LIKE '3111%' ")
                     : QStringLiteral(" COALESCE(B.BALCO, '') NOT LIKE '3111%' AND UPPER(COALESCE(A.NOME, '')) <> 'SALDO DE BALANCO' ");
    }
    // Adds exactly three placeholders (entity code, month, year), which is why callers repeat
    // those three values once per selection. `cond` is joined with AND only when it is not empty.
    QString de(const QString& juncoes, const QString& cond) const
    {
        return QStringLiteral(" FROM ORDCAI A JOIN DESCON B ON B.CONTA = A.CONTA "
                              "JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA AND C.CODAUDESP = ? ")
            + juncoes + QStringLiteral(" WHERE EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND") + contaCond()
            + (cond.isEmpty() ? QString() : QStringLiteral(" AND ") + cond);
    }
};

// Columns of one selection of the daily movements.
struct Colunas {
    // KIND is the third ordering key (after the date and the entry), so an entry that yields
    // several rows numbers them in kind order. TIPOOPER receives `oper` as written, so string
    // codes need their own quotes.
    QString kind, oper;
    // Defaults to the entry's own amounts. Kind 9 replaces both with summed discounts.
    QString debit = QStringLiteral("COALESCE(A.DEBIT, 0)");
    QString credi = QStringLiteral("COALESCE(A.CREDI, 0)");
    QString desconto = QStringLiteral("'N'");
    QString consigna = QStringLiteral("'N'");
    QString pkemp = QStringLiteral("0");
    QString numsub = QStringLiteral("0");
    // Becomes PAG. Together with NORM it decides whether kDebito and kCredito move a negative
    // debit into the credit.
    bool pagamento = false;
    // Becomes NORM. False keeps a row's signs as they are.
    bool normaliza = true;
    // cash only
    QString tipodoc = QStringLiteral("A.TIPODOCFINAN");
    QString numdoc = QStringLiteral("A.CHEQN");
    QString contra = QStringLiteral("'0'");
    QString balcoContra = QStringLiteral("''");
    QString credor = QStringLiteral("'0'");
};

// Every value is cast to a fixed type so that all branches of the UNION ALL agree, whatever each
// branch's source expression yields. Columns appear in the same order for every kind.
QString selecao(const Colunas& c)
{
    return QStringLiteral(
               "SELECT %1 AS KIND, A.REG AS ORDCAIREG, A.CONTA, B.BALCO_TCE, B.VINCODIGO, A.DTLAN, CAST(%2 AS VARCHAR(2)) AS TIPOOPER, "
               "CAST(%3 AS NUMERIC(18,2)) AS D0, CAST(%4 AS NUMERIC(18,2)) AS C0, CAST(%5 AS CHAR(1)) AS DESCONTO, "
               "CAST(%6 AS CHAR(1)) AS CONSIGNA, CAST(%7 AS INTEGER) AS PKEMP, CAST(%8 AS INTEGER) AS NUMSUB, %9 AS PAG, %10 AS NORM, ")
               .arg(c.kind, c.oper, c.debit, c.credi, c.desconto, c.consigna, c.pkemp, c.numsub, c.pagamento ? QStringLiteral("1") : QStringLiteral("0"),
                    c.normaliza ? QStringLiteral("1") : QStringLiteral("0"))
        + QStringLiteral("CAST(COALESCE(%1, 0) AS VARCHAR(2)) AS TIPODOCFINAN, CAST(%2 AS VARCHAR(20)) AS NUMDOC, "
                         "CAST(COALESCE(%3, '0') AS VARCHAR(7)) AS IDPESSOA_CONTRA, CAST(COALESCE(%4, '') AS VARCHAR(20)) AS BALCO_TCE_CONTRA, "
                         "CAST(COALESCE(%5, '0') AS VARCHAR(9)) AS CONTACREDOR")
              .arg(c.tipodoc, c.numdoc, c.contra, c.balcoContra, c.credor);
}

// The month's movements of one kind of account, in the order of the kinds.
QString movimentos(bool caixa, int& grupos)
{
    // Builds each kind's selection and joins them with UNION ALL. Cash gives 8 selections (kinds
    // 1, 2, 4 to 9) and bank 9 (adds kind 3). `grupos` returns that count so the caller can supply
    // three parameters per selection.
    const Fonte f{caixa};
    QStringList partes;
    // A transfer side with no account or no BALCO counts as not cash.
    const QString origemCaixa = QStringLiteral("COALESCE(BO.BALCO, '') LIKE '3111%'");
    const QString destinoCaixa = QStringLiteral("COALESCE(BD.BALCO, '') LIKE '3111%'");
    // The court account of the other entry of the same transfer: the first
    // entry by REG that is not this one. OP numbers a transfer's entries once
    // for the statement (ORDCAI has no key on NTRANSF in the customer's database).
    const QString transf = QStringLiteral(
        " JOIN TRANSFERENCIA T ON T.NTRANSF = A.NTRANSF LEFT JOIN DESCON BO ON BO.CONTA = T.CONTAORIGEM "
        "LEFT JOIN DESCON BD ON BD.CONTA = T.CONTADESTINO "
        "JOIN (SELECT N.NTRANSF, MAX(CASE WHEN N.ORDEM = 1 THEN N.REG END) AS REG1, "
        "MAX(CASE WHEN N.ORDEM = 1 THEN N.BALCO_TCE END) AS BALCO1, MAX(CASE WHEN N.ORDEM = 2 THEN N.BALCO_TCE END) AS BALCO2 "
        "FROM (SELECT A2.NTRANSF, A2.REG, B2.BALCO_TCE, ROW_NUMBER() OVER (PARTITION BY A2.NTRANSF ORDER BY A2.REG) AS ORDEM "
        "FROM ORDCAI A2 JOIN DESCON B2 ON B2.CONTA = A2.CONTA WHERE A2.NTRANSF IS NOT NULL) N GROUP BY N.NTRANSF) OP "
        "ON OP.NTRANSF = A.NTRANSF ");
    // If this entry is the transfer's first by REG, the other side is the second entry's account;
    // any other entry takes the first entry's account.
    const QString outraPonta = QStringLiteral("CASE WHEN OP.REG1 = A.REG THEN OP.BALCO2 ELSE OP.BALCO1 END");
    // The entry's own document type wins, and the transfer's is used only when the entry has none.
    const QString docTransf = QStringLiteral("COALESCE(A.TIPODOCFINAN, T.TIPODOCFINAN)");
    {
        Colunas c;
        // Bank: transfers whose origin is cash. Cash: transfers whose destination is not cash.
        c.kind = "1";
        c.oper = "'19'";
        c.tipodoc = docTransf;
        c.balcoContra = outraPonta;
        // The bank side of cash-to-bank has a cash origin; the cash side a bank destination.
        partes << selecao(c) + f.de(transf, caixa ? QStringLiteral("NOT ") + destinoCaixa : origemCaixa);
        // Reuses `c`, so kinds 1 and 2 share the transfer's document type and other-side account.
        // Bank: destination is cash. Cash: origin is not cash.
        c.kind = "2";
        c.oper = "'18'";
        partes << selecao(c) + f.de(transf, caixa ? QStringLiteral("NOT ") + origemCaixa : destinoCaixa);
        if (!caixa) {
            // Bank only: neither side is cash, i.e. bank-to-bank transfers.
            c.kind = "3";
            c.oper = "'5'";
            partes << selecao(c) + f.de(transf, QStringLiteral("NOT ") + origemCaixa + QStringLiteral(" AND NOT ") + destinoCaixa);
        }
    }
    {
        // Receipts of transfers between entities. The counterpart entity and account are read from
        // the sending side of TRANSFENTIDADE.
        Colunas c;
        c.kind = "4";
        c.oper = "'7'";
        // FIRST 1 keeps the scalar subquery to one value even when several TABEMPRESA rows share
        // the company.
        c.contra = QStringLiteral("(SELECT FIRST 1 CAST(Z.CODAUDESP AS VARCHAR(7)) FROM TABEMPRESA Z WHERE Z.EMPRESA = TE.EMPRESAORIG)");
        c.balcoContra = QStringLiteral("(SELECT FIRST 1 Z.BALCO FROM DESCON Z WHERE Z.CONTA = TE.CONTAORIG)");
        // The entry's cheque number wins, and the transfer's cheque is used only when the entry
        // has none.
        c.numdoc = QStringLiteral("COALESCE(A.CHEQN, TE.CHEQUE)");
        partes << selecao(c)
                + f.de(QStringLiteral(" JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE JOIN TRANSFENTIDADE TE ON TE.CODIGO = O.TRANSFENTIDADE "),
                       QString());
    }
    {
        // Payments of orders that include a transfer between entities. O5 takes the order's least
        // commitment that carries a transfer, so each entry yields one row.
        Colunas c;
        c.kind = "5";
        c.oper = "'7'";
        // Marks the row as a payment, so a negative debit is later moved into the credit.
        c.pagamento = true;
        c.contra = QStringLiteral("(SELECT FIRST 1 CAST(Z.CODAUDESP AS VARCHAR(7)) FROM TABEMPRESA Z WHERE Z.EMPRESA = TE.EMPRESADEST)");
        c.balcoContra = QStringLiteral("(SELECT FIRST 1 Z.BALCO_TCE FROM DESCON Z WHERE Z.CONTA = TE.CONTADEST)");
        partes << selecao(c)
                + f.de(QStringLiteral(" JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD AND Q.CONTA = A.CONTA "
                                      "JOIN (SELECT S3.ORDPG, MIN(S3.PKEMP) AS PKEMP FROM SUBORD S3 JOIN DESPES P3 ON P3.PKEMP = S3.PKEMP "
                                      "WHERE P3.TRANSFENTIDADE IS NOT NULL GROUP BY S3.ORDPG) O5 ON O5.ORDPG = Q.ORDPG "
                                      "JOIN DESPES P5 ON P5.PKEMP = O5.PKEMP JOIN TRANSFENTIDADE TE ON TE.CODIGO = P5.TRANSFENTIDADE "),
                       QString());
    }
    {
        // Receipts of revenue not tied to a transfer. Receipts linked to a commitment show
        // 'DESCONTO' as their document. Otherwise the cheque falls back to the revenue's cheque
        // and then to its entry number.
        Colunas c;
        c.kind = "6";
        c.oper = operReceita();
        c.numdoc = QStringLiteral("CASE WHEN R.PKEMP IS NOT NULL THEN 'DESCONTO' ELSE COALESCE(A.CHEQN, R.CHEQUE, CAST(R.NLANC AS VARCHAR(20))) END");
        c.tipodoc = QStringLiteral("COALESCE(A.TIPODOCFINAN, R.TIPODOCFINAN)");
        // Discount receipts on 2188 accounts are left out. The cash side also requires a positive
        // amount.
        partes << selecao(c)
                + f.de(QStringLiteral(" JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE AND O.TRANSFENTIDADE IS NULL "
                                      "JOIN RECEIT R ON R.NLANC = O.NLANC JOIN RECDIS RD ON RD.FICHA = R.FICHA "),
                       QStringLiteral("NOT (R.PKEMP IS NOT NULL AND COALESCE(RD.BALCO, '') LIKE '2188%')")
                           + (caixa ? QStringLiteral(" AND R.VAREC > 0") : QString()));
    }
    // The creditor's first bank record, by SEQ_ORDCRO, that matches the bank, agency and account
    // on the cheque order. Without one, CONTACREDOR becomes '0'.
    const QString credor = QStringLiteral(
        "(SELECT FIRST 1 CAST(DB.SEQ_ORDCRO AS VARCHAR(9)) FROM DESFOR_BANCO DB WHERE DB.CODIF = P.CODIF "
        "AND DB.BANCO = Q.DESFOR_BANCO AND DB.AGENCIA = Q.DESFOR_AGENCIA AND DB.CONTA = Q.DESFOR_CONTA ORDER BY DB.SEQ_ORDCRO)");
    // Shared by kinds 7 and 8: not a discount cheque, a positive value, and no transfer between
    // entities.
    const QString semDescon = QStringLiteral("COALESCE(Q.CHEQN, '') NOT LIKE '%DESCON%' AND Q.VALOR > 0 AND ") + kSemTransfPagamento;
    {
        Colunas c;
        // Ordinary payments, numbered at the first instalment found by kParcela and excluding 2188
        // expense accounts.
        c.kind = "7";
        c.oper = operPagamento();
        c.pagamento = true;
        c.pkemp = "S.PKEMP";
        c.numsub = "S.NUMSUB";
        c.tipodoc = QStringLiteral("COALESCE(A.TIPODOCFINAN, Q.TIPODOCFINAN)");
        c.credor = credor;
        partes << selecao(c) + f.de(kParcela, semDescon + QStringLiteral(" AND COALESCE(G.BALCO, '') NOT LIKE '2188%'"));
        // Still carries kind 7's instalment, document, creditor and payment settings. Only the
        // kind, the operation and (for bank) the two flags change.
        c.kind = "8";
        c.oper = "'17'";
        if (!caixa) {
            c.desconto = "'S'";
            c.consigna = "'S'";
        }
        partes << selecao(c) + f.de(kParcela, semDescon + QStringLiteral(" AND G.EXTRA = 'S' AND G.BALCO LIKE '2188%'"));
    }
    {
        // Discount cheques: one row per entry, the instalment's withheld
        // discounts summed; a negative sum stays in the credit as it is.
        Colunas c;
        // Discount cheques: the instalment's discounts with COMP = 'S' are summed per entry. Only
        // discounts whose revenue record is not a 2188 account count.
        c.kind = "9";
        c.oper = operPagamento();
        c.pagamento = true;
        // With NORM 0, kNormaliza and kDebito leave the row alone. A sum of -20 stays as debit 0
        // and credit -20.
        c.normaliza = false;
        c.desconto = "'S'";
        c.pkemp = "S.PKEMP";
        c.numsub = "S.NUMSUB";
        // A zero or positive sum goes to the debit, and a negative sum goes to the credit with its
        // sign.
        c.debit = QStringLiteral("CASE WHEN SUM(COALESCE(DS.VALOR, 0)) >= 0 THEN SUM(COALESCE(DS.VALOR, 0)) ELSE 0 END");
        c.credi = QStringLiteral("CASE WHEN SUM(COALESCE(DS.VALOR, 0)) < 0 THEN SUM(COALESCE(DS.VALOR, 0)) ELSE 0 END");
        // The order's first non-discount cheque, by CHEQORD and CONTA, supplies the document type,
        // because the discount cheque itself is not used for it.
        c.tipodoc = QStringLiteral("(SELECT FIRST 1 X.TIPODOCFINAN FROM CHEQORD X WHERE X.ORDPG = Q.ORDPG "
                                   "AND COALESCE(X.CHEQN, '') NOT LIKE '%DESCON%' ORDER BY X.CHEQORD, X.CONTA)");
        // The SUM needs a GROUP BY. It lists every non-aggregated column the selection and the
        // operation CASE read, including G.BALCO and G.EXTRA for operPagamento and Q.ORDPG for the
        // document subquery.
        QString s = selecao(c)
            + f.de(kParcela + QStringLiteral(" JOIN DESCSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB AND DS.COMP = 'S' "
                                             "JOIN RECDIS DR ON DR.FICHA = DS.FICHA "),
                   QStringLiteral("Q.CHEQN LIKE '%DESCON%' AND Q.VALOR > 0 AND ") + kSemTransfPagamento
                       + QStringLiteral(" AND COALESCE(DR.BALCO, '') NOT LIKE '2188%'"))
            + QStringLiteral(" GROUP BY A.REG, A.CONTA, B.BALCO_TCE, B.VINCODIGO, A.DTLAN, G.BALCO, G.EXTRA, S.PKEMP, S.NUMSUB, "
                             "Q.ORDPG, A.CHEQN");
        partes << s;
    }
    // The count of selections, each adding three placeholders through Fonte::de.
    grupos = int(partes.size());
    return partes.join(QStringLiteral(" UNION ALL "));
}

// Concatenates `v` `vezes` times in order. With three values and 9 groups that is 27 values, and
// zero times gives an empty list.
QVariantList repetir(const QVariantList& v, int vezes)
{
    QVariantList out;
    for (int i = 0; i < vezes; ++i)
        out += v;
    return out;
}

// Debit and credit made non-negative, except the discount rows.
const QString kDebito = QStringLiteral(
    "CASE WHEN Y.NORM = 1 AND Y.PAG = 1 AND Y.D1 < 0 THEN 0 ELSE Y.D1 END");
// Applied after kNormaliza. Example: a payment with D1 -30 and C1 0 becomes debit 0 and credit 30.
// Rows with PAG 0 or NORM 0 keep D1 and C1.
const QString kCredito = QStringLiteral(
    "CASE WHEN Y.NORM = 1 AND Y.PAG = 1 AND Y.D1 < 0 THEN Y.C1 - Y.D1 ELSE Y.C1 END");
// Runs first on every row with NORM 1. A negative credit becomes debit: D0 0 and C0 -50 give D1 50
// and C1 0. A negative debit is left for kDebito.
const QString kNormaliza = QStringLiteral(
    "(SELECT X.*, CASE WHEN X.NORM = 1 AND X.C0 < 0 THEN X.D0 - X.C0 ELSE X.D0 END AS D1, "
    "CASE WHEN X.NORM = 1 AND X.C0 < 0 THEN 0 ELSE X.C0 END AS C1 FROM (%1) X) Y");
// Date, then cash entry, then kind, commitment and instalment, so a rerun gives every row the same
// number it had before.
const QString kOrdem = QStringLiteral("ORDER BY Y.DTLAN, Y.ORDCAIREG, Y.KIND, Y.PKEMP, Y.NUMSUB");

// Bank movements: kinds 1 to 9 numbered in one statement into CODIGO.
ResultadoOpcao diarioBanco(ContextoNumeracao& ctx)
{
    Reconstrucao r{Opcao::Diario_Banco, QStringLiteral("PR_MOVIMENTODIARIOBANCO"), QStringLiteral("MOVIMENTODIARIOCONTABANCARIA"),
                   QStringLiteral("MovimentoDiarioContaBancaria"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    porMes(r, ctx);
    int grupos = 0;
    // false: the non-cash side, 9 selections.
    r.eventos = movimentos(false, grupos);
    // Placeholder order: start number, IDPESSOA, ANO, MES, ANOAPLIC, then three per selection
    // inside the normalised subquery.
    r.inserir = QStringLiteral(
                    "INSERT INTO PR_MOVIMENTODIARIOBANCO (CODIGO, IDPESSOA, ANO, MES, CONTA, BALCO_TCE, ANOAPLIC, DTLAN, TIPOOPER, "
                    "DEBIT, CREDI, DESCONTO, PKEMP, NUMSUB, CONSIGNA, ORDCAIREG) "
                    "SELECT ROW_NUMBER() OVER (")
        + kOrdem + QStringLiteral(") + CAST(? AS INTEGER) - 1, ?, ?, ?, Y.CONTA, Y.BALCO_TCE, ?, Y.DTLAN, Y.TIPOOPER, ") + kDebito
        + QStringLiteral(", ") + kCredito + QStringLiteral(", Y.DESCONTO, Y.PKEMP, Y.NUMSUB, Y.CONSIGNA, Y.ORDCAIREG FROM ")
        + kNormaliza.arg(r.eventos);
    // The exercise also fills ANOAPLIC. With 9 groups this is 4 + 27 values, and reconstruir's
    // start number makes 32.
    r.pInserir = QVariantList{ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1, ctx.MEXER.toInt()}
        + repetir({ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()}, grupos);
    return reconstruir(ctx, r);
}

// Cash movements. Unlike the bank table, this also stores document, counterpart and creditor
// columns, and DTDOC receives the entry date.
ResultadoOpcao diarioCaixa(ContextoNumeracao& ctx)
{
    Reconstrucao r{Opcao::Diario_Caixa, QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), QStringLiteral("MOVIMENTODIARIOCAIXA"),
                   QStringLiteral("MovimentoDiarioCaixa"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    porMes(r, ctx);
    int grupos = 0;
    // true: cash accounts only, 8 selections with no bank-to-bank kind.
    r.eventos = movimentos(true, grupos);
    r.inserir = QStringLiteral(
                    "INSERT INTO PR_MOVIMENTODIARIOCAIXA (CODIGO, IDPESSOA, ANO, MES, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER, "
                    "TIPODOCFINAN, NUMDOC, DTDOC, IDPESSOA_CONTRA, DEBIT, CREDI, BALCO_TCE_CONTRA, CONTACREDOR, DESCONTO, PKEMP, "
                    "NUMSUB, CONSIGNA, ORDCAIREG) "
                    "SELECT ROW_NUMBER() OVER (")
        + kOrdem
        + QStringLiteral(") + CAST(? AS INTEGER) - 1, ?, ?, ?, Y.BALCO_TCE, ?, Y.VINCODIGO, Y.DTLAN, Y.TIPOOPER, Y.TIPODOCFINAN, "
                         "Y.NUMDOC, Y.DTLAN, Y.IDPESSOA_CONTRA, ")
        + kDebito + QStringLiteral(", ") + kCredito
        + QStringLiteral(", Y.BALCO_TCE_CONTRA, Y.CONTACREDOR, Y.DESCONTO, Y.PKEMP, Y.NUMSUB, Y.CONSIGNA, Y.ORDCAIREG FROM ")
        + kNormaliza.arg(r.eventos);
    // The same layout as the bank insert. With 8 groups, 1 + 4 + 24 = 29 values in total.
    r.pInserir = QVariantList{ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1, ctx.MEXER.toInt()}
        + repetir({ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()}, grupos);
    return reconstruir(ctx, r);
}

// ---------------------------------------------------------------------------
// Reversals of the daily movements.

ResultadoOpcao estornos(ContextoNumeracao& ctx, bool caixa)
{
    // The reversals table and the movements table it points back to are chosen together from
    // `caixa`.
    const QString tabela = caixa ? QStringLiteral("PR_MOVIMENTODIARIOCAIXAEST") : QStringLiteral("PR_MOVIMENTODIARIOBANCOEST");
    const QString origem = caixa ? QStringLiteral("PR_MOVIMENTODIARIOCAIXA") : QStringLiteral("PR_MOVIMENTODIARIOBANCO");
    Reconstrucao r{caixa ? Opcao::Diario_CaixaEst : Opcao::Diario_BancoEst, tabela,
                   caixa ? QStringLiteral("ESTORNOMOVIMENTODIARIOCAIXA") : QStringLiteral("ESTORNOMOVIMENTODIARIOCONTABANCARIA"),
                   caixa ? QStringLiteral("EstornoMovimentoDiarioCaixa") : QStringLiteral("EstornoMovimentoDiarioContaBancaria"),
                   QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    // The usual month-on delete and same-year fallback, over CODIGO.
    porMes(r, ctx);
    // The reversal selections take the same cash or non-cash filter through Fonte::de, so the
    // month, year and entity placeholders come in threes here too.
    const Fonte f{caixa};
    // The reversed movement: the row of the earlier instalment (DESSUB.NUMSUBA).
    const QString reverso = QStringLiteral(
        " LEFT JOIN DESSUB DSB ON DSB.PKEMP = %1 AND DSB.NUMSUB = %2 "
        " LEFT JOIN %3 M ON M.CODIGO = (SELECT FIRST 1 M2.CODIGO FROM %3 M2 WHERE M2.IDPESSOA = C.CODAUDESP "
        "   AND M2.PKEMP = %1 AND M2.NUMSUB = DSB.NUMSUBA %4 ORDER BY M2.ANO, M2.CODIGO) AND M.IDPESSOA = C.CODAUDESP ");
    // PAG 1 marks payment reversals and 0 revenue reversals. NORM is always 1, so both kNormaliza
    // steps apply, and kDebito only alters the payment rows. MOTIVO is cut to 250 characters.
    const QString sel = QStringLiteral(
        "SELECT %1 AS KIND, A.REG AS ORDCAIREG, A.DTLAN, COALESCE(A.DEBIT, 0) AS D0, COALESCE(A.CREDI, 0) AS C0, %2 AS PAG, "
        "M.CODIGO AS CODORIG, M.ANO AS ANOORIG, M.ORDCAIREG AS ORDCAIREG_ORIG, CAST(SUBSTRING(%3 FROM 1 FOR 250) AS VARCHAR(250)) AS MOTIVO, "
        "CAST(%4 AS INTEGER) AS PKEMP, CAST(%5 AS INTEGER) AS NUMSUB, CAST(%6 AS INTEGER) AS CHEQORD, 1 AS NORM");
    QStringList partes;
    // Payment reversals: cheque orders with a negative value that are not discounts, not
    // transfers, and not 2188 expense accounts. The bank side matches only non-discount movement
    // rows.
    partes << sel.arg(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("P.PRODU"), QStringLiteral("S.PKEMP"),
                      QStringLiteral("S.NUMSUB"), QStringLiteral("A.CHEQORD"))
            + f.de(kParcela + reverso.arg(QStringLiteral("S.PKEMP"), QStringLiteral("S.NUMSUB"), origem,
                                          caixa ? QString() : QStringLiteral("AND M2.DESCONTO = 'N'")),
                   QStringLiteral("Q.VALOR < 0 AND COALESCE(Q.CHEQN, '') NOT LIKE '%DESCON%' AND ") + kSemTransfPagamento
                       + QStringLiteral(" AND COALESCE(G.BALCO, '') NOT LIKE '2188%'"));
    // Bank only: negative revenue entries linked to a commitment, matched to the discount movement
    // rows of the earlier instalment.
    if (!caixa)
        partes << sel.arg(QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("V.PRODU"), QStringLiteral("R.PKEMP"),
                          QStringLiteral("R.NUMSUB"), QStringLiteral("0"))
                + f.de(QStringLiteral(" JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE AND O.TRANSFENTIDADE IS NULL "
                                      "JOIN RECEIT R ON R.NLANC = O.NLANC JOIN RECDIS RD ON RD.FICHA = R.FICHA "
                                      "LEFT JOIN VIEWLIQ V ON V.PKEMP = R.PKEMP AND V.NUMSUB = R.NUMSUB ")
                           + reverso.arg(QStringLiteral("R.PKEMP"), QStringLiteral("R.NUMSUB"), origem,
                                         QStringLiteral("AND M2.DESCONTO = 'S'")),
                       QStringLiteral("R.VAREC < 0 AND R.PKEMP IS NOT NULL AND COALESCE(RD.BALCO, '') NOT LIKE '2188%'"));
    // The movement codes are read from the movements table as it stands when this runs. A reversal
    // with no matching movement row still gets a row, with NULL CODORIG.
    r.eventos = partes.join(QStringLiteral(" UNION ALL "));
    // Unlike the movements, there is no ANOAPLIC, so only three fixed values follow the start
    // number.
    r.inserir = QStringLiteral("INSERT INTO %1 (CODIGO, IDPESSOA, ANO, MES, CODORIG, ANOORIG, DTLAN, DEBIT, CREDI, MOTIVO, PKEMP, NUMSUB, "
                               "CHEQORD, ORDCAIREG, ORDCAIREG_ORIG) SELECT ROW_NUMBER() OVER (ORDER BY Y.DTLAN, Y.ORDCAIREG, Y.KIND) "
                               "+ CAST(? AS INTEGER) - 1, ?, ?, ?, Y.CODORIG, Y.ANOORIG, Y.DTLAN, ")
                    .arg(tabela)
        + kDebito + QStringLiteral(", ") + kCredito
        + QStringLiteral(", Y.MOTIVO, Y.PKEMP, Y.NUMSUB, Y.CHEQORD, Y.ORDCAIREG, Y.ORDCAIREG_ORIG FROM ") + kNormaliza.arg(r.eventos);
    // One selection for cash and two for bank. Bank therefore takes 1 + 3 + 6 = 10 values with the
    // start number.
    r.pInserir = QVariantList{ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1} + repetir({ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()},
                                                                                   int(partes.size()));
    return reconstruir(ctx, r);
}

// ---------------------------------------------------------------------------
// Bank reconciliation items

ResultadoOpcao conciliacao(ContextoNumeracao& ctx)
{
    // Numbered in SEQ. The row-by-row insert below replaces reconstruir because each account needs
    // a lookup.
    Reconstrucao r{Opcao::Conciliacao, QStringLiteral("VESTRA_CONCILIACAO"), QStringLiteral("CONCILIACAO"), QStringLiteral("Conciliação"),
                   QStringLiteral("SEQ"), {}, {}, {}, {}, {}, {}, {}};
    // This table keys the year as EXERC and takes the month first, so the values are listed in
    // that order.
    r.apagar = QStringLiteral("DELETE FROM VESTRA_CONCILIACAO WHERE MES >= ? AND EXERC = ? AND IDPESSOA = ?");
    r.pApagar = {ctx.MES1, ctx.MEXER.toInt(), ctx.IDPESSOA};
    r.maximo = QStringLiteral("SELECT MAX(SEQ) FROM VESTRA_CONCILIACAO WHERE MES < ? AND EXERC = ? AND IDPESSOA = ?");
    // The maximum query reuses the delete's three values in the same order.
    r.pMaximo = r.pApagar;
    const int ano = ctx.MEXER.toInt();
    const int mes = ctx.MES1.toInt();
    // The date passed to CONCILIA_PR, built from the exercise, the month, and the day
    // format::PegaDia returns for them.
    const QDate fim(ano, mes, format::PegaDia(ctx.MES1, ctx.MEXER).toInt());
    // January also carries what is still pending from earlier years.
    const QString periodo = mes == 1 ? QStringLiteral("(EXTRACT(YEAR FROM A.DTLAN) < ? OR (EXTRACT(YEAR FROM A.DTLAN) = ? AND EXTRACT(MONTH FROM A.DTLAN) = ?))")
                                     : QStringLiteral("(? = 0 OR (EXTRACT(YEAR FROM A.DTLAN) = ? AND EXTRACT(MONTH FROM A.DTLAN) = ?))");
    // The amount's sign depends on the group: groups 1, 3 and 6 are credit minus debit, the others
    // debit minus credit. Cash accounts and groups 0 and 10 are excluded.
    r.eventos = QStringLiteral(
                    "SELECT A.CONTA, A.GRUPO, A.NOME, A.NOMEGRUPO, A.DTLAN, A.CHEQN, A.TIPODOCFINAN, A.SEQ_CONTABANC, "
                    "B.BANCO, B.AGENCIA, CASE WHEN A.GRUPO IN (1, 3, 6) THEN SUM(COALESCE(A.CREDI, 0)) - SUM(COALESCE(A.DEBIT, 0)) "
                    "ELSE SUM(COALESCE(A.DEBIT, 0)) - SUM(COALESCE(A.CREDI, 0)) END AS VALOR "
                    "FROM CONCILIA_PR(?) A JOIN DESCON B ON B.CONTA = A.CONTA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                    "AND C.CODAUDESP = ? WHERE COALESCE(B.BALCO, '') NOT LIKE '3111%' AND A.GRUPO NOT IN (0, 10) AND ")
        + periodo
        + QStringLiteral(" GROUP BY A.CONTA, A.GRUPO, A.NOME, A.NOMEGRUPO, A.DTLAN, A.CHEQN, A.TIPODOCFINAN, A.SEQ_CONTABANC, B.BANCO, B.AGENCIA");
    // In January the values 1 and 3 are both the year, selecting earlier years plus January. In
    // other months the first value is 1, so `1 = 0` is false and only that month is kept (for
    // March: {fim, entity, 1, year, 3}).
    const QVariantList pEventos{fim, ctx.IDPESSOA, mes == 1 ? ano : 1, ano, mes};

    // The same steps and order as reconstruir, but the rows are numbered here one by one.
    ctx.obs.sqlMemo(SQL_MEMO(r.eventos, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    db::execute(ctx.att, tra, r.apagar, r.pApagar);
    qint64 n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, ctx.MES1, r.chave);
    if (n == 0)
        n = 1 + primeiroInteiro(ctx.att, tra, r.maximo, r.pMaximo);
    // The account with movement is looked up once per account.
    const auto itens = db::queryAll(ctx.att, tra, r.eventos + QStringLiteral(" ORDER BY A.DTLAN, A.CONTA, A.GRUPO, A.SEQ_CONTABANC, A.CHEQN, A.NOME"),
                                    pEventos);
    // Account → value from Retorna_ContaCMovimento, filled the first time each account appears.
    std::map<QString, QString> contas;
    // Prepared once and executed per row. BIM, COD_ORDCAI and COD_ORDCAIBANCO are always inserted
    // as NULL.
    db::Statement ins(ctx.att, tra,
                      QStringLiteral("INSERT INTO VESTRA_CONCILIACAO (SEQ, IDPESSOA, BANCO, AGENCIA, CONTA, TIPO, DATAOPERACAO, VALOR, "
                                     "DESCRICAO, BIM, EXERC, MES, SEQ_CONTABANC, COD_ORDCAI, COD_ORDCAIBANCO, TIPODOCFINAN, CHEQN) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, NULL, NULL, ?, ?)"));
    ResultadoOpcao res{Opcao::Conciliacao};
    qint64 feitos = 0;
    // The row count is known up front, so progress is reported per row.
    ctx.obs.progresso(0, qint64(itens.size()));
    for (const db::Row& i : itens) {
        const QString conta = i.text(QStringLiteral("CONTA"));
        auto it = contas.find(conta);
        if (it == contas.end())
            it = contas.emplace(conta, format::Retorna_ContaCMovimento(ctx.att, tra, ctx.IDPESSOA, conta)).first;
        // Cut to four characters before hyphens are removed: "12-3" becomes "123", and "1234-5"
        // becomes "1234".
        QString agencia = i.text(QStringLiteral("AGENCIA")).left(4);
        agencia.remove(QChar('-'));
        const QString nome = i.text(QStringLiteral("NOME"));
        // A blank document type is stored as NULL rather than an empty string.
        const QString tipoDoc = i.text(QStringLiteral("TIPODOCFINAN")).trimmed();
        // A blank NOME falls back to the group's name. The month is stored as MES1 itself, while
        // EXERC takes the parsed year.
        ins.execute(tra, {n, ctx.IDPESSOA, i.value(QStringLiteral("BANCO")), agencia, it->second, i.text(QStringLiteral("GRUPO")),
                          i.value(QStringLiteral("DTLAN")), i.value(QStringLiteral("VALOR")),
                          nome.trimmed().isEmpty() ? i.value(QStringLiteral("NOMEGRUPO")) : QVariant(nome), ano, ctx.MES1,
                          i.value(QStringLiteral("SEQ_CONTABANC")), tipoDoc.isEmpty() ? QVariant() : QVariant(tipoDoc),
                          i.value(QStringLiteral("CHEQN"))});
        // Post-increment: with n 10 and three rows, the rows get 10, 11 and 12, and `ultimo` ends
        // at 12.
        res.ultimo = n++;
        ++res.eventos;
        ctx.obs.progresso(++feitos, qint64(itens.size()));
    }
    // An empty month leaves the stored sequence as it was.
    if (res.eventos > 0)
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, res.ultimo, ctx.MES1, r.chave);
    tra.commit();
    return res;
}

// ---------------------------------------------------------------------------
// Financial transfers between entities

const QString kCr = QStringLiteral("\r");

// Transfers between entities, one row per entry. Each row points back to the daily movement row
// that the movement options already wrote.
ResultadoOpcao transferencias(ContextoNumeracao& ctx)
{
    Reconstrucao r{Opcao::TransfRepasse, QStringLiteral("PR_TRANSFERENCIAFINANCEIRA"), QStringLiteral("TRANSFERENCIAFINANCEIRA"),
                   QStringLiteral("TransferenciaFinanceira"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    porMes(r, ctx);
    // The entity's TIPO is read and committed in its own transaction before the rebuild's
    // transaction opens.
    db::Transaction leitura(ctx.att);
    const auto tipo = db::queryAll(ctx.att, leitura, QStringLiteral("SELECT FIRST 1 TIPO FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY EMPRESA"),
                                   {ctx.IDPESSOA});
    leitura.commit();
    // An executive numbers the transfers it received; any other entity those it sent.
    const bool recebidas = !tipo.empty() && tipo.front().text(0).trimmed() == QStringLiteral("1");
    // Four placeholders: entity and year for the cash table, then entity and year for the bank
    // table. 0 when the entry has no movement row.
    const QString movimento = QStringLiteral(
        "COALESCE(CASE WHEN B.BALCO LIKE '3111%' THEN (SELECT FIRST 1 MC.CODIGO FROM PR_MOVIMENTODIARIOCAIXA MC WHERE MC.IDPESSOA = ? "
        "AND MC.ANO = ? AND MC.ORDCAIREG = A.REG ORDER BY MC.CODIGO) ELSE (SELECT FIRST 1 MB.CODIGO FROM PR_MOVIMENTODIARIOBANCO MB "
        "WHERE MB.IDPESSOA = ? AND MB.ANO = ? AND MB.ORDCAIREG = A.REG ORDER BY MB.CODIGO) END, 0)");
    // VALOR is stored as an absolute value. Its sign only decides TIPOFLUXO below.
    const QString comum = QStringLiteral(
        "SELECT A.REG, A.DTLAN, CAST(CASE WHEN B.BALCO LIKE '3111%' THEN '1' ELSE '2' END AS VARCHAR(1)) AS TIPOOPER, "
        "ABS(TE.VALOR) AS VALOR, TE.CODIGO AS TRANSFENTIDADE, ") + movimento + QStringLiteral(" AS SEQ_CAIXABANCO, ");
    // Transfers with a zero or missing value are skipped, as are 'SALDO DE BALANCO' entries. Cash
    // and bank accounts both pass, and TIPOOPER tells them apart.
    const QString de = QStringLiteral(
        " FROM ORDCAI A JOIN DESCON B ON B.CONTA = A.CONTA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA AND C.CODAUDESP = ? %1 "
        "WHERE UPPER(COALESCE(A.NOME, '')) <> 'SALDO DE BALANCO' AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
        "AND COALESCE(TE.VALOR, 0) <> 0");
    // For received transfers a negative value gives TIPOFLUXO '2'. For sent ones the mapping is
    // the other way round.
    if (recebidas)
        r.eventos = comum
            + QStringLiteral("(SELECT FIRST 1 CAST(Z.CODAUDESP AS VARCHAR(7)) FROM TABEMPRESA Z WHERE Z.EMPRESA = TE.EMPRESAORIG) AS ORIGDEST, "
                             "CAST(CASE WHEN TE.VALOR < 0 THEN '2' ELSE '1' END AS VARCHAR(1)) AS TIPOFLUXO, O.ORDCRE, 0 AS CHEQORD")
            + de.arg(QStringLiteral("JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE JOIN TRANSFENTIDADE TE ON TE.CODIGO = O.TRANSFENTIDADE"));
    else
        r.eventos = comum
            + QStringLiteral("(SELECT FIRST 1 CAST(Z.CODAUDESP AS VARCHAR(7)) FROM TABEMPRESA Z WHERE Z.EMPRESA = TE.EMPRESADEST) AS ORIGDEST, "
                             "CAST(CASE WHEN TE.VALOR < 0 THEN '1' ELSE '2' END AS VARCHAR(1)) AS TIPOFLUXO, 0 AS ORDCRE, A.CHEQORD")
            + de.arg(QStringLiteral("JOIN CHEQORD Q ON Q.CHEQORD = A.CHEQORD AND Q.CONTA = A.CONTA "
                                    "JOIN TRANSFENTIDADE TE ON TE.CODIGO = (SELECT FIRST 1 P3.TRANSFENTIDADE FROM SUBORD S3 "
                                    "JOIN DESPES P3 ON P3.PKEMP = S3.PKEMP WHERE S3.ORDPG = Q.ORDPG AND P3.TRANSFENTIDADE IS NOT NULL "
                                    "ORDER BY S3.PKEMP, S3.NUMSUB)"));
    // Numbered by date and then entry REG.
    r.inserir = QStringLiteral(
                    "INSERT INTO PR_TRANSFERENCIAFINANCEIRA (CODIGO, IDPESSOA, ANO, MES, IDPESSOA_ORIGDEST, TIPOOPER, TIPOFLUXO, TIPONATUR, "
                    "DTLAN, VALOR, SEQ_CAIXABANCO, ORDCAI_REG, ORDCRE, CHEQORD, TRANSFENTIDADE) "
                    "SELECT ROW_NUMBER() OVER (ORDER BY Y.DTLAN, Y.REG) + CAST(? AS INTEGER) - 1, ?, ?, ?, Y.ORIGDEST, Y.TIPOOPER, "
                    "Y.TIPOFLUXO, '1', Y.DTLAN, Y.VALOR, Y.SEQ_CAIXABANCO, Y.REG, COALESCE(Y.ORDCRE, 0), COALESCE(Y.CHEQORD, 0), "
                    "Y.TRANSFENTIDADE FROM (")
        + r.eventos + QStringLiteral(") Y");
    // Placeholders in text order: IDPESSOA, ANO and MES of the insert; entity and year twice for
    // SEQ_CAIXABANCO; then entity, month and year of the FROM. That is 11 values with the start
    // number.
    r.pInserir = {ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1, ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.IDPESSOA, ctx.MEXER.toInt(),
                  ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()};
    // The check runs inside the transaction before the delete.
    return reconstruir(ctx, r, [&](db::Transaction& tra) {
        // Any bank movement row for the entity's month satisfies the check.
        const auto banco = db::queryAll(ctx.att, tra,
                                        QStringLiteral("SELECT FIRST 1 1 FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = ? AND MES = ? AND ANO = ?"),
                                        {ctx.IDPESSOA, ctx.MES1, ctx.MEXER.toInt()});
        // No bank movement rows for the month means SEQ_CAIXABANCO could not be found, so the
        // option throws and nothing is deleted or inserted.
        if (banco.empty())
            throw RecusaOpcao{QStringLiteral("Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês ")
                                  + ctx.MES1 + kCr
                                  + QStringLiteral("Primeiramente execute as atualizações \"Movimento Diário Conta Bancária\" e "
                                                   "\"Movimento Diário Caixa\"."),
                              true};
    });
}

// ---------------------------------------------------------------------------
// Fuel consumption by vehicle

ResultadoOpcao combustivel(ContextoNumeracao& ctx)
{
    // Fuel consumption: one row per asset and fuel type of the month, numbered by asset and type.
    Reconstrucao r{Opcao::ConsComb, QStringLiteral("PR_CONSUMOCOMBUSTIVEL"), QStringLiteral("CONSUMOCOMBUSTIVEL"),
                   QStringLiteral("ConsumoCombustivel"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    porMes(r, ctx);
    // Numbers continue over the exercises: the greatest of any year.
    r.maximo = QStringLiteral("SELECT MAX(CODIGO) FROM PR_CONSUMOCOMBUSTIVEL WHERE IDPESSOA = ?");
    r.pMaximo = {ctx.IDPESSOA};
    // Only the entity's own requisitions.
    r.eventos = QStringLiteral(
        "SELECT B.CODIGO_PAT AS CDBEM, CAST(CASE P.TIPOCOMB WHEN 'G' THEN '1' WHEN 'A' THEN '2' ELSE '3' END AS VARCHAR(9)) AS OBJETODESP, "
        "CAST(SUM(COALESCE(I.QUAN2, 0)) AS NUMERIC(18,3)) AS QTDE "
        "FROM ICADREQ I JOIN REQUI R ON R.REQUI = I.REQUI JOIN TABEMPRESA C ON C.EMPRESA = R.EMPRESA AND C.CODAUDESP = ? "
        "JOIN CADEST P ON P.CADPRO = I.CADPRO JOIN VEICULO V ON V.PLACA = I.PLACA JOIN PT_CADPAT B ON B.CODIGO_PAT = V.CODIGO_BEM_PAR "
        "WHERE P.TIPOPRO = 'C' AND P.TIPOCOMB IN ('A', 'D', 'G') AND R.SAID = 'S' AND COALESCE(R.COMP, '') <> 'T' "
        "AND EXTRACT(MONTH FROM R.DTPAG) = ? AND EXTRACT(YEAR FROM R.DTPAG) = ? "
        "GROUP BY B.CODIGO_PAT, P.TIPOCOMB");
    // G maps to '1' and A to '2'. Because of the IN filter, only D reaches the ELSE '3'. MES and
    // ANO follow OBJETODESP in the column list, so MES1 comes before the year.
    r.inserir = QStringLiteral("INSERT INTO PR_CONSUMOCOMBUSTIVEL (CODIGO, IDPESSOA, CDBEM, CATEGDESP, OBJETODESP, MES, ANO, QTDE) "
                               "SELECT ROW_NUMBER() OVER (ORDER BY Y.CDBEM, Y.OBJETODESP) + CAST(? AS INTEGER) - 1, ?, Y.CDBEM, '1', "
                               "Y.OBJETODESP, ?, ?, Y.QTDE FROM (")
        + r.eventos + QStringLiteral(") Y");
    // Start number, entity, month and year of the insert, then entity, month and year of the
    // selection. Seven values in all.
    r.pInserir = {ctx.IDPESSOA, ctx.MES1, ctx.MEXER.toInt(), ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()};
    return reconstruir(ctx, r);
}

// ---------------------------------------------------------------------------
// Daily revenue collection and its reversals

ResultadoOpcao arrecadacao(ContextoNumeracao& ctx)
{
    // Revenue collection rows for entries of non-extra revenue records, numbered by date and entry
    // number.
    Reconstrucao r{Opcao::DiarioArrec, QStringLiteral("PR_DIARIOARRECADACAO"), QStringLiteral("DIARIOARRECADACAO"),
                   QStringLiteral("DiarioArrecadacao"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    // Only the exercise's rows: other years keep theirs.
    porMes(r, ctx);
    // The creditor's INSMF, or CADCLI's first CGC when it is blank, with dots, hyphens and slashes
    // removed.
    const QString doc = QStringLiteral(
        "REPLACE(REPLACE(REPLACE(COALESCE(NULLIF(TRIM(F.INSMF), ''), (SELECT FIRST 1 Z.CGC FROM CADCLI Z)), '.', ''), '-', ''), '/', '')");
    // A blank INSMF gives '3'. Otherwise CODTIP 2 gives '2' and anything else '3'.
    const QString tipoDoc = QStringLiteral(
        "CAST(CASE WHEN COALESCE(TRIM(F.INSMF), '') = '' THEN '3' WHEN F.CODTIP = 2 THEN '2' ELSE '3' END AS VARCHAR(2))");
    // Three placeholders for each of the two selections: entity code, month and year.
    const QString de = QStringLiteral(
        " FROM RECEIT A JOIN RECDIS RD ON RD.FICHA = A.FICHA JOIN TABEMPRESA C ON C.EMPRESA = RD.EMPRESA AND C.CODAUDESP = ? "
        "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF %1 WHERE RD.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DTLAN) = ? "
        "AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ");
    const QString sel = QStringLiteral("SELECT CAST(%1 AS VARCHAR(20)) AS RECEITA, A.DTLAN, CAST(%2 AS NUMERIC(18,2)) AS VALOR, A.NLANC, ")
        + doc + QStringLiteral(" AS DOC, ") + tipoDoc + QStringLiteral(" AS TIPODOC");
    // Positive receipts outside the 95 codes. When the record's RECTAB origin has TIPO 'S', the
    // record's own code is kept. Otherwise its origin code is used.
    const QString a = sel.arg(QStringLiteral("CASE WHEN Z.CODRE IS NOT NULL THEN RD.CODRE ELSE T.CODRE_ORIGEM END"), QStringLiteral("A.VAREC"))
        + de.arg(QStringLiteral("JOIN RECTAB T ON T.CODRE = RD.CODRE LEFT JOIN RECTAB Z ON Z.CODRE = T.CODRE_ORIGEM AND Z.TIPO = 'S'"))
        + QStringLiteral("A.VAREC > 0 AND RD.CODRE NOT LIKE '95%'");
    // Deductions: negative entries on 95 codes, stored as positive values. The code is the
    // deducted record's code with its first character replaced by '9'.
    const QString b = sel.arg(QStringLiteral("'9' || SUBSTRING(DD.CODRE FROM 2)"), QStringLiteral("A.VAREC * -1"))
        + de.arg(QStringLiteral("JOIN RECDIS DD ON DD.FICHA = A.FICHADEDUZ")) + QStringLiteral("A.VAREC < 0 AND RD.CODRE LIKE '95%'");
    r.eventos = a + QStringLiteral(" UNION ALL ") + b;
    // TIPOORIG is '2' for codes starting 1913, 1931 or 1932, and '1' otherwise.
    r.inserir = QStringLiteral(
                    "INSERT INTO PR_DIARIOARRECADACAO (CODIGO, IDPESSOA, ANO, MES, RECEITA, TIPOORIG, TIPOARREC, TIPODOC, DOC, DTLAN, VALOR, "
                    "RECEIT) SELECT ROW_NUMBER() OVER (ORDER BY Y.DTLAN, Y.NLANC) + CAST(? AS INTEGER) - 1, ?, ?, ?, Y.RECEITA, "
                    "CAST(CASE WHEN Y.RECEITA LIKE '1913%' OR Y.RECEITA LIKE '1931%' OR Y.RECEITA LIKE '1932%' THEN '2' ELSE '1' END "
                    "AS VARCHAR(2)), '1', Y.TIPODOC, Y.DOC, Y.DTLAN, Y.VALOR, Y.NLANC FROM (")
        + r.eventos + QStringLiteral(") Y");
    // Two selections: 1 + 3 + 6 = 10 values with the start number.
    r.pInserir = QVariantList{ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1} + repetir({ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()}, 2);
    return reconstruir(ctx, r);
}

ResultadoOpcao estornoArrecadacao(ContextoNumeracao& ctx)
{
    // Reversals of collection rows, pointing through CODORIG to the row that PR_DIARIOARRECADACAO
    // holds for the reversed entry.
    Reconstrucao r{Opcao::DiarioArrecEst, QStringLiteral("PR_ESTORNODIARIOARRECADACAO"), QStringLiteral("ESTORNODIARIOARRECADACAO"),
                   QStringLiteral("EstornoDiarioArrecadacao"), QStringLiteral("CODIGO"), {}, {}, {}, {}, {}, {}, {}};
    porMes(r, ctx);
    // The same record filter as the collections, with three placeholders per selection.
    const QString de = QStringLiteral(
        " FROM RECEIT A JOIN RECDIS RD ON RD.FICHA = A.FICHA JOIN TABEMPRESA C ON C.EMPRESA = RD.EMPRESA AND C.CODAUDESP = ? "
        "WHERE RD.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ");
    // The collection row of an entry.
    const QString linha = QStringLiteral("(SELECT FIRST 1 D.CODIGO FROM PR_DIARIOARRECADACAO D WHERE D.IDPESSOA = C.CODAUDESP AND D.RECEIT = %1 "
                                         "ORDER BY D.ANO, D.CODIGO)");
    // For an entry of a commitment: the discount entry of the earlier instalment, same record.
    const QString desconto = QStringLiteral(
        "(SELECT FIRST 1 R2.NLANC FROM RECEIT R2 JOIN DESSUB DS ON DS.PKEMP = A.PKEMP AND DS.NUMSUB = A.NUMSUB "
        "WHERE R2.PKEMP = A.PKEMP AND R2.NUMSUB = DS.NUMSUBA AND R2.FICHA = A.FICHA ORDER BY R2.NLANC)");
    // Negative entries outside the 95 codes, stored as positive values. CODORIG is the annulled
    // entry's collection row. When there is none and the entry has a commitment, it is the
    // collection row of the earlier instalment's discount entry.
    const QString a = QStringLiteral("SELECT A.NLANC, A.DTLAN, A.HISTO, A.NLANC_ANULA, CAST(A.VAREC * -1 AS NUMERIC(18,2)) AS VALOR, "
                                     "COALESCE(")
        + linha.arg(QStringLiteral("A.NLANC_ANULA")) + QStringLiteral(", CASE WHEN A.PKEMP IS NOT NULL THEN ") + linha.arg(desconto)
        + QStringLiteral(" END) AS CODORIG") + de + QStringLiteral("A.VAREC < 0 AND RD.CODRE NOT LIKE '95%'");
    // Positive entries on 95 codes reverse a deduction. Only those whose annulled entry already
    // has a collection row are kept.
    const QString b = QStringLiteral("SELECT A.NLANC, A.DTLAN, A.HISTO, A.NLANC_ANULA, CAST(A.VAREC AS NUMERIC(18,2)) AS VALOR, ")
        + linha.arg(QStringLiteral("A.NLANC_ANULA")) + QStringLiteral(" AS CODORIG") + de
        + QStringLiteral("A.VAREC > 0 AND RD.CODRE LIKE '95%' AND EXISTS ") + linha.arg(QStringLiteral("A.NLANC_ANULA"));
    // The collection rows looked up here are the ones already in PR_DIARIOARRECADACAO, so the
    // result depends on that table's current contents.
    r.eventos = a + QStringLiteral(" UNION ALL ") + b;
    r.inserir = QStringLiteral(
                    "INSERT INTO PR_ESTORNODIARIOARRECADACAO (CODIGO, IDPESSOA, ANO, MES, CODORIG, DTLAN, VALOR, MOTIVO, RECEIT, RECEIT_ORIG) "
                    "SELECT ROW_NUMBER() OVER (ORDER BY Y.DTLAN, Y.NLANC) + CAST(? AS INTEGER) - 1, ?, ?, ?, Y.CODORIG, Y.DTLAN, Y.VALOR, "
                    "SUBSTRING(Y.HISTO FROM 1 FOR 250), Y.NLANC, COALESCE(Y.NLANC_ANULA, 0) FROM (")
        + r.eventos + QStringLiteral(") Y");
    // Two selections, so 10 values with the start number.
    r.pInserir = QVariantList{ctx.IDPESSOA, ctx.MEXER.toInt(), ctx.MES1} + repetir({ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()}, 2);
    return reconstruir(ctx, r);
}

} // namespace

// Each option maps to its builder. The two movement reversals share `estornos` and differ only by
// the cash flag.
TabelasEventos tabelasTesouraria()
{
    return {
        {Opcao::Diario_Caixa, diarioCaixa},
        {Opcao::Diario_Banco, diarioBanco},
        {Opcao::Diario_BancoEst, [](ContextoNumeracao& ctx) { return estornos(ctx, false); }},
        {Opcao::Diario_CaixaEst, [](ContextoNumeracao& ctx) { return estornos(ctx, true); }},
        {Opcao::TransfRepasse, transferencias},
        {Opcao::ConsComb, combustivel},
        {Opcao::DiarioArrec, arrecadacao},
        {Opcao::DiarioArrecEst, estornoArrecadacao},
        {Opcao::Conciliacao, conciliacao},
    };
}

} // namespace vestra::sequences
