// Assets, internal control, payroll and tax modules.
#include "remessa/layouts/Patrimonio.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Lookups.h"
#include "format/PacoteDados.h"
#include "format/Ret.h"
#include "remessa/Bookkeeping.h"
#include "remessa/layouts/AllLayouts.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "shell/DataModule.h"
#include "validation/TMSG.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace vestra::remessa {

namespace {

// Separator put between the parts of the log texts below, so a long message is split inside the
// text itself.
const QString CR = QStringLiteral("\r");

// Decodes a UTF-8 literal; every message literal here goes through it because the texts carry
// accented characters.
QString s(const char* text) { return QString::fromUtf8(text); }

// A whole number written as text ("3", " 12 "); false for empty or other text.
bool inteiro(const QString& text, int& out)
{
    // QString::toInt leaves 0 and ok false on empty or mixed text, so " 12 " gives 12 and true,
    // while "12a" or "" give 0 and false.
    bool ok = false;
    out = text.trimmed().toInt(&ok);
    return ok;
}

// For callers that only need a number: text that is not a whole number reads as 0.
int inteiroOuZero(const QString& text)
{
    int v = 0;
    return inteiro(text, v) ? v : 0;
}

// Sum of exact amounts of possibly different scales.
db::Decimal soma(const db::Decimal& a, const db::Decimal& b)
{
    // Both operands are brought to the larger scale before the units are added: 1.5 (15 at scale
    // 1) plus 0.25 (25 at scale 2) becomes 150 + 25 = 175 at scale 2, that is 1.75.
    const int scale = std::max(a.scale, b.scale);
    return db::Decimal{a.rescaled(scale).units + b.rescaled(scale).units, scale};
}

// The exact formatter gets the raw units and scale first; only when it answers false is the
// decimal's plain text passed to format::Ret.
QString formataValor(const char* tipo, const db::Decimal& d, int largura)
{
    QString out;
    if (format::RetExato(QString::fromLatin1(tipo), d.units, d.scale, largura, out))
        return out;
    return format::Ret(QString::fromLatin1(tipo), d.toString(), largura);
}

// ---------------------------------------------------------------------------
// Bem

// Class columns of an asset, computed from its account and origin.
const char* const kColunasBem =
    "SELECT A.SEQ_TCE, A.CODIGO_PAT, A.DISCR_PAT AS \"DESCR\", A.datae_pat AS \"DT_AQUISICAO\", "
    "RIGHT('000'||A.codigo_gru_pat,3)||'/'||A.chapa_pat AS \"CHAPA_PAT\", A.codigo_cpl_pat AS \"CONTA_PCASP\", "
    "C.CODIGO_TCE_TIP AS \"TIPO_DETALHE\", "
    "CASE WHEN A.orig_pat IN ('O','E') THEN '2' ELSE '1' END AS \"TIPO_PROPRIEDADE\", "
    "CASE WHEN A.codigo_cpl_pat LIKE '1232101%' THEN '3' "
    "WHEN A.codigo_cpl_pat LIKE '1232105%' OR A.codigo_cpl_pat LIKE '1232104%' THEN '2' ELSE '1' END AS \"TIPO_UTIL\", "
    "CASE WHEN A.codigo_cpl_pat LIKE '124%' THEN '3' WHEN A.codigo_cpl_pat LIKE '1231%' THEN '1' "
    "WHEN A.codigo_cpl_pat LIKE '1232%' THEN '2' END AS \"TIPO_NATUR\" "
    "FROM PT_CADPAT A INNER JOIN tabempresa B ON B.empresa = A.empresa_pat "
    "INNER JOIN PT_CADTIP C ON C.CODIGO_TIP = A.CODIGO_TIP_PAT "
    "WHERE B.codaudesp = ? ";

// The court's category of an asset row. A detail that is not a whole number
// counts as 0, which selects none of the special cases.
QString categoriaBem(const db::Row& r)
{
    // The account is trimmed before the lookup, while the detail goes in as a number through
    // inteiroOuZero.
    return format::Retorna_TipoCategoriaBem(r.text(QStringLiteral("CONTA_PCASP")).trimmed(),
                                            inteiroOuZero(r.text(QStringLiteral("TIPO_DETALHE"))));
}

// Asset file: one line per asset of the entity, with the row check replaced in the body by one
// that knows the grouping table.
Layout bem()
{
    Layout l;
    l.name = QStringLiteral("Bem");
    // Every asset gets its court identifier before the file reads them. The
    // numbering commits on its own (identifiers stay even when the file is
    // cancelled), and the file's read-committed transaction sees it.
    l.beforeQuery = [](RowContext& c) { ATUALIZA_PT_CADPAT(c.attachment(), c.dm.conexaoAnt()); };
    // In an opening run the file takes every asset acquired before the exercise year; otherwise
    // only those of the reference month and year. The parameters are appended in placeholder
    // order: the entity code first, then the year or the month and year. ORDER BY 1 is SEQ_TCE.
    l.query = [](const RunContext& ctx) {
        LayoutQuery q;
        q.sql = QString::fromLatin1(kColunasBem);
        q.params << ctx.IDPESSOA;
        if (ctx.abertura()) {
            q.sql += QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE_PAT) < ?");
            q.params << ctx.Mexer.toInt();
        } else {
            q.sql += QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE_PAT) = ? AND EXTRACT(YEAR FROM A.DATAE_PAT) = ?");
            q.params << ctx.mes.toInt() << ctx.Mexer.toInt();
        }
        q.sql += QStringLiteral(" ORDER BY 1, A.CODIGO_PAT");
        return q;
    };
    // The order here is the column order of each written line; the category is the one value
    // worked out per row instead of read from the query.
    l.fields = {
        idpessoa(),
        coluna("SEQ_TCE", "S", 10),
        coluna("DESCR", "S", 250),
        coluna("TIPO_PROPRIEDADE", "S", 1),
        coluna("TIPO_NATUR", "S", 4),
        nomeado("categoria", calculado("S", 4, [](const db::Row& r, RowContext&) { return categoriaBem(r); })),
        coluna("TIPO_DETALHE", "S", 7),
        coluna("TIPO_UTIL", "S", 1),
        coluna("DT_AQUISICAO", "DTRACO", 10),
    };
    // The grouping table is read once per file, after the type check, as the
    // rows begin; a missing or damaged table ends the run.
    l.body = [](FileOutput& out) {
        // Throws AgrupamentoBemError when the table cannot be read, so no line of the file is
        // written in that case.
        const AgrupamentoBem agrupamento = AgrupamentoBem::daInstalacao(out.ctx);
        // The check is set on a local copy because it must capture the table read in this call;
        // the registered layout keeps its own validate. The copy and the table both live until the
        // body returns, so the reference capture holds for every row.
        Layout comGrupo = out.layout;
        comGrupo.validate = [&agrupamento](const db::Row& r, RowContext& c) {
            return Bem_MSG(r, c, categoriaBem(r), agrupamento);
        };
        // Each row is written through the copy, so Bem_MSG runs on it with the row's category and
        // the table.
        out.forEachRow(out.layout.query(out.ctx.run), [&](const db::Row& r) { out.writeRow(r, &comGrupo); });
    };
    return l;
}

