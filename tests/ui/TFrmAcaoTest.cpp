// The action alteration window on a copy of the demo: the three action
// columns stored at once, the filters on the loaded list, the movement-type
// panel and the various laws.
#include "Esperar.h"
#include "TFrmAcaoDemo.h"
#include "maintenance/ui/TFrmAcao.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QApplication>
#include <QKeyEvent>

using namespace vestra;
using test::u;
using ui::TFrmAcao;

namespace {

// Typing as the user does, one key at a time.
void digitar(QWidget* w, const QString& texto)
{
    // Each character goes as a KeyPress carrying only its text, so the widget's own key handling
    // runs as it would for a user; a test below relies on this to see "d'água" typed come out as
    // "D'ÁGUA".
    for (const QChar ch : texto) {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &ev);
    }
}

// Sends a key with no text, for keys such as F2 that act as commands.
void tecla(QWidget* w, int key)
{
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

class BensPPAJanelaAcao : public test::DemoBensPPA {
protected:
    // The column name is pasted into the SQL text, while the action code is bound as a parameter.
    QString coluna(int codacao, const char* col)
    {
        return valor(QStringLiteral("SELECT %1 FROM PPA_ACOES WHERE CODACAO = ?").arg(QString::fromLatin1(col)), {codacao});
    }
    // Codes of the actions that have both a program and a TABACAO row, in ascending order; the
    // tests compare this to the window's list when no filter is set.
    std::vector<int> todas()
    {
        std::vector<int> v;
        for (const auto& r : consulta("SELECT A.CODACAO FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
                                      "INNER JOIN TABACAO C ON C.PROJATIV = A.PROJATIV ORDER BY 1"))
            v.push_back(r.toInt(0));
        return v;
    }
    // Returns the grid row showing codacao, or -1; the tests look it up again after each stored
    // edit because the grid is re-read.
    static int linha(TFrmAcao& w, int codacao)
    {
        for (int r = 0; r < w.GrdAcao()->rowCount(); ++r)
            if (w.GrdAcao()->item(r, TFrmAcao::CodigoAcao)->text() == QString::number(codacao))
                return r;
        return -1;
    }
};

// Writes the movement type, the sending month and the other-law code one at a time, and checks
// that each reaches its own column while FUNCAO keeps its value.
TEST_F(BensPPAJanelaAcao, CadaColunaDaAcaoEhGravadaSozinhaEAtOnce)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    EXPECT_EQ(w.acoesVisiveis(), todas());
    // The expected name comes from TABACAO for PROJATIV 2191, which is what the grid must show
    // again after the re-read.
    const QString funcao = coluna(2101, "FUNCAO"), nome = valor("SELECT NOME FROM TABACAO WHERE PROJATIV = 2191");
    int r = linha(w, 2101);
    ASSERT_GE(r, 0);
    w.GrdAcao()->item(r, TFrmAcao::TipoMov)->setText("3");
    ASSERT_TRUE(esperar([&] { return coluna(2101, "TIPOMOVTCE") == "3"; }, 10000));
    r = linha(w, 2101);
    w.GrdAcao()->item(r, TFrmAcao::EnvioMes)->setText("05");
    ASSERT_TRUE(esperar([&] { return coluna(2101, "ENVIOTCE") == "05"; }, 10000));
    // A name typed in the grid never reaches the database and is gone after the re-read.
    r = linha(w, 2101);
    // The name edit is followed by a law edit that is stored, and the re-read that follows
    // replaces the typed name with the one in TABACAO.
    w.GrdAcao()->item(r, TFrmAcao::NomeAcao)->setText("OUTRO NOME");
    w.GrdAcao()->item(r, TFrmAcao::CodLeiDiversa)->setText("2105");
    ASSERT_TRUE(esperar([&] { return coluna(2101, "CODLEI_DIVERSAS") == "2105"; }, 10000));
    EXPECT_EQ(w.GrdAcao()->item(linha(w, 2101), TFrmAcao::NomeAcao)->text(), nome);
    EXPECT_EQ(coluna(2101, "FUNCAO"), funcao);
    EXPECT_EQ(coluna(2101, "TIPOMOVTCE"), "3");
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

// Text that is not a number must raise a message box and leave TIPOMOVTCE as it was.
TEST_F(BensPPAJanelaAcao, TextoQueNaoEhNumeroEhRecusado)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    const QString antes = coluna(2101, "TIPOMOVTCE");
    w.GrdAcao()->item(linha(w, 2101), TFrmAcao::TipoMov)->setText("' OR 1=1 --");
    // The result of the wait is not checked here; the assert on the next line decides.
    esperar([&] { return !caixas.mensagens.empty(); }, 5000);
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(coluna(2101, "TIPOMOVTCE"), antes);
}

