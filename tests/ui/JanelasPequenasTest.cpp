/*
 * Tests the small shell and validation windows one at a time: the modal backdrop with its five
 * levels, the view and edit toggling of a form's widgets, the notes-editor path window over an INI
 * file, the busy window and its cursor, and the error-log menu. Message boxes are captured by
 * test::Caixas, so each test reads their caption, text and icon. Timers started before a modal
 * call inspect and close the dialog from inside its event loop, which lets the modal call return.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "shell/IniFile.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/CaminhoNotas.h"
#include "shell/ui/FormBack.h"
#include "shell/ui/ModoEdicao.h"
#include "validation/LogFile.h"
#include "validation/ui/MenuLog.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vestra;

TEST(FormBackShowModal, ShowsTheFormAboveABackgroundAndFreesTheLevel)
{
    QDialog form;
    form.setProperty("tag", 7);
    bool mostrado = false;
    // FormBackShowModal blocks, so the dialog is checked and closed from a timer running in its
    // own event loop. done(3) sets the 3 that the call must return.
    QTimer::singleShot(300, &form, [&] {
        mostrado = form.isVisible();
        form.done(3);
    });
    EXPECT_EQ(ui::FormBackShowModal(&form), 3);
    EXPECT_TRUE(mostrado);
    // The level reserved for the backdrop is released once the dialog closes.
    EXPECT_EQ(ui::niveisFundoEmUso(), 0);
}

TEST(FormBackShowModal, WithAllFiveLevelsInUseShowsNothingAndAnswersZero)
{
    std::vector<int> niveis;
    // Levels are numbered from 1. Reserving all five leaves none for FormBackShowModal, which must
    // then answer 0 without showing the form.
    for (int i = 0; i < 5; ++i)
        niveis.push_back(ui::reservarNivelFundo());
    EXPECT_EQ(niveis, (std::vector<int>{1, 2, 3, 4, 5}));
    QDialog form;
    bool mostrado = false;
    // Closes the form with 1 should it ever be shown, so a wrongful show cannot hang the test.
    QTimer::singleShot(0, &form, [&] { mostrado = true; form.done(1); });
    EXPECT_EQ(ui::FormBackShowModal(&form), 0);
    EXPECT_FALSE(form.isVisible());
    // The levels are freed by hand so that later tests start with none in use.
    for (int n : niveis)
        ui::liberarNivelFundo(n);
    EXPECT_EQ(ui::niveisFundoEmUso(), 0);
}

TEST(ModoEdicao, ViewAndEditModesFollowTheTableOfRules)
{
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    auto* combo = new QComboBox(&janela);
    combo->addItems({"A", "B"});
    combo->setCurrentIndex(1);
    auto* comboDados = new QComboBox(&janela);
    comboDados->addItems({"A", "B"});
    comboDados->setCurrentIndex(1);
    // The dbaware property keeps this combo's index when desabilita runs; the plain combo above is
    // cleared to -1.
    comboDados->setProperty("dbaware", true);
    auto* memo = new QPlainTextEdit(&janela);
    auto* memo99 = new QPlainTextEdit(&janela);
    // Tag 99 makes this text editor stay enabled in view mode, unlike the untagged one.
    memo99->setProperty("tag", 99);
    auto* check = new QCheckBox(&janela);
    auto* plano = new QToolButton(&janela);
    plano->setAutoRaise(true);
    auto* ok = new QPushButton(&janela);
    ok->setObjectName("BtnOk");
    auto* cancel = new QPushButton(&janela);
    cancel->setObjectName("btncancel");
    auto* incluir = new QPushButton(&janela);
    incluir->setObjectName("BtnIncluir");
    auto* invertido = new QPushButton(&janela);
    invertido->setObjectName("BtnGravarLote");
    invertido->setProperty("tag", 2);
    auto* grade = new QTableView(&janela);
    auto* grade2 = new QTableView(&janela);
    // Tag 2 makes this grid follow the opposite pattern to the untagged grid: disabled in view
    // mode and enabled in edit mode.
    grade2->setProperty("tag", 2);

    // Each case gives a widget's expected enabled state after desabilita (view) and after abilita
    // (edit).
    struct Caso { QWidget* w; bool visao; bool edicao; const char* nome; };
    const std::vector<Caso> casos = {
        {edit, false, true, "edit"},       {combo, false, true, "combo"},   {memo, false, true, "memo"},
        {memo99, true, true, "memo99"},    {check, false, true, "check"},   {plano, false, true, "flat"},
        {ok, false, true, "BtnOk"},        {cancel, false, true, "cancel"}, {incluir, true, false, "incluir"},
        {invertido, false, true, "tag 2"}, {grade, true, false, "grid"},    {grade2, false, true, "grid tag 2"},
    };
    ui::desabilita(&janela);
    for (const Caso& c : casos)
        EXPECT_EQ(c.w->isEnabled(), c.visao) << "view " << c.nome;
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(comboDados->currentIndex(), 1);
    // View mode also paints the edit's base colour grey; edit mode restores a different colour.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(232, 232, 232));
    ui::abilita(&janela);
    for (const Caso& c : casos)
        EXPECT_EQ(c.w->isEnabled(), c.edicao) << "edit " << c.nome;
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(232, 232, 232));
}

TEST(CaminhoNotas, ReadsAndSavesTheEditorPath)
{
    QTemporaryDir d;
    const QString ini = d.filePath("KOVA.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A section comes before the editor's own, so the check at the end can show that saving keeps
    // it. Lines end in CRLF.
    f.write("[KOVA]\r\nAno=2017\r\n[Vestra2013]\r\nBLOCO_NOTAS=/usr/bin/antigo\r\n");
    f.close();
    test::Caixas caixas;
    ui::TfrmCaminhoNotas w(ini);
    w.show();
    EXPECT_EQ(w.edCaminho()->text(), "/usr/bin/antigo");
    EXPECT_EQ(w.findChild<QPushButton*>("btnOK")->text(), "&Salvar");
    w.edCaminho()->setText("/opt/editor de texto/ed");
    w.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(shell::IniFile(ini).value("Vestra2013", "BLOCO_NOTAS"), "/opt/editor de texto/ed");
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Parâmetro Salvo Com Sucesso!"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("[KOVA]\r\nAno=2017\r\n")); // the rest of the file is kept
}

TEST(Aguarde, ShowsBusyCursorOnlyWhileVisible)
{
    ui::TFrmAguarde w;
    EXPECT_EQ(w.windowTitle(), "Aguarde....");
    EXPECT_EQ(w.lblTitulo()->text(), "  Aguarde...");
    EXPECT_EQ(w.lblTitulo()->objectName(), "lblTitulo");
    w.definirTotal(6);
    w.avancar();
    w.avancar();
    EXPECT_EQ(w.progresso()->value(), 2);
    EXPECT_EQ(w.progresso()->maximum(), 6);
    // The override cursor is set on show and removed on hide, so none exists before show or after
    // hide.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w.show();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    w.hide();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class LogMenuTest : public ::testing::Test {
protected:
    // Each test gets a fresh empty folder for its log files, and a widget to parent any window
    // that opens.
    QTemporaryDir pasta;
    QWidget dono;
};

TEST_F(LogMenuTest, MissingAndEmptyLogsAreToldApart)
{
    test::Caixas caixas;
    // ERROLOG_CON.XML does not exist, which gives an error box. An empty ERROLOG_LIC.XML instead
    // gives a warning that names the module. Neither case returns a window.
    EXPECT_EQ(ui::abrirLogModulo(&dono, "CON", pasta.path(), {}), nullptr);
    validation::saveLogFile(pasta.filePath("ERROLOG_LIC.XML"), {});
    EXPECT_EQ(ui::abrirLogModulo(&dono, "LIC", pasta.path(), {}), nullptr);
    ASSERT_EQ(caixas.mensagens.size(), 2u);
    EXPECT_EQ(caixas.mensagens[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Arquivo de Log não Econtrado!"));
    EXPECT_EQ(caixas.mensagens[0].icone, ui::Icone::Erro);
    EXPECT_EQ(caixas.mensagens[1].caption, "Aviso");
    EXPECT_EQ(caixas.mensagens[1].text,
              QString::fromUtf8("Não existe(m) erro(s) para a última geração de arquivos\ndo Módulo Licitações."));
}

TEST_F(LogMenuTest, DamagedLogIsReportedNotCrashed)
{
    QFile f(pasta.filePath("ERROLOG_TES.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Truncated XML: abrirLogModulo must report it in an error box and return null.
    f.write("<ERROLOG><REGISTRO><ARQ");
    f.close();
    test::Caixas caixas;
    EXPECT_EQ(ui::abrirLogModulo(&dono, "TES", pasta.path(), {}), nullptr);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].icone, ui::Icone::Erro);
}

TEST_F(LogMenuTest, LogWithRecordsOpensThePreviewAtEightyPercentAndExportsPdf)
{
    std::vector<validation::LogRecord> regs;
    // Sixty records make the report run past one page.
    for (int i = 1; i <= 60; ++i)
        regs.push_back({"LeiAto", i, QString::fromUtf8("Lei sem número informado."), "MÓDULO CONTAS - LEIS", QDate(2017, 3, 1), QTime(8, 0)});
    validation::saveLogFile(pasta.filePath("ERROLOG_CAD.XML"), regs);
    test::Caixas caixas;
    bool pediuCabecalho = false;
    // The report header is supplied through this callback. QPointer turns null if the window
    // deletes itself, so the checks below never touch a freed object.
    QPointer<ui::TFrmPreviewLog> w = ui::abrirLogModulo(&dono, "CAD", pasta.path(), [&] {
        pediuCabecalho = true;
        return report::LogReportHeader{"PREFEITURA", "RUA 1", "00.000.000/0001-00", {}};
    });
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(caixas.mensagens.empty());
    EXPECT_TRUE(pediuCabecalho);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_DOUBLE_EQ(w->preview()->zoomFactor(), 0.8);
    EXPECT_GE(w->relatorio().pageCount(), 2);
    const QString pdf = pasta.filePath("log.pdf");
    ASSERT_TRUE(w->exportarPdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file always begins with these five bytes.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    w->close();
}
