// The achieved-goal and movement table windows on a copy of the demo.
#include "Esperar.h"
#include "TFrmAcaoDemo.h"
#include "maintenance/ui/TFrmAcaoApura.h"
#include "maintenance/ui/TFrmMovimentosPPA.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace vestra;
using test::u;

namespace {

// Adds nothing to DemoBensPPA, so each test here runs on the fresh demo copy that
// DemoBensPPA::SetUp builds before the test body.
class BensPPAJanelaApura : public test::DemoBensPPA {};

// Opens and closes the window twice with the same date and then counts the month-12 rows, so a
// second opening that added rows again would push the counts past the number of actions and goals.
TEST_F(BensPPAJanelaApura, AbrirDuasVezesCriaOMesDozeUmaVez)
{
    test::Caixas caixas;
    // Both totals are read before any window opens, so they count only the demo's own actions and
    // goals.
    const int acoes = valor("SELECT COUNT(*) FROM PPA_ACOES").toInt();
    const int metas = valor("SELECT COUNT(*) FROM PPA_METAS").toInt();
    { ui::TFrmAcaoApura w(*dm, QDate(2098, 1, 1)); }
    { ui::TFrmAcaoApura w(*dm, QDate(2098, 1, 1)); }
    // On its own this count could also match if some actions were doubled and others missing; the
    // distinct count below rules that out, so together they show exactly one month-12 row per
    // action.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PPA_ACOES_APURA WHERE MES = '12'").toInt(), acoes);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT CODACAO) FROM PPA_ACOES_APURA WHERE MES = '12'").toInt(), acoes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PPA_METAS_APURA WHERE MES = '12'").toInt(), metas);
    // Caixas catches every message box raised while it lives; on failure the captured texts are
    // joined with '|' so the unexpected box can be read in the output.
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(BensPPAJanelaApura, MetaSemQuartoAnoComAlteracoesCincoESete)
{
    test::Caixas caixas;
    ui::TFrmAcaoApura w(*dm, QDate(2098, 1, 1));
    // Stays -1 unless a row shows program 910, and the loop keeps the last match; the assert stops
    // the test when the demo lacks that program.
    int prog = -1;
    for (int r = 0; r < w.GrdProgramas()->rowCount(); ++r)
        if (w.GrdProgramas()->item(r, 0)->text() == "910")
            prog = r;
    ASSERT_GE(prog, 0);
    // The goal grid is searched only after this selection, so the test depends on selecting a
    // program row to fill GrdMetas with that program's goals.
    w.GrdProgramas()->setCurrentCell(prog, 0);
    int meta = -1;
    for (int r = 0; r < w.GrdMetas()->rowCount(); ++r)
        if (w.GrdMetas()->item(r, 0)->text() == "2110")
            meta = r;
    ASSERT_GE(meta, 0);
    // Columns 19 to 21 hold the fourth year's initial value, its alteration and its current value,
    // and the figures show current = initial + alteration: 0,00 + 12,00 = 12,00.
    EXPECT_EQ(w.GrdMetas()->item(meta, 19)->text(), "0,00");  // Ano4 Inicial
    EXPECT_EQ(w.GrdMetas()->item(meta, 20)->text(), "12,00"); // Alteração Ano4
    EXPECT_EQ(w.GrdMetas()->item(meta, 21)->text(), "12,00"); // Ano4 Atual
    // The action excluded by the law of 2099 is listed; the one excluded by a law in force is not.
    std::vector<QString> acoes;
    for (int r = 0; r < w.GrdAcoes()->rowCount(); ++r)
        acoes.push_back(w.GrdAcoes()->item(r, 0)->text());
    // Action 2101 must be listed and action 2102 must not, as the comment above explains.
    EXPECT_NE(std::find(acoes.begin(), acoes.end(), "2101"), acoes.end());
    EXPECT_EQ(std::find(acoes.begin(), acoes.end(), "2102"), acoes.end());

    // The achieved goal typed is stored at once.
    w.GrdMetas()->setCurrentCell(meta, 0);
    // Selecting the goal row loads exactly one achieved-goal row for goal 2110; the edit below
    // goes to its column 1.
    ASSERT_EQ(w.GrdMetasApura()->rowCount(), 1);
    // Typed in the grid's own format, with a dot for thousands and a comma for decimals; the value
    // read back from PPA_METAS_APURA is expected as "1234,5".
    w.GrdMetasApura()->item(0, 1)->setText("1.234,5");
    // The store may happen after setText returns, so the query is polled through esperar with a
    // limit of 10000 instead of being read once.
    ASSERT_TRUE(esperar([&] { return valor("SELECT METAREALIZADA FROM PPA_METAS_APURA WHERE CODMETA = 2110") == "1234,5"; }, 10000));
}

// Adds one movement row for person '0000009' to each of the program, indicator and action movement
// tables, so every table the window can show has a known row to find.
class BensPPAJanelaMovimentos : public test::DemoBensPPA {
protected:
    void SetUp() override
    {
        test::DemoBensPPA::SetUp();
        exec("INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DESCRICAO) "
             "VALUES ('0000009', 2100, 1, '01', '1', 'TESTE')");
        exec("INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, MEDIDAESPERADA) "
             "VALUES ('0000009', 2110, 1, '01', '1', 12.5)");
        exec("INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, SEQ_ORDCRO, TIPOMOV, DESCRICAO) "
             "VALUES ('0000009', 2101, 1, '01', '1', 'TESTE')");
    }
    // Returns the index of the column whose header reads exactly nome, or -1 when no header
    // matches.
    static int coluna(QTableWidget* g, const char* nome)
    {
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == QLatin1String(nome))
                return c;
        return -1;
    }
    // Returns the first row whose IDPESSOA cell is '0000009', the row inserted in SetUp, or -1
    // when the grid does not show it.
    static int linhaDemo(QTableWidget* g)
    {
        const int c = coluna(g, "IDPESSOA");
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, c)->text() == "0000009")
                return r;
        return -1;
    }
};

