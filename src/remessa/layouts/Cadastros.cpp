// Registry module ("Cadastros"): the first module of every monthly remessa.
#include "remessa/layouts/Cadastros.h"

#include "db/Row.h"
#include "format/DocumentChecks.h"
#include "format/Ret.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/TMSG.h"

#include <QDate>

namespace vestra::remessa {

namespace {

// Carriage return placed inside the "where to fix" texts of this module's log messages, so they
// split across lines.
const QString CR = QStringLiteral("\r");


// ---------------------------------------------------------------------------
// PessoaAM

Layout pessoaAM()
{
    // People and companies of document types 2 and 3 only, which PessoaAM_MSG checks as CPF and
    // CNPJ. The SQL strips '.', '-' and '/' so DOC and CEP arrive as bare digits.
    Layout l;
    l.name = QStringLiteral("PessoaAM");
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral(
            "SELECT A.ENVIADO, A.DTENVIO, A.EXCLUIDO_SIMAM, REPLACE(REPLACE(REPLACE(A.DOC,'.',''),'-',''),'/','') AS \"DOC\" "
            ",A.TIPODOC, A.NOME, A.ENDERECO, A.IBGE, A.UF,  REPLACE(REPLACE(A.cep,'-',''),'.','') AS \"CEP\" FROM PR_PESSOAAM A "
            "WHERE A.TIPODOC IN (2,3)"), {}};
    };
    // CEP is trimmed and cut to eight characters after the SQL removed '-' and '.', so
    // "80.010-000" becomes "80010000". IBGE keeps five characters from the third on, e.g.
    // "1234567" is sent as "34567".
    l.fields = {
        coluna("TIPODOC", "N", 2),
        coluna("DOC", "S", 15),
        coluna("NOME", "S", 100),
        coluna("ENDERECO", "S", 250),
        nomeado("CEP", calculado("N", 8, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("CEP")).trimmed().left(8); })),
        // The court keeps the municipality as the five digits after the state's two.
        nomeado("IBGE", calculado("N", 5, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("IBGE")).mid(2, 5); })),
        coluna("UF", "S", 2),
    };
    // PessoaAM_MSG returns true when it logged at least one problem for the row.
    l.validate = PessoaAM_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// LeiAto

// Types of act sent without number, year and date of their own: the number
// goes in the later field.
bool atoSemLei(const db::Row& r)
{
    bool ok = false;
    // A TIPO that is not a whole number is never treated as an act without a law of its own.
    const int tipo = r.text(QStringLiteral("TIPO")).trimmed().toInt(&ok);
    return ok && (tipo == 304 || (tipo >= 104 && tipo <= 109));
}

