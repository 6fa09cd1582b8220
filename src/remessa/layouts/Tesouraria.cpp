// Treasury module ("Tesouraria"): bank accounts and their treasurer, creditors'
// bank accounts, opening balances, the daily cash and bank movements with their
// reversals, monthly totals, statement balances, reconciliation and the
// description of each bank movement.
#include "remessa/layouts/AllLayouts.h"

#include "db/Row.h"
#include "format/Lookups.h"
#include "format/Ret.h"
#include "remessa/Bookkeeping.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/CodeTables.h"
#include "validation/TMSG.h"

#include <QDate>
#include <QHash>

namespace vestra::remessa {

namespace {

// Carriage return placed between the parts of each resolver hint that is passed to c.msg.Log, so
// the hint is split over several lines.
const QString CR = QStringLiteral("\r");

// Reads a column as text through db::Row::text; the name is converted from Latin-1, so it must be
// a plain ASCII column name.
QString col(const db::Row& r, const char* nome) { return r.text(QString::fromLatin1(nome)); }

// First day of the exercise: accounts closed before it are no longer open.
QDate inicioExercicio(const RunContext& ctx) { return QDate(ctx.Mexer.toInt(), 1, 1); }

// Takes its argument by value, so the caller's string is left unchanged. Every '-' and '.' is
// removed wherever it appears, for example "12.345-6" becomes "123456".
QString semPontoETraco(QString s)
{
    s.remove(QChar('-'));
    s.remove(QChar('.'));
    return s;
}

// ---------------------------------------------------------------------------
// Movement account code: an investment account (ledger 3114) open in the
// exercise is sent under the reduced code of the entity's other open account
// with the same bank account number; every other account under its own code,
// without "-" and ".". The entity's accounts are read once per run.

struct ContaRegistro {
    // The bank account number (CONTAC). An investment account and its partner are paired only when
    // this matches exactly.
    QString contac;
    // True when the ledger code (BALCO) starts with "3114".
    bool investimento = false;
    // True when the query's ABERTA flag is 1, meaning the account has no closing date or closes on
    // or after the first day of the exercise.
    bool aberta = false;
    // False when BALCO is null, so an account without a ledger code can never be chosen as a
    // partner.
    bool movimento = false; // a ledger code that is not an investment one
};

using IndiceContas = QHash<QString, QString>;

// Builds the map from an investment account's raw code to its partner's stripped code. It makes
// one query over the entity's DESCON rows and then does a nested scan that is quadratic in the
// entity's account count. The first '?' is the exercise start date and the second is the entity
// code, in the order they appear in the SQL text.
IndiceContas montarIndice(RowContext& c)
{
    const auto rows = c.lookup(
        QStringLiteral("SELECT A.CONTA, A.CONTAC, A.BALCO, "
                       "CASE WHEN A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= ? THEN 1 ELSE 0 END AS ABERTA "
                       "FROM DESCON A JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE B.CODAUDESP = ? ORDER BY A.CONTA"),
        {inicioExercicio(c.run), c.run.IDPESSOA});
    // A vector keeps the ORDER BY A.CONTA order. The inner loop relies on that order so its first
    // match is the lowest code; a hash would lose it.
    std::vector<std::pair<QString, ContaRegistro>> contas;
    for (const db::Row& r : rows) {
        ContaRegistro k;
        k.contac = col(r, "CONTAC");
        // Checked separately from the text value, because a null BALCO and an empty one both give
        // text that fails the "3114" test.
        const bool temBalco = !r.isNull(QStringLiteral("BALCO"));
        k.investimento = col(r, "BALCO").startsWith(QStringLiteral("3114"));
        k.movimento = temBalco && !k.investimento;
        // ABERTA is computed in SQL by the CASE, so the date comparison follows the database's
        // rules and not QDate's.
        k.aberta = r.toInt(QStringLiteral("ABERTA")) == 1;
        contas.emplace_back(col(r, "CONTA"), k);
    }
    IndiceContas indice;
    for (const auto& [conta, k] : contas) {
        // Skips investment accounts that are closed or have an empty CONTAC. Without the empty
        // check, every account lacking a bank number would pair with any other account lacking
        // one.
        if (!k.investimento || !k.aberta || k.contac.isEmpty())
            continue;
        // Several partners: the lowest reduced code.
        for (const auto& [outra, p] : contas) {
            // The partner must be an open ledger account that is not an investment account, with
            // the same CONTAC. The break keeps the first match, which is the lowest CONTA because
            // of the query order.
            if (p.movimento && p.aberta && p.contac == k.contac) {
                // The key stays the raw code, with its punctuation, because callers look up the
                // column value as read. For example, investment "123.4-5" with partner "0987-1"
                // stores "123.4-5" → "09871".
                indice.insert(conta, semPontoETraco(outra));
                break;
            }
        }
    }
    return indice;
}

// Resolves the code to send for an account. The cached index is looked up by the raw code; when
// there is no entry, the code is sent stripped of '-' and '.'. So an ordinary "0987-1" gives
// "09871", while a paired investment account gives its partner's code.
QString contaMovimento(RowContext& c, const QString& conta)
{
    // The cache key includes IDPESSOA, so each entity gets its own index, and the builder lambda
    // runs only when the key is not yet cached.
    const IndiceContas& indice = c.cache().get<IndiceContas>(QStringLiteral("tesouraria.contaMovimento:") + c.run.IDPESSOA,
                                                             [&] { return montarIndice(c); });
    const auto it = indice.constFind(conta);
    return it == indice.constEnd() ? semPontoETraco(conta) : it.value();
}

// A string field of width 10 named after the column. Its value comes from contaMovimento, so every
// layout that uses it sends an investment account under its partner's code.
FieldSpec campoContaMovimento(const char* coluna)
{
    const QString nome = QString::fromLatin1(coluna);
    return nomeado(coluna, calculado("S", 10, [nome](const db::Row& r, RowContext& c) { return contaMovimento(c, r.text(nome)); }));
}

// The twelve pieces of an account code: five of one character, then seven of two.
void dividirConta(std::vector<FieldSpec>& f, const char* coluna, const char* tipo)
{
    // Start offsets of the pieces. Pieces 1–5 are characters 0–4, piece 6 is characters 5–6, and
    // so on, up to piece 12 at characters 17–18. A full code is therefore 19 characters long.
    static const int pos[12] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17};
    const QString nome = QString::fromLatin1(coluna);
    for (int i = 0; i < 12; ++i) {
        const int p = pos[i];
        // The first five pieces are one character wide and the rest are two. This matches the gaps
        // in pos, which grow by one and then by two.
        const int n = i < 5 ? 1 : 2;
        // Fields are named "<column> parte 1" to "<column> parte 12" and appended in order, so
        // callers insert the pieces exactly where the layout expects them.
        f.push_back(nomeado(qPrintable(QStringLiteral("%1 parte %2").arg(nome).arg(i + 1)),
                            calculado(tipo, n, [nome, p, n](const db::Row& r, RowContext&) { return r.text(nome).mid(p, n); })));
    }
}

// Writes the run's exercise year (Mexer) as a 4-digit number. It ignores the row, so every row of
// a file carries the same year.
FieldSpec ano() { return nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })); }
// Delegates to mexerComoGravado.
FieldSpec anoComoGravado() { return mexerComoGravado(); }

// Writes the column with leading and trailing blanks removed before formatting, for example " 3 "
// is sent as "3".
FieldSpec aparado(const char* coluna, const char* tipo, int largura)
{
    const QString nome = QString::fromLatin1(coluna);
    return nomeado(coluna, calculado(tipo, largura, [nome](const db::Row& r, RowContext&) { return r.text(nome).trimmed(); }));
}

// A field written only when its column is neither blank nor "0".
bool informado(const QString& v)
{
    // Only a value that is exactly "0" after trimming counts as not given. "  0 " is rejected,
    // while "00" and "0,00" count as given.
    const QString t = v.trimmed();
    return !t.isEmpty() && t != QStringLiteral("0");
}

// A field written empty instead of formatted when its column is blank or "0". The name is set
// afterwards because pronto is not given one.
FieldSpec opcional(const char* coluna, const char* tipo, int largura)
{
    const QString nome = QString::fromLatin1(coluna);
    const QString k = QString::fromLatin1(tipo);
    FieldSpec f = pronto(tipo, largura, [nome, k, largura](const db::Row& r, RowContext&) {
        const QString v = r.text(nome);
        // When informed, the value is formatted with format::Ret using the field's type and width.
        // Otherwise an empty string is returned and Ret is not called.
        return informado(v) ? format::Ret(k, v, largura) : QString();
    });
    f.name = nome;
    return f;
}

