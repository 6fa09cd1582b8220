// The accounting event tables the sequence updater rebuilds: the court's
// journal in its three periods (opening "00", a month, closing "13") and the
// payments, each rebuilt in one transaction and identical when rerun.
#include "sequences/SequenciasFixture.h"

#include <QDate>

using namespace vestra;
using namespace vestra::sequences;
using vestra::test::SequenciasFixture;

namespace {

// Every fixture date falls in 2017, the year the expected rows show in ANO and ANOAPLIC.
QDate d(int mes, int dia)
{
    return QDate(2017, mes, dia);
}

// Helpers that turn the setup into one-line inserts and read tables back as '|' joined text, so
// tests can compare whole rows.
class TabelasContabeisTest : public SequenciasFixture {
protected:
    // Adds an account to CONPLA_TCE with the given IDENTIFICADOR_SUP_FINAN. In the expected
    // journal rows, accounts given 'F' show ISF 1 and those given 'P' show 9, except the one also
    // registered in CADDIVIDA_FUNDADA, which shows 3.
    void conta(const char* balco, const char* isf)
    {
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES (?, 'CONTA', 'A', ?)", {balco, isf});
    }
    // Adds one CONDIA_TCE entry. Its seq becomes SEQUENCIA and reappears in the journal as
    // SEQCONDIA_TCE, and an invalid QVariant stores NULL for debit or credit.
    void entrada(int seq, int ug, const char* balco, const QDate& data, const QVariant& debito, const QVariant& credito, int ie,
                 const char* evento, const char* texto = "LANCAMENTO")
    {
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {ug, balco, data, debito, credito, ie, evento, QString::fromUtf8(texto), seq});
    }
    // The journal rows of a period as text, one line each, in number order.
    QStringList diario(const QString& mes)
    {
        QStringList out;
        for (const auto& r : query("SELECT CODIGO, DTLAN, TIPOMOV, ISF, BALCO, ANOAPLIC, TIPONATUR, DEBIT, CREDI, EVENTOTCE, "
                                   "EVENTOKOVA, LANC_FECHADO, HISTO, TIPOVARIA, SEQCONDIA_TCE, ANO, IDPESSOA "
                                   "FROM PR_DIARIOCONTABILIDADE WHERE MES = ? ORDER BY CODIGO",
                                   {mes})) {
            QStringList campos;
            for (int i = 0; i < r.columnCount(); ++i)
                campos << r.text(i);
            out << campos.join('|');
        }
        return out;
    }
    // Runs any query and returns its rows as '|' joined strings, in the query's own order.
    QStringList tabela(const QString& sql)
    {
        QStringList out;
        for (const auto& r : query(sql)) {
            QStringList campos;
            for (int i = 0; i < r.columnCount(); ++i)
                campos << r.text(i);
            out << campos.join('|');
        }
        return out;
    }
};

