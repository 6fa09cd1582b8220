// Demo data: what the commitment, liquidation, payment and per-diem files read.
//
// A small, hand-made January of the executive (entity 1) beside the
// generated volume of the sequences' area: liquidations with and without
// fiscal documents (one per document type the court derives), item
// quantities, per diem with its law and concession acts, commitments tied to
// contracts, a remainder reversal, and the journal entries of the month-total
// checks. Each shows one of the faults the error log reports, so the demo's
// log has something to say. Keys start at 800001 (commitments) and 8001
// (budget records) to stay clear of the other areas.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>

namespace vestra::demo {

namespace {

// The total of one side of a month-total check as the data stands now.
qint64 total(db::Attachment& att, db::Transaction& tra, const QString& sql, const QVariantList& params)
{
    const auto rows = db::queryAll(att, tra, sql, params);
    if (rows.empty() || rows.front().isNull(0))
        return 0;
    return rows.front().decimal(0).rescaled(2).units;
}

} // namespace

void fillContabilEmpenhos(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };
    const QDate jan(ano, 1, 1);
    auto dia = [&](int d) { return jan.addDays(d - 1); };

    // Users of the product: the accountant has a CPF, the intern has none.
    exec(QStringLiteral("UPDATE OR INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF, NOME) VALUES (1, 'CONTADOR', '529.982.247-25', "
                        "'CONTADOR GERAL') MATCHING (LOGIN_NUMERO)"));
    exec(QStringLiteral("UPDATE OR INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF, NOME) VALUES (2, 'ESTAGIARIO', NULL, "
                        "'ESTAGIÁRIO DA CONTABILIDADE') MATCHING (LOGIN_NUMERO)"));
    // A supplier for the commitments below.
    exec(QStringLiteral("UPDATE OR INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (96001, 'COMERCIAL DEMONSTRATIVA LTDA', "
                        "'11.444.777/0001-61', 1, 'PR') MATCHING (CODIF)"));

