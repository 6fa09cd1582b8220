// Accounting files III: funded debt and its write-offs, realizable assets,
// restitutable deposits, financial transfers between entities, and the files
// of the module the court receives empty. The agreements (files IV) live in
// ContabilConvenio.cpp and are registered from here.
//
// The event tables read here (PR_BAIXADIVIDA, PR_DEPOSRESTITU, ...) are
// rebuilt for the month by the sequence updater beforehand; their CODIGO is
// the court's chronological number and orders every file.
#include "remessa/layouts/ContabilDivida.h"

#include "remessa/layouts/AllLayouts.h"

#include "db/Row.h"
#include "format/Ret.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "validation/TMSG.h"

namespace vestra::remessa {

namespace {

const QString CR = QStringLiteral("\r");

FieldSpec mexerN4()
{
    return nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
}

// A field written only when `quando` holds for the row; otherwise empty
// (an empty "N" would otherwise come out as zeros).
FieldSpec seCondicao(const char* coluna, const char* tipo, int largura, std::function<bool(const db::Row&)> quando)
{
    const QString col = QString::fromLatin1(coluna), kind = QString::fromLatin1(tipo);
    return nomeado(coluna, pronto(tipo, largura, [col, kind, largura, quando](const db::Row& r, RowContext&) {
        return quando(r) ? format::Ret(kind, r.text(col), largura) : QString();
    }));
}

void juntar(std::vector<FieldSpec>& campos, std::vector<FieldSpec> mais)
{
    for (auto& f : mais)
        campos.push_back(std::move(f));
}

// Values of the event tables: entity and month as text, year as a number.
QVariantList eventosMesAno(const RunContext& ctx) { return {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}; }

// ---------------------------------------------------------------------------
// Divida

const QString kResolverDivida = QStringLiteral("MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA (DÍVIDA CÓDIGO ");

// The law's number: `LEI` up to its first "/" ("12/2015" is law 12).
QString numeroLei(const db::Row& r) { return texto(r, "LEI").section(QLatin1Char('/'), 0, 0).trimmed(); }

std::optional<int> leiDivida(const db::Row& r, RowContext& c)
{
    return maintenance::LeiAtoIndex::doArquivo(c).codigoPorNumero(numeroLei(r), QStringLiteral("CADDIVIDA_FUNDADA"), c.run.Mexer);
}

bool Divida_MSG(const db::Row& r, RowContext& c)
{
    const QString arquivo = QStringLiteral("Divida");
    const QString resolver = kResolverDivida + texto(r, "IDDIVIDA") + QStringLiteral(") ");
    bool erro = false;
    auto log = [&](const QString& descricao, const QString& como) {
        c.msg.Log(arquivo, descricao, como, c.SEQ);
        erro = true;
    };
    const QString contrato = texto(r, "NRCONTRATO");
    if (contrato.trimmed().isEmpty())
        log(QStringLiteral("Número de Contrato da Dívida não informado."), resolver);
    bool consolidacao = true;
    for (const char* col : {"TIPO_ORIGEM", "TIPO_NATUR", "TIPO_GRUPO", "TIPO_DIVIDA"})
        consolidacao = consolidacao && !texto(r, col).trimmed().isEmpty();
    if (!consolidacao)
        log(QStringLiteral("Dados de Consolidação da Dívida não informado."), resolver);
    if (r.isNull(QStringLiteral("DTASSI")))
        log(QStringLiteral("Data de Assinatura do Contrato não informado ou ") + CR
                + QStringLiteral("o Contrato informado na Divida não existe na tabela de Contratos."),
            resolver);
    // Whether the contract exists is answered by the query itself (the
    // number compared as text, bound to nothing typed by the user here).
    if (r.toInt(QStringLiteral("CONTRATO_EXISTE")) == 0)
        log(QStringLiteral("Número de Contrato ") + contrato + QStringLiteral(" não existe na tabela de Contratos."), resolver);
    // A law missing from the registry goes out with an empty code: the
    // registry is brought up to date by its refresh.
    if (!leiDivida(r, c))
        log(QStringLiteral("Lei da Dívida não encontrada no cadastro de Leis e Atos."),
            resolver + CR + QStringLiteral(" MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)"));
    return erro;
}

Layout divida()
{
    Layout l;
    l.name = QStringLiteral("Divida");
    l.beforeQuery = maintenance::LeiAtoIndex::prepararArquivo;
    l.query = [](const RunContext& ctx) {
        // Every debt of the entity, whatever the month. The contract is the
        // one whose code equals the debt's contract number (both trimmed); a
        // contract signed in an earlier year is sent less what was settled
        // before the exercise. Value and settled amount count 0 when null,
        // term by term.
        return LayoutQuery{
            QStringLiteral(
                "SELECT X.*, CASE WHEN COALESCE(X.ANO_CONTR, 0) < ? THEN X.VALOR_CONTRATO - X.LIQUIDADOANT "
                "ELSE X.VALOR_CONTRATO END AS VALOR FROM ("
                "SELECT C.ANO AS ANO_CONTR, A.CODIGO AS IDDIVIDA, A.NUMDOC AS NRCONTRATO, A.DESCR AS DSDIVIDA, "
                "A.QTDEPARC, A.PARCPAGASATEJAN, A.STN, A.DATA_STN, C.DTASSI, A.LEI, A.TIPO_ORIGEM, A.TIPO_NATUR, "
                "A.TIPO_GRUPO, A.TIPO_DIVIDA, COALESCE(C.LIQUIDADOANT, 0) AS LIQUIDADOANT, "
                "COALESCE(C.VALCON, 0) + COALESCE((SELECT SUM(D.VALOR) FROM CONTRATOSADITAMENTO D WHERE D.CONTRATO = C.CODIGO), 0) "
                "AS VALOR_CONTRATO, "
                "CASE WHEN EXISTS (SELECT 1 FROM CONTRATOS Z WHERE TRIM(Z.CODIGO) = TRIM(A.NUMDOC)) THEN 1 ELSE 0 END "
                "AS CONTRATO_EXISTE "
                "FROM CADDIVIDA_FUNDADA A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                "LEFT JOIN CONTRATOS C ON TRIM(C.CODIGO) = TRIM(A.NUMDOC) "
                "WHERE B.CODAUDESP = ?) X ORDER BY X.IDDIVIDA"),
            {ctx.Mexer.toInt(), ctx.IDPESSOA.toInt()}};
    };
    l.fields = {
        idpessoa(),
        coluna("IDDIVIDA", "N", 9),
        mexerComoGravado(),
        comoGravado("TIPO_ORIGEM", "S", 2),
        comoGravado("TIPO_NATUR", "S", 2),
        coluna("TIPO_GRUPO", "S", 2),
        coluna("TIPO_DIVIDA", "S", 2),
        nomeado("lei", calculado("S", 7,
                  [](const db::Row& r, RowContext& c) {
                      const auto lei = leiDivida(r, c);
                      return lei ? QString::number(*lei) : QString(QStringLiteral(""));
                  })),
        coluna("STN", "S", 30),
        coluna("DATA_STN", "DTRACO", 10),
        coluna("DSDIVIDA", "S", 250),
        coluna("DTASSI", "DTRACO", 10),
        coluna("NRCONTRATO", "S", 30),
        coluna("VALOR", "V", 16),
        coluna("QTDEPARC", "N", 4),
        coluna("PARCPAGASATEJAN", "N", 4),
    };
    l.validate = Divida_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// SaldoAnteriorDivida

// The court receives this file empty: the opening balance of the debt goes
// through the journal. The query keeps the file's record shape for the day a
// debt is sent here, and selects nothing.
Layout saldoAnteriorDivida()
{
    Layout l;
    l.name = QStringLiteral("SaldoAnteriorDivida");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.CODIGO AS IDDIVIDA, A.BALCO_TCE, C.IDENTIFICADOR_SUP_FINAN AS ISF, "
                                          "CAST(0 AS NUMERIC(18,2)) AS VALOR "
                                          "FROM CADDIVIDA_FUNDADA A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                          "LEFT JOIN CONPLA_TCE C ON C.BALCO = A.BALCO_TCE "
                                          "WHERE B.CODAUDESP = ? AND A.CODIGO = -1 ORDER BY A.CODIGO"),
                           {ctx.IDPESSOA.toInt()}};
    };
    l.fields = {idpessoa(), coluna("IDDIVIDA", "N", 9), mexerComoGravado()};
    juntar(l.fields, contaEmPartes("BALCO_TCE"));
    juntar(l.fields, {coluna("ISF", "N", 1), coluna("VALOR", "V", 16)});
    return l;
}

