// The daily generator window on a small installation: the entity list, the
// file tree, a package written on the worker thread with one row per step,
// and a refusal.
#include "Esperar.h"
#include "UiSupport.h"
#include "daily/ui/EmpenhosWeb.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Keys as the keyboard sends them: press and release, with the text they type.
void digitarNaData(QWidget* alvo, const QString& texto)
{
    for (const QChar c : texto) {
        const int tecla = c == QLatin1Char('/') ? int(Qt::Key_Slash) : int(Qt::Key_0) + c.digitValue();
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(alvo, &press);
        QCoreApplication::sendEvent(alvo, &release);
    }
}

// A click as the mouse makes it, focus included.
void clicarNaData(QWidget* alvo, QPoint onde)
{
    const QPointF global = alvo->mapToGlobal(QPointF(onde));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(onde), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(onde), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    alvo->setFocus(Qt::MouseFocusReason);
    QCoreApplication::sendEvent(alvo, &press);
    QCoreApplication::sendEvent(alvo, &release);
}

class EmpenhosWebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        m_dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        db::Transaction tra(m_dm->conexao());
        for (const char* sql : {"INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
                                "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'Prefeitura', 1701, 1)",
                                "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'FUNDO', NULL, 3)"})
            db::execute(m_dm->conexao(), tra, QString::fromUtf8(sql));
        tra.commit();
    }
    void TearDown() override
    {
        if (w && w->emExecucao())
            esperar([&] { return !w->emExecucao(); });
        w.reset();
    }
    void abrir()
    {
        w = std::make_unique<ui::TFrmEmpenhosWeb>(*m_dm);
        w->show();
        ASSERT_TRUE(esperar([&] { return w->cbent()->count() > 0; }, 60000));
    }
    void gerar()
    {
        bool fim = false;
        auto c = QObject::connect(w.get(), &ui::TFrmEmpenhosWeb::geracaoTerminada, [&] { fim = true; });
        w->BtnOk()->click();
        ASSERT_TRUE(esperar([&] { return fim; }));
        QObject::disconnect(c);
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    std::unique_ptr<shell::DataModule> m_dm;
    std::unique_ptr<ui::TFrmEmpenhosWeb> w;
};

TEST_F(EmpenhosWebTest, ListsEveryEntityAndTheTwentySixNodes)
{
    test::Caixas caixas;
    abrir();
    ASSERT_EQ(w->cbent()->count(), 2);
    EXPECT_EQ(w->cbent()->itemText(0), QStringLiteral("001 - PREFEITURA"));
    // Ready to generate: the first entity, and today's day within the exercise.
    EXPECT_EQ(w->cbent()->currentIndex(), 0);
    EXPECT_EQ(w->INI()->date().year(), 2017);
    EXPECT_EQ(w->INI()->date().month(), QDate::currentDate().month());
    EXPECT_EQ(w->FIM()->date(), w->INI()->date());
    EXPECT_TRUE(caixas.contem(QStringLiteral("A entidade FUNDO não possui código do TCE informado em seu cadastro. \n Verifique em "
                                             "Parâmetros, Config. da Entidade!")));
    EXPECT_EQ(w->no(0)->text(0), QStringLiteral("TABELAS CADASTRAIS"));
    EXPECT_EQ(w->no(20)->text(0), QStringLiteral("Empenho | EMPENHOS"));
    EXPECT_EQ(w->no(25)->text(0), QStringLiteral("DescarteLicitacao | CADASTRO DOS NÚMEROS DE LICITAÇÕES DESCARTADOS"));
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(w->no(i)->checkState(0), Qt::Checked) << i;
    EXPECT_EQ(w->CbTipo()->itemText(1), QStringLiteral("REENVIO DE LICITAÇÃO"));
}