    // Budget records: ordinary expense, per diem, payroll and processed remainders.
    db::Statement ficha(att, tra,
                        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, ELEMENTO, EXTRA, BALCO, RPROC, DOTAC) "
                                       "VALUES (?, 1, '01', '01', '001', ?, ?, ?, ?, ?)"));
    ficha.execute(tra, {8001, QStringLiteral("39"), QStringLiteral("N"), QString(), QStringLiteral("N"), reais(50000000)});
    ficha.execute(tra, {8002, QStringLiteral("14"), QStringLiteral("N"), QString(), QStringLiteral("N"), reais(5000000)});
    ficha.execute(tra, {8003, QString(), QStringLiteral("S"), QStringLiteral("321120000"), QStringLiteral("S"), reais(0)});

    db::Statement empenho(att, tra,
                          QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, PRODU, TPEM, ELEMENTO, CATEC, "
                                         "NPROCLIQUID, CONTRATO, FICHA, CODIF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 96001)"));
    db::Statement liquidacao(att, tra,
                             QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, PRODU) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement parcela(att, tra, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (?, ?, ?, ?)"));
    db::Statement nota(att, tra,
                       QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    db::Statement docfiscal(att, tra,
                            QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, DATADOC, VALORDOC) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));

    int pkemp = 800001;
    int nempg = 8001;
    struct Liq {
        int pkemp;
        int numsub;
    };
    // A commitment of `valor` liquidated whole on `d`, by the accountant
    // unless `login` says otherwise.
    auto empenhar = [&](int fichaNum, const QDate& data, qint64 valor, const QString& produ, const QString& tpem = QStringLiteral("OR"),
                        const QString& elemento = QStringLiteral("39"), const QString& catec = QStringLiteral("3.3.90.39"),
                        const QVariant& contrato = QVariant()) {
        const int pk = pkemp++;
        empenho.execute(tra, {pk, QVariant(), nempg++, data, reais(valor), reais(0), produ, tpem, elemento, catec, contrato, fichaNum});
        return pk;
    };
    auto liquidar = [&](int pk, int numsub, const QDate& d, qint64 valor, const QString& doc, int login = 1) {
        liquidacao.execute(tra, {pk, numsub, QVariant(), d, reais(valor), doc, login == 1 ? QStringLiteral("CONTADOR") : QStringLiteral("ESTAGIARIO"),
                                 login, QStringLiteral("LIQUIDAÇÃO")});
        parcela.execute(tra, {pk, numsub, numsub, QVariant()});
        return Liq{pk, numsub};
    };

    // Liquidations with their documents.
    const Liq umaNota = liquidar(empenhar(8001, dia(3), 100000, QStringLiteral("MATERIAL DE EXPEDIENTE")), 1, dia(4), 100000,
                                 QStringLiteral("NOTA FISCAL"));
    nota.execute(tra, {umaNota.pkemp, 1, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A"), QDateTime(dia(4), QTime(0, 0)),
                       reais(100000)});
    const Liq duasNotas = liquidar(empenhar(8001, dia(5), 100000, QStringLiteral("PEÇAS PARA VEÍCULOS")), 1, dia(6), 100000,
                                   QStringLiteral("NOTAS FISCAIS"), 2);
    nota.execute(tra, {duasNotas.pkemp, 1, QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("B"), QDateTime(dia(6), QTime(0, 0)),
                       reais(60000)});
    nota.execute(tra, {duasNotas.pkemp, 1, QStringLiteral("2002"), QStringLiteral("1"), QString(), QDateTime(dia(6), QTime(0, 0)),
                       reais(40000)});
    // Other documents: a series type the court does not know, and a type-99
    // series left empty.
    const Liq outrosDocs = liquidar(empenhar(8001, dia(6), 80000, QStringLiteral("SERVIÇOS GRÁFICOS")), 1, dia(9), 80000,
                                    QStringLiteral("CUPOM FISCAL"));
    docfiscal.execute(tra, {outrosDocs.pkemp, 1, QStringLiteral("02"), QStringLiteral("CF-77"), QStringLiteral("15"), QStringLiteral("U"),
                            dia(9), reais(50000)});
    docfiscal.execute(tra, {outrosDocs.pkemp, 1, QStringLiteral("03"), QStringLiteral("3345"), QStringLiteral("99"), QString(), dia(9),
                            reais(30000)});
    // An invoice and another document that together make the liquidation.
    const Liq mista = liquidar(empenhar(8001, dia(10), 50000, QStringLiteral("MANUTENÇÃO DE EQUIPAMENTOS")), 1, dia(11), 50000,
                               QStringLiteral("NOTA E RECIBO"));
    nota.execute(tra, {mista.pkemp, 1, QStringLiteral("3001"), QStringLiteral("1"), QStringLiteral("A"), QDateTime(dia(11), QTime(0, 0)),
                       reais(30000)});
    docfiscal.execute(tra, {mista.pkemp, 1, QStringLiteral("25"), QStringLiteral("R-12"), QStringLiteral("99"), QStringLiteral("R"),
                            dia(11), reais(20000)});
    // An invoice short of its liquidation (rule 5181), later partly reversed
    // with a reversal whose invoice does not match either (rule 5182).
    const Liq curta = liquidar(empenhar(8001, dia(12), 75000, QStringLiteral("GÊNEROS ALIMENTÍCIOS")), 1, dia(13), 75000,
                               QStringLiteral("NOTA FISCAL"));
    nota.execute(tra, {curta.pkemp, 1, QStringLiteral("4001"), QStringLiteral("1"), QStringLiteral("A"), QDateTime(dia(13), QTime(0, 0)),
                       reais(70000)});
    liquidacao.execute(tra, {curta.pkemp, 2, 1, dia(20), reais(-10000), QStringLiteral("ESTORNO"), QStringLiteral("CONTADOR"), 1,
                             QStringLiteral("ESTORNO DE LIQUIDAÇÃO")});
    nota.execute(tra, {curta.pkemp, 2, QStringLiteral("4001"), QStringLiteral("1"), QStringLiteral("A"), QDateTime(dia(20), QTime(0, 0)),
                       reais(-9000)});

    // Liquidations without documents, one per row of the court's table of
    // document types.
    const struct {
        const char* tpem;
        const char* elemento;
        const char* catec;
        const char* doc;
    } semDocs[] = {
        {"AD", "39", "3.3.90.39", "ADIANTAMENTO"},
        {"OR", "14", "3.3.90.14", "SEM DOCUMENTO"},
        {"OR", "11", "3.1.90.11", "SEM DOCUMENTO"},
        {"OR", "39", "3.3.90.39", "Recibo nº 12"},
        {"OR", "39", "3.3.90.39", "Diária de viagem"},
        {"OR", "39", "3.3.90.39", "Contrato 5"},
        {"OR", "39", "3.3.90.39", "Folha de pagamento"},
        {"OR", "39", "3.3.90.39", "Bilhete passagem"},
        {"OR", "39", "3.3.90.39", "OUTROS"},
    };
    int d = 14;
    for (const auto& s : semDocs) {
        const int pk = empenhar(8001, dia(d), 12345, QStringLiteral("DESPESA SEM DOCUMENTO"), QString::fromLatin1(s.tpem),
                                QString::fromLatin1(s.elemento), QString::fromLatin1(s.catec));
        liquidar(pk, 1, dia(d), 12345, QString::fromUtf8(s.doc));
        d = d < 20 ? d + 1 : d;
    }

    // Items of the liquidations: a valid pair, an empty pair, a pair the
    // court does not know and a unit outside its table.
    exec(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES ('UNEMP', '1', 'UNIDADE')"));
    exec(QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES ('PCEMP', '55', 'PACOTE')"));
    db::Statement item(att, tra,
                       QStringLiteral("INSERT INTO VIEWLIQ_ITEM (PKEMP, NUMLIQ, ITEM, UND, CATEG_DESP_TCE, OBJ_DESP_TCE, QUAN1, VAUN1) "
                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"));
    item.execute(tra, {umaNota.pkemp, 1, QStringLiteral("UNEMP"), QStringLiteral("1"), QStringLiteral("1"),
                       QVariant::fromValue(db::Decimal{100000, 3}), reais(1000)});
    item.execute(tra, {duasNotas.pkemp, 1, QStringLiteral("UNEMP"), QString(), QString(), QVariant::fromValue(db::Decimal{2500, 3}),
                       reais(40000)});
    item.execute(tra, {outrosDocs.pkemp, 1, QStringLiteral("UNEMP"), QStringLiteral("2"), QStringLiteral("1"),
                       QVariant::fromValue(db::Decimal{8000, 3}), reais(10000)});
    item.execute(tra, {mista.pkemp, 1, QStringLiteral("PCEMP"), QStringLiteral("4"), QStringLiteral("15"),
                       QVariant::fromValue(db::Decimal{5000, 3}), reais(10000)});
    item.execute(tra, {curta.pkemp, 1, QStringLiteral("UNEMP"), QStringLiteral("1"), QStringLiteral("3"),
                       QVariant::fromValue(db::Decimal{75000, 3}), reais(1000)});

    // Processed remainders of the previous year: one liquidated in January
    // (the opening remessa sends it), one reversed in January whose
    // liquidation of December has no sequence of this year, and one whose
    // commitment is partly reversed.
    const int rap1 = empenhar(8003, QDate(ano - 1, 11, 20), 90000, QStringLiteral("OBRAS DE 2016"));
    liquidar(rap1, 1, dia(16), 90000, QStringLiteral("NOTA FISCAL"));
    nota.execute(tra, {rap1, 1, QStringLiteral("5001"), QStringLiteral("1"), QStringLiteral("A"), QDateTime(dia(16), QTime(0, 0)),
                       reais(90000)});
    const int rap2 = empenhar(8003, QDate(ano - 1, 10, 5), 40000, QStringLiteral("SERVIÇOS DE 2016"));
    liquidacao.execute(tra, {rap2, 1, QVariant(), QDate(ano - 1, 12, 10), reais(40000), QStringLiteral("NOTA FISCAL"),
                             QStringLiteral("CONTADOR"), 1, QStringLiteral("LIQUIDAÇÃO")});
    liquidacao.execute(tra, {rap2, 2, 1, dia(18), reais(-40000), QStringLiteral("ESTORNO"), QStringLiteral("CONTADOR"), 1,
                             QStringLiteral("ESTORNO DE LIQUIDAÇÃO DE RAP")});
    const int rap3 = empenhar(8003, QDate(ano - 1, 9, 1), 50000, QStringLiteral("MATERIAL DE 2016"));
    empenho.execute(tra, {pkemp++, rap3, nempg - 1, dia(19), reais(-20000), reais(50000), QStringLiteral("CANCELAMENTO DE RAP"),
                          QStringLiteral("AN"), QString(), QString(), QVariant(), 8003});

    // Payments of two liquidations: one of the year, one of a remainder.
    db::Statement rateio(att, tra,
                         QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN) "
                                        "VALUES (?, ?, 1, 1, ?, ?, '900001')"));
    rateio.execute(tra, {800001, umaNota.pkemp, dia(25), reais(100000)});
    rateio.execute(tra, {800002, rap1, dia(26), reais(90000)});

    // Per diem: commitments of element 14 with their trips. The concession
    // act is the liquidation's type-23 document ("n/yyyy").
    db::Statement viagem(att, tra,
                         QStringLiteral("INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI, VLR_TOTAL, UF, "
                                        "CODCIDADE, MOTIVO) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString ato = QStringLiteral("15/%1").arg(ano);
    const struct {
        int saida, chegada;
        const char* uf;
        const char* ibge;
        bool comAto;
        const char* motivo;
    } viagens[] = {
        {2, 4, "PR", "4106902", true, "REUNIÃO NA SECRETARIA DE ESTADO DA SAÚDE"},
        {5, 6, "SP", "", true, "CURSO DE CAPACITAÇÃO"},
        {9, 10, "  ", "4113700", true, "AUDIÊNCIA NO TRIBUNAL DE CONTAS"},
        {13, 11, "PR", "4118204", true, "ENTREGA DE DOCUMENTOS"},
        {17, 18, "SC", "4205407", false, "VISITA TÉCNICA"},
    };
    for (const auto& v : viagens) {
        const int dias = std::max(1, v.chegada - v.saida + 1);
        const int pk = empenhar(8002, dia(v.saida), dias * 18000, QStringLiteral("DIÁRIAS DE VIAGEM"), QStringLiteral("OR"),
                                QStringLiteral("14"), QStringLiteral("3.3.90.14"));
        liquidar(pk, 1, dia(std::max(v.saida, v.chegada)), dias * 18000, QStringLiteral("DIÁRIA"));
        viagem.execute(tra, {pk, dia(v.saida), dia(v.chegada), QVariant::fromValue(db::Decimal{dias * 10, 1}), reais(18000),
                             reais(dias * 18000), QString::fromLatin1(v.uf), QString::fromLatin1(v.ibge), QString::fromUtf8(v.motivo)});
        if (v.comAto)
            docfiscal.execute(tra, {pk, 1, QStringLiteral("23"), ato, QStringLiteral("99"), QStringLiteral("ATO"), dia(v.saida), QVariant()});
    }

    // Contracts: one of 2012 whose number carries "/" (the court does not
    // check them), and this year's with a good number, a "/", an empty one,
    // and a price registration.
    db::Statement contrato(att, tra,
                           QStringLiteral("UPDATE OR INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, CODIF) "
                                          "VALUES (?, ?, ?, ?, 1, 96001) MATCHING (CODIGO)"));
    const struct {
        const char* codigo;
        const char* numero;
        int ano;
        const char* ata;
    } contratos[] = {
        {"EMP-C2012", "12/2012", 2012, "N"},
        {"EMP-C1", "0012017", ano, "N"},
        {"EMP-C2", "2/2017", ano, "N"},
        {"EMP-C3", "", ano, "N"},
        {"EMP-ARP", "0042017", ano, "S"},
    };
    for (const auto& c : contratos) {
        contrato.execute(tra, {QString::fromLatin1(c.codigo), QString::fromLatin1(c.numero), c.ano, QString::fromLatin1(c.ata)});
        empenhar(8001, dia(21), 250000, QStringLiteral("SERVIÇOS CONTRATADOS"), QStringLiteral("GL"), QStringLiteral("39"),
                 QStringLiteral("3.3.90.39"), QString::fromLatin1(c.codigo));
    }

    // Journal of the month-total checks: each account matches the execution
    // recorded so far but for one amount per rule.
    const QString filtro = QStringLiteral(" AND C.CODAUDESP = 1701 AND EXTRACT(MONTH FROM A.DATAE) = 1 AND EXTRACT(YEAR FROM A.DATAE) = ?");
    const qint64 empenhado = total(att, tra,
                                   QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                  "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                                                  "WHERE B.EXTRA = 'N'") + filtro,
                                   {ano});
    const QString liq = QStringLiteral("SELECT SUM(A.VADEM) FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                       "INNER JOIN DESDIS B2 ON B2.FICHA = B.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B2.EMPRESA "
                                       "WHERE COALESCE(B2.RPROC, 'N') = 'N' AND ");
    const qint64 liquidado = total(att, tra, liq + QStringLiteral("B2.EXTRA = 'N'") + filtro, {ano});
    const qint64 liquidadoRap = total(att, tra, liq + QStringLiteral("B2.EXTRA = 'S' AND B2.BALCO LIKE '3211%'") + filtro, {ano});
    const QString pag = QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP "
                                       "INNER JOIN DESDIS B2 ON B2.FICHA = B.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B2.EMPRESA "
                                       "INNER JOIN DESSUB I ON I.PKEMP = R.PKEMP AND I.NUMSUB = R.NUMSUB "
                                       "INNER JOIN VIEWLIQ A ON A.PKEMP = I.PKEMP AND A.NUMSUB = I.NUMLIQ "
                                       "WHERE R.VALOR > 0 AND C.CODAUDESP = 1701 AND EXTRACT(MONTH FROM R.DTLAN) = 1 "
                                       "AND EXTRACT(YEAR FROM R.DTLAN) = ? AND ");
    const qint64 pago = total(att, tra, pag + QStringLiteral("B2.EXTRA = 'N'"), {ano});
    const qint64 pagoRap = total(att, tra, pag + QStringLiteral("B2.EXTRA = 'S' AND B2.BALCO LIKE '3211%'"), {ano});

    db::Statement lanc(att, tra,
                       QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO, DISCRI) "
                                      "VALUES (1, ?, ?, ?, ?, 2, ?, ?)"));
    auto lancar = [&](const char* balco, qint64 credito, const char* evento, const QString& historico) {
        lanc.execute(tra, {QString::fromLatin1(balco), dia(31), reais(credito < 0 ? -credito : 0), reais(credito > 0 ? credito : 0),
                           QString::fromLatin1(evento), historico});
    };
    // 5174: one commitment of R$ 150,00 missing from the journal.
    lancar("622130100000000000", empenhado - 15000, "2.R.001", QStringLiteral("EMPENHOS DO MÊS"));
    // 5179: R$ 10,00 too much on the year's liquidations; 5180: R$ 5,00
    // missing on the remainders (which 5179 also sums).
    lancar("622130300000000000", liquidado + 1000, "3.R.004", QStringLiteral("LIQUIDAÇÕES DO MÊS"));
    lancar("631300000000000000", liquidadoRap - 500, "3.R.054", QStringLiteral("LIQUIDAÇÕES DE RESTOS A PAGAR"));
    // 5197 and 5198: one payment each booked with the wrong amount.
    lancar("622130400000000000", pago + 2000, "4.R.001", QStringLiteral("PAGAMENTOS DO MÊS"));
    lancar("632200000000000000", pagoRap - 3000, "4.R.002", QStringLiteral("PAGAMENTOS DE RESTOS A PAGAR"));
    tra.commit();

    // The per-diem law, kept by the per-diem window in the workstation folder
    // of the year. In a local installation that folder is the database's own.
    const QString banco = att.params().database;
    if (!banco.contains(QChar(':')) || QFileInfo(banco).isAbsolute()) {
        const QString pasta = QFileInfo(banco).absolutePath();
        maintenance::LeiDiaria lei;
        lei.Lei = QStringLiteral("1200");
        lei.AnoLei = QString::number(ano - 1);
        lei.DataPubLei = QDate(ano - 1, 12, 1);
        lei.NumeroAto = QStringLiteral("15");
        lei.AnoAto = QString::number(ano);
        lei.Data = QDate(ano - 1, 11, 28);
        lei.TipoLei = QStringLiteral("1 - Autorização de Diária");
        lei.TipoDocumento = QStringLiteral("1 - Lei Ordinária");
        const QString arquivo = maintenance::caminhoLeiDiarias(pasta);
        // The registry learns the law and the concession acts only when the
        // user runs its refresh ("leis atualizar"); until then the per-diem
        // file sends empty codes and says so in the log.
        maintenance::gravarLeiDiarias(arquivo, {lei});
    }
}

} // namespace vestra::demo
