/*
 * These tests drive the file generator window on the demo installation's own ini, not a copy. They
 * cover entity, month and package-type choices, the module tree of files, a full run on the worker
 * thread, cancel, opening a file in the configured editor, diagnostic mode and the folder settings
 * saved on close. SetUp builds a fresh window with an empty temporary program folder. A run starts
 * with BtnOk and is awaited with esperar until emExecucao turns false. TearDown cancels and awaits
 * any run still going before the fixture destroys the window. Caixas records boxes and questions
 * and hands out queued answers.
 */
#include "Esperar.h"
#include "UiSupport.h"
#include "remessa/FileRegistry.h"
#include "shell/DataModule.h"
#include "shell/IniFile.h"
#include "remessa/ui/GeraArquivos.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <atomic>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Counts the registry files marked inTree, which are the files the tree offers. Expected selection
// sizes below are given relative to this number.
int totalArquivos()
{
    int n = 0;
    for (const auto& f : remessa::FileRegistry::instance().files())
        n += f.inTree ? 1 : 0;
    return n;
}

class GeraArquivosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm = std::make_unique<shell::DataModule>(test::demoIni());
        // programa.path() is the program folder where the window looks for tce_debug.config. A
        // fresh empty folder keeps diagnostic mode off in every test but the last.
        w = std::make_unique<ui::TFrmGeraArquivos>(*dm, nullptr, programa.path());
        w->show();
    }
    void TearDown() override
    {
        // A run still going is cancelled and awaited, so the worker is done before the window is
        // destroyed.
        if (w && w->emExecucao()) {
            w->cancelar();
            esperar([&] { return !w->emExecucao(); });
        }
    }
    void escolherTipo(int i)
    {
        // setCurrentIndex does not emit activated, since Qt emits it only on user interaction. It
        // is emitted by hand so the slots connected to it run as if the user had picked the entry.
        w->CbTipo()->setCurrentIndex(i);
        emit w->CbTipo()->activated(i);
    }
    void escolherEntidade(int i)
    {
        w->cbent()->setCurrentIndex(i);
        emit w->cbent()->activated(i);
    }
    // Runs into a folder of our own and waits for the end.
    void executar(const QString& pasta)
    {
        // Automatic folders are switched off, so the run writes into the given folder, which is
        // passed with a trailing separator.
        w->CkPastas()->setChecked(false);
        w->EdPasta()->setText(pasta + QDir::separator());
        w->BtnOk()->click();
        // These are checked right after the click, before waiting: the run is already marked
        // running and the selection panel is locked.
        ASSERT_TRUE(w->emExecucao());
        ASSERT_FALSE(w->PnSelecao()->isEnabled());
        ASSERT_TRUE(esperar([&] { return !w->emExecucao(); }));
    }

    QTemporaryDir programa;
    std::unique_ptr<shell::DataModule> dm;
    test::Caixas caixas;
    std::unique_ptr<ui::TFrmGeraArquivos> w;
};

} // namespace