// ---------------------------------------------------------------------------
// VeiculoEquipamento

bool VeiculoEquipamento_MSG(const db::Row& r, RowContext& c)
{
    // The three checks below run one after another with no early return, so a single vehicle can
    // log up to three messages and still be written.
    const QString arq = QStringLiteral("VeiculoEquipamento");
    const QString placa = r.text(QStringLiteral("PLACA"));
    const QString modelo = r.text(QStringLiteral("MODELO"));
    // Shared start of the "where to fix" text; each message adds the model and the closing
    // parenthesis.
    const QString inicio = s("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. ") + CR + s("(PLACA Nº ") + placa;
    bool erro = false;
    if (r.text(QStringLiteral("FIPE_CODMODELO")).trimmed().isEmpty()) {
        c.msg.Log(arq, s("Código FIPE do veículo não foi informado."), inicio + s(" DESCRIÇÃO ") + modelo + QStringLiteral(")"), c.SEQ);
        erro = true;
    }
    if (r.text(QStringLiteral("RENAVAM")).trimmed().isEmpty()) {
        c.msg.Log(arq, s("Número do Renavam do veículo não foi informado."), inicio + s(", DESCRIÇÃO ") + modelo + QStringLiteral(")"),
                  c.SEQ);
        erro = true;
    }
    if (r.text(QStringLiteral("CODIGO_BEM_PAR")).trimmed().isEmpty()) {
        c.msg.Log(arq, s("Veículo não possui código de Bem Patrimonial informado."),
                  inicio + s(", DESCRIÇÃO ") + modelo + QStringLiteral(")"), c.SEQ);
        erro = true;
    }
    // True when at least one of the three fields was empty after trimming.
    return erro;
}

// Vehicle file: one line per vehicle whose asset falls in the month, checked by
// VeiculoEquipamento_MSG.
Layout veiculoEquipamento()
{
    Layout l;
    l.name = QStringLiteral("VeiculoEquipamento");
    // The month goes in twice: as a number for the date test and as its own text for the
    // comparison with '01', so the January branch depends on the month being written as two
    // characters. Fuel letters G, A, D and F map to 1, 2, 3 and 26; anything else is sent as
    // 99999.
    l.query = [](const RunContext& ctx) {
        // January also sends the vehicles bought in earlier years.
        return LayoutQuery{QStringLiteral(
            "SELECT A.SEQ_TCE, C.ANO, TRIM(CASE C.COMBUSTIVEL WHEN 'G' THEN '1' WHEN 'A' THEN '2' WHEN 'D' THEN '3' "
            "WHEN 'F' THEN '26' ELSE '99999' END) AS \"COMBUSTIVEL\", C.FIPE_CODMODELO, C.PLACA, C.RENAVAM, C.MODELO, "
            "C.CODIGO_BEM_PAR FROM VEICULO C INNER JOIN PT_CADPAT A ON A.codigo_pat = C.codigo_bem_par "
            "INNER JOIN tabempresa B ON B.empresa = A.empresa_pat WHERE B.codaudesp = ? "
            "AND ((EXTRACT(MONTH FROM A.DATAE_PAT) = ? AND EXTRACT(YEAR FROM A.DATAE_PAT) = ?) "
            " OR ('01' = ? AND EXTRACT(YEAR FROM A.DATAE_PAT) < ?)) ORDER BY A.SEQ_TCE, A.CODIGO_PAT, C.PLACA"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt(), ctx.mes, ctx.Mexer.toInt()}};
    };
    // CATEGORIA is the constant "1" for every vehicle.
    l.fields = {
        idpessoa(),
        coluna("SEQ_TCE", "S", 10),
        coluna("ANO", "N", 4),
        nomeado("CATEGORIA", calculado("S", 3, [](const db::Row&, RowContext&) { return QStringLiteral("1"); })),
        coluna("COMBUSTIVEL", "S", 9),
        coluna("FIPE_CODMODELO", "S", 12),
        coluna("PLACA", "S", 12),
        coluna("RENAVAM", "S", 20),
    };
    l.validate = VeiculoEquipamento_MSG;
    return l;
}

// ---------------------------------------------------------------------------
// HodometroHorimetro

// Readings of one vehicle on one payment date of the exercise's exit
// requisitions.
struct LeituraDia {
    // Payment date of the readings; the query groups by plate and date, so a plate holds at most
    // one entry per date.
    QDate data;
    // MIN and MAX come back null when every KM of that date is null; these flags record that, and
    // menor or maior is read only when its flag is set.
    bool temMenor = false, temMaior = false;
    db::Decimal menor, maior;
};

// Every exit reading of the exercise, by plate, in payment-date order.
using Leituras = QHash<QString, std::vector<LeituraDia>>;

// True for any non-zero amount, negative ones included.
bool positivo(const db::Decimal& d) { return d.units != 0; }

// The odometer (or hour-meter) at the start and end of the reference month.
struct Medicao {
    // Each value stays unset when no reading qualifies, and the caller then falls back to the
    // vehicle's initial reading.
    std::optional<db::Decimal> inicial, final_;
};