// ---------------------------------------------------------------------------
// BaixaDivida and EstornoBaixaDivida

Layout baixaDivida()
{
    Layout l;
    l.name = QStringLiteral("BaixaDivida");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_BAIXADIVIDA A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                                          "ORDER BY A.CODIGO, A.IDRATEIO, A.CODDIVIDA"),
                           eventosMesAno(ctx)};
    };
    l.fields = {idpessoa(),
                coluna("CODIGO", "N", 9),
                mexerComoGravado(),
                coluna("CODDIVIDA", "N", 9),
                mexerComoGravado(),
                coluna("DTLAN", "DTRACO", 10),
                coluna("TIPOOPER", "S", 2),
                coluna("VALOR", "V", 16),
                coluna("SEQ_CAIXABANCO", "S", 9),
                mexerComoGravado(),
                coluna("QTDEPARCS", "S", 4)};
    juntar(l.fields, contaEmPartes("BALCO"));
    l.fields.push_back(mexerN4());
    return l;
}

Layout estornoBaixaDivida()
{
    Layout l;
    l.name = QStringLiteral("EstornoBaixaDivida");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_ESTORNOBAIXADIVIDA A WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? "
                                          "ORDER BY A.CODIGO, A.IDRATEIO, A.CODBAIXA"),
                           eventosMesAno(ctx)};
    };
    l.fields = {idpessoa(),
                coluna("CODIGO", "N", 9),
                mexerComoGravado(),
                coluna("CODBAIXA", "N", 9),
                mexerComoGravado(),
                coluna("DTLAN", "DTRACO", 10),
                coluna("VALOR", "V", 16),
                coluna("MOTIVO", "S", 250)};
    return l;
}