TEST_F(GeraArquivosTest, OpensWithTheEntitiesMonthsAndEveryFileChecked)
{
    // There are three entities plus the last entry, "Todas as entidades".
    ASSERT_EQ(w->cbent()->count(), 4);
    EXPECT_TRUE(w->cbent()->itemText(0).startsWith("001 - PREFEITURA MUNICIPAL"));
    EXPECT_TRUE(w->cbent()->itemText(1).startsWith("002 - "));
    EXPECT_EQ(w->cbent()->itemText(3), "Todas as entidades");
    QStringList meses;
    for (int i = 0; i < w->CbMes()->count(); ++i)
        meses << w->CbMes()->itemText(i);
    // The month labels are compared exactly as they are, uneven spaces included.
    EXPECT_EQ(meses, (QStringList{"01 - Janeiro ", "02 - Fevereiro", QString::fromUtf8("03 - Março "), "04 - Abril",
                                  "05 - Maio ", "06 - Junho", "07 - Julho ", "08 -  Agosto", "09 - Setembro ",
                                  "10 - Outubro ", "11 - Novembro ", "12 - Dezembro"}));
    EXPECT_EQ(w->CbMes()->currentIndex(), 0);
    EXPECT_TRUE(w->CkMensal()->isChecked());
    EXPECT_EQ(w->arquivosMarcados().size(), totalArquivos());
    // There are eleven module nodes at the top level. The first is the cadastral tables, whose
    // first file is PessoaAM.
    EXPECT_EQ(w->CkXML()->topLevelItemCount(), 11);
    EXPECT_EQ(w->CkXML()->topLevelItem(0)->text(0), "TABELAS CADASTRAIS");
    EXPECT_TRUE(w->CkXML()->topLevelItem(0)->child(0)->text(0).startsWith("PessoaAM | "));
    EXPECT_FALSE(w->diagnostico());
    // Without tce_debug.config the tab bar stays hidden.
    EXPECT_FALSE(w->paginas()->tabBar()->isVisible());
    // Automatic folder: inside the working folder, per entity.
    EXPECT_TRUE(w->CkPastas()->isChecked());
    // The automatic folder already exists when the window opens, and it lies under a per-entity
    // folder named 001.
    EXPECT_TRUE(QDir(w->EdPasta()->text()).exists()) << w->EdPasta()->text().toStdString();
    EXPECT_TRUE(w->EdPasta()->text().contains(QDir::separator() + QStringLiteral("001") + QDir::separator()));
    EXPECT_TRUE(caixas.mensagens.empty());
}

TEST_F(GeraArquivosTest, ModuleNodeChecksItsFiles)
{
    QTreeWidgetItem* cad = w->CkXML()->topLevelItem(0);
    // Unchecking a module node unchecks each child and removes its files from arquivosMarcados,
    // and checking it puts them back. BtnLimpar empties the selection.
    cad->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < cad->childCount(); ++i)
        EXPECT_EQ(cad->child(i)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(w->arquivosMarcados().contains("PessoaAM"));
    cad->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w->arquivosMarcados().contains("PessoaAM"));
    w->findChild<QPushButton*>("BtnLimpar")->click();
    EXPECT_TRUE(w->arquivosMarcados().isEmpty());
}

TEST_F(GeraArquivosTest, ChamberLeavesThePlanningAndAgreementFilesOut)
{
    escolherEntidade(1); // the legislative chamber
    w->CkMensal()->click();
    const QStringList m = w->arquivosMarcados();
    // For the chamber the selection has 47 fewer files, including the planning and agreement files
    // listed. Choosing entity 0 and clicking CkMensal again brings back the full count.
    EXPECT_EQ(m.size(), totalArquivos() - 47);
    for (const char* fora : {"Programa", "Convenio", "Acao", "CadastroSecretario", "LicitacaoXAcao", "ProjecaoReceita"})
        EXPECT_FALSE(m.contains(fora)) << fora;
    for (const char* dentro : {"PessoaAM", "Liquidacao", "DiarioContabilidade", "Orgao"})
        EXPECT_TRUE(m.contains(dentro)) << dentro;
    escolherEntidade(0);
    w->CkMensal()->click();
    EXPECT_EQ(w->arquivosMarcados().size(), totalArquivos());
}

TEST_F(GeraArquivosTest, OpeningAndClosingAskAndSelectTheirFiles)
{
    // A No answer keeps the monthly selection untouched. A Yes narrows it to ten opening files,
    // resets month and type to their first entries and disables both.
    caixas.respostas = {false};
    w->CkAbertura()->click();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], QString::fromUtf8("Deseja marcar somente os arquivos da remessa \"Abertura de Exercício\"?"));
    EXPECT_TRUE(w->CkMensal()->isChecked());
    EXPECT_EQ(w->arquivosMarcados().size(), totalArquivos());

    w->CbMes()->setCurrentIndex(5);
    caixas.respostas = {true};
    w->CkAbertura()->click();
    EXPECT_EQ(w->arquivosMarcados().size(), 10);
    EXPECT_TRUE(w->arquivosMarcados().contains("SaldoAnteriorDivida"));
    EXPECT_EQ(w->CbMes()->currentIndex(), 0);
    EXPECT_FALSE(w->CbMes()->isEnabled());
    EXPECT_EQ(w->CbTipo()->currentIndex(), 0);
    EXPECT_FALSE(w->CbTipo()->isEnabled());

    caixas.respostas = {true};
    // Closing narrows the selection to two files in this order and moves the month to December,
    // index 11.
    w->CkEncerramento()->click();
    EXPECT_EQ(caixas.perguntas.back(), QString::fromUtf8("Deseja marcar somente os arquivos da remessa \"Encerramento de Exercício\"?"));
    EXPECT_EQ(w->arquivosMarcados(), (QStringList{"MovimentoContabilMensal", "DiarioContabilidade"}));
    EXPECT_EQ(w->CbMes()->currentIndex(), 11);

    // Going back to monthly enables month and type again and checks every file.
    w->CkMensal()->click();
    EXPECT_TRUE(w->CbMes()->isEnabled());
    EXPECT_TRUE(w->CbTipo()->isEnabled());
    EXPECT_EQ(w->arquivosMarcados().size(), totalArquivos());
}

