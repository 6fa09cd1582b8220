// The publication bodies and procurement adjustment windows on a demo
// installation of their own, and the main window's buttons that open them
// and the payroll and document windows.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/TFrmCorrigirParecerLicitacao.h"
#include "maintenance/ui/TFrmLicitacaoEnvioMes.h"
#include "maintenance/ui/TFrmLicitacaoItemFicha.h"
#include "maintenance/ui/TFrmLicitacaoSitua.h"
#include "maintenance/ui/TFrmOrgaoOficial.h"
#include "shell/DataModule.h"
#include "shell/ui/PrincipalVestra.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Each test gets its own copy of the demo installation in a temporary folder, so rows written by
// one test never reach another. `ano` holds the client's `mexer` field as a number, and is 0 if
// that field is not numeric. The tests build process numbers such as "9807/" + ano from it.
class AjustesJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `copiaDoDemo` returns an empty string when the copy or the INI rewrite fails. The ASSERT
        // then ends SetUp before a DataModule is opened on a missing file.
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
        // `toInt` yields 0 on text that is not a number, so a bad year makes later lookups like
        // "9807/0" find no row rather than crash.
        ano = dm->cliente().mexer.trimmed().toInt();
    }
    // Runs the query in a read-only transaction and returns column 0 of the first row, trimmed. A
    // query with no rows gives "<nada>", so a comparison against "" or "0" fails when the row is
    // missing instead of passing by accident.
    QString valor(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm->conexao(), tra, sql);
        return r.empty() ? QStringLiteral("<nada>") : r.front().text(0).trimmed();
    }
    // Returns the first row whose cell in `coluna` matches `texto` exactly, or -1. Tests use `>=
    // 0` to prove a row is listed and `< 0` to prove it is left out. The null check skips cells
    // that were never filled.
    int linhaDe(QTableWidget* g, int coluna, const QString& texto)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, coluna) && g->item(r, coluna)->text() == texto)
                return r;
        return -1;
    }
    // `pasta` is declared before `dm`, so `dm` and its connection are destroyed first and the
    // folder holding the database files is removed last.
    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
    int ano = 0;
};

TEST_F(AjustesJanelaTest, ASecondActiveBodyForASupplierIsRefusedOnInsertAndEdit)
{
    ui::TFrmOrgaoOficial w(*dm);
    const QString dup = QStringLiteral("Já existe registro de Órgão Oficial para este Fornecedor.");
    // The count taken beforehand lets the test prove that exactly one row is added after the two
    // confirms.
    const int antes = valor("SELECT COUNT(*) FROM PR_ORGAOOFICIAL").toInt();
    w.inserir();
    w.EdIdPessoa()->setText("1701");
    w.EdCodif()->setText("97501"); // GAZETA D'OESTE already has an active body
    w.CbTipo()->setCurrentIndex(4);
    {
        // `Caixas` is scoped so each confirm starts with an empty capture list and the size checks
        // count only that confirm's boxes.
        test::Caixas caixas;
        w.confirmar();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].text, dup);
        EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
        // A refused confirm keeps the form in edit mode, so the user can correct the supplier code
        // without typing the rest again.
        EXPECT_TRUE(w.emEdicao());
    }
    // Type 4 for a supplier without a body: stored without law, code read back.
    w.EdCodif()->setText("96001");
    {
        test::Caixas caixas;
        w.confirmar();
        EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('\n').toStdString();
    }
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PR_ORGAOOFICIAL").toInt(), antes + 1);
    // "<nada>" (no row) also differs from "0", so this check relies on the count above to show the
    // row exists.
    EXPECT_NE(valor("SELECT CODIGO FROM PR_ORGAOOFICIAL WHERE CODIF = 96001"), "0");

    // Editing the type 4 body of the radio onto GAZETA D'OESTE: refused.
    const int r = linhaDe(w.Grade(), 2, "97502");
    ASSERT_GE(r, 0);
    w.Grade()->setCurrentCell(r, 0);
    w.alterar();
    w.EdCodif()->setText("97501");
    {
        test::Caixas caixas;
        w.confirmar();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].text, dup);
    }
    // The refused edit is cancelled. A single row still carrying 97502 shows that nothing was
    // written under 97501.
    w.cancelar();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PR_ORGAOOFICIAL WHERE CODIF = 97502"), "1");
}

