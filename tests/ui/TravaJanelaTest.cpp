/*
 * Tests the diary lock window on the sequences fixture. It gives entity 1 a lock at 2017-03-31 and
 * entity 2 one at 2016-12-31, waits for the three-row grid, and checks that the month combo
 * follows the selected row. It then checks that saving with no lock and no month chosen does
 * nothing, moving a lock later asks first and is kept on "No", and moving it earlier saves without
 * asking. The stored value and the grid both end at 28/02/2017.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "sequences/SequenciasFixture.h"
#include "sequences/ui/Trava.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

using namespace vestra;

namespace {

class TravaJanelaTest : public test::SequenciasFixture {};

TEST_F(TravaJanelaTest, ShowsTheLockMonthAndAsksBeforeMovingItLater)
{
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31' WHERE EMPRESA = 1");
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2016-12-31' WHERE EMPRESA = 2");
    ui::TFrmTrava w(*m_dm);
    w.show();
    // The grid fills after the window is shown, so the test polls for up to 60 s until all three
    // entities appear.
    ASSERT_TRUE(esperar([&] { return w.GridTabela()->rowCount() == 3; }, 60000));
    w.GridTabela()->setCurrentCell(0, 0);
    EXPECT_EQ(w.cbMes()->currentText(), QStringLiteral("03 - MARÇO"));
    w.GridTabela()->setCurrentCell(1, 0);
    EXPECT_EQ(w.cbMes()->currentText(), QStringLiteral("00 - SEM TRAVA"));
    w.GridTabela()->setCurrentCell(2, 0);
    EXPECT_EQ(w.cbMes()->currentText(), QStringLiteral("00 - SEM TRAVA"));
    w.GridTabela()->setCurrentCell(0, 0);
    // The screenshot is taken only when VESTRA_SCREENSHOT_DIR is set; otherwise `capturar` would
    // return at once anyway.
    if (!qEnvironmentVariableIsEmpty("VESTRA_SCREENSHOT_DIR")) {
        w.resize(560, 300);
        test::capturar(&w, "trava.png");
    }
    w.GridTabela()->setCurrentCell(2, 0);

    // No lock and none chosen: nothing happens, nothing is shown.
    test::Caixas caixas;
    w.BtnSalvar()->click();
    EXPECT_TRUE(caixas.mensagens.empty());
    EXPECT_TRUE(caixas.perguntas.empty());

    // Moving entity 1 later asks; "No" keeps the lock.
    w.GridTabela()->setCurrentCell(0, 0);
    // Index 5 is May, and the question names its last day, 31/05/2017.
    w.cbMes()->setCurrentIndex(5);
    // The single queued "No" answers this question. Later questions would default to yes.
    caixas.respostas = {false};
    w.BtnSalvar()->click();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], QStringLiteral("Deseja realmente travar a geração de sequências até a data 31/05/2017 para a Empresa 1 "));
    EXPECT_EQ(query("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")[0].date(0), QDate(2017, 3, 31));
    // Moving it earlier does not ask.
    w.cbMes()->setCurrentIndex(2);
    w.BtnSalvar()->click();
    EXPECT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_TRUE(caixas.contem(QStringLiteral("Salvo com Sucesso")));
    EXPECT_EQ(query("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")[0].date(0), QDate(2017, 2, 28));
    EXPECT_EQ(w.GridTabela()->item(0, 2)->text(), QStringLiteral("28/02/2017"));
}

} // namespace