// Only the month of each date is compared; the readings come from a query limited to the exercise
// year and to months up to the reference one. Example with mes 3: Jan 10 (100–150), Feb 20
// (200–260), Mar 5 (270–300) give a start of 200 (smallest of the last date before March) and an
// end of 300; without the March date the end would be 260, the largest before the month.
Medicao medicao(const std::vector<LeituraDia>& dias, int mes)
{
    Medicao m;
    // Start: the smallest reading on the last payment date before the month.
    const LeituraDia* ultimoAntes = nullptr;
    std::optional<db::Decimal> maiorAntes, maiorNoMes;
    // Replaces the accumulator when v minus acc is above zero; the first value is always taken.
    // With acc 150.00 and v 149.95 the difference is -0.05 and 150.00 stays.
    auto maximo = [](std::optional<db::Decimal>& acc, const db::Decimal& v) {
        if (!acc || soma(v, db::Decimal{-acc->units, acc->scale}).units > 0)
            acc = v;
    };
    for (const LeituraDia& d : dias) {
        if (d.data.month() < mes) {
            // With >= a later date replaces an earlier one, so after the loop this points at the
            // last payment date before the month.
            if (!ultimoAntes || d.data >= ultimoAntes->data)
                ultimoAntes = &d;
            if (d.temMaior)
                maximo(maiorAntes, d.maior);
        } else if (d.data.month() == mes && d.temMaior) {
            maximo(maiorNoMes, d.maior);
        }
    }
    // In January there is no earlier month in the exercise, so the start is never measured and
    // comes from the vehicle record instead; a zero reading is treated as missing.
    if (mes > 1 && ultimoAntes && ultimoAntes->temMenor && positivo(ultimoAntes->menor))
        m.inicial = ultimoAntes->menor;
    // The month's largest reading is preferred; the largest earlier one covers a vehicle with no
    // exit in the month, and a zero in either counts as none.
    if (maiorNoMes && positivo(*maiorNoMes))
        m.final_ = maiorNoMes;
    else if (maiorAntes && positivo(*maiorAntes))
        m.final_ = maiorAntes;
    return m;
}

// The vehicle's initial reading as a whole number; a null text when it is
// not recorded.
QString kmInicial(const db::Row& r)
{
    // Integer part only: units 123456 at scale 2 divided by 100 gives 1234.
    if (r.isNull(QStringLiteral("KMINICIAL")))
        return QString();
    const db::Decimal d = r.decimal(QStringLiteral("KMINICIAL"));
    return QString::number(d.units / db::Decimal::pow10(d.scale));
}

// Only the asset code is checked here; a filled code returns false at once and nothing is logged.
bool HodometroHorimetro_MSG(const db::Row& r, RowContext& c)
{
    if (!r.text(QStringLiteral("CODIGO_BEM_PAR")).trimmed().isEmpty())
        return false;
    c.msg.Log(QStringLiteral("HodometroHorimetro"), s("Veículo não possui código de Bem Patrimonial informado."),
              s("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. ") + CR + s("(PLACA Nº ") + r.text(QStringLiteral("PLACA"))
                  + s(", DESCRIÇÃO ") + r.text(QStringLiteral("MODELO")) + QStringLiteral(")"),
              c.SEQ);
    return true;
}