// An amount formatted as "V" and then stripped of its sign.
FieldSpec valorSemSinal(const char* coluna)
{
    // The column is formatted as a 16-wide "V" value first, and then every '-' in the result is
    // removed. This way credit and debit totals are sent as magnitudes.
    const QString nome = QString::fromLatin1(coluna);
    FieldSpec f = pronto("V", 16, [nome](const db::Row& r, RowContext&) {
        return format::Ret(QStringLiteral("V"), r.text(nome), 16).remove(QChar('-'));
    });
    f.name = nome;
    return f;
}

// The treasurer's mandate years as dates: first and last day of the year.
FieldSpec anoMandato(const char* coluna, const char* sufixo)
{
    // Builds the date from the year column and a suffix. For example, year "YYYY" with "-01-01"
    // gives "YYYY-01-01", which is then formatted as DTRACO with width 10.
    const QString nome = QString::fromLatin1(coluna);
    const QString s = QString::fromLatin1(sufixo);
    // A mandate without its year has no date (never the bare day and month).
    FieldSpec f = pronto("DTRACO", 10, [nome, s](const db::Row& r, RowContext&) {
        const QString ano = r.text(nome);
        // Only the blank test trims the value. A year with surrounding blanks is joined as it
        // stands.
        return ano.trimmed().isEmpty() ? QString() : ano + s;
    });
    f.name = nome;
    return f;
}

// Conditions shared by the queries on the entity's bank accounts.
const QString kEntidade = QStringLiteral(" JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA AND E.CODAUDESP = ? ");
// Excludes entries whose name, upper-cased, is 'SALDO DE BALANCO'. A null name is treated as ''
// and therefore kept.
const QString kSemSaldoBalanco = QStringLiteral(" UPPER(COALESCE(A.NOME, '')) <> 'SALDO DE BALANCO' ");

// ---------------------------------------------------------------------------
// ContaBancaria

