// Accounting files IV: agreements (Convênios) of the federal sphere and kinds
// 4, 5 and 6, their situations, funding sources, addenda and the commitments
// paid from them, plus the opening balance of counterpart funds executed in
// advance and the agreement files the court receives empty.
//
// An agreement with a code of the court's transfer registry (PR_CODSIT) goes
// to the "SIT" files only; one without, to the plain files only.
#include "remessa/layouts/ContabilDivida.h"

#include "db/Row.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/TMSG.h"

#include <QDate>

namespace vestra::remessa {

namespace {

// Carriage return placed inside log texts to break remedies into lines.
const QString CR = QStringLiteral("\r");

// The kinds of agreement the court receives. The kind is typed text: a blank
// or non-numeric kind is simply not one of them (never a conversion error).
QString tipoEnviado(const char* alias)
{
    // %1 is replaced at both places by the alias. A kind of " 5 " trims to "5" and is cast to 5,
    // so it is kept. A blank kind or "A" makes the CASE null, and null IN (4, 5, 6) is never true,
    // so the row is dropped without a cast error.
    return QStringLiteral("(CASE WHEN TRIM(%1.TIPO) SIMILAR TO '[0-9]+' THEN CAST(TRIM(%1.TIPO) AS INTEGER) END) IN (4, 5, 6)")
        .arg(QLatin1String(alias));
}

// Null, empty and all-space codes all count as having no registry code.
QString semCodSit(const char* alias) { return QStringLiteral("COALESCE(TRIM(%1.PR_CODSIT), '') = ''").arg(QLatin1String(alias)); }
// The exact complement of semCodSit, so each agreement satisfies exactly one of the two
// conditions.
QString comCodSit(const char* alias) { return QStringLiteral("COALESCE(TRIM(%1.PR_CODSIT), '') <> ''").arg(QLatin1String(alias)); }

// The court source of an application code; a code that is not a number
// joins nothing.
const char* const kFonteTce =
    "P.CODIGO = CASE WHEN TRIM(V.VINCODIGO_TCE2) SIMILAR TO '[0-9]+' THEN CAST(TRIM(V.VINCODIGO_TCE2) AS INTEGER) END";

// The plain agreements of the entity: federal sphere, kinds 4 to 6, no
// registry code. `B` is the agreement, `E` its entity.
QString selecaoConvenios()
{
    // The only placeholder here is CODAUDESP, so the entity must come before any parameter of
    // conditions added after it. The aliases B and E must exist in the calling query.
    return QStringLiteral("E.CODAUDESP = ? AND B.TIPOESFERA = 'F' AND ") + tipoEnviado("B") + QStringLiteral(" AND ") + semCodSit("B");
}

bool esferaValida(const db::Row& r)
{
    // After trimming, only E, M, X and F are accepted; empty or any other value fails.
    const QString e = texto(r, "TIPOESFERA").trimmed();
    return e == QStringLiteral("E") || e == QStringLiteral("M") || e == QStringLiteral("X") || e == QStringLiteral("F");
}

// Shared by the row check, which prefixes "ERRO 575: ", and by the whole-registry check, which
// logs it bare.
const QString kDescricaoEsfera = QStringLiteral("Tipo de Esfera não informado ou não existe na tabela padrão TipoEsferaGoverno do TCE. ");

QString resolverConvenio(const db::Row& r)
{
    // Points the user to the agreement record by its number.
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONVÊNIO (CONVÊNIO Nº ") + texto(r, "CONVENIO") + QStringLiteral(")");
}

// ---------------------------------------------------------------------------
// Convenio

bool Convenio_MSG(const db::Row& r, RowContext& c)
{
    // A valid sphere logs nothing and returns false. Otherwise one message is logged at the
    // current SEQ and the function returns true.
    if (esferaValida(r))
        return false;
    c.msg.Log(QStringLiteral("Convenio"), QStringLiteral("ERRO 575: ") + kDescricaoEsfera, resolverConvenio(r), c.SEQ);
    return true;
}

Layout convenio()
{
    Layout l;
    l.name = QStringLiteral("Convenio");
    l.query = [](const RunContext& ctx) {
        // Lists the plain agreements signed in the run's month and year. Null amounts become 0,
        // ANOPUB is the year of DTPUB, and the entity's CGC is stripped of '.', '/' and '-'. The
        // parameters follow the placeholders: entity, month, year.
        return LayoutQuery{
            QStringLiteral("SELECT DISTINCT B.SEQ_ORDCRO, B.CONVENIO, B.NUMTERMO, B.ANO, B.DATA, B.DTVENC, "
                           "EXTRACT(YEAR FROM B.DTPUB) AS ANOPUB, B.DTPUB, B.NUMEDICAOPUB, B.TIPOESFERA, B.ESPECIF, "
                           "REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', '') AS CNPJ_IDPESSOA, "
                           "CAST(COALESCE(B.VALOR, 0) AS NUMERIC(18,2)) AS VALOR, "
                           "CAST(COALESCE(B.VALORCONTRAPARTIDA, 0) AS NUMERIC(18,2)) AS VALORCONTRAPARTIDA, "
                           "CAST(COALESCE(B.METAFISICA, 0) AS NUMERIC(18,2)) AS METAFISICA "
                           "FROM CADCONV B INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE ")
                + selecaoConvenios()
                + QStringLiteral(" AND EXTRACT(MONTH FROM B.DATA) = ? AND EXTRACT(YEAR FROM B.DATA) = ? "
                                 "ORDER BY B.SEQ_ORDCRO, B.CONVENIO"),
            {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // The signing date is written twice in a row, and the constant 8 sits between the counterpart
    // amount and the physical goal.
    l.fields = {idpessoa(),
                coluna("CONVENIO", "S", 9),
                coluna("ANO", "N", 4),
                comoGravado("TIPOESFERA", "S", 1),
                coluna("NUMTERMO", "S", 9),
                coluna("DATA", "DTRACO", 10),
                coluna("DATA", "DTRACO", 10),
                coluna("DTVENC", "DTRACO", 10),
                coluna("NUMEDICAOPUB", "S", 9),
                coluna("ANOPUB", "N", 4),
                coluna("DTPUB", "DTRACO", 10),
                coluna("CNPJ_IDPESSOA", "S", 15),
                coluna("VALOR", "V", 16),
                coluna("VALORCONTRAPARTIDA", "V", 16),
                nomeado("constante", pronto("N", 1, [](const db::Row&, RowContext&) { return QStringLiteral("8"); })),
                coluna("METAFISICA", "V", 16),
                coluna("ESPECIF", "S", 255)};
    l.validate = Convenio_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// SituacaoConvenio

Layout situacaoConvenio()
{
    Layout l;
    l.name = QStringLiteral("SituacaoConvenio");
    // The parameters follow the placeholders: entity, month of DTOPER, year of DTOPER.
    l.query = [](const RunContext& ctx) {
        // The situations of the entity's own agreements, of any sphere, kind
        // and registry code.
        return LayoutQuery{QStringLiteral("SELECT A.CONVENIO, B.ANO, A.SEQ, A.DTOPER, A.TIPO, A.MOTIVO "
                                          "FROM CADCONVSITUACAO A INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
                                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                          "WHERE E.CODAUDESP = ? AND EXTRACT(MONTH FROM A.DTOPER) = ? "
                                          "AND EXTRACT(YEAR FROM A.DTOPER) = ? ORDER BY A.CONVENIO, B.ANO, A.SEQ, A.DTOPER"),
                           {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // The entity is taken from the run, not from the row, since the query does not select it.
    l.fields = {nomeado("IDPESSOA", calculado("N", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA; })),
                coluna("CONVENIO", "S", 9),
                coluna("ANO", "S", 4),
                coluna("SEQ", "S", 4),
                coluna("DTOPER", "DTRACO", 10),
                coluna("TIPO", "S", 2),
                coluna("MOTIVO", "S", 250)};
    return l;
}

// ---------------------------------------------------------------------------
// ConvenioXFonte and FonteXConvenioSIT

bool ConvenioXFonte_MSG(const db::Row& r, RowContext& c)
{
    const QString arquivo = QStringLiteral("ConvenioXFonte");
    // The prefix leaves its parenthesis open; each message closes it after adding the value at
    // fault.
    const QString inicio = QStringLiteral("MÓDULO Vestra - FONTES ") + CR + QStringLiteral("(CONVÊNIO Nº ") + texto(r, "CONVENIO")
        + QStringLiteral(", CÓDIGO DE APLICAÇÃO Nº ") + texto(r, "VINGRUPO") + QStringLiteral("-") + texto(r, "VINCODIGO");
    bool erro = false;
    const QString origem = texto(r, "ORIGEM").trimmed();
    // The origin must be "03" or "09" after trimming. This check and the next are independent, so
    // one row can log two messages.
    if (origem != QStringLiteral("03") && origem != QStringLiteral("09")) {
        c.msg.Log(arquivo,
                  QStringLiteral("Origem da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é diferente de 03 ou 09."),
                  inicio + QStringLiteral(", Origem Nº ") + texto(r, "ORIGEM") + QStringLiteral(")"), c.SEQ);
        erro = true;
    }
    // The detail of the source is required from the agreements of 2013 on.
    if (r.toInt(QStringLiteral("ANO")) > 2012 && texto(r, "DETALHAMENTO").trimmed() != QStringLiteral("02")) {
        c.msg.Log(arquivo,
                  QStringLiteral("Erro 603: Detalhamento da Fonte de Recurso vinculado ao Código de Aplicação do Convênio é "
                                 "diferente de 02."),
                  inicio + QStringLiteral(", Detalhamento Nº ") + texto(r, "DETALHAMENTO") + QStringLiteral(")"), c.SEQ);
        erro = true;
    }
    return erro;
}

Layout convenioXFonte()
{
    Layout l;
    l.name = QStringLiteral("ConvenioXFonte");
    l.query = [](const RunContext& ctx) {
        // The opening remessa lists every agreement signed before the
        // exercise; the others, those signed in the month.
        const QString data = ctx.abertura() ? QStringLiteral("EXTRACT(YEAR FROM B.DATA) < ?")
                                            : QStringLiteral("EXTRACT(MONTH FROM B.DATA) = ? AND EXTRACT(YEAR FROM B.DATA) = ?");
        QVariantList params{ctx.IDPESSOA.toInt()};
        if (!ctx.abertura())
            params.push_back(ctx.mes.toInt());
        params.push_back(ctx.Mexer.toInt());
        // The left joins keep an agreement even without a matching source, so the validation still
        // sees it and reports its origin and detail. DISTINCT folds the repeats of multi-row
        // joins.
        return LayoutQuery{QStringLiteral("SELECT DISTINCT B.CONVENIO, B.VINGRUPO, B.VINCODIGO, P.ORIGEM, P.DETALHAMENTO, B.ANO, "
                                          "B.VINCODIGO AS FONTE FROM CADCONV B INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                          "LEFT JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                                          "LEFT JOIN PR_ASSOCIAFONTES P ON ")
                               + QString::fromLatin1(kFonteTce) + QStringLiteral(" WHERE ") + selecaoConvenios()
                               + QStringLiteral(" AND ") + data
                               + QStringLiteral(" ORDER BY B.CONVENIO, B.VINGRUPO, B.VINCODIGO, P.ORIGEM, P.DETALHAMENTO"),
                           params};
    };
    // FONTE is the agreement's own VINCODIGO, not the court source code.
    l.fields = {idpessoa(), coluna("CONVENIO", "S", 9), coluna("ANO", "N", 4), coluna("FONTE", "S", 5)};
    l.validate = ConvenioXFonte_MSG;
    return l;
}

Layout fonteXConvenioSIT()
{
    Layout l;
    l.name = QStringLiteral("FonteXConvenioSIT");
    l.query = [](const RunContext& ctx) {
        // Inner joins keep only agreements with a matching court source whose detail is not 02.
        // This selection checks sphere and registry code but not the kinds 4 to 6. SEQ is the
        // registry code itself.
        return LayoutQuery{QStringLiteral("SELECT DISTINCT B.PR_CODSIT AS SEQ, B.ANO, B.VINCODIGO AS FONTE "
                                          "FROM CADCONV B INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                                          "INNER JOIN PR_ASSOCIAFONTES P ON ")
                               + QString::fromLatin1(kFonteTce)
                               + QStringLiteral(" WHERE E.CODAUDESP = ? AND B.TIPOESFERA = 'F' AND ") + comCodSit("B")
                               + QStringLiteral(" AND P.DETALHAMENTO <> '02' AND EXTRACT(MONTH FROM B.DATA) = ? "
                                                "AND EXTRACT(YEAR FROM B.DATA) = ? ORDER BY 1, 2, 3"),
                           {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {idpessoa(), coluna("FONTE", "S", 5), coluna("SEQ", "S", 9)};
    return l;
}

// ---------------------------------------------------------------------------
// AditivoConvenio

Layout aditivoConvenio()
{
    Layout l;
    l.name = QStringLiteral("AditivoConvenio");
    l.query = [](const RunContext& ctx) {
        // The kind of addendum: 1 closes the agreement, 2 adds value, 3 both.
        return LayoutQuery{
            QStringLiteral("SELECT A.SEQ_ORDCRO AS SEQ, B.ANO AS ANO_CONV, B.CONVENIO, "
                           "COALESCE(SUBSTRING(A.TERMO FROM 1 FOR 5), '1') AS TERMO, A.DATAENCERRAMENTO, A.DTLAN, "
                           "SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, "
                           "COALESCE(A.VALOR, 0) + COALESCE(B.VALOR, 0) AS VALORTOTAL, "
                           "COALESCE(A.VALOR, 0) + COALESCE(B.VALORCONTRAPARTIDA, 0) AS VALORCONTRAPARTIDA, "
                           "TRIM(CASE WHEN A.DATAENCERRAMENTO IS NOT NULL AND COALESCE(A.VALOR, 0) = 0 THEN '1' "
                           "WHEN A.DATAENCERRAMENTO IS NULL AND A.VALOR <> 0 THEN '2' "
                           "WHEN A.DATAENCERRAMENTO IS NOT NULL AND A.VALOR <> 0 THEN '3' ELSE '99' END) AS TIPO "
                           "FROM CADCONVADITAMENTO A INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE E.CODAUDESP = ? AND ")
                + semCodSit("B") + QStringLiteral(" AND ") + tipoEnviado("B")
                + QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                 "ORDER BY A.SEQ_ORDCRO, B.CONVENIO, A.DTLAN, A.TERMO"),
            {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // Each call builds a fresh one-character blank field, used for the four empty positions below.
    const auto vazioCampo = [] { return nomeado("vazio", pronto("S", 1, [](const db::Row&, RowContext&) { return QString(); })); };
    l.fields = {idpessoa(),
                coluna("SEQ", "N", 9),
                mexerComoGravado(),
                coluna("CONVENIO", "S", 9),
                coluna("ANO_CONV", "N", 4),
                coluna("TIPO", "N", 2),
                coluna("TERMO", "N", 9),
                coluna("DTLAN", "DTRACO", 10),
                coluna("DATAENCERRAMENTO", "DTRACO", 10),
                vazioCampo(),
                vazioCampo(),
                vazioCampo(),
                vazioCampo(),
                coluna("VALORTOTAL", "V", 16),
                coluna("VALORCONTRAPARTIDA", "V", 16),
                coluna("DESCRICAO", "S", 250)};
    return l;
}

// ---------------------------------------------------------------------------
// EmpenhoXConvenio and EmpenhoXConvenioSIT

// Commitments of the month (reversals included) of the entity, paid from an
// agreement with (`sit`) or without a registry code whose court source is of
// detail 02 (plain) or another detail (registry).
QString empenhosConvenioSql(bool sit)
{
    // The agreement is reached through the commitment's CONVENIO, and the source of detail 02
    // splits plain from registry agreements. The three placeholders are entity, month and year.
    // Commitments are ordered by number, then date and key.
    return QStringLiteral("SELECT A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, B.CONVENIO, B.ANO AS ANO_CONV, "
                          "B.PR_CODSIT AS SEQ_CONV FROM DESPES A INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                          "INNER JOIN PR_ASSOCIAFONTES P ON ")
        + QString::fromLatin1(kFonteTce)
        + QStringLiteral(" INNER JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                         "WHERE E.CODAUDESP = ? AND ")
        + (sit ? comCodSit("B") + QStringLiteral(" AND P.DETALHAMENTO <> '02'")
               : semCodSit("B") + QStringLiteral(" AND P.DETALHAMENTO = '02'"))
        + QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = ? "
                         "ORDER BY A.NEMPG, A.DATAE, A.PKEMP");
}

// One builder serves both files. `sit` picks the name, the selection and the last fields: the
// registry file identifies the agreement by its registry code alone, the plain file by number and
// year.
Layout empenhoXConvenio(bool sit)
{
    Layout l;
    l.name = sit ? QStringLiteral("EmpenhoXConvenioSIT") : QStringLiteral("EmpenhoXConvenio");
    l.query = [sit](const RunContext& ctx) {
        return LayoutQuery{empenhosConvenioSql(sit), {ctx.IDPESSOA.toInt(), ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // The entity identifier is written twice: first, and again after the commitment year.
    l.fields = {idpessoa(), coluna("NEMPG", "N", 15), coluna("ANOEMPENHO", "N", 4), idpessoa()};
    if (sit) {
        l.fields.push_back(coluna("SEQ_CONV", "S", 9));
    } else {
        l.fields.push_back(coluna("CONVENIO", "S", 9));
        l.fields.push_back(coluna("ANO_CONV", "N", 4));
    }
    return l;
}

// ---------------------------------------------------------------------------
// SaldoExercicioAnteriorContrapExecAntecipada (opening remessa only)

Layout saldoExercicioAnteriorContrapExecAntecipada()
{
    Layout l;
    l.name = QStringLiteral("SaldoExercicioAnteriorContrapExecAntecipada");
    l.query = [](const RunContext& ctx) {
        // The balances brought forward are the movements dated January 1st.
        return LayoutQuery{QStringLiteral("SELECT A.VINCODIGO AS FONTEORIG, B.VINCODIGO AS FONTEDEST, A.TIPOEXECANTEC, "
                                          "COALESCE(SUM(CAST(A.VALOR AS NUMERIC(16,2))), 0) AS VALOR "
                                          "FROM CADCONVMOV A INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
                                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                          "WHERE E.CODAUDESP = ? AND A.DTLAN = ? "
                                          "GROUP BY A.VINCODIGO, B.VINCODIGO, A.TIPOEXECANTEC ORDER BY 1, 2, 3"),
                           {ctx.IDPESSOA.toInt(), QDate(ctx.Mexer.toInt(), 1, 1)}};
    };
    // The exercise is written as the run's Mexer, followed by the constant 1 before the two
    // sources.
    l.fields = {idpessoa(),
                nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; })),
                coluna("TIPOEXECANTEC", "S", 2),
                nomeado("constante", pronto("N", 1, [](const db::Row&, RowContext&) { return QStringLiteral("1"); })),
                coluna("FONTEORIG", "S", 5),
                coluna("FONTEDEST", "S", 5),
                coluna("VALOR", "V", 16)};
    return l;
}

// ---------------------------------------------------------------------------
// Convenio_INCONS (run by the inconsistency checker)

bool Convenio_INCONS(RowContext& c)
{
    const QString arquivo = QStringLiteral("Convenio");
    bool erro = false;
    // The agreements of the month must have their chronological number.
    const auto semSequencia = c.lookup(QStringLiteral("SELECT B.CONVENIO FROM CADCONV B INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                                                      "WHERE E.CODAUDESP = ? AND EXTRACT(MONTH FROM B.DATA) = ? "
                                                      "AND EXTRACT(YEAR FROM B.DATA) = ? AND B.SEQ_ORDCRO IS NULL AND ")
                                           + semCodSit("B") + QStringLiteral(" ORDER BY B.CONVENIO"),
                                       {c.run.IDPESSOA.toInt(), c.run.mes.toInt(), c.run.Mexer.toInt()});
    if (!semSequencia.empty()) {
        c.msg.Log(arquivo, QStringLiteral("Atualização de código sequencial para o arquivo não foi realizado. "),
                  QStringLiteral("Execute o procedimento de atualização de sequência de códigos para o mês '") + c.run.mes
                      + QStringLiteral("'.") + CR + QStringLiteral("MÓDULO Vestra - ATU. SEQUÊNCIAS - CONVÊNIOS"),
                  1);
        erro = true;
    }
    // Every plain agreement of the entity, of any date, needs a sphere of the
    // court's table.
    const auto todos = c.lookup(QStringLiteral("SELECT B.CONVENIO, B.TIPOESFERA FROM CADCONV B "
                                               "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE E.CODAUDESP = ? AND ")
                                    + semCodSit("B") + QStringLiteral(" ORDER BY B.CONVENIO"),
                                {c.run.IDPESSOA.toInt()});
    int linha = 0;
    for (const db::Row& r : todos) {
        ++linha;
        if (esferaValida(r))
            continue;
        c.msg.Log(arquivo, kDescricaoEsfera, resolverConvenio(r), linha);
        erro = true;
    }
    // True when either check logged a message; both checks always run.
    return erro;
}

// Agreement files the court receives empty in every kind of remessa.
const char* const kVazios[] = {
    "CancelamentoAditivoConvenio",     "ContrapartidaExecAntConvenio",  "EstornoContrapartidaExecAntConvenio",
    "ContrapartidaExecAntConvenioSIT", "RegularizacaoTransferenciaSIT", "EstornoContrapartidaExecAntConvenioSIT",
};

} // namespace

void registerContabilConvenio(LayoutRegistry& registry)
{
    // Besides the files with data, each name in kVazios is added as an empty layout through vazio.
    registry.add(convenio());
    registry.add(situacaoConvenio());
    registry.add(convenioXFonte());
    registry.add(fonteXConvenioSIT());
    registry.add(aditivoConvenio());
    registry.add(empenhoXConvenio(false));
    registry.add(empenhoXConvenio(true));
    registry.add(saldoExercicioAnteriorContrapExecAntecipada());
    for (const char* nome : kVazios)
        registry.add(vazio(nome));
    // Runs as a whole-registry check of the inconsistency checker, outside the per-row validation
    // of Convenio.
    registry.addCheck({validation::LogModule::CON, QStringLiteral("Convenio_INCONS"), QString(), false, Convenio_INCONS});
}

} // namespace vestra::remessa
