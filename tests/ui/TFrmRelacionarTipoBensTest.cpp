// The asset windows on a copy of the demo: the type window with its court
// file, filters, pick list and save; the asset window with its colours,
// warnings, type changes and the missing grouping file.
#include "Esperar.h"
#include "TFrmAcaoDemo.h"
#include "maintenance/ui/TFListaContas.h"
#include "maintenance/ui/TFrmAlteraPat.h"
#include "maintenance/ui/TFrmRelacionarTipoBens.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace vestra;
using test::u;
using ui::TFrmAlteraPat;
using ui::TFrmRelacionarTipoBens;

namespace {

class BensPPAJanelaTipos : public test::DemoBensPPA {
protected:
    // Reads a type's stored court code using a bound parameter instead of building the SQL text.
    QString detalhe(int tipo) { return valor("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = ?", {tipo}); }
    // Both row lookups compare the Codigo column as an integer and return -1 when the code is not
    // shown.
    static int linha(TFrmRelacionarTipoBens& w, int tipo)
    {
        for (int r = 0; r < w.Grade()->rowCount(); ++r)
            if (w.Grade()->item(r, TFrmRelacionarTipoBens::Codigo)->text().toInt() == tipo)
                return r;
        return -1;
    }
    static int linhaBem(TFrmAlteraPat& w, int bem)
    {
        for (int r = 0; r < w.Grade()->rowCount(); ++r)
            if (w.Grade()->item(r, TFrmAlteraPat::Codigo)->text().toInt() == bem)
                return r;
        return -1;
    }
};

TEST_F(BensPPAJanelaTipos, PintaCodigosErradosEFiltraComoNumero)
{
    test::Caixas caixas;
    TFrmRelacionarTipoBens w(*dm);
    ASSERT_TRUE(w.xmlEncontrado());
    // `isVisibleTo(&w)` checks visibility relative to the window, so it works even though the
    // window is never shown.
    EXPECT_FALSE(w.BtnTransferir()->isVisibleTo(&w));
    EXPECT_FALSE(w.pintadoErrado(linha(w, 2101))); // 634 is in the court's file
    EXPECT_TRUE(w.pintadoErrado(linha(w, 2102)));  // 9999 is not
    EXPECT_TRUE(w.pintadoErrado(linha(w, 2103)));  // blank
    ASSERT_TRUE(w.selecionarTipo(2101));
    EXPECT_EQ(w.LblDetalhe()->text(), u("EQUIPAMENTOS DE ÁGUA E ESGOTO"));

    // The upper bound compares court codes as numbers. Type 703, with code 7, must stay visible; a
    // text comparison would put "7" after "640" and hide it.
    w.EdAte()->setText("640");
    for (int t : w.tiposVisiveis()) {
        const int cod = detalhe(t).toInt();
        EXPECT_LE(cod, 640) << t;
    }
    const auto ate640 = w.tiposVisiveis();
    EXPECT_NE(std::find(ate640.begin(), ate640.end(), 703), ate640.end()); // court code 7
    // With a lower bound of 100 the range is 100–640, which drops 703 (code 7) and leaves only
    // 2101 (code 634).
    w.EdDe()->setText("100");
    EXPECT_EQ(w.tiposVisiveis(), std::vector<int>{2101});
    botao(w, "BtnLimpar")->click();
    // The description filter ignores case and takes an apostrophe as plain text, matching "ÁGUA"
    // in 2101.
    w.EdDescricao()->setText(u("d'água"));
    EXPECT_EQ(w.tiposVisiveis(), std::vector<int>{2101});
    // The quote-laden input is matched literally, so no description contains it and nothing is
    // shown.
    w.EdDescricao()->setText("' OR 1=1 --");
    EXPECT_TRUE(w.tiposVisiveis().empty());
}

TEST_F(BensPPAJanelaTipos, EscolhaNaListaESalvarEmUmaTransacao)
{
    test::Caixas caixas;
    TFrmRelacionarTipoBens w(*dm);
    QString titulo, status;
    // The picker is replaced by a callback that records the title and status line it receives. It
    // then filters a real `TFListaContas` by "móveis" and returns whatever code that list chooses.
    w.definirEscolha([&](const QString& arquivo, const QString& t, const QString& s) -> std::optional<int> {
        titulo = t;
        status = s;
        ui::TFListaContas lista(arquivo, t, s);
        lista.EdDescricao()->setText(u("móveis"));
        return lista.codigoEscolhido();
    });
    ASSERT_TRUE(w.selecionarTipo(2103));
    w.escolherDetalhe();
    EXPECT_EQ(titulo, "Tipos de Bens");
    EXPECT_EQ(status, "2103 - FERRAMENTAS");
    EXPECT_EQ(w.Grade()->item(linha(w, 2103), TFrmRelacionarTipoBens::CodigoTce)->text(), "12");
    EXPECT_EQ(detalhe(2103), ""); // nothing stored before "&Salvar"
    // The second change is refused by the database: nothing is stored, the edits stay.
    w.Grade()->item(linha(w, 2102), TFrmRelacionarTipoBens::CodigoTce)->setText("123456789");
    EXPECT_FALSE(w.salvar());
    EXPECT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(detalhe(2103), "");
    EXPECT_EQ(w.Grade()->item(linha(w, 2103), TFrmRelacionarTipoBens::CodigoTce)->text(), "12");
    // The captured messages are cleared so the final check counts only the boxes from the
    // successful save.
    caixas.mensagens.clear();
    w.Grade()->item(linha(w, 2102), TFrmRelacionarTipoBens::CodigoTce)->setText("55");
    EXPECT_TRUE(w.salvar());
    EXPECT_EQ(detalhe(2103), "12");
    EXPECT_EQ(detalhe(2102), "55");
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, u("Alteração Salva Com Sucesso!"));
}