Layout leiAto()
{
    Layout l;
    l.name = QStringLiteral("LeiAto");
    l.query = [](const RunContext&) {
        // Deleted acts and acts already marked sent are left out; together with the side effect
        // below, this keeps an act from being written again. DISTINCT drops repeated rows of the
        // same act.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT CAST(A.CODIGO AS INTEGER) AS \"COD\", CAST(A.KOVA_LEIATO AS VARCHAR(20)) AS \"LEI\",     "
            "A.TIPO_COD AS \"TIPO\", A.ESCOPO_COD AS \"ESCOPO\",     A.ANOLEI AS \"ANO_LEI\", CAST(A.DTLEI as date) AS \"DTLEI\",     "
            "A.ANOINICIAL AS \"ANO_APLIC\" FROM PR_LEIATO A WHERE COALESCE(A.EXCLUIDO_SIMAM,'N') = 'N' AND "
            "COALESCE(A.ENVIADO_TCE,'N') <> 'S'  "), {}};
    };
    // For the act types matched by atoSemLei, the first LEI, ANO_LEI and DTLEI are blank and the
    // number goes in the second LEI field. For every other act the second LEI field is blank.
    l.fields = {
        idpessoa(),
        coluna("COD", "S", 7),
        nomeado("IDPESSOA_EXECUTORA", calculado("S", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
        coluna("TIPO", "S", 3),
        coluna("ESCOPO", "S", 4),
        nomeado("LEI", calculado("S", 7, [](const db::Row& r, RowContext&) { return atoSemLei(r) ? QString() : r.text(QStringLiteral("LEI")); })),
        nomeado("ANO_LEI", pronto("N", 4, [](const db::Row& r, RowContext&) {
            // format::Ret is applied only when a value is sent, so the matched act types get an
            // empty field here.
            return atoSemLei(r) ? QString() : format::Ret(QStringLiteral("N"), r.text(QStringLiteral("ANO_LEI")), 4);
        })),
        nomeado("DTLEI", pronto("DTRACO", 10, [](const db::Row& r, RowContext&) {
            return atoSemLei(r) ? QString() : format::Ret(QStringLiteral("DTRACO"), r.text(QStringLiteral("DTLEI")), 10);
        })),
        nomeado("LEI", calculado("S", 7, [](const db::Row& r, RowContext&) { return atoSemLei(r) ? r.text(QStringLiteral("LEI")) : QString(); })),
        coluna("ANO_APLIC", "N", 4),
    };
    l.validate = LeiAto_MSG;
    // A law goes to the court once: it is marked sent with the file that carries it.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // The act is picked by its COD, cast to integer in the query. Once set to 'S', it no
        // longer passes the query's ENVIADO_TCE filter on later runs.
        c.exec(QStringLiteral("UPDATE PR_LEIATO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIGO = ?"), {r.toInt64(QStringLiteral("COD"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// DocumentoPessoaAM

Layout documentoPessoaAM()
{
    // Every row of cadfiscal gives one line: TIPODOC fixed at 2 with the CPF, and TIPOOUTRO fixed
    // at 5 with the CREA column, punctuation removed.
    Layout l;
    l.name = QStringLiteral("DocumentoPessoaAM");
    l.query = [](const RunContext&) {
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT 2 AS \"TIPODOC\", REPLACE(REPLACE(REPLACE(A.cpf,'.',''),'-',''),'/','') AS \"CPF\",        "
            "5 AS \"TIPOOUTRO\", REPLACE(REPLACE(REPLACE(A.CREA,'.',''),'-',''),'/','') AS \"DOC\" FROM cadfiscal A "), {}};
    };
    // This layout sets no validation and no side effect.
    l.fields = {coluna("TIPODOC", "S", 2), coluna("CPF", "S", 15), coluna("TIPOOUTRO", "S", 2), coluna("DOC", "S", 15)};
    return l;
}

// ---------------------------------------------------------------------------
// Secretaries

// The registry code of the ordinance that appointed the authoriser, as
// PR_LEIATO gave it for the exercise year; nothing when the registry has no
// such act.
std::optional<int> leiNomeacao(const db::Row& r, RowContext& c)
{
    // A null PORT means the row names no ordinance, so nothing is looked up.
    if (r.isNull(QStringLiteral("PORT")))
        return std::nullopt;
    // The ordinance number is resolved through the LeiAtoIndex prepared by the layout's
    // beforeQuery, for table TABAUTORIZADOR and the run's exercise year. Calling this before that
    // preparation has run is not supported.
    return maintenance::LeiAtoIndex::doArquivo(c).codigo(r.toInt64(QStringLiteral("PORT")), QStringLiteral("TABAUTORIZADOR"),
                                                         c.run.Mexer);
}

FieldSpec campoLeiNomeacao()
{
    // A found ordinance is sent as its code formatted as N of width 7; a missing one leaves the
    // field empty.
    return nomeado("codigo da lei de nomeacao", pronto("N", 7, [](const db::Row& r, RowContext& c) {
        const auto codigo = leiNomeacao(r, c);
        return codigo ? format::Ret(QStringLiteral("N"), QString::number(*codigo), 7) : QString();
    }));
}

// An appointment whose ordinance is not in the laws registry is sent with an
// empty law code (never another act's code) and logged.
bool semLeiNomeacao(const db::Row& r, RowContext& c)
{
    // Returns true, after logging, only when the ordinance is not found. The message goes under
    // c.layout, so the same routine serves both CadastroSecretario and BaixaSecretario.
    if (leiNomeacao(r, c))
        return false;
    c.msg.Log(c.layout, QStringLiteral("Portaria de nomeação do secretário não encontrada no cadastro de Leis e Atos."),
              QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (AUTORIZADOR Nº ") + r.text(QStringLiteral("SEQ"))
                  + QStringLiteral(" PORTARIA Nº ") + r.text(QStringLiteral("PORT")) + QStringLiteral(")") + CR
                  + QStringLiteral(" MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)"),
              c.SEQ);
    return true;
}

Layout cadastroSecretario()
{
    Layout l;
    l.name = QStringLiteral("CadastroSecretario");
    // Prepares the laws index before any row is read; campoLeiNomeacao and semLeiNomeacao depend
    // on it.
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    // The first parameter compares the month text with '01', so January returns every authoriser
    // whatever its start date. In other months, month and year are compared as integers with
    // DTINI.
    l.query = [](const RunContext& ctx) {
        // January sends every authoriser; other months those appointed in the month.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.seq, A.orgao, A.PORT, REPLACE(REPLACE(REPLACE(A.cpf,'.',''),'-',''),'/','') AS \"CPF\", A.dtini "
            "FROM tabautorizador A WHERE  '01' = ? OR (EXTRACT(MONTH FROM A.DTINI) = ? AND EXTRACT(YEAR FROM A.DTINI) = ?)"),
            {ctx.mes, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // The run's exercise year is written on every row, not read from the table.
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 7),
        coluna("ORGAO", "N", 2),
        nomeado("Mexer", pronto("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })),
        coluna("CPF", "S", 15),
        coluna("DTINI", "DTRACO", 10),
        campoLeiNomeacao(),
    };
    l.validate = [](const db::Row& r, RowContext& c) {
        // CadastroSecretario_MSG runs first and semLeiNomeacao always runs after it, so both
        // messages are logged when both fail; the row is an error if either reports one.
        const bool erro = CadastroSecretario_MSG(r, c);
        return semLeiNomeacao(r, c) || erro;
    };
    return l;
}

Layout baixaSecretario()
{
    Layout l;
    l.name = QStringLiteral("BaixaSecretario");
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& ctx) {
        // Only authorisers whose DTFIM falls in the run's month and year. MOTIVO is a fixed text
        // produced by the query itself.
        return LayoutQuery{QStringLiteral(
            "SELECT DISTINCT A.seq, A.PORT, A.DTFIM, 'BAIXA DE SECRETÁRIO' AS \"MOTIVO\" FROM tabautorizador A "
            "WHERE EXTRACT(MONTH FROM A.DTFIM) = ? AND EXTRACT(YEAR FROM A.DTFIM) = ?"),
            {ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {
        idpessoa(),
        coluna("SEQ", "N", 7),
        coluna("DTFIM", "DTRACO", 10),
        campoLeiNomeacao(),
        coluna("MOTIVO", "S", 250),
    };
    // The removal rows carry neither start date nor CPF, so the secretary's
    // own rules do not apply; only a missing ordinance is reported.
    l.validate = semLeiNomeacao;
    return l;
}

// ---------------------------------------------------------------------------
// OrgaoOficial

Layout orgaoOficial()
{
    Layout l;
    l.name = QStringLiteral("OrgaoOficial");
    l.query = [](const RunContext& ctx) {
        // Only bodies of the run's IDPESSOA with no dtbaixa. The LEFT JOINs keep bodies with no
        // procurement, leaving those columns null and TEMLICIT 'N'. Supplier codtip 1 or 2 becomes
        // TIPODOC 3 or 2, and MODALI comes from the first matching word in LICIT. CODLEI is the
        // first act of table PR_ORGAOOFICIAL with scope 17, or an empty string when there is none
        // or tipoorgao is 4.
        return LayoutQuery{QStringLiteral(
            "SELECT A.idpessoa, A.codigo,     CASE WHEN C.codtip = 1 THEN 3 WHEN C.codtip = 2 THEN 2 END AS \"TIPODOC\",     "
            "REPLACE(REPLACE(REPLACE(C.insmf,'.',''),'-',''),'/','') AS \"DOC\",     A.dtini, CASE WHEN A.numlic IS NOT NULL "
            "THEN 'S' ELSE 'N' END AS \"TEMLICIT\",     D.codaudesp AS \"IDPESSOA_LIC\",     B.numpro, B.ano AS \"ANO_LIC\",     "
            "CASE WHEN B.LICIT LIKE '%CONVITE%' THEN 1     WHEN B.LICIT LIKE '%TOMADA%' THEN 2     WHEN B.LICIT LIKE '%CONCORR%' "
            "THEN 3     WHEN B.LICIT LIKE '%CONCURSO%' THEN 4     WHEN B.LICIT LIKE '%LEILÃO%' THEN 5     WHEN B.LICIT LIKE "
            "'%PREGÃO%' THEN 6     WHEN B.LICIT LIKE '%DISPEN%' THEN 7     WHEN B.LICIT LIKE '%INEXIGIB%' THEN 8 END AS "
            "\"MODALI\",     A.tipoorgao, A.obs,     CASE WHEN A.tipoorgao <> 4 THEN         COALESCE((SELECT FIRST 1 "
            "Z.codigo FROM pr_leiato Z             WHERE Z.tb = 'PR_ORGAOOFICIAL' AND Z.escopo_cod = 17), '')          ELSE "
            "'' END AS \"CODLEI\" FROM pr_orgaooficial A LEFT JOIN cadlic B ON B.numlic = A.numlic LEFT JOIN desfor C ON "
            "C.codif = A.codif LEFT JOIN TABEMPRESA D ON D.empresa = B.empresa WHERE  A.dtbaixa IS NULL  AND A.IDPESSOA = ?"),
            {ctx.IDPESSOA}};
    };
    // Every field is a plain column; the layout sets no validation.
    l.fields = {
        idpessoa(),
        coluna("CODIGO", "N", 7),
        coluna("TIPODOC", "S", 2),
        coluna("DOC", "S", 15),
        coluna("DTINI", "DTRACO", 10),
        coluna("TEMLICIT", "S", 1),
        coluna("IDPESSOA_LIC", "S", 7),
        coluna("NUMPRO", "S", 9),
        coluna("ANO_LIC", "S", 4),
        coluna("MODALI", "S", 2),
        coluna("TIPOORGAO", "S", 2),
        coluna("CODLEI", "S", 7),
        coluna("OBS", "S", 250),
    };
    return l;
}

// ---------------------------------------------------------------------------
// Module responsibles

// The court's system has eleven modules; the accountant answers for each, so
// every accountant row gives eleven lines. The entity's query is kept whole
// and crossed with the module numbers.
QString porModulo(const QString& sql)
{
    // Builds eleven one-row selects from Firebird's single-row table RDB$DATABASE, joined as
    // "SELECT 1 AS MODULO ... UNION ALL SELECT 2 AS MODULO ..." up to 11.
    QString modulos;
    for (int m = 1; m <= 11; ++m)
        modulos += (m > 1 ? QStringLiteral(" UNION ALL ") : QString()) + QStringLiteral("SELECT %1 AS MODULO FROM RDB$DATABASE").arg(m);
    // The caller's SQL is wrapped whole, so its ? parameters keep their order. Each entity row
    // becomes eleven rows, modules 1 to 11, ordered by EMPRESA then MODULO; linhaResponsavel
    // relies on that grouping.
    return QStringLiteral("SELECT R.*, M.MODULO FROM (") + sql + QStringLiteral(") R CROSS JOIN (") + modulos
        + QStringLiteral(") M ORDER BY R.EMPRESA, M.MODULO");
}

// MODULO exists only in queries built with porModulo.
int modulo(const db::Row& r) { return r.toInt(QStringLiteral("MODULO")); }

// The responsible's code: entity, exercise and module, "011703".
FieldSpec codigoResponsavel()
{
    // The query's CODIGO is the entity in two digits plus characters 3 and 4 of CADCLI's MEXER.
    // Entity 1 with "2017" gives "0117", and module 11 then makes "011711".
    return nomeado("codigo do responsavel", calculado("S", 7, [](const db::Row& r, RowContext&) {
        return r.text(QStringLiteral("CODIGO")) + QStringLiteral("%1").arg(modulo(r), 2, 10, QChar('0'));
    }));
}

Layout responsavelModulo()
{
    Layout l;
    l.name = QStringLiteral("ResponsavelModulo");
    l.query = [](const RunContext& ctx) {
        // Only the entity whose codaudesp is the run's IDPESSOA, and only when the month text is
        // '01'; any other month gives the file no rows.
        return LayoutQuery{porModulo(QStringLiteral(
            "SELECT A.empresa, RIGHT('00'||A.EMPRESA,2) || SUBSTRING((SELECT MEXER FROM CADCLI) FROM 3 FOR 2) AS \"CODIGO\", "
            "'2' AS \"TIPODOC\", inimandato_cont AS \"DTINI\",     REPLACE(REPLACE(REPLACE(A.cpf_cont,'.',''),'-',''),'/','') AS "
            "\"CPF\",     '3' AS \"TIPOPESSOA\" FROM tabempresa A WHERE  A.codaudesp = ? AND '01' =  ?")),
            {ctx.IDPESSOA, ctx.mes}};
    };
    // Unlike the code, the module field is sent unpadded: module 3 is "3". validate checks only
    // module 1, so each accountant is checked once and the other ten lines never count as errors.
    l.fields = {
        idpessoa(),
        codigoResponsavel(),
        coluna("TIPODOC", "S", 2),
        coluna("CPF", "S", 15),
        nomeado("modulo", calculado("S", 2, [](const db::Row& r, RowContext&) { return QString::number(modulo(r)); })),
        // A mandate without its first year has no date (never the bare day and month).
        nomeado("DTINI", pronto("DTRACO", 10, [](const db::Row& r, RowContext&) {
            // DTINI holds only the mandate's first year: "2021" becomes "2021-01-01", and a blank
            // year gives an empty field.
            const QString ano = r.text(QStringLiteral("DTINI"));
            return ano.trimmed().isEmpty() ? QString() : ano + QStringLiteral("-01-01");
        })),
        nomeado("TIPOPESSOA", pronto("N", 1, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("TIPOPESSOA")); })),
    };
    // Checked once per accountant, on the line of the first module.
    l.validate = [](const db::Row& r, RowContext& c) { return modulo(r) == 1 && ResponsavelModulo_MSG(r, c); };
    return l;
}

Layout baixaResponsavelModulo()
{
    Layout l;
    l.name = QStringLiteral("BaixaResponsavelModulo");
    l.query = [](const RunContext& ctx) {
        // Rows come only when the month text is '12' and the mandate's last year equals the
        // exercise. Only the year is stored, so DTFIM appends "-12-31": "2024" becomes
        // "2024-12-31".
        return LayoutQuery{porModulo(QStringLiteral(
            "SELECT A.empresa, RIGHT('00'||A.EMPRESA,2) || SUBSTRING((SELECT MEXER FROM CADCLI) FROM 3 FOR 2) AS \"CODIGO\", "
            "Fimmandato_cont AS \"DTFIM\" FROM tabempresa A WHERE A.codaudesp = ? AND '12' =  ? AND A.Fimmandato_cont = ? ")),
            {ctx.IDPESSOA, ctx.mes, ctx.Mexer}};
    };
    // MOTIVO is the same fixed text on every line, and this layout sets no validation.
    l.fields = {
        idpessoa(),
        codigoResponsavel(),
        nomeado("DTFIM", pronto("DTRACO", 10, [](const db::Row& r, RowContext&) { return r.text(QStringLiteral("DTFIM")) + QStringLiteral("-12-31"); })),
        nomeado("MOTIVO", calculado("S", 250, [](const db::Row&, RowContext&) { return QStringLiteral("FIM DO MANDATO"); })),
    };
    return l;
}

// Row number of a responsible in its query: the file writes eleven lines per row.
int linhaResponsavel(const RowContext& c) { return (c.SEQ - 1) / 11 + 1; }

} // namespace

// ---------------------------------------------------------------------------
// Validation routines

bool PessoaAM_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("PessoaAM");
    const QString modulo = QStringLiteral("MÓDULO Vestra - CADASTRO PESSOAAM") + CR;
    const QString doc = r.text(QStringLiteral("DOC"));
    const QString nome = r.text(QStringLiteral("NOME"));
    bool erro = false;
    // Each problem is logged against the row's SEQ and sets erro. Checks go on after a failure, so
    // one run reports every problem of the row.
    auto log = [&](const QString& descricao, const QString& resolver) {
        c.msg.Log(arq, descricao, modulo + resolver, c.SEQ);
        erro = true;
    };
    // A blank document is logged. Only a truly empty one stops here; a document of spaces still
    // reaches the CPF and CNPJ checks.
    if (doc.trimmed().isEmpty()) {
        log(QStringLiteral("CPF/CNPJ não informado."), QStringLiteral(" (NOME: ") + nome + QStringLiteral(")"));
        if (doc.isEmpty())
            return true;
    }
    const QString tipo = r.text(QStringLiteral("TIPODOC")).trimmed();
    // Type 3 needs 14 characters that pass format::cgc, and type 2 needs 11 that pass format::cpf.
    // Any other type skips the document check.
    if (tipo == QStringLiteral("3")) {
        if (doc.size() != 14 || !format::cgc(doc))
            log(QStringLiteral("CNPJ Inválido."), QStringLiteral(" (CNPJ Nº: ") + doc + QStringLiteral(" NOME: ") + nome + QStringLiteral(")"));
    } else if (tipo == QStringLiteral("2")) {
        if (doc.size() != 11 || !format::cpf(doc))
            log(QStringLiteral("CPF Inválido."), QStringLiteral(" (CPF Nº: ") + doc + QStringLiteral(" NOME: ") + nome + QStringLiteral(")"));
    }
    if (nome.trimmed().isEmpty())
        log(QStringLiteral("Nome não informado."), QStringLiteral(" (CPF/CNPJ Nº: ") + doc + QStringLiteral(")"));
    const QString onde = QStringLiteral(" (NOME: ") + nome + CR + QStringLiteral(" CPF/CNPJ Nº: ") + doc + QStringLiteral(")");
    if (r.text(QStringLiteral("ENDERECO")).trimmed().isEmpty())
        log(QStringLiteral("Endereço não informado."), onde);
    if (r.text(QStringLiteral("CEP")).trimmed().isEmpty())
        log(QStringLiteral("CEP não informado."), onde);
    if (r.text(QStringLiteral("UF")).trimmed().isEmpty())
        log(QStringLiteral("UF não informado."), onde);
    // The raw IBGE must have at least seven characters, since the layout sends the five starting
    // at the third. A five-character code is reported.
    if (r.text(QStringLiteral("IBGE")).size() < 7)
        log(QStringLiteral("IBGE não informado corretamente."), onde);
    // An empty type has already skipped the document checks above; it is only reported here.
    if (tipo.isEmpty())
        log(QStringLiteral("Tipo de Documento não informado."), onde);
    return erro;
}

bool LeiAto_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("LeiAto");
    const QString cod = r.text(QStringLiteral("COD"));
    const QString lei = r.text(QStringLiteral("LEI"));
    const QString escopo = r.text(QStringLiteral("ESCOPO")).trimmed();
    const int exercicio = c.run.Mexer.toInt();
    bool erro = false;
    auto log = [&](const QString& descricao, const QString& resolver) {
        c.msg.Log(arq, descricao, resolver, c.SEQ);
        erro = true;
    };

    QString onde;
    bool ok = false;
    const int e = escopo.toInt(&ok);
    // onde points the user to a registry by scope: 11 to 15 go to the committee registry, and 62,
    // 3, 21, 1 or 2, and 4 or 5 go to theirs. Any other scope leaves onde empty, and messages
    // carry only the code and number.
    if (ok && e >= 11 && e <= 15)
        onde = QStringLiteral(" MÓDULO COMPRAS - CADASTRO DE COMISSÃO ");
    else if (escopo == QStringLiteral("62"))
        onde = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA ");
    else if (escopo == QStringLiteral("3"))
        onde = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE LEI DO ORÇAMENTO ");
    else if (escopo == QStringLiteral("1") || escopo == QStringLiteral("2"))
        onde = QStringLiteral(" MÓDULO PPA - CADASTRO DE LEI DO PPA E LDO ");
    else if (escopo == QStringLiteral("21"))
        onde = QStringLiteral(" MÓDULO CONTAS - CADASTRO DE SUPLEMENTAÇÃO ");
    else if (escopo == QStringLiteral("4") || escopo == QStringLiteral("5"))
        onde = QStringLiteral(" MÓDULOS Vestra/PPA - CADASTRO DE LEIS DIVERSAS ");
    const QString identificacao = QStringLiteral(" (CÓDIGO Nº ") + cod + QStringLiteral(" LEI Nº ") + lei + QStringLiteral(")");
    const QString padrao = onde + identificacao;

    const bool semData = r.isNull(QStringLiteral("DTLEI"));
    // The date is compared with the machine's current date, so whether a row passes depends on the
    // day of the run.
    if (!semData && r.date(QStringLiteral("DTLEI")) > QDate::currentDate())
        log(QStringLiteral("ERRO 691: A data da lei é maior que a data atual."), padrao);
    if (semData)
        log(QStringLiteral("A data da lei não pode ser vazia."), padrao);
    if (lei.trimmed().isEmpty())
        log(QStringLiteral("O número da Lei não pode ser vazio."), padrao);
    // The court's field holds seven characters: a longer number ("1500/2016")
    // is cut in the file and the user is told to correct it.
    if (lei.trimmed().size() > 7)
        log(QStringLiteral("O número da Lei tem mais de 7 caracteres e foi cortado no arquivo."), padrao);
    const QString anoAplic = r.text(QStringLiteral("ANO_APLIC")).trimmed();
    // Holds unless ANO_APLIC equals the exercise minus three. For exercise 2025 only 2022 passes;
    // an empty or non-numeric year always fails.
    const bool foraDoPlano = anoAplic.toInt() != exercicio - 3 || anoAplic.isEmpty();
    if (escopo == QStringLiteral("1") && foraDoPlano)
        log(QStringLiteral("ERRO 692: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio "),
            QStringLiteral(" MÓDULO PPA - CADASTRO DE LEIS DO PPA") + identificacao);
    if ((escopo == QStringLiteral("4") || escopo == QStringLiteral("5")) && foraDoPlano)
        log(QStringLiteral("ERRO 694/695: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio "),
            QStringLiteral(" MÓDULOS Vestra/PPA - CADASTRO DE LEIS DIVERSAS") + identificacao);
    // Acts without a scope stop here, after the date, number and plan checks.
    if (escopo.isEmpty())
        return erro;
    // Scopes 1, 2, 4 and 5 are reported whenever the run's TIPO_IDPESSOA is not "1".
    const bool soPrefeitura = escopo == QStringLiteral("1") || escopo == QStringLiteral("2") || escopo == QStringLiteral("4")
        || escopo == QStringLiteral("5");
    if (soPrefeitura && c.run.TIPO_IDPESSOA.trimmed() != QStringLiteral("1"))
        log(QStringLiteral("ERRO 1487: O escopo da lei é 1,2,4 ou 5, portanto, aplica-se somente a prefeitura "), padrao);
    return erro;
}

bool CadastroSecretario_MSG(const db::Row& r, RowContext& c)
{
    // Only the start date is checked; a filled DTINI returns false without logging.
    if (!r.text(QStringLiteral("DTINI")).trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("CadastroSecretario"), QStringLiteral("A de Início de Vínculo não pode ser vazia."),
              QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (CPF Nº ") + r.text(QStringLiteral("CPF"))
                  + QStringLiteral(")"),
              c.SEQ);
    return true;
}

bool ResponsavelModulo_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("ResponsavelModulo");
    const QString onde = QStringLiteral("MÓDULO Vestra - CADASTRO DE ENTIDADES ") + CR + QStringLiteral(" (ENTIDADE Nº ")
        + r.text(QStringLiteral("EMPRESA")) + QStringLiteral(")");
    bool erro = false;
    // validate calls this only on module 1, at SEQ 1, 12, 23 and so on. linhaResponsavel maps
    // those to rows 1, 2, 3 of the query, e.g. (12-1)/11+1 = 2.
    if (r.text(QStringLiteral("DTINI")).trimmed().isEmpty()) {
        c.msg.Log(arq, QStringLiteral("Data de início de mandato do Contador não informada."), onde, linhaResponsavel(c));
        erro = true;
    }
    if (r.text(QStringLiteral("CPF")).trimmed().isEmpty()) {
        c.msg.Log(arq, QStringLiteral("CPF do Contador não informado."), onde, linhaResponsavel(c));
        erro = true;
    }
    return erro;
}

// ---------------------------------------------------------------------------
// Whole-registry checks run by the inconsistency checker

// Acts the court requires every exercise: one record per scope without an act
// still in force. The line is 0: the record is about the registry, no row.
bool LeiAto_MSG_2(RowContext& ctx)
{
    struct Escopo { int codigo; bool so2013; const char* descricao; };
    const Escopo escopos[] = {
        {59, true, "REGRAS 5389 e 5390: Ato de FIXAÇÃO/REFIXAÇÃO DOS SUBSÍDIOS DOS AGENTES POLÍTICOS não foi cadastrado."},
        {7, false, "REGRA 5113: O Ato que tratou da Programação Financeira e do Cronograma de Desembolso não foi cadastrada."},
        {16, false, "REGRA 5114: Ato do escopo \"Comissão de Recebimento de Bens\" não foi cadastrado."},
    };
    bool erro = false;
    for (const Escopo& e : escopos) {
        // Scope 59 is required only when the exercise is "2013"; the other two scopes are checked
        // every year.
        if (e.so2013 && ctx.run.Mexer.trimmed() != QStringLiteral("2013"))
            continue;
        // Counts acts of the scope whose EXCLUIDO_SIMAM is exactly 'N'. A null flag does not
        // match, so such acts are not counted.
        const auto rows = ctx.lookup(QStringLiteral("SELECT COUNT(*) FROM PR_LEIATO WHERE ESCOPO_COD = ? AND EXCLUIDO_SIMAM = 'N'"),
                                     {e.codigo});
        // COUNT(*) always returns exactly one row. A zero logs the scope's rule text for the
        // LeiAto file and marks the check as failed.
        if (rows.at(0).toInt64(0) == 0) {
            ctx.msg.Log(QStringLiteral("LeiAto"), QString::fromUtf8(e.descricao),
                        QStringLiteral(" MÓDULO Vestra/PPA - CADASTRO DE LEIS DIVERSAS."), 0);
            erro = true;
        }
    }
    return erro;
}

// Budget units without an expense authoriser, from the budget lines and from
// the plan's actions of units with no budget line. Power "99" never counts.
bool CadastroSecretario_MSG_2(RowContext& ctx)
{
    // The first part finds budget lines whose codlo has no authoriser. The second finds plan
    // actions of units that have no budget line at all and whose poder||ORGAO||UNIDADE code has no
    // authoriser. UNION ALL keeps rows repeated across the two parts.
    const auto rows = ctx.lookup(QStringLiteral(
        "SELECT DISTINCT A.poder, A.orgao, A.unidade FROM desdis A WHERE A.codlo NOT IN (SELECT Z.codlo FROM tabautorizador Z "
        "WHERE Z.codlo = A.codlo) AND A.poder <> '99'  UNION ALL  SELECT DISTINCT B.poder, B.ORGAO, B.UNIDADE FROM PPA_ACOES B "
        "INNER JOIN tabempresa A ON A.empresa = B.empresa INNER JOIN tabunidade C ON C.poder = B.poder AND C.orgao = B.orgao "
        "AND C.UNIDADE = B.UNIDADE WHERE  B.PODER <> '99' AND NOT EXISTS (SELECT Z.CODLO FROM DESDIS Z WHERE Z.PODER = B.PODER "
        "AND Z.ORGAO = B.ORGAO AND Z.unidade = B.UNIDADE) AND B.poder||B.ORGAO||B.UNIDADE NOT IN (SELECT Z.codlo FROM "
        "tabautorizador Z WHERE Z.codlo = B.poder||B.ORGAO||B.UNIDADE) "));
    // Units are numbered from 1 in the order returned, since these records refer to units and not
    // to file rows. The result is true when any unit was found.
    int linha = 0;
    for (const db::Row& r : rows) {
        ++linha;
        ctx.msg.Log(QStringLiteral("CadastroSecretario"),
                    QStringLiteral("REGRA 5117: O Poder: ") + r.text(0) + QStringLiteral(" Órgão: ") + r.text(1)
                        + QStringLiteral(" Unidade: ") + r.text(2) + QStringLiteral(" não possui Autorizador de Despesa informado."),
                    QStringLiteral(" MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE."), linha);
    }
    return !rows.empty();
}

void registerCadastros(LayoutRegistry& registry)
{
    // Both whole-registry checks are registered under the CAD log module before any layout is
    // added.
    registry.addCheck({validation::LogModule::CAD, QStringLiteral("LeiAto_MSG_2"), QString(), false, LeiAto_MSG_2});
    registry.addCheck({validation::LogModule::CAD, QStringLiteral("CadastroSecretario_MSG_2"), QString(), false,
                       CadastroSecretario_MSG_2});
    // Layouts are added in this order. The files built through vazio are registered with just
    // their name, and no layout function is written for them here.
    registry.add(pessoaAM());
    registry.add(leiAto());
    registry.add(vazio("InexistenciaDocumentoPessoa"));
    registry.add(documentoPessoaAM());
    registry.add(vazio("PublicacaoOrgaoOficial"));
    registry.add(cadastroSecretario());
    registry.add(baixaSecretario());
    registry.add(orgaoOficial());
    registry.add(vazio("BaixaOrgaoOficial"));
    registry.add(vazio("InexistenciaOrgaoOficial"));
    registry.add(responsavelModulo());
    registry.add(baixaResponsavelModulo());
}

} // namespace vestra::remessa