// Odometer file: one line per vehicle in service, with start and end readings built from the exit
// requisitions.
Layout hodometroHorimetro()
{
    Layout l;
    l.name = QStringLiteral("HodometroHorimetro");
    // Vehicles of the entity still in service whose asset was bought up to the
    // reference month.
    l.query = [](const RunContext& ctx) {
        // A vehicle counts when it is not written off (BAIXADO 'N' or null) and its asset was
        // bought in the exercise up to the reference month or in any earlier year; the year is
        // passed twice for the two tests.
        return LayoutQuery{QStringLiteral(
            "SELECT C.SEQ_TCE AS \"CDBEM\", B.CODIGO_BEM_PAR, B.PLACA, B.MODELO, "
            "CASE WHEN B.HORIMETRO = 'S' THEN '2' ELSE '1' END AS \"TIPOMEDIDOR\", B.KMINICIAL "
            "FROM VEICULO B INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = B.CODIGO_BEM_PAR "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA_PAT "
            "WHERE E.CODAUDESP = ? AND (B.BAIXADO = 'N' OR B.BAIXADO IS NULL) "
            "AND ((EXTRACT(MONTH FROM C.DATAE_PAT) <= ? AND EXTRACT(YEAR FROM C.DATAE_PAT) = ?) "
            "OR EXTRACT(YEAR FROM C.DATAE_PAT) < ?) ORDER BY C.SEQ_TCE, C.CODIGO_PAT, B.PLACA"),
            {ctx.IDPESSOA, ctx.mes.toInt(), ctx.Mexer.toInt(), ctx.Mexer.toInt()}};
    };
    // Set on the layout itself; the copy made in the body carries it along, so every written
    // vehicle is still checked.
    l.validate = HodometroHorimetro_MSG;
    l.body = [](FileOutput& out) {
        const RunContext& run = out.ctx.run;
        const int mes = run.mes.toInt();
        // One grouped pass over the exercise's exit requisitions up to the month.
        Leituras leituras;
        // Only exit requisitions (said = 'S') paid in the exercise up to the month are read.
        // Ordering by plate then date appends each plate's readings in date order, which medicao's
        // "last date before the month" depends on. Columns 0 to 3 are plate, date, smallest and
        // largest KM.
        out.forEachRow(LayoutQuery{QStringLiteral(
                           "SELECT Z.PLACA, X.DTPAG, MIN(Z.KM) AS \"MENOR\", MAX(Z.KM) AS \"MAIOR\" "
                           "FROM REQUI X INNER JOIN ICADREQ Z ON X.REQUI = Z.REQUI "
                           "WHERE X.said = 'S' AND EXTRACT(YEAR FROM X.DTPAG) = ? AND EXTRACT(MONTH FROM X.DTPAG) <= ? "
                           "GROUP BY Z.PLACA, X.DTPAG ORDER BY Z.PLACA, X.DTPAG"),
                                  {run.Mexer.toInt(), mes}},
                       [&](const db::Row& r) {
                           LeituraDia d;
                           d.data = r.date(1);
                           d.temMenor = !r.isNull(2);
                           d.temMaior = !r.isNull(3);
                           if (d.temMenor)
                               d.menor = r.decimal(2);
                           if (d.temMaior)
                               d.maior = r.decimal(3);
                           // The plate text is used untrimmed as the key, so the vehicle's PLACA
                           // has to match it character for character in the lookup below.
                           leituras[r.text(0)].push_back(d);
                       });
        // Stands in for a plate with no readings: medicao then leaves both values unset and both
        // columns use KMINICIAL.
        const std::vector<LeituraDia> nenhuma;
        // Same approach as the asset file: a local copy whose fields capture this call's readings.
        Layout comLeituras = out.layout;
        // Recomputed on each call; both reading columns call it, so every vehicle runs medicao
        // twice.
        auto medicaoDe = [&leituras, &nenhuma, mes](const db::Row& r) {
            const auto it = leituras.constFind(r.text(QStringLiteral("PLACA")));
            return medicao(it == leituras.constEnd() ? nenhuma : *it, mes);
        };
        // The initial reading is the fallback of both: a vehicle without it is
        // logged under that column.
        const QString kmCol = QStringLiteral("KMINICIAL");
        // Same order as the declared fields below: constant "1", month, exercise, meter type,
        // start, end, a zero amount and an empty column.
        comLeituras.fields = {
            idpessoa(),
            coluna("CDBEM", "N", 10),
            calculado("S", 9, [](const db::Row&, RowContext&) { return QStringLiteral("1"); }),
            pronto("N", 2, [](const db::Row&, RowContext& c) { return format::Ret(QStringLiteral("N"), c.run.mes, 2); }),
            pronto("N", 4, [](const db::Row&, RowContext& c) { return format::Ret(QStringLiteral("N"), c.run.Mexer, 4); }),
            coluna("TIPOMEDIDOR", "S", 2),
            FieldSpec{kmCol, QStringLiteral("V"), 14,
                      [medicaoDe](const db::Row& r, RowContext&) {
                          const Medicao m = medicaoDe(r);
                          // A measured start keeps its decimals, while the fallback is the
                          // truncated whole number from kmInicial.
                          return m.inicial ? m.inicial->toString() : kmInicial(r);
                      }},
            FieldSpec{kmCol, QStringLiteral("V"), 14,
                      [medicaoDe](const db::Row& r, RowContext&) {
                          const Medicao m = medicaoDe(r);
                          // With no reading in or before the month the end equals the initial
                          // reading, so start and end match.
                          return m.final_ ? m.final_->toString() : kmInicial(r);
                      }},
            pronto("V", 14, [](const db::Row&, RowContext&) { return QStringLiteral("0.00"); }),
            pronto("S", 1, [](const db::Row&, RowContext&) { return QString(); }),
        };
        // The vehicles are read only after every reading has been grouped.
        out.forEachRow(out.layout.query(run), [&](const db::Row& r) { out.writeRow(r, &comLeituras); });
    };
    // What a line holds; the body writes it with the readings of the month.
    l.fields = {idpessoa(),
                coluna("CDBEM", "N", 10),
                declarado("constante", "S", 9),
                declarado("mes", "N", 2),
                declarado("exercicio", "N", 4),
                coluna("TIPOMEDIDOR", "S", 2),
                declarado("HINICIAL", "V", 14),
                declarado("HFINAL", "V", 14),
                declarado("constante", "V", 14),
                declarado("vazio", "S", 1)};
    return l;
}

// ---------------------------------------------------------------------------
// ConsumoCombustivel

Layout consumoCombustivel()
{
    // Fuel consumption file copied from a prepared table, one line per row in CODIGO order.
    Layout l;
    l.name = QStringLiteral("ConsumoCombustivel");
    l.query = [](const RunContext& ctx) {
        // The month is bound as text and the year as a number.
        return LayoutQuery{QStringLiteral("SELECT * FROM PR_CONSUMOCOMBUSTIVEL WHERE  IDPESSOA = ? AND MES = ? AND ANO = ? "
                                          "ORDER BY CODIGO"),
                           {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}};
    };
    // Each field is taken straight from a column of the same name.
    l.fields = {
        idpessoa(),
        coluna("CODIGO", "N", 9),
        coluna("CDBEM", "N", 10),
        coluna("CATEGDESP", "S", 3),
        coluna("OBJETODESP", "S", 9),
        coluna("MES", "N", 2),
        coluna("ANO", "N", 4),
        coluna("QTDE", "Q", 10),
    };
    return l;
}

// ---------------------------------------------------------------------------
// EstoqueCombustivel

