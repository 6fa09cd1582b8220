// The entity configuration window on a copy of the demo: view and edit
// modes, cancel, store of the changed columns, the CPF warning.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/EntidadeJanela.h"
#include "shell/DataModule.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::PessoaEntidade;

namespace {

// Each test works on its own copy of the demo in a temporary folder, so the edits, lock dates,
// exceptions and triggers made here stay in that copy.
class EntidadeJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ASSERT stops the test when the returned ini path is empty, so dm is never built on a
        // copy that was not made.
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
    }
    // Runs one statement in its own committed transaction, apart from the window, so the stored
    // row can change while the window has it open.
    void exec(const QString& sql)
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql);
        tra.commit();
    }
    // Gives the trimmed first column of the first row. "<nada>" stands for an empty result, so
    // that case is not confused with a stored empty text.
    QString valor(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm->conexao(), tra, sql);
        return r.empty() ? QStringLiteral("<nada>") : r.front().text(0).trimmed();
    }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

TEST_F(EntidadeJanelaTest, CancelRestoresTheStoredValuesThenCloses)
{
    test::Caixas caixas;
    ui::TFrmEntidade w(*dm);
    // The window opens in view mode on entity 1, with the first grid row loaded into the edits and
    // the cancel button enabled.
    EXPECT_EQ(w.windowTitle(), "Configurações da Entidade");
    ASSERT_GT(w.Grade()->rowCount(), 0);
    EXPECT_EQ(w.edit("EMPRESA")->text(), "1");
    EXPECT_EQ(w.edit("NOME_AUTORID")->text(), "MARIA APARECIDA SOUZA");
    EXPECT_EQ(w.edit("CPF_AUTORID")->text(), "123.456.789-09");
    EXPECT_EQ(w.BtnCancelar()->text(), "Cancela&r");
    EXPECT_TRUE(w.BtnCancelar()->isEnabled());
    // In view mode the edits are disabled. BtnAlterar enters edit mode, which disables the grid,
    // enables BtnConfirmar and renames the cancel button.
    EXPECT_FALSE(w.edit("ENDERECO")->isEnabled());

    const QString endereco = w.edit("ENDERECO")->text();
    w.BtnAlterar()->click();
    EXPECT_TRUE(w.emEdicao());
    EXPECT_FALSE(w.Grade()->isEnabled());
    EXPECT_EQ(w.BtnCancelar()->text(), "Cancelar");
    EXPECT_TRUE(w.BtnConfirmar()->isEnabled());
    w.edit("ENDERECO")->setText("RUA NOVA");
    // Cancelling in edit mode puts back the value read earlier and leaves the window open, now
    // with the button "Fechar". The stored column is unchanged and no box appears.
    w.BtnCancelar()->click();
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(w.edit("ENDERECO")->text(), endereco);
    EXPECT_EQ(w.BtnCancelar()->text(), "Fechar");
    EXPECT_EQ(valor("SELECT COALESCE(ENDERECO, '') FROM TABEMPRESA WHERE EMPRESA = 1"), endereco);
    EXPECT_TRUE(caixas.mensagens.empty());
}

TEST_F(EntidadeJanelaTest, StoreWritesTheEditsAndKeepsALockSetMeanwhile)
{
    test::Caixas caixas;
    ui::TFrmEntidade w(*dm);
    w.BtnAlterar()->click();
    w.edit("FONE")->setText("(41) 9999-0000");
    w.edit("CPF_FINAN")->setText("529.982.247-25");
    // The lock date is written by another transaction while the window is in edit mode. The final
    // read shows the store kept it rather than writing back the value loaded before.
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31' WHERE EMPRESA = 1");
    EXPECT_TRUE(w.confirmar());
    EXPECT_FALSE(w.emEdicao());
    EXPECT_EQ(w.BtnCancelar()->text(), "Fechar");
    EXPECT_FALSE(w.BtnConfirmar()->isEnabled());
    EXPECT_EQ(valor("SELECT FONE || '|' || CPF_FINAN || '|' || TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"),
              "(41) 9999-0000|529.982.247-25|2017-03-31");
    // On failure the message texts are printed joined by '|', so an unexpected box can be read in
    // the test output.
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(EntidadeJanelaTest, InvalidCpfOnlyWarnsAndAFailedStoreStaysInEdit)
{
    test::Caixas caixas;
    ui::TFrmEntidade w(*dm);
    w.BtnAlterar()->click();
    w.edit("CPF_ORDENA")->setText("111.111.111-11");
    // verificarCpfCaixa only warns: it returns false and shows one "Atenção" box, but it leaves
    // the typed text in place. An empty CPF passes.
    EXPECT_FALSE(w.verificarCpfCaixa(PessoaEntidade::Autorizador));
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Atenção");
    EXPECT_EQ(caixas.mensagens[0].text, "Campo CPF DO AUTORIZADOR DE DESPESA Inválido!");
    EXPECT_EQ(w.edit("CPF_ORDENA")->text(), "111.111.111-11");
    w.edit("CPF_ORDENA")->setText("");
    EXPECT_TRUE(w.verificarCpfCaixa(PessoaEntidade::Autorizador));

    // The trigger raises on FAX = 'X', so the UPDATE fails. The window must report the error, stay
    // in edit mode and keep the typed value, and the stored FAX stays NULL.
    dm->conexao().executeImmediate("CREATE EXCEPTION E_TESTE_ENTJ 'recusada'");
    dm->conexao().executeImmediate("CREATE TRIGGER T_TESTE_ENTJ FOR TABEMPRESA BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.FAX = 'X') THEN EXCEPTION E_TESTE_ENTJ; END");
    caixas.mensagens.clear();
    w.edit("FAX")->setText("X");
    EXPECT_FALSE(w.confirmar());
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(caixas.mensagens.back().text, "Erro ao Gravar o Registro!");
    EXPECT_TRUE(w.emEdicao());
    EXPECT_EQ(w.edit("FAX")->text(), "X");
    EXPECT_EQ(valor("SELECT COALESCE(FAX, '-') FROM TABEMPRESA WHERE EMPRESA = 1"), "-");
}

} // namespace
