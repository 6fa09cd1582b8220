/*
 * Checks helpers of the sequence window directly against the fixture's database: the lock label
 * from PREENCHE_TRAVA, its agreement with DataModule::TRAVA_ENTIDADE month by month, and the list
 * of discount splits without a revenue record together with the help report built from it. Tests
 * only change TABEMPRESA.TRAVADIARIO and insert RATEIO_PAGAMENTO rows through two small helpers,
 * then call the functions with att().
 */
#include "SequenciasFixture.h"
#include "sequences/JanelaSequencias.h"

#include <QDate>

using namespace vestra;
using namespace vestra::sequences;
using vestra::test::SequenciasFixture;

namespace {

class JanelaSequenciasTest : public SequenciasFixture {
protected:
    void trava(int empresa, const QVariant& data)
    {
        // A null QVariant clears the lock date.
        exec("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?", {data, empresa});
    }
    void rateio(int id, int empresa, const QVariant& data, const QString& cheqn, const QVariant& ficharec)
    {
        // VALOR is fixed at 10; a null ficharec gives a split with no revenue record.
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, DTLAN, VALOR, CHEQN, FICHAREC) VALUES (?, ?, ?, 10, ?, ?)",
             {id, empresa, data, cheqn, ficharec});
    }
};

// The label says what a run will refuse: the months it names as locked are
// exactly those the lock test refuses, including locks of other years.
TEST_F(JanelaSequenciasTest, LockLabelAgreesWithTheRefusalOfARun)
{
    struct Caso {
        QVariant data;
        QString rotulo;
        int ultimoTravado; // 0: nothing of 2017 is locked
    };
    // The cases cover no lock, end of month, a first day (August 1 still locks August), year end,
    // and locks outside 2017: December 2016 locks no month of 2017, January 2018 locks all twelve.
    const std::vector<Caso> casos = {
        {QVariant(), QStringLiteral("Trava não Utilizada."), 0},
        {QDate(2017, 3, 31), QStringLiteral("Travado até: 03 - Março"), 3},
        {QDate(2017, 8, 1), QStringLiteral("Travado até: 08 - Agosto"), 8},
        {QDate(2017, 12, 31), QStringLiteral("Travado até: 12 - Dezembro"), 12},
        {QDate(2016, 12, 31), QStringLiteral("Trava não Utilizada."), 0},  // last year's lock
        {QDate(2018, 1, 31), QStringLiteral("Travado até: 12 - Dezembro"), 12}, // next year's lock
    };
    for (const Caso& c : casos) {
        // Each case overwrites the previous lock, so no case depends on the one before.
        trava(1, c.data);
        EXPECT_EQ(PREENCHE_TRAVA(att(), 1, "2017"), c.rotulo) << c.data.toString().toStdString();
        for (int mes = 1; mes <= 12; ++mes) {
            const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            // TRAVA_ENTIDADE is keyed by the court code 1701 as text rather than EMPRESA 1, with a
            // two-digit month such as '03'.
            EXPECT_EQ(m_dm->TRAVA_ENTIDADE("1701", mm, "2017"), mes <= c.ultimoTravado)
                << c.data.toString().toStdString() << " month " << mes;
        }
    }
}

TEST_F(JanelaSequenciasTest, LockLabelReadsTheChosenEntityOnly)
{
    trava(2, QDate(2017, 5, 31));
    EXPECT_EQ(PREENCHE_TRAVA(att(), 1, "2017"), "Trava não Utilizada.");
    EXPECT_EQ(PREENCHE_TRAVA(att(), 2, "2017"), "Travado até: 05 - Maio");
    // An EMPRESA with no row, such as 99, gives the unlocked label rather than an error.
    EXPECT_EQ(PREENCHE_TRAVA(att(), 99, "2017"), "Trava não Utilizada.");
}

// Only discount splits without a revenue record count, once per entity and month.
TEST_F(JanelaSequenciasTest, DiscountSplitsWithoutRevenueRecordAreListedOncePerEntityAndMonth)
{
    // With no splits at all the result is an empty vector.
    EXPECT_TRUE(VERIFICA_RATEIO_PAGAMENTO_DESCONTO(att()).empty());
    rateio(1, 1, QDate(2017, 3, 10), "DESCONTO INSS", QVariant());
    rateio(2, 1, QDate(2017, 3, 20), "DESCONTO IRRF", QVariant());    // same month: one line
    rateio(3, 2, QDate(2017, 1, 5), "RET DESCON", QVariant());
    rateio(4, 1, QDate(2017, 2, 5), "DESCONTO ISS", 7);               // has its revenue record
    rateio(5, 1, QDate(2017, 4, 5), "CHEQUE 123", QVariant());        // not a discount
    rateio(6, 1, QDate(2017, 11, 5), "DESCONTO", QVariant());

    const auto r = VERIFICA_RATEIO_PAGAMENTO_DESCONTO(att());
    // Three rows: ids 1 and 2 fold into entity 1, March; id 4 has FICHAREC 7 and id 5's CHEQN is
    // not a discount; ids 3 and 6 stand alone. Rows come ordered by entity, then month.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].empresa, 1);
    EXPECT_EQ(r[0].mes, 3);
    EXPECT_EQ(r[0].ano, 2017);
    EXPECT_EQ(r[1].empresa, 1);
    EXPECT_EQ(r[1].mes, 11);
    EXPECT_EQ(r[2].empresa, 2);
    EXPECT_EQ(r[2].mes, 1);

    const RelatorioAjuda rel = relatorioRateioDesconto(r);
    EXPECT_EQ(rel.titulo, "ERRO: Desconto de rateio de pagamento sem vínculo com ficha de receita. (Módulo Contas)");
    const QStringList esperado = {
        "",
        "",
        "SOLUÇÃO: Acesse o módulo Contas",
        "          Conta Corrente >> Ordem de Pagamento >> 8 - Efetuar rateio dos cheques p/ os empenhos",
        "          e execute a rotina para o(s) seguinte(s) mes(es):",
        "",
        "Empresa: 1 e Mês: 03",
        "",
        "Empresa: 1 e Mês: 11",
        "",
        "Empresa: 2 e Mês: 01",
        "",
    };
    // After the fixed heading, each listed month gives one line with a two-digit month, followed
    // by a blank line.
    EXPECT_EQ(rel.linhas, esperado);
}

} // namespace
