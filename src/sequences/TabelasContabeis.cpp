// Rebuilds of the accounting event tables: the journal prepared for the court
// and the payments. Each rebuild is one transaction: the month's rows are
// deleted, the events inserted with their running numbers and the
// PR_SEQGERENCIA row written, and all of it commits together or not at all.
#include "sequences/TabelasEventos.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/TextCleaning.h"
#include "sequences/SeqGerencia.h"

#include <QElapsedTimer>

namespace vestra::sequences {

namespace {

// Commitment filter reused by most selections. It keeps budget records (EXTRA = 'N') and, of the
// extra-budget ones, only those on accounts starting with 3211. It expects the records table under
// the alias C.
const QString kFiltroEmpenho = QStringLiteral("(C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%'))");

// Runs a one-row query and returns its first column as a 64-bit integer. No row, or a NULL such as
// MAX over no rows gives, yields 0. The start-number fallbacks rely on this to turn "no earlier
// row" into 1.
qint64 inteiro(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& valores)
{
    db::Statement st(att, tra, sql);
    auto cur = st.open(tra, valores);
    return cur->next() && !cur->row().isNull(0) ? cur->row().toInt64(0) : 0;
}

// Returns every row of the selection at once, so the insert loops below work from a list held in
// memory while they write in the same transaction.
std::vector<db::Row> linhas(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& valores)
{
    return db::queryAll(att, tra, sql, valores);
}

// Progress a few times a second, and always at the end.
class Progresso {
public:
    // Reports 0 of the total at once, so the wait window shows the option's size before the first
    // row is written.
    Progresso(SequenciasObserver& obs, qint64 total) : m_obs(obs), m_total(total)
    {
        m_relogio.start();
        m_obs.progresso(0, total);
    }
    void passo(qint64 feitos)
    {
        // Reports when the last row is reached, or when at least 200 ms have passed since the
        // previous report. For example, 10 000 rows written over one second give about five
        // reports plus the final one. With a total of 0, passo is never called and the
        // constructor's report is the only one.
        if (feitos == m_total || m_relogio.elapsed() >= 200) {
            m_obs.progresso(feitos, m_total);
            m_relogio.restart();
        }
    }

private:
    SequenciasObserver& m_obs;
    qint64 m_total;
    QElapsedTimer m_relogio;
};

// Looks the column up by name and passes its value, NULL included, to the insert as the row holds
// it.
QVariant nuloSeVazio(const db::Row& r, const char* coluna)
{
    return r.value(QString::fromLatin1(coluna));
}

// ---------------------------------------------------------------------------
// PR_DIARIOCONTABILIDADE

const QString kChaveDiario = QStringLiteral("DIARIOCONTABILIDADE");

// Entries of the month that belong to the entity for the posting numbers: its
// own entries, and the entries of any entity on the accounts 511 and 61111.
const QString kLancamentosDoMes = QStringLiteral(
    "(A.UG IN (SELECT T.EMPRESA FROM TABEMPRESA T WHERE T.CODAUDESP = ?) OR A.BALCO LIKE '511%' OR A.BALCO LIKE '61111%') "
    "AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?");

// Gives the month's postings (entries of one kind, date and event) their
// numbers, in the order of event, date and kind, after the greatest number
// the journal holds once the month's are cleared. Returns the last number
// given (0 when none), which the database generator is moved to after the
// commit: a sequence is never rolled back, so it is only moved once the
// numbers are kept.
qint64 ATUALIZA_LANCTO_FECHADO(ContextoNumeracao& ctx, db::Transaction& tra)
{
    // Parameters of kLancamentosDoMes, in its order: court code, month number, year number. The
    // same list ends every statement below.
    const QVariantList mes{ctx.IDPESSOA, ctx.MES1.toInt(), ctx.MEXER.toInt()};
    // Clears the month's posting numbers first, so a rerun numbers them again from scratch instead
    // of keeping the numbers of an earlier run.
    db::execute(ctx.att, tra, QStringLiteral("UPDATE CONDIA_TCE A SET A.SEQ_SAGRES = NULL WHERE ") + kLancamentosDoMes, mes);
    // Takes the MAX over the whole table, after the clearing, with no filter: the month continues
    // from the greatest number left anywhere. If that is 1200, the month's first posting gets
    // 1201.
    qint64 n = inteiro(ctx.att, tra, QStringLiteral("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE"), {});
    // One posting per distinct pair of event and date, among entry kinds 2 to 29 that are still
    // unnumbered. The order of this list is the order in which the numbers are given.
    const auto lancamentos = linhas(ctx.att, tra,
                                    QStringLiteral("SELECT DISTINCT A.EVENTO, A.DATAE FROM CONDIA_TCE A WHERE ") + kLancamentosDoMes
                                        + QStringLiteral(" AND A.SEQ_SAGRES IS NULL AND A.IE >= 2 AND A.IE <= 29 "
                                                         "ORDER BY A.EVENTO, A.DATAE"),
                                    mes);
    // Prepared once and executed per posting. IS NOT DISTINCT FROM lets a NULL event match the
    // entries whose event is also NULL. The SEQ_SAGRES IS NULL test keeps each entry from being
    // numbered twice.
    db::Statement numera(ctx.att, tra,
                         QStringLiteral("UPDATE CONDIA_TCE A SET A.SEQ_SAGRES = ? WHERE A.SEQ_SAGRES IS NULL AND A.IE >= 2 "
                                        "AND A.IE <= 29 AND A.EVENTO IS NOT DISTINCT FROM ? AND A.DATAE = ? AND ")
                             + kLancamentosDoMes);
    qint64 ultimo = 0;
    for (const db::Row& l : lancamentos) {
        // Parameters are the new number, the posting's event and date, then the month list. n is
        // incremented before use, so with n = 1200 the first posting gets 1201, and ultimo ends at
        // the last number given.
        numera.execute(tra, QVariantList{++n, l.value(0), l.value(1)} + mes);
        ultimo = n;
    }
    // Stays 0 when the month had no posting, and diario then leaves the generator as it is.
    return ultimo;
}

// The entries of the period and the columns the court's journal needs; the
// history text is cleaned afterwards. `modo` selects the entry kinds.
QString eventosDiario(Remessa modo)
{
    // The opening condition: entry kinds 0 and 1, and the kind-2 entries on 72111 debits or 82111
    // credits, with the event '0.I.005.1' cases decided by the chart group. The monthly condition
    // uses it negated, so no entry falls into both the opening journal and a monthly one.
    const QString abertura = QStringLiteral(
        "(A.IE IN (0,1) OR (A.IE = 2 AND ((A.BALCO LIKE '72111%' AND (COALESCE(A.DEBIT,0) <> 0 OR "
        "(COALESCE(A.CREDI,0) <> 0 AND A.EVENTO = '0.I.005.1' AND C.GRUPO = '3'))) OR "
        "(A.BALCO LIKE '82111%' AND (COALESCE(A.CREDI,0) <> 0 OR "
        "(COALESCE(A.DEBIT,0) <> 0 AND A.EVENTO = '0.I.005.1' AND C.GRUPO = '4'))))))");
    QString condicao;
    switch (modo) {
    case Remessa::Abertura:
        condicao = abertura;
        break;
    case Remessa::Encerramento:
        // Kinds 31 to 34, except kind 34 on 511 or 61111 when the parameter is greater than 2013.
        // This extra placeholder is why diario appends the year to its parameters only for the
        // closing remessa.
        condicao = QStringLiteral("A.IE IN (31,32,33,34) AND NOT (A.IE = 34 AND (A.BALCO LIKE '511%' OR A.BALCO LIKE '61111%') "
                                  "AND CAST(? AS INTEGER) > 2013)");
        break;
    case Remessa::Mensal:
        // Monthly: every kind except 0, 1 and 31 to 34, leaving out the kind-2 entries on 511 and
        // 61111 and everything the opening condition takes.
        condicao = QStringLiteral("A.IE NOT IN (0,1,31,32,33,34) AND NOT (A.IE = 2 AND (A.BALCO LIKE '511%' OR A.BALCO LIKE "
                                  "'61111%')) AND NOT ")
            + abertura;
        break;
    }
    // The financial/permanent mark: the entry's own, else the chart's.
    const QString marca = QStringLiteral("COALESCE(NULLIF(TRIM(A.ISF),''), C.IDENTIFICADOR_SUP_FINAN)");
    // Placeholders in order: court code, month, then the closing condition's year when present;
    // the entries' year comes from CADCLI. TIPOMOV is '1' for kinds 0 and 1 and for the kind-2
    // entries on the four listed accounts, '2' for the other kinds 2 to 29, and '3' from 30 up.
    // ISF prefers the dívida account rule, then the account prefix, then the F/P mark.
    return QStringLiteral(
               "SELECT A.DATAE, A.IE, A.BALCO, A.EVENTO, A.SEQ_SAGRES, A.DISCRI, A.SEQUENCIA, "
               "COALESCE(A.DEBIT, 0) AS DEBIT, COALESCE(A.CREDI, 0) AS CREDI, "
               "CASE WHEN A.IE IN (0,1) THEN '1' "
               "WHEN A.IE = 2 AND (A.BALCO LIKE '511%' OR A.BALCO LIKE '61111%' OR A.BALCO LIKE '72111%' OR A.BALCO LIKE '82111%') "
               "THEN '1' WHEN A.IE >= 2 AND A.IE <= 29 THEN '2' WHEN A.IE >= 30 THEN '3' END AS TIPOMOV, "
               "CASE WHEN D.BALCO_TCE IS NOT NULL AND (D.BALCO_TCE LIKE '22%' OR D.BALCO_TCE LIKE '212%') THEN '3' "
               "WHEN A.BALCO LIKE '23%' OR SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('3','4','5','6','7','8') THEN '9' "
               "WHEN ")
        + marca + QStringLiteral(" = 'F' THEN '1' WHEN ") + marca + QStringLiteral(
               " = 'P' THEN '2' ELSE '9' END AS ISF, "
               "CASE WHEN COALESCE(A.DEBIT,0) <> 0 THEN 'D' WHEN COALESCE(A.CREDI,0) <> 0 THEN 'C' END AS TIPONATUR, "
               "TRIM(CASE WHEN A.BALCO LIKE '1%' AND ")
        + marca + QStringLiteral(
               " = 'P' AND SUBSTRING(A.CDCATEC FROM 8 FOR 2) IN ('51','52','61','63','64','65','66') "
               "AND SUBSTRING(A.CDCATEC FROM 5 FOR 2) NOT IN ('70','71','72','73','74') THEN '1' "
               "WHEN A.BALCO LIKE '212110101%' AND A.CDCATEC LIKE '4.6%' AND SUBSTRING(A.CDCATEC FROM 5 FOR 2) NOT IN "
               "('70','71','73','74') AND SUBSTRING(A.CDCATEC FROM 8 FOR 2) <> '93' THEN '2' "
               "WHEN A.BALCO LIKE '212110101%' AND (A.CODRE LIKE '21%' OR A.CODRE LIKE '81%') THEN '3' ELSE '99' END) AS TIPOVARIA "
               "FROM CONDIA_TCE A "
               "INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG "
               "INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
               "LEFT JOIN (SELECT DISTINCT F.BALCO_TCE FROM CADDIVIDA_FUNDADA F) D ON D.BALCO_TCE = A.BALCO "
               "WHERE E.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
               "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT FIRST 1 Y.MEXER FROM CADCLI Y) AND ")
        + condicao
        // One date's entries by posting number and the product's own key, so
        // that a rerun gives the same rows.
        + QStringLiteral(" ORDER BY A.DATAE, A.SEQ_SAGRES, A.SEQUENCIA, A.BALCO, A.DEBIT, A.CREDI");
}

// The entry text as the court's journal takes it: cleaned, and on one line.
QString historico(const QString& discri)
{
    // Cleaning goes through format::TIRACARACTER first, and the line breaks are removed
    // afterwards, so the history ends up on one line.
    QString t = format::TIRACARACTER(discri);
    t.remove(QChar('\n'));
    t.remove(QChar('\r'));
    return t;
}

ResultadoOpcao diario(ContextoNumeracao& ctx)
{
    const Remessa modo = ctx.remessa;
    // The opening and closing periods are stored as months "00" and "13". Compared as text with
    // the two-digit months, they sort before "01" and after "12", so the MES conditions below
    // treat them as the first and last periods.
    const QString mesGravado = modo == Remessa::Abertura ? QStringLiteral("00")
        : modo == Remessa::Encerramento                   ? QStringLiteral("13")
                                                          : ctx.MES1;
    const QString sql = eventosDiario(modo);
    // The memo is sent before the transaction opens, so the diagnostic page gets the SQL even when
    // the option then fails.
    ctx.obs.sqlMemo(SQL_MEMO(sql, QStringLiteral("DiarioContabilidade"), QStringLiteral("-- Salva na tabela PR_DIARIOCONTABILIDADE")));

    // One transaction holds the renumbering, the count, the delete, the inserts and the control
    // row. It is left uncommitted if any step throws.
    db::Transaction tra(ctx.att);
    qint64 geradorAte = 0;
    // Only the monthly journal renumbers the postings. The opening and closing runs leave the
    // numbers in CONDIA_TCE as they are.
    if (modo == Remessa::Mensal)
        geradorAte = ATUALIZA_LANCTO_FECHADO(ctx, tra);

    // Rows of later periods are counted before the delete below removes them, so the result can
    // report how many need their months run again.
    const qint64 posteriores = inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_DIARIOCONTABILIDADE WHERE MES > ? AND IDPESSOA = ?"),
                                       {mesGravado, ctx.IDPESSOA});
    // Removes this period and every later one, since the later periods' numbers continue from this
    // one's.
    db::execute(ctx.att, tra, QStringLiteral("DELETE FROM PR_DIARIOCONTABILIDADE WHERE MES >= ? AND IDPESSOA = ?"),
                {mesGravado, ctx.IDPESSOA});