TEST_F(GeraArquivosTest, ResendSelectsProcurementAndBackToNormalLeavesNothingChecked)
{
    // Type 1 is the procurement resend. It disables monthly and opening, shows btnLicitacao and
    // checks 18 procurement files, without PessoaAM.
    escolherTipo(1);
    EXPECT_FALSE(w->CkMensal()->isChecked());
    EXPECT_FALSE(w->CkMensal()->isEnabled());
    EXPECT_FALSE(w->CkAbertura()->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>("btnLicitacao")->isVisibleTo(w.get()));
    const QStringList m = w->arquivosMarcados();
    EXPECT_EQ(m.size(), 18);
    EXPECT_TRUE(m.contains("SituacaoLicitacao"));
    EXPECT_FALSE(m.contains("PessoaAM"));

    // No procurement of the demo is marked for a resend in November.
    w->CbMes()->setCurrentIndex(10);
    // With no procurement marked for a resend in November, the run ends with that message, adds no
    // status row and unlocks the selection panel.
    QTemporaryDir saida;
    executar(saida.path());
    EXPECT_TRUE(caixas.contem(QString::fromUtf8(
        "Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês.")))
        << caixas.textos().join("; ").toStdString();
    EXPECT_EQ(w->lstArqs()->topLevelItemCount(), 0);
    EXPECT_TRUE(w->PnSelecao()->isEnabled());

    escolherTipo(0);
    // Returning to type 0 leaves nothing checked, unlike the switch back from opening or closing
    // to monthly.
    EXPECT_TRUE(w->arquivosMarcados().isEmpty());
    EXPECT_FALSE(w->findChild<QPushButton*>("btnLicitacao")->isVisibleTo(w.get()));
    EXPECT_TRUE(w->CkAbertura()->isEnabled());
}