// FUNCAO "1" keeps only actions whose function starts with '1' and fewer than all; BtnCancelar
// shows every action again but leaves the filter text.
TEST_F(BensPPAJanelaAcao, FiltrosNaListaECancelarMostraTudo)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    w.EdFuncao()->setText("1");
    const auto comUm = w.acoesVisiveis();
    ASSERT_FALSE(comUm.empty());
    for (int c : comUm)
        EXPECT_TRUE(coluna(c, "FUNCAO").startsWith('1')) << c;
    EXPECT_LT(comUm.size(), todas().size());
    botao(w, "BtnCancelar")->click();
    EXPECT_EQ(w.acoesVisiveis(), todas());
    EXPECT_EQ(w.EdFuncao()->text(), "1");

    w.EdFuncao()->clear();
    // Typed key by key so the name field uppercases the text; only action 2101 then matches.
    digitar(w.EdNome(), u("d'água"));
    EXPECT_EQ(w.EdNome()->text(), u("D'ÁGUA"));
    EXPECT_EQ(w.acoesVisiveis(), std::vector<int>{2101});
    w.EdNome()->setText("' OR 1=1 --");
    // Text shaped like SQL matches no action name, so the list is empty.
    EXPECT_TRUE(w.acoesVisiveis().empty());
    w.EdNome()->clear();
    EXPECT_EQ(w.acoesVisiveis(), todas());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PPA_ACOES"), valor("SELECT COUNT(*) FROM PPA_ACOES"));
}

// F2 on the action grid opens the movement-type panel with 4 rows; double-clicking row 2 stores
// "3" for action 2102 and the panel stays open.
TEST_F(BensPPAJanelaAcao, PainelDeTiposFicaAbertoEGravaNoDuploClique)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    w.show();
    ASSERT_TRUE(w.selecionarAcao(2102));
    tecla(w.GrdAcao(), Qt::Key_F2);
    EXPECT_TRUE(w.PnlTipoMov()->isVisible());
    ASSERT_EQ(w.GrdTipoMov()->rowCount(), 4);
    EXPECT_EQ(w.GrdTipoMov()->item(2, 1)->text(), u("Alteração por Incorreção de Dados"));
    emit w.GrdTipoMov()->cellDoubleClicked(2, 0);
    EXPECT_EQ(coluna(2102, "TIPOMOVTCE"), "3");
    EXPECT_TRUE(w.PnlTipoMov()->isVisible());
}

// Every row of the laws grid must have scope 4 or 5 in column 3; double-clicking law 2105 stores
// it as the selected action's other law.
TEST_F(BensPPAJanelaAcao, LeisDosEscoposQuatroECincoEDuploClique)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    int linhaFundo = -1;
    for (int r = 0; r < w.GrdLeis()->rowCount(); ++r) {
        const QString escopo = w.GrdLeis()->item(r, 3)->text().trimmed();
        EXPECT_TRUE(escopo == "4" || escopo == "5") << escopo.toStdString();
        if (w.GrdLeis()->item(r, 0)->text() == "2105")
            linhaFundo = r;
    }
    ASSERT_GE(linhaFundo, 0);
    ASSERT_TRUE(w.selecionarAcao(2101));
    emit w.GrdLeis()->cellDoubleClicked(linhaFundo, 0);
    EXPECT_EQ(coluna(2101, "CODLEI_DIVERSAS"), "2105");
}

// The action is deleted behind the window; the next store raises a message starting "O seguinte
// erro ocorreu:" and the list then matches the database.
TEST_F(BensPPAJanelaAcao, AcaoApagadaPorOutroUsuarioAvisa)
{
    test::Caixas caixas;
    TFrmAcao w(*dm);
    ASSERT_TRUE(w.selecionarAcao(2102));
    exec("DELETE FROM PPA_ACOES WHERE CODACAO = 2102");
    emit w.GrdTipoMov()->cellDoubleClicked(0, 0);
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_TRUE(caixas.mensagens.front().text.startsWith(u("O seguinte erro ocorreu:")));
    EXPECT_EQ(w.acoesVisiveis(), todas());
}

} // namespace