    qint64 n = 1;
    // The opening period always starts at 1. Every other period continues after the numbers of the
    // periods before it.
    if (modo != Remessa::Abertura) {
        n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, mesGravado, kChaveDiario);
        // Without a control row, falls back to the greatest CODIGO in the table for earlier
        // periods of the year. MAX 350 gives 351, and no row gives 1.
        if (n == 0)
            n = 1 + inteiro(ctx.att, tra,
                            QStringLiteral("SELECT MAX(CODIGO) FROM PR_DIARIOCONTABILIDADE WHERE MES < ? AND ANO = ? AND IDPESSOA = ?"),
                            {mesGravado, ctx.MEXER.toInt(), ctx.IDPESSOA});
    }

    // The closing entries all carry the number after the last posting of the year.
    QString lancFechado = QStringLiteral("1");
    // If the entity's greatest posting number below kind 31 is 4800, every closing row carries
    // "4801".
    if (modo == Remessa::Encerramento)
        lancFechado = QString::number(
            1 + inteiro(ctx.att, tra,
                        QStringLiteral("SELECT MAX(A.SEQ_SAGRES) FROM CONDIA_TCE A INNER JOIN TABEMPRESA T ON T.EMPRESA = A.UG "
                                       "WHERE T.CODAUDESP = ? AND A.IE < 31"),
                        {ctx.IDPESSOA}));

    // Court code and month number always. The year is added only for the closing remessa, whose
    // condition has one more placeholder.
    QVariantList valores{ctx.IDPESSOA, ctx.MES1.toInt()};
    if (modo == Remessa::Encerramento)
        valores << ctx.MEXER.toInt();
    // Read in the same transaction after ATUALIZA_LANCTO_FECHADO, so monthly rows see the posting
    // numbers just given. Their order, set by eventosDiario, is the order of the running CODIGO.
    const auto eventos = linhas(ctx.att, tra, sql, valores);

    // EVENTOTCE is the literal '9999' for every row, while the entry's own event goes to
    // EVENTOKOVA.
    db::Statement insere(ctx.att, tra, QStringLiteral(
        "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES, DTLAN, TIPOMOV, ISF, BALCO, ANOAPLIC, TIPONATUR, "
        "DEBIT, CREDI, EVENTOTCE, EVENTOKOVA, LANC_FECHADO, HISTO, TIPOVARIA, SEQCONDIA_TCE) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '9999', ?, ?, ?, ?, ?)"));
    ResultadoOpcao r{Opcao::Diario};
    r.posteriores = posteriores;
    Progresso progresso(ctx.obs, qint64(eventos.size()));
    for (const db::Row& e : eventos) {
        // Monthly rows carry the entry's own posting number. Entries of a kind outside 2 to 29
        // were just cleared and not renumbered, so theirs is empty and is stored as NULL. Opening
        // rows carry "1", and closing rows the number computed above.
        const QString fechado = modo == Remessa::Mensal ? e.text(QStringLiteral("SEQ_SAGRES")) : lancFechado;
        insere.execute(tra, {ctx.IDPESSOA, n, ctx.MEXER.toInt(), mesGravado, e.value(QStringLiteral("DATAE")),
                             e.value(QStringLiteral("TIPOMOV")), e.value(QStringLiteral("ISF")), e.value(QStringLiteral("BALCO")),
                             ctx.MEXER.toInt(), e.value(QStringLiteral("TIPONATUR")), e.value(QStringLiteral("DEBIT")),
                             e.value(QStringLiteral("CREDI")), e.value(QStringLiteral("EVENTO")),
                             fechado.isEmpty() ? QVariant() : QVariant(fechado),
                             historico(e.text(QStringLiteral("DISCRI"))), e.value(QStringLiteral("TIPOVARIA")),
                             nuloSeVazio(e, "SEQUENCIA")});
        // n is always the next free number, so r.ultimo ends as the last number used.
        r.ultimo = n++;
        progresso.passo(++r.eventos);
    }
    // The control row is written only when at least one row was inserted.
    if (r.eventos > 0)
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, r.ultimo, mesGravado, kChaveDiario);
    tra.commit();

    // Sets GEN_CONPLA_SAGRES_ID to exactly the last posting number. GEN_ID(g, 0) reads the current
    // value and adding the difference reaches the target, so a current value of 1500 and a target
    // of 1234 step by -266. This runs in a transaction of its own, after the numbers were
    // committed.
    if (geradorAte > 0) {
        db::Transaction gen(ctx.att);
        db::queryAll(ctx.att, gen,
                     QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS BIGINT) - GEN_ID(GEN_CONPLA_SAGRES_ID, 0)) "
                                    "FROM RDB$DATABASE"),
                     {geradorAte});
        gen.commit();
    }
    return r;
}

// ---------------------------------------------------------------------------
// PR_PAGAMENTOS

const QString kChavePagamento = QStringLiteral("PAGAMENTO");