TEST_F(BensPPAJanelaTipos, ArquivoDoTribunalAusenteAvisaEAbre)
{
    QFile::remove(dm->CaminhoDB("TD") + "PR_TipoDetalhamentoBem.XML");
    test::Caixas caixas;
    TFrmRelacionarTipoBens w(*dm);
    // Without the court file the window still opens and fills the grid from the database, after a
    // single ATENÇÃO message.
    EXPECT_FALSE(w.xmlEncontrado());
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, u("ATENÇÃO"));
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith(u("Arquivo XML não encontrado, faça o Download do Módulo:")));
    EXPECT_GT(w.Grade()->rowCount(), 0);
}

TEST_F(BensPPAJanelaTipos, BensPintadosETrocaDeTipo)
{
    test::Caixas caixas;
    TFrmAlteraPat w(*dm);
    ASSERT_TRUE(w.agrupamentoCarregado());
    // Rows are found by asset code: 21001 has category 37, 21002 has category 11, and 7015 has an
    // accounting account with no category.
    const int r37 = linhaBem(w, 21001), r11 = linhaBem(w, 21002), r1233 = linhaBem(w, 7015);
    ASSERT_GE(r37, 0);
    EXPECT_EQ(w.Grade()->item(r37, TFrmAlteraPat::Categoria)->text(), "37");
    EXPECT_EQ(w.Grade()->item(r11, TFrmAlteraPat::Categoria)->text(), "11");
    EXPECT_EQ(w.situacao(r37), maintenance::SituacaoBem::CombinacaoErrada);
    EXPECT_EQ(w.situacao(r1233), maintenance::SituacaoBem::ContaSemCategoria);
    EXPECT_EQ(w.Grade()->item(r1233, TFrmAlteraPat::Tipo)->background().color(), TFrmAlteraPat::corSemConta());
    ASSERT_TRUE(w.selecionarBem(7015));
    EXPECT_TRUE(w.LblAviso()->text().startsWith(u("AVISO: A Conta Contábil do Bem não existe")));

    // A type that does not exist is refused; a real one is stored at once.
    w.Grade()->item(r37, TFrmAlteraPat::Tipo)->setText("99999");
    // The refusal is waited for rather than checked at once, polling up to 10 s until a message
    // has been captured.
    ASSERT_TRUE(esperar([&] { return !caixas.mensagens.empty(); }, 10000));
    EXPECT_EQ(caixas.mensagens.back().text, u("Tipo de Bem não existe."));
    EXPECT_EQ(valor("SELECT CODIGO_TIP_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 21001"), "2101");
    // The cell is expected to return to the stored 2101; the wait gives that reset time to happen
    // before the check.
    esperar([&] { return w.Grade()->item(r37, TFrmAlteraPat::Tipo)->text() == "2101"; }, 5000);
    EXPECT_EQ(w.Grade()->item(r37, TFrmAlteraPat::Tipo)->text(), "2101");

    QString de, ate;
    w.definirEscolhaTipo([&](const QString& d, const QString& a) -> std::optional<int> {
        de = d;
        ate = a;
        return 702;
    });
    ASSERT_TRUE(w.selecionarBem(21001));
    // With the callback returning 702, the transfer stores the new type at once and the grid's
    // category for that asset changes from 37 to 11.
    w.transferirTipo();
    EXPECT_EQ(valor("SELECT CODIGO_TIP_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 21001"), "702");
    EXPECT_EQ(w.Grade()->item(r37, TFrmAlteraPat::Categoria)->text(), "11");

    w.EdDescricao()->setText(u("d'água"));
    EXPECT_EQ(w.bensVisiveis(), std::vector<int>{21001});
    // As in the type window, the quoted text is matched literally and no asset is shown.
    w.EdDescricao()->setText("' OR 1=1 --");
    EXPECT_TRUE(w.bensVisiveis().empty());
}

TEST_F(BensPPAJanelaTipos, SemTabelaDeAgrupamentoNaoPintaTudoErrado)
{
    QFile::remove(dm->CaminhoDB("TD") + "PR_TipoAgrupamentoBem.XML");
    test::Caixas caixas;
    TFrmAlteraPat w(*dm);
    // Without the grouping file no category/type pair can be judged, so no row may be marked
    // CombinacaoErrada.
    EXPECT_FALSE(w.agrupamentoCarregado());
    ASSERT_FALSE(caixas.mensagens.empty());
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith(u("Arquivo XML não encontrado")));
    for (int r = 0; r < w.Grade()->rowCount(); ++r)
        EXPECT_NE(w.situacao(r), maintenance::SituacaoBem::CombinacaoErrada) << r;
}

TEST_F(BensPPAJanelaTipos, ListaComAsDuasCaixas)
{
    ui::TFListaContas lista(dm->CaminhoDB("TD") + "PR_TipoDetalhamentoBem.XML", "Tipos de Bens", "x");
    ASSERT_TRUE(lista.arquivoEncontrado());
    lista.EdDescricao()->setText(u("e"));
    // Both boxes filter together: "e" plus code 634 leaves only 634, while "MÓVEIS" with the same
    // code leaves nothing to choose.
    lista.EdCodigo()->setText("634");
    EXPECT_EQ(lista.codigosVisiveis(), std::vector<int>{634});
    lista.EdDescricao()->setText(u("MÓVEIS"));
    EXPECT_TRUE(lista.codigosVisiveis().empty());
    EXPECT_FALSE(lista.codigoEscolhido().has_value());
}

} // namespace
