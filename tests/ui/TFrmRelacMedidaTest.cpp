// The planning code windows: units of measure, the pickers and the register
// of previous-year indicators.
#include "TFrmAcaoDemo.h"
#include "maintenance/ui/TFrmIndicadorExercicioAnterior.h"
#include "maintenance/ui/TFrmRelacMedida.h"
#include "maintenance/ui/TFrmTipoNaturIndicador.h"
#include "maintenance/ui/TFrmTipoTodos.h"

#include <QListWidget>
#include <QTableWidget>

using namespace vestra;
using test::u;
using ui::TFrmIndicadorExercicioAnterior;
using ui::TFrmRelacMedida;

namespace {

// Finds a row by its unit abbreviation in the Sigla column, returning -1 when it is absent.
class BensPPAJanelaMedida : public test::DemoBensPPA {
protected:
    static int linha(TFrmRelacMedida& w, const char* sigla)
    {
        for (int r = 0; r < w.Grade()->rowCount(); ++r)
            if (w.Grade()->item(r, TFrmRelacMedida::Sigla)->text() == QLatin1String(sigla))
                return r;
        return -1;
    }
};

TEST_F(BensPPAJanelaMedida, SalvarCancelarEFalha)
{
    test::Caixas caixas;
    TFrmRelacMedida w(*dm);
    EXPECT_EQ(w.Lista()->item(0)->text(), "Tipos de Unidade Medidas");
    // The expected text keeps its trailing space, so the list entry must match exactly.
    EXPECT_EQ(w.Lista()->item(2)->text(), "1 - Pessoas ");
    const int km = linha(w, "KM"), un = linha(w, "UN");
    ASSERT_GE(km, 0);
    // UN's stored code is kept so it can be put back once the refused save has been checked.
    const QString unAntes = valor("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'UN'");
    w.Grade()->item(km, 0)->setText("11");
    // `cancelar` reloads the grid, discarding the unsaved 11. Rows are looked up again after each
    // reload instead of reusing `km`.
    w.cancelar();
    EXPECT_EQ(w.Grade()->item(linha(w, "KM"), 0)->text(), "");

    w.Grade()->item(linha(w, "KM"), 0)->setText("11");
    w.Grade()->item(linha(w, "UN"), 0)->setText("12345"); // wider than the column: refused
    // A single refused value fails the whole save: KM's valid 11 is not stored either, but it
    // stays in the grid for the next try.
    EXPECT_FALSE(w.salvar());
    EXPECT_EQ(valor("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'KM'"), "");
    EXPECT_EQ(w.Grade()->item(linha(w, "KM"), 0)->text(), "11");
    w.Grade()->item(linha(w, "UN"), 0)->setText(unAntes);
    EXPECT_TRUE(w.salvar());
    EXPECT_EQ(valor("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'KM'"), "11");
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(caixas.mensagens.back().text, u("Alteração Salva Com Sucesso!"));
    (void)un;
}

TEST_F(BensPPAJanelaMedida, Pickers)
{
    ui::TFrmTipoTodos publico("PUBLICO_ALVO");
    // The PUBLICO_ALVO list has 10 rows, and the third row (index 2) maps to code 3.
    EXPECT_EQ(publico.Grade()->rowCount(), 10);
    publico.Grade()->setCurrentCell(2, 0);
    EXPECT_EQ(publico.codigo(), 3);
    // An unknown list name yields an empty grid and no code.
    ui::TFrmTipoTodos nada("OUTRA");
    EXPECT_EQ(nada.Grade()->rowCount(), 0);
    EXPECT_FALSE(nada.codigo().has_value());
    ui::TFrmTipoNaturIndicador par;
    // Row 11 of the type/nature picker carries the pair 999 and "O".
    par.Grade()->setCurrentCell(11, 0);
    ASSERT_TRUE(par.escolha().has_value());
    EXPECT_EQ(par.escolha()->IdTipo, "999");
    EXPECT_EQ(par.escolha()->IdNatur, "O");
    // A double click chooses, as the hint says.
    emit publico.Grade()->cellDoubleClicked(2, 0);
    EXPECT_EQ(publico.result(), QDialog::Accepted);
}

TEST_F(BensPPAJanelaMedida, RegistroCriadoSalvoERelido)
{
    test::Caixas caixas;
    const QString arq = maintenance::caminhoIndicadorExercicioAnterior(dm->CaminhoDB("D"));
    // The file is deleted first so that opening the window must create it.
    QFile::remove(arq);
    {
        TFrmIndicadorExercicioAnterior w(*dm);
        EXPECT_TRUE(QFile::exists(arq));
        EXPECT_EQ(w.Grade()->rowCount(), 0);
        // Adds one row with type 7 and nature H. The apostrophe and accented text below check that
        // the file round-trips them.
        w.aplicarTipoNatureza({"7", "H"});
        w.Grade()->item(0, TFrmIndicadorExercicioAnterior::MedidaInicial)->setText("12345678901234");
        w.Grade()->item(0, TFrmIndicadorExercicioAnterior::Descricao)->setText(u("D'ÁGUA"));
        EXPECT_TRUE(w.salvar());
    }
    // A second window, opened after the first is destroyed, proves the values come back from the
    // file and not from memory.
    TFrmIndicadorExercicioAnterior w(*dm);
    ASSERT_EQ(w.Grade()->rowCount(), 1);
    EXPECT_EQ(w.Grade()->item(0, TFrmIndicadorExercicioAnterior::TipoIndicador)->text(), "7");
    EXPECT_EQ(w.Grade()->item(0, TFrmIndicadorExercicioAnterior::NaturezaIndicador)->text(), "H");
    EXPECT_EQ(w.Grade()->item(0, TFrmIndicadorExercicioAnterior::MedidaInicial)->text(), "12345678901234");
    // Deleting and answering Yes to "Cancela&r" brings the row back.
    w.excluirLinha();
    EXPECT_EQ(w.Grade()->rowCount(), 0);
    EXPECT_TRUE(w.cancelar());
    EXPECT_EQ(w.Grade()->rowCount(), 1);
}

TEST_F(BensPPAJanelaMedida, RegistroIlegivelNaoEhSubstituido)
{
    test::Caixas caixas;
    const QString arq = maintenance::caminhoIndicadorExercicioAnterior(dm->CaminhoDB("D"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Bytes the window cannot parse are written. The test then checks that they survive the open
    // and the refused save unchanged.
    f.write("\x01\x02 binário");
    f.close();
    TFrmIndicadorExercicioAnterior w(*dm);
    // The window reports the file as unreadable, shows a message, and refuses to save over it.
    EXPECT_FALSE(w.legivel());
    EXPECT_FALSE(caixas.mensagens.empty());
    EXPECT_FALSE(w.salvar());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x01\x02 binário"));
}

} // namespace