// The month's payment splits of the entity, in three kinds: ordinary
// payments, discounts kept by the entity, and consignations (discounts on
// the liabilities 2188). The payment account is the account of the cash
// entry of the split's cheque order.
QString eventosPagamentos()
{
    // The payment account is the account of the first cash-register entry (lowest REG) of the
    // split's cheque order. It is NULL when the order has no entry.
    const QString conta = QStringLiteral(
        "(SELECT FIRST 1 D.BALCO FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE O.CHEQORD = A.CHEQORDR "
        "ORDER BY O.REG)");
    // The split's revenue record account, or '' when there is none. It separates consignations
    // (2188) from other discounts.
    const QString contaReceita = QStringLiteral("COALESCE((SELECT R.BALCO FROM RECDIS R WHERE R.FICHA = A.FICHAREC), '')");
    const QString colunas = QStringLiteral("S.TIPO, S.PKEMP, S.NUMSUB, S.NEMPG, S.DTLAN, S.SEQLIQ, S.ANOLIQ, S.DOCRESP, S.CONTAPAG");
    // Kind 1 covers splits whose CHEQN lacks 'DESCON', and a NULL CHEQN counts as kind 1 through
    // the 'X' default. Of the rest, kind 3 has a revenue account starting with 2188 and kind 2 has
    // any other. Kind 1 rows come one per split. Kinds 2 and 3 are summed per instalment and
    // revenue record, keeping the smallest split ID and cheque order. ORDER BY 5, 4, 3, 1, 11
    // sorts by DTLAN, NEMPG, NUMSUB, TIPO and IDRATEIO.
    return QStringLiteral(
               "WITH S AS (SELECT CASE WHEN COALESCE(A.CHEQN,'X') NOT LIKE '%DESCON%' THEN 1 WHEN ")
        + contaReceita + QStringLiteral(" LIKE '2188%' THEN 3 ELSE 2 END AS TIPO, "
               "A.PKEMP, A.NUMSUB, B.NEMPG, A.DTLAN, J.LIQSEQ_ORDCRONOL AS SEQLIQ, EXTRACT(YEAR FROM J.DATAE) AS ANOLIQ, "
               "REPLACE(REPLACE(REPLACE(T.CPF_CONT,'.',''),'-',''),'/','') AS DOCRESP, ")
        + conta + QStringLiteral(" AS CONTAPAG, A.VALOR, A.ID, A.CHEQORDR, A.FICHAREC "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
               "LEFT JOIN DESSUB I ON I.PKEMP = A.PKEMP AND I.NUMSUB = A.NUMSUB "
               "LEFT JOIN VIEWLIQ J ON J.PKEMP = A.PKEMP AND J.NUMSUB = I.NUMLIQ "
               "WHERE A.VALOR > 0 AND T.CODAUDESP = ? AND ")
        + kFiltroEmpenho + QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ?) ")
        + QStringLiteral("SELECT ") + colunas
        + QStringLiteral(", S.VALOR, S.ID AS IDRATEIO, S.CHEQORDR, 0 AS FICHADESCO FROM S WHERE S.TIPO = 1 UNION ALL SELECT ") + colunas
        + QStringLiteral(", SUM(S.VALOR), MIN(S.ID), MIN(S.CHEQORDR), S.FICHAREC FROM S WHERE S.TIPO > 1 GROUP BY ") + colunas
        + QStringLiteral(", S.FICHAREC ORDER BY 5, 4, 3, 1, 11");
}

// The liquidations of the month that the liquidation option numbers.
const QString kLiquidacoesSemNumero = QStringLiteral(
    "SELECT COUNT(*) FROM VIEWLIQ A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA AND E.CODAUDESP = ? "
    "WHERE A.VADEM > 0 AND (C.EXTRA = 'N' OR (C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.RPROC = 'N')) "
    "AND EXTRACT(YEAR FROM A.DATAE) = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
    "AND COALESCE(A.LIQSEQ_ORDCRONOL, 0) = 0");

ResultadoOpcao pagamentos(ContextoNumeracao& ctx)
{
    const QString sql = eventosPagamentos();
    ctx.obs.sqlMemo(SQL_MEMO(sql, QStringLiteral("Pagamento"), QStringLiteral("-- Salva na tabela PR_PAGAMENTOS")));
    const int ano = ctx.MEXER.toInt();
    const int mes = ctx.MES1.toInt();

    db::Transaction tra(ctx.att);
    // Refused while the month has no bank movement rows, since payments point to those movements.
    // The exception leaves the transaction uncommitted before anything is written, and abortar
    // false lets the run go on.
    if (inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = ? AND MES = ? AND ANO = ?"),
                {ctx.IDPESSOA, ctx.MES1, ano})
        == 0)
        throw RecusaOpcao{QStringLiteral("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."), false};
    // Also refused while any liquidation of the month has no LIQSEQ_ORDCRONOL, since each payment
    // stores that number as SEQLIQ.
    if (inteiro(ctx.att, tra, kLiquidacoesSemNumero, {ctx.IDPESSOA, ano, mes}) > 0)
        throw RecusaOpcao{QStringLiteral("Execute a atualização de sequência de Liquidação para o mês."), false};

    // MES is compared as two-digit text here, so "03" counts the rows of "04" to "12".
    const qint64 posteriores = inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_PAGAMENTOS WHERE MES > ? AND ANO = ? AND IDPESSOA = ?"),
                                       {ctx.MES1, ano, ctx.IDPESSOA});
    db::execute(ctx.att, tra, QStringLiteral("DELETE FROM PR_PAGAMENTOS WHERE MES >= ? AND ANO = ? AND IDPESSOA = ?"),
                {ctx.MES1, ano, ctx.IDPESSOA});
    // Start number from the control rows of earlier months. Otherwise it is one more than the
    // greatest CODIGO of the year's earlier months, or 1.
    qint64 n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, ctx.MES1, kChavePagamento);
    if (n == 0)
        n = 1 + inteiro(ctx.att, tra, QStringLiteral("SELECT MAX(CODIGO) FROM PR_PAGAMENTOS WHERE MES < ? AND ANO = ? AND IDPESSOA = ?"),
                        {ctx.MES1, ano, ctx.IDPESSOA});

    // Court code, month number and year number fill the WITH clause's filter.
    const auto eventos = linhas(ctx.att, tra, sql,
                                {ctx.IDPESSOA, mes, ano});
    // The cash or bank movement of the same instalment; an instalment paid by
    // two cheques has two, and the first one stands for it.
    const QString movimento = QStringLiteral(
        "SELECT MIN(M.CODIGO) FROM %1 M WHERE M.IDPESSOA = ? AND M.ANO = ? AND M.PKEMP = ? AND M.NUMSUB = ? "
        "AND M.TIPOOPER IN ('3','6') AND %2");
    // Kind 1 splits look for movements that are not discounts. Kind 2 splits look for discount
    // movements that are not consignations.
    const QString semDesconto = QStringLiteral("COALESCE(M.DESCONTO,'N') <> 'S'");
    const QString desconto = QStringLiteral("M.DESCONTO = 'S' AND COALESCE(M.CONSIGNA,'N') <> 'S'");
    // Four statements prepared once, one per movement table and kind, each opened again per split.
    db::Statement caixa(ctx.att, tra, movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), semDesconto));
    db::Statement banco(ctx.att, tra, movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOBANCO"), semDesconto));
    db::Statement caixaDesc(ctx.att, tra, movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOCAIXA"), desconto));
    db::Statement bancoDesc(ctx.att, tra, movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOBANCO"), desconto));
    db::Statement insere(ctx.att, tra, QStringLiteral(
        "INSERT INTO PR_PAGAMENTOS (CODIGO, ANO, TIPOOPER, IDPESSOA, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
        "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP, MES, IDRATEIO, PKEMP, NUMSUB, CHEQORDR, FICHADESCO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2', ?, ?, ?, ?, ?, ?, ?)"));

    ResultadoOpcao r{Opcao::Pagamentos};
    r.posteriores = posteriores;
    Progresso progresso(ctx.obs, qint64(eventos.size()));
    for (const db::Row& e : eventos) {
        // TIPO comes from the selection: 1 for a payment, 2 for a discount, 3 for a consignation.
        const int tipo = e.toInt(QStringLiteral("TIPO"));
        // A payment account starting with 3111 sends the lookup to the cash tables, and any other,
        // NULL included, to the bank tables.
        const bool emCaixa = e.text(QStringLiteral("CONTAPAG")).startsWith(QStringLiteral("3111"));
        qint64 seqCaixaBanco = 0;
        // Consignations look up no movement and keep 0. For instance, kind 1 with CONTAPAG
        // '31110101' reads the smallest non-discount PR_MOVIMENTODIARIOCAIXA code of the
        // instalment.
        if (tipo != 3) {
            db::Statement& st = tipo == 1 ? (emCaixa ? caixa : banco) : (emCaixa ? caixaDesc : bancoDesc);
            auto cur = st.open(tra, {ctx.IDPESSOA, ano, e.value(QStringLiteral("PKEMP")), e.value(QStringLiteral("NUMSUB"))});
            if (cur->next() && !cur->row().isNull(0))
                seqCaixaBanco = cur->row().toInt64(0);
            // The cursor is closed before the same statement is opened again for the next split.
            cur->close();
        }
        // TIPOOPER is '3' for consignations, otherwise '1' when the cash table was used and '2'
        // for the bank.
        const QString tipoOper = tipo == 3 ? QStringLiteral("3") : emCaixa ? QStringLiteral("1") : QStringLiteral("2");
        // A split without a liquidation number or a cheque order is stored with 0 instead of NULL.
        const QVariant seqLiq = e.isNull(QStringLiteral("SEQLIQ")) ? QVariant(0) : e.value(QStringLiteral("SEQLIQ"));
        const QVariant cheque = e.isNull(QStringLiteral("CHEQORDR")) ? QVariant(0) : e.value(QStringLiteral("CHEQORDR"));
        // ANO is the year of the payment date, while ANO_CAIXABANCO is the exercise year. IDPESSOA
        // and IDPESSOALIQ both get the entity's code. FICHADESCO is 0 for kind 1 and the revenue
        // record otherwise, which pagamentosEstorno matches on.
        insere.execute(tra, {n, e.date(QStringLiteral("DTLAN")).year(), tipoOper, ctx.IDPESSOA, seqLiq, e.value(QStringLiteral("ANOLIQ")),
                             ctx.IDPESSOA, e.value(QStringLiteral("DTLAN")), e.value(QStringLiteral("VALOR")), seqCaixaBanco, ano,
                             e.value(QStringLiteral("DOCRESP")), ctx.MES1, e.value(QStringLiteral("IDRATEIO")),
                             e.value(QStringLiteral("PKEMP")), e.value(QStringLiteral("NUMSUB")), cheque,
                             e.value(QStringLiteral("FICHADESCO"))});
        // n is the next free number, so r.ultimo ends as the last number given.
        r.ultimo = n++;
        progresso.passo(++r.eventos);
    }
    // The control row is written only when a payment was inserted.
    if (r.eventos > 0)
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, r.ultimo, ctx.MES1, kChavePagamento);
    // The commit makes the deleted rows, the inserted rows and the control row visible together.
    tra.commit();
    return r;
}

// ---------------------------------------------------------------------------
// Tables whose columns are all computed by the database: one INSERT ... SELECT
// numbers the month's events with ROW_NUMBER() in the table's order, the
// source key breaking ties.

struct Reconstrucao {
    Opcao opcao;
    // Target table, whose rows of the month are deleted and then inserted again.
    QString tabela;
    QString chave;        // TABELA of PR_SEQGERENCIA
    QString memo;         // name in the SQL memo
    // Target column list, whose first column takes the ROW_NUMBER value and whose others take
    // valoresX in order.
    QString colunas;      // target columns, the running number first
    QString selecao;      // SELECT of the events (derived table X), its parameters below
    // Parameters in the order the INSERT text holds them. The number n comes first and is added by
    // reconstruir; then come the placeholders of valoresX, which each routine prepends; last come
    // those of selecao.
    QVariantList valores;
    // Ordering of the month's events, which must be complete, so that a rerun gives every event
    // the same number. Each routine ends it with a key of the source.
    QString numeracao;    // ROW_NUMBER's ORDER BY over X
    QString valoresX;     // the columns inserted after the number, over X
    // Rows replaced and rows before the month; the one parameter is the month
    // (as text for MES, as a number for a date's month).
    QString apagar = QStringLiteral("MES >= ?");
    QString anteriores = QStringLiteral("MES < ?");
    // When true, the month is passed as an integer for EXTRACT(MONTH FROM DTLAN). Otherwise it is
    // passed as the two-digit text compared with MES.
    bool mesPelaData = false;
    // The running number's column, used only by the fallback MAX. The quantitative tables set it
    // to SEQ.
    QString numero = QStringLiteral("CODIGO"); // the running number's column
};

// Removes the month's rows (and the later months'), finds the start number
// and inserts the events; PR_SEQGERENCIA is written when there was any.
ResultadoOpcao reconstruir(ContextoNumeracao& ctx, db::Transaction& tra, const Reconstrucao& r)
{
    const int ano = ctx.MEXER.toInt();
    // MES1 "03" is passed as "03" against MES, or as 3 against EXTRACT(MONTH ...).
    const QVariant mes = r.mesPelaData ? QVariant(ctx.MES1.toInt()) : QVariant(ctx.MES1);
    ResultadoOpcao res{r.opcao};
    // Later rows are counted only when the delete condition reaches them, that is when it contains
    // ">="; the same condition with ">" counts just those. A condition with "=" replaces only the
    // month and reports 0.
    if (r.apagar.contains(QStringLiteral(">=")))
        res.posteriores = inteiro(ctx.att, tra,
                                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND ANO = ? AND IDPESSOA = ?")
                                      .arg(r.tabela, QString(r.apagar).replace(QStringLiteral(">="), QStringLiteral(">"))),
                                  {mes, ano, ctx.IDPESSOA});
    // ANO and IDPESSOA are fixed, so other years and entities keep their rows.
    db::execute(ctx.att, tra, QStringLiteral("DELETE FROM %1 WHERE %2 AND ANO = ? AND IDPESSOA = ?").arg(r.tabela, r.apagar),
                {mes, ano, ctx.IDPESSOA});
    // Start number from the control rows of earlier months. Otherwise it is one more than the
    // greatest running number of the year's earlier rows.
    qint64 n = RETORNA_SEQ(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, ctx.MES1, r.chave);
    if (n == 0)
        n = 1 + inteiro(ctx.att, tra,
                        QStringLiteral("SELECT MAX(%3) FROM %1 WHERE %2 AND ANO = ? AND IDPESSOA = ?").arg(r.tabela, r.anteriores, r.numero),
                        {mes, ano, ctx.IDPESSOA});
    // Numbers the whole month in one statement as n - 1 + ROW_NUMBER(). With n = 51 and three
    // events, the rows get 51, 52 and 53.
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) SELECT CAST(? AS INTEGER) - 1 + ROW_NUMBER() OVER (ORDER BY %3), %4 "
                                          "FROM (%5) X")
                               .arg(r.tabela, r.colunas, r.numeracao, r.valoresX, r.selecao);
    // The count of rows the insert wrote is taken as the number of events.
    res.eventos = db::execute(ctx.att, tra, insere, QVariantList{n} + r.valores);
    // Progress is reported once, already complete, since the insert has no per-row steps.
    ctx.obs.progresso(res.eventos, res.eventos);
    if (res.eventos > 0) {
        // Continuing the example, 51 + 3 - 1 = 53 is the last number, written under the routine's
        // key. With no events, no control row is written.
        res.ultimo = n + res.eventos - 1;
        SEQ_GERENCIA(ctx.att, tra, ctx.IDPESSOA, ctx.MEXER, res.ultimo, ctx.MES1, r.chave);
    }
    // Nothing here commits. The routine commits, so its checks and this work share one
    // transaction.
    return res;
}