// ---------------------------------------------------------------------------
// MovimentoRealizavel

bool tipoIgual(const db::Row& r, const char* coluna, const char* tipo)
{
    return texto(r, coluna).trimmed() == QLatin1String(tipo);
}

Layout movimentoRealizavel()
{
    Layout l;
    l.name = QStringLiteral("MovimentoRealizavel");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_MOVIMENTOREALIZAVEL A WHERE A.IDPESSOA = ? "
                                          "AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                          "ORDER BY A.CODIGO, A.DTLAN"),
                           {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    // The commitment is referred to only by a movement of type 8.
    auto empenho = [](const db::Row& r) { return tipoIgual(r, "TIPOMOV", "8"); };
    l.fields = {idpessoa(), coluna("CODIGO", "N", 9), mexerComoGravado(), coluna("TIPOMOV", "N", 2), coluna("FONTE", "S", 5)};
    juntar(l.fields, contaEmPartes("BALCO"));
    juntar(l.fields, {mexerN4(), idpessoa(), coluna("TIPODOCDEV", "S", 2), coluna("DOCDEV", "S", 15), coluna("DTLAN", "DTRACO", 10),
                      coluna("VALOR", "V", 16), coluna("NOTAS", "S", 250), coluna("SEQ_BANCOCAIXA", "S", 9), mexerComoGravado(),
                      seCondicao("NEMPG", "N", 9, empenho), seCondicao("ANO_NEMPG", "N", 4, empenho), idpessoa()});
    return l;
}

// ---------------------------------------------------------------------------
// DepositoRestituivelPassivo and its reversal

bool DepositoRestituivelPassivo_MSG(const db::Row& r, RowContext& c)
{
    // Consignments (type 1) belong to the court's deposit source 094; the
    // other types are not checked.
    if (!tipoIgual(r, "TIPO_DEPOSRESTITU", "1") || texto(r, "FONTE").trimmed() == QStringLiteral("094"))
        return false;
    c.msg.Log(QStringLiteral("DepositoRestituivelPassivo"),
              QStringLiteral("A fonte para movimentos 1, 2 ou 3 - INSCRIÇÃO DE CONSIGNAÇÕES não pode ser diferente de 094."),
              QStringLiteral("MÓDULO CONTAS - MANUTENÇÃO DE FICHAS") + CR + QStringLiteral("(FICHA Nº ") + texto(r, "FICHA_RECEITA")
                  + QStringLiteral(") "),
              c.SEQ);
    return true;
}

Layout depositoRestituivelPassivo()
{
    Layout l;
    l.name = QStringLiteral("DepositoRestituivelPassivo");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT R.FICHA AS FICHA_RECEITA, A.* FROM PR_DEPOSRESTITU A "
                                          "LEFT JOIN RECEIT R ON R.NLANC = A.RECEIT WHERE A.IDPESSOA = ? "
                                          "AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                          "ORDER BY A.CODIGO, A.DTLAN"),
                           {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    auto empenho = [](const db::Row& r) { return tipoIgual(r, "TIPO_DEPOSRESTITU", "1"); };
    l.fields = {idpessoa(), coluna("CODIGO", "N", 9), mexerComoGravado(), coluna("TIPO_DEPOSRESTITU", "S", 2), coluna("FONTE", "S", 5)};
    juntar(l.fields, contaEmPartes("BALCO"));
    juntar(l.fields, {mexerN4(), idpessoa(), coluna("TIPODOCCREDOR", "S", 2), coluna("DOCCREDOR", "S", 15),
                      coluna("DTLAN", "DTRACO", 10), coluna("VALOR", "V", 16), coluna("NOTAS", "S", 250),
                      coluna("SEQ_BANCOCAIXA", "S", 9), mexerComoGravado(), seCondicao("NEMPG", "N", 9, empenho),
                      seCondicao("ANO_NEMPG", "N", 4, empenho), seCondicao("IDPESSOA_NEMPG", "S", 7, empenho)});
    l.validate = DepositoRestituivelPassivo_MSG;
    return l;
}

Layout estornoDepositoRestituivelPassivo()
{
    Layout l;
    l.name = QStringLiteral("EstornoDepositoRestituivelPassivo");
    l.query = [](const RunContext& ctx) {
        // Only the entity's own reversals: a database holds several entities.
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_DEPOSRESTITU_EST A LEFT JOIN RECEIT R ON R.NLANC = A.RECEIT "
                                          "LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE A.IDPESSOA = ? "
                                          "AND EXTRACT(MONTH FROM A.DTLAN) = ? AND EXTRACT(YEAR FROM A.DTLAN) = ? "
                                          "ORDER BY A.CODIGO, A.CODDEP"),
                           {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt()}};
    };
    l.fields = {idpessoa(),
                coluna("CODIGO", "N", 9),
                mexerComoGravado(),
                coluna("CODDEP", "N", 9),
                mexerComoGravado(),
                coluna("DTLAN", "DTRACO", 10),
                coluna("VALOR", "V", 16),
                coluna("MOTIVO", "S", 250)};
    return l;
}

