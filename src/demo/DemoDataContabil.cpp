// Demo data: journal, chart, revenue, items and the accounting opening and closing entries.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <vector>

namespace vestra::demo {

namespace {

// Keys of this area's own rows, far from the other areas' ranges.
constexpr int kFichaRestos = 9001;     // DESDIS of remainders (three per entity)
// Only two remainders records are written per entity: entity 1 gets 9001 and 9002, entity 2 gets
// 9003 and 9004, and entity 3 gets 9005 and 9006. That keeps 9020 clear for the single procurement
// record.
constexpr int kFichaLicitacao = 9020;  // DESDIS of the commitments with procurement
// Remainders commitments take four keys per entity for three entities, so they use 900001 to
// 900012. Procurement commitments take nine processes times three months, so they use 900501 to
// 900527.
constexpr int kPkempRestos = 900001;
constexpr int kPkempLicitacao = 900501;
// Each modality gets one process, numbered 9001 to 9009. The same number is used as NUMLIC in
// CADLIC and as NLICITACAO in CADLICITACAO.
constexpr int kNumlic = 9001;
// The six RECDIS records use 9001 to 9006, and the code below refers to them by offset. +2 is the
// FPM record, +3 its FUNDEB deduction, +4 the extra-budget consignation and +5 entity 3's record.
constexpr int kFichaReceita = 9001;    // RECDIS
// The instalment postings also write this code into CODDIVIDA_FUNDADA.
constexpr int kDivida = 9001;          // CADDIVIDA_FUNDADA
// Two discount rows are attempted each month, so this range covers 24 IDs per run.
constexpr int kRateio = 900001;        // RATEIO_PAGAMENTO discounts

// A line of the chart. The first digit of balco decides debit or credit nature. tipo "A" marks an
// analytic line and anything else a synthetic heading; this choice decides which column set
// receives the flags.
struct Conta {
    const char* balco;
    const char* titulo;
    const char* tipo;
    const char* isf;
    // When true, ENVIADO_TCE is written as "S"; otherwise it gets an empty string.
    bool enviada;
};

// The chart in the court's structure: synthetic headings and the analytic
// accounts the journal uses; some went to the court already.
const Conta kContas[] = {
    {"1000000000000000000", "ATIVO", "S", "F", true},
    {"1111101010000000000", "CAIXA", "A", "F", false},
    {"1111102010000000000", "BANCOS CONTA MOVIMENTO", "A", "F", false},
    {"1131101000000000000", "CRÉDITOS TRIBUTÁRIOS A RECEBER", "A", "F", false},
    {"1138101000000000000", "ADIANTAMENTOS CONCEDIDOS A PESSOAL", "A", "F", true},
    {"1141101000000000000", "APLICAÇÕES TEMPORÁRIAS", "A", "F", true},
    {"2000000000000000000", "PASSIVO", "S", "P", false},
    {"2188101010000000000", "CONSIGNAÇÕES - RPPS", "A", "F", false},
    {"2188101020000000000", "DEPÓSITOS DE TERCEIROS - CAUÇÕES", "A", "F", false},
    {"2221101000000000000", "EMPRÉSTIMOS INTERNOS A LONGO PRAZO", "A", "P", false},
    {"3111101000000000000", "REMUNERAÇÃO A PESSOAL", "A", "P", true},
    {"3321101000000000000", "SERVIÇOS DE TERCEIROS", "A", "P", false},
    {"4112101000000000000", "IMPOSTOS SOBRE O PATRIMÔNIO", "A", "P", false},
    {"4521101000000000000", "TRANSFERÊNCIAS DA UNIÃO", "A", "P", false},
    {"5111000000000000000", "ORÇAMENTO APROVADO", "A", "P", false},
    {"5311000000000000000", "RAP NÃO PROCESSADOS INSCRITOS", "A", "P", false},
    {"5321000000000000000", "RAP PROCESSADOS INSCRITOS", "A", "P", false},
    {"6111100000000000000", "CRÉDITO DISPONÍVEL", "A", "P", false},
    {"6221300000000000000", "CRÉDITO EMPENHADO A LIQUIDAR", "A", "P", false},
    {"7211100000000000000", "CONTROLE DE CONTRATOS", "A", "P", false},
    {"8211100000000000000", "EXECUÇÃO DE CONTRATOS", "A", "P", false},
};

// One posting of the journal: two entries (debit and credit) of one kind,
// date and event.
struct Lancamento {
    // Both entries of the posting carry this value in IE.
    int ie;
    // This event code is also what fillEventosContabeis registers, unless it appears in
    // kEventosSemCadastro.
    const char* evento;
    const char* debito;
    const char* credito;
    // Written to DISCRI, and it may hold a CRLF line break, as the payroll posting does.
    const char* texto;
};

// Callers cycle through this table with (i + mes + empresa) % 7. For example, i 0, January and
// entity 1 give index 2, the FPM posting. The last row uses an event that is deliberately left out
// of the chart database.
const Lancamento kLancamentosMes[] = {
    {2, "1.1.010.1", "1111102010000000000", "4112101000000000000", "ARRECADAÇÃO DE IPTU"},
    {3, "1.2.015.1", "3321101000000000000", "1111102010000000000", "PAGAMENTO DE SERVIÇOS DE LIMPEZA"},
    {4, "1.1.020.1", "1111102010000000000", "4521101000000000000", "COTA-PARTE DO FPM"},
    {5, "2.3.001.1", "3111101000000000000", "2188101010000000000",
     "FOLHA DE PAGAMENTO\r\nRETENÇÃO DA CONTRIBUIÇÃO PREVIDENCIÁRIA"},
    {6, "2.3.002.1", "2188101010000000000", "1111102010000000000", "RECOLHIMENTO DE CONSIGNAÇÕES"},
    {7, "1.4.001.1", "1131101000000000000", "4112101000000000000", "LANÇAMENTO DE IPTU A RECEBER"},
    {8, "9.9.999.9", "1111101010000000000", "1111102010000000000", "SAQUE PARA SUPRIMENTO DE CAIXA"},
};

// fillEventosContabeis skips these events, so journal entries that use them point to an event with
// no registry row.
const char* const kEventosSemCadastro[] = {"9.9.999.9"};

} // namespace

// This is declared ahead of fillContabil; it is defined after it and reads the same
// kLancamentosMes table.
void fillEventosContabeis(db::Attachment& pcasp, int ano);

// Everything is written in one transaction committed at the end. Order matters: DESDIS and DESPES
// rows and the discount rows must exist before the payments query reads them back through joins.
void fillContabil(db::Attachment& att, int ano, int escala)
{
    // The seed depends only on the year, so the same year and escala reproduce the same data.
    // Every draw shifts all later ones, so changing escala changes the values of everything drawn
    // after the first loop.
    Rng rng(4242u + quint32(ano));
    // Values below 1 become 1, so each monthly loop writes at least one posting per entity.
    escala = std::max(1, escala);
    db::Transaction tra(att);
    const QDate janeiro(ano, 1, 1);

    // MATCHING on BALCO makes a rerun overwrite existing chart lines instead of adding duplicates.
    db::Statement conta(att, tra, QStringLiteral(
        "UPDATE OR INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
        "IDENTIFICADOR_SUP_FINAN, ISF_T, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (BALCO)"));
    // Analytic lines fill ESCRITURACAO "S", TIPO_CONTROLE "01", D_C, GRUPO and
    // IDENTIFICADOR_SUP_FINAN. Synthetic lines get ESCRITURACAO "N" and put nature, group and
    // indicator in the _T columns instead.
    for (const Conta& c : kContas) {
        const bool analitica = QLatin1String(c.tipo) == QLatin1String("A");
        const QString natureza = QString::fromLatin1(c.balco).left(1);
        // Digits 1, 3, 5 and 7 mean debit nature and every other digit means credit. For example,
        // "2188101010…" gives "C" and "5311…" gives "D".
        const QString dc = natureza == QStringLiteral("1") || natureza == QStringLiteral("3") || natureza == QStringLiteral("5")
                || natureza == QStringLiteral("7")
            ? QStringLiteral("D")
            : QStringLiteral("C");
        conta.execute(tra, {QString::fromLatin1(c.balco), QString::fromUtf8(c.titulo), QString::fromLatin1(c.tipo),
                            analitica ? QStringLiteral("S") : QStringLiteral("N"), analitica ? QStringLiteral("01") : QString(),
                            analitica ? dc : QString(), analitica ? QString() : dc, analitica ? QStringLiteral("1") : QString(),
                            analitica ? QString() : QStringLiteral("1"), analitica ? QString::fromLatin1(c.isf) : QString(),
                            analitica ? QString() : QString::fromLatin1(c.isf), c.enviada ? QStringLiteral("S") : QString()});
    }

    // Instalment postings refer to this funded debt through kDivida. Its account is the chart's
    // long-term loans line, and it is signed two years before the exercise.
    db::execute(att, tra, QStringLiteral("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, NUMDOC, DESCR, QTDEPARC, BALCO_TCE, "
                                         "PRECATORIO, DTASSI) VALUES (?, 1, '0123/2015', 'FINANCIAMENTO DE PAVIMENTAÇÃO', 120, "
                                         "'2221101000000000000', 'O', ?)"),
                {kDivida, QDate(ano - 2, 6, 15)});

    // Remainders inscribed at the opening: the commitments of the previous
    // exercise moved to the extra-budget records of account 3211.
    db::Statement desdis(att, tra, QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, RPROC, VINCODIGO, DOTAC) "
        "VALUES (?, ?, '01', ?, '001', ?, ?, ?, '01000', 0)"));
    // SATUA, TPEM and ELEMENTO are fixed. LICIT and NUMLIC are filled only for the procurement
    // commitments further down.
    db::Statement despes(att, tra, QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, ELEMENTO, FICHA, CODIF, LICIT, NUMLIC, DT_INSERIR) "
        "VALUES (?, ?, ?, ?, 0, ?, 'OR', '30', ?, ?, ?, ?, ?)"));
    // CDCATEC is always "3.3.90.39.00" and CODRE is always null in this journal.
    db::Statement condia(att, tra, QStringLiteral(
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO, EVENTO, DISCRI, "
        "CDCATEC, CODRE, SEQUENCIA, CODDIVIDA_FUNDADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // This number runs across every entry of every entity, in the order the entries are written.
    int sequencia = 500001;
    // Writes one journal row. The optional fonte, doc and tipoDoc fill VINCODIGO, FORN_IDENT and
    // FORN_TIPO in that order, and divida fills CODDIVIDA_FUNDADA.
    auto entrada = [&](int ug, const char* balco, const QDate& data, const QVariant& debito, const QVariant& credito, int ie,
                       const QString& evento, const QString& texto, const QVariant& fonte = QVariant(),
                       const QVariant& doc = QVariant(), const QVariant& tipoDoc = QVariant(), const QVariant& divida = QVariant()) {
        condia.execute(tra, {ug, QString::fromLatin1(balco), data, debito, credito, ie, fonte, doc, tipoDoc, evento, texto,
                             QStringLiteral("3.3.90.39.00"), QVariant(), sequencia++, divida});
    };
    // Writes the debit entry and then the credit entry with the same value, so each posting
    // balances. Each entry takes the next SEQUENCIA.
    auto lancamento = [&](int ug, const QDate& data, const Lancamento& l, qint64 valor, const QVariant& divida = QVariant()) {
        entrada(ug, l.debito, data, reais(valor), reais(0), l.ie, QString::fromLatin1(l.evento), QString::fromUtf8(l.texto),
                QVariant(), QVariant(), QVariant(), divida);
        entrada(ug, l.credito, data, reais(0), reais(valor), l.ie, QString::fromLatin1(l.evento), QString::fromUtf8(l.texto),
                QVariant(), QVariant(), QVariant(), divida);
    };

    // This counter continues across all three entities rather than restarting for each.
    int pkemp = kPkempRestos;
    for (int empresa = 1; empresa <= 3; ++empresa) {
        // For example, entity 2 gets 9003 for not-processed and 9004 for processed remainders.
        const int fichaNProc = kFichaRestos + (empresa - 1) * 2, fichaProc = fichaNProc + 1;
        // ORGAO is the entity number in two digits. Not-processed records use BALCO 321110000 with
        // RPROC "N"; processed ones use 321120000 with "S".
        desdis.execute(tra, {fichaNProc, empresa, QStringLiteral("%1").arg(empresa, 2, 10, QChar('0')), QStringLiteral("S"),
                             QStringLiteral("321110000"), QStringLiteral("N")});
        desdis.execute(tra, {fichaProc, empresa, QStringLiteral("%1").arg(empresa, 2, 10, QChar('0')), QStringLiteral("S"),
                             QStringLiteral("321120000"), QStringLiteral("S")});
        // ultimoNaoProc ends up holding the value drawn at i 2, the last not-processed commitment.
        qint64 naoProcessados = 0, processados = 0, ultimoNaoProc = 0;
        // Even i gives a not-processed commitment and odd i a processed one, two of each.
        for (int i = 0; i < 4; ++i) {
            const bool proc = i % 2 == 1;
            const qint64 valor = qint64(rng.range(500, 9000)) * 100 + rng.range(0, 99);
            // NEMPG runs 5000 to 5003 inside each entity, so it repeats across entities. Dates
            // fall in October, November, December and October of the previous year, on days 5 to
            // 8.
            despes.execute(tra, {pkemp++, 5000 + i, QDate(ano - 1, 10 + i % 3, 5 + i), reais(valor),
                                 QStringLiteral("RESTOS A PAGAR DO EXERCÍCIO ANTERIOR"), proc ? fichaProc : fichaNProc, 1 + i,
                                 QVariant(), QVariant(), janeiro});
            (proc ? processados : naoProcessados) += valor;
            if (!proc)
                ultimoNaoProc = valor;
        }

        // Opening entries. The executive's not-processed remainders miss one
        // commitment on account 5.3.1, which the remainders check reports.
        const QString abertura = QStringLiteral("0.I.001.1");
        const QString saldo = QStringLiteral("SALDO DE BALANÇO DO EXERCÍCIO ANTERIOR");
        const qint64 ajuste = empresa == 1 ? ultimoNaoProc : 0;
        // The credit is bound as NULL, not zero, because QVariant() is passed.
        entrada(empresa, "5311000000000000000", janeiro, reais(naoProcessados - ajuste), QVariant(), 1, abertura, saldo);
        entrada(empresa, "5321000000000000000", janeiro, reais(processados), QVariant(), 1, abertura, saldo);
        struct Credor {
            const char* doc;
            int tipo;
            const char* fonte;
            qint64 credito;
            qint64 debito; // 0: the entry has no debit at all (NULL)
        };
        // The fourth creditor has no document, so its FORN_IDENT and FORN_TIPO stay null. Type 2
        // goes to the deposits account and the rest go to the RPPS account.
        const Credor credores[] = {
            {"11.222.333/0001-81", 1, "001", 1254300, 0},
            {"529.982.247-25", 2, "001", 87650, 0},
            {"45.997.418/0001-53", 1, "002", 300000, 50000},
            {nullptr, 0, "001", 12500, 0},
        };
        // For entity 1 this comes to 1254300 + 87650 + (300000 − 50000) + 12500 = 1604450. Credits
        // scale with the entity number but the debit does not, so entity 2 gets 3308900 − 50000 =
        // 3258900.
        qint64 depositos = 0;
        for (const Credor& c : credores) {
            const qint64 credito = c.credito * empresa;
            entrada(empresa, c.tipo == 2 ? "2188101020000000000" : "2188101010000000000", janeiro, QVariant(), reais(credito), 1,
                    abertura, saldo, QString::fromLatin1(c.fonte), c.doc ? QVariant(QString::fromLatin1(c.doc)) : QVariant(),
                    c.doc ? QVariant(c.tipo) : QVariant());
            // Only the third creditor has a debit. It is posted on the RPPS account, with that
            // creditor's document and source.
            if (c.debito > 0)
                entrada(empresa, "2188101010000000000", janeiro, reais(c.debito), QVariant(), 1, abertura, saldo,
                        QString::fromLatin1(c.fonte), QString::fromLatin1(c.doc), c.tipo);
            depositos += credito - c.debito;
        }
        // This is 345678 times the entity number, with IE 0 and a fixed CNPJ as the document.
        const qint64 realizavel = 345678 * empresa;
        entrada(empresa, "1131101000000000000", janeiro, reais(realizavel), QVariant(), 0, abertura, saldo, QStringLiteral("001"),
                QStringLiteral("76.543.210/0001-91"), 1);
        // The bank debit equals the net third-party deposits just summed.
        entrada(empresa, "1111102010000000000", janeiro, reais(depositos), QVariant(), 0, abertura, saldo, QStringLiteral("001"));
        // Contract controls brought from the previous year.
        entrada(empresa, "7211100000000000000", janeiro, reais(800000), reais(0), 2, QStringLiteral("0.I.005.1"),
                QStringLiteral("CONTRATOS EM EXECUÇÃO"));
        // The debit on 7.2.1 and the credit on 8.2.1 are equal, so the control pair balances.
        entrada(empresa, "8211100000000000000", janeiro, reais(0), reais(800000), 2, QStringLiteral("0.I.005.1"),
                QStringLiteral("CONTRATOS EM EXECUÇÃO"));

        // January to March: the month's postings, the budget approved (IE 2
        // on 5.1.1 and 6.1.1.1.1, sent only with the opening) and, in the
        // executive, an instalment of the funded debt.
        const int porMes = (empresa == 1 ? 6 : 3) * escala;
        for (int mes = 1; mes <= 3; ++mes) {
            const int dias = QDate(ano, mes, 1).daysInMonth();
            for (int i = 0; i < porMes; ++i) {
                const Lancamento& l = kLancamentosMes[size_t((i + mes + empresa) % int(std::size(kLancamentosMes)))];
                lancamento(empresa, QDate(ano, mes, rng.range(2, dias)), l, qint64(rng.range(100, 90000)) * 100 + rng.range(0, 99));
            }
            // The approved budget is posted once, on 2 January. It is 5000000000 / (entity × 4):
            // entity 1 gets 1250000000, entity 2 gets 625000000, and entity 3 gets 416666666 after
            // integer division.
            if (mes == 1) {
                const Lancamento orcamento{2, "0.I.002.1", "5111000000000000000", "6111100000000000000", "ORÇAMENTO APROVADO"};
                lancamento(empresa, QDate(ano, 1, 2), orcamento, 5000000000LL / (empresa * 4));
            }
            // Only entity 1 posts a fixed 2500000 on the 20th, with IE 10 and the funded debt's
            // code.
            if (empresa == 1) {
                const Lancamento divida{10, "3.1.010.1", "2221101000000000000", "1111102010000000000",
                                        "AMORTIZAÇÃO DE EMPRÉSTIMO - PARCELA MENSAL"};
                lancamento(empresa, QDate(ano, mes, 20), divida, 2500000, kDivida);
            }
        }

        // December: closing entries.
        const QDate dezembro(ano, 12, 31);
        // These five closing postings are all dated 31 December. The last two share IE 34.
        const Lancamento encerramento[] = {
            {31, "9.1.001.1", "4112101000000000000", "3321101000000000000", "ENCERRAMENTO DAS VARIAÇÕES PATRIMONIAIS"},
            {32, "9.1.002.1", "6111100000000000000", "5111000000000000000", "ENCERRAMENTO DO ORÇAMENTO"},
            {33, "9.1.003.1", "8211100000000000000", "7211100000000000000", "ENCERRAMENTO DOS CONTROLES"},
            {34, "9.1.004.1", "6221300000000000000", "6111100000000000000", "INSCRIÇÃO DE RESTOS A PAGAR"},
            {34, "9.1.005.1", "6111100000000000000", "5111000000000000000", "AJUSTE DE ENCERRAMENTO"},
        };
        // These values are whole multiples of 100, with no drawn remainder.
        for (const Lancamento& l : encerramento)
            lancamento(empresa, dezembro, l, qint64(rng.range(1000, 90000)) * 100);
    }

    // Remainders of the previous exercise kept by the commitments module
    // (the remessa reads them in the previous year's database).
    db::Statement frespa(att, tra, QStringLiteral(
        "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (?, ?, ?, ?, ?)"));
    // Each entity gets NEMPG 5000 to 5002. ANO_RESTO is the previous year for i 0 and 2 and two
    // years back for i 1. Entity 1's third row has a null NPROCESSADO, and because only the chosen
    // branch runs, that row skips one draw.
    for (int empresa = 1; empresa <= 3; ++empresa)
        for (int i = 0; i < 3; ++i)
            frespa.execute(tra, {5000 + i, ano - 1 - i % 2, reais(qint64(rng.range(0, 5000)) * 100),
                                 empresa == 1 && i == 2 ? QVariant() : reais(qint64(rng.range(0, 5000)) * 100), empresa});

    // Commitments tied to procurement processes, one per modality text.
    const char* const modalidades[] = {"CONVITE", "TOMADA DE PREÇOS", "CONCORRÊNCIA PÚBLICA", "CONCURSO", "LEILÃO",
                                       "PREGÃO PRESENCIAL", "DISPENSA DE LICITAÇÃO", "INEXIGIBILIDADE", "CHAMAMENTO PÚBLICO"};
    db::Statement cadlic(att, tra, QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE) VALUES (?, ?, ?, ?, ?, ?)"));
    db::Statement cadlicitacao(att, tra, QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (?, ?)"));
    // This is one budgetary record of entity 1 with no BALCO, shared by all procurement
    // commitments.
    desdis.execute(tra, {kFichaLicitacao, 1, QStringLiteral("01"), QStringLiteral("N"), QVariant(), QStringLiteral("N")});
    pkemp = kPkempLicitacao;
    for (int m = 0; m < int(std::size(modalidades)); ++m) {
        // Process numbers run 9001 to 9009. The process at index 4 (LEILÃO) is written with
        // EMPRESA 2, while its commitments use entity 1's record 9020.
        const int numlic = kNumlic + m;
        const QString texto = QString::fromUtf8(modalidades[m]);
        // The last process is the chamber's: a commitment of the executive on another entity's process.
        cadlic.execute(tra, {numlic, QStringLiteral("%1/%2").arg(m + 1).arg(ano - 1), ano - 1, m == 4 ? 2 : 1, texto,
                             QDate(ano - 1, 11, 10 + m)});
        cadlicitacao.execute(tra, {numlic, numlic});
        // There are three commitments per process, from January to March on day 3 + m. NEMPG 7000
        // + m*3 + mes runs 7001 to 7027 without repeats, and DT_INSERIR is null.
        for (int mes = 1; mes <= 3; ++mes)
            despes.execute(tra, {pkemp++, 7000 + m * 3 + mes, QDate(ano, mes, 3 + m), reais(qint64(rng.range(100, 9000)) * 100),
                                 QStringLiteral("AQUISIÇÃO CONFORME PROCESSO %1").arg(m + 1), kFichaLicitacao, 1 + m, texto, numlic,
                                 QVariant()});
    }

    // Revenue: a code whose origin is a synthetic code (sent under its own
    // code), codes sent under their origin, a "95" deduction code, the
    // deduction of a collection, reversals; an extra-budget consignation
    // record on 2188 for the discounts of payments.
    db::Statement rectab(att, tra, QStringLiteral(
        "UPDATE OR INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO) VALUES (?, ?, ?, ?) MATCHING (CODRE)"));
    // This synthetic heading has no origin.
    rectab.execute(tra, {QStringLiteral("1112.04.00.00.00"), QVariant(), QStringLiteral("IMPOSTOS SOBRE A RENDA"), QStringLiteral("S")});
    // This analytic code names the synthetic heading above as its origin.
    rectab.execute(tra, {QStringLiteral("1112.04.31.00.00"), QStringLiteral("1112.04.00.00.00"), QStringLiteral("IRRF - TRABALHO"),
                         QStringLiteral("A")});
    // The origin given here is a code that is not written to RECTAB.
    rectab.execute(tra, {QStringLiteral("1112.02.00.00.00"), QStringLiteral("1112.02.01.00.00"), QStringLiteral("IPTU"),
                         QStringLiteral("A")});
    rectab.execute(tra, {QStringLiteral("1721.01.02.00.00"), QStringLiteral("1721.01.02.00.00"), QStringLiteral("COTA-PARTE DO FPM"),
                         QStringLiteral("A")});
    rectab.execute(tra, {QStringLiteral("9517.21.01.00.00"), QStringLiteral("9517.21.01.00.00"),
                         QStringLiteral("DEDUÇÃO DA RECEITA PARA O FUNDEB"), QStringLiteral("A")});
    rectab.execute(tra, {QStringLiteral("2188.01.00.00.00"), QStringLiteral("2188.01.00.00.00"), QStringLiteral("CONSIGNAÇÕES"),
                         QStringLiteral("A")});
    db::Statement recdis(att, tra, QStringLiteral(
        "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA, BALCO) VALUES (?, ?, ?, ?, ?, ?)"));
    struct FichaReceita {
        const char* codre;
        const char* fonte;
        const char* extra;
        int empresa;
        const char* balco;
    };
    // By index: 9001 IRRF, 9002 IPTU and 9003 FPM of entity 1; 9004 the FUNDEB deduction on source
    // 01040; 9005 the extra-budget consignation on account 2188; 9006 FPM of entity 3 on source
    // 03100.
    const FichaReceita fichas[] = {
        {"1112.04.31.00.00", "01000", "N", 1, nullptr}, {"1112.02.00.00.00", "01000", "N", 1, nullptr},
        {"1721.01.02.00.00", "01000", "N", 1, nullptr}, {"9517.21.01.00.00", "01040", "N", 1, nullptr},
        {"2188.01.00.00.00", "01000", "S", 1, "2188101010000000000"}, {"1721.01.02.00.00", "03100", "N", 3, nullptr},
    };
    for (int i = 0; i < int(std::size(fichas)); ++i)
        recdis.execute(tra, {kFichaReceita + i, QString::fromLatin1(fichas[i].codre), QString::fromLatin1(fichas[i].fonte),
                             QString::fromLatin1(fichas[i].extra), fichas[i].empresa,
                             fichas[i].balco ? QVariant(QString::fromLatin1(fichas[i].balco)) : QVariant()});
    db::Statement receit(att, tra, QStringLiteral(
        "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC, HISTO, NLANC_ANULA) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The whole year's collections: the same draws month after month, so
    // the first quarter's rows do not depend on the months after it.
    int nlanc = 900001;
    for (int mes = 1; mes <= 12; ++mes) {
        // Each month writes 3 × escala collections cycling over 9001 to 9003, on day 5 + i % 20.
        // Each value is drawn times 100 plus 37.
        for (int i = 0; i < 3 * escala; ++i) {
            const int ficha = kFichaReceita + (i % 3);
            receit.execute(tra, {nlanc++, ficha, QVariant(), QDate(ano, mes, 5 + i % 20), reais(qint64(rng.range(100, 50000)) * 100 + 37),
                                 QStringLiteral("ARRECADAÇÃO DO DIA"), QVariant()});
        }
        // One draw per month is shared by the FPM row and its deduction, so the deduction is
        // exactly a fifth, using integer division.
        const qint64 fpm = qint64(rng.range(100000, 300000)) * 100;
        receit.execute(tra, {nlanc++, kFichaReceita + 2, QVariant(), QDate(ano, mes, 10), reais(fpm), QStringLiteral("COTA-PARTE DO FPM"),
                             QVariant()});
        // A fifth of the transfer goes to the education fund.
        receit.execute(tra, {nlanc++, kFichaReceita + 3, kFichaReceita + 2, QDate(ano, mes, 10), reais(fpm / 5),
                             QStringLiteral("DEDUÇÃO PARA FORMAÇÃO DO FUNDEB"), QVariant()});
        // This goes to entity 3's record 9006, on the 12th.
        receit.execute(tra, {nlanc++, kFichaReceita + 5, QVariant(), QDate(ano, mes, 12), reais(qint64(rng.range(1000, 9000)) * 100),
                             QStringLiteral("REPASSE AO FUNDO"), QVariant()});
        // In February and July an IPTU reversal is written with a negative value. Since nlanc++
        // runs first, NLANC_ANULA is the month's first number plus one when escala is 1: the
        // month's second collection, which is on the same ficha 9002.
        if (mes == 2 || mes == 7)
            receit.execute(tra, {nlanc++, kFichaReceita + 1, QVariant(), QDate(ano, mes, 25), reais(-12345),
                                 QStringLiteral("ESTORNO DE ARRECADAÇÃO - PAGAMENTO EM DUPLICIDADE"), nlanc - 6});
    }

    // Payment discounts: income tax kept by the entity, and a consignation on 2188.
    db::Statement rateio(att, tra, QStringLiteral(
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, FICHAREC, CHEQORDR) "
        "SELECT FIRST 1 CAST(? AS INTEGER), R.PKEMP, R.NUMSUB, R.EMPRESA, R.DTLAN, CAST(? AS NUMERIC(18,2)), 'DESCONTO', "
        "CAST(? AS INTEGER), R.CHEQORDR FROM RATEIO_PAGAMENTO R "
        "WHERE R.EMPRESA = 1 AND EXTRACT(MONTH FROM R.DTLAN) = ? AND EXTRACT(YEAR FROM R.DTLAN) = ? AND R.VALOR > 1000 "
        "ORDER BY R.ID"));
    int idRateio = kRateio;
    // Each INSERT … SELECT copies the first entity-1 payment of the month with VALOR over 1000. If
    // there is none, it inserts nothing but idRateio still advances. The two discounts go to 9001
    // (IRRF) and 9005 (consignation).
    for (int mes = 1; mes <= 12; ++mes) {
        rateio.execute(tra, {idRateio++, reais(15000), kFichaReceita, mes, ano});
        rateio.execute(tra, {idRateio++, reais(27500), kFichaReceita + 4, mes, ano});
    }

    // The daily bank movements of the year as the treasury's
    // sequence writes them: one per payment split, numbered per entity by date.
    db::Statement movimento(att, tra, QStringLiteral(
        "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, CONTA, BALCO_TCE, ANOAPLIC, DTLAN, TIPOOPER, DEBIT, CREDI, "
        "DESCONTO, PKEMP, NUMSUB, CONSIGNA) VALUES (?, ?, ?, ?, '12345-6', '1111102010000000000', ?, ?, '3', 0, ?, ?, ?, ?, ?)"));
    // This runs after the discounts so they are included. The rows are sorted by CODAUDESP, date
    // and ID so that numbering below can restart per group.
    const auto pagos = db::queryAll(att, tra, QStringLiteral(
        "SELECT T.CODAUDESP, A.DTLAN, A.VALOR, A.PKEMP, A.NUMSUB, A.CHEQN, A.FICHAREC FROM RATEIO_PAGAMENTO A "
        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
        "INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
        "WHERE A.VALOR > 0 AND EXTRACT(YEAR FROM A.DTLAN) = ? "
        "ORDER BY T.CODAUDESP, A.DTLAN, A.ID"), {ano});
    // April to December's postings, from a sequence of their own so that the
    // first quarter's stay as they were; the executive's debt instalment
    // every month.
    Rng resto(4243u * 13u + quint32(ano));
    // These draws come from resto, so rows from January to March stay the same whatever these
    // loops draw. Days here stop one before the month's last day.
    for (int empresa = 1; empresa <= 3; ++empresa) {
        const int porMes = (empresa == 1 ? 6 : 3) * escala;
        for (int mes = 4; mes <= 12; ++mes) {
            const int dias = QDate(ano, mes, 1).daysInMonth();
            for (int i = 0; i < porMes; ++i) {
                const Lancamento& l = kLancamentosMes[size_t((i + mes + empresa) % int(std::size(kLancamentosMes)))];
                lancamento(empresa, QDate(ano, mes, resto.range(2, dias - 1)), l,
                           qint64(resto.range(100, 90000)) * 100 + resto.range(0, 99));
            }
            if (empresa == 1) {
                const Lancamento divida{10, "3.1.010.1", "2221101000000000000", "1111102010000000000",
                                        "AMORTIZAÇÃO DE EMPRÉSTIMO - PARCELA MENSAL"};
                lancamento(empresa, QDate(ano, mes, 20), divida, 2500000, kDivida);
            }
        }
    }

    // Because rows are grouped by CODAUDESP, CODIGO restarts at 1 for each entity and then counts
    // up by date. For example, an entity's three payments are numbered 1, 2 and 3.
    QString idpessoa;
    int codigo = 0;
    for (const db::Row& p : pagos) {
        if (p.text(0) != idpessoa) {
            idpessoa = p.text(0);
            codigo = 0;
        }
        // The discount rows written above carry CHEQN 'DESCONTO', which matches here.
        const bool desconto = p.text(5).contains(QStringLiteral("DESCON"));
        // Only discounts credited to the consignation record 9005 are flagged as consignations.
        const bool consigna = desconto && p.toInt(6) == kFichaReceita + 4;
        // MES is the payment's month in two digits and ANOAPLIC is always the exercise year.
        movimento.execute(tra, {idpessoa, ++codigo, ano, QStringLiteral("%1").arg(p.date(1).month(), 2, 10, QChar('0')), ano, p.value(1),
                                p.value(2), desconto ? QStringLiteral("S") : QStringLiteral("N"), p.value(3), p.value(4),
                                consigna ? QStringLiteral("S") : QStringLiteral("N")});
    }
    tra.commit();
}

// The court's events of the chart database, for the events the demo's
// journal uses, but one: that one is reported by the journal file.
void fillEventosContabeis(db::Attachment& pcasp, int ano)
{
    (void)ano;
    // The seven monthly events plus nine fixed ones make 16, and the single skipped event leaves
    // 15 rows.
    QStringList eventos;
    for (const Lancamento& l : kLancamentosMes)
        eventos << QString::fromLatin1(l.evento);
    eventos << QStringLiteral("0.I.001.1") << QStringLiteral("0.I.002.1") << QStringLiteral("0.I.005.1") << QStringLiteral("3.1.010.1")
            << QStringLiteral("9.1.001.1") << QStringLiteral("9.1.002.1") << QStringLiteral("9.1.003.1") << QStringLiteral("9.1.004.1")
            << QStringLiteral("9.1.005.1");
    db::Transaction tra(pcasp);
    // ANO is always 2013 whatever the exercise year, since ano is not used. MATCHING on EVENTO, UF
    // and ANO makes a rerun update the same rows.
    db::Statement ins(pcasp, tra, QStringLiteral(
        "UPDATE OR INSERT INTO EVENTOS_PCASP (EVENTO, UF, ANO, EVENTO_TCE, CODIGOAUDESP, DESCRICAO) VALUES (?, 'PR', 2013, ?, ?, ?) "
        "MATCHING (EVENTO, UF, ANO)"));
    // Only inserted events advance n, so the numbering has no gap where an event is skipped.
    int n = 0;
    for (const QString& e : eventos) {
        bool semCadastro = false;
        for (const char* x : kEventosSemCadastro)
            semCadastro = semCadastro || e == QLatin1String(x);
        if (semCadastro)
            continue;
        ++n;
        // For example, n 1 gives "1007", so CODIGOAUDESP is "100700001" and EVENTO_TCE is "0001".
        // n 15 gives "1105".
        const QString entidade = QStringLiteral("%1").arg(1000 + n * 7, 4, 10, QChar('0'));
        ins.execute(tra, {e, QStringLiteral("%1").arg(n, 4, 10, QChar('0')), entidade + QStringLiteral("00001"),
                          QStringLiteral("EVENTO ") + e});
    }
    tra.commit();
}

} // namespace vestra::demo