Layout estoqueCombustivel()
{
    Layout l;
    l.name = QStringLiteral("EstoqueCombustivel");
    // Stock balance of every fuel product of the entity (its local number) in
    // the month.
    l.query = [](const RunContext& ctx) {
        // The period runs from the first of the month to the day format::PegaDia gives for that
        // month and year.
        const int ano = ctx.Mexer.toInt();
        const int mes = ctx.mes.toInt();
        const QDate inicio(ano, mes, 1);
        const QDate fim(ano, mes, format::PegaDia(ctx.mes, ctx.Mexer).toInt());
        // The stock balance procedure is called with the company code, not the court code used
        // elsewhere. The CASE yields only 1, 2, 3 or 26, so of the seven lines written below those
        // for 4, 5 and 6 never get a product. ORDER BY 2 is the fuel code.
        return LayoutQuery{QStringLiteral(
            "SELECT '1' AS \"CATEGORIA\", CASE P.TIPOCOMB WHEN 'G' THEN 1 WHEN 'A' THEN 2 WHEN 'D' THEN 3 ELSE 26 END "
            "AS \"COMBUSTIVEL\", B.PRODUTO, B.SALDO_ANTERIOR, B.SALDO_ATUAL "
            "FROM BALANCETE_COMPRAS(?, ?, ?, '___.___.___') B INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "
            "WHERE P.TIPOPRO = 'C' ORDER BY 2, B.PRODUTO"),
            {ctx.empresa, inicio, fim}};
    };
    // What a line holds; the body writes one line per fuel code.
    l.fields = {idpessoa(),
                declarado("CATEGORIA", "S", 3),
                declarado("COMBUSTIVEL", "S", 9),
                declarado("mes", "N", 2),
                declarado("exercicio", "N", 4),
                declarado("SALDO_ANTERIOR", "Q", 10),
                declarado("SALDO_ATUAL", "Q", 10)};
    // Seven lines whatever the stock holds: every product of a fuel code adds
    // to that code's line.
    l.body = [](FileOutput& out) {
        // Per-code running totals; a code seen for the first time starts from a default-built
        // Decimal.
        struct Saldos {
            db::Decimal anterior, atual;
        };
        std::map<int, Saldos> porCodigo;
        // Counts product rows, not written lines; it alone decides whether the file has records.
        int linhas = 0;
        struct Nulo {
            QString coluna, produto;
        };
        // Null balances by fuel code, kept so they can be logged on the line of their code.
        std::map<int, std::vector<Nulo>> nulos;
        out.forEachRow(out.layout.query(out.ctx.run), [&](const db::Row& r) {
            ++linhas;
            const int codigo = r.toInt(QStringLiteral("COMBUSTIVEL"));
            // operator[] creates the code's totals on first use.
            Saldos& acc = porCodigo[codigo];
            for (const char* col : {"SALDO_ANTERIOR", "SALDO_ATUAL"}) {
                const QString c = QString::fromLatin1(col);
                // Picks which total the current column adds to, so one loop body serves both
                // balances.
                db::Decimal& alvo = c == QStringLiteral("SALDO_ANTERIOR") ? acc.anterior : acc.atual;
                // A null balance adds nothing to the total; it is only recorded with its product
                // for the log.
                if (r.isNull(c))
                    nulos[codigo].push_back({c, r.text(QStringLiteral("PRODUTO"))});
                else
                    alvo = soma(alvo, r.decimal(c));
            }
        });
        const RunContext& run = out.ctx.run;
        // Fixed codes in fixed order, so the file always has these seven lines, with zero-filled
        // totals for codes without products.
        for (int codigo : {1, 2, 3, 4, 5, 6, 26}) {
            // A code the query never returned uses a fresh Saldos.
            const Saldos acc = porCodigo.count(codigo) ? porCodigo[codigo] : Saldos{};
            bool erro = false;
            for (const Nulo& n : nulos[codigo]) {
                // One message per null balance; the line still goes out, with its error mark set.
                out.ctx.msg.Log(out.layout.name, textoValorNulo(n.coluna),
                                s("Informe o valor no registro de origem. (PRODUTO Nº ") + n.produto + QStringLiteral(")"),
                                out.ctx.SEQ);
                erro = true;
            }
            // The line is built by hand instead of through fields: entity padded to 7, category 1,
            // the code without padding, the month text as it stands, the year as 4 digits, then
            // both balances through formataValor; each value is followed by '|'.
            const QString linha = format::Ret(QStringLiteral("S"), run.IDPESSOA, 7) + QStringLiteral("|")
                + QStringLiteral("1|") + QString::number(codigo) + QStringLiteral("|") + run.mes + QStringLiteral("|")
                + format::Ret(QStringLiteral("N"), run.Mexer, 4) + QStringLiteral("|") + formataValor("Q", acc.anterior, 10)
                + QStringLiteral("|") + formataValor("Q", acc.atual, 10) + QStringLiteral("|");
            out.writeLine(linha, erro);
        }
        // Seven lines are written even when the query returned nothing, but the file only counts
        // as having records when some product row came back.
        out.setHasRecords(linhas > 0);
    };
    return l;
}

// ---------------------------------------------------------------------------
// Revenue collection

// One piece of the revenue code, by character position (counted from 0).
FieldSpec pedacoReceita(int inicio, int tamanho)
{
    // Slice of the revenue code by position; a slice past the end of the text is shorter or empty
    // before formatting.
    return nomeado("RECEITA", pronto("N", tamanho, [inicio, tamanho](const db::Row& r, RowContext&) {
        return format::Ret(QStringLiteral("N"), r.text(QStringLiteral("RECEITA")).mid(inicio, tamanho), tamanho);
    }));
}

// Revenue collection diary copied from a prepared table; the revenue code is sent in slices.
Layout diarioArrecadacao()
{
    Layout l;
    l.name = QStringLiteral("DiarioArrecadacao");
    // As in the fuel consumption file, the month is bound as text and the year as a number.
    l.query = [](const RunContext& ctx) {
        return LayoutQuery{QStringLiteral("SELECT * FROM PR_DIARIOARRECADACAO WHERE  IDPESSOA = ? AND MES = ? AND ANO = ? "
                                          "ORDER BY CODIGO"),
                           {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}};
    };
    // The slices take characters 0 to 3 one at a time, then pairs at 5, 8, 11 and 14, so
    // characters 4, 7, 10 and 13 of the code are never sent.
    l.fields = {
        coluna("IDPESSOA", "S", 7),
        coluna("CODIGO", "N", 9),
        coluna("ANO", "N", 4),
        pedacoReceita(0, 1),
        pedacoReceita(1, 1),
        pedacoReceita(2, 1),
        pedacoReceita(3, 1),
        pedacoReceita(5, 2),
        pedacoReceita(8, 2),
        pedacoReceita(11, 2),
        pedacoReceita(14, 2),
        nomeado("Mexer", pronto("N", 4, [](const db::Row&, RowContext& c) { return format::Ret(QStringLiteral("N"), c.run.Mexer, 4); })),
        comoGravado("TIPOORIG", "N", 2),
        nomeado("vazio", pronto("S", 1, [](const db::Row&, RowContext&) { return QString(); })),
        nomeado("vazio", pronto("S", 1, [](const db::Row&, RowContext&) { return QString(); })),
        coluna("TIPODOC", "S", 2),
        coluna("DOC", "S", 15),
        comoGravado("TIPOARREC", "N", 2),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VALOR", "V", 16),
    };
    return l;
}