TEST_F(AjustesJanelaTest, ATypedProcessNumberDropsTheProcurementChosenBefore)
{
    ui::TFrmOrgaoOficial w(*dm);
    w.inserir();
    w.EdIdPessoa()->setText("1701");
    w.EdCodif()->setText("96001");
    w.CbTipo()->setCurrentIndex(1);
    w.EdLei()->setText("10");
    w.EdAnoLei()->setText("2016");
    w.EdDtLei()->setText("01/02/2016");
    // `selecionarLicitacao` is replaced so clicking the button returns procurement 9801 without
    // opening a picker dialog.
    w.selecionarLicitacao = [](QWidget*) {
        maintenance::LicitacaoLista l;
        l.NUMLIC = 9801;
        l.PROCLIC = QStringLiteral("9801/2016");
        return std::optional<maintenance::LicitacaoLista>(l);
    };
    w.BtnLicitacao()->click();
    EXPECT_EQ(w.EdProclic()->text(), "9801/2016");
    EXPECT_EQ(w.atual().NUMLIC, 9801);
    // The user types another number over it.
    w.EdProclic()->setFocus();
    w.EdProclic()->selectAll();
    // Real KeyPress events are sent instead of calling setText, so the window's reaction to typing
    // runs. Because the field was selected first, the first key replaces "9801/2016".
    for (const QChar ch : "9806/" + QString::number(ano)) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w.EdProclic(), &k);
    }
    EXPECT_EQ(w.EdProclic()->text(), "9806/" + QString::number(ano));
    // A NUMLIC of 0 means the typed text dropped the link to 9801 even though no procurement was
    // chosen again.
    EXPECT_FALSE(w.atual().NUMLIC);
    test::Caixas caixas;
    // Type index 1 with no linked procurement makes confirm refuse, and the last message names the
    // missing procurement.
    w.confirmar();
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_TRUE(caixas.mensagens.back().text.contains("é necessário informar a licitação"));
    // Leaving the field with an open procurement's number warns.
    test::Caixas c2;
    w.EdProclic()->setText("9807/" + QString::number(ano));
    // Called directly in place of the focus-out the window would get when the user leaves the
    // field.
    w.verificarProcesso();
    ASSERT_EQ(c2.mensagens.size(), 1u);
    EXPECT_EQ(c2.mensagens[0].text, "Licitação Não Encerrada.");
    // Search and print are not there yet, and say so.
    w.cancelar();
    test::Caixas c3;
    w.BtnLocalizar()->click();
    w.BtnImprimir()->click();
    // Each of the two clicks produces exactly one message. Only the first text is checked; both
    // buttons are expected to give the same notice.
    ASSERT_EQ(c3.mensagens.size(), 2u);
    EXPECT_EQ(c3.mensagens[0].text, "Em Desenvolvimento!");
}

TEST_F(AjustesJanelaTest, SendMonthMarks)
{
    {
        ui::TFrmLicitacaoEnvioMes w(*dm);
        QTableWidget* g = w.lista()->Grade();
        // Process 9807 of the current year must be listed for the send-month window to edit it.
        const int r = linhaDe(g, ui::ListaLicitacoes::cProclic, "9807/" + QString::number(ano));
        ASSERT_GE(r, 0);
        // COMP 4 is never listed.
        EXPECT_LT(linhaDe(g, ui::ListaLicitacoes::cProclic, "9805/" + QString::number(ano - 1)), 0);
        // A single digit is stored padded to two characters: "5" is saved as "05".
        w.definirEnvio(r, "5");
        EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 9807"), "05");
        w.definirEnvio(r, "00");
        EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 9807"), "00");
        test::Caixas caixas;
        // Months outside 1–12 are refused with a message, and the stored value stays "00" from the
        // previous call.
        w.definirEnvio(r, "13");
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].text, "O Mês deve ser entre 1 e 12");
        EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 9807"), "00");
        EXPECT_EQ(w.findChild<QLabel*>("LblRodape")->text(), "Informe \"00\" para envio na remessa \"Abertura de Exercício\"");
    }
    {
        ui::TFrmLicitacaoSitua w(*dm);
        QTableWidget* g = w.lista()->Grade();
        // Earlier years only; the finished one is listed.
        const int r = linhaDe(g, ui::ListaLicitacoes::cProclic, "9801/" + QString::number(ano - 1));
        ASSERT_GE(r, 0);
        EXPECT_LT(linhaDe(g, ui::ListaLicitacoes::cProclic, "9807/" + QString::number(ano)), 0);
        // `alternar` toggles the row: the first call stores "00" and the second clears ENVIOTCE to
        // NULL, which COALESCE shows as 'vazio'.
        w.alternar(r);
        EXPECT_EQ(valor("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 9801"), "00");
        w.alternar(r);
        EXPECT_EQ(valor("SELECT COALESCE(ENVIOTCE, 'vazio') FROM CADLIC WHERE NUMLIC = 9801"), "vazio");
    }
}

