/*
 * Drives the main window against the demo installation: its button groups, captions and hints, the
 * start-up that either fills the status bar or ends the program, the single maximised MDI child
 * with its centre panel, the exit question and the log menu. Message boxes are recorded by
 * test::Caixas, which also supplies answers to questions. encerrar is replaced by a lambda that
 * records the exit code, so neither a box nor a real exit stops a run. Buttons whose windows are
 * modal are kept out of the clicking loop, since those windows would wait for a user.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "shell/DataModule.h"
#include "shell/StartupSteps.h"
#include "shell/ui/PrincipalVestra.h"
#include "validation/LogModule.h"
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

class PrincipalTest : public ::testing::Test {
protected:
    // The program folder is a fresh, empty temporary folder, so no marker file exists and the
    // window caption starts empty.
    void SetUp() override
    {
        dm = std::make_unique<shell::DataModule>(test::demoIni());
        w = std::make_unique<ui::TFrmPrincipalVestra>(*dm, programa.path());
        // encerrou stays -1 until the window asks to end the program; the lambda records the code
        // instead of exiting.
        w->encerrar = [this](int c) { encerrou = c; };
    }
    // Reads a status-bar label by object name; an unknown name gives a null pointer and crashes
    // the test.
    QString pane(const char* nome) { return w->findChild<QLabel*>(nome)->text(); }

    QTemporaryDir programa;
    std::unique_ptr<shell::DataModule> dm;
    std::unique_ptr<ui::TFrmPrincipalVestra> w;
    int encerrou = -1;
};

// A child that will not close (as the generator while it runs).
class Teimosa : public QWidget {
protected:
    // Ignoring the close event keeps the widget open whatever tries to close it, so tests can
    // check what happens when a child refuses.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

TEST_F(PrincipalTest, GroupsHoldTheirButtonsInOrder)
{
    // Each group is checked by caption and by the object names of its buttons, in order; the last
    // two SIM-PCA groups hold no buttons.
    struct Grupo { const char* nome; QString caption; QStringList botoes; };
    const std::vector<Grupo> grupos = {
        {"GrGerar", "Gerador - SIMAM", {"SmGeraTXT", "SmLogErros", "SbEmp", "SbIncons", "SbAtualizaViewliq"}},
        {"GrConfig", QString::fromUtf8("Configurações"), {"SmEntidades", "SbTrava", "sbNotas", "BtnEnvioTCE", "SbSeq"}},
        {"GrCad", QString::fromUtf8("Módulo Cadastros"), {"SbPessoaAM", "SbLeiAto", "SbLeiDiaria", "SbLeiDiversa", "SbOrgaoOficial"}},
        {"GrPlan", QString::fromUtf8("Módulo Planejamento"), {"SbRelacFonte", "SbUnidMedida", "SbIndExercicioAnterior", "SbAcao", "SbAcaoApura"}},
        {"GrPat", QString::fromUtf8("Módulo Patrimônio"), {"SbTipoBem", "SbAlteraPat"}},
        {"GrLic", QString::fromUtf8("Módulo Licitações"), {"sbAjustes", "SbLicitacaoSitua", "SbLicitacaoFicha", "SbEnvioLic"}},
        {"GrFolha", "Módulo Folha", {"SbFolhaEmpenho"}},
        {"GrCont", QString::fromUtf8("Módulo Contábil"), {"btnliquidacao", "SbTransf", "SbOP", "SbRec"}},
        {"RzGroup5", "Gerador TXT", {"SbGeraPCA", "SbLogPCA"}},
        {"RzGroup6", QString::fromUtf8("Configurações"), {"SbEntPCA", "SbTrava2"}},
        {"RzGroup7", "Relacionamentos", {}},
        {"RzGroup8", "Cadastros", {}},
    };
    for (const Grupo& g : grupos) {
        ui::GrupoBotoes* gr = w->grupo(g.nome);
        ASSERT_NE(gr, nullptr) << g.nome;
        EXPECT_EQ(gr->caption(), g.caption) << g.nome;
        QStringList nomes;
        for (QToolButton* b : gr->botoes())
            nomes << b->objectName();
        EXPECT_EQ(nomes, g.botoes) << g.nome;
    }
    EXPECT_EQ(w->PC()->count(), 2);
    EXPECT_EQ(w->PC()->tabText(0), "SIM-AM");
    EXPECT_EQ(w->PC()->tabText(1), "SIM-PCA");
    EXPECT_EQ(w->PC()->currentIndex(), 0);
    EXPECT_EQ(w->PC()->width(), 165);
}

TEST_F(PrincipalTest, CaptionsAndHintsAreTheSystemsOwn)
{
    // Captions and hints are compared exactly, including spaces, line breaks and the ampersand. An
    // empty hint means no tooltip.
    struct Botao { const char* nome; const char* caption; const char* hint; };
    const Botao botoes[] = {
        {"SmGeraTXT", "Gerador  Mensal", "Gerar os arquivos de remessa \"Abertura de Exercício\" e \"Movimento Mensal\""},
        {"SmLogErros", "Log de Erros", "Relatório de erros."},
        {"SbTransf", "&Transferência", "Manutenção de Transferências Bancárias entre contas.\nPreencher Nº de Documento e Tipo de Documento Financeiro por Grid."},
        {"SbPessoaAM", "Pessoas", "Cadastro Único de Pessoas do sistema. \nImporta informações de pessoas do sistema com a finalidade de atender o arquivo PessoaAM.txt."},
        {"sbAjustes", "Parecer Licitação", "Alterar o Númedo de Documento e Tipo de Documento do Responsável pelo Parecer da Licitação."},
        {"SbTrava2", "Trava   Sistema", ""},
    };
    for (const Botao& b : botoes) {
        QToolButton* t = w->botao(b.nome);
        ASSERT_NE(t, nullptr) << b.nome;
        EXPECT_EQ(t->text(), QString::fromUtf8(b.caption)) << b.nome;
        EXPECT_EQ(t->toolTip(), QString::fromUtf8(b.hint)) << b.nome;
    }
    EXPECT_EQ(w->findChild<QToolButton*>("SbSair")->property("tag").toInt(), 99);
}

TEST_F(PrincipalTest, StartUpFillsTheStatusBarAndOpensTheGeneratorGroup)
{
    // The layout and clock panes are already filled by the constructor, before executarInicio
    // runs. The clock must read as day/month/year and time.
    EXPECT_EQ(pane("RzStatusPane1"), "   Layout Versão 2017");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(pane("RzClockStatus1")).hasMatch());
    test::Caixas caixas;
    // On the demo database executarInicio returns true without calling encerrar, and then fills
    // the exercise, build and client panes.
    ASSERT_TRUE(w->executarInicio());
    EXPECT_EQ(encerrou, -1);
    EXPECT_EQ(pane("Exerc"), "EXERC:2017");
    EXPECT_EQ(pane("vrs"), "VRS: " + shell::GetBuildInfo());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(shell::GetBuildInfo()).hasMatch());
    EXPECT_EQ(pane("CLI"), dm->cliente().clnt1);
    EXPECT_FALSE(pane("CLI").isEmpty());
    // The generator group opens and the registry group stays closed.
    EXPECT_TRUE(w->grupo("GrGerar")->aberto());
    EXPECT_FALSE(w->grupo("GrCad")->aberto());
    EXPECT_EQ(w->botao("SbRelacFonte")->text(), "Relacionar             \n  Fontes               ");
    EXPECT_EQ(w->botao("SbAtualizaViewliq")->text(), "  Atualizar Seq.  \n  Arquivos     ");

    // A screenshot is taken only when VESTRA_SCREENSHOT_DIR is set; otherwise this test does not
    // show the window.
    if (!qEnvironmentVariableIsEmpty("VESTRA_SCREENSHOT_DIR")) {
        w->resize(1280, 800);
        w->show();
        // With a predicate that is always false, esperar waits the full 300 ms, giving the window
        // time to lay out and paint before the capture.
        esperar([] { return false; }, 300);
        // The clock pane shows the time of the capture; a fixed one keeps the
        // picture the same from one capture to the next.
        if (auto* tique = w->findChild<QTimer*>("relogio"))
            tique->stop();
        if (auto* relogio = w->findChild<QLabel*>("RzClockStatus1"))
            relogio->setText("14/12/2026 09:00:00");
        test::capturar(w.get(), "main-window.png");
    }
}

TEST(PrincipalSemBase, MissingDatabaseEndsTheProgramWithAMessage)
{
    // The hand-written KOVA.INI points the database at a nada subfolder that is never created, so
    // opening the database must fail.
    QTemporaryDir d;
    QFile ini(d.filePath("KOVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[KOVA]\r\nAno=2017\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + d.path().toUtf8()
              + "/nada/\r\nDiretorio_Servidor=" + d.path().toUtf8() + "/\r\n");
    ini.close();
    shell::DataModule dm(d.filePath("KOVA.INI"));
    ui::TFrmPrincipalVestra w(dm, d.path());
    int codigo = -1;
    w.encerrar = [&](int c) { codigo = c; };
    test::Caixas caixas;
    // The failure is reported in one message and ends the program with code 1 through encerrar,
    // not through a real exit.
    EXPECT_FALSE(w.executarInicio());
    EXPECT_EQ(codigo, 1);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_FALSE(caixas.mensagens[0].text.isEmpty());
}

TEST_F(PrincipalTest, OneMaximisedChildAtATimeAndTheCentrePanelComesBack)
{
    w->show();
    EXPECT_TRUE(w->PCenter()->isVisible());
    // A QPointer turns null when its widget is deleted, which is how the test sees a child go
    // away.
    QPointer<QWidget> a = new QWidget;
    ASSERT_TRUE(w->abrirMdi(a));
    EXPECT_FALSE(w->PCenter()->isVisible());
    QPointer<QWidget> b = new QWidget;
    // Opening b closes and deletes a. The deletion can come later from the event loop, so the test
    // waits up to 5 s for the pointer to clear.
    ASSERT_TRUE(w->abrirMdi(b));
    esperar([&] { return a.isNull(); }, 5000);
    EXPECT_TRUE(a.isNull());
    ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w->filhoMdi(), b.data());
    EXPECT_TRUE(w->mdiArea()->subWindowList().first()->isMaximized());
    EXPECT_FALSE(w->PCenter()->isVisible());

    // The exit button closes the child first, without asking.
    test::Caixas caixas;
    // With a child open, sair only closes the child: the centre panel comes back and the main
    // window stays.
    w->sair();
    EXPECT_TRUE(caixas.perguntas.empty());
    EXPECT_TRUE(esperar([&] { return b.isNull() && w->PCenter()->isVisible(); }, 5000));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PrincipalTest, AChildThatRefusesToCloseStaysAndTheNewOneIsNotOpened)
{
    w->show();
    QPointer<QWidget> teimosa = new Teimosa;
    ASSERT_TRUE(w->abrirMdi(teimosa));
    QPointer<QWidget> outra = new QWidget;
    // When the open child ignores its close, abrirMdi returns false and deletes the new widget
    // instead of opening it.
    EXPECT_FALSE(w->abrirMdi(outra));
    EXPECT_TRUE(outra.isNull());
    EXPECT_EQ(w->filhoMdi(), teimosa.data());
    EXPECT_FALSE(w->PCenter()->isVisible());
    // The child ignores close events, so its sub-window is deleted directly to tear it down before
    // the fixture ends.
    w->mdiArea()->subWindowList().first()->setAttribute(Qt::WA_DeleteOnClose, false);
    delete w->mdiArea()->subWindowList().first();
}

TEST_F(PrincipalTest, ExitAsksAndNoKeepsTheProgram)
{
    w->show();
    test::Caixas caixas;
    // Each answer in respostas serves one question: no keeps the window open, yes hides it.
    caixas.respostas = {false};
    w->sair();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], "Deseja sair do Sistema?");
    EXPECT_TRUE(w->isVisible());
    caixas.respostas = {true};
    w->sair();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PrincipalTest, NoButtonIsSilentlyDead)
{
    // Every button without its window yet says so; the two of SIM-PCA always do.
    // Buttons that open a real window (modal windows would wait for the user
    // here): the main window's own, and those a module registered.
    const QStringList comJanela = {"SmGeraTXT", "SmLogErros", "sbNotas", "SbAcaoApura"};
    {
        // The scope ends the start-up capture, so warnings from start-up are dropped before the
        // buttons are clicked.
        test::Caixas inicio; // the start-up may warn about the demo's data
        ASSERT_TRUE(w->executarInicio());
    }
    for (const char* g : {"GrGerar", "GrConfig", "GrCad", "GrPlan", "GrPat", "GrLic", "GrFolha", "GrCont", "RzGroup5", "RzGroup6"}) {
        for (QToolButton* b : w->grupo(g)->botoes()) {
            // Buttons with a window are skipped: the listed ones open modal windows, and temJanela
            // covers those a module registered.
            if (comJanela.contains(b->objectName()) || w->temJanela(b->objectName()))
                continue;
            // A fresh capture for each button, so each click must produce exactly one Em
            // Desenvolvimento! message.
            test::Caixas caixas;
            b->click();
            ASSERT_EQ(caixas.mensagens.size(), 1u) << b->objectName().toStdString();
            EXPECT_EQ(caixas.mensagens[0].text, "Em Desenvolvimento!");
        }
    }
    // From 2015 on the action goals are kept elsewhere: the button explains where.
    test::Caixas caixas;
    // Clicked on its own, SbAcaoApura shows one long message; only its start and end are checked.
    w->botao("SbAcaoApura")->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith(
        QString::fromUtf8("A partir de 2015, a avalidação de metas e ações deve ser informado no módulo PPA.\n\nFormulário:")));
    EXPECT_TRUE(caixas.mensagens[0].text.endsWith("Tipo de Execução da LDO = \"ANUAL\". "));
}

TEST_F(PrincipalTest, RegisteredWindowOpensAsTheMdiChild)
{
    w->show();
    QPointer<QWidget> criada;
    // The factory is registered under SmEntidades; it stores its widget in criada and returns it.
    // Clicking SbEntPCA opens that same window as the MDI child.
    w->registrarJanela("SmEntidades", [&](ui::TFrmPrincipalVestra&) { return criada = new QWidget; }, true);
    w->botao("SbEntPCA")->click(); // the SIM-PCA button opens the same window
    ASSERT_FALSE(criada.isNull());
    EXPECT_EQ(w->filhoMdi(), criada.data());
}

TEST_F(PrincipalTest, CaptionNamesTheUpdateOnlyWhenTheMarkerFileExists)
{
    // Without the marker file in the program folder the caption is empty. An empty marker file is
    // enough to make the caption name the update and end with the build info.
    EXPECT_EQ(ui::TFrmPrincipalVestra::legendaJanela(programa.path()), QString());
    EXPECT_EQ(w->windowTitle(), QString());
    QFile marca(QDir(programa.path()).filePath("vestra2014.exe"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    const QString c = ui::TFrmPrincipalVestra::legendaJanela(programa.path());
    EXPECT_TRUE(c.startsWith(QString::fromUtf8("KOVA 8.0 - MÓDULO Vestra - Atualizado dia "))) << c.toStdString();
    EXPECT_TRUE(c.endsWith("   Versão : " + shell::GetBuildInfo())) << c.toStdString();
}

TEST_F(PrincipalTest, LogMenuHasOneItemPerModuleWithAMenuCaption)
{
    QStringList esperado;
    // The expected list comes from validation::logModules, keeping only modules with a menu
    // caption, in their order. The count of 9 and the end items pin it down.
    for (const auto& m : validation::logModules())
        if (!m.menuItem.isEmpty())
            esperado << m.menuItem;
    QStringList itens;
    for (QAction* a : w->PopLog()->actions())
        itens << a->text();
    EXPECT_EQ(itens.size(), 9);
    EXPECT_EQ(itens, esperado);
    EXPECT_EQ(itens.first(), "Tabelas Cadastrais");
    EXPECT_EQ(itens.last(), QString::fromUtf8("Módulo Controle Interno"));
    EXPECT_EQ(w->PopLog()->objectName(), "PopLog");
}
