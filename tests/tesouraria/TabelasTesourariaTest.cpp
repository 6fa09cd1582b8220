// The treasury, fuel and reconciliation tables of the sequence updater: what
// enters them, their numbers month after month, reruns, and the refusals.
#include "sequences/SequenciasFixture.h"

#include <QDate>

using namespace vestra;
using namespace vestra::sequences;

namespace {

QDate d(int m, int dia, int ano = 2017) { return QDate(ano, m, dia); }

class TabelasTesourariaTest : public test::SequenciasFixture {
protected:
    void SetUp() override
    {
        SequenciasFixture::SetUp();
        const char* conta = "INSERT INTO DESCON (CONTA, BALCO, BALCO_TCE, VINCODIGO, EMPRESA) VALUES (?, ?, ?, '001', ?)";
        exec(conta, {"10", "311100001", "1111101000000000000", 1});
        exec(conta, {"11", "311200001", "1111120010100000000", 1});
        exec(conta, {"12", "311200002", "1111120010200000000", 1});
        exec(conta, {"21", "311200009", "1111120010900000000", 2});
        // Bank to bank and bank to cash transfers.
        exec("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO) VALUES (1, '11', '12')");
        exec("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO) VALUES (2, '11', '10')");
        lanc(1, "11", d(1, 10), 100, 0, "NTRANSF", 1);
        lanc(2, "12", d(1, 10), 0, 100, "NTRANSF", 1);
        lanc(3, "11", d(1, 5), 50, 0, "NTRANSF", 2);
        lanc(4, "10", d(1, 5), 0, 50, "NTRANSF", 2);
        // The year's balance entry never counts as a bank movement.
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CREDI) VALUES (5, '11', 'Saldo de Balanco', ?, 0, 999)", {d(1, 1)});
        // A receipt with a negative credit and no name.
        exec("INSERT INTO RECDIS (FICHA, EXTRA, EMPRESA, BALCO) VALUES (10, 'N', 1, '4112')");
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 10, ?, 20)", {d(1, 10)});
        exec("INSERT INTO ORDCRE (ORDCRE, NLANC) VALUES (1, 1)");
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CREDI, ORDCRE) VALUES (6, '11', NULL, ?, 0, -20, 1)", {d(1, 10)});
        // A payment with a negative debit and its discount cheque, whose
        // withheld discounts sum to a negative value.
        empenho(60, 1, d(1, 2));
        exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (1, 60, 1, 35)");
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (1, 1, '12', '000001', 30)");
        exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (1, 2, '12', 'DESCON', 5)");
        exec("INSERT INTO RECDIS (FICHA, EXTRA, EMPRESA, BALCO) VALUES (11, 'S', 1, '1131')");
        exec("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (60, 1, 11, -7, 'S')");
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES (7, '12', 'PAGAMENTO', '000001', ?, -30, NULL, 1)",
             {d(1, 20)});
        exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES (8, '12', 'DESCONTO', 'DESCON', ?, 5, 0, 2)",
             {d(1, 20)});
        // The chamber's receipt, and one of the executive in February.
        exec("INSERT INTO RECDIS (FICHA, EXTRA, EMPRESA, BALCO) VALUES (12, 'N', 2, '4112')");
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 12, ?, 40)", {d(1, 3)});
        exec("INSERT INTO ORDCRE (ORDCRE, NLANC) VALUES (2, 2)");
        lanc(9, "21", d(1, 3), 0, 40, "ORDCRE", 2);
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 10, ?, 15)", {d(2, 2)});
        exec("INSERT INTO ORDCRE (ORDCRE, NLANC) VALUES (3, 3)");
        lanc(10, "11", d(2, 2), 0, 15, "ORDCRE", 3);
    }

    void lanc(int reg, const char* conta, const QDate& dt, double debit, double credi, const char* ligacao, int chave)
    {
        exec(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CREDI, %1) VALUES (?, ?, 'LANÇAMENTO', ?, ?, ?, ?)")
                 .arg(QString::fromLatin1(ligacao)),
             {reg, conta, dt, debit, credi, chave});
    }

    // The bank table as text, one line per row, in number order.
    QStringList banco(const QString& mes = QStringLiteral("01"), int idpessoa = 1701)
    {
        QStringList l;
        for (const auto& r : query("SELECT CODIGO, CONTA, BALCO_TCE, DTLAN, TIPOOPER, DEBIT, CREDI, DESCONTO, PKEMP, NUMSUB, CONSIGNA, "
                                   "ORDCAIREG FROM PR_MOVIMENTODIARIOBANCO WHERE IDPESSOA = ? AND MES = ? AND ANO = 2017 ORDER BY CODIGO",
                                   {QString::number(idpessoa), mes})) {
            QStringList c;
            for (int i = 0; i < r.columnCount(); ++i)
                c << r.text(i);
            l << c.join(QChar('|'));
        }
        return l;
    }
};