// In the grid first shown only the SEQ_ORDCRO column may be edited, while in the indicator table
// every column of the demo row may be.
TEST_F(BensPPAJanelaMovimentos, ProgramaSoPermiteOMesEIndicadorTudo)
{
    test::Caixas caixas;
    ui::TFrmMovimentosPPA w(*dm);
    QTableWidget* g = w.Grade();
    const int r = linhaDemo(g);
    ASSERT_GE(r, 0);
    for (int c = 0; c < g->columnCount(); ++c)
        EXPECT_EQ(bool(g->item(r, c)->flags() & Qt::ItemIsEditable), c == coluna(g, "SEQ_ORDCRO"))
            << g->horizontalHeaderItem(c)->text().toStdString();
    // Checking the indicator option changes the table shown, so the demo row is looked up again
    // instead of reusing r.
    w.opcao(maintenance::TabelaMovimento::Indicador)->setChecked(true);
    const int ri = linhaDemo(g);
    ASSERT_GE(ri, 0);
    for (int c = 0; c < g->columnCount(); ++c)
        EXPECT_TRUE(g->item(ri, c)->flags() & Qt::ItemIsEditable);
}

// A save with nothing changed still succeeds and shows exactly one "Salvo com sucesso!" box; a
// save after an edit stores it and leaves the grid with no rows.
TEST_F(BensPPAJanelaMovimentos, SalvarSemMudancasEMudancaGravada)
{
    test::Caixas caixas;
    ui::TFrmMovimentosPPA w(*dm);
    EXPECT_TRUE(w.salvar());
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, "Salvo com sucesso!");
    // Reloads the grid before the edit so the row edited is one read from the database.
    w.carregar();
    QTableWidget* g = w.Grade();
    g->item(linhaDemo(g), coluna(g, "SEQ_ORDCRO"))->setText("07");
    EXPECT_TRUE(w.salvar());
    EXPECT_EQ(valor("SELECT SEQ_ORDCRO FROM PR_MOVIMENTOPROGRAMA WHERE IDPESSOA = '0000009'"), "07");
    EXPECT_EQ(g->rowCount(), 0);
}

// Edits two rows, makes the second fail by deleting it behind the window, and checks that the
// first row's edit is not stored either while the typed text stays in the grid.
TEST_F(BensPPAJanelaMovimentos, FalhaNaSegundaLinhaNaoGravaNadaEMantemAsEdicoes)
{
    test::Caixas caixas;
    // A second action movement for person '0000001', the row whose save will fail.
    exec("INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, SEQ_ORDCRO, DESCRICAO) VALUES ('0000001', 1, '02', 'SEGUNDA')");
    ui::TFrmMovimentosPPA w(*dm);
    // Selects the action table, where both '0000009' and '0000001' rows exist.
    w.opcao(maintenance::TabelaMovimento::Acao)->setChecked(true);
    QTableWidget* g = w.Grade();
    const int desc = coluna(g, "DESCRICAO"), id = coluna(g, "IDPESSOA");
    int primeira = -1, segunda = -1;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->item(r, id)->text() == "0000009")
            primeira = r;
        if (g->item(r, id)->text() == "0000001")
            segunda = r;
    }
    ASSERT_GE(primeira, 0);
    ASSERT_GE(segunda, 0);
    const QString antes = valor("SELECT DESCRICAO FROM PR_MOVIMENTOACAO WHERE IDPESSOA = '0000009'");
    // The apostrophe and accented letter are part of the value, so the text stored or kept must
    // come back unchanged.
    g->item(primeira, desc)->setText(u("D'ÁGUA"));
    g->item(segunda, desc)->setText("NOVA");
    // Removed after the edits are typed, so the window still holds a row that no longer exists
    // when it saves.
    exec("DELETE FROM PR_MOVIMENTOACAO WHERE IDPESSOA = '0000001'"); // gone before the save
    EXPECT_FALSE(w.salvar());
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(caixas.mensagens.back().text, "Erro ao Gravar o Registro!");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM PR_MOVIMENTOACAO WHERE IDPESSOA = '0000009'"), antes);
    EXPECT_EQ(g->item(primeira, desc)->text(), u("D'ÁGUA"));
    // After the failed save the window still reports unsaved changes.
    EXPECT_TRUE(w.modificado());
}

} // namespace