// Reversals of collections, each pointing at the collection it reverses by code and year.
Layout estornoDiarioArrecadacao()
{
    Layout l;
    l.name = QStringLiteral("EstornoDiarioArrecadacao");
    // The reversed collection is the entity's own row of that number: among
    // years, the latest not after the reversal's.
    l.query = [](const RunContext& ctx) {
        // ANOORIG is null when no row of that code exists for the entity up to the reversal's
        // year. Example: a 2024 reversal of code 15, with code 15 in 2022, 2023 and 2025, gets
        // 2023.
        return LayoutQuery{QStringLiteral(
            "SELECT A.*, (SELECT MAX(DA.ANO) FROM PR_DIARIOARRECADACAO DA WHERE DA.CODIGO = A.CODORIG "
            "AND DA.IDPESSOA = A.IDPESSOA AND DA.ANO <= A.ANO) AS \"ANOORIG\" FROM PR_ESTORNODIARIOARRECADACAO A "
            "WHERE  A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ? ORDER BY A.IDPESSOA, A.CODIGO "),
            {ctx.IDPESSOA, ctx.mes, ctx.Mexer.toInt()}};
    };
    // ANOORIG is the year worked out by the query, not a stored column.
    l.fields = {
        coluna("IDPESSOA", "S", 7),
        coluna("CODIGO", "N", 9),
        coluna("ANO", "N", 4),
        coluna("CODORIG", "N", 9),
        coluna("ANOORIG", "N", 4),
        coluna("DTLAN", "DTRACO", 10),
        coluna("VALOR", "V", 16),
        coluna("MOTIVO", "S", 250),
    };
    // A reversal whose collection is not in the diary cannot be sent: it is
    // left out and logged.
    l.body = [](FileOutput& out) {
        // Counts every row, skipped ones included, so the number logged is the row's position in
        // the query, not its line in the file.
        int n = 0;
        out.forEachRow(out.layout.query(out.ctx.run), [&](const db::Row& r) {
            ++n;
            if (!r.isNull(QStringLiteral("ANOORIG"))) {
                out.writeRow(r);
                return;
            }
            // The skipped reversal is logged with its code, and markErrors flags the file even
            // though the row itself is not written.
            out.ctx.msg.Log(out.layout.name,
                            s("Arrecadação estornada (código ") + r.text(QStringLiteral("CODORIG"))
                                + s(") não encontrada no Diário de Arrecadação; estorno não enviado."),
                            s("MÓDULO Vestra - ATU. SEQUÊNCIAS - DIÁRIO DE ARRECADAÇÃO"), n);
            out.markErrors();
        });
    };
    return l;
}

// ---------------------------------------------------------------------------
// Asset balance check

// One pass of the balance check: the diary's accounts against the assets'.
bool compararSaldos(RowContext& c, const std::map<QString, db::Decimal>& bens, const QString& contas, bool debitosMenosCreditos,
                    const QString& regra, const QString& resolverInicio)
{
    // The first group of accounts is compared as debits minus credits, the second as credits minus
    // debits; both sums are cast to two decimals and a missing side counts as 0.
    const QString valor = debitosMenosCreditos
        ? QStringLiteral("COALESCE(CAST(SUM(A.debit) AS NUMERIC(14,2)),0) - COALESCE(CAST(SUM(A.credi) AS NUMERIC(14,2)),0)")
        : QStringLiteral("COALESCE(CAST(SUM(A.credi) AS NUMERIC(14,2)),0) - COALESCE(CAST(SUM(A.debit) AS NUMERIC(14,2)),0)");
    // The account list is spliced into the SQL as already-quoted text; the diary lines are
    // filtered by their first four characters but grouped by full account.
    const auto diario = c.lookup(
        QStringLiteral("SELECT A.balco, ") + valor + QStringLiteral(
            " AS \"VALOR\" FROM condia_tce A INNER JOIN tabempresa B ON B.empresa = A.ug WHERE B.codaudesp = ? "
            "AND EXTRACT(MONTH FROM A.datae) = ? AND EXTRACT(YEAR FROM A.datae) = ? AND A.IE IN (0,1) "
            "AND SUBSTRING(A.balco FROM 1 FOR 4) IN (") + contas + QStringLiteral(") GROUP BY A.balco ORDER BY A.balco"),
        {c.run.IDPESSOA, c.run.mes.toInt(), c.run.Mexer.toInt()});
    bool erro = false;
    // Position of the account in the diary result, used as the line number of its message.
    int linha = 0;
    for (const db::Row& r : diario) {
        ++linha;
        const QString conta = r.text(0);
        // Both sides are at scale 2, so comparing units compares cents: 1500.00 on each side is
        // 150000 and nothing is logged.
        const db::Decimal noDiario = r.decimal(1).rescaled(2);
        // Trimmed to match the keys, which SaldoAnteriorBem_INCONS stores trimmed.
        const auto it = bens.find(conta.trimmed());
        // An account with no asset movement counts as 0.00; accounts present only on the asset
        // side are never visited, since the loop runs over the diary.
        const db::Decimal nosBens = it == bens.end() ? db::Decimal{0, 2} : it->second;
        if (noDiario.units == nosBens.units)
            continue;
        c.msg.Log(QStringLiteral("SaldoAnteriorBem"),
                  regra + s(": A soma da conta contábil ") + conta + s(" com o valor ") + valorTexto(nosBens) + s(" é diferente ")
                      + CR + s(" do total de (Débitos - Créditos) da conta ") + conta + s(" com o valor ") + valorTexto(noDiario) + s(" contabilizados ") + CR
                      + s(" no módulo Diário para o Saldo de Balanço."),
                  resolverInicio + CR + s("     do módulo Diário Razão.") + CR
                      + s(" 2 - Verifique os movimentos dos bens relacionados a conta contábil ") + conta
                      + s(" no módulo Patrimônio. ") + CR
                      + s(" É possível que os movimentos de exercício anterior do patrimônio do KOVA não estejam iguais ") + CR
                      + s(" aos movimentos lançados no SIM AM 2012."),
                  linha);
        erro = true;
    }
    // True when any account of this group differed.
    return erro;
}