// Nine accounts and sixteen entries cover all three periods, and the test checks the opening,
// January, a rerun and the closing against whole rows.
TEST_F(TabelasContabeisTest, DiarioAberturaMesEEncerramento)
{
    conta("1111102010000000000", "F");
    conta("2188101010000000000", "F");
    conta("3321101000000000000", "P");
    conta("4112101000000000000", "P");
    conta("5111000000000000000", "P");
    conta("6111100000000000000", "P");
    conta("7211100000000000000", "P");
    conta("8211100000000000000", "P");
    conta("2221101000000000000", "P");
    // Ties account 2221101000000000000 to debt 1, which is what gives its journal rows ISF 3.
    exec("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, BALCO_TCE) VALUES (1, 1, '2221101000000000000')");
    // Opening entries and the contract controls brought forward.
    entrada(1, 1, "1111102010000000000", d(1, 1), 100, QVariant(), 1, "0.I.001.1", "SALDO");
    entrada(2, 1, "2188101010000000000", d(1, 1), QVariant(), 100, 1, "0.I.001.1", "SALDO");
    entrada(3, 1, "7211100000000000000", d(1, 1), 50, 0, 2, "0.I.005.1", "CONTRATOS");
    entrada(4, 1, "8211100000000000000", d(1, 1), 0, 50, 2, "0.I.005.1", "CONTRATOS");
    // The approved budget: neither in the opening nor in January.
    entrada(5, 1, "5111000000000000000", d(1, 2), 1000, 0, 2, "0.I.002.1");
    entrada(6, 1, "6111100000000000000", d(1, 2), 0, 1000, 2, "0.I.002.1");
    // January: three postings, one with a two-line text and a NULL debit,
    // one on the funded debt; and the chamber's, which stays out.
    entrada(7, 1, "3321101000000000000", d(1, 10), 20, 0, 3, "E1");
    entrada(8, 1, "1111102010000000000", d(1, 10), 0, 20, 3, "E1");
    entrada(9, 1, "1111102010000000000", d(1, 5), 30, 0, 4, "E2", "Linha 1\r\nlinha 2");
    entrada(10, 1, "4112101000000000000", d(1, 5), QVariant(), 30, 4, "E2", "Linha 1\r\nlinha 2");
    entrada(11, 1, "2221101000000000000", d(1, 20), 5, 0, 10, "E3");
    entrada(12, 1, "1111102010000000000", d(1, 20), 0, 5, 10, "E3");
    entrada(13, 2, "1111102010000000000", d(1, 20), 7, 0, 3, "E9");
    // Closing entries; IE 34 on 5.1.1 stays out after 2013.
    entrada(14, 1, "4112101000000000000", d(12, 31), 30, 0, 31, "F1");
    entrada(15, 1, "3321101000000000000", d(12, 31), 0, 30, 31, "F1");
    entrada(16, 1, "5111000000000000000", d(12, 31), 0, 9, 34, "F2");

    // Opening: period "00", numbered from 1, the diary run without being asked for.
    Resumo r = rodar("01", {}, 1, Remessa::Abertura);
    ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
    // Fields follow diario's column order. TIPOMOV, the third field, is 1 here, 2 in January and 3
    // in the closing, and the field after EVENTOKOVA is 1 for every opening row.
    EXPECT_EQ(diario("00"), (QStringList{
                                "1|01/01/2017|1|1|1111102010000000000|2017|D|100|0|9999|0.I.001.1|1|SALDO|99|1|2017|1701",
                                "2|01/01/2017|1|1|2188101010000000000|2017|C|0|100|9999|0.I.001.1|1|SALDO|99|2|2017|1701",
                                "3|01/01/2017|1|9|7211100000000000000|2017|D|50|0|9999|0.I.005.1|1|CONTRATOS|99|3|2017|1701",
                                "4|01/01/2017|1|9|8211100000000000000|2017|C|0|50|9999|0.I.005.1|1|CONTRATOS|99|4|2017|1701",
                            }));
    EXPECT_EQ(ultSeq("00", "DIARIOCONTABILIDADE"), 4);

    // January: the postings get one number each (by event, then date), and the
    // journal continues after the opening, by date.
    r = rodar("01", {Opcao::Diario});
    ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
    // Postings are numbered by event text: the 0.I.002.1 entries 5 and 6 get 1, the 0.I.005.1
    // entries 3 and 4 get 2, and E1, E2 and E3 get 3, 4 and 5. The opening's 0.I.001.1 entries,
    // the UG 2 entry and the December entries stay unnumbered.
    EXPECT_EQ(tabela("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL ORDER BY SEQUENCIA"),
              (QStringList{"3|2", "4|2", "5|1", "6|1", "7|3", "8|3", "9|4", "10|4", "11|5", "12|5"}));
    // Codes 5 to 10 follow the opening's 4 and run by date, so E2 on the 5th comes before E1 on
    // the 10th. The NULL debit shows as 0, the text loses its line break and is upper-cased, and
    // the field after EVENTOKOVA carries the posting number.
    const QStringList janeiro{
        "5|05/01/2017|2|1|1111102010000000000|2017|D|30|0|9999|E2|4|LINHA 1LINHA 2|99|9|2017|1701",
        "6|05/01/2017|2|9|4112101000000000000|2017|C|0|30|9999|E2|4|LINHA 1LINHA 2|99|10|2017|1701",
        "7|10/01/2017|2|9|3321101000000000000|2017|D|20|0|9999|E1|3|LANCAMENTO|99|7|2017|1701",
        "8|10/01/2017|2|1|1111102010000000000|2017|C|0|20|9999|E1|3|LANCAMENTO|99|8|2017|1701",
        "9|20/01/2017|2|3|2221101000000000000|2017|D|5|0|9999|E3|5|LANCAMENTO|99|11|2017|1701",
        "10|20/01/2017|2|1|1111102010000000000|2017|C|0|5|9999|E3|5|LANCAMENTO|99|12|2017|1701",
    };
    EXPECT_EQ(diario("01"), janeiro);
    EXPECT_EQ(ultSeq("01", "DIARIOCONTABILIDADE"), 10);
    // The generator stands at 5, the last posting number handed out.
    EXPECT_EQ(escalar("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE"), 5);

    // A rerun gives the same rows, numbers and postings.
    r = rodar("01", {Opcao::Diario});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(diario("01"), janeiro);
    EXPECT_EQ(diario("00").size(), 4);
    // The highest posting number stays 5, so the rerun handed out no number above the first run's.
    EXPECT_EQ(escalar("SELECT MAX(SEQ_SAGRES) FROM CONDIA_TCE"), 5);

    // Closing: period "13", right after December's number (here January's),
    // every row carrying the number after the year's last posting; twice the same.
    for (int vez = 0; vez < 2; ++vez) {
        r = rodar("12", {}, 1, Remessa::Encerramento);
        ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
        // Codes 11 and 12 follow January's 10 because no later month has rows. The field after
        // EVENTOKOVA is 6, one past the last posting 5, and entry 16 (IE 34) is absent.
        EXPECT_EQ(diario("13"), (QStringList{
                                    "11|31/12/2017|3|9|4112101000000000000|2017|D|30|0|9999|F1|6|LANCAMENTO|99|14|2017|1701",
                                    "12|31/12/2017|3|9|3321101000000000000|2017|C|0|30|9999|F1|6|LANCAMENTO|99|15|2017|1701",
                                }))
            << vez;
        EXPECT_EQ(ultSeq("13", "DIARIOCONTABILIDADE"), 12);
        // ultSeq reports -1 for December, which gets no journal rows of its own.
        EXPECT_EQ(ultSeq("12", "DIARIOCONTABILIDADE"), -1);
    }
    // The closing leaves January's rows untouched.
    EXPECT_EQ(diario("01"), janeiro);
}