// ---------------------------------------------------------------------------
// TransferenciaFinanceira

Layout transferenciaFinanceira()
{
    Layout l;
    l.name = QStringLiteral("TransferenciaFinanceira");
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT A.* FROM PR_TRANSFERENCIAFINANCEIRA A WHERE A.IDPESSOA = ? AND A.MES = ? "
                                          "AND A.ANO = ? ORDER BY A.CODIGO, A.IDPESSOA_ORIGDEST"),
                           eventosMesAno(ctx)};
    };
    l.fields = {idpessoa(),
                coluna("CODIGO", "N", 9),
                mexerComoGravado(),
                coluna("IDPESSOA_ORIGDEST", "S", 7),
                coluna("TIPOOPER", "S", 1),
                coluna("TIPOFLUXO", "S", 1),
                coluna("TIPONATUR", "S", 1),
                coluna("VALOR", "V", 16),
                coluna("DTLAN", "DTRACO", 10),
                coluna("SEQ_CAIXABANCO", "N", 10),
                mexerComoGravado()};
    return l;
}

// Files of the module the court receives empty in every kind of remessa.
const char* const kVazios[] = {
    "IngressoAtualizacaoDivida",       "EstornoIngressoAtualizacaoDivida",
    "RegistroPermutativoStatusDivida", "EstornoRegistroPermutativoStatusDivida",
    "EstornoMovimentoRealizavel",      "ReversaoEstornoEmpenho",
    "ReversaoFonteRestituivel",        "EstornoReversaoFonteRestituivel",
    "DespesaNaoEmpenhada",             "EstornoDespesaNaoEmpenhada",
    "ApropriacaoDespesaNaoEmpenhada",  "PagamentoDespesaNaoEmpenhada",
    "EstornoPagamentoDespesaNaoEmpenhada", "ExecucaoAntecipadaOperacaoCredito",
    "EstornoExecucaoAntecipadaOperacaoCredito",
};

} // namespace

void registerContabilDivida(LayoutRegistry& registry)
{
    registry.add(divida());
    registry.add(saldoAnteriorDivida());
    registry.add(baixaDivida());
    registry.add(estornoBaixaDivida());
    registry.add(movimentoRealizavel());
    registry.add(depositoRestituivelPassivo());
    registry.add(estornoDepositoRestituivelPassivo());
    registry.add(transferenciaFinanceira());
    for (const char* nome : kVazios)
        registry.add(vazio(nome));
    registerContabilConvenio(registry);
}

} // namespace vestra::remessa