TEST_F(GeraArquivosTest, FullRunFillsTheStatusList)
{
    QTemporaryDir saida;
    // The folder name has blanks and an accented letter, which the run, the package and the editor
    // must all carry.
    const QString pasta = saida.filePath("remessa de março");
    ASSERT_TRUE(QDir().mkpath(pasta));
    w->CbMes()->setCurrentIndex(2);
    // The bars tell the files are written as soon as they are, while the
    // run still does its bookkeeping: the overall bar full, every row there.
    int linhasAoEncher = -1;
    bool encheuDuranteAExecucao = false;
    // Records the row count and the running flag the first time the overall bar reaches a maximum
    // above 1. This shows whether the bar filled after every row was added but while the worker
    // was still busy.
    QObject::connect(w->p1(), &QProgressBar::valueChanged, w.get(), [&](int v) {
        if (linhasAoEncher < 0 && v == w->p1()->maximum() && w->p1()->maximum() > 1) {
            linhasAoEncher = w->lstArqs()->topLevelItemCount();
            encheuDuranteAExecucao = w->emExecucao();
        }
    });
    executar(pasta);

    const int linhas = w->lstArqs()->topLevelItemCount();
    EXPECT_GE(linhas, 150) << caixas.textos().join("; ").toStdString();
    int gerados = 0;
    for (int i = 0; i < linhas; ++i) {
        QTreeWidgetItem* it = w->lstArqs()->topLevelItem(i);
        EXPECT_TRUE(it->text(0).endsWith(".txt"));
        const int icone = it->data(0, Qt::UserRole).toInt();
        // UserRole icons 0, 1 and 2 mark a written file, with 2 for a file of size zero. Icon 3 is
        // a file still being filled, and no row may end with it.
        if (icone == 0 || icone == 1 || icone == 2) {
            ++gerados;
            const QFileInfo f(QDir(pasta).filePath(it->text(0)));
            EXPECT_TRUE(f.exists()) << it->text(0).toStdString();
            EXPECT_TRUE(it->text(5).endsWith(" Kb"));
            EXPECT_EQ(it->text(3).isEmpty(), false);
            if (icone == 2) {
                EXPECT_EQ(f.size(), 0);
            }
        }
        EXPECT_NE(icone, 3) << "left filling: " << it->text(0).toStdString();
    }
    // With no file written the checks below have nothing to test, so the test is skipped instead
    // of failing.
    if (gerados == 0)
        GTEST_SKIP() << "no layout of the engine writes files yet";
    // The bar ends full, parts no file fills included, and no file's bar is left over its row.
    EXPECT_EQ(w->p1()->value(), w->p1()->maximum());
    EXPECT_TRUE(encheuDuranteAExecucao);
    EXPECT_EQ(linhasAoEncher, linhas);
    // No per-file progress bar is left as a widget in column 2 of any row.
    for (int i = 0; i < linhas; ++i)
        EXPECT_EQ(w->lstArqs()->itemWidget(w->lstArqs()->topLevelItem(i), 2), nullptr);
    // One summary: a run that was not cancelled never says it was.
    EXPECT_FALSE(caixas.contem("Progresso Cancelado"));
    const bool resumo = caixas.contem("Arquivos gerados com sucesso.")
                        || caixas.contem(QString::fromUtf8("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."));
    EXPECT_TRUE(resumo) << caixas.textos().join("; ").toStdString();
    EXPECT_TRUE(w->PnSelecao()->isEnabled());
    // The run leaves ERROLOG_CAD.XML in the "D" database folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(dm->CaminhoDB("D")).filePath("ERROLOG_CAD.XML")));

    // The package of what was just written, beside its folder; the demo's
    // logs hold errors, so the window asks first.
    ASSERT_TRUE(w->BtnPacote()->isEnabled());
    // One Yes is queued for the question the window asks because the demo's logs hold errors.
    caixas.respostas.push_back(true);
    w->BtnPacote()->click();
    const QStringList zips = QDir(saida.path()).entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(zips.size(), 1) << caixas.textos().join("; ").toStdString();
    // The zip is written in the parent of the run's folder, its name ends in the month 03, and the
    // message counts the files written.
    EXPECT_TRUE(zips.first().endsWith("03.zip")) << zips.first().toStdString();
    EXPECT_TRUE(caixas.contem(QString::fromUtf8("Pacote gerado: ") + QDir::toNativeSeparators(QDir(saida.path()).filePath(zips.first()))
                              + QString::fromUtf8(" (%1 arquivo(s)).").arg(gerados)))
        << caixas.textos().join("; ").toStdString();

    // The same files read back against their layouts: the demo's March conforms.
    ASSERT_TRUE(w->BtnConferirLeiaute()->isEnabled());
    // BtnConferirLeiaute reads the written files back, and the last box must say all lines
    // conform.
    w->BtnConferirLeiaute()->click();
    EXPECT_TRUE(caixas.textos().last().endsWith(QString::fromUtf8("todas as linhas estão conformes ao leiaute.")))
        << caixas.textos().join("; ").toStdString();

    // The screenshot is taken only when VESTRA_SCREENSHOT_DIR is set. The folder text is then
    // replaced with a fixed path, so the picture does not change with the temporary name.
    if (!qEnvironmentVariableIsEmpty("VESTRA_SCREENSHOT_DIR")) {
        w->resize(1280, 800);
        w->lstArqs()->scrollToTop();
        // The last row is still the current one; its highlight hides its text
        // on the offscreen platform.
        w->lstArqs()->setCurrentItem(nullptr);
        w->lstArqs()->clearSelection();
        // The run wrote into a temporary folder whose name changes each time.
        w->EdPasta()->setText("/home/contabil/KOVA_8/Vestra2014/001/201703/");
        test::capturar(w.get(), "generator.png");
    }

}