bool ContaBancaria_MSG(RowContext& c)
{
    // The entity-wide check of bank accounts and branches. It runs once, without a current row,
    // and returns true when anything was logged.
    const QString arquivo = QStringLiteral("ContaBancaria");
    bool erro = false;
    // Reads every DESCON account, without filtering by entity. CONTA is stripped of '.' and '-' in
    // SQL so that the digit test sees the code as it would be sent.
    const auto contas = c.lookup(QStringLiteral(
        "SELECT DISTINCT A.BANCO, A.AGENCIA, REPLACE(REPLACE(A.CONTA, '.', ''), '-', '') AS CONTA, A.CONTAC, A.RECUR "
        "FROM DESCON A ORDER BY 1, 2, 3, 4, 5"));
    // The line number logged is the position of the row in this query's ordered result, not a
    // record key.
    int linha = 0;
    for (const db::Row& r : contas) {
        ++linha;
        const QString conta = col(r, "CONTA");
        const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE ") + CR + QStringLiteral(" (BANCO Nº: ")
            + col(r, "BANCO") + QStringLiteral(" AGÊNCIA Nº: ") + col(r, "AGENCIA") + QStringLiteral(" CONTA RED. Nº: ") + conta
            + QStringLiteral("  DESCRIÇÃO: ") + col(r, "RECUR") + QStringLiteral(")");
        // A blank code is logged once and skipped with continue, so it does not also fail the
        // digit test.
        if (conta.trimmed().isEmpty()) {
            c.msg.Log(arquivo, QStringLiteral("Código Reduzido da Conta Bancária não informado."), resolver, linha);
            erro = true;
            continue;
        }
        // Logs once for each non-digit character, so "12A4B" produces two identical messages for
        // the same row.
        for (const QChar ch : conta) {
            if (ch < QChar('0') || ch > QChar('9')) {
                c.msg.Log(arquivo, QStringLiteral("Código Reduzido da Conta Bancária possui valor diferente de número."), resolver, linha);
                erro = true;
            }
        }
    }
    // Reads every branch. A null UF falls back to the first EST found in CADCLI, so the UF test
    // fails only when that fallback is also empty.
    const auto agencias = c.lookup(QStringLiteral(
        "SELECT DISTINCT A.AGENCIA, A.NOMEAGENCIA, A.CODCIDADE AS IBGE, COALESCE(A.UF, (SELECT FIRST 1 X.EST FROM CADCLI X)) AS UF "
        "FROM AGENCIA A ORDER BY 1, 2, 3, 4"));
    // Restarted so that branch messages are numbered from 1, separately from the account messages.
    linha = 0;
    for (const db::Row& r : agencias) {
        ++linha;
        const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTA CORRENTE - CADASTRO DE AGÊNCIA ") + CR
            + QStringLiteral(" (AGÊNCIA Nº: ") + col(r, "AGENCIA") + QStringLiteral("  DESCRIÇÃO: ") + col(r, "NOMEAGENCIA")
            + QStringLiteral(")");
        if (col(r, "IBGE").trimmed().isEmpty()) {
            c.msg.Log(arquivo, QStringLiteral("Código do IBGE não informado no cadastro de Agência."), resolver, linha);
            erro = true;
        }
        if (col(r, "UF").trimmed().isEmpty()) {
            c.msg.Log(arquivo, QStringLiteral("UF não informado no cadastro de Agência."), resolver, linha);
            erro = true;
        }
    }
    return erro;
}

Layout contaBancaria()
{
    Layout l;
    l.name = QStringLiteral("ContaBancaria");
    // Selects the entity's bank accounts that have not been sent yet. It excludes ledgers 3111 and
    // 3114 and accounts closed before the exercise. AGENCIA keeps the first four characters
    // without '-', IBGE takes five characters starting at position 3 of CODCIDADE, and TIPO is the
    // constant '99'.
    l.query = [](const RunContext& ctx) {
        // The opening sends the accounts opened before the exercise; a month
        // those opened in it or in a later month of the year. Not sent twice.
        const QString data = ctx.abertura()
            ? QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) < ? ")
            : QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) = ? AND EXTRACT(MONTH FROM A.DTLAN) >= ? ");
        // Parameters follow the order of the '?' in the text: entity, exercise start, year, and,
        // for a month run only, the month. For month 3, accounts opened in months 3 to 12 of the
        // year qualify.
        QVariantList p{ctx.IDPESSOA, inicioExercicio(ctx), ctx.Mexer.toInt()};
        if (!ctx.abertura())
            p << ctx.mes.toInt();
        return LayoutQuery{
            QStringLiteral(
                "SELECT DISTINCT A.CONTA, A.BANCO, REPLACE(SUBSTRING(A.AGENCIA FROM 1 FOR 4), '-', '') AS AGENCIA, A.CONTAC, "
                "A.VINCODIGO AS FONTE, '99' AS TIPO, COALESCE(C.UF, (SELECT FIRST 1 X.EST FROM CADCLI X)) AS UF, "
                "SUBSTRING(C.CODCIDADE FROM 3 FOR 5) AS IBGE, CAST(A.DTLAN AS DATE) AS DTABERTURA, A.NOME_COMPLETO AS NOME "
                "FROM DESCON A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA LEFT JOIN AGENCIA C ON C.AGENCIA = A.AGENCIA "
                "WHERE A.BALCO NOT LIKE '3111%' AND A.BALCO NOT LIKE '3114%' AND B.CODAUDESP = ? "
                "AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= ?)")
                + data,
            p};
    };
    // Fields in output order. Because 3114 accounts are excluded, campoContaMovimento normally
    // sends each account's own stripped code.
    l.fields = {
        idpessoa(),
        campoContaMovimento("CONTA"),
        coluna("BANCO", "N", 3),
        coluna("AGENCIA", "S", 7),
        coluna("CONTAC", "S", 14),
        coluna("FONTE", "S", 5),
        coluna("IBGE", "N", 5),
        coluna("UF", "S", 2),
        nomeado("NOME", calculado("S", 80, [](const db::Row& r, RowContext&) { return col(r, "NOME").left(80); })),
        comoGravado("TIPO", "N", 2),
        coluna("DTABERTURA", "DTRACO", 10),
    };
    // An account goes to the court once: marked sent with the file that carries it.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // Runs for each written row and marks the raw CONTA as sent. Together with the ENVIADO_TCE
        // filter in the query, this keeps the account out of later files.
        c.exec(QStringLiteral("UPDATE DESCON Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CONTA = ?"), {r.value(QStringLiteral("CONTA"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// Opening balances

const QString kSaldo = QStringLiteral(
    "ABS(CAST(COALESCE(SUM(A.DEBIT), 0) AS NUMERIC(14,2)) - CAST(COALESCE(SUM(A.CREDI), 0) AS NUMERIC(14,2))) AS SALDO ");

Layout saldoAnteriorContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("SaldoAnteriorContaBancaria");
    l.query = [](const RunContext& ctx) {
        // Opening bank balances come from the year's CONDIA_TCE entries with IE 0 or 1, on
        // financial ('F') ledgers under 1111 other than 1111101, for accounts opened before the
        // year and still open at its start. kSaldo gives |debit − credit|, for example debit 500
        // and credit 800 give 300. The side is carried by NATUR from CONPLA_TCE.
        return LayoutQuery{
            QStringLiteral("SELECT D.CONTA, P.D_C AS NATUR, A.BALCO, ") + kSaldo
                + QStringLiteral(
                    "FROM CONDIA_TCE A JOIN TABEMPRESA E ON E.EMPRESA = A.UG "
                    "JOIN CONPLA_TCE P ON P.BALCO = A.BALCO AND P.IDENTIFICADOR_SUP_FINAN = 'F' "
                    "JOIN DESCON D ON D.CONTA = A.CONTA "
                    "WHERE E.CODAUDESP = ? AND EXTRACT(YEAR FROM A.DATAE) = ? AND A.IE IN (0, 1) "
                    "AND A.BALCO LIKE '1111%' AND A.BALCO NOT LIKE '1111101%' "
                    "AND EXTRACT(YEAR FROM D.DTLAN) < ? AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?) "
                    "GROUP BY D.CONTA, P.D_C, A.BALCO ORDER BY 1, 2, 3"),
            {ctx.IDPESSOA, ctx.Mexer.toInt(), ctx.Mexer.toInt(), inicioExercicio(ctx)}};
    };
    // Fields are written as: entity, account, the twelve ledger pieces, the year twice, nature and
    // balance.
    l.fields = {idpessoa(), campoContaMovimento("CONTA")};
    dividirConta(l.fields, "BALCO", "N");
    l.fields.insert(l.fields.end(), {ano(), ano(), comoGravado("NATUR", "S", 1), coluna("SALDO", "V", 16)});
    return l;
}

Layout saldoAnteriorCaixa()
{
    Layout l;
    l.name = QStringLiteral("SaldoAnteriorCaixa");
    // Cash opening balances use ledgers under 1111101, grouped by nature, source (VINCODIGO) and
    // ledger. The EXISTS test drops entries whose source is not in VINCODIGO without multiplying
    // rows as a join could. Parameters: entity, year, exercise start.
    l.query = [](const RunContext& ctx) {
        // A code kept under several groups must not count an entry twice.
        return LayoutQuery{
            QStringLiteral("SELECT P.D_C AS NATUR, A.VINCODIGO AS FONTE, A.BALCO, ") + kSaldo
                + QStringLiteral(
                    "FROM CONDIA_TCE A JOIN TABEMPRESA E ON E.EMPRESA = A.UG "
                    "JOIN CONPLA_TCE P ON P.BALCO = A.BALCO "
                    "JOIN DESCON D ON D.CONTA = A.CONTA "
                    "WHERE E.CODAUDESP = ? AND EXTRACT(YEAR FROM A.DATAE) = ? AND A.IE IN (0, 1) "
                    "AND A.BALCO LIKE '1111101%' AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?) "
                    "AND EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINCODIGO = A.VINCODIGO) "
                    "GROUP BY P.D_C, A.VINCODIGO, A.BALCO ORDER BY 1, 2, 3"),
            {ctx.IDPESSOA, ctx.Mexer.toInt(), inicioExercicio(ctx)}};
    };
    l.fields = {idpessoa()};
    dividirConta(l.fields, "BALCO", "N");
    // The source sits between the two years and the nature, in line with the grouping columns of
    // the query.
    l.fields.insert(l.fields.end(), {ano(), ano(), coluna("FONTE", "S", 5), comoGravado("NATUR", "S", 1), coluna("SALDO", "V", 16)});
    return l;
}

// ---------------------------------------------------------------------------
// Daily movements

LayoutQuery doMes(const RunContext& ctx, const char* tabela, const char* ordem)
{
    // Reads every column of the table for the entity, month and year. The table and order column
    // are spliced into the SQL text, while the month is bound as given and the year as an integer.
    return LayoutQuery{QStringLiteral("SELECT A.* FROM %1 A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? ORDER BY A.%2")
                           .arg(QString::fromLatin1(tabela), QString::fromLatin1(ordem)),
                       {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}};
}

// The bank balances up to the month, shown (never run) with the diagnostic
// SQL of the bank files: it rides along as a comment of their query, its
// markers answering to the entity, the month and the year.
QString comMemoSaldoAnterior(const QString& sql)
{
    return sql
        + QStringLiteral(
              "\n/* ***** SALDO ANTERIOR DE CONTA CORRENTE ***** \n"
              "SELECT A.CONTA, A.BALCO_TCE, SUM(A.DEBIT) AS DEBIT, SUM(A.CREDI) AS CREDI, SUM(A.CREDI) - SUM(A.DEBIT) AS DIF, "
              "CASE WHEN SUM(A.CREDI) - SUM(A.DEBIT) > 0 THEN 'C' WHEN SUM(A.CREDI) - SUM(A.DEBIT) = 0 THEN 'X' ELSE 'D' END AS TIPO "
              "FROM PR_MOVIMENTODIARIOBANCO A WHERE A.IDPESSOA = ? AND A.MES <= ? AND A.ANO = ? GROUP BY A.CONTA, A.BALCO_TCE \n*/");
}

Layout movimentoDiarioCaixa()
{
    Layout l;
    l.name = QStringLiteral("MovimentoDiarioCaixa");
    l.query = [](const RunContext& ctx) {
        // Cash movements of the month, ordered by CODIGO.
        LayoutQuery q = doMes(ctx, "PR_MOVIMENTODIARIOCAIXA", "CODIGO");
        // Amounts that were never given count as zero.
        q.sql.replace(QStringLiteral("SELECT A.*"), QStringLiteral("SELECT A.*, COALESCE(A.CREDI, 0) AS VCREDI, COALESCE(A.DEBIT, 0) AS VDEBIT"));
        return q;
    };
    // Here CODIGO is 9 wide and the year comes from the row's own ANO column, unlike the bank
    // file.
    l.fields = {idpessoa(), coluna("CODIGO", "N", 9), coluna("ANO", "N", 4)};
    // The ledger pieces of the movement are written as strings ("S") in this file.
    dividirConta(l.fields, "BALCO_TCE", "S");
    l.fields.insert(l.fields.end(), {
                                        coluna("ANOAPLIC", "N", 4),
                                        coluna("VINCODIGO", "S", 5),
                                        coluna("DTLAN", "DTRACO", 10),
                                        aparado("TIPOOPER", "N", 2),
                                        coluna("TIPODOCFINAN", "N", 2),
                                        coluna("NUMDOC", "S", 20),
                                        coluna("DTDOC", "DTRACO", 10),
                                        opcional("IDPESSOA_CONTRA", "S", 7),
                                        coluna("VCREDI", "V", 16),
                                        coluna("VDEBIT", "V", 16),
                                    });
    // The counterpart ledger's twelve pieces follow the amounts. They are empty when
    // BALCO_TCE_CONTRA is missing.
    dividirConta(l.fields, "BALCO_TCE_CONTRA", "S");
    // The counterpart's year is written only when its ledger is informed. A blank or "0"
    // counterpart gives an empty year instead of Mexer.
    l.fields.push_back(nomeado("Mexer", pronto("N", 4, [](const db::Row& r, RowContext& c) {
        return informado(col(r, "BALCO_TCE_CONTRA")) ? format::Ret(QStringLiteral("N"), c.run.Mexer, 4) : QString();
    })));
    // The creditor account is optional, so it is empty when the column is blank or "0".
    l.fields.push_back(opcional("CONTACREDOR", "S", 9));
    return l;
}

Layout movimentoDiarioContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("MovimentoDiarioContaBancaria");
    l.query = [](const RunContext& ctx) {
        // Bank movements of the month, ordered by CODIGO. The diagnostic memo is appended after
        // the replace, so the replace works on the main query only.
        LayoutQuery q = doMes(ctx, "PR_MOVIMENTODIARIOBANCO", "CODIGO");
        q.sql.replace(QStringLiteral("SELECT A.*"), QStringLiteral("SELECT A.*, COALESCE(A.CREDI, 0) AS VCREDI, COALESCE(A.DEBIT, 0) AS VDEBIT"));
        q.sql = comMemoSaldoAnterior(q.sql);
        return q;
    };
    // CODIGO is 10 wide here. The year comes from the run, and the account goes through
    // contaMovimento.
    l.fields = {idpessoa(), coluna("CODIGO", "N", 10), ano(), campoContaMovimento("CONTA")};
    // The ledger pieces are numeric ("N") here, unlike the cash file.
    dividirConta(l.fields, "BALCO_TCE", "N");
    l.fields.insert(l.fields.end(), {ano(), coluna("DTLAN", "DTRACO", 10), aparado("TIPOOPER", "N", 2), coluna("VCREDI", "V", 16),
                                     coluna("VDEBIT", "V", 16)});
    return l;
}

// Shared by the bank and cash reversal files; each registration passes its own file name and
// table.
Layout estorno(const char* nome, const char* tabela)
{
    Layout l;
    l.name = QString::fromLatin1(nome);
    // The table name is copied into a QString and captured by value, so the lambda does not depend
    // on the caller's const char* after this call returns.
    const QString t = QString::fromLatin1(tabela);
    l.query = [t](const RunContext& ctx) {
        // Converted back to Latin-1 for doMes. The QByteArray lives until the end of the full
        // expression, which covers the call.
        LayoutQuery q = doMes(ctx, t.toLatin1().constData(), "CODIGO");
        q.sql.replace(QStringLiteral("SELECT A.*"), QStringLiteral("SELECT A.*, COALESCE(A.CREDI, 0) AS VCREDI, COALESCE(A.DEBIT, 0) AS VDEBIT"));
        return q;
    };
    // CODORIG and ANOORIG identify the movement being reversed. The amounts use the COALESCE
    // aliases, so a missing amount is written as zero.
    l.fields = {
        idpessoa(),
        coluna("CODIGO", "S", 15),
        coluna("ANO", "N", 4),
        coluna("CODORIG", "S", 10),
        coluna("ANOORIG", "N", 4),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VCREDI", "V", 16),
        coluna("VDEBIT", "V", 16),
        coluna("MOTIVO", "S", 250),
    };
    return l;
}

// ---------------------------------------------------------------------------
// Creditors' bank accounts

bool ContaBancariaCredor_MSG(const db::Row& r, RowContext& c)
{
    // Validates one creditor account row; each missing field is logged separately at the row's
    // sequence number c.SEQ.
    const QString arquivo = QStringLiteral("ContaBancariaCredor");
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE FORNECEDOR\\CONTA BANCÁRIA ") + CR
        + QStringLiteral(" (FORNECEDOR Nº ") + col(r, "CODIF") + QStringLiteral(" CONTA BANCÁRIA Nº ") + col(r, "CONTA")
        + QStringLiteral(")");
    bool erro = false;
    if (col(r, "IBGE").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Código do IBGE não informado no cadastro de Conta Bancária do Fornecedor."), resolver, c.SEQ);
        erro = true;
    }
    if (col(r, "UF").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("UF não informado no cadastro de Conta Bancária do Fornecedor."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

Layout contaBancariaCredor()
{
    Layout l;
    l.name = QStringLiteral("ContaBancariaCredor");
    // Accounts without a number get theirs before the file reads them; the
    // numbers are kept whether or not the file completes.
    l.beforeQuery = [](RowContext& c) { PREENCHE_SEQCONTACREDOR(c.attachment()); };
    // Has no parameters: every creditor account not yet sent is read, whatever the entity or
    // month. TIPODOC maps CODTIP 1 to 3 and 2 to 2, and leaves other values null. AGE keeps the
    // raw branch for the update, while AGENCIA is the trimmed form that is sent.
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral(
            "SELECT A.SEQ_ORDCRO AS IDCONTA, A.CONTA, A.UF, A.CODIF, A.AGENCIA AS AGE, A.BANCO, "
            "REPLACE(SUBSTRING(A.AGENCIA FROM 1 FOR 4), '-', '') AS AGENCIA, "
            "REPLACE(REPLACE(REPLACE(B.INSMF, '.', ''), '-', ''), '/', '') AS CNPJCREDOR, "
            "SUBSTRING(A.CODCIDADE FROM 3 FOR 5) AS IBGE, "
            "CASE B.CODTIP WHEN 1 THEN 3 WHEN 2 THEN 2 END AS TIPODOC "
            "FROM DESFOR_BANCO A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
            "WHERE COALESCE(A.ENVIADO_TCE, 'N') <> 'S'"),
                           {}};
    };
    // IDCONTA is the SEQ_ORDCRO that beforeQuery fills, written as stored.
    l.fields = {
        idpessoa(),
        comoGravado("IDCONTA", "N", 9),
        coluna("BANCO", "N", 3),
        comoGravado("AGENCIA", "S", 7),
        comoGravado("CONTA", "S", 14),
        comoGravado("TIPODOC", "N", 2),
        comoGravado("CNPJCREDOR", "S", 15),
        comoGravado("IBGE", "N", 5),
        coluna("UF", "S", 2),
    };
    // Rows are checked with ContaBancariaCredor_MSG, which logs a missing IBGE code or UF.
    l.validate = ContaBancariaCredor_MSG;
    // A missing bank, branch or account number still matches its own row, so
    // the account is not sent again every month.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // Matches on the raw AGE and not on the sent AGENCIA, because the table stores the raw
        // branch. IS NOT DISTINCT FROM treats two NULLs as equal.
        c.exec(QStringLiteral("UPDATE DESFOR_BANCO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIF IS NOT DISTINCT FROM ? "
                              "AND Z.BANCO IS NOT DISTINCT FROM ? AND Z.AGENCIA IS NOT DISTINCT FROM ? "
                              "AND Z.CONTA IS NOT DISTINCT FROM ?"),
               {r.value(QStringLiteral("CODIF")), r.value(QStringLiteral("BANCO")), r.value(QStringLiteral("AGE")),
                r.value(QStringLiteral("CONTA"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// Deactivation and treasurer

Layout desativacaoContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("DesativacaoContaBancaria");
    // Accounts whose closing date falls in the run's month and year, with ledgers 3111 and 3114
    // excluded. IDCONTA is stripped in SQL and not passed through contaMovimento. Parameters:
    // entity, month, year.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral(
            "SELECT REPLACE(REPLACE(D.CONTA, '.', ''), '-', '') AS IDCONTA, D.DATA_ENCERRA FROM DESCON D") + kEntidade
                + QStringLiteral("WHERE D.BALCO NOT LIKE '3111%' AND D.BALCO NOT LIKE '3114%' "
                                 "AND EXTRACT(MONTH FROM D.DATA_ENCERRA) = ? AND EXTRACT(YEAR FROM D.DATA_ENCERRA) = ? ORDER BY D.CONTA"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {idpessoa(), coluna("IDCONTA", "S", 10), coluna("DATA_ENCERRA", "DTRACO", 10)};
    return l;
}

// The entity's accounts that a treasurer answers for, each under the account
// it moves through (an investment account through its ordinary account).
const QString kResponsavel = QStringLiteral(
    "SELECT DISTINCT COALESCE(CASE WHEN D.BALCO LIKE '3114%' THEN (SELECT FIRST 1 X.CONTA FROM DESCON X "
    "WHERE X.EMPRESA = D.EMPRESA AND X.CONTAC = D.CONTAC AND X.BALCO NOT LIKE '3114%' ORDER BY X.CONTA) END, D.CONTA) AS CONTA, "
    "E.EMPRESA, REPLACE(REPLACE(REPLACE(E.CPF_TESOU, '.', ''), '-', ''), '/', '') AS CPF, "
    "E.INIMANDATO_TESOU AS DTINI%1 FROM DESCON D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA AND E.CODAUDESP = ? "
    "WHERE D.BALCO NOT LIKE '3111%' AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?)%2");

// Shared validation for both treasurer files. The closing date is required only when comFim is
// set. Messages go under the running layout's name, taken from c.layout.
bool tesoureiro(const db::Row& r, RowContext& c, bool comFim)
{
    const QString arquivo = c.layout;
    const QString resolver = QStringLiteral("MÓDULO Vestra - CADASTRO DE ENTIDADES ") + CR + QStringLiteral(" (ENTIDADE Nº ")
        + col(r, "EMPRESA") + QStringLiteral(")");
    bool erro = false;
    if (comFim && col(r, "DTFIM").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Data final do mandato do Tesoureiro não informada."), resolver, c.SEQ);
        erro = true;
    }
    if (col(r, "DTINI").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Data de início de mandato do Tesoureiro não informada."), resolver, c.SEQ);
        erro = true;
    }
    if (col(r, "CPF").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("CPF do Tesoureiro não informado."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

// Opening of a responsibility: the end of the mandate is not checked.
bool ResponsavelContaBancaria_MSG(const db::Row& r, RowContext& c) { return tesoureiro(r, c, false); }
// Closing of a responsibility: the end of the mandate is also required.
bool BaixaResponsavelContaBancaria_MSG(const db::Row& r, RowContext& c) { return tesoureiro(r, c, true); }

Layout responsavelContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("ResponsavelContaBancaria");
    l.query = [](const RunContext& ctx) {
        // kResponsavel maps a 3114 account to the lowest non-3114 CONTA of the same company with
        // the same CONTAC, or keeps its own code if there is none. DISTINCT then merges it with
        // its partner. The first placeholder is empty, and the second adds only the ordering.
        // Parameters: entity, exercise start.
        return LayoutQuery{kResponsavel.arg(QString(), QStringLiteral(" ORDER BY 1, 2, 3, 4")), {ctx.IDPESSOA, inicioExercicio(ctx)}};
    };
    // The mandate start year becomes the first of January of that year.
    l.fields = {idpessoa(), campoContaMovimento("CONTA"), coluna("CPF", "S", 15), anoMandato("DTINI", "-01-01")};
    l.validate = ResponsavelContaBancaria_MSG;
    return l;
}

Layout baixaResponsavelContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("BaixaResponsavelContaBancaria");
    // The first placeholder adds DTFIM and TIPOBAIXA '1'. The second compares the literal '12'
    // with the bound month text, so only a month given exactly as "12" returns rows. Parameters:
    // entity, exercise start, month.
    l.query = [](const RunContext& ctx) {
        // The treasurer's responsibility ends with the year: rows only in December.
        return LayoutQuery{kResponsavel.arg(QStringLiteral(", E.FIMMANDATO_TESOU AS DTFIM, '1' AS TIPOBAIXA"),
                                            QStringLiteral(" AND '12' = ? ORDER BY 1, 2, 3, 4, 5")),
                           {ctx.IDPESSOA, inicioExercicio(ctx), ctx.mes}};
    };
    // The mandate end year becomes the 31st of December. MOTIVO is always written empty.
    l.fields = {
        idpessoa(),
        campoContaMovimento("CONTA"),
        coluna("CPF", "S", 15),
        anoMandato("DTINI", "-01-01"),
        anoMandato("DTFIM", "-12-31"),
        coluna("TIPOBAIXA", "N", 2),
        nomeado("MOTIVO", calculado("S", 250, [](const db::Row&, RowContext&) { return QString(); })),
    };
    l.validate = BaixaResponsavelContaBancaria_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// Monthly totals and statement balances

Layout movimentoMensalContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("MovimentoMensalContaBancaria");
    // Movements are taken by their own DTLAN. Reversals are taken by the reversal's DTLAN but
    // joined back to the original movement for the account and ledger. UNION ALL keeps equal rows,
    // so both are summed. Each half binds entity, month and year, hence p + p.
    l.query = [](const RunContext& ctx) {
        const QString filtro = QStringLiteral(
            " WHERE D.BALCO NOT LIKE '3111%' AND EXTRACT(MONTH FROM %1.DTLAN) = ? AND EXTRACT(YEAR FROM %1.DTLAN) = ? ");
        const QVariantList p{ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()};
        return LayoutQuery{
            QStringLiteral("SELECT X.CONTA, X.MES, X.BALCO_TCE, COALESCE(SUM(X.CREDI), 0) AS CREDI, COALESCE(SUM(X.DEBIT), 0) AS DEBIT "
                           "FROM (SELECT M.CONTA, M.MES, D.BALCO_TCE, M.CREDI, M.DEBIT FROM PR_MOVIMENTODIARIOBANCO M "
                           "JOIN DESCON D ON D.CONTA = M.CONTA")
                + kEntidade + filtro.arg(QStringLiteral("M"))
                + QStringLiteral(
                    "UNION ALL SELECT M.CONTA, R.MES, D.BALCO_TCE, R.CREDI, R.DEBIT FROM PR_MOVIMENTODIARIOBANCOEST R "
                    "JOIN PR_MOVIMENTODIARIOBANCO M ON M.ORDCAIREG = R.ORDCAIREG_ORIG AND M.IDPESSOA = R.IDPESSOA "
                    "JOIN DESCON D ON D.CONTA = M.CONTA")
                + kEntidade + filtro.arg(QStringLiteral("R"))
                + comMemoSaldoAnterior(QStringLiteral(") X GROUP BY X.CONTA, X.MES, X.BALCO_TCE ORDER BY 1, 2, 3")),
            p + p};
    };
    l.fields = {idpessoa(), campoContaMovimento("CONTA")};
    dividirConta(l.fields, "BALCO_TCE", "S");
    // Credits and debits are written as magnitudes after the account, ledger pieces, year, month
    // and year.
    l.fields.insert(l.fields.end(), {ano(), coluna("MES", "N", 2), ano(), valorSemSinal("CREDI"), valorSemSinal("DEBIT")});
    return l;
}

Layout saldoMensalExtratoBancario()
{
    Layout l;
    l.name = QStringLiteral("SaldoMensalExtratoBancario");
    l.query = [](const RunContext& ctx) {
        const int a = ctx.Mexer.toInt();
        const int m = ctx.mes.toInt();
        // The day comes from format::PegaDia for the run's month and year. The resulting date is
        // the argument of the CONCILIA procedure.
        const QDate fim(a, m, format::PegaDia(ctx.mes, ctx.Mexer).toInt());
        // Sums the statement balance of group 5 per account and balance type ('2' for 3114
        // investment, '1' otherwise). A sum of −250.50 gives TIPONAT 'C' and SALDO 250.50, and
        // zero gives 'X'. The date is bound first because CONCILIA(?) comes first in the text.
        return LayoutQuery{
            QStringLiteral(
                "SELECT A.CONTA, CASE WHEN D.BALCO LIKE '3114%' THEN '2' ELSE '1' END AS TIPOSALDO, "
                "CASE WHEN SUM(A.SALDOBANCO) > 0 THEN 'D' WHEN SUM(A.SALDOBANCO) < 0 THEN 'C' ELSE 'X' END AS TIPONAT, "
                "CAST(ABS(COALESCE(SUM(A.SALDOBANCO), 0)) AS NUMERIC(18,2)) AS SALDO "
                "FROM CONCILIA(?) A JOIN DESCON D ON D.CONTA = A.CONTA")
                + kEntidade
                + QStringLiteral("WHERE A.GRUPO = 5 AND D.BALCO NOT LIKE '3111%' AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?) "
                                 "GROUP BY 1, 2 ORDER BY 1, 2"),
            {fim, ctx.IDPESSOA, inicioExercicio(ctx)}};
    };
    l.fields = {
        idpessoa(),
        campoContaMovimento("CONTA"),
        coluna("TIPOSALDO", "N", 2),
        nomeado("MES", calculado("N", 2, [](const db::Row&, RowContext& c) { return c.run.mes; })),
        ano(),
        coluna("TIPONAT", "S", 1),
        coluna("SALDO", "V", 16),
    };
    return l;
}

// ---------------------------------------------------------------------------
// CompensacaoMovimento

Layout compensacaoMovimento()
{
    Layout l;
    l.name = QStringLiteral("CompensacaoMovimento");
    // The four branches share one column shape, and each branch binds entity, month and year. The
    // commitment ledger falls back to 'X', so a missing commitment passes NOT LIKE '2188%' and
    // fails LIKE '2188%'.
    l.query = [](const RunContext& ctx) {
        // The account of the commitment an instalment pays.
        const QString contaEmpenho = QStringLiteral(
            "COALESCE((SELECT FIRST 1 G.BALCO FROM DESPES P JOIN DESDIS G ON G.FICHA = P.FICHA WHERE P.PKEMP = %1.PKEMP), 'X')");
        // Payment-order rows of the entity's non-3111 accounts conciliated in the run's month and
        // year. %1 receives each branch's extra joins before WHERE.
        const QString base = QStringLiteral(
            " FROM ORDCAI A JOIN DESCON D ON D.CONTA = A.CONTA") + kEntidade
            + QStringLiteral("%1 WHERE D.BALCO NOT LIKE '3111%' AND") + kSemSaldoBalanco
            + QStringLiteral("AND EXTRACT(MONTH FROM A.DTCONCILIA) = ? AND EXTRACT(YEAR FROM A.DTCONCILIA) = ? ");
        const QString mov = QStringLiteral(" JOIN PR_MOVIMENTODIARIOBANCO M ON M.ORDCAIREG = A.REG AND M.IDPESSOA = E.CODAUDESP ");
        // KIND tags the branch for ordering. SEQ carries a month number as text.
        const QString sel = QStringLiteral("SELECT %1 AS KIND, A.REG, CAST(M.CODIGO AS VARCHAR(15)) AS SEQ_CAIXABANCO, A.DTCONCILIA, "
                                           "CAST(%2 AS VARCHAR(4)) AS SEQ, CAST(%3 AS NUMERIC(18,2)) AS VALOR");
        // A missing conciliation date gives 0. Branch 1 adds one, so a reversal conciliated in
        // month 4 gets SEQ "5".
        const QString mesConc = QStringLiteral("COALESCE(EXTRACT(MONTH FROM A.DTCONCILIA), 0)");
        // Uses the debit when it is nonzero, and otherwise the credit, with 0 when both are
        // missing.
        const QString valorOrdem = QStringLiteral("CASE WHEN COALESCE(A.DEBIT, 0) <> 0 THEN A.DEBIT ELSE COALESCE(A.CREDI, 0) END");
        const QString semDescon = QStringLiteral(" AND COALESCE(A.CHEQN, 'X') NOT CONTAINING 'DESCON' ");
        // KIND 1: reversals, reached through the reversal row to the original movement by CODORIG
        // and ANOORIG. Unlike the other branches the value is not made absolute, and the
        // commitment must not be under 2188.
        const QString a =
            sel.arg(QStringLiteral("1"), mesConc + QStringLiteral(" + 1"), valorOrdem)
            + base.arg(QStringLiteral(" JOIN PR_MOVIMENTODIARIOBANCOEST R ON R.ORDCAIREG = A.REG AND R.IDPESSOA = E.CODAUDESP "
                                      "JOIN PR_MOVIMENTODIARIOBANCO M ON M.IDPESSOA = R.IDPESSOA AND M.CODIGO = R.CODORIG AND M.ANO = R.ANOORIG "))
            + semDescon + QStringLiteral(" AND ") + contaEmpenho.arg(QStringLiteral("M")) + QStringLiteral(" NOT LIKE '2188%' ");
        // KIND 2: ordinary movements that are not discounts, whose cheque does not contain
        // 'DESCON' and whose commitment is not under 2188.
        const QString b = sel.arg(QStringLiteral("2"), mesConc, QStringLiteral("ABS(") + valorOrdem + QStringLiteral(")")) + base.arg(mov)
            + QStringLiteral(" AND COALESCE(M.DESCONTO, 'N') <> 'S' ") + semDescon + QStringLiteral(" AND ")
            + contaEmpenho.arg(QStringLiteral("M")) + QStringLiteral(" NOT LIKE '2188%' ");
        // KIND 3: discount movements of operation type 17 whose commitment is under 2188.
        const QString c = sel.arg(QStringLiteral("3"), mesConc, QStringLiteral("ABS(") + valorOrdem + QStringLiteral(")")) + base.arg(mov)
            + QStringLiteral(" AND M.DESCONTO = 'S' AND TRIM(M.TIPOOPER) = '17' ") + semDescon + QStringLiteral(" AND ")
            + contaEmpenho.arg(QStringLiteral("M")) + QStringLiteral(" LIKE '2188%' ");
        // KIND 4: discounts of any other operation type whose cheque contains 'DESCON'. The value
        // comes from the movement row instead of the payment order, and there is no commitment
        // test.
        const QString d = sel.arg(QStringLiteral("4"), mesConc,
                                  QStringLiteral("ABS(CASE WHEN COALESCE(M.DEBIT, 0) <> 0 THEN M.DEBIT ELSE COALESCE(M.CREDI, 0) END)"))
            + base.arg(mov) + QStringLiteral(" AND M.DESCONTO = 'S' AND TRIM(COALESCE(M.TIPOOPER, '')) <> '17' "
                                             "AND COALESCE(A.CHEQN, 'X') CONTAINING 'DESCON' ");
        QVariantList p{ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()};
        // Ordered by branch, then conciliation date, then payment-order REG.
        return LayoutQuery{QStringLiteral("SELECT * FROM (") + a + QStringLiteral(" UNION ALL ") + b + QStringLiteral(" UNION ALL ") + c
                               + QStringLiteral(" UNION ALL ") + d + QStringLiteral(") X ORDER BY X.KIND, X.DTCONCILIA, X.REG"),
                           p + p + p + p};
    };
    l.fields = {
        idpessoa(), coluna("SEQ_CAIXABANCO", "S", 15), anoComoGravado(), coluna("SEQ", "S", 4), coluna("DTCONCILIA", "DTRACO", 10),
        coluna("VALOR", "V", 16),
    };
    return l;
}

// ---------------------------------------------------------------------------
// ConciliacaoBancaria

// A value as the log shows it: two decimals with a decimal comma.
QString valorLog(const db::Row& r, const char* coluna)
{
    // Formats with width 0 and then turns every '.' into ','. This text is used only inside the
    // log hint.
    QString v = format::Ret(QStringLiteral("V"), r.text(QString::fromLatin1(coluna)), 0);
    return v.replace(QChar('.'), QChar(','));
}

// Checks the document type and document number of a reconciliation row. Both are logged when both
// are missing.
bool Conciliacao_MSG(const db::Row& r, RowContext& c)
{
    const QString arquivo = QStringLiteral("Conciliacao");
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONCILIAÇÃO ") + CR + QStringLiteral(" (DOCUMENTO Nº: ")
        + col(r, "CHEQN") + CR + QStringLiteral(" NOME: ") + col(r, "DESCRICAO") + CR + QStringLiteral(" CONTA: ") + col(r, "CONTA")
        + CR + QStringLiteral(" VALOR: ") + valorLog(r, "VALOR") + CR + QStringLiteral(" DATA: ") + col(r, "DATAOPERACAO")
        + QStringLiteral(")");
    bool erro = false;
    if (col(r, "TIPODOCFINAN").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Tipo de Documento Financeiro não informado."), resolver, c.SEQ);
        erro = true;
    }
    if (col(r, "CHEQN").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Número de Documento não informado."), resolver, c.SEQ);
        erro = true;
    }
    return erro;
}

Layout conciliacaoBancaria()
{
    Layout l;
    l.name = QStringLiteral("ConciliacaoBancaria");
    l.query = [](const RunContext& ctx) {
        // SEQINT is SEQ cast to an integer for the output, and VVALOR gives zero for a missing
        // amount. The rows are still ordered by the original SEQ.
        return LayoutQuery{QStringLiteral("SELECT A.*, CAST(A.SEQ AS INTEGER) AS SEQINT, COALESCE(A.VALOR, 0) AS VVALOR "
                                          "FROM VESTRA_CONCILIACAO A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.EXERC = ? ORDER BY A.SEQ"),
                           {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}};
    };
    // The year is written twice as stored, once for the item and once after the bank movement
    // sequence.
    l.fields = {
        idpessoa(),
        coluna("SEQINT", "S", 9),
        anoComoGravado(),
        campoContaMovimento("CONTA"),
        coluna("MES", "N", 2),
        comoGravado("TIPO", "N", 2),
        coluna("DATAOPERACAO", "DTRACO", 10),
        opcional("TIPODOCFINAN", "S", 2),
        opcional("CHEQN", "S", 15),
        opcional("SEQ_CONTABANC", "S", 15),
        anoComoGravado(),
        coluna("VVALOR", "V", 16),
        coluna("DESCRICAO", "S", 100),
    };
    l.validate = Conciliacao_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// RegularizacaoMovimentoDiarioContaBancaria

QString origem(const QString& tipoOper)
{
    // Trimmed before the test, so " 5 " selects the transfer label. Any code other than 1, 2, 5 or
    // 7 is labelled as a payment order.
    const QString t = tipoOper.trimmed();
    if (t == QStringLiteral("1") || t == QStringLiteral("2"))
        return QStringLiteral(" LANÇAMENTO DE RECEITAS ");
    if (t == QStringLiteral("5"))
        return QStringLiteral(" TRANSFERÊNCIA ENTRE CONTAS ");
    if (t == QStringLiteral("7"))
        return QStringLiteral(" TRANSFERÊNCIA/REPASSE ");
    return QStringLiteral(" ORDEM DE PAGAMENTO ");
}

bool RegularizacaoMovimentoDiarioContaBancaria_MSG(const db::Row& r, RowContext& c, const QString& tipoIdpessoa)
{
    const QString arquivo = QStringLiteral("RegularizacaoMovimentoDiarioContaBancaria");
    // The label names the registry screen the hint points to, chosen from the movement's operation
    // type.
    const QString label = origem(col(r, "TIPO_OPER"));
    const QString tipoDoc = col(r, "TIPODOCFINAN").trimmed();
    const QString resto = CR + QStringLiteral(" CONTA: ") + col(r, "CONTA") + CR + QStringLiteral(" NOME: ") + col(r, "NOME") + CR
        + QStringLiteral(" DATA: ") + col(r, "DTLAN") + QStringLiteral(")");
    // Two hint variants: comDoc shows the document number and comTipo shows the document type.
    // Each check picks the one for the other field.
    const QString comDoc = QStringLiteral(" (LANÇAMENTO Nº: ") + col(r, "LANC") + CR + QStringLiteral(" DOCUMENTO Nº: ") + col(r, "CHEQN") + resto;
    const QString comTipo = QStringLiteral(" (LANÇAMENTO Nº: ") + col(r, "LANC") + CR + QStringLiteral(" TIPO DOC. Nº: ")
        + col(r, "TIPODOCFINAN") + resto;
    const QString cadastro = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE ") + label + CR;
    bool erro = false;
    if (tipoDoc.isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Tipo de Documento Financeiro não informado."), cadastro + comDoc, c.SEQ);
        erro = true;
    }
    if (col(r, "CHEQN").trimmed().isEmpty()) {
        c.msg.Log(arquivo, QStringLiteral("Número de Documento não informado."), cadastro + comTipo, c.SEQ);
        erro = true;
    }
    // The trimmed type is tested against the standard table whether or not it was blank.
    if (!validation::inCodeTable(validation::TIPODOCFINAN_TCE, tipoDoc)) {
        c.msg.Log(arquivo, QStringLiteral("Tipo de Documento Financeiro inexistente na tabela padrão do TCE."), cadastro + comTipo, c.SEQ);
        erro = true;
    }
    // Applies only when the run's entity type is "2": a transfer or repasse (operation 7) must use
    // document type 13.
    if (tipoIdpessoa == QStringLiteral("2") && col(r, "TIPO_OPER").trimmed() == QStringLiteral("7") && tipoDoc != QStringLiteral("13")) {
        c.msg.Log(arquivo, QStringLiteral("Tipo de Documento Financeiro deve ser 13 - Crédito/Depósito Recebido."),
                  QStringLiteral(" MÓDULO CONTAS - TRANSFERÊNCIA/REPASSE ") + label + CR + comDoc, c.SEQ);
        erro = true;
    }
    return erro;
}

Layout regularizacaoMovimentoDiarioContaBancaria()
{
    Layout l;
    l.name = QStringLiteral("RegularizacaoMovimentoDiarioContaBancaria");
    l.query = [](const RunContext& ctx) {
        // The parameters appear in this order: entity (kEntidade), year (M.ANO), month, year,
        // which matches p. %1 takes each branch's joins between the movement join and WHERE.
        const QString base = QStringLiteral(
            " FROM ORDCAI A JOIN DESCON D ON D.CONTA = A.CONTA") + kEntidade
            + QStringLiteral("JOIN PR_MOVIMENTODIARIOBANCO M ON M.ORDCAIREG = A.REG AND M.IDPESSOA = E.CODAUDESP AND M.ANO = ? %1 "
                             "WHERE D.BALCO NOT LIKE '3111%' AND")
            + kSemSaldoBalanco + QStringLiteral("AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? ");
        // Columns every selection gives, in one shape.
        const QString sel = QStringLiteral(
            "SELECT %1 AS KIND, A.CONTA, M.CODIGO AS SEQ, D.BALCO_TCE AS CONTACONTABIL, CAST(%2 AS VARCHAR(20)) AS LANC, "
            "CAST(%3 AS VARCHAR(7)) AS IDORIGEMDESTINO, A.NOME, CAST(%4 AS VARCHAR(20)) AS CHEQN, "
            "CAST(%5 AS VARCHAR(10)) AS TIPODOCFINAN, CAST(%6 AS VARCHAR(12)) AS CONTATRANSF, CAST(%7 AS VARCHAR(20)) AS CONTABILTRANSF, "
            "A.DTLAN, CAST(%8 AS VARCHAR(15)) AS SEQ_BANCOCREDOR, CAST(%9 AS VARCHAR(20)) AS CNPJCREDOR, "
            "CAST(%10 AS VARCHAR(2)) AS TIPODOC, M.TIPOOPER AS TIPO_OPER");
        // An SQL empty-string literal, used for the columns a branch does not supply.
        const QString vazio = QStringLiteral("''");
        // Gives the entity code of a transfer's company; %1 selects the origin or the destination
        // company.
        const QString entidadeDe = QStringLiteral("(SELECT FIRST 1 Z.CODAUDESP FROM TABEMPRESA Z WHERE Z.EMPRESA = TE.%1)");
        // Per payment order, the first of its instalments (lowest commitment)
        // and the first whose commitment is a transfer between entities. Both
        // depend on the commitment alone, so the lowest PKEMP is the first row.
        // Read as one grouped pass over the instalments and joined by the
        // order (every cheque's order has a row): a subquery per cheque would
        // read the instalments whole for each cheque when the database has no
        // index on SUBORD.ORDPG, which the product does not declare.
        const QString primeiraParcela = QStringLiteral(
            "JOIN (SELECT U.ORDPG, MIN(U.PKEMP) AS PK_CREDOR, MIN(U.PK_TRANSF) AS PK_TRANSF FROM ("
            "SELECT S.ORDPG, S.PKEMP, CASE WHEN P.TRANSFENTIDADE IS NOT NULL THEN S.PKEMP END AS PK_TRANSF "
            "FROM SUBORD S JOIN DESPES P ON P.PKEMP = S.PKEMP "
            "UNION ALL SELECT X.ORDPG, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER) FROM CHEQORD X) U "
            "GROUP BY U.ORDPG) H ON H.ORDPG = C.ORDPG ");

        // KIND 1: transfers between accounts. The cheque and document type come from the payment
        // order, with the transfer's values as fallback. CONTATRANSF is the destination unless its
        // ledger is under 3111; a missing destination account makes the CASE fall to ''.
        const QString a =
            sel.arg(QStringLiteral("1"), QStringLiteral("A.NTRANSF"), vazio, QStringLiteral("COALESCE(A.CHEQN, T.CHEQN)"),
                    QStringLiteral("COALESCE(A.TIPODOCFINAN, T.TIPODOCFINAN)"),
                    QStringLiteral("CASE WHEN DD.BALCO NOT LIKE '3111%' THEN T.CONTADESTINO ELSE '' END"), QStringLiteral("DD.BALCO_TCE"),
                    vazio, vazio, vazio)
            + base.arg(QStringLiteral("JOIN TRANSFERENCIA T ON T.NTRANSF = A.NTRANSF LEFT JOIN DESCON DD ON DD.CONTA = T.CONTADESTINO"));
        // KIND 2: receipts from another entity's transfer. IDORIGEMDESTINO is the origin company's
        // entity code.
        const QString b =
            sel.arg(QStringLiteral("2"), QStringLiteral("TE.CODIGO"), entidadeDe.arg(QStringLiteral("EMPRESAORIG")),
                    QStringLiteral("COALESCE(A.CHEQN, TE.CHEQUE)"), QStringLiteral("A.TIPODOCFINAN"), vazio, vazio, vazio, vazio, vazio)
            + base.arg(QStringLiteral("JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE JOIN TRANSFENTIDADE TE ON TE.CODIGO = O.TRANSFENTIDADE"));
        // KIND 3: cheques whose order has an instalment on a transfer commitment. MIN skips the
        // NULLs added from CHEQORD, and the inner join on PT drops orders without a transfer
        // instalment. IDORIGEMDESTINO is the destination entity.
        const QString c =
            sel.arg(QStringLiteral("3"), QStringLiteral("TE.CODIGO"), entidadeDe.arg(QStringLiteral("EMPRESADEST")), QStringLiteral("A.CHEQN"),
                    QStringLiteral("A.TIPODOCFINAN"), vazio, vazio, vazio, vazio, vazio)
            + base.arg(QStringLiteral("JOIN CHEQORD C ON C.CHEQORD = A.CHEQORD AND C.CONTA = A.CONTA ") + primeiraParcela
                       + QStringLiteral("JOIN DESPES PT ON PT.PKEMP = H.PK_TRANSF JOIN TRANSFENTIDADE TE ON TE.CODIGO = PT.TRANSFENTIDADE"));
        // KIND 4: receipts not tied to a transfer. CHEQN is 'DESCONTO' when the revenue is linked
        // to a commitment, and otherwise the cheque or the entry number. Discount receipts on 2188
        // ledgers are excluded.
        const QString d =
            sel.arg(QStringLiteral("4"), QStringLiteral("R.NLANC"), vazio,
                    QStringLiteral("CASE WHEN R.PKEMP IS NOT NULL THEN 'DESCONTO' ELSE COALESCE(R.CHEQUE, CAST(R.NLANC AS VARCHAR(20))) END"),
                    QStringLiteral("A.TIPODOCFINAN"), vazio, vazio, vazio, vazio, vazio)
            + base.arg(QStringLiteral("JOIN ORDCRE O ON O.ORDCRE = A.ORDCRE AND O.TRANSFENTIDADE IS NULL "
                                      "JOIN RECEIT R ON R.NLANC = O.NLANC JOIN RECDIS RD ON RD.FICHA = R.FICHA"))
            + QStringLiteral(" AND NOT (R.PKEMP IS NOT NULL AND COALESCE(RD.BALCO, '') LIKE '2188%') ");
        // KIND 5: ordinary payments with a positive cheque value and no transfer instalment. A
        // 'DESCON' cheque takes the document type of the order's first other cheque. The
        // creditor's bank sequence, CNPJ and type come from the first instalment's creditor;
        // CODTIP 1 maps to '3', 2 to '2', and anything else to ''.
        const QString e =
            sel.arg(QStringLiteral("5"), QStringLiteral("C.ORDPG"), vazio, QStringLiteral("A.CHEQN"),
                    QStringLiteral("CASE WHEN COALESCE(A.CHEQN, '') = 'DESCON' THEN (SELECT FIRST 1 X.TIPODOCFINAN FROM CHEQORD X "
                                   "WHERE X.ORDPG = C.ORDPG AND COALESCE(X.CHEQN, 'X') <> 'DESCON' ORDER BY X.CHEQORD, X.CONTA) "
                                   "ELSE A.TIPODOCFINAN END"),
                    vazio, vazio,
                    QStringLiteral("(SELECT FIRST 1 DB.SEQ_ORDCRO FROM DESFOR_BANCO DB WHERE DB.CODIF = F.CODIF "
                                   "AND DB.BANCO = C.DESFOR_BANCO AND DB.AGENCIA = C.DESFOR_AGENCIA AND DB.CONTA = C.DESFOR_CONTA "
                                   "ORDER BY DB.SEQ_ORDCRO)"),
                    QStringLiteral("REPLACE(REPLACE(REPLACE(F.INSMF, '.', ''), '-', ''), '/', '')"),
                    QStringLiteral("TRIM(CASE F.CODTIP WHEN 1 THEN '3' WHEN 2 THEN '2' ELSE '' END)"))
            + base.arg(QStringLiteral("JOIN CHEQORD C ON C.CHEQORD = A.CHEQORD AND C.CONTA = A.CONTA ") + primeiraParcela
                       + QStringLiteral("LEFT JOIN DESPES PC ON PC.PKEMP = H.PK_CREDOR LEFT JOIN DESFOR F ON F.CODIF = PC.CODIF"))
            + QStringLiteral(" AND C.VALOR > 0 AND H.PK_TRANSF IS NULL ");
        QVariantList p{ctx.IDPESSOA, ctx.Mexer.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()};
        // Each of the five branches binds the same four values. Rows are ordered by movement code
        // and then branch.
        return LayoutQuery{QStringLiteral("SELECT * FROM (") + a + QStringLiteral(" UNION ALL ") + b + QStringLiteral(" UNION ALL ") + c
                               + QStringLiteral(" UNION ALL ") + d + QStringLiteral(" UNION ALL ") + e
                               + QStringLiteral(") X ORDER BY X.SEQ, X.KIND"),
                           p + p + p + p + p};
    };
    // SEQ is written twice, 9 and 10 wide, with the year after each.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 9),
        ano(),
        coluna("SEQ", "N", 10),
        ano(),
        coluna("TIPODOCFINAN", "N", 2),
        coluna("CHEQN", "S", 20),
        coluna("DTLAN", "DTRACO", 10),
        coluna("IDORIGEMDESTINO", "S", 7),
        nomeado("conta de transferencia", calculado("S", 7, [](const db::Row& r, RowContext& c) {
            const QString conta = col(r, "CONTATRANSF");
            // A blank transfer account is written empty. Any other value goes through
            // contaMovimento, so an investment destination is sent under its partner, here in a
            // field 7 wide.
            return conta.trimmed().isEmpty() ? QString() : contaMovimento(c, conta);
        })),
    };
    // The destination ledger's twelve pieces are empty when CONTABILTRANSF is blank.
    dividirConta(l.fields, "CONTABILTRANSF", "S");
    l.fields.insert(l.fields.end(), {
                                        nomeado("Mexer", pronto("N", 4, [](const db::Row& r, RowContext& c) {
                                            // Only a blank test is used here, so a destination
                                            // ledger of "0" still gets the year, unlike with
                                            // informado.
                                            return col(r, "CONTABILTRANSF").trimmed().isEmpty()
                                                ? QString()
                                                : format::Ret(QStringLiteral("N"), c.run.Mexer, 4);
                                        })),
                                        coluna("TIPODOC", "S", 2),
                                        coluna("CNPJCREDOR", "S", 15),
                                        coluna("SEQ_BANCOCREDOR", "S", 9),
                                        coluna("DTLAN", "DTRACO", 10),
                                    });
    l.validate = [](const db::Row& r, RowContext& c) {
        // Passes the run's entity type, which drives the document-type-13 rule for transfers.
        return RegularizacaoMovimentoDiarioContaBancaria_MSG(r, c, c.run.TIPO_IDPESSOA);
    };
    return l;
}

} // namespace

void registerTesouraria(LayoutRegistry& registry)
{
    // Layouts are registered in this order, with the account file's entity-wide check right after
    // the account file.
    registry.add(contaBancaria());
    // ContaBancaria_MSG is registered as a check of the TES module under the ContaBancaria file.
    // It takes no row, unlike the validate callbacks.
    registry.addCheck(CheckEntry{validation::LogModule::TES, QStringLiteral("ContaBancaria_MSG"), QStringLiteral("ContaBancaria"), false,
                                 ContaBancaria_MSG});
    registry.add(saldoAnteriorContaBancaria());
    registry.add(saldoAnteriorCaixa());
    registry.add(movimentoDiarioCaixa());
    registry.add(movimentoDiarioContaBancaria());
    registry.add(contaBancariaCredor());
    registry.add(desativacaoContaBancaria());
    // Registered through vazio with only its name; this file builds no query or fields for it.
    registry.add(vazio("ReversaoDesativacaoContaBancaria"));
    registry.add(responsavelContaBancaria());
    registry.add(baixaResponsavelContaBancaria());
    registry.add(movimentoMensalContaBancaria());
    // One estorno builder serves both reversal files, the bank one here and the cash one below,
    // each with its own table.
    registry.add(estorno("EstornoMovimentoDiarioContaBancaria", "PR_MOVIMENTODIARIOBANCOEST"));
    registry.add(saldoMensalExtratoBancario());
    registry.add(estorno("EstornoMovimentoDiarioCaixa", "PR_MOVIMENTODIARIOCAIXAEST"));
    registry.add(compensacaoMovimento());
    registry.add(conciliacaoBancaria());
    registry.add(regularizacaoMovimentoDiarioContaBancaria());
}

} // namespace vestra::remessa
