// The sent-data control window on a copy of the demo: tabs, in-memory
// filters, toggles, mark-all, and the store of one tab (all or nothing).
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/EnvioJanela.h"
#include "shell/DataModule.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::TabelaEnvio;

namespace {

// Each test uses its own copy of the demo, as in the other window tests. The helpers below work
// through the tab's filtering view rather than through its model.
class EnvioJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
    }
    void exec(const QString& sql)
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql);
        tra.commit();
    }
    QString valor(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm->conexao(), tra, sql);
        return r.empty() ? QStringLiteral("<nada>") : r.front().text(0).trimmed();
    }
    // The grid row showing a code, or -1.
    static int linhaDe(ui::AbaEnvio* a, const QString& codigo)
    {
        // Walks only the visible, filtered rows, maps each one to its model row and compares the
        // trimmed code. It returns the view row, or -1 when the filter hides the code or it is
        // absent.
        for (int r = 0; r < a->visao()->rowCount(); ++r)
            if (a->modelo()->linha(a->visao()->mapToSource(a->visao()->index(r, 0)).row()).codigo.trimmed() == codigo)
                return r;
        return -1;
    }
    // Emits the grid's clicked signal on column 0 of a view row, as a mouse click would, without
    // the widget being shown on screen.
    static void clicarMarca(ui::AbaEnvio* a, int linha) { emit a->Grade()->clicked(a->visao()->index(linha, 0)); }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

TEST_F(EnvioJanelaTest, TabsFiltersToggleAndStoreCountingChangedRows)
{
    test::Caixas caixas;
    ui::TFrmEnvio w(*dm);
    EXPECT_EQ(w.windowTitle(), "  GERENCIAMENTO DE ENVIO DE DADOS PARA O SIM AM.");
    QStringList abas;
    for (int i = 0; i < w.abas()->count(); ++i)
        abas << w.abas()->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Plano Contábil", "Plano de Receitas", "Projeto Atividade", "Plano de Despesa",
                                 "Conta Corrente (Fornecedores)", "Conta Corrente"}));
    EXPECT_EQ(w.abas()->currentIndex(), 0);
    ui::AbaEnvio* plano = w.aba(TabelaEnvio::PlanoContabil);
    EXPECT_EQ(plano->CkMarcarTodos()->text(), "Marcar/Desmarcar Todos (Enviato TCE)");
    EXPECT_EQ(plano->BtnConfirmar()->text(), "&Confirmar");
    EXPECT_EQ(plano->BtnCancelar()->text(), "Cancela&r");

    // The code filter narrows the view at once. "9100" leaves one row, and that row starts
    // checked.
    plano->EdCodigo()->setText("9100");
    ASSERT_EQ(plano->visao()->rowCount(), 1);
    EXPECT_EQ(plano->visao()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    clicarMarca(plano, 0);
    clicarMarca(plano, 0);
    // Three toggles starting from checked end unchecked. The success text therefore counts one
    // changed row, not three.
    clicarMarca(plano, 0); // S -> N -> S -> N
    plano->BtnConfirmar()->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
    EXPECT_EQ(caixas.mensagens[0].text, "Alteração Salva Com Sucesso!\n1 registro(s) alterado(s).");
    // After the store the column holds N and the model has nothing pending.
    EXPECT_EQ(valor("SELECT ENVIADO_TCE FROM CONPLA_TCE WHERE BALCO = '9100000000000000000'"), "N");
    EXPECT_FALSE(plano->modelo()->pendente());

    // The creditor with an apostrophe, found by name; its court sequence typed.
    w.abas()->setCurrentIndex(4);
    // The creditor tab is index 4 of the tab widget.
    ui::AbaEnvio* forn = w.aba(TabelaEnvio::ContasFornecedores);
    // The description filter matches a name with an apostrophe and an accented letter, ignoring
    // case, and leaves one row.
    forn->EdDescricao()->setText("d'ávila");
    ASSERT_EQ(forn->visao()->rowCount(), 1);
    // Column 1 takes a non-negative sequence and refuses -1. Column 2 is not editable.
    EXPECT_TRUE(forn->visao()->setData(forn->visao()->index(0, 1), QStringLiteral("17"), Qt::EditRole));
    EXPECT_FALSE(forn->visao()->setData(forn->visao()->index(0, 1), QStringLiteral("-1"), Qt::EditRole));
    EXPECT_FALSE(forn->visao()->flags(forn->visao()->index(0, 2)).testFlag(Qt::ItemIsEditable));
    // The code filter combines with the description filter. A non-numeric code matches nothing,
    // while "9101" brings the creditor back.
    forn->EdCodigo()->setText("abc");
    EXPECT_EQ(forn->visao()->rowCount(), 0);
    forn->EdCodigo()->setText("9101");
    EXPECT_EQ(forn->visao()->rowCount(), 1);
    caixas.mensagens.clear();
    EXPECT_TRUE(forn->confirmar());
    // The concatenation shows that the typed sequence 17 and the flag S were stored on the same
    // row.
    EXPECT_EQ(valor("SELECT SEQ_ORDCRO || ENVIADO_TCE FROM DESFOR_BANCO WHERE CODIF = 9101"), "17S");

    // Closed accounts, cash and investment accounts stay out of the bank tab.
    w.abas()->setCurrentIndex(5);
    // The bank tab is index 5 of the tab widget.
    ui::AbaEnvio* contas = w.aba(TabelaEnvio::ContasBancarias);
    // Code 9101 is listed in the creditor tab but is absent from the bank tab.
    EXPECT_EQ(linhaDe(contas, "9101"), -1);
    EXPECT_GT(contas->visao()->rowCount(), 0);
}