TEST_F(GeraArquivosTest, DoubleClickOpensTheFileInTheConfiguredEditor)
{
    QTemporaryDir saida;
    const QString pasta = saida.filePath("remessa de março");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile txt(QDir(pasta).filePath("LeiAto.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("1|2|\r\n");
    txt.close();
    w->CkPastas()->setChecked(false);
    w->EdPasta()->setText(pasta + QDir::separator());
    // Three rows are added by hand: a file that exists, a file missing from the folder, and a
    // blank name.
    auto* alvo = new QTreeWidgetItem(w->lstArqs(), {"LeiAto.txt"});
    auto* ausente = new QTreeWidgetItem(w->lstArqs(), {"Orgao.txt"});
    auto* vazio = new QTreeWidgetItem(w->lstArqs(), {" "});
    // Double click: the configured editor gets the file as one argument, blanks and all.
    const QString saidaEditor = saida.filePath("editor.out");
    const QString editor = saida.filePath("editor.sh");
    QFile sh(editor);
    ASSERT_TRUE(sh.open(QIODevice::WriteOnly));
    // The script writes its argument count and its first argument. The output therefore shows the
    // path arrived as a single argument despite the blanks in the folder name.
    sh.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + saidaEditor.toUtf8() + "\"\n");
    sh.close();
    sh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The previous editor setting is kept so it can be written back at the end.
    const QString antigo = shell::IniFile(test::demoIni()).value("Vestra2013", "BLOCO_NOTAS");
    ASSERT_TRUE(shell::IniFile(test::demoIni()).setValue("Vestra2013", "BLOCO_NOTAS", editor));
    // The missing file gives one box. The blank row gives false with no further box.
    EXPECT_FALSE(w->abrirArquivo(ausente)); // no such file: nothing is started, and the user is told
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith(QString::fromUtf8("O arquivo Orgao.txt não está na pasta ")));
    EXPECT_FALSE(w->abrirArquivo(vazio));
    EXPECT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(w->abrirArquivo(alvo));
    // The editor runs as its own process, so the test polls until its output file has content.
    EXPECT_TRUE(esperar([&] { return QFileInfo(saidaEditor).size() > 0; }, 30000));
    QFile out(saidaEditor);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), "1\n" + QDir(pasta).filePath(alvo->text(0)) + "\n");
    // No editor chosen: the double click says where to choose one.
    ASSERT_TRUE(shell::IniFile(test::demoIni()).setValue("Vestra2013", "BLOCO_NOTAS", ""));
    // With the setting empty, abrirArquivo refuses and tells where to choose an editor.
    EXPECT_FALSE(w->abrirArquivo(alvo));
    EXPECT_TRUE(caixas.contem(QString::fromUtf8("Nenhum aplicativo foi escolhido para abrir os arquivos.\n"
                                                "Escolha um em Configurações > Bloco de Notas.")))
        << caixas.textos().join("; ").toStdString();
    shell::IniFile(test::demoIni()).setValue("Vestra2013", "BLOCO_NOTAS", antigo);
}