// ---------------------------------------------------------------------------
// Grouping table reader

// The grouping table's keys from the shared data-packet reader; rows with a
// part that is not a whole number (or no category) are not combinations.
bool lerPacote(const QString& path, std::set<std::tuple<int, QString, int, int>>& chaves)
{
    // An unreadable packet makes this return false, which AgrupamentoBem::ler turns into an
    // exception.
    const auto pacote = format::lerPacoteDados(path);
    if (!pacote)
        return false;
    // Parts are trimmed before the numeric test, so " 3" is accepted; duplicate combinations
    // collapse into one key of the set.
    for (const auto& a : pacote->linhas) {
        int nat = 0, det = 0, util = 0;
        const QString cat = a.value(QStringLiteral("idTipoCategoriaBem")).trimmed();
        if (inteiro(a.value(QStringLiteral("idTipoNaturezaBem")), nat)
            && inteiro(a.value(QStringLiteral("idTipoDetalhamentoBem")), det)
            && inteiro(a.value(QStringLiteral("idTipoUtilizacaoBem")), util) && !cat.isEmpty())
            chaves.emplace(nat, cat, det, util);
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared routines

AgrupamentoBemError::AgrupamentoBemError(const QString& path)
    : std::runtime_error(QStringLiteral("Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou inválido: %1").arg(path).toStdString())
    , m_message(QStringLiteral("Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou inválido: ") + path)
{
}

// A packet that reads but holds no valid row still succeeds, with an empty set, and then every
// asset fails Bem_MSG.
AgrupamentoBem AgrupamentoBem::ler(const QString& path)
{
    AgrupamentoBem a;
    if (!lerPacote(path, a.m_chaves))
        throw AgrupamentoBemError(path);
    return a;
}

// The file name is appended to the installation path with no separator added between them.
AgrupamentoBem AgrupamentoBem::daInstalacao(RowContext& ctx)
{
    return ler(ctx.dm.CaminhoDB(QStringLiteral("TD")) + nomeArquivo());
}

// Writes the four key columns in the same data-packet shape lerPacote reads back.
void AgrupamentoBem::gravar(const QString& path, const std::vector<Chave>& chaves)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Não foi possível gravar " + path).toStdString());
    QXmlStreamWriter xml(&f);
    // Declared standalone.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // Eleven fields are declared, but each row below carries only the four attributes of the key.
    const char* const campos[][2] = {
        {"idTipoNaturezaBem", "i4"}, {"idTipoCategoriaBem", "i4"}, {"idTipoDetalhamentoBem", "i4"},
        {"idTipoUtilizacaoBem", "i4"}, {"dsDetalhamento", "string"}, {"idTipoMedidor", "i4"},
        {"flUsaCombustivel", "string"}, {"flExigeFIPE", "string"}, {"flExigePlaca", "string"},
        {"flExigeRenavam", "string"}, {"flAceitaMovimento", "string"},
    };
    for (const auto& c : campos) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(c[0]));
        xml.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(c[1]));
        // Only string fields get a WIDTH, fixed at 100.
        if (QByteArray(c[1]) == "string")
            xml.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("100"));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Chave& k : chaves) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        xml.writeAttribute(QStringLiteral("idTipoNaturezaBem"), QString::number(std::get<0>(k)));
        xml.writeAttribute(QStringLiteral("idTipoCategoriaBem"), std::get<1>(k));
        xml.writeAttribute(QStringLiteral("idTipoDetalhamentoBem"), QString::number(std::get<2>(k)));
        xml.writeAttribute(QStringLiteral("idTipoUtilizacaoBem"), QString::number(std::get<3>(k)));
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    // When the writer reports an error, commit is skipped and the temporary file is dropped with
    // the QSaveFile.
    if (xml.hasError() || !f.commit())
        throw std::runtime_error(("Não foi possível gravar " + path).toStdString());
}

bool AgrupamentoBem::contem(int natureza, const QString& categoria, int detalhamento, int utilizacao) const
{
    // The category is trimmed as the stored keys are, so contem(2, " 5 ", 7, 1) looks up (2, "5",
    // 7, 1).
    return m_chaves.count({natureza, categoria.trimmed(), detalhamento, utilizacao}) > 0;
}

QString valorTexto(const db::Decimal& valor)
{
    // Trailing zeros are removed only after a comma, so whole numbers keep theirs. Example:
    // 1500.50 gives "1500,50" then "1500,5"; 1500.00 gives "1500,00" then "1500"; -0.00 ends as
    // "-0" and becomes "0".
    QString t = valor.toString(QChar(','));
    if (t.contains(QChar(','))) {
        while (t.endsWith(QChar('0')))
            t.chop(1);
        if (t.endsWith(QChar(',')))
            t.chop(1);
    }
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t;
}

bool Bem_MSGDETALHE(RowContext& c)
{
    // The query takes no parameters; the join keeps only types used by some asset, and DISTINCT
    // logs each such type once.
    const auto tipos = c.lookup(QStringLiteral(
        "SELECT DISTINCT A.codigo_tip, A.descricao_tip FROM PT_CADTIP A INNER JOIN PT_CADPAT C ON C.CODIGO_TIP_PAT = A.CODIGO_TIP "
        "WHERE COALESCE(A.codigo_tce_tip,'') = '' ORDER BY A.codigo_tip"));
    int linha = 0;
    for (const db::Row& r : tipos) {
        ++linha;
        c.msg.Log(QStringLiteral("Bem"),
                  s("Tipo de Detalhamento do Bem não preenchido no cadastro de Tipo de Bem. ") + CR
                      + s("Esse tipo está vinculado ao menos a um Bem."),
                  s("MÓDULO Vestra - RELACIONAMENTO DE TIPO DE BEM. ") + CR + s("(TIPO CÓDIGO: ") + r.text(0) + CR
                      + s("(TIPO NOME: ") + r.text(1) + QStringLiteral(")"),
                  linha);
    }
    // True when at least one type without the court's detail is in use.
    return !tipos.empty();
}

