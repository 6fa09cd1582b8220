// The supplier and budget-line searches on a copy of the demo.
#include "RelacionarFonteApoio.h"
#include "maintenance/ui/LocalizaDespesaJanela.h"
#include "maintenance/ui/LocalizaFornecJanela.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace vestra;

namespace {

// Fixture for the supplier and budget-line searches, with its own suppliers added on top of the
// demo copy.
class LocalizaFornecTest : public test::JanelasFontesBase {
protected:
    // Adds suppliers 987001 and 987002 (the second's name holds a doubled quote and an accent) and
    // links both new activities to 987001; it stops if the base setup failed fatally.
    void SetUp() override
    {
        test::JanelasFontesBase::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (987001, 'TESTE POSTO SILVA', '11.222.333/0001-00')"));
        exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (987002, 'TESTE D''ÁVILA', '529.147.860-85')"));
        exec(QStringLiteral("INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (98701, 'TESTE COMBUSTÍVEL A')"));
        exec(QStringLiteral("INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (98702, 'TESTE COMBUSTÍVEL B')"));
        exec(QStringLiteral("INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV, DESCRATIV) VALUES (987001, 98701, 'A')"));
        exec(QStringLiteral("INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV, DESCRATIV) VALUES (987001, 98702, 'B')"));
    }
    // Reads column 0 of the grid as integers in display order, so a supplier listed twice would
    // show up.
    QList<int> codigos(ui::TFrmLocalizaFornec& w)
    {
        QList<int> out;
        auto* m = static_cast<QStandardItemModel*>(w.Grade()->model());
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toInt();
        return out;
    }
};

TEST_F(LocalizaFornecTest, PesquisasPorNomeAtividadeECodigo)
{
    test::Caixas caixas;
    ui::TFrmLocalizaFornec w(*dm);
    EXPECT_EQ(w.windowTitle(), "Pesquisa Fornecedor");
    // Lower-case text holding a quote and an accented letter must still find only 987002.
    w.EdNome()->setText(QStringLiteral("teste d'á"));
    w.pesquisar();
    EXPECT_EQ(codigos(w), QList<int>{987002});
    w.EdNome()->setText(QStringLiteral("' OR 1=1 --"));
    w.pesquisar();
    EXPECT_TRUE(codigos(w).isEmpty());
    w.EdNome()->clear();
    // Both activities of 987001 match, so the supplier grid lists it once while the activity grid
    // shows its two rows.
    w.EdAtividade()->setText(QStringLiteral(";TESTE COMBUST"));
    w.pesquisar();
    EXPECT_EQ(codigos(w), QList<int>{987001}); // two activities, listed once
    EXPECT_EQ(w.GradeAtividades()->model()->rowCount(), 2);
    // A wrong CNPJ is drawn in red.
    auto* m = static_cast<QStandardItemModel*>(w.Grade()->model());
    EXPECT_EQ(m->item(0, 2)->foreground().color(), QColor(Qt::red));
    w.EdAtividade()->clear();
    w.EdCodigo()->setText(QStringLiteral("987002"));
    w.pesquisar();
    EXPECT_EQ(codigos(w), QList<int>{987002});
    // With one row listed, confirming returns 987002 with its name and document and accepts the
    // dialog.
    w.confirmar();
    ASSERT_TRUE(w.escolhido());
    EXPECT_EQ(w.escolhido()->NOME, "TESTE D'ÁVILA");
    EXPECT_EQ(w.escolhido()->INSMF, "529.147.860-85");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

// Leaving the document box masks 14 digits as a CNPJ and warns once that it is invalid; 11 digits
// are masked as a CPF with no further message, and searching by it finds 987002.
TEST_F(LocalizaFornecTest, DocumentoFormatadoEAvisado)
{
    test::Caixas caixas;
    ui::TFrmLocalizaFornec w(*dm);
    w.EdCnpj()->setText(QStringLiteral("11222333000100"));
    w.saiuDocumento();
    EXPECT_EQ(w.EdCnpj()->text(), "11.222.333/0001-00");
    EXPECT_EQ(caixas.textos(), QStringList{"CNPJ Inválido !!!"});
    w.EdCnpj()->setText(QStringLiteral("52914786085"));
    w.saiuDocumento();
    EXPECT_EQ(w.EdCnpj()->text(), "529.147.860-85");
    EXPECT_EQ(caixas.mensagens.size(), 1u);
    w.pesquisar();
    EXPECT_EQ(codigos(w), QList<int>{987002});
}

// A filter given at construction is searched when the window is shown.
TEST_F(LocalizaFornecTest, PreenchidoPesquisaAoAbrir)
{
    test::Caixas caixas;
    maintenance::FiltroFornecedor f;
    f.codigo = QStringLiteral("987001");
    ui::TFrmLocalizaFornec w(*dm, nullptr, f);
    w.show();
    EXPECT_EQ(codigos(w), QList<int>{987001});
}

// The budget-line window lists on show every DESDIS row with EXTRA 'N' and nonzero DOTAC;
// quote-laden group text finds nothing, clearing it restores the list, and confirming the first
// row returns a positive FICHA.
TEST_F(LocalizaFornecTest, FichasAbrePorInteiroEFiltra)
{
    test::Caixas caixas;
    ui::TFrmLocalizaDespesa w(*dm);
    w.show();
    const auto total = consulta(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND DOTAC <> 0"));
    EXPECT_EQ(w.Grade()->model()->rowCount(), total[0].toInt(0));
    ASSERT_GT(w.Grade()->model()->rowCount(), 0);
    w.EdVinGrupo()->setText(QStringLiteral("' OR 1=1 --"));
    w.pesquisar();
    EXPECT_EQ(w.Grade()->model()->rowCount(), 0);
    w.EdVinGrupo()->clear();
    w.pesquisar();
    ASSERT_GT(w.Grade()->model()->rowCount(), 0);
    w.Grade()->setCurrentIndex(w.Grade()->model()->index(0, 0));
    w.confirmar();
    ASSERT_TRUE(w.escolhido());
    EXPECT_GT(w.escolhido()->FICHA, 0);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

} // namespace
