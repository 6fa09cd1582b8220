/*
 * Exercises the sequence updater window against the database that SequenciasFixture prepares: how
 * its entity list and lock label are filled, how the diagnostic SQL page is shown, how the remessa
 * radios and option boxes behave, how a run goes through its wait window and which closing
 * messages follow, and how the help report and Ctrl+F10 respond. Every test calls abrir() first,
 * which builds the shared window `w` over the fixture's data module and the temporary `programa`
 * folder. test::Caixas must exist before the window opens so that message boxes shown while it
 * fills are recorded. executar() waits for execucaoTerminada, and TearDown waits for any
 * unfinished run before destroying the window.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "sequences/SequenciasFixture.h"
#include "sequences/ui/AtualizaViewliq.h"
#include "sequences/ui/RelAjuda.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/PrincipalVestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <atomic>

using namespace vestra;
using sequences::Opcao;

namespace {

const QString kSucesso = QStringLiteral("Atualização de Códigos Realizada com Sucesso");
const QString kErro = QStringLiteral("Ocorreu erro na atualização de sequencias");

class AtualizaViewliqTest : public test::SequenciasFixture {
protected:
    // Waits for an unfinished run, then frees the window before the fixture's own teardown,
    // because the window was built over *m_dm and must not outlive it.
    void TearDown() override
    {
        if (w && w->emExecucao())
            esperar([&] { return !w->emExecucao(); });
        w.reset();
        SequenciasFixture::TearDown();
    }
    // Opens the window and waits for it to fill its lists.
    void abrir(bool depuracao = false)
    {
        if (depuracao) {
            // Creating an empty tce_debug.config in the program folder is what puts the window in
            // diagnostic mode. The second test checks this through diagnostico() and the visible
            // tab bar.
            QFile f(programa.filePath("tce_debug.config"));
            f.open(QIODevice::WriteOnly);
        }
        w = std::make_unique<ui::TFrmAtualizaViewliq>(*m_dm, nullptr, programa.path());
        w->show();
        // Allows up to 60000 ms for the entity combo to fill. A failed ASSERT here only returns
        // from abrir, so the calling test goes on with a window that may be empty.
        ASSERT_TRUE(esperar([&] { return w->cbent()->count() > 0; }, 60000));
        // Handles events still queued from the fill, so the lock label and the message boxes are
        // settled before the test reads them.
        QCoreApplication::processEvents();
    }
    // Months are 1-based while combo indexes are 0-based, so mes(1) selects index 0, which is
    // January.
    void mes(int m) { w->CbMes()->setCurrentIndex(m - 1); }
    // Runs and waits for the end; the message boxes are recorded.
    void executar()
    {
        bool fim = false;
        // Connects before clicking so that a run ending at once still sets fim. It disconnects
        // afterwards because the lambda refers to the local fim.
        auto c = QObject::connect(w.get(), &ui::TFrmAtualizaViewliq::execucaoTerminada, [&] { fim = true; });
        w->BtnOk()->click();
        ASSERT_TRUE(esperar([&] { return fim; }));
        QObject::disconnect(c);
    }
    // Returns nullptr when no help report is open; the tests rely on that to say that no report
    // was shown.
    ui::TFrmRelAjuda* relatorio() const { return w->findChild<ui::TFrmRelAjuda*>(); }

    // Passed to the window as its program path and removed with the fixture, together with any
    // tce_debug.config written into it.
    QTemporaryDir programa;
    std::unique_ptr<ui::TFrmAtualizaViewliq> w;
};

// Every test date falls in 2017; for example, d(1, 3) is 3 January 2017.
QDate d(int m, int dia) { return QDate(2017, m, dia); }

TEST_F(AtualizaViewliqTest, ListsEntitiesWithCourtCodeWarnsOfTheOthersAndShowsTheLock)
{
    // Only company 2 gets a lock date, so the first entity reads "Trava não Utilizada." and the
    // second reads "Travado até: 04 - Abril".
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-04-30' WHERE EMPRESA = 2");
    test::Caixas caixas;
    abrir();
    // The entity without court code is told and left out; the ones after it
    // would still be listed.
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Atenção");
    EXPECT_EQ(caixas.mensagens[0].text,
              "A entidade FUNDO não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, Config. da Entidade!");
    ASSERT_EQ(w->cbent()->count(), 2);
    EXPECT_EQ(w->cbent()->itemText(0), "001 - PREFEITURA");
    EXPECT_EQ(w->cbent()->itemText(1), QString::fromUtf8("002 - CÂMARA"));
    EXPECT_EQ(w->cbent()->currentIndex(), 0);
    EXPECT_EQ(w->LblTravaDiario()->text(), "Trava não Utilizada.");
    // Changing the selected entity updates the lock label straight away, with no run needed.
    w->cbent()->setCurrentIndex(1);
    EXPECT_EQ(w->LblTravaDiario()->text(), QString::fromUtf8("Travado até: 04 - Abril"));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("ATUALIZAR SEQUÊNCIAS POR ORDEM CRONOLÓGICA (SIM-AM)"));
    EXPECT_EQ(w->CbMes()->itemText(7), "08 -  Agosto");
    // Nothing to warn about: no report.
    EXPECT_EQ(relatorio(), nullptr);
}

TEST_F(AtualizaViewliqTest, TheSqlPageIsReachableOnlyInDiagnosticMode)
{
    // The false pass must come first, because the config file written in the true pass stays in
    // `programa`. w.reset() frees each window before the next abrir() builds another.
    for (bool depuracao : {false, true}) {
        test::Caixas caixas;
        abrir(depuracao);
        EXPECT_EQ(w->diagnostico(), depuracao);
        EXPECT_EQ(w->paginas()->tabBar()->isVisible(), depuracao);
        EXPECT_EQ(w->paginas()->currentIndex(), 0);
        EXPECT_EQ(w->paginas()->tabText(1), "SQL");
        w.reset();
    }
}

// The opening and closing remessas fix the month and leave only the diary
// checked, whatever was checked before; the monthly one gives the month list
// and "Todos" back without touching the boxes.
TEST_F(AtualizaViewliqTest, KindsOfRemessaFixTheMonthAndCheckOnlyTheDiary)
{
    test::Caixas caixas;
    abrir();
    // Holds a pointer to the const getter of each radio button, so that one loop can click the
    // opening radio and then the closing one.
    struct Caso {
        QRadioButton* (ui::TFrmAtualizaViewliq::*radio)() const;
        QString mes;
    };
    for (const Caso& c : {Caso{&ui::TFrmAtualizaViewliq::CkAbertura, "01 - Janeiro "},
                          Caso{&ui::TFrmAtualizaViewliq::CkEncerramento, "12 - Dezembro"}}) {
        // Each pass first restores the monthly kind, May and every box checked, so the click on
        // the radio alone has to move the month and narrow the boxes down to the diary.
        w->CkMensal()->click();
        mes(5);
        w->CkTodos()->click();
        ASSERT_TRUE(w->CkTodos()->isChecked());
        (w.get()->*c.radio)()->click();
        EXPECT_EQ(w->CbMes()->currentText(), c.mes);
        EXPECT_FALSE(w->CbMes()->isEnabled());
        EXPECT_FALSE(w->CkTodos()->isEnabled());
        EXPECT_FALSE(w->CkTodos()->isChecked());
        EXPECT_EQ(w->marcadas(), std::set<Opcao>{Opcao::Diario}) << c.mes.toStdString();
        EXPECT_EQ(w->opcao(Opcao::Diario)->text(), QString::fromUtf8("Diário Contabilidade"));
    }
    // Liquidacao is checked while the closing kind is active. Switching back to monthly then keeps
    // December and both checked boxes.
    w->opcao(Opcao::Liquidacao)->setChecked(true);
    w->CkMensal()->click();
    EXPECT_TRUE(w->CbMes()->isEnabled());
    EXPECT_TRUE(w->CkTodos()->isEnabled());
    EXPECT_EQ(w->CbMes()->currentText(), "12 - Dezembro");
    EXPECT_EQ(w->marcadas(), (std::set<Opcao>{Opcao::Diario, Opcao::Liquidacao}));
}

TEST_F(AtualizaViewliqTest, TodosChecksAndUnchecksEveryOption)
{
    test::Caixas caixas;
    abrir();
    std::set<Opcao> todas;
    for (const auto& o : sequences::opcoes()) {
        todas.insert(o.id);
        ASSERT_NE(w->opcao(o.id), nullptr) << o.checkBox.toStdString();
        EXPECT_EQ(w->opcao(o.id)->objectName(), o.checkBox);
    }
    EXPECT_TRUE(w->marcadas().empty());
    w->CkTodos()->click();
    EXPECT_EQ(w->marcadas(), todas);
    w->CkTodos()->click();
    EXPECT_TRUE(w->marcadas().empty());
}

// A January run numbers the month through the wait window and ends with the
// closing message; while it runs the window cannot be closed or started again.
TEST_F(AtualizaViewliqTest, RunNumbersJanuaryThroughTheWaitWindowAndEndsWithTheClosingMessage)
{
    // Builds two January liquidations on the same day, for two commitments, and one February
    // liquidation. A January run must number the first two and leave the February one at -1.
    empenho(10, 5, d(1, 3));
    empenho(11, 2, d(1, 3));
    liquidacao(10, 1, d(1, 10));
    liquidacao(11, 1, d(1, 10));
    liquidacao(10, 2, d(2, 1));
    test::Caixas caixas;
    abrir(true);
    caixas.mensagens.clear(); // the fixture's entity without court code

    // The hook releases chegou when the option starts and then blocks on segue. This holds the run
    // still while the test inspects the wait window and tries to close the form.
    QSemaphore chegou, segue;
    w->ganchoOpcaoIniciada = [&](const sequences::OpcaoInfo&) {
        chegou.release();
        segue.acquire();
    };
    mes(1);
    w->opcao(Opcao::Liquidacao)->setChecked(true);
    bool fim = false;
    QObject::connect(w.get(), &ui::TFrmAtualizaViewliq::execucaoTerminada, [&] { fim = true; });
    w->BtnOk()->click();
    ASSERT_TRUE(esperar([&] { return chegou.available() > 0; }));
    ASSERT_TRUE(esperar([&] { return w->aguarde() && w->aguarde()->isVisible(); }));
    EXPECT_EQ(w->aguarde()->lblTitulo()->text(), "Aguarde: Atualizando sequência de dados.");
    EXPECT_EQ(w->aguarde()->LblAviso()->text(), QString::fromUtf8("Liquidação."));
    EXPECT_TRUE(w->emExecucao());
    EXPECT_FALSE(w->BtnOk()->isEnabled());
    // Neither close() nor reject() may end the window during a run: it stays visible and shows no
    // message.
    w->close();
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(caixas.mensagens.empty());
    // Lets the hook return, so that the run can finish and emit execucaoTerminada.
    segue.release();
    ASSERT_TRUE(esperar([&] { return fim; }));

    // Once the run ends, the wait window must be gone both from aguarde() and from the window's
    // children.
    EXPECT_EQ(w->aguarde(), nullptr);
    EXPECT_EQ(w->findChild<ui::TFrmAguarde*>(), nullptr);
    EXPECT_TRUE(w->BtnOk()->isEnabled());
    ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join(" | ").toStdString();
    EXPECT_EQ(caixas.mensagens[0].caption, "OK");
    EXPECT_EQ(caixas.mensagens[0].text, kSucesso);
    EXPECT_EQ(caixas.mensagens[0].icone, ui::Icone::Informacao);
    // The two January liquidations receive 1 and 2, February's stays unnumbered (-1), and the last
    // sequence recorded for month 01 is 2.
    EXPECT_EQ(seqLiq(11, 1), 1);
    EXPECT_EQ(seqLiq(10, 1), 2);
    EXPECT_EQ(seqLiq(10, 2), -1);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 2);
    // Diagnostic mode: the selecting statements are on the SQL page.
    EXPECT_TRUE(w->Memo()->toPlainText().contains("VIEWLIQ")) << w->Memo()->toPlainText().toStdString();
}

TEST_F(AtualizaViewliqTest, LockedMonthIsRefusedWithTheSystemsMessageAndNothingIsNumbered)
{
    // Company 1 is the entity selected on opening, so locking it through 31 March makes a March
    // run refused before anything is numbered.
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31' WHERE EMPRESA = 1");
    empenho(10, 5, d(3, 3));
    liquidacao(10, 1, d(3, 10));
    test::Caixas caixas;
    abrir();
    caixas.mensagens.clear(); // the fixture's entity without court code
    EXPECT_EQ(w->LblTravaDiario()->text(), QString::fromUtf8("Travado até: 03 - Março"));
    mes(3);
    w->opcao(Opcao::Liquidacao)->setChecked(true);
    // The refused run still emits execucaoTerminada; otherwise executar() would fail waiting for
    // it.
    executar();
    ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join(" | ").toStdString();
    EXPECT_EQ(caixas.mensagens[0].caption, "Procedimento Bloqueado");
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Mês já fechado ou enviado ao TCE!!!"));
    EXPECT_EQ(seqLiq(10, 1), -1);
    EXPECT_EQ(ultSeq("03", "LIQUIDACAO"), -1);
}

// Refusals and the gap warning come in the engine's order, and the closing
// message never reads as a success after them.
TEST_F(AtualizaViewliqTest, RefusalsAndGapWarningAreShownInOrder)
{
    // Only the February liquidation is meant to be numbered, but the January one was never given a
    // sequence, which leads to the gap warning.
    empenho(10, 5, d(1, 3));
    liquidacao(10, 1, d(1, 10));
    liquidacao(10, 2, d(2, 10));
    test::Caixas caixas;
    abrir();
    caixas.mensagens.clear(); // the fixture's entity without court code

    mes(2);
    // With no box checked, the only message is the request to select an option.
    executar();  // nothing checked
    ASSERT_EQ(caixas.textos(), QStringList{QString::fromUtf8("Selecione pelo menos uma das Opções!")});

    caixas.mensagens.clear();
    w->opcao(Opcao::Liquidacao)->setChecked(true);
    w->opcao(Opcao::Intervencao)->setChecked(true);
    // The warning about month 01 comes first and the error closing message second. The February
    // liquidation stays at -1.
    executar();  // January was never numbered
    ASSERT_EQ(caixas.mensagens.size(), 2u) << caixas.textos().join(" | ").toStdString();
    EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Liquidação com código sequencial nulo para o mês 01"));
    EXPECT_EQ(caixas.mensagens[1].text, kErro);
    EXPECT_EQ(caixas.mensagens[1].icone, ui::Icone::Erro);
    EXPECT_EQ(seqLiq(10, 2), -1);
}

// Every event table is rebuilt now: a run of in-place, table and
// routine-less options ends with the closing message alone.
TEST_F(AtualizaViewliqTest, TableOptionsRunWithTheOthersAndOnlyTheClosingMessageShows)
{
    test::Caixas caixas;
    abrir();
    caixas.mensagens.clear(); // the fixture's entity without court code
    w->opcao(Opcao::Liquidacao)->setChecked(true);
    w->opcao(Opcao::MovimentoProgr)->setChecked(true);
    w->opcao(Opcao::MovBem)->setChecked(true);  // runs nothing by design
    executar();
    ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join(" | ").toStdString();
    EXPECT_EQ(caixas.mensagens[0].text, kSucesso);
}

TEST_F(AtualizaViewliqTest, DiscountSplitWarningAndHelpOpenTheHelpReport)
{
    // A discount split for company 2 in February with no revenue link makes the window open the
    // help report by itself on opening, so the test waits up to 60 s for it.
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, DTLAN, VALOR, CHEQN) VALUES (1, 2, '2017-02-10', 5, 'DESCONTO')");
    test::Caixas caixas;
    abrir();
    ASSERT_TRUE(esperar([&] { return relatorio() != nullptr; }, 60000));
    EXPECT_EQ(relatorio()->titulo(),
              QString::fromUtf8("ERRO: Desconto de rateio de pagamento sem vínculo com ficha de receita. (Módulo Contas)"));
    EXPECT_TRUE(relatorio()->texto()->toPlainText().contains(QString::fromUtf8("Empresa: 2 e Mês: 02")));
    // After accept() the report is no longer a child of the window, so relatorio() returning
    // nullptr is what the wait checks for.
    relatorio()->accept();
    ASSERT_TRUE(esperar([&] { return relatorio() == nullptr; }));

    w->BtnAjuda()->click();
    ASSERT_NE(relatorio(), nullptr);
    EXPECT_EQ(relatorio()->titulo(), QString::fromUtf8("Atualizar Sequências por Ordem Cronológica (SIM-AM)"));
    EXPECT_EQ(relatorio()->linhas(),
              QStringList{QString::fromUtf8("Esse formulário tem a finalidade de gerar um número sequencial em ordem "
                                            "cronológica e sem quebra para atender o layout do SIM AM")});
}

TEST_F(AtualizaViewliqTest, CtrlF10ShowsAndHidesMovPPA)
{
    test::Caixas caixas;
    abrir();
    EXPECT_FALSE(w->BtnMovPPA()->isVisible());
    // The same event object is sent twice: the first press shows the button and the second hides
    // it again.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F10, Qt::ControlModifier);
    QCoreApplication::sendEvent(w.get(), &tecla);
    EXPECT_TRUE(w->BtnMovPPA()->isVisible());
    QCoreApplication::sendEvent(w.get(), &tecla);
    EXPECT_FALSE(w->BtnMovPPA()->isVisible());
}

// The main window opens the updater modally from its button.
TEST_F(AtualizaViewliqTest, MainWindowButtonOpensTheUpdaterModally)
{
    test::Caixas caixas;
    QTemporaryDir dir;
    ui::TFrmPrincipalVestra principal(*m_dm, dir.path());
    principal.show();
    QPointer<ui::TFrmAtualizaViewliq> aberta;
    bool modal = false;
    // Declared as a std::function so that it can reschedule itself. It polls every 20 ms for an
    // active modal widget that is, or contains, the updater, then clicks Cancel so that the main
    // window's click returns.
    std::function<void()> procurar = [&] {
        QWidget* m = QApplication::activeModalWidget();
        auto* j = m ? (qobject_cast<ui::TFrmAtualizaViewliq*>(m) ? qobject_cast<ui::TFrmAtualizaViewliq*>(m)
                                                                 : m->findChild<ui::TFrmAtualizaViewliq*>())
                    : nullptr;
        if (!j) {
            QTimer::singleShot(20, procurar);
            return;
        }
        aberta = j;
        modal = true;
        j->BtnCancel()->click();
    };
    QTimer::singleShot(0, procurar);
    principal.botao("SbAtualizaViewliq")->click();  // returns when the window is closed
    EXPECT_TRUE(modal);
    EXPECT_TRUE(aberta.isNull());  // freed when closed
}

} // namespace