TEST_F(EnvioJanelaTest, FailedStoreKeepsEditsAndStoresNothing)
{
    dm->conexao().executeImmediate("CREATE EXCEPTION E_TESTE_JANELA 'recusada'");
    dm->conexao().executeImmediate("CREATE TRIGGER T_TESTE_JANELA FOR CONPLA_TCE BEFORE UPDATE AS BEGIN "
                                   "IF (NEW.BALCO = '9100000000000000000') THEN EXCEPTION E_TESTE_JANELA; END");
    test::Caixas caixas;
    ui::TFrmEnvio w(*dm);
    ui::AbaEnvio* plano = w.aba(TabelaEnvio::PlanoContabil);
    // LIST over the rows ordered by BALCO joins every flag into one string, with '-' for NULL. Any
    // single stored change would make it differ from this snapshot.
    const QString antes = valor("SELECT LIST(COALESCE(ENVIADO_TCE, '-'), '') FROM (SELECT ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)");
    // Every visible row is toggled, so the row the trigger refuses is among the edits.
    for (int r = 0; r < plano->visao()->rowCount(); ++r)
        clicarMarca(plano, r);
    EXPECT_FALSE(plano->confirmar());
    // Exactly one box appears, the error, and no success box comes before it.
    ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
    EXPECT_EQ(caixas.mensagens.back().text, "Erro ao Gravar o Registro!");
    EXPECT_EQ(caixas.mensagens.back().caption, "Erro");
    EXPECT_EQ(valor("SELECT LIST(COALESCE(ENVIADO_TCE, '-'), '') FROM (SELECT ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)"), antes);
    // The edits are still on screen, also after visiting another tab.
    EXPECT_TRUE(plano->modelo()->pendente());
    // Showing another tab and coming back keeps a tab that has pending edits as it is.
    w.abas()->setCurrentIndex(1);
    w.abas()->setCurrentIndex(0);
    EXPECT_TRUE(plano->modelo()->pendente());
    // Cancel drops them.
    plano->BtnCancelar()->click();
    EXPECT_FALSE(plano->modelo()->pendente());
}

TEST_F(EnvioJanelaTest, MarkAllAsksActsOnTheFilteredRowsAndNoRestoresTheBox)
{
    test::Caixas caixas;
    ui::TFrmEnvio w(*dm);
    ui::AbaEnvio* plano = w.aba(TabelaEnvio::PlanoContabil);
    plano->EdCodigo()->setText("1");
    // The filter "1" must leave some rows but not all of them, so that mark-all can be seen to
    // touch only the filtered rows.
    const int filtradas = plano->visao()->rowCount();
    ASSERT_GT(filtradas, 0);
    ASSERT_LT(filtradas, plano->modelo()->rowCount());

    // The first answer is No, which leaves the box unchecked and nothing pending.
    caixas.respostas.push_back(false);
    plano->CkMarcarTodos()->click();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], "Você está prestes a modificar a condição de envio dos registros para o SIM AM\n"
                                   "Deseja realmente executar o procedimento?");
    EXPECT_FALSE(plano->CkMarcarTodos()->isChecked());
    EXPECT_FALSE(plano->modelo()->pendente());

    // With the answer given, every row whose code starts with 1 is marked. Every other row keeps
    // the flag it was read with (enviadoLido).
    plano->CkMarcarTodos()->click(); // Yes
    EXPECT_TRUE(plano->CkMarcarTodos()->isChecked());
    for (const auto& l : plano->modelo()->linhas())
        EXPECT_EQ(l.enviadoSim(), l.codigo.startsWith('1') || l.enviadoLido == "S") << l.codigo.toStdString();
    EXPECT_TRUE(plano->confirmar());
    // The store reached the database: no BALCO starting with 1 is left without S.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO LIKE '1%' AND COALESCE(ENVIADO_TCE, 'N') <> 'S'"), "0");

    // A tab with nothing pending is read again when shown.
    exec("UPDATE CONPLA_TCE SET ENVIADO_TCE = 'N' WHERE BALCO = '9100000000000000000'");
    // The row was changed outside the window while the tab had nothing pending. After the tab is
    // shown again the mark appears unchecked, so the tab was read anew.
    w.abas()->setCurrentIndex(2);
    w.abas()->setCurrentIndex(0);
    plano->EdCodigo()->setText("9100");
    ASSERT_EQ(plano->visao()->rowCount(), 1);
    EXPECT_EQ(plano->visao()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

} // namespace
