// The search windows' boxes fed with apostrophes, injection text, wildcards,
// very long and unencodable text and nothing. Typed text reaches the database
// only as a value: an apostrophe finds its row, injection text finds only a
// row that holds it, and no text, however long or foreign, makes the search
// fail. In the name, description and code boxes of these searches "%" and "_"
// are the search's own wildcards (blanks of the masked codes become "_" too),
// so for them the test asks only that the search runs.
#include "BadInputCasos.h"
#include "RelacionarFonteApoio.h"
#include "maintenance/ui/LocalizaDespesaJanela.h"
#include "maintenance/ui/LocalizaEmpenhoJanela.h"
#include "maintenance/ui/LocalizaFornecJanela.h"
#include "maintenance/ui/PesquisaVinculoJanela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

using namespace vestra;
using test::TextoRuim;

namespace {

class BadInputPesquisas : public test::JanelasFontesBase, public ::testing::WithParamInterface<TextoRuim> {
protected:
    void SetUp() override
    {
        test::JanelasFontesBase::SetUp();
        if (HasFatalFailure())
            return;
        // Suppliers whose names begin with each bad text.
        const QStringList nomes = {QString::fromUtf8("D'ÁVILA COMÉRCIO"), QStringLiteral("' OR 1=1 -- LTDA"),
                                   QStringLiteral("%100 LTDA"), QStringLiteral("_REDE NORTE")};
        for (int i = 0; i < nomes.size(); ++i)
            exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF) VALUES (?, ?, ?, ?)"),
                 {987101 + i, nomes[i], nomes[i], QStringLiteral("11.222.333/0001-0%1").arg(i)});
    }
    // The literal texts planted above have a row to find.
    bool plantado() const { return GetParam().tipo <= TextoRuim::Sublinhado; }
    bool curinga() const { return GetParam().tipo == TextoRuim::Porcento || GetParam().tipo == TextoRuim::Sublinhado; }

    static QList<int> codigos(ui::TFrmLocalizaFornec& w)
    {
        QList<int> out;
        auto* m = w.Grade()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toInt();
        return out;
    }
    int todosFornecedores() { return consulta(QStringLiteral("SELECT COUNT(*) FROM DESFOR")).front().toInt(0); }
};

TEST_P(BadInputPesquisas, SupplierSearch)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TFrmLocalizaFornec w(*dm);
    const int todos = todosFornecedores();
    for (QLineEdit* caixa : {w.EdNome(), w.EdFantasia()}) {
        test::colar(caixa, caso.texto);
        w.pesquisar();
        const QList<int> achados = codigos(w);
        if (caso.tipo == TextoRuim::Vazio) {
            EXPECT_EQ(achados.size(), todos) << caixa->objectName().toStdString();
        } else if (curinga()) {
            EXPECT_TRUE(achados.contains(987101 + int(caso.tipo))) << caixa->objectName().toStdString();
        } else if (plantado()) {
            EXPECT_EQ(achados, QList<int>{987101 + int(caso.tipo)}) << caixa->objectName().toStdString();
        } else {
            EXPECT_TRUE(achados.isEmpty()) << caixa->objectName().toStdString();
        }
        caixa->clear();
    }
    // Activity descriptions, the document and the code find nothing for any of these texts.
    for (QLineEdit* caixa : {w.EdAtividade(), w.EdCnpj(), w.EdCodigo()}) {
        test::colar(caixa, caso.texto);
        w.pesquisar();
        if (caixa->text().trimmed().isEmpty()) {
            EXPECT_EQ(codigos(w).size(), todos) << caixa->objectName().toStdString();
        } else if (!(caixa == w.EdAtividade() && curinga())) {
            EXPECT_TRUE(codigos(w).isEmpty()) << caixa->objectName().toStdString() << " " << caixa->text().toStdString();
        }
        caixa->clear();
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_P(BadInputPesquisas, CommitmentSearch)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TfrmlocalizaEmpenho w(*dm);
    w.pesquisar();
    w.completar();
    const int todos = w.modelo()->rowCount();
    ASSERT_GT(todos, 0);
    for (QLineEdit* caixa : {w.EdVinGrupo(), w.EdVinCodigo(), w.EdEmpenho(), w.EdFicha(), w.EdFornecedor(), w.EdLocal(),
                             w.EdFuncional(), w.EdCategoria()}) {
        test::colar(caixa, caso.texto);
        w.pesquisar();
        w.completar();
        const std::string nome = caixa->objectName().toStdString() + " [" + caixa->text().toStdString() + "]";
        const bool vazia = caixa->text().remove(QChar('.')).trimmed().isEmpty();
        if (vazia) {
            EXPECT_EQ(w.modelo()->rowCount(), todos) << nome;
        } else if (!curinga()) {
            EXPECT_EQ(w.modelo()->rowCount(), 0) << nome;
        }
        caixa->clear();
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_P(BadInputPesquisas, BudgetLineSearch)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TFrmLocalizaDespesa w(*dm);
    w.pesquisar();
    const int todos = w.Grade()->model()->rowCount();
    ASSERT_GT(todos, 0);
    for (QLineEdit* caixa : {w.EdLocal(), w.EdFuncional(), w.EdCategoria(), w.EdVinGrupo(), w.EdVinCodigo()}) {
        test::colar(caixa, caso.texto);
        w.pesquisar();
        const std::string nome = caixa->objectName().toStdString() + " [" + caixa->text().toStdString() + "]";
        const bool vazia = caixa->text().remove(QChar('.')).trimmed().isEmpty();
        if (vazia) {
            EXPECT_EQ(w.Grade()->model()->rowCount(), todos) << nome;
        } else if (!curinga()) {
            EXPECT_EQ(w.Grade()->model()->rowCount(), 0) << nome;
        }
        caixa->clear();
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_P(BadInputPesquisas, ApplicationCodeTree)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TFrmPesquisaVinculo w(*dm);
    w.CkSomenteComFicha()->setChecked(false);
    test::colar(w.EdPesquisa(), caso.texto);
    w.carregar();
    int folhas = 0;
    for (int g = 0; g < w.Arvore()->topLevelItemCount(); ++g)
        folhas += w.Arvore()->topLevelItem(g)->childCount();
    if (caso.tipo == TextoRuim::Vazio || curinga()) {
        EXPECT_GT(folhas, 0);
    } else {
        EXPECT_EQ(folhas, 0) << "no application code is named so";
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

BAD_INPUT_CASOS(BadInputPesquisas);

} // namespace