bool Bem_MSG(const db::Row& r, RowContext& c, const QString& categoria, const AgrupamentoBem& agrupamento)
{
    const QString natureza = r.text(QStringLiteral("TIPO_NATUR"));
    const QString detalhe = r.text(QStringLiteral("TIPO_DETALHE"));
    const QString util = r.text(QStringLiteral("TIPO_UTIL"));
    int nat = 0, det = 0, ut = 0;
    // A class with a part that is not a whole number (no nature, a type
    // without the court's detail) is not in the table.
    const bool legivel = inteiro(natureza, nat) && inteiro(detalhe, det) && inteiro(util, ut);
    if (legivel && agrupamento.contem(nat, categoria, det, ut))
        return false;
    // The message shows the raw texts of the parts and the row's SEQ as its line in the Bem file.
    c.msg.Log(QStringLiteral("Bem"),
              s("A combinação entre (idTipoNaturezaBem, idTipoCategoriaBem, idTipoDetalhamentoBem e idTipoUtilizacaoBem) ") + CR
                  + s("declarada na linha ") + QString::number(c.SEQ)
                  + s(" da tabela (Bem) não pode ser diferente das possibilidades existentes ") + CR
                  + s("na tabela (TipoAgrupamentoBem).") + CR + s("Conta Contábil Nº ") + r.text(QStringLiteral("CONTA_PCASP")) + CR
                  + s("Tipo da Natureza Nº ") + natureza + CR + s("Tipo da Categoria Nº ") + categoria + CR
                  + s("Tipo do Detalhamento Nº ") + detalhe + CR + s("Tipo de Utilização Nº ") + util,
              CR + s("(CHAPA Nº ") + r.text(QStringLiteral("CHAPA_PAT")) + QStringLiteral(")") + CR + s("AS POSSÍVEIS SOLUÇÕES SÃO: ")
                  + CR + s(" 1 - VERIFIQUE NO Vestra, TIPO DE BEM SE O CÓDIGO DO TIPO DO TCE INFORMADO ESTÁ CORRETO.") + CR + CR
                  + s(" 2 - VERIFIQUE SE É NECESSÁRIO CRIAR MAIS OPÇÕES DE TIPO DE BEM NO KOVA PARA ") + CR
                  + s("     VINCULAR O TIPO DE DETALHAMENTO DO TCE E INFORMAR O NOVO TIPO NO CADASTRO DO BEM.") + CR + CR
                  + s(" 3 - VERIFIQUE NO MÓDULO PATRIMÔNIO, CADASTRO DE BENS SE O NÚMERO DA CONTA CONTÁBIL INFORMADO ESTÁ CORRETO."),
              c.SEQ);
    // Reached only when the combination was not readable or not in the table.
    return true;
}

bool SaldoAnteriorBem_INCONS(RowContext& c)
{
    // The court compares these balances from the 2014 exercise on.
    if (c.run.Mexer.toInt() < 2014)
        return false;
    // Earlier exercises' asset movements per account, counted for the entity
    // through the asset's sector and the sector's department.
    std::map<QString, db::Decimal> bens;
    // Asset movements of earlier years, summed per asset account; the asset reaches the entity
    // through its current sector and that sector's department.
    const auto totais = c.lookup(
        QStringLiteral("SELECT C.codigo_cpl_pat AS \"BALCO\", COALESCE(CAST(SUM(A.valor_mov) AS NUMERIC(18,2)),0) AS \"VALOR\" "
                       "FROM pt_movbem A INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = A.CODIGO_PAT_MOV "
                       "INNER JOIN pt_cadpats S ON S.codigo_set = C.codigo_set_atu_pat "
                       "INNER JOIN pt_cadpatd D ON D.codigo_des = S.codigo_des_set "
                       "INNER JOIN tabempresa E ON E.empresa = D.empresa_des "
                       "WHERE E.codaudesp = ? AND EXTRACT(YEAR FROM A.data_mov) < ? GROUP BY C.codigo_cpl_pat"),
        {c.run.IDPESSOA, c.run.Mexer.toInt()});
    // Keys are trimmed and values put at two decimals, matching how compararSaldos looks them up
    // and compares.
    for (const db::Row& r : totais)
        bens[r.text(0).trimmed()] = r.decimal(1).rescaled(2);
    // Both passes run before the results are combined, so each group of accounts logs its own
    // differences.
    const bool primeira = compararSaldos(
        c, bens, QStringLiteral("'1231','1232','1241','1242','1243'"), true, QStringLiteral("REGRA 5075"),
        s(" 1 - Verifique os valores informados de Débito e Crédito para as contas 1231, 1232, 1241, 1242 e 1243 "));
    const bool segunda = compararSaldos(
        c, bens, QStringLiteral("'1238','1239','1248','1249'"), false, QStringLiteral("REGRA 5076"),
        s(" 1 - Verifique os valores informados de Débito e Crédito para as contas 1238, 1239 , 1248 e 1249 "));
    // True when either group differed.
    return primeira || segunda;
}

// Files are registered in this order; the two extra fuel files are registered through vazio.
void registerPatrimonio(LayoutRegistry& registry)
{
    registry.add(bem());
    registry.add(veiculoEquipamento());
    registry.add(hodometroHorimetro());
    registry.add(consumoCombustivel());
    registry.add(vazio("EntradaExtraCombustivel"));
    registry.add(vazio("SaidaExtraCombustivel"));
    registry.add(estoqueCombustivel());
    registry.add(diarioArrecadacao());
    registry.add(estornoDiarioArrecadacao());

    // Checker order of the asset module: the balances, then the types.
    registry.addCheck(CheckEntry{validation::LogModule::PAT, QStringLiteral("SaldoAnteriorBem_INCONS"), QString(), false,
                                 SaldoAnteriorBem_INCONS});
    // This check is tied to the Bem file, while the balance check above is given an empty file
    // name.
    registry.addCheck(CheckEntry{validation::LogModule::PAT, QStringLiteral("Bem_MSGDETALHE"), QStringLiteral("Bem"), false,
                                 Bem_MSGDETALHE});
}

} // namespace vestra::remessa