TEST_F(TabelasTesourariaTest, BankMovementsOfTheMonthInDateOrder)
{
    const Resumo r = rodar("01", {Opcao::Diario_Banco, Opcao::Diario_Caixa});
    ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
    const QStringList esperado{
        "1|11|1111120010100000000|05/01/2017|18|50|0|N|0|0|N|3",
        "2|11|1111120010100000000|10/01/2017|5|100|0|N|0|0|N|1",
        "3|12|1111120010200000000|10/01/2017|5|0|100|N|0|0|N|2",
        // A negative credit becomes a debit.
        "4|11|1111120010100000000|10/01/2017|1|20|0|N|0|0|N|6",
        // A negative debit of a payment becomes a credit.
        "5|12|1111120010200000000|20/01/2017|3|0|30|N|60|1|N|7",
        // The discount row keeps its negative sum in the credit.
        "6|12|1111120010200000000|20/01/2017|3|0|-7|S|60|1|N|8",
    };
    EXPECT_EQ(banco().join("\n").toStdString(), esperado.join("\n").toStdString());
    EXPECT_EQ(ultSeq("01", "MOVIMENTODIARIOCONTABANCARIA"), 6);
    // The cash side of the bank-to-cash transfer, with the bank's account as counterpart.
    const auto caixa = query("SELECT CODIGO, TIPOOPER, DEBIT, CREDI, BALCO_TCE_CONTRA, IDPESSOA_CONTRA, CONTACREDOR, ORDCAIREG "
                             "FROM PR_MOVIMENTODIARIOCAIXA WHERE IDPESSOA = '1701'");
    ASSERT_EQ(caixa.size(), 1u);
    EXPECT_EQ(caixa[0].text(0).toStdString(), "1");
    EXPECT_EQ(caixa[0].text(1).toStdString(), "18");
    EXPECT_EQ(caixa[0].text(3).toStdString(), "50");
    EXPECT_EQ(caixa[0].text(4).toStdString(), "1111120010100000000");
    EXPECT_EQ(caixa[0].text(5).toStdString(), "0");
    EXPECT_EQ(caixa[0].text(6).toStdString(), "0");
    EXPECT_EQ(caixa[0].toInt(7), 4);
    // No NULL amount is stored.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO WHERE DEBIT IS NULL OR CREDI IS NULL"), 0);
}

TEST_F(TabelasTesourariaTest, APaymentOrderStandsForItsFirstInstalmentOrForItsTransfer)
{
    // An order paying three instalments: the row is the least commitment's
    // least instalment, whatever order they were written in.
    empenho(61, 2, d(1, 2));
    empenho(62, 3, d(1, 2));
    const char* parcela = "INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (?, ?, ?, 10)";
    exec(parcela, {3, 62, 1});
    exec(parcela, {3, 61, 2});
    exec(parcela, {3, 61, 1});
    exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (3, 3, '12', '000003', 40)");
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES (30, '12', 'PAGAMENTO', '000003', ?, 40, 0, 3)",
         {d(1, 25)});
    // An order that pays a transfer to another entity is a transfer, not a payment.
    empenho(63, 4, d(1, 2));
    exec("UPDATE DESPES SET TRANSFENTIDADE = 1 WHERE PKEMP = 63");
    exec("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, CONTAORIG, CONTADEST) VALUES (1, 1, 2, '12', '21')");
    exec(parcela, {4, 63, 1});
    exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, VALOR) VALUES (4, 4, '12', '000004', 25)");
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, DTLAN, DEBIT, CREDI, CHEQORD) VALUES (40, '12', 'REPASSE', '000004', ?, 25, 0, 4)",
         {d(1, 25)});
    ASSERT_EQ(rodar("01", {Opcao::Diario_Banco}).Erros, 0);
    const QStringList l = banco();
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l.mid(6).join("\n").toStdString(), "7|12|1111120010200000000|25/01/2017|3|40|0|N|61|1|N|30\n"
                                                 "8|12|1111120010200000000|25/01/2017|7|25|0|N|0|0|N|40");
}

TEST_F(TabelasTesourariaTest, FebruaryContinuesAndARerunOfJanuaryEmptiesIt)
{
    rodar("01", {Opcao::Diario_Banco});
    const QStringList janeiro = banco();
    rodar("02", {Opcao::Diario_Banco});
    ASSERT_EQ(banco("02").size(), 1);
    EXPECT_TRUE(banco("02")[0].startsWith("7|11|")) << banco("02")[0].toStdString();
    // The same month again gives the same rows and numbers, and empties the later months.
    rodar("01", {Opcao::Diario_Banco});
    EXPECT_EQ(banco(), janeiro);
    EXPECT_TRUE(banco("02").isEmpty());
    rodar("02", {Opcao::Diario_Banco});
    EXPECT_TRUE(banco("02")[0].startsWith("7|11|"));
}

TEST_F(TabelasTesourariaTest, AFailureLeavesTheMonthAsItWas)
{
    ASSERT_EQ(rodar("01", {Opcao::Diario_Caixa, Opcao::Diario_Banco}).Erros, 0);
    const QStringList antes = banco();
    // A document type the cash table cannot hold stops the cash option.
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CREDI, TIPODOCFINAN, NTRANSF) VALUES (20, '10', 'X', ?, 0, 1, 123, 2)",
         {d(1, 28)});
    const Resumo r = rodar("01", {Opcao::Diario_Caixa, Opcao::Diario_Banco});
    EXPECT_EQ(r.Erros, 1);
    EXPECT_EQ(r.mensagemFinal.texto, "Ocorreu erro na atualização de sequencias");
    ASSERT_EQ(r.resultados.size(), 1u); // the run stopped at the failing option
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Falha);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_MOVIMENTODIARIOCAIXA WHERE IDPESSOA = '1701'"), 1);
    EXPECT_EQ(banco(), antes);
}