// Builds on the journal fixture with two commitments and their liquidations, instalments,
// accounts, cheque orders, receipts, rateios and movements, so every payment test starts from the
// same January.
class PagamentosTest : public TabelasContabeisTest {
protected:
    void SetUp() override
    {
        TabelasContabeisTest::SetUp();
        // The punctuated CPF appears in the payments as DOCRESP 12345678909.
        exec("UPDATE TABEMPRESA SET CPF_CONT = '123.456.789-09' WHERE EMPRESA = 1");
        empenho(10, 5, d(1, 3));
        empenho(11, 2, d(1, 3));
        liquidacao(10, 1, d(1, 5));
        liquidacao(11, 1, d(1, 6));
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (10, 1, 1)");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (11, 1, 1)");
        // Bank payments of commitment 10 (two cheques, two movements), a cash
        // payment of 11; discounts kept by the entity and a consignation.
        exec("INSERT INTO DESCON (CONTA, BALCO) VALUES ('B1', '111110201')");
        exec("INSERT INTO DESCON (CONTA, BALCO) VALUES ('C1', '311110100')");
        exec("INSERT INTO ORDCAI (REG, CONTA, CHEQORD) VALUES (1, 'B1', 7)");
        exec("INSERT INTO ORDCAI (REG, CONTA, CHEQORD) VALUES (2, 'C1', 8)");
        exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, BALCO) VALUES (900, '1112.04.31.00.00', 'N', 1, '411210100')");
        exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, EMPRESA, BALCO) VALUES (901, '2188.01.00.00.00', 'S', 1, '218810101')");
        // Rateios 3 and 4 are discounts on receipt 900 and rateio 5 one on receipt 901. Rateio 6
        // falls in February and rateio 7 is negative, and neither shows among January's payments.
        const char* rateio = "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, FICHAREC, CHEQORDR) "
                             "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)";
        exec(rateio, {1, 10, 1, d(1, 10), 100, "123", QVariant(), 7});
        exec(rateio, {2, 11, 1, d(1, 10), 50, "124", QVariant(), 8});
        exec(rateio, {3, 10, 1, d(1, 10), 5, "DESCONTO", 900, 7});
        exec(rateio, {4, 10, 1, d(1, 10), 3, "DESCONTO", 900, 7});
        exec(rateio, {5, 11, 1, d(1, 10), 2, "DESCONTO", 901, 8});
        exec(rateio, {6, 10, 1, d(2, 10), 9, "125", QVariant(), 7});
        exec(rateio, {7, 10, 1, d(1, 11), -4, "126", QVariant(), 7});
        // Bank movements 3 and 2 are plain payment movements and 4 is flagged as a discount; the
        // cash movement 1 belongs to commitment 11.
        const char* banco = "INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, PKEMP, NUMSUB, TIPOOPER, DESCONTO, "
                            "CONSIGNA) VALUES ('1701', ?, 2017, '01', ?, ?, '3', ?, 'N')";
        exec(banco, {3, 10, 1, "N"});
        exec(banco, {2, 10, 1, "N"});
        exec(banco, {4, 10, 1, "S"});
        exec("INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, CODIGO, ANO, MES, PKEMP, NUMSUB, TIPOOPER, DESCONTO) "
             "VALUES ('1701', 1, 2017, '01', 11, 1, '3', 'N')");
    }
    QStringList pagamentos()
    {
        return tabela("SELECT CODIGO, ANO, MES, TIPOOPER, IDPESSOA, SEQLIQ, ANOLIQ, IDPESSOALIQ, DTLAN, VALOR, SEQ_CAIXABANCO, "
                      "ANO_CAIXABANCO, TIPODOCRESP, DOCRESP, IDRATEIO, PKEMP, NUMSUB, CHEQORDR, FICHADESCO "
                      "FROM PR_PAGAMENTOS ORDER BY CODIGO");
    }
};