TEST_F(AjustesJanelaTest, OpinionsAndItems)
{
    ui::TFrmCorrigirParecerLicitacao p(*dm);
    p.EdAno()->setText(QString::number(ano - 1));
    p.CbBimestre()->setCurrentIndex(2); // May-June: the opinion with 9 characters and type O
    int r = -1;
    // The row index comes from `linhas()` by NUMLIC; if 9803 occurs twice, the last match wins.
    for (int i = 0; i < int(p.linhas().size()); ++i)
        if (p.linhas()[size_t(i)].NUMLIC == 9803)
            r = i;
    ASSERT_GE(r, 0);
    // The red background on the document cell marks the opinion that the bimester filter found
    // invalid.
    EXPECT_EQ(p.Grade()->item(r, ui::TFrmCorrigirParecerLicitacao::cDoc)->background().color(), QColor(255, 85, 85));
    EXPECT_TRUE(p.LblContagem()->text().endsWith(" Registros Encontrados..."));
    p.Grade()->item(r, ui::TFrmCorrigirParecerLicitacao::cDoc)->setText("12345678909");
    // `processEvents` after each setText lets the grid's queued change handling finish before the
    // next cell is edited or saved.
    QApplication::processEvents();
    p.Grade()->item(r, ui::TFrmCorrigirParecerLicitacao::cTipoDoc)->setText("C");
    QApplication::processEvents();
    test::Caixas caixas;
    p.salvar();
    EXPECT_TRUE(caixas.contem("Alteração Salva Com Sucesso!")) << caixas.textos().join('\n').toStdString();
    // Concatenating both columns checks in one query that the document and its type were saved
    // together.
    EXPECT_EQ(valor("SELECT PARECERRESPDOC || PARECERRESPTPDOC FROM PARECERLIC WHERE NUMLIC = 9803"), "12345678909C");

    ui::TFrmLicitacaoItemFicha it(*dm);
    int item = -1;
    // The row showing product 9802 is the one stored as NUMLIC 9806 item 2, which the checks below
    // read.
    for (int i = 0; i < it.Grade()->rowCount(); ++i)
        if (it.Grade()->item(i, ui::TFrmLicitacaoItemFicha::cCadpro)->text() == "9802")
            item = i;
    ASSERT_GE(item, 0);
    test::Caixas c2;
    // An unknown ficha is refused with one message, and the stored value keeps its earlier 9999.
    it.editar(item, ui::TFrmLicitacaoItemFicha::cFicha, "123456");
    ASSERT_EQ(c2.mensagens.size(), 1u);
    EXPECT_EQ(c2.mensagens[0].text, "Número de Ficha não Existe");
    EXPECT_EQ(valor("SELECT FICHA FROM CADPROLIC WHERE NUMLIC = 9806 AND ITEM = 2"), "9999");
    it.editar(item, ui::TFrmLicitacaoItemFicha::cFicha, "9801");
    EXPECT_EQ(valor("SELECT FICHA FROM CADPROLIC WHERE NUMLIC = 9806 AND ITEM = 2"), "9801");
}

TEST_F(AjustesJanelaTest, EveryButtonOpensItsWindow)
{
    // An empty temporary program folder keeps the main window from reading or writing files of a
    // real installation.
    QTemporaryDir programa;
    ui::TFrmPrincipalVestra w(*dm, programa.path());
    // `encerrar` is replaced with a no-op so a call meant to end the program cannot stop the test
    // process.
    w.encerrar = [](int) {};
    {
        test::Caixas inicio;
        // Start-up runs inside its own `Caixas`, so any boxes it raises are captured instead of
        // blocking.
        ASSERT_TRUE(w.executarInicio());
    }
    const struct {
        const char* botao;
        const char* classe;
    } casos[] = {{"SbOrgaoOficial", "vestra::ui::TFrmOrgaoOficial"},
                 {"SbFolhaEmpenho", "vestra::ui::TFrmFolhaEmpenho"},
                 {"sbAjustes", "vestra::ui::TFrmCorrigirParecerLicitacao"},
                 {"SbLicitacaoSitua", "vestra::ui::TFrmLicitacaoSitua"},
                 {"SbLicitacaoFicha", "vestra::ui::TFrmLicitacaoItemFicha"},
                 {"SbEnvioLic", "vestra::ui::TFrmLicitacaoEnvioMes"},
                 {"btnliquidacao", "vestra::ui::TFrmLiqRP"},
                 {"SbTransf", "vestra::ui::TFrmTransferencia"},
                 {"SbOP", "vestra::ui::TFrmChequeOP"},
                 {"SbRec", "vestra::ui::TFrmReceitas"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        QString aberta;
        // A modal window is closed as soon as it shows.
        QTimer relogio;
        // A modal window's exec() blocks inside click(). Its nested event loop still fires this 20
        // ms timer, which records the class name and closes the window so click() can return.
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                aberta = QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        relogio.start(20);
        test::Caixas caixas;
        w.botao(c.botao)->click();
        relogio.stop();
        // Windows opened as MDI children do not block, so when no modal one was seen the class of
        // the current MDI child is used.
        if (aberta.isEmpty() && w.filhoMdi())
            aberta = QString::fromLatin1(w.filhoMdi()->metaObject()->className());
        // On failure, the captured message texts show why the expected window did not open.
        EXPECT_EQ(aberta, QString::fromLatin1(c.classe)) << caixas.textos().join('\n').toStdString();
    }
}

} // namespace