TEST_F(TabelasTesourariaTest, TransfersWithoutBankRowsStopTheRun)
{
    const Resumo r = rodar("01", {Opcao::TransfRepasse, Opcao::Conciliacao});
    EXPECT_EQ(r.Erros, 1);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Recusada);
    EXPECT_TRUE(m_obs.mostrou("Lançamentos de Conciliação (Movimento Diário Banco) com código sequencial nulo para o mês 01\r"
                              "Primeiramente execute as atualizações \"Movimento Diário Conta Bancária\" e \"Movimento Diário Caixa\"."));
    // With the bank rows in place it runs.
    EXPECT_EQ(rodar("01", {Opcao::Diario_Banco, Opcao::TransfRepasse}).Erros, 0);
}

TEST_F(TabelasTesourariaTest, FuelOfTheEntityContinuesAcrossExercises)
{
    exec("INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('F1', 'C', 'G')");
    exec("INSERT INTO CADEST (CADPRO, TIPOPRO, TIPOCOMB) VALUES ('F2', 'C', 'D')");
    exec("INSERT INTO PT_CADPAT (CODIGO_PAT) VALUES (500)");
    exec("INSERT INTO VEICULO (CODIGO_BEM_PAR, PLACA) VALUES (500, 'AAA1234')");
    const char* requi = "INSERT INTO REQUI (REQUI, SAID, DTPAG, EMPRESA, COMP) VALUES (?, 'S', ?, ?, ?)";
    exec(requi, {1, d(1, 10), 1, QVariant()});
    exec(requi, {2, d(1, 11), 2, QVariant()});   // another entity
    exec(requi, {3, d(1, 12), 1, "T"});          // a transfer between stocks
    exec(requi, {4, d(1, 13), 1, "N"});
    const char* item = "INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, QUAN2) VALUES (?, ?, 'AAA1234', ?)";
    exec(item, {1, "F1", 10.5});
    exec(item, {2, "F1", 3});
    exec(item, {3, "F1", 7});
    exec(item, {4, "F1", 1.25});
    exec(item, {4, "F2", 2});
    // The last number of the entity in an earlier exercise.
    exec("INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, ANO, MES, CDBEM) VALUES ('1701', 41, 2016, '12', '9')");
    ASSERT_EQ(rodar("01", {Opcao::ConsComb}).Erros, 0);
    const auto rows = query("SELECT CODIGO, CDBEM, OBJETODESP, QTDE FROM PR_CONSUMOCOMBUSTIVEL WHERE ANO = 2017 ORDER BY CODIGO");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((rows[0].text(0) + "|" + rows[0].text(1) + "|" + rows[0].text(2) + "|" + rows[0].text(3)).toStdString(), "42|500|1|11,75");
    EXPECT_EQ((rows[1].text(0) + "|" + rows[1].text(1) + "|" + rows[1].text(2) + "|" + rows[1].text(3)).toStdString(), "43|500|3|2");
}

TEST_F(TabelasTesourariaTest, ReconciliationOfJanuaryCarriesEarlierYears)
{
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, TIPODOCFINAN, DTLAN, DEBIT, CREDI) VALUES (30, '11', 'DEPOSITO ANTIGO', '77', 5, ?, 0, 70)",
         {d(12, 20, 2016)});
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, CHEQN, DTLAN, DEBIT, CREDI) VALUES (31, '21', 'DA CAMARA', '78', ?, 0, 9)", {d(1, 4)});
    ASSERT_EQ(rodar("01", {Opcao::Conciliacao}).Erros, 0);
    const auto antigo = query("SELECT SEQ, CONTA, TIPO, VALOR, TIPODOCFINAN, CHEQN FROM VESTRA_CONCILIACAO WHERE DATAOPERACAO = ?",
                              {d(12, 20, 2016)});
    ASSERT_EQ(antigo.size(), 1u);
    EXPECT_EQ(antigo[0].toInt(0), 1); // the oldest first
    EXPECT_EQ(antigo[0].text(1).toStdString(), "11");
    EXPECT_EQ(antigo[0].text(2).toStdString(), "1");
    EXPECT_EQ(antigo[0].text(3).toStdString(), "70");
    EXPECT_EQ(antigo[0].text(4).toStdString(), "5");
    // Only the entity's own accounts.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VESTRA_CONCILIACAO WHERE CONTA = '21'"), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VESTRA_CONCILIACAO WHERE IDPESSOA <> '1701'"), 0);
    // March has no item of its own.
    ASSERT_EQ(rodar("03", {Opcao::Conciliacao}).Erros, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VESTRA_CONCILIACAO WHERE MES = '03'"), 0);
}

} // namespace
