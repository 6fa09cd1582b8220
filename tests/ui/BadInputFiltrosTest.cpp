// The filter boxes of the maintenance windows fed with apostrophes, injection
// text, wildcards, very long and unencodable text and nothing, one box at a
// time: no failure and no message; an empty box (or one whose validator or
// mask refused the text) hides nothing; text no row holds shows no row, so
// injection text never shows every row. "%" and "_" are the pattern
// characters of several of these filters, as in the product, so for them the
// test asks only that the filter runs.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "maintenance/ui/FontesAssociadasJanela.h"
#include "maintenance/ui/RelacionarFonteJanela.h"
#include "maintenance/Bens.h"
#include "maintenance/ui/TFListaContas.h"
#include "maintenance/ui/TFrmAcao.h"
#include "maintenance/ui/TFrmAlteraPat.h"
#include "maintenance/ui/TFrmCorrigirParecerLicitacao.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "maintenance/ui/TFrmLicitacaoItemFicha.h"
#include "maintenance/ui/TFrmLiqRP.h"
#include "maintenance/ui/TFrmRelacionarTipoBens.h"
#include "maintenance/ui/TFrmSelecLicitacao.h"
#include "shell/DataModule.h"
#include "support/ArquivosDanificados.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace vestra;
using test::TextoRuim;

namespace {

class BadInputFiltros : public test::ComCopiaDoDemo<::testing::TestWithParam<TextoRuim>> {
protected:
    // A box that filters nothing: empty, or only the separators of its mask.
    static bool vazia(const QLineEdit* e)
    {
        // The text is copied because the separators are removed from it, and the box itself must
        // keep what it shows.
        QString t = e->text();
        // Only these three mask separators are dropped. A masked box that shows just "../-" counts
        // as empty even though its text() is not. Any other character left after trimming makes
        // the box a filter.
        for (const QChar c : {QChar('.'), QChar('/'), QChar('-')})
            t.remove(c);
        return t.trimmed().isEmpty();
    }

    // Each box in turn holds the case's text while the others are empty.
    void conferir(const std::vector<QLineEdit*>& caixas, const std::function<void()>& pesquisar,
                  const std::function<int()>& contar)
    {
        // The parameter is the bad-text case that every box in the list receives in turn.
        const TextoRuim& caso = GetParam();
        test::Caixas mensagens;
        pesquisar();
        // The baseline is taken after one search with every box empty. Every later count is
        // compared against it.
        const int todas = contar();
        for (QLineEdit* caixa : caixas) {
            ASSERT_NE(caixa, nullptr);
            // Only this box holds the case's text. The previous pass cleared the box before it.
            test::colar(caixa, caso.texto);
            pesquisar();
            // The failure label carries the box's name and the text it ended up with, which may
            // differ from what was pasted.
            const std::string nome = caixa->objectName().toStdString() + " [" + caixa->text().toStdString() + "]";
            // The box's content is judged after pasting, not the case. An empty case, or a text
            // the validator or mask refused, leaves the box filtering nothing, so every row must
            // still show.
            if (vazia(caixa)) {
                EXPECT_EQ(contar(), todas) << nome;
            } else if (caso.tipo != TextoRuim::Porcento && caso.tipo != TextoRuim::Sublinhado) {
                EXPECT_EQ(contar(), 0) << nome;
            }
            // Clearing and searching again restores the full list. Without this, the next box
            // would be filtered on top of this one's text.
            caixa->clear();
            pesquisar();
        }
        // After the last box is cleared, the window must be back to its baseline.
        EXPECT_EQ(contar(), todas);
        // No message may have been raised during the whole run. The joined texts show any that
        // were.
        EXPECT_TRUE(mensagens.mensagens.empty()) << mensagens.textos().join('|').toStdString();
    }