TEST_F(EmpenhosWebTest, WritesThePackageWithOneRowPerStep)
{
    test::Caixas caixas;
    abrir();
    const QString pasta = m_dir.filePath("saida");
    w->cbent()->setCurrentIndex(0);
    w->INI()->setDate(QDate(2017, 1, 2));
    w->FIM()->setDate(QDate(2017, 1, 31));
    w->EdPasta()->setText(pasta + QChar('/'));
    w->no(19)->setCheckState(0, Qt::Unchecked);
    caixas.mensagens.clear();
    gerar();
    ASSERT_EQ(w->Lista()->count(), 4);
    EXPECT_EQ(w->Lista()->item(0)->text(), QStringLiteral("Tabelas Cadastrais"));
    EXPECT_EQ(w->Lista()->item(0)->data(Qt::UserRole).toInt(), 1);
    // An unchecked module node: its files are still written, its row says so.
    EXPECT_EQ(w->Lista()->item(2)->text(), QStringLiteral("Módulo Contábil"));
    EXPECT_EQ(w->Lista()->item(2)->data(Qt::UserRole).toInt(), 4);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 22);
    EXPECT_TRUE(w->Memo()->toPlainText().contains(QStringLiteral("--############ (Empenho) ############")));
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(caixas.mensagens.back().text, QStringLiteral("Arquivos gerados com sucesso."));
    // The files just written, read back against the daily layouts.
    ASSERT_TRUE(w->BtnConferirLeiaute()->isEnabled());
    w->BtnConferirLeiaute()->click();
    EXPECT_EQ(caixas.mensagens.back().text,
              QStringLiteral("22 arquivo(s) conferido(s): todas as linhas estão conformes ao leiaute."));
}

TEST_F(EmpenhosWebTest, RefusesTheEntityWithoutCourtCode)
{
    test::Caixas caixas;
    abrir();
    w->cbent()->setCurrentIndex(1);
    w->EdPasta()->setText(m_dir.filePath("outra") + QChar('/'));
    caixas.mensagens.clear();
    gerar();
    EXPECT_EQ(w->Lista()->count(), 0);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith(QStringLiteral("A entidade FUNDO não possui código do TCE")));
    EXPECT_FALSE(QDir(m_dir.filePath("outra")).exists());
}

// A date typed into either date box holds at the first try, whichever way the
// user entered the box and whatever the box showed before.
TEST_F(EmpenhosWebTest, TypedDateHoldsAtTheFirstTry)
{
    test::Caixas caixas;
    abrir();
    w->activateWindow();
    struct Caso {
        const char* nome;
        QDateEdit* caixa;
        bool clique;      // entered with the mouse (on the year) rather than by the keyboard
        Qt::FocusReason razao;
        const char* texto;
        QDate esperado;
    };
    const Caso casos[] = {
        {"INI by Tab, digits only", w->INI(), false, Qt::TabFocusReason, "01032017", QDate(2017, 3, 1)},
        {"FIM by Tab, with slashes", w->FIM(), false, Qt::TabFocusReason, "15/04/2017", QDate(2017, 4, 15)},
        {"FIM by Shift+Tab, digits only", w->FIM(), false, Qt::BacktabFocusReason, "05052017", QDate(2017, 5, 5)},
        {"INI by a click, with slashes", w->INI(), true, Qt::MouseFocusReason, "28/02/2017", QDate(2017, 2, 28)},
        {"FIM by a click, digits only", w->FIM(), true, Qt::MouseFocusReason, "31122017", QDate(2017, 12, 31)},
        {"INI by Tab, short day and month", w->INI(), false, Qt::TabFocusReason, "7/8/2017", QDate(2017, 8, 7)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        w->BtnOk()->setFocus(); // the box is left before it is entered again
        if (c.clique) {
            QLineEdit* texto = c.caixa->findChild<QLineEdit*>();
            ASSERT_NE(texto, nullptr);
            const QRect r = texto->rect();
            clicarNaData(texto, QPoint(r.right() - 4, r.center().y()));
        } else {
            c.caixa->setFocus(c.razao);
        }
        QCoreApplication::processEvents(); // what happens between entering the box and the first key
        digitarNaData(c.caixa, QString::fromLatin1(c.texto));
        EXPECT_EQ(c.caixa->date(), c.esperado) << c.caixa->text().toStdString();
        // The box leaves with what was typed.
        w->BtnOk()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(c.caixa->date(), c.esperado) << c.caixa->text().toStdString();
    }
}

} // namespace
