// The commitment search on a copy of the demo: every commitment with totals
// equal to the sums of DESPES, supplier codes compared whole, typed text kept
// out of the SQL, a prefilled window searching as it opens.
#include "Esperar.h"
#include "RelacionarFonteApoio.h"
#include "maintenance/ui/LocalizaEmpenhoJanela.h"
#include "maintenance/ui/LocalizaFornecJanela.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <set>

using namespace vestra;

namespace {

// Fixture for the commitment search; each test compares the window's rows with the same join run
// straight against the copied database.
class LocalizaEmpenhoTest : public test::JanelasFontesBase {
protected:
    // Collects the PKEMP of every row the window's model holds into a set, so row order and
    // repeated keys do not affect the comparison with doBanco.
    std::set<int> pkemps(ui::TfrmlocalizaEmpenho& w)
    {
        std::set<int> out;
        for (const auto& e : w.modelo()->linhas())
            out.insert(e.PKEMP);
        return out;
    }
    // Joins DESPES to DESFOR and DESDIS, appends an optional WHERE clause (the base text ends in a
    // space for it) and binds p, so a commitment lacking a supplier or a budget line is left out
    // of the expected set.
    std::set<int> doBanco(const QString& where = {}, const QVariantList& p = {})
    {
        std::set<int> out;
        for (const auto& r : consulta(QStringLiteral("SELECT DESPES.PKEMP FROM DESPES INNER JOIN DESFOR ON DESFOR.CODIF = "
                                                     "DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA ")
                                          + where,
                                      p))
            out.insert(r.toInt(0));
        return out;
    }
};

TEST_F(LocalizaEmpenhoTest, SemFiltroListaTodosComAsSomas)
{
    test::Caixas caixas;
    ui::TfrmlocalizaEmpenho w(*dm);
    EXPECT_EQ(w.windowTitle(), "PESQUISA EMPENHO");
    w.pesquisar();
    // An unfiltered search lists every commitment, so it gets up to 120000 ms to finish.
    ASSERT_TRUE(esperar([&] { return w.completo(); }, 120000));
    EXPECT_EQ(pkemps(w), doBanco());
    // COUNT(D.NEMPG) skips rows whose NEMPG is null while COUNT(*) counts them all, so the found
    // label is checked against column 0 and the model's row count against column 4.
    const auto s = consulta(QStringLiteral("SELECT COUNT(D.NEMPG), SUM(D.VADEM), SUM(D.SUBEMPENHADO), SUM(D.VAPAG), COUNT(*) FROM DESPES D "
                                           "INNER JOIN DESFOR F ON F.CODIF = D.CODIF INNER JOIN DESDIS S ON S.FICHA = D.FICHA"));
    EXPECT_EQ(w.LblEncontrados()->text(), s[0].text(0));
    EXPECT_EQ(w.modelo()->rowCount(), s[0].toInt(4));
    // Each sum is rescaled to two decimal places before its text is compared with the label's.
    EXPECT_EQ(w.LblEmpenhado()->text(), s[0].decimal(1).rescaled(2).toString());
    EXPECT_EQ(w.LblLiquidado()->text(), s[0].decimal(2).rescaled(2).toString());
    EXPECT_EQ(w.LblPago()->text(), s[0].decimal(3).rescaled(2).toString());
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(LocalizaEmpenhoTest, FornecedorComparadoInteiroETextoDigitadoSoComoValor)
{
    // Takes the lowest supplier code of at least 10 that has a commitment, so a code like 10 could
    // also prefix-match 100; every returned row must still carry exactly that code.
    const auto cods = consulta(QStringLiteral("SELECT FIRST 1 CODIF FROM DESPES WHERE CODIF >= 10 GROUP BY CODIF ORDER BY CODIF"));
    ASSERT_FALSE(cods.empty());
    const int codif = cods[0].toInt(0);
    test::Caixas caixas;
    ui::TfrmlocalizaEmpenho w(*dm);
    w.EdFornecedor()->setText(QString::number(codif));
    w.pesquisar();
    ASSERT_TRUE(esperar([&] { return w.completo(); }));
    EXPECT_EQ(pkemps(w), doBanco(QStringLiteral("WHERE DESPES.CODIF = ?"), {codif}));
    for (const auto& e : w.modelo()->linhas())
        EXPECT_EQ(e.CODIF, codif);

    w.EdFornecedor()->clear();
    // The search results are checked straight after pesquisar, without waiting, and must be empty
    // with the label showing "0".
    w.EdEmpenho()->setText(QStringLiteral("1-1"));
    w.pesquisar();
    EXPECT_EQ(w.modelo()->rowCount(), 0);
    EXPECT_EQ(w.LblEncontrados()->text(), "0");
    w.EdEmpenho()->clear();
    // DESPES is counted before and after the quote-laden text, so the typed text can neither widen
    // the result nor change the table.
    const qint64 antes = consulta(QStringLiteral("SELECT COUNT(*) FROM DESPES"))[0].toInt64(0);
    for (QLineEdit* e : {w.EdVinGrupo(), w.EdVinCodigo()}) {
        e->setText(QStringLiteral("' OR 1=1 --"));
        w.pesquisar();
        EXPECT_EQ(w.modelo()->rowCount(), 0);
        e->clear();
    }
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM DESPES"))[0].toInt64(0), antes);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(LocalizaEmpenhoTest, PreenchidoPesquisaAoAbrirEDevolveOEscolhido)
{
    const auto r = consulta(QStringLiteral("SELECT FIRST 1 D.PKEMP, D.NEMPG FROM DESPES D INNER JOIN DESFOR F ON F.CODIF = "
                                           "D.CODIF INNER JOIN DESDIS S ON S.FICHA = D.FICHA WHERE D.NEMPG IS NOT NULL "
                                           "ORDER BY D.NEMPG"));
    ASSERT_FALSE(r.empty());
    // Prefills the filter with the lowest non-null NEMPG among joined commitments.
    maintenance::FiltroEmpenho f;
    f.empenho = QString::number(r[0].toInt(1));
    test::Caixas caixas;
    ui::TfrmlocalizaEmpenho w(*dm, nullptr, f);
    // Building the window does not search; show() does, and its rows are checked without waiting.
    EXPECT_EQ(w.modelo()->rowCount(), 0);
    w.show();
    ASSERT_GE(w.modelo()->rowCount(), 1);
    EXPECT_EQ(w.EdEmpenho()->text(), f.empenho);
    w.confirmar();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(w.escolhido());
    EXPECT_EQ(w.escolhido()->NEMPG, r[0].toInt(1));
}

TEST_F(LocalizaEmpenhoTest, BotaoDeFornecedorPreencheAsCaixas)
{
    test::Caixas caixas;
    ui::TfrmlocalizaEmpenho w(*dm);
    // The handler runs when the supplier window opens, searching unfiltered and confirming, so
    // localizarFornecedor returns with a choice that fills both the code and the name.
    test::quandoAbrir<ui::TFrmLocalizaFornec>([](ui::TFrmLocalizaFornec& f) {
        f.pesquisar();
        f.confirmar();
    });
    w.localizarFornecedor();
    EXPECT_FALSE(w.EdFornecedor()->text().isEmpty());
    EXPECT_FALSE(w.EdNomeFornecedor()->text().isEmpty());
}

} // namespace