// The cash payment of 11 (rateio 2) points to cash movement 1, and its discount on receipt 901 has
// TIPOOPER 3 and no movement. The cheque of 100 points to bank movement 2, and rateios 3 and 4
// merge into one payment of 8 on movement 4 carrying id 3. SEQLIQ is 1 for commitment 10 and 2 for
// 11, in the order of their liquidation dates.
const QStringList kPagamentosJaneiro{
    "1|2017|01|1|1701|2|2017|1701|10/01/2017|50|1|2017|2|12345678909|2|11|1|8|0",
    "2|2017|01|3|1701|2|2017|1701|10/01/2017|2|0|2017|2|12345678909|5|11|1|8|901",
    "3|2017|01|2|1701|1|2017|1701|10/01/2017|100|2|2017|2|12345678909|1|10|1|7|0",
    "4|2017|01|2|1701|1|2017|1701|10/01/2017|8|4|2017|2|12345678909|3|10|1|7|900",
};

TEST_F(PagamentosTest, PagamentosDoMesNumeradosEIguaisNaRepeticao)
{
    // Payments are refused while a liquidation of the month is unnumbered (see the next test), so
    // both options run together here.
    Resumo r = rodar("01", {Opcao::Liquidacao, Opcao::Pagamentos});
    ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
    EXPECT_EQ(pagamentos(), kPagamentosJaneiro);
    EXPECT_EQ(ultSeq("01", "PAGAMENTO"), 4);
    // The rerun of payments alone must rebuild the same four rows with the same codes.
    r = rodar("01", {Opcao::Pagamentos});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(pagamentos(), kPagamentosJaneiro);
    EXPECT_EQ(ultSeq("01", "PAGAMENTO"), 4);
}

TEST_F(PagamentosTest, PrerequisitosRecusamEMantemOsDados)
{
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao, Opcao::Pagamentos}).Erros, 0);
    // A new liquidation of January not numbered yet.
    empenho(12, 9, d(1, 3));
    liquidacao(12, 1, d(1, 25));
    // The unnumbered liquidation of the 25th makes the payments option refuse, giving one error,
    // while the authorization option listed after it still numbers.
    Resumo r = rodar("01", {Opcao::Pagamentos, Opcao::Autoriz});
    EXPECT_EQ(r.Erros, 1);
    EXPECT_TRUE(m_obs.mostrou("Execute a atualização de sequência de Liquidação para o mês."));
    ASSERT_EQ(r.resultados.size(), 2u);
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Recusada);
    EXPECT_EQ(r.resultados[1].status, StatusOpcao::Numerada); // the run goes on
    EXPECT_EQ(pagamentos(), kPagamentosJaneiro);

    // February has no bank movement yet.
    r = rodar("02", {Opcao::Pagamentos});
    // The same refusal, and the same untouched payments, for a month without bank movements.
    EXPECT_EQ(r.Erros, 1);
    EXPECT_TRUE(m_obs.mostrou("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."));
    EXPECT_EQ(pagamentos(), kPagamentosJaneiro);
}

