// Accounting files I: chart, monthly movement, journal and revenue.
#include "remessa/layouts/AllLayouts.h"

#include "db/Attachment.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "shell/DataModule.h"
#include "validation/TMSG.h"

#include <map>

namespace vestra::remessa {

namespace {

// Carriage return placed inside log texts to break a message or its remedy into separate lines.
const QString CR = QStringLiteral("\r");

// Reads a column as text, with the column name given as a Latin-1 C string.
QString col(const db::Row& r, const char* nome) { return r.text(QString::fromLatin1(nome)); }

// ---------------------------------------------------------------------------
// Account and revenue codes written piece by piece

// A revenue code "1112.04.31.00.00" as eight fields: the first four digits one
// each, then the four groups of two (the dots are skipped).
std::vector<FieldSpec> receitaEmPartes(const char* coluna)
{
    // Start offsets and widths of the eight pieces. For "1112.04.31.00.00", offsets 0 to 3 give
    // "1", "1", "1", "2", and offsets 5, 8, 11 and 14 give "04", "31", "00", "00". The dots at
    // offsets 4, 7, 10 and 13 fall between the pieces. On a shorter code, mid returns a short or
    // empty piece rather than failing.
    static const int inicio[8] = {0, 1, 2, 3, 5, 8, 11, 14};
    static const int largura[8] = {1, 1, 1, 1, 2, 2, 2, 2};
    const QString nome = QString::fromLatin1(coluna);
    std::vector<FieldSpec> campos;
    for (int i = 0; i < 8; ++i) {
        const int de = inicio[i], n = largura[i];
        // The lambda captures the column name, offset and width by value, because each field must
        // keep its own slice after the loop variables are gone.
        FieldSpec f{QString(), QStringLiteral("N"), n, [nome, de, n](const db::Row& r, RowContext&) { return r.text(nome).mid(de, n); }};
        // Each piece gets a distinct name, "CODRE parte 1" through "CODRE parte 8", so messages
        // and field lists can tell them apart.
        f.name = QStringLiteral("%1 parte %2").arg(nome).arg(i + 1);
        campos.push_back(std::move(f));
    }
    return campos;
}

// The exercise year comes from the run's Mexer, not from the row, so it is the same on every line
// of a file.
FieldSpec exercicio()
{
    return nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
}

// Moves the extra fields onto the end of the list, keeping their order after those already there.
void inserir(std::vector<FieldSpec>& campos, std::vector<FieldSpec> mais)
{
    for (auto& f : mais)
        campos.push_back(std::move(f));
}

// The pieces of BALCO named as the chart's query names them.
const char* const kPartesSql =
    "SUBSTRING(A.BALCO FROM 1 FOR 1) AS CLASSE, SUBSTRING(A.BALCO FROM 2 FOR 1) AS GRUPO, "
    "SUBSTRING(A.BALCO FROM 3 FOR 1) AS SUBGRUPO, SUBSTRING(A.BALCO FROM 4 FOR 1) AS TITULO, "
    "SUBSTRING(A.BALCO FROM 5 FOR 1) AS SUBTITULO, SUBSTRING(A.BALCO FROM 6 FOR 2) AS ITEM, "
    "SUBSTRING(A.BALCO FROM 8 FOR 2) AS SUBITEM, SUBSTRING(A.BALCO FROM 10 FOR 2) AS N8, "
    "SUBSTRING(A.BALCO FROM 12 FOR 2) AS N9, SUBSTRING(A.BALCO FROM 14 FOR 2) AS N10, "
    "SUBSTRING(A.BALCO FROM 16 FOR 2) AS N11, SUBSTRING(A.BALCO FROM 18 FOR 2) AS N12";

// The names and widths must match the aliases and SUBSTRING lengths in kPartesSql: five pieces of
// one digit, then seven of two digits. Changing one side without the other shifts every later
// field. For example, BALCO "1234501" yields CLASSE "1", GRUPO "2", SUBGRUPO "3", TITULO "4",
// SUBTITULO "5" and ITEM "01".
std::vector<FieldSpec> partesNomeadas()
{
    std::vector<FieldSpec> campos;
    for (const char* nome : {"CLASSE", "GRUPO", "SUBGRUPO", "TITULO", "SUBTITULO"})
        campos.push_back(coluna(nome, "N", 1));
    for (const char* nome : {"ITEM", "SUBITEM", "N8", "N9", "N10", "N11", "N12"})
        campos.push_back(coluna(nome, "N", 2));
    return campos;
}

// ---------------------------------------------------------------------------
// PlanoContabil

Layout planoContabil()
{
    Layout l;
    l.name = QStringLiteral("PlanoContabil");
    // The query takes no parameters and lists only accounts not yet marked 'S'; a null ENVIADO_TCE
    // counts as not sent. For a TIPO other than 'A', the debit/credit, nature and
    // financial-indicator columns come from the _T variants.
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral("SELECT A.BALCO, ") + QString::fromLatin1(kPartesSql) + QStringLiteral(
            ", A.TITCO AS NOME, A.ESCRITURACAO, A.TIPO_CONTROLE, "
            "CASE WHEN A.TIPO <> 'A' THEN A.D_C_T ELSE A.D_C END AS D_C, "
            "CASE WHEN A.TIPO <> 'A' THEN A.GRUPO_T ELSE A.GRUPO END AS NATUR_INFO, "
            "CASE WHEN A.TIPO <> 'A' THEN A.ISF_T ELSE A.IDENTIFICADOR_SUP_FINAN END AS SUPFINAN "
            "FROM CONPLA_TCE A WHERE COALESCE(A.ENVIADO_TCE,'N') <> 'S' ORDER BY A.BALCO"), {}};
    };
    // The account pieces follow the entity identifier, and the name and attributes follow the
    // pieces.
    l.fields = {idpessoa()};
    inserir(l.fields, partesNomeadas());
    inserir(l.fields, {exercicio(), coluna("NOME", "S", 100), comoGravado("D_C", "S", 1), coluna("ESCRITURACAO", "S", 1),
                       comoGravado("NATUR_INFO", "S", 2), comoGravado("SUPFINAN", "S", 1),
                       comoGravado("TIPO_CONTROLE", "S", 10)});
    // An account goes to the court once: marked sent with the file that
    // carries it (the mark commits with the file, or not at all).
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // The mark is keyed by the row's BALCO, so every chart row with that code is marked
        // together.
        c.exec(QStringLiteral("UPDATE CONPLA_TCE Z SET Z.ENVIADO_TCE = 'S' WHERE Z.BALCO = ?"), {r.text(QStringLiteral("BALCO"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// MovimentoContabilMensal

Layout movimentoContabilMensal()
{
    Layout l;
    l.name = QStringLiteral("MovimentoContabilMensal");
    l.query = [](const RunContext& ctx) {
        // The debits and credits of the entity's journal are summed per account, year, month,
        // movement kind, ISF and TIPOVARIA. COALESCE writes 0 where a sum is null. The parameters
        // follow the order of the three placeholders: entity, period, year.
        return LayoutQuery{QStringLiteral(
            "SELECT A.IDPESSOA, A.BALCO, A.ANO, A.MES, A.TIPOMOV, A.ISF, A.TIPOVARIA, "
            "COALESCE(CAST(SUM(A.DEBIT) AS NUMERIC(14,2)), 0) AS DEBIT, "
            "COALESCE(CAST(SUM(A.CREDI) AS NUMERIC(14,2)), 0) AS CREDI "
            "FROM PR_DIARIOCONTABILIDADE A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
            "GROUP BY A.IDPESSOA, A.BALCO, A.ANO, A.MES, A.TIPOMOV, A.ISF, A.TIPOVARIA "
            "ORDER BY A.IDPESSOA, A.BALCO, A.ANO, A.MES, A.TIPOMOV, A.ISF, A.TIPOVARIA"),
            {ctx.IDPESSOA, ctx.periodo, ctx.Mexer.toInt()}};
    };
    l.fields = {idpessoa()};
    // The account is written in pieces between the entity identifier and the exercise year.
    inserir(l.fields, contaEmPartes("BALCO"));
    inserir(l.fields, {exercicio(), coluna("MES", "N", 2), comoGravado("TIPOMOV", "N", 2), comoGravado("ISF", "N", 1),
                       comoGravado("TIPOVARIA", "N", 2),
                       coluna("DEBIT", "V", 16), coluna("CREDI", "V", 16)});
    return l;
}

// ---------------------------------------------------------------------------
// Opening balances of deposits and realizable assets

QString saldoAnteriorSql(const char* condicaoConta)
{
    // condicaoConta is spliced into the text as SQL, so it must be a complete condition on alias
    // A; the only bound value is CODAUDESP. Balances are the January entries of the CADCLI year on
    // accounts the chart marks 'F'. SALDO is the absolute difference, so debits 100 and credits
    // 250 go out as 150. FORN_TIPO 1 becomes TIPODOC 3, 2 stays 2, and any other value gives null.
    // ORDER BY 1, 2, 3, 4 sorts by FONTE, BALCO, CNPJCREDOR and TIPODOC.
    return QStringLiteral(
               "SELECT A.VINCODIGO AS FONTE, A.BALCO, "
               "REPLACE(REPLACE(REPLACE(A.FORN_IDENT,'.',''),'-',''),'/','') AS CNPJCREDOR, "
               "CASE WHEN A.FORN_TIPO = 1 THEN 3 WHEN A.FORN_TIPO = 2 THEN 2 END AS TIPODOC, ")
        + QString::fromLatin1(kPartesSql)
        + QStringLiteral(
               ", ABS(COALESCE(CAST(SUM(A.DEBIT) AS NUMERIC(14,2)), 0) - COALESCE(CAST(SUM(A.CREDI) AS NUMERIC(14,2)), 0)) AS SALDO "
               "FROM CONDIA_TCE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG INNER JOIN CONPLA_TCE C ON C.BALCO = A.BALCO "
               "WHERE B.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = 1 "
               "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT FIRST 1 MEXER FROM CADCLI) AND A.IE IN (0,1) AND ")
        + QString::fromUtf8(condicaoConta)
        + QStringLiteral(
               " AND C.IDENTIFICADOR_SUP_FINAN = 'F' "
               "GROUP BY A.VINCODIGO, A.BALCO, REPLACE(REPLACE(REPLACE(A.FORN_IDENT,'.',''),'-',''),'/',''), "
               "CASE WHEN A.FORN_TIPO = 1 THEN 3 WHEN A.FORN_TIPO = 2 THEN 2 END "
               "ORDER BY 1, 2, 3, 4");
}

// A creditor that is blank or only spaces logs one message under the file's name, pointing at the
// account, and returns true. Any other creditor returns false without logging.
bool saldoSemCredor(const QString& arquivo, const db::Row& r, RowContext& c)
{
    if (!col(r, "CNPJCREDOR").trimmed().isEmpty())
        return false;
    c.msg.Log(arquivo, QStringLiteral("Fornecedor não informado no lançamento contábil ou não possui CPF/CNPJ em seu cadastro."),
              QStringLiteral("MÓDULO DIÁRIO/RAZÃO - LANÇAMENTOS INICIAIS") + CR + QStringLiteral(" (CONTA CONTÁBIL: ")
                  + col(r, "BALCO") + QStringLiteral(")"),
              c.SEQ);
    return true;
}

// Builds both opening-balance files, which share one query shape and field list. They differ only
// in the account condition and in `quarto`, the fourth field, which carries the source.
Layout saldoAnterior(const char* nome, const char* condicaoConta, FieldSpec quarto)
{
    Layout l;
    l.name = QString::fromLatin1(nome);
    // The SQL is built once per layout and captured by value. Each run then only binds the entity.
    const QString sql = saldoAnteriorSql(condicaoConta);
    l.query = [sql](const RunContext& ctx) { return LayoutQuery{sql, {ctx.IDPESSOA}}; };
    // SEQ is the row counter of the context, written as text. "ano anterior" is the exercise minus
    // one: Mexer "2024" gives 2023.
    l.fields = {
        idpessoa(),
        nomeado("SEQ", calculado("S", 9, [](const db::Row&, RowContext& c) { return QString::number(c.SEQ); })),
        exercicio(),
        std::move(quarto),
        nomeado("ano anterior", calculado("N", 4, [](const db::Row&, RowContext& c) { return QString::number(c.run.Mexer.toInt() - 1); })),
    };
    // The account pieces come from the aliases kPartesSql adds to the query, and the exercise year
    // is written a second time after them.
    inserir(l.fields, partesNomeadas());
    inserir(l.fields, {exercicio(), coluna("TIPODOC", "S", 2), coluna("CNPJCREDOR", "S", 15), coluna("SALDO", "V", 16)});
    // The file name is copied into the lambda so the validation does not refer to the Layout it is
    // built in.
    const QString arquivo = l.name;
    l.validate = [arquivo](const db::Row& r, RowContext& c) { return saldoSemCredor(arquivo, r, c); };
    return l;
}

// Deposit accounts are those whose code starts with 2188.
Layout saldoExercicioAnteriorContaDeposito()
{
    // Deposits are sent under the court's single source of deposits.
    return saldoAnterior("SaldoExercicioAnteriorContaDeposito", "A.BALCO LIKE '2188%'",
                         nomeado("FONTE", calculado("S", 5, [](const db::Row&, RowContext&) { return QStringLiteral("094"); })));
}

// Realizable assets are class 1 accounts except those starting 111 or 114. "1131..." passes, while
// "1112..." is left out. The source is read from the row's FONTE.
Layout saldoExercicioAnteriorRealizavel()
{
    return saldoAnterior("SaldoExercicioAnteriorRealizavel",
                         "SUBSTRING(A.BALCO FROM 1 FOR 1) = '1' AND SUBSTRING(A.BALCO FROM 1 FOR 3) <> '111' "
                         "AND SUBSTRING(A.BALCO FROM 1 FOR 3) <> '114'",
                         coluna("FONTE", "S", 5));
}

// ---------------------------------------------------------------------------
// DiarioContabilidade

// The court's events (product event -> entity event), read once per run from
// the court's chart database.
using EventosPcasp = std::map<QString, QString>;

// The loader runs only when the cache has no entry under this key. It reads through a read-only
// transaction on the chart connection and commits it once the rows are read. Keys are the trimmed
// EVENTO; values are the first four characters of CODIGOAUDESP. Because rows are sorted by ANO
// within each event, the entry kept is the one from the earliest year.
const EventosPcasp& eventosPcasp(RowContext& c)
{
    return c.cache().get<EventosPcasp>(QStringLiteral("Contabil.EventosPCASP"), [&c] {
        EventosPcasp ev;
        db::Attachment& att = c.dm.conexaoPCASP();
        db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
        const auto rows = db::queryAll(att, tra, QStringLiteral(
            "SELECT EVENTO, EVENTO_TCE, SUBSTRING(CODIGOAUDESP FROM 1 FOR 4) AS EVENTOENTIDADE FROM EVENTOS_PCASP "
            "WHERE UF = 'PR' AND ANO >= 2013 ORDER BY EVENTO, ANO"));
        for (const auto& r : rows)
            ev.emplace(r.text(0).trimmed(), r.text(2)); // the first row of an event wins
        tra.commit();
        return ev;
    });
}

// Returns a pointer into the cached map, or null when the trimmed EVENTOKOVA has no entry.
const QString* eventoEntidade(const db::Row& r, RowContext& c)
{
    const auto& ev = eventosPcasp(c);
    const auto it = ev.find(col(r, "EVENTOKOVA").trimmed());
    return it == ev.end() ? nullptr : &it->second;
}

Layout diarioContabilidade()
{
    Layout l;
    l.name = QStringLiteral("DiarioContabilidade");
    // Fills the event cache before the rows are read, so field formatting and validation only look
    // it up.
    l.beforeQuery = [](RowContext& c) { eventosPcasp(c); };
    l.query = [](const RunContext& ctx) {
        // One template serves both halves. %1 picks the amount column and %2 the nature letter, so
        // a posting appears as a debit or a credit according to its TIPONATUR. Each half has three
        // placeholders, hence six parameters. ORDER BY 2, 9 sorts by CODIGO, then TIPONATUR.
        const QString parte = QStringLiteral(
            "SELECT A.IDPESSOA, A.CODIGO, A.ANO, A.DTLAN, A.TIPOMOV, A.ISF, A.BALCO, A.ANOAPLIC, A.TIPONATUR, "
            "CAST(A.%1 AS NUMERIC(14,2)) AS VALOR, A.EVENTOTCE, A.EVENTOKOVA, A.LANC_FECHADO, A.HISTO, A.TIPOVARIA "
            "FROM PR_DIARIOCONTABILIDADE A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? AND A.TIPONATUR = '%2'");
        return LayoutQuery{parte.arg(QStringLiteral("DEBIT"), QStringLiteral("D")) + QStringLiteral(" UNION ALL ")
                               + parte.arg(QStringLiteral("CREDI"), QStringLiteral("C")) + QStringLiteral(" ORDER BY 2, 9"),
                           {ctx.IDPESSOA, ctx.periodo, ctx.Mexer.toInt(), ctx.IDPESSOA, ctx.periodo, ctx.Mexer.toInt()}};
    };
    // IDPESSOA is read from the row here, not through idpessoa().
    l.fields = {coluna("IDPESSOA", "S", 7), coluna("CODIGO", "N", 9), coluna("ANO", "N", 4), coluna("DTLAN", "DTRACO", 10),
                comoGravado("TIPOMOV", "N", 2), comoGravado("ISF", "N", 1)};
    inserir(l.fields, contaEmPartes("BALCO"));
    inserir(l.fields, {coluna("ANOAPLIC", "N", 4), comoGravado("TIPONATUR", "S", 1), coluna("VALOR", "V", 16), coluna("EVENTOTCE", "N", 4),
                       nomeado("evento da entidade", calculado("N", 4,
                                 [](const db::Row& r, RowContext& c) {
                                     const QString* e = eventoEntidade(r, c);
                                     // An event absent from the map writes an empty field. The
                                     // validation below reports that case only when an event was
                                     // given.
                                     return e ? *e : QString(QStringLiteral(""));
                                 })),
                       coluna("LANC_FECHADO", "N", 15), coluna("HISTO", "S", 500), comoGravado("TIPOVARIA", "N", 2)});
    // A blank event passes without a message. A non-blank event with no mapping logs under this
    // file and returns true.
    l.validate = [](const db::Row& r, RowContext& c) {
        const QString evento = col(r, "EVENTOKOVA");
        if (evento.trimmed().isEmpty() || eventoEntidade(r, c))
            return false;
        c.msg.Log(QStringLiteral("DiarioContabilidade"),
                  QStringLiteral("Evento Contábil da Entidade não informado ou não configurado nos Eventos Contábeis. "),
                  QStringLiteral("ENTRE EM CONTATO COM O SUPORTE KOVA. (EVENTO KOVA Nº ") + evento + QStringLiteral(")"), c.SEQ);
        return true;
    };
    return l;
}

// ---------------------------------------------------------------------------
// Revenue collected and reversed

// Collections of the month per code, source and month: positive postings
// (`sinal` "> 0") or reversals ("< 0", sent as a positive amount).
QString arrecadacaoSql(bool estorno)
{
    // %1 negates the sum for reversals, so reversals of -50 and -30 sum to -80 and are sent as 80.
    // %2 picks the sign of the postings kept. The code is B.CODRE when the origin code exists in
    // RECTAB with TIPO 'S', and CODRE_ORIGEM otherwise. Only distributions with EXTRA 'N' are
    // kept, and codes starting 95 are skipped. The two placeholders are the entity and the month.
    // PARTE 1 tags these rows so a union can sort them first.
    return QStringLiteral(
               "SELECT 1 AS PARTE, X.CODRE, X.FONTE, X.MES, COALESCE(%1CAST(SUM(X.VAREC) AS NUMERIC(18,2)), 0) AS VAREC FROM ("
               "SELECT CASE WHEN Z.CODRE IS NOT NULL THEN B.CODRE ELSE C.CODRE_ORIGEM END AS CODRE, B.VINCODIGO AS FONTE, "
               "EXTRACT(MONTH FROM A.DTLAN) AS MES, A.VAREC "
               "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA "
               "LEFT JOIN RECTAB Z ON Z.CODRE = C.CODRE_ORIGEM AND Z.TIPO = 'S' "
               "WHERE D.CODAUDESP = ? AND B.EXTRA = 'N' AND A.VAREC %2 0 AND SUBSTRING(B.CODRE FROM 1 FOR 2) <> '95' "
               "AND EXTRACT(MONTH FROM A.DTLAN) = ?) X GROUP BY X.CODRE, X.FONTE, X.MES")
        .arg(estorno ? QStringLiteral("-") : QString(), estorno ? QStringLiteral("<") : QStringLiteral(">"));
}

// Both revenue files share this field list: entity, source, the eight code pieces, year, month and
// amount.
std::vector<FieldSpec> camposReceita()
{
    std::vector<FieldSpec> campos = {idpessoa(), coluna("FONTE", "S", 5)};
    inserir(campos, receitaEmPartes("CODRE"));
    inserir(campos, {exercicio(), coluna("MES", "N", 2), coluna("VAREC", "V", 16)});
    return campos;
}

Layout realizacaoMensalReceitaFonte()
{
    Layout l;
    l.name = QStringLiteral("RealizacaoMensalReceitaFonte");
    // Deductions take their code from the distribution named by FICHADEDUZ and their source from
    // the collecting entry's own distribution. "1112.04.31.00.00" becomes "9112.04.31.00.00". Each
    // half binds the entity and the month, giving four parameters. ORDER BY 1 puts all collections
    // (PARTE 1) before all deductions (PARTE 2).
    l.query = [](const RunContext& ctx) {
        // Deductions go out under the deducted code with its first digit
        // replaced by 9, as negative amounts, after the collections.
        const QString deducoes = QStringLiteral(
            "SELECT 2 AS PARTE, X.CODRE, X.FONTE, X.MES, COALESCE(-CAST(SUM(X.VAREC) AS NUMERIC(18,2)), 0) AS VAREC FROM ("
            "SELECT '9' || SUBSTRING(B.CODRE FROM 2) AS CODRE, C.VINCODIGO AS FONTE, EXTRACT(MONTH FROM A.DTLAN) AS MES, A.VAREC "
            "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHADEDUZ INNER JOIN RECDIS C ON C.FICHA = A.FICHA "
            "INNER JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA "
            "WHERE D.CODAUDESP = ? AND B.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DTLAN) = ?) X GROUP BY X.CODRE, X.FONTE, X.MES");
        return LayoutQuery{arrecadacaoSql(false) + QStringLiteral(" UNION ALL ") + deducoes + QStringLiteral(" ORDER BY 1, 2, 3, 4"),
                           {ctx.IDPESSOA, ctx.mes.toInt(), ctx.IDPESSOA, ctx.mes.toInt()}};
    };
    l.fields = camposReceita();
    return l;
}

Layout estornoRealizacaoMensalReceitaFonte()
{
    Layout l;
    l.name = QStringLiteral("EstornoRealizacaoMensalReceitaFonte");
    l.query = [](const RunContext& ctx) {
        // Only the reversal half is used, sorted by code, source and month.
        return LayoutQuery{arrecadacaoSql(true) + QStringLiteral(" ORDER BY 2, 3, 4"), {ctx.IDPESSOA, ctx.mes.toInt()}};
    };
    l.fields = camposReceita();
    return l;
}

// ---------------------------------------------------------------------------
// InscricaoRAP

Layout inscricaoRAP()
{
    Layout l;
    l.name = QStringLiteral("InscricaoRAP");
    l.query = [](const RunContext& ctx) {
        // ANOINSCR is the first CADCLI year, so it is the same on every row. Processed and
        // non-processed amounts are summed per commitment and remainder year, with 0 when the sum
        // is null.
        LayoutQuery q{QStringLiteral(
            "SELECT X.NEMPG, X.ANO_RESTO, X.ANOINSCR, COALESCE(SUM(X.PROCESSADO), 0) AS PROC, "
            "COALESCE(SUM(X.NPROCESSADO), 0) AS NPROC FROM ("
            "SELECT A.NEMPG, A.ANO_RESTO, (SELECT FIRST 1 Y.MEXER FROM CADCLI Y) AS ANOINSCR, A.PROCESSADO, A.NPROCESSADO "
            "FROM FRESPA A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE B.CODAUDESP = ?) X "
            "GROUP BY X.NEMPG, X.ANO_RESTO, X.ANOINSCR ORDER BY X.NEMPG, X.ANO_RESTO, X.ANOINSCR"),
            {ctx.IDPESSOA}};
        q.anterior = true;
        return q;
    };
    // The entity identifier is written twice: first, and again after the remainder year.
    l.fields = {idpessoa(),          coluna("NEMPG", "N", 9), coluna("ANO_RESTO", "N", 4), idpessoa(),
                coluna("ANOINSCR", "N", 4), coluna("PROC", "V", 16), coluna("NPROC", "V", 16)};
    return l;
}

// ---------------------------------------------------------------------------
// EmpenhoXLicitacao

Layout empenhoXLicitacao()
{
    Layout l;
    l.name = QStringLiteral("EmpenhoXLicitacao");
    l.query = [](const RunContext& ctx) {
        // MODALI is the first pattern the bidding text matches, in the order given. "CONCORRÊNCIA"
        // gives 3, and a text matching none gives null. DISTINCT folds the repeats the joins
        // produce. The parameters follow the placeholders: month, year, entity.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, C.CODAUDESP AS IDPESSOA, "
            "F.CODAUDESP AS IDPESSOA_LIC, E.NUMPRO, E.ANO, "
            "CASE WHEN A.LICIT LIKE '%CONVITE%' THEN 1 WHEN A.LICIT LIKE '%TOMADA%' THEN 2 "
            "WHEN A.LICIT LIKE '%CONCORR%' THEN 3 WHEN A.LICIT LIKE '%CONCURSO%' THEN 4 "
            "WHEN A.LICIT LIKE '%LEILÃO%' THEN 5 WHEN A.LICIT LIKE '%PREGÃO%' THEN 6 "
            "WHEN A.LICIT LIKE '%DISPEN%' THEN 7 WHEN A.LICIT LIKE '%INEXIGIB%' THEN 8 END AS MODALI "
            "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
            "INNER JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC INNER JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
            "INNER JOIN TABEMPRESA F ON F.EMPRESA = E.EMPRESA "
            "WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ? "
            "AND C.CODAUDESP = ? ORDER BY 1, 2, 3, 4, 5, 6, 7"),
            {ctx.mes.toInt(), ctx.Mexer.toInt(), ctx.IDPESSOA}};
    };
    // The commitment's entity and the bidding's entity are written as separate fields, each read
    // from its own TABEMPRESA join.
    l.fields = {idpessoa(),
                coluna("NEMPG", "N", 9),
                coluna("ANOEMPENHO", "N", 4),
                coluna("IDPESSOA", "N", 7),
                coluna("IDPESSOA_LIC", "N", 7),
                coluna("NUMPRO", "S", 9),
                coluna("ANO", "N", 4),
                coluna("MODALI", "S", 2)};
    return l;
}

// ---------------------------------------------------------------------------
// MovimentoContabilMensal_INCONS (rules 5107 and 5108)

// The remainders inscribed at the opening must match the journal's opening
// entries on the accounts 5.3.1 (not processed) and 5.3.2 (processed).
bool MovimentoContabilMensal_INCONS(RowContext& c)
{
    // The month and year come from the run and are bound as integers.
    const int mes = c.run.mes.toInt();
    const int ano = c.run.Mexer.toInt();
    // An aggregate with no GROUP BY always returns exactly one row, so front() below always has a
    // row even when no commitment matches.
    const auto empenhos = c.lookup(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN B.RPROC = 'S' THEN A.VADEM END), 0) AS VALOR_PROC, "
        "COALESCE(SUM(CASE WHEN B.RPROC = 'N' THEN A.VADEM END), 0) AS VALOR_NPROC "
        "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
        "WHERE B.EXTRA = 'S' AND B.BALCO LIKE '3211%' AND A.VADEM > 0 AND EXTRACT(MONTH FROM A.DT_INSERIR) = ? "
        "AND EXTRACT(YEAR FROM A.DT_INSERIR) = ? AND C.CODAUDESP = ?"),
        {mes, ano, c.run.IDPESSOA});
    // Journal entries on accounts 531 are typed NPROC and those on 532 PROC. The query yields at
    // most one total per type, and a type with no entries yields no row, so it is not compared at
    // all. The year is the first CADCLI year, not the run's Mexer.
    const auto totais = c.lookup(QStringLiteral(
        "SELECT X.TIPO, COALESCE(SUM(X.DEBIT), 0) - COALESCE(SUM(X.CREDI), 0) AS TOTAL FROM ("
        "SELECT CASE WHEN SUBSTRING(A.BALCO FROM 1 FOR 3) = '531' THEN 'NPROC' ELSE 'PROC' END AS TIPO, A.DEBIT, A.CREDI "
        "FROM CONDIA_TCE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.UG "
        "WHERE B.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
        "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT FIRST 1 MEXER FROM CADCLI) AND A.IE IN (0,1) "
        "AND SUBSTRING(A.BALCO FROM 1 FOR 3) IN ('531','532')) X GROUP BY X.TIPO ORDER BY X.TIPO"),
        {c.run.IDPESSOA, mes});
    const db::Row& e = empenhos.front();
    bool erro = false;
    int linha = 0;
    for (const db::Row& t : totais) {
        ++linha;
        const bool nproc = col(t, "TIPO").trimmed() == QStringLiteral("NPROC");
        const char* coluna = nproc ? "VALOR_NPROC" : "VALOR_PROC";
        const db::Decimal esperado = e.decimal(QString::fromLatin1(coluna));
        const db::Decimal total = t.decimal(QStringLiteral("TOTAL"));
        // Both values are brought to the larger scale before comparing units. 100.5 (scale 1, 1005
        // units) and 100.50 (scale 2, 10050 units) both become 10050 and compare equal.
        const int escala = std::max(esperado.scale, total.scale);
        if (esperado.rescaled(escala).units == total.rescaled(escala).units)
            continue;
        const QString conta = nproc ? QStringLiteral("5.3.1") : QStringLiteral("5.3.2");
        const QString descricao =
            (nproc ? QStringLiteral("REGRA 5107: A soma dos empenhos de Restos a Pagar Não Processados ")
                   : QStringLiteral("REGRA 5108: A soma dos empenhos de Restos a Pagar Processados "))
            + CR + QStringLiteral(" com o valor ") + e.text(QString::fromLatin1(coluna)) + QStringLiteral(" é diferente ") + CR
            + QStringLiteral(" do total de (Débitos - Créditos) das contas ") + conta
            + (nproc ? QStringLiteral(" (Inscrição de RAP Não Processado)") : QStringLiteral(" (Inscrição de RAP Processado)"))
            + QStringLiteral(" com o valor ") + t.text(QStringLiteral("TOTAL")) + QStringLiteral(" contabilizados ") + CR
            + QStringLiteral(" no módulo Diário para o Saldo de Balanço.");
        const QString resolver = QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com ")
            + conta + QStringLiteral(" ") + CR + QStringLiteral("do módulo Diário Razão.") + CR
            + QStringLiteral(" 2 - Verifique os movimentos de empenhos de Restos a Pagar. ");
        // The inconsistency is logged under the monthly movement file, one message per type that
        // differs.
        c.msg.Log(QStringLiteral("MovimentoContabilMensal"), descricao, resolver, linha);
        erro = true;
    }
    return erro;
}

} // namespace

void registerContabil(LayoutRegistry& registry)
{
    // The layouts are added in this order.
    registry.add(planoContabil());
    registry.add(movimentoContabilMensal());
    registry.add(saldoExercicioAnteriorContaDeposito());
    registry.add(saldoExercicioAnteriorRealizavel());
    registry.add(diarioContabilidade());
    registry.add(realizacaoMensalReceitaFonte());
    registry.add(estornoRealizacaoMensalReceitaFonte());
    registry.add(inscricaoRAP());
    registry.add(empenhoXLicitacao());
    // Run by the inconsistency checker only; the monthly movement file itself
    // carries no check.
    registry.addCheck({validation::LogModule::CON, QStringLiteral("MovimentoContabilMensal_INCONS"), QString(), false,
                       MovimentoContabilMensal_INCONS});
}

} // namespace vestra::remessa