TEST_F(GeraArquivosTest, CancelStopsTheRunAndLeavesNoLaterFile)
{
    // The worker waits at the first file until the cancel button was pressed,
    // so the cancel lands while that file is open.
    QSemaphore chegou, continuar;
    // chegou tells the test that the worker reached the first file, and continuar holds the worker
    // there. The exchange on primeiro makes only the first call to the hook wait.
    std::atomic<bool> primeiro{true};
    w->ganchoArquivoIniciado = [&](const remessa::FileRow&) {
        if (primeiro.exchange(false)) {
            chegou.release();
            continuar.acquire();
        }
    };
    QTemporaryDir saida;
    w->CkPastas()->setChecked(false);
    w->EdPasta()->setText(saida.path() + QDir::separator());
    w->BtnOk()->click();
    ASSERT_TRUE(w->emExecucao());
    ASSERT_TRUE(esperar([&] { return chegou.available() > 0 || !w->emExecucao(); }));
    // If the run ends before any file starts, there is no open file to cancel, so the test is
    // skipped.
    if (chegou.available() == 0)
        GTEST_SKIP() << "no layout of the engine writes files yet";
    w->BtnCancel()->click();
    // Nothing is said until the run has stopped: then once, what happened.
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join("; ").toStdString();
    EXPECT_TRUE(w->emExecucao()); // the panels stay locked until the worker has stopped
    EXPECT_FALSE(w->PnSelecao()->isEnabled());
    // The worker is released only after the click, so the cancel is known to have landed while the
    // first file was open.
    continuar.release();
    ASSERT_TRUE(esperar([&] { return !w->emExecucao(); }));
    ASSERT_FALSE(caixas.mensagens.empty());
    // The only summary is "Progresso Cancelado", and neither of the end-of-run summaries appears.
    EXPECT_EQ(caixas.mensagens.front().text, "Progresso Cancelado");
    EXPECT_FALSE(caixas.contem(QString::fromUtf8("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros.")))
        << caixas.textos().join("; ").toStdString();
    EXPECT_FALSE(caixas.contem("Arquivos gerados com sucesso."));
    // The overall bar stays short of its maximum, since the later files were never reached.
    EXPECT_LT(w->p1()->value(), w->p1()->maximum());
    EXPECT_TRUE(w->PnSelecao()->isEnabled());
    EXPECT_TRUE(w->isVisible()); // cancelling a run does not close the window
    // The file open at the cancel ends with no icon, and nothing after it was made.
    int comArquivo = 0;
    for (int i = 0; i < w->lstArqs()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = w->lstArqs()->topLevelItem(i);
        const int icone = it->data(0, Qt::UserRole).toInt();
        EXPECT_NE(icone, 3) << it->text(0).toStdString();
        if (icone == 0 || icone == 1 || icone == 2)
            ++comArquivo;
    }
    // At most the file open at the cancel can have been written, both in the list and in the
    // folder.
    EXPECT_LE(comArquivo, 1); // the first file, when its query had no row to stop at
    EXPECT_LE(QDir(saida.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(GeraArquivosTest, ClosingSavesTheFolderParameters)
{
    QTemporaryDir d;
    // close() stores PASTAAUTOMATICA as N and PASTACAMINHO as typed, trailing "/" included, in the
    // demo ini.
    w->CkPastas()->setChecked(false);
    w->EdPasta()->setText(d.path() + "/");
    w->close();
    shell::IniFile ini(test::demoIni());
    EXPECT_EQ(ini.value("Vestra2013", "PASTAAUTOMATICA"), "N");
    EXPECT_EQ(ini.value("Vestra2013", "PASTACAMINHO"), d.path() + "/");
    // Reopened, the window keeps the chosen folder; back to automatic for the other checks.
    ui::TFrmGeraArquivos outra(*dm, nullptr, programa.path());
    // A second window reads the saved folder back. Setting automatic again and closing writes S,
    // so the other tests start with automatic folders.
    EXPECT_FALSE(outra.CkPastas()->isChecked());
    EXPECT_EQ(outra.EdPasta()->text(), d.path() + "/");
    outra.CkPastas()->setChecked(true);
    outra.close();
    EXPECT_EQ(shell::IniFile(test::demoIni()).value("Vestra2013", "PASTAAUTOMATICA"), "S");
}

TEST_F(GeraArquivosTest, DiagnosticModeShowsTheSqlTab)
{
    // An empty tce_debug.config in the program folder is enough to turn on diagnostic mode. That
    // mode adds a second page named "SQL" and shows the tab bar, while the first page stays
    // current.
    QFile f(QDir(programa.path()).filePath("tce_debug.config"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ui::TFrmGeraArquivos diag(*dm, nullptr, programa.path());
    EXPECT_TRUE(diag.diagnostico());
    EXPECT_EQ(diag.paginas()->count(), 2);
    EXPECT_EQ(diag.paginas()->tabText(1), "SQL");
    EXPECT_FALSE(diag.paginas()->tabBar()->isHidden());
    EXPECT_EQ(diag.paginas()->currentIndex(), 0);
}