    // This counts the model rows the view does not hide. For example, a model with 5 rows and rows
    // 1 and 3 hidden gives 3.
    static int visiveis(const QTableView* v)
    {
        int n = 0;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            n += v->isRowHidden(r) ? 0 : 1;
        return n;
    }

};

TEST_P(BadInputFiltros, FundingSourceAssociations)
{
    // Here the search is triggered by calling pesquisar() directly, once per step of conferir.
    ui::TFrmPR_FontesAssociadas w(*dm);
    conferir({w.EdDescricao(), w.EdCodigo(), w.EdFonte(), w.EdOrigem(), w.EdAplicacao(), w.EdDesdobramento(),
              w.EdDetalhamento()},
             [&] { w.pesquisar(); }, [&] { return visiveis(w.Grade()); });
}

TEST_P(BadInputFiltros, ApplicationCodesAndSources)
{
    ui::TFrmRelacionarFonte w(*dm);
    // The search step does nothing, so the count read right after pasting must already reflect the
    // box's change.
    conferir({w.EdGrupo(), w.EdCodigo(), w.EdDescricao()}, [] {}, [&] { return visiveis(w.Grade()); });
}

TEST_P(BadInputFiltros, AssetTypeChange)
{
    ui::TFrmAlteraPat w(*dm);
    conferir({w.EdDescricao(), w.EdConta(), w.EdGrupo(), w.EdChapa(), w.EdCategoria()}, [] {},
             [&] { return int(w.bensVisiveis().size()); });
}

TEST_P(BadInputFiltros, AssetTypesAndCourtDetail)
{
    ui::TFrmRelacionarTipoBens w(*dm);
    conferir({w.EdDescricao(), w.EdDe(), w.EdAte(), w.EdCodigo()}, [] {}, [&] { return int(w.tiposVisiveis().size()); });
}

TEST_P(BadInputFiltros, PlanActions)
{
    ui::TFrmAcao w(*dm);
    conferir({w.EdPrograma(), w.EdNome(), w.EdFuncao(), w.EdSubFuncao()}, [] {},
             [&] { return int(w.acoesVisiveis().size()); });
}

TEST_P(BadInputFiltros, ProcurementItemsBudgetLine)
{
    ui::TFrmLicitacaoItemFicha w(*dm);
    // The search runs by clicking the window's search button, as a user would.
    conferir({w.EdNumLicit(), w.EdAno(), w.EdModalidade(), w.EdNumModalidade()}, [&] { w.BtnPesquisar()->click(); },
             [&] { return visiveis(w.Grade()); });
}

TEST_P(BadInputFiltros, ProcurementPick)
{
    ui::TFrmSelecLicitacao w(*dm);
    // The boxes, button and grid of this window belong to its embedded list widget, not to the
    // window itself.
    ui::ListaLicitacoes* l = w.lista();
    conferir({l->EdNumLicit(), l->EdAno(), l->EdNumModalidade()}, [&] { l->BtnPesquisar()->click(); },
             [&] { return visiveis(l->Grade()); });
}

TEST_P(BadInputFiltros, RemaindersLiquidationSequence)
{
    ui::TFrmLiqRP w(*dm);
    conferir({w.edlocal(), w.EdFuncional(), w.EdCategoria(), w.EdtAno(), w.EdNempg()}, [&] { w.BtnPesquisar()->click(); },
             [&] { return int(w.mostradas().size()); });
}

TEST_P(BadInputFiltros, ProcurementOpinionsByProcess)
{
    ui::TFrmCorrigirParecerLicitacao w(*dm);
    conferir({w.EdProclic()}, [&] { w.carregar(); }, [&] { return int(w.linhas().size()); });
}

TEST_P(BadInputFiltros, PayrollByCommitmentSearch)
{
    ui::TFrmLocFolhaEmpenho w(*dm);
    conferir({w.EdDoc(), w.EdNome()}, [] {}, [&] { return visiveis(w.Grade()); });
}

TEST_P(BadInputFiltros, CourtCodeList)
{
    // The list is opened on a file under the database folder that dm reports for "TD".
    ui::TFListaContas w(dm->CaminhoDB(QStringLiteral("TD")) + maintenance::arquivoTipoDetalhamentoBem(),
                        QStringLiteral("Detalhamento"), QString());
    // Without the file the grid would hold no rows, and every count would trivially match.
    ASSERT_TRUE(w.arquivoEncontrado());
    conferir({w.EdDescricao(), w.EdCodigo()}, [] {}, [&] { return visiveis(w.Grade()); });
}

TEST_P(BadInputFiltros, PayrollImportList)
{
    // The payroll export is written into the fixture's temporary folder.
    const QString arquivo = pasta.filePath(QStringLiteral("folha.xml"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::exportacaoFolha());
    }
    ui::TFrmFolhaEmpenho w(*dm);
    w.EdArquivo()->setText(arquivo);
    w.BtnCarregar()->click();
    // The load must give exactly three rows. Otherwise the filter counts below would prove
    // nothing.
    ASSERT_EQ(w.carga().size(), 3u);
    std::vector<QLineEdit*> caixas;
    // The filter boxes are looked up by their captions. These are UTF-8 literals and pass through
    // QString::fromUtf8 for that reason.
    for (const char* nome : {"Vinc. Grupo", "Vinc. Código", "Centro Grupo", "Centro Código", "Elemento", "Desdobro",
                             "Subdesdobro", "Ficha", "CPF", "Nome"})
        caixas.push_back(w.EdFiltro(QString::fromUtf8(nome)));
    conferir(caixas, [&] { w.BtnPesquisar()->click(); }, [&] { return visiveis(w.GradeCarga()); });
}

BAD_INPUT_CASOS(BadInputFiltros);

} // namespace
