/*
 * Drives the sequence-management window over the fixture's database. Opening the window creates
 * the sequence rows; in the first test that is 26 keys of 13 rows each. The window shows them in
 * three linked grids: entities, keys, and per-month numbers for the current pair. Edits follow the
 * entity's diary lock: a locked month's stored number is refused with a message, but a stored 0
 * may be replaced. BtnSalvar writes the edits, BtnCancelar reloads them, and BtnAtualizar creates
 * the selected key's rows for an entity that has none; an entity with a null CODAUDESP stops the
 * creation.
 */
#include "UiSupport.h"
#include "seqgerencia/SeqGerenciaFixture.h"
#include "sequences/ui/SeqGerencia.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace vestra;

namespace {

class SeqGerenciaJanela : public test::SeqGerenciaFixture {
protected:
    // Finds a key in the key grid by column 0; gives -1 when no row holds it.
    static int linhaDaChave(QTableWidget* g, const QString& chave)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == chave)
                return r;
        return -1;
    }
    // Finds a month in the number grid by column 1, e.g. "02"; gives -1 when the grid has no such
    // row, as for an entity without rows.
    static int linhaDoMes(QTableWidget* g, const QString& mes)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 1)->text() == mes)
                return r;
        return -1;
    }
};

TEST_F(SeqGerenciaJanela, CreationUpdatesAndEditsFollowTheLock)
{
    // One stored number, 12, for 1701's payments in February. The lock through 28 February then
    // covers both January and February.
    evento("PR_PAGAMENTOS", "1701", 12, QDate(2017, 2, 5));
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-02-28' WHERE EMPRESA = 1");
    test::Caixas caixas;
    ui::TFrmSeqGerencia w(*m_dm);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
    // 338 rows, 26 keys times 13, exist right after construction.
    EXPECT_EQ(linhas(), 26 * 13);
    EXPECT_EQ(w.entidadeAtual(), "1701");
    EXPECT_EQ(w.LblTravaDiario()->text(), "Travado até: 02 - Fevereiro");
    EXPECT_EQ(w.GridEnt()->rowCount(), 3);
    EXPECT_EQ(w.GridTabela()->rowCount(), 26);
    EXPECT_EQ(w.GridTabela()->item(0, 0)->text(), "ADITIVOCONVENIO");  // sorted by key
    EXPECT_EQ(w.Grid()->rowCount(), 13);

    w.GridTabela()->setCurrentCell(linhaDaChave(w.GridTabela(), "PAGAMENTO"), 0);
    ASSERT_EQ(w.chaveAtual(), "PAGAMENTO");
    ASSERT_EQ(w.Grid()->rowCount(), 13);
    QTableWidgetItem* fev = w.Grid()->item(linhaDoMes(w.Grid(), "02"), 0);
    EXPECT_EQ(fev->text(), "12");

    // A stored number of a locked month is refused and keeps its value.
    fev->setText("15");
    // Setting the text runs the check at once: one box, the cell goes back to 12, and the window
    // is not marked as changed.
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Procedimento Bloqueado");
    EXPECT_EQ(caixas.mensagens[0].text, "Mês já fechado ou enviado ao TCE!!!");
    EXPECT_EQ(w.Grid()->item(linhaDoMes(w.Grid(), "02"), 0)->text(), "12");
    EXPECT_FALSE(w.alterado());

    // A stored 0 can be replaced; text is not a number.
    w.Grid()->item(linhaDoMes(w.Grid(), "01"), 0)->setText("abc");
    // Text that is not a number falls back to 0. January is locked too, yet its stored 0 may be
    // replaced by 7.
    EXPECT_EQ(w.Grid()->item(linhaDoMes(w.Grid(), "01"), 0)->text(), "0");
    w.Grid()->item(linhaDoMes(w.Grid(), "01"), 0)->setText("7");
    w.Grid()->item(linhaDoMes(w.Grid(), "05"), 0)->setText("33");
    EXPECT_TRUE(w.alterado());
    // Edits stay in the grid until BtnSalvar, so the database still holds 0.
    EXPECT_EQ(ult(1701, "PAGAMENTO", "01"), 0);
    caixas.mensagens.clear();
    w.BtnSalvar()->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, "Salvo com sucesso!");
    EXPECT_EQ(ult(1701, "PAGAMENTO", "01"), 7);
    EXPECT_EQ(ult(1701, "PAGAMENTO", "05"), 33);
    EXPECT_FALSE(w.alterado());

    // "Cancela&r" drops what was not saved.
    w.Grid()->item(linhaDoMes(w.Grid(), "06"), 0)->setText("44");
    // Cancelling reloads from the database, so the unsaved 44 returns to 0.
    w.BtnCancelar()->click();
    EXPECT_EQ(w.Grid()->item(linhaDoMes(w.Grid(), "06"), 0)->text(), "0");
    EXPECT_EQ(ult(1701, "PAGAMENTO", "06"), 0);

    // Another entity: its own rows (none yet), its own lock label.
    w.GridEnt()->setCurrentCell(1, 0);
    // Choosing the second entity reloads the grids and the label; this entity has no lock and no
    // rows yet.
    EXPECT_EQ(w.entidadeAtual(), "1702");
    EXPECT_EQ(w.LblTravaDiario()->text(), "Trava não Utilizada.");
    EXPECT_EQ(w.Grid()->rowCount(), 0);
    // "&Atualizar Dados" creates the selected key's rows for it.
    w.BtnAtualizar()->click();
    // BtnAtualizar creates 13 rows for 1702 under the selected key, and the count query confirms
    // they were stored.
    EXPECT_EQ(w.Grid()->rowCount(), 13);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE IDPESSOA = 1702"), 13);
}

TEST_F(SeqGerenciaJanela, AnEntityWithoutCourtCodeStopsTheCreation)
{
    // With CODAUDESP null for company 3, opening the window names entity FUNDO in one box. No rows
    // are created at all, not even for the other entities.
    exec("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3");
    test::Caixas caixas;
    ui::TFrmSeqGerencia w(*m_dm);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Atenção");
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith("A entidade FUNDO não possui código do TCE"));
    EXPECT_EQ(linhas(), 0);
}

} // namespace