TEST_F(PagamentosTest, FalhaNumaInsercaoDesfazTudo)
{
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao, Opcao::Pagamentos}).Erros, 0);
    exec("CREATE EXCEPTION E_TESTE 'falha provocada'");
    // The trigger makes the insert of rateio 1's payment throw, so the rebuild fails partway
    // through.
    exec("CREATE TRIGGER T_TESTE FOR PR_PAGAMENTOS BEFORE INSERT AS BEGIN IF (NEW.IDRATEIO = 1) THEN EXCEPTION E_TESTE; END");
    // More to number than before: the failure comes after some rows went in.
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, CHEQORDR) VALUES (8, 11, 1, 1, ?, 1, '9', 8)",
         {d(1, 2)});
    const Resumo r = rodar("01", {Opcao::Pagamentos});
    EXPECT_EQ(r.Erros, 1);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Falha);
    EXPECT_EQ(r.mensagemFinal.texto, "Ocorreu erro na atualização de sequencias");
    // The unchanged rows and last code 4 show that everything the failed run had written was
    // undone.
    EXPECT_EQ(pagamentos(), kPagamentosJaneiro);
    EXPECT_EQ(ultSeq("01", "PAGAMENTO"), 4);
}

TEST_F(PagamentosTest, EstornosApontamParaOsPagamentos)
{
    // A reversal on a later instalment of commitment 10, and the annulment
    // ('DA') of commitment 11, which was paid in cash.
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (10, 2, NULL, 1)");
    // Commitment 13 annuls commitment 11 through PKEMPA, with a negative value.
    exec("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (13, 11, 2, ?, -50, 'DA', 1)", {d(1, 15)});
    const char* rateio = "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, CHEQORDR) "
                         "VALUES (?, ?, ?, 1, ?, ?, ?, ?)";
    exec(rateio, {9, 10, 2, d(1, 12), -30, "127", 7});
    exec(rateio, {10, 13, 1, d(1, 15), -50, "128", 8});
    for (int vez = 0; vez < 2; ++vez) {
        const Resumo r = rodar("01", {Opcao::Liquidacao, Opcao::Pagamentos, Opcao::PagamentosAN});
        ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
        // Rateio 7 (-4 on instalment 1 of 10) gets no payment link. Rateio 9, on instalment 2 of
        // 10 whose NUMSUBA is 1, points to payment 3 made by rateio 1, and the annulment's rateio
        // 10 points to cash payment 1 made by rateio 2. Amounts are stored positive and codes
        // follow date order.
        EXPECT_EQ(tabela("SELECT CODIGO, IDPESSOA, ANO, MES, CODPAG, TIPOOPER, DTLAN, VALOR, IDRATEIO, PKEMP, NUMSUB, NUMSUBA, "
                         "IDRATEIO_PAG FROM PR_PAGAMENTOS_EST ORDER BY CODIGO"),
                  (QStringList{
                      "1|1701|2017|01||2|11/01/2017|4|7|10|1||",
                      "2|1701|2017|01|3|2|12/01/2017|30|9|10|2|1|1",
                      "3|1701|2017|01|1|1|15/01/2017|50|10|13|1|11|2",
                  }));
        EXPECT_EQ(ultSeq("01", "ESTORNOPAGAMENTO"), 3);
    }
}