// The account of the cash-register entry that paid the split's cheque order.
const QString kContaPagamento = QStringLiteral(
    "COALESCE((SELECT FIRST 1 D.BALCO FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE O.CHEQORD = A.CHEQORDR "
    "ORDER BY O.REG), '')");

// Called inside the option's transaction before anything is written. A refusal thrown here has
// abortar false, so the run goes on with the next option.
void exigirMovimentoBancario(ContextoNumeracao& ctx, db::Transaction& tra)
{
    if (inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = ? AND MES = ? AND ANO = ?"),
                {ctx.IDPESSOA, ctx.MES1, ctx.MEXER.toInt()})
        == 0)
        throw RecusaOpcao{QStringLiteral("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."), false};
}

ResultadoOpcao pagamentosEstorno(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Shared FROM clause and month filter of both halves: the negative splits of the month, joined
    // to the entity through the split's own EMPRESA. The trailing AND is completed by each half.
    const QString doMes = QStringLiteral(
        "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
        "INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
        "LEFT JOIN DESSUB I ON I.PKEMP = A.PKEMP AND I.NUMSUB = A.NUMSUB "
        "WHERE A.VALOR < 0 AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ");
    // Marks a reversed discount by its CHEQN, treating NULL as no discount.
    const QString desconto = QStringLiteral("COALESCE(A.CHEQN,'') LIKE '%DESCONTO%'");
    // First half: reversals of an ordinary commitment's payment or discount. IDRATEIO_PAG is the
    // first positive non-discount split of the original instalment (NUMSUBA). CODPAG is that
    // instalment's payment number, matched through FICHADESCO to the discount's revenue record, or
    // to 0 for a plain payment, as pagamentos stores them. Each half takes court code, month and
    // year.
    Reconstrucao r{Opcao::PagamentosAN, QStringLiteral("PR_PAGAMENTOS_EST"), QStringLiteral("ESTORNOPAGAMENTO"),
                   QStringLiteral("EstornoPagamento"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, CODPAG, TIPOOPER, DTLAN, VALOR, IDRATEIO, PKEMP, NUMSUB, NUMSUBA, IDRATEIO_PAG"),
                   // Reversals of an instalment's payment (or of its discount)...
                   QStringLiteral("SELECT A.ID, A.DTLAN, -A.VALOR AS VALOR, A.PKEMP, A.NUMSUB, I.NUMSUBA, "
                                  "(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = A.PKEMP AND R.NUMSUB = I.NUMSUBA "
                                  "AND R.VALOR > 0 AND COALESCE(R.CHEQN,'') NOT LIKE '%DESCONTO%') AS IDRATEIO_PAG, "
                                  "CASE WHEN ") + desconto + QStringLiteral(
                                  " THEN (SELECT MIN(P.CODIGO) FROM PR_PAGAMENTOS P WHERE P.PKEMP = A.PKEMP AND P.NUMSUB = I.NUMSUBA "
                                  "AND P.FICHADESCO = A.FICHAREC) ELSE (SELECT MIN(P.CODIGO) FROM PR_PAGAMENTOS P WHERE P.PKEMP = "
                                  "A.PKEMP AND P.NUMSUB = I.NUMSUBA AND P.FICHADESCO = 0) END AS CODPAG, "
                                  "CASE WHEN ") + desconto + QStringLiteral(
                                  " AND COALESCE((SELECT R.BALCO FROM RECDIS R WHERE R.FICHA = A.FICHAREC), '') LIKE '2188%' THEN '3' "
                                  "WHEN ") + kContaPagamento + QStringLiteral(" LIKE '3111%' THEN '1' ELSE '2' END AS TIPOOPER ")
                       + doMes + QStringLiteral("COALESCE(B.TPEM,'') <> 'DA' AND ") + kFiltroEmpenho
                       // ...and the annulment of a commitment already paid: its first payment.
                       + QStringLiteral(" UNION ALL SELECT A.ID, A.DTLAN, -A.VALOR AS VALOR, A.PKEMP, A.NUMSUB, B.PKEMPA AS NUMSUBA, "
                                        "(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMPA AND R.VALOR > 0), "
                                        "(SELECT MIN(P.CODIGO) FROM PR_PAGAMENTOS P WHERE P.IDRATEIO = (SELECT MIN(R.ID) FROM "
                                        "RATEIO_PAGAMENTO R WHERE R.PKEMP = B.PKEMPA AND R.VALOR > 0)), "
                                        "CASE WHEN ") + kContaPagamento + QStringLiteral(" LIKE '3111%' THEN '1' ELSE '2' END ")
                       + doMes + QStringLiteral("B.TPEM = 'DA' AND C.EXTRA = 'N'"),
                   {ctx.IDPESSOA, mes, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.DTLAN, X.ID"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), EXTRACT(YEAR FROM X.DTLAN), CAST(? AS VARCHAR(2)), X.CODPAG, X.TIPOOPER, X.DTLAN, "
                                  "X.VALOR, X.ID, X.PKEMP, X.NUMSUB, X.NUMSUBA, X.IDRATEIO_PAG")};
    // valoresX needs the court code and the month text for IDPESSOA and MES, so they are put ahead
    // of the selection's parameters.
    r.valores = QVariantList{ctx.IDPESSOA, ctx.MES1} + r.valores;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));

    db::Transaction tra(ctx.att);
    // Reversals point to the month's payments: refused while the entity has
    // payments in the month that are not numbered yet.
    const qint64 pagos = inteiro(ctx.att, tra,
                                 QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                                "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                                "WHERE A.VALOR > 0 AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                                "AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ") + kFiltroEmpenho,
                                 {ctx.IDPESSOA, mes, ano});
    // A month with no positive splits is never refused, even when PR_PAGAMENTOS has no rows for
    // it.
    if (pagos > 0
        && inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_PAGAMENTOS WHERE IDPESSOA = ? AND MES = ? AND ANO = ?"),
                   {ctx.IDPESSOA, ctx.MES1, ano})
               == 0)
        throw RecusaOpcao{QStringLiteral("Execute a atualização de sequência de Pagamentos para o mês."), false};
    // reconstruir runs in this transaction, after the check, so a refusal leaves the table as it
    // was.
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Payments of the funded debt: splits of commitments tied to a debt (not a
// court order), and the journal's direct write-offs (IE 10 and 32).
ResultadoOpcao baixaDivida(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Movement number reached through the cash-register entries of the split's cheque order
    // (ORDCAIREG). Each use carries one year placeholder.
    const QString movimento = QStringLiteral(
        "(SELECT MIN(M.CODIGO) FROM %1 M WHERE M.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) AND M.ANO = ? "
        "AND M.ORDCAIREG IN (SELECT O.REG FROM ORDCAI O WHERE O.CHEQORD = A.CHEQORDR))");
    // Two sources: positive non-discount splits of commitments tied to a debt (ORIGEM 1, keyed by
    // split ID), and journal debits of kinds 10 and 32 (ORIGEM 2, keyed by SEQUENCIA, TIPOOPER
    // '4'). Both movement subqueries appear in the CASE text, so the year comes twice before the
    // first half's court code, month and year. Ordering by date, ORIGEM and key puts a date's
    // splits before its journal entries.
    Reconstrucao r{Opcao::BaixaDivida, QStringLiteral("PR_BAIXADIVIDA"), QStringLiteral("BAIXADIVIDA"), QStringLiteral("BaixaDivida"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, CODDIVIDA, ANODIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, "
                                  "ANO_CAIXABANCO, QTDEPARCS, BALCO, ANOBALCO, EVENTO, SEQUENCIA, IDRATEIO"),
                   QStringLiteral("SELECT 1 AS ORIGEM, A.ID AS CHAVE, D.CODIGO AS CODDIVIDA, EXTRACT(YEAR FROM D.DTASSI) AS ANODIVIDA, "
                                  "A.DTLAN, CASE WHEN ") + kContaPagamento + QStringLiteral(" LIKE '3111%' THEN '1' ELSE '2' END AS TIPOOPER, "
                                  "A.VALOR, COALESCE(CASE WHEN ") + kContaPagamento + QStringLiteral(" LIKE '3111%' THEN ")
                       + movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOCAIXA")) + QStringLiteral(" ELSE ")
                       + movimento.arg(QStringLiteral("PR_MOVIMENTODIARIOBANCO")) + QStringLiteral(
                                  " END, 0) AS SEQ_CAIXABANCO, D.BALCO_TCE, CAST(NULL AS VARCHAR(10)) AS EVENTO, 0 AS SEQUENCIA, "
                                  "A.ID AS IDRATEIO "
                                  "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                  "INNER JOIN CADDIVIDA_FUNDADA D ON D.CODIGO = B.CODDIVIDA_FUNDADA "
                                  "WHERE A.VALOR > 0 AND TRIM(COALESCE(A.CHEQN,'')) <> 'DESCONTO' AND COALESCE(D.PRECATORIO, 'O') = 'O' "
                                  "AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ")
                       + kFiltroEmpenho + QStringLiteral(
                                  " UNION ALL SELECT 2, A.SEQUENCIA, D.CODIGO, EXTRACT(YEAR FROM D.DTASSI), A.DATAE, '4', A.DEBIT, 0, "
                                  "D.BALCO_TCE, A.EVENTO, A.SEQUENCIA, 0 "
                                  "FROM CONDIA_TCE A INNER JOIN TABEMPRESA T ON T.EMPRESA = A.UG "
                                  "INNER JOIN CADDIVIDA_FUNDADA D ON D.CODIGO = A.CODDIVIDA_FUNDADA "
                                  "WHERE A.DEBIT > 0 AND A.IE IN (10,32) AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
                                  "AND EXTRACT(YEAR FROM A.DATAE) = ?"),
                   {ano, ano, ctx.IDPESSOA, mes, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.DTLAN, X.ORIGEM, X.CHAVE"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), CAST(? AS INTEGER), CAST(? AS VARCHAR(2)), X.CODDIVIDA, X.ANODIVIDA, X.DTLAN, "
                                  "X.TIPOOPER, X.VALOR, X.SEQ_CAIXABANCO, CAST(? AS INTEGER), '1', X.BALCO_TCE, CAST(? AS INTEGER), "
                                  "X.EVENTO, X.SEQUENCIA, X.IDRATEIO")};
    // valoresX takes the court code, the year for ANO, the month text, and the year again for
    // ANO_CAIXABANCO and ANOBALCO.
    r.valores = QVariantList{ctx.IDPESSOA, ano, ctx.MES1, ano, ano} + r.valores;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    // Checked before reconstruir, so a refusal leaves PR_BAIXADIVIDA as it was.
    exigirMovimentoBancario(ctx, tra);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Reversals of debt payments whose payment was written off.
ResultadoOpcao baixaDividaEstorno(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Keeps only reversals whose original split, the first positive split of the instalment in
    // NUMSUBA, has a PR_BAIXADIVIDA row of the entity. CODBAIXA and ANOBAIXA are read back from
    // that row, and MOTIVO is a fixed text.
    Reconstrucao r{Opcao::BaixaDividaEst, QStringLiteral("PR_ESTORNOBAIXADIVIDA"), QStringLiteral("ESTORNOBAIXADIVIDA"),
                   QStringLiteral("EstornoBaixaDivida"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, CODBAIXA, ANOBAIXA, DTLAN, VALOR, MOTIVO, IDRATEIO_ORIG, IDRATEIO"),
                   QStringLiteral("SELECT Y.* FROM (SELECT A.ID, A.DTLAN, -A.VALOR AS VALOR, "
                                  "(SELECT MIN(R.ID) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = A.PKEMP AND R.NUMSUB = I.NUMSUBA "
                                  "AND R.VALOR > 0) AS IDRATEIO_ORIG "
                                  "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                  "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                  "INNER JOIN CADDIVIDA_FUNDADA D ON D.CODIGO = B.CODDIVIDA_FUNDADA "
                                  "INNER JOIN DESSUB I ON I.PKEMP = A.PKEMP AND I.NUMSUB = A.NUMSUB "
                                  "WHERE A.VALOR < 0 AND TRIM(COALESCE(A.CHEQN,'')) <> 'DESCONTO' AND COALESCE(D.PRECATORIO, 'O') = 'O' "
                                  "AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? AND ")
                       + kFiltroEmpenho + QStringLiteral(") Y WHERE EXISTS (SELECT 1 FROM PR_BAIXADIVIDA K "
                                                         "WHERE K.IDRATEIO = Y.IDRATEIO_ORIG AND K.IDPESSOA = ?)"),
                   {ctx.IDPESSOA, mes, ano, ctx.IDPESSOA},
                   QStringLiteral("X.DTLAN, X.ID"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), EXTRACT(YEAR FROM X.DTLAN), CAST(? AS VARCHAR(2)), "
                                  "(SELECT MIN(K.CODIGO) FROM PR_BAIXADIVIDA K WHERE K.IDRATEIO = X.IDRATEIO_ORIG AND K.IDPESSOA = ?), "
                                  "(SELECT MIN(K.ANO) FROM PR_BAIXADIVIDA K WHERE K.IDRATEIO = X.IDRATEIO_ORIG AND K.IDPESSOA = ?), "
                                  "X.DTLAN, X.VALOR, 'ESTORNO DE PAGAMENTO DE DIVIDA', X.IDRATEIO_ORIG, X.ID")};
    // valoresX takes the court code, the month text, and the court code twice more for the two
    // PR_BAIXADIVIDA lookups.
    r.valores = QVariantList{ctx.IDPESSOA, ctx.MES1, ctx.IDPESSOA, ctx.IDPESSOA} + r.valores;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// The realizable movements and the deposits point to the bank and cash
// movements of the month: without them the run stops.
void exigirMovimentoParaRealizavel(ContextoNumeracao& ctx, db::Transaction& tra, bool realizavel)
{
    // Only the bank table is counted. Any row of the entity for the month and year lets the option
    // go on.
    if (inteiro(ctx.att, tra, QStringLiteral("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = ? AND MES = ? AND ANO = ?"),
                {ctx.IDPESSOA, ctx.MES1, ctx.MEXER.toInt()})
        > 0)
        return;
    // Thrown with abortar true, so executar stops the run here. realizavel only adds a space
    // before the quoted routine names.
    throw RecusaOpcao{QStringLiteral("Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês ")
                          + ctx.MES1 + QStringLiteral("\rPrimeiramente execute as atualizações \r")
                          + (realizavel ? QStringLiteral(" ") : QString())
                          + QStringLiteral("\"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."),
                      true};
}

// The movement number of a cash-register entry: the cash movement for the
// cash accounts, else the bank movement.
const QString kSeqBancoCaixa = QStringLiteral(
    "COALESCE(CASE WHEN D.BALCO_TCE LIKE '1111101%' THEN "
    "(SELECT MIN(M.CODIGO) FROM PR_MOVIMENTODIARIOCAIXA M WHERE M.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) AND M.ANO = ? "
    "AND M.ORDCAIREG = A.REG) ELSE "
    "(SELECT MIN(M.CODIGO) FROM PR_MOVIMENTODIARIOBANCO M WHERE M.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) AND M.ANO = ? "
    "AND M.ORDCAIREG = A.REG) END, 0)");

// Document kind and number of the supplier joined as F. CODTIP 1 gives '3', CODTIP 2 gives '2',
// and anything else '0'. Punctuation is stripped from INSMF, and a missing one gives '0'.
const QString kDocumento = QStringLiteral(
    "CASE WHEN F.CODTIP = 1 THEN '3' WHEN F.CODTIP = 2 THEN '2' ELSE '0' END AS TIPODOC, "
    "COALESCE(REPLACE(REPLACE(REPLACE(F.INSMF,'.',''),'-',''),'/',''), '0') AS DOC");

ResultadoOpcao movimentoRealizavel(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Cash-register entries joined to their account and to the account's entity.
    const QString caixa = QStringLiteral(
        "FROM ORDCAI A INNER JOIN DESCON D ON D.CONTA = A.CONTA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA ");
    // Month filter of both halves. It leaves out the balance entries and discounts, and keeps
    // accounts starting with 1, except those starting with 111 or 114, that the chart marks 'F'.
    const QString doMes = QStringLiteral(
        "T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
        "AND UPPER(COALESCE(A.NOME,'')) <> 'SALDO DE BALANCO' AND COALESCE(A.CHEQN,'') NOT LIKE '%DESCON%' "
        "AND E.BALCO LIKE '1%' AND E.BALCO NOT LIKE '111%' AND E.BALCO NOT LIKE '114%' AND K.IDENTIFICADOR_SUP_FINAN = 'F' ");
    // First half: receipts (credits, or negative debits made positive) of revenue records, TIPOMOV
    // '4' or '5'. Second half: payments (debits, or negative credits made positive) linked to the
    // first split of their cheque order, TIPOMOV '1' or '2'. kSeqBancoCaixa brings two year
    // placeholders to each half, hence the year twice before each court code, month and year.
    Reconstrucao r{Opcao::MovReal, QStringLiteral("PR_MOVIMENTOREALIZAVEL"), QStringLiteral("MOVIMENTOREALIZAVEL"),
                   QStringLiteral("MovimentoRealizavel"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, IDORIGDEST, BALCO, FICHA, TIPOMOV, FONTE, ANOAPLICPLANO, TIPODOCDEV, DOCDEV, "
                                  "DTLAN, VALOR, NOTAS, SEQ_BANCOCAIXA, RECEIT, PKEMP, NUMSUB, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG"),
                   // Receipts of revenue records on realizable accounts...
                   QStringLiteral("SELECT A.REG, E.BALCO, E.FICHA, CASE WHEN D.BALCO_TCE LIKE '1111101%' THEN '4' ELSE '5' END AS TIPOMOV, "
                                  "E.VINCODIGO AS FONTE, ") + kDocumento + QStringLiteral(", A.DTLAN, "
                                  "CASE WHEN A.DEBIT < 0 THEN A.DEBIT * -1 ELSE A.CREDI END AS VALOR, A.NOME AS NOTAS, ")
                       + kSeqBancoCaixa + QStringLiteral(" AS SEQ_BANCOCAIXA, R.NLANC AS RECEIT, R.PKEMP, R.NUMSUB, "
                                  "CAST(NULL AS INTEGER) AS NEMPG, CAST(NULL AS INTEGER) AS ANO_NEMPG, CAST(NULL AS VARCHAR(7)) AS IDPESSOA_NEMPG ")
                       + caixa + QStringLiteral("INNER JOIN RECEIT R ON R.ORDCRE = A.ORDCRE INNER JOIN RECDIS E ON E.FICHA = R.FICHA "
                                                "INNER JOIN CONPLA_TCE K ON K.BALCO = E.BALCO LEFT JOIN DESFOR F ON F.CODIF = R.CODIF "
                                                "WHERE A.ORDCRE IS NOT NULL AND (A.CREDI > 0 OR A.DEBIT < 0) AND ")
                       + doMes
                       // ...and payments of commitments on them.
                       + QStringLiteral("UNION ALL SELECT A.REG, E.BALCO, E.FICHA, CASE WHEN D.BALCO_TCE LIKE '1111101%' THEN '1' ELSE '2' END, "
                                        "E.VINCODIGO, ") + kDocumento + QStringLiteral(", A.DTLAN, "
                                        "CASE WHEN A.CREDI < 0 THEN A.CREDI * -1 ELSE A.DEBIT END, A.NOME, ")
                       + kSeqBancoCaixa + QStringLiteral(", 0, B.PKEMP, P.NUMSUB, B.NEMPG, EXTRACT(YEAR FROM B.DATAE), "
                                                         "CAST(T.CODAUDESP AS VARCHAR(7)) ")
                       + caixa + QStringLiteral("INNER JOIN RATEIO_PAGAMENTO P ON P.ID = (SELECT MIN(Q.ID) FROM RATEIO_PAGAMENTO Q "
                                                "WHERE Q.CHEQORDR = A.CHEQORD) "
                                                "INNER JOIN DESPES B ON B.PKEMP = P.PKEMP INNER JOIN DESDIS E ON E.FICHA = B.FICHA "
                                                "INNER JOIN CONPLA_TCE K ON K.BALCO = E.BALCO LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
                                                "WHERE A.CHEQORD IS NOT NULL AND (A.DEBIT > 0 OR A.CREDI < 0) AND ")
                       + doMes,
                   {ano, ano, ctx.IDPESSOA, mes, ano, ano, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.FICHA, X.DTLAN, X.REG"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), CAST(? AS INTEGER), CAST(? AS VARCHAR(2)), CAST(? AS VARCHAR(7)), X.BALCO, X.FICHA, "
                                  "X.TIPOMOV, X.FONTE, CAST(? AS INTEGER), X.TIPODOC, X.DOC, X.DTLAN, X.VALOR, X.NOTAS, X.SEQ_BANCOCAIXA, X.RECEIT, COALESCE(X.PKEMP, 0), "
                                  "COALESCE(X.NUMSUB, 0), COALESCE(X.NEMPG, 0), X.ANO_NEMPG, COALESCE(X.IDPESSOA_NEMPG, '0')")};
    // valoresX takes the court code, the year, the month text, the court code again for
    // IDORIGDEST, and the year for ANOAPLICPLANO.
    r.valores = QVariantList{ctx.IDPESSOA, ano, ctx.MES1, ctx.IDPESSOA, ano} + r.valores;
    // This table is replaced by the month of DTLAN, not by MES, so the month goes as a number.
    // Month "03" deletes the rows of the exercise year dated from March on.
    r.apagar = QStringLiteral("EXTRACT(MONTH FROM DTLAN) >= ?");
    r.anteriores = QStringLiteral("EXTRACT(MONTH FROM DTLAN) < ?");
    r.mesPelaData = true;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    // Passing true only changes the refusal text. The refusal stops the run.
    exigirMovimentoParaRealizavel(ctx, tra, true);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Deposits and restitutable values (2188): collections on the extra-budget
// records of 2188 and payments of commitments on them, numbered by record.
ResultadoOpcao depositosRestituiveis(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Collections are positive receipts on extra-budget 2188 records whose revenue code does not
    // start with 95. They are kind '1' when tied to a budget commitment and '2' otherwise, with
    // the commitment fields filled only for kind '1'. Payments are kinds '4' or '5' by cash or
    // bank account. The first half's bank lookup has one year placeholder and kSeqBancoCaixa has
    // two. FONTE is the literal '094' for every row.
    Reconstrucao r{Opcao::DepRestitu, QStringLiteral("PR_DEPOSRESTITU"), QStringLiteral("DEPOSITORESTITUIVELPASSIVO"),
                   QStringLiteral("DepositoRestituivelPassivo"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, BALCO, FICHA, TIPO_DEPOSRESTITU, FONTE, ANOAPLICPLANO, TIPODOCCREDOR, "
                                  "DOCCREDOR, DTLAN, VALOR, NOTAS, SEQ_BANCOCAIXA, RECEIT, PKEMP, NUMSUB, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG"),
                   // Collections: a discount of a budget commitment is kind 1, others kind 2.
                   QStringLiteral("SELECT 1 AS ORIGEM, A.NLANC AS CHAVE, E.BALCO, E.FICHA, "
                                  "CASE WHEN G.EXTRA = 'N' THEN '1' ELSE '2' END AS TIPOMOV, ") + kDocumento + QStringLiteral(
                                  ", A.DTLAN, A.VAREC AS VALOR, A.HISTO AS NOTAS, "
                                  "COALESCE((SELECT MIN(M.CODIGO) FROM PR_MOVIMENTODIARIOBANCO M WHERE M.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) "
                                  "AND M.ANO = ? AND M.ORDCAIREG IN (SELECT O.REG FROM ORDCAI O WHERE O.ORDCRE = A.ORDCRE)), 0) AS SEQ_BANCOCAIXA, "
                                  "A.NLANC AS RECEIT, A.PKEMP, A.NUMSUB, "
                                  "CASE WHEN G.EXTRA = 'N' THEN B.NEMPG ELSE 0 END AS NEMPG, "
                                  "CASE WHEN G.EXTRA = 'N' THEN EXTRACT(YEAR FROM B.DATAE) END AS ANO_NEMPG, "
                                  "CASE WHEN G.EXTRA = 'N' THEN CAST(T.CODAUDESP AS VARCHAR(7)) ELSE '0' END AS IDPESSOA_NEMPG "
                                  "FROM RECEIT A INNER JOIN RECDIS E ON E.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = E.EMPRESA "
                                  "LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP LEFT JOIN DESDIS G ON G.FICHA = B.FICHA "
                                  "LEFT JOIN DESFOR F ON F.CODIF = COALESCE(E.CODIF, A.CODIF) "
                                  "WHERE A.VAREC > 0 AND E.EXTRA = 'S' AND E.BALCO LIKE '2188%' AND COALESCE(E.CODRE,'') NOT LIKE '95%' "
                                  "AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                  // Payments of the 2188 records.
                                  "UNION ALL SELECT 2, A.REG, E.BALCO, E.FICHA, CASE WHEN D.BALCO_TCE LIKE '1111101%' THEN '4' ELSE '5' END, ")
                       + kDocumento + QStringLiteral(", A.DTLAN, CASE WHEN A.CREDI < 0 THEN A.CREDI * -1 ELSE A.DEBIT END, A.NOME, ")
                       + kSeqBancoCaixa + QStringLiteral(", 0, B.PKEMP, P.NUMSUB, B.NEMPG, EXTRACT(YEAR FROM B.DATAE), "
                                                         "CAST(T.CODAUDESP AS VARCHAR(7)) "
                                                         "FROM ORDCAI A INNER JOIN DESCON D ON D.CONTA = A.CONTA "
                                                         "INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
                                                         "INNER JOIN RATEIO_PAGAMENTO P ON P.ID = (SELECT MIN(Q.ID) FROM RATEIO_PAGAMENTO Q "
                                                         "WHERE Q.CHEQORDR = A.CHEQORD) "
                                                         "INNER JOIN DESPES B ON B.PKEMP = P.PKEMP INNER JOIN DESDIS E ON E.FICHA = B.FICHA "
                                                         "LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
                                                         "WHERE A.CHEQORD IS NOT NULL AND (A.DEBIT > 0 OR A.CREDI < 0) "
                                                         "AND COALESCE(A.CHEQN,'') NOT LIKE '%DESCON%' "
                                                         "AND UPPER(COALESCE(A.NOME,'')) <> 'SALDO DE BALANCO' AND E.EXTRA = 'S' "
                                                         "AND E.BALCO LIKE '2188%' AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? "
                                                         "AND EXTRACT(YEAR FROM A.DTLAN) = ?"),
                   {ano, ctx.IDPESSOA, mes, ano, ano, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.FICHA, X.DTLAN, X.ORIGEM, X.CHAVE"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), CAST(? AS INTEGER), CAST(? AS VARCHAR(2)), X.BALCO, X.FICHA, X.TIPOMOV, '094', "
                                  "CAST(? AS INTEGER), X.TIPODOC, X.DOC, X.DTLAN, X.VALOR, X.NOTAS, X.SEQ_BANCOCAIXA, X.RECEIT, "
                                  "COALESCE(X.PKEMP, 0), COALESCE(X.NUMSUB, 0), COALESCE(X.NEMPG, 0), X.ANO_NEMPG, "
                                  "COALESCE(X.IDPESSOA_NEMPG, '0')")};
    // valoresX takes the court code, the year for ANO, the month text for MES, and the year for
    // ANOAPLICPLANO.
    r.valores = QVariantList{ctx.IDPESSOA, ano, ctx.MES1, ano} + r.valores;
    // As for the realizable movements, rows are selected by the month of DTLAN, passed as a
    // number.
    r.apagar = QStringLiteral("EXTRACT(MONTH FROM DTLAN) >= ?");
    r.anteriores = QStringLiteral("EXTRACT(MONTH FROM DTLAN) < ?");
    r.mesPelaData = true;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    // Passing false drops the leading space from the refusal text. The refusal still stops the
    // run.
    exigirMovimentoParaRealizavel(ctx, tra, false);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Reversed deposits: negative collections on 2188 records, pointing to the
// deposit of the annulled entry or, for a commitment's discount, to the
// deposit of the earlier instalment's discount. Only the month is replaced.
ResultadoOpcao depositosRestituiveisEstorno(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // CODDEP is the deposit of the annulled receipt (NLANC_ANULA) when one exists. Otherwise it is
    // the deposit of the earlier instalment (NUMSUBA) of the same commitment and record with kind
    // '1' or '2'. Without either it stays NULL. Both lookups read PR_DEPOSRESTITU, which
    // DepRestitu rebuilds earlier in the run order.
    Reconstrucao r{Opcao::DepRestituEst, QStringLiteral("PR_DEPOSRESTITU_EST"), QStringLiteral("ESTORNODEPOSITORESTITUIVELPASSIVO"),
                   QStringLiteral("EstornoDepositoRestituivelPassivo"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, CODDEP, DTLAN, VALOR, MOTIVO, PKEMP, NUMSUB, RECEIT"),
                   QStringLiteral("SELECT A.NLANC, A.DTLAN, A.VAREC * -1 AS VALOR, A.HISTO, A.PKEMP, A.NUMSUB, "
                                  "COALESCE((SELECT MIN(K.CODIGO) FROM PR_DEPOSRESTITU K WHERE K.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) "
                                  "AND K.ANO = ? AND K.RECEIT = A.NLANC_ANULA), "
                                  "(SELECT MIN(K.CODIGO) FROM PR_DEPOSRESTITU K INNER JOIN DESSUB I ON I.PKEMP = A.PKEMP "
                                  "AND I.NUMSUB = A.NUMSUB WHERE K.IDPESSOA = CAST(T.CODAUDESP AS VARCHAR(7)) AND K.ANO = ? "
                                  "AND K.PKEMP = A.PKEMP AND K.NUMSUB = I.NUMSUBA AND K.FICHA = A.FICHA "
                                  "AND K.TIPO_DEPOSRESTITU IN ('1','2'))) AS CODDEP "
                                  "FROM RECEIT A INNER JOIN RECDIS E ON E.FICHA = A.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = E.EMPRESA "
                                  "WHERE A.VAREC < 0 AND COALESCE(E.CODRE,'') NOT LIKE '95%' AND E.BALCO LIKE '2188%' "
                                  "AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ?"),
                   {ano, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.DTLAN, X.NLANC"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), CAST(? AS INTEGER), CAST(? AS VARCHAR(2)), X.CODDEP, X.DTLAN, X.VALOR, "
                                  "X.HISTO, X.PKEMP, COALESCE(X.NUMSUB, 0), X.NLANC")};
    // valoresX takes the court code, the year and the month text.
    r.valores = QVariantList{ctx.IDPESSOA, ano, ctx.MES1} + r.valores;
    // With "=" instead of ">=", reconstruir counts no later rows, and the later months keep their
    // rows and numbers.
    r.apagar = QStringLiteral("EXTRACT(MONTH FROM DTLAN) = ?");
    r.anteriores = QStringLiteral("EXTRACT(MONTH FROM DTLAN) < ?");
    r.mesPelaData = true;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// The modality of a procurement from its text, first match wins.
QString modalidade(const QString& coluna)
{
    // The first matching text wins: a text containing both 'CONVITE' and 'PREGÃO' gives '1'. A
    // text with no match gives NULL.
    return QStringLiteral(
               "CASE WHEN %1 LIKE '%CONVITE%' THEN '1' WHEN %1 LIKE '%TOMADA%' THEN '2' WHEN %1 LIKE '%CONCORR%' THEN '3' "
               "WHEN %1 LIKE '%CONCURSO%' THEN '4' WHEN %1 LIKE '%LEILÃO%' THEN '5' WHEN %1 LIKE '%PREGÃO%' THEN '6' "
               "WHEN %1 LIKE '%DISPEN%' THEN '7' WHEN %1 LIKE '%INEXIGIB%' THEN '8' END")
        .arg(coluna);
}

// Liquidated quantities: the month's liquidation items grouped with their
// procurement, unit and winning supplier.
ResultadoOpcao liquidacaoQuantitativa(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // The grouping columns, also used as the numbering order. Rows that agree on all of them
    // become one row with summed QTDE and VLITEM.
    const QString grupo = QStringLiteral(
        "X.ANO, X.PKEMP, X.NUMSUB, X.MES, X.CATEG_DESP, X.OBJETO_DESP, X.IDPESSOA_LIC, X.NUMPRO_LIC, X.ANO_LIC, X.MODALI_LIC, "
        "X.LOTE_LIC, X.ITEM_LIC, X.TIPODOC_VENCEDOR, X.DOC_VENCEDOR, X.UNIDMED, X.HISTO_ITEM");
    // Item rows of the month's positive liquidations, with procurement, unit and supplier data
    // from optional joins; a missing unit gives '0'. The target columns are filled from grupo up
    // to HISTO_ITEM, then HISTO_ITEM and the sums, then fixed values for the last four. This
    // option sends no SQL memo block.
    Reconstrucao r{Opcao::ViewliqQuant, QStringLiteral("PR_VIEWLIQ_QUANT"), QStringLiteral("LIQUIDACAOQUANTITATIVAEMPENHO"), QString(),
                   QStringLiteral("SEQ, IDPESSOA, ANO, PKEMP, NUMSUB, MES, CATEG_DESP, OBJETO_DESP, IDPESSOA_LIC, NUMPRO_LIC, ANO_LIC, "
                                  "MODALI_LIC, LOTE_LIC, ITEM_LIC, TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, HISTO_ITEM, QTDE, VLITEM, "
                                  "VLDESCO, SEQ_ENTRADA, ANO_ENTRADA, QTDE_ENTRADA"),
                   QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(X.QTDE) AS QTDE, SUM(X.VLITEM) AS VLITEM FROM ("
                                  "SELECT EXTRACT(YEAR FROM A.DATAE) AS ANO, A.PKEMP, A.NUMSUB, "
                                  "LPAD(CAST(EXTRACT(MONTH FROM A.DATAE) AS VARCHAR(2)), 2, '0') AS MES, E.CATEG_DESP_TCE AS CATEG_DESP, "
                                  "SUBSTRING(E.OBJ_DESP_TCE FROM 1 FOR 5) AS OBJETO_DESP, CAST(H.CODAUDESP AS VARCHAR(7)) AS IDPESSOA_LIC, "
                                  "G.NUMPRO AS NUMPRO_LIC, CAST(G.ANO AS VARCHAR(4)) AS ANO_LIC, ")
                       + modalidade(QStringLiteral("G.LICIT")) + QStringLiteral(
                                  " AS MODALI_LIC, E.LOTELIC AS LOTE_LIC, E.ITEMLIC AS ITEM_LIC, "
                                  "CASE WHEN K.CODTIP = 1 THEN '3' WHEN K.CODTIP = 2 THEN '2' END AS TIPODOC_VENCEDOR, "
                                  "REPLACE(REPLACE(REPLACE(K.INSMF,'.',''),'-',''),'/','') AS DOC_VENCEDOR, "
                                  "COALESCE(I.TCEMT_COD, '0') AS UNIDMED, SUBSTRING(A.PRODU FROM 1 FOR 1000) AS HISTO_ITEM, "
                                  "E.QUAN1 AS QTDE, E.VAUN1 AS VLITEM "
                                  "FROM VIEWLIQ A INNER JOIN VIEWLIQ_ITEM E ON E.PKEMP = A.PKEMP AND E.NUMLIQ = A.NUMSUB "
                                  "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                  "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                  "LEFT JOIN CADLICITACAO F ON F.NLICITACAO = B.NUMLIC LEFT JOIN CADLIC G ON G.NUMLIC = F.NUMLIC "
                                  "LEFT JOIN TABEMPRESA H ON H.EMPRESA = G.EMPRESA LEFT JOIN CADUNIMEDIDA I ON I.SIGLA = E.UND "
                                  "LEFT JOIN PROLIC J ON J.NUMLIC = G.NUMLIC AND J.CODIF = B.CODIF LEFT JOIN DESFOR K ON K.CODIF = J.CODIF "
                                  "WHERE A.VADEM > 0 AND ") + kFiltroEmpenho + QStringLiteral(
                                  " AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?) X "
                                  "GROUP BY ") + grupo,
                   {ctx.IDPESSOA, mes, ano},
                   grupo,
                   QStringLiteral("CAST(? AS VARCHAR(7)), ") + grupo.left(grupo.indexOf(QStringLiteral(", X.HISTO_ITEM")))
                       + QStringLiteral(", X.HISTO_ITEM, X.QTDE, X.VLITEM, 0, '', '', 0")};
    // Only the court code is prepended for IDPESSOA. The other target columns come from X.
    r.valores = QVariantList{ctx.IDPESSOA} + r.valores;
    // The fallback MAX reads SEQ. MES here is the two-digit text LPAD builds, so the default MES
    // conditions of reconstruir apply.
    r.numero = QStringLiteral("SEQ");
    db::Transaction tra(ctx.att);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Annulled quantities: items of the month's annulments whose liquidation
// went to the quantitative table; each points to the row of its item group.
ResultadoOpcao liquidacaoQuantitativaEstorno(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    const QString grupo = QStringLiteral("X.NEMPG, X.PKEMP, X.NUMSUB, X.ITEM, X.ANO, X.SEQORIG, X.ANOORIG, X.MES, X.MOTIVO");
    // Annulment items (negative VADEM) joined to the PR_VIEWLIQ_QUANT row of the annulled
    // liquidation (NUMSUBA) with the same category, object, lot and item; IS NOT DISTINCT FROM
    // lets NULLs match. The inner join leaves out items whose liquidation has no such row. SEQORIG
    // and ANOORIG point to that row.
    Reconstrucao r{Opcao::ViewliqQuantEst, QStringLiteral("PR_VIEWLIQ_QUANTEST"), QStringLiteral("ESTORNOLIQUIDACAOQUANTITATIVAEMPENHO"),
                   QString(),
                   QStringLiteral("SEQ, IDPESSOA, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, QTDE, VLITEM, VLDESCO, MOTIVO"),
                   QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(X.QTDE) AS QTDE, SUM(X.VLITEM) AS VLITEM FROM ("
                                  "SELECT B.NEMPG, A.PKEMP, A.NUMSUB, E.ITEM, EXTRACT(YEAR FROM A.DATAE) AS ANO, I.SEQ AS SEQORIG, "
                                  "I.ANO AS ANOORIG, LPAD(CAST(EXTRACT(MONTH FROM A.DATAE) AS VARCHAR(2)), 2, '0') AS MES, "
                                  "SUBSTRING(A.PRODU FROM 1 FOR 1000) AS MOTIVO, E.QUAN1 AS QTDE, E.VAUN1 AS VLITEM "
                                  "FROM VIEWLIQ A INNER JOIN VIEWLIQ_ITEM E ON E.PKEMP = A.PKEMP AND E.NUMLIQ = A.NUMSUB "
                                  "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                                  "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
                                  "INNER JOIN VIEWLIQ J ON J.PKEMP = A.PKEMP AND J.NUMSUB = A.NUMSUBA "
                                  "INNER JOIN PR_VIEWLIQ_QUANT I ON I.PKEMP = J.PKEMP AND I.NUMSUB = J.NUMSUB "
                                  "AND I.CATEG_DESP IS NOT DISTINCT FROM E.CATEG_DESP_TCE "
                                  "AND I.OBJETO_DESP IS NOT DISTINCT FROM SUBSTRING(E.OBJ_DESP_TCE FROM 1 FOR 5) "
                                  "AND I.LOTE_LIC IS NOT DISTINCT FROM E.LOTELIC AND I.ITEM_LIC IS NOT DISTINCT FROM E.ITEMLIC "
                                  "WHERE A.VADEM < 0 AND ") + kFiltroEmpenho + QStringLiteral(
                                  " AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ?) X "
                                  "GROUP BY ") + grupo,
                   {ctx.IDPESSOA, mes, ano},
                   grupo,
                   QStringLiteral("CAST(? AS VARCHAR(7)), X.ANO, X.SEQORIG, X.ANOORIG, X.PKEMP, X.NUMSUB, X.ITEM, X.MES, X.QTDE, X.VLITEM, "
                                  "0, X.MOTIVO")};
    // Only the court code is prepended for IDPESSOA.
    r.valores = QVariantList{ctx.IDPESSOA} + r.valores;
    // The fallback MAX reads SEQ, the running number's column of this table.
    r.numero = QStringLiteral("SEQ");
    db::Transaction tra(ctx.att);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

// Annulled fiscal documents of the month's liquidation annulments: invoices
// and the other documents of the liquidation.
ResultadoOpcao documentoFiscalEstorno(ContextoNumeracao& ctx)
{
    const int ano = ctx.MEXER.toInt(), mes = ctx.MES1.toInt();
    // Annulments D joined to the liquidation they annul (F). F's chronological number and year
    // become LIQSEQ and ANOLIQSEQ, with 0 when F is unnumbered.
    const QString anulacoes = QStringLiteral(
        "FROM VIEWLIQ D INNER JOIN DESPES B ON B.PKEMP = D.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
        "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
        "INNER JOIN VIEWLIQ F ON F.PKEMP = D.PKEMP AND F.NUMSUB = D.NUMSUBA ");
    // Placeholders: court code, month and year, repeated for each half.
    const QString condicao = QStringLiteral(
        "D.VADEM < 0 AND ") + kFiltroEmpenho + QStringLiteral(
        " AND T.CODAUDESP = ? AND EXTRACT(MONTH FROM D.DATAE) = ? AND EXTRACT(YEAR FROM D.DATAE) = ?");
    // First half: negative invoices from NOTA, with TIPODOC '01'. Second half: negative documents
    // of VIEWLIQ_DOCFISCAL other than kind 1. TABELA names the source, and the numbering order
    // includes it, so equal dates and liquidations sort the same on every run. A blank series
    // becomes 'NINF'.
    Reconstrucao r{Opcao::DocFiscalEst, QStringLiteral("PR_ESTORNODOCUMENTOFISCALLIQUID"), QStringLiteral("ESTORNODOCUMENTOFISCALLIQUIDACAO"),
                   QStringLiteral("EstornoDocumentoFiscalLiquidacao"),
                   QStringLiteral("CODIGO, IDPESSOA, ANO, MES, LIQSEQ, ANOLIQSEQ, IDPESSOAORIGEM, TIPODOC, NRDOCUMENTO, TIPOSERIE, "
                                  "DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, TABELA"),
                   QStringLiteral("SELECT D.DATAE, EXTRACT(YEAR FROM D.DATAE) AS ANO, COALESCE(F.LIQSEQ_ORDCRONOL, 0) AS LIQSEQ, "
                                  "EXTRACT(YEAR FROM F.DATAE) AS ANOLIQSEQ, CAST('01' AS VARCHAR(2)) AS TIPODOC, A.NOTA AS NRDOCUMENTO, "
                                  "A.TIPOSERIE, COALESCE(NULLIF(TRIM(A.SERIE), ''), 'NINF') AS SERIE, A.VALOR * -1 AS VLESTORNO, "
                                  "D.PKEMP, D.NUMSUB, CAST('NOTA' AS VARCHAR(30)) AS TABELA ")
                       + anulacoes + QStringLiteral("INNER JOIN NOTA A ON A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB WHERE A.VALOR < 0 AND ")
                       + condicao
                       + QStringLiteral(" UNION ALL SELECT D.DATAE, EXTRACT(YEAR FROM D.DATAE), COALESCE(F.LIQSEQ_ORDCRONOL, 0), "
                                        "EXTRACT(YEAR FROM F.DATAE), A.TIPODOC, A.NUMDOC, A.TIPOSERIE, "
                                        "COALESCE(NULLIF(TRIM(A.SERIE), ''), 'NINF'), A.VALORDOC * -1, D.PKEMP, D.NUMSUB, "
                                        "'VIEWLIQ_DOCFISCAL' ")
                       + anulacoes + QStringLiteral("INNER JOIN VIEWLIQ_DOCFISCAL A ON A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB "
                                                    "WHERE A.VALORDOC < 0 AND A.TIPODOC <> 1 AND ") + condicao,
                   {ctx.IDPESSOA, mes, ano, ctx.IDPESSOA, mes, ano},
                   QStringLiteral("X.DATAE, X.PKEMP, X.NUMSUB, X.TABELA, X.NRDOCUMENTO, X.VLESTORNO"),
                   QStringLiteral("CAST(? AS VARCHAR(7)), X.ANO, CAST(? AS VARCHAR(2)), X.LIQSEQ, X.ANOLIQSEQ, CAST(? AS VARCHAR(7)), "
                                  "X.TIPODOC, X.NRDOCUMENTO, X.TIPOSERIE, X.SERIE, X.VLESTORNO, X.PKEMP, X.NUMSUB, X.TABELA")};
    // valoresX takes the court code, the month text, and the court code again for IDPESSOAORIGEM.
    r.valores = QVariantList{ctx.IDPESSOA, ctx.MES1, ctx.IDPESSOA} + r.valores;
    ctx.obs.sqlMemo(SQL_MEMO(r.selecao, r.memo, QStringLiteral("-- Salva na tabela ") + r.tabela));
    db::Transaction tra(ctx.att);
    const ResultadoOpcao res = reconstruir(ctx, tra, r);
    tra.commit();
    return res;
}

} // namespace

TabelasEventos tabelasContabeis()
{
    // Pairs each option with its rebuild routine. Each routine takes the run's context and commits
    // its own transaction.
    return {
        {Opcao::ViewliqQuant, liquidacaoQuantitativa},
        {Opcao::ViewliqQuantEst, liquidacaoQuantitativaEstorno},
        {Opcao::DocFiscalEst, documentoFiscalEstorno},
        {Opcao::Diario, diario},
        {Opcao::Pagamentos, pagamentos},
        {Opcao::PagamentosAN, pagamentosEstorno},
        {Opcao::MovReal, movimentoRealizavel},
        {Opcao::DepRestitu, depositosRestituiveis},
        {Opcao::DepRestituEst, depositosRestituiveisEstorno},
        {Opcao::BaixaDivida, baixaDivida},
        {Opcao::BaixaDividaEst, baixaDividaEstorno},
    };
}

} // namespace vestra::sequences