TEST_F(PagamentosTest, BaixaDeDividaEEstorno)
{
    // The 2015 DTASSI reappears as ANODIVIDA 2015 in the expected write-offs.
    exec("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, EMPRESA, BALCO_TCE, DTASSI) VALUES (1, 1, '2221101000000000000', '2015-06-15')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA, CODDIVIDA_FUNDADA) VALUES (14, 30, ?, 1000, 'OR', 1, 1)",
         {d(1, 3)});
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (14, 2, NULL, 1)");
    const char* rateio = "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CHEQN, CHEQORDR) "
                         "VALUES (?, ?, ?, 1, ?, ?, ?, ?)";
    exec(rateio, {11, 14, 1, d(1, 20), 500, "200", 7});
    exec(rateio, {12, 14, 2, d(1, 25), -500, "201", 7});
    // Bank movement 9 belongs to instalment 1 of commitment 14 and becomes the SEQ_CAIXABANCO of
    // its write-off.
    exec("INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, CODIGO, ANO, MES, PKEMP, NUMSUB, TIPOOPER, DESCONTO, ORDCAIREG) "
         "VALUES ('1701', 9, 2017, '01', 14, 1, '3', 'N', 1)");
    // A journal entry on the debt's account tied to debt 1 yields the second write-off, carrying
    // its event E3 and SEQUENCIA 77.
    exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO, SEQUENCIA, CODDIVIDA_FUNDADA) "
         "VALUES (1, '2221101000000000000', ?, 70, 0, 10, 'E3', 77, 1)",
         {d(1, 20)});
    for (int vez = 0; vez < 2; ++vez) {
        const Resumo r = rodar("01", {Opcao::BaixaDivida, Opcao::BaixaDividaEst});
        ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
        // Write-off 1 is rateio 11's 500 paid through bank movement 9. Write-off 2 is the 70 from
        // the journal entry, with 0 for movement and rateio.
        EXPECT_EQ(tabela("SELECT CODIGO, IDPESSOA, ANO, MES, CODDIVIDA, ANODIVIDA, DTLAN, TIPOOPER, VALOR, SEQ_CAIXABANCO, "
                         "ANO_CAIXABANCO, QTDEPARCS, BALCO, ANOBALCO, EVENTO, SEQUENCIA, IDRATEIO FROM PR_BAIXADIVIDA ORDER BY CODIGO"),
                  (QStringList{
                      "1|1701|2017|01|1|2015|20/01/2017|2|500|9|2017|1|2221101000000000000|2017||0|11",
                      "2|1701|2017|01|1|2015|20/01/2017|4|70|0|2017|1|2221101000000000000|2017|E3|77|0",
                  }));
        // The -500 rateio 12 on instalment 2, whose NUMSUBA points back to instalment 1, reverses
        // write-off 1 and keeps both rateio ids.
        EXPECT_EQ(tabela("SELECT CODIGO, IDPESSOA, ANO, MES, CODBAIXA, ANOBAIXA, DTLAN, VALOR, MOTIVO, IDRATEIO_ORIG, IDRATEIO "
                         "FROM PR_ESTORNOBAIXADIVIDA ORDER BY CODIGO"),
                  (QStringList{"1|1701|2017|01|1|2017|25/01/2017|500|ESTORNO DE PAGAMENTO DE DIVIDA|11|12"}));
        EXPECT_EQ(ultSeq("01", "BAIXADIVIDA"), 2);
        EXPECT_EQ(ultSeq("01", "ESTORNOBAIXADIVIDA"), 1);
    }
}

// Deposits and realizable movements stop the whole run without the month's
// bank movements; their texts differ by one blank.
TEST_F(TabelasContabeisTest, DepositosERealizavelSemMovimentoBancarioAbortam)
{
    const struct {
        Opcao opcao;
        const char* texto;
    } casos[] = {
        {Opcao::DepRestitu, "Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês 01\r"
                            "Primeiramente execute as atualizações \r\"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."},
        {Opcao::MovReal, "Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês 01\r"
                         "Primeiramente execute as atualizações \r \"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."},
    };
    for (const auto& c : casos) {
        // BaixaDividaEst comes after the failing option, so a single result shows that the run
        // stopped at the refusal.
        const Resumo r = rodar("01", {c.opcao, Opcao::BaixaDividaEst});
        EXPECT_EQ(r.Erros, 1);
        EXPECT_TRUE(m_obs.mostrou(QString::fromUtf8(c.texto))) << info(c.opcao).nome().toStdString();
        ASSERT_EQ(r.resultados.size(), 1u); // the options after it do not run
        EXPECT_EQ(r.resultados[0].status, StatusOpcao::Recusada);
    }
}

} // namespace
