// Asset relationships on an embedded database: the court's category of an
// asset, the checks against the grouping table, the type filters and the
// saves of types and assets.
#include "support/TestDatabase.h"
#include "db/Row.h"
#include "format/PacoteDados.h"
#include "maintenance/Bens.h"
#include "remessa/layouts/Patrimonio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Turns UTF-8 literal bytes into a QString, so accented data such as "ÁGUA" reaches the database
// and filters as the same characters the assertions compare against.
QString u(const char* s) { return QString::fromUtf8(s); }

// Each test gets a fresh test::TestDatabase that SetUp fills with six asset types and five assets.
// The helper bem looks assets up through listarBens, so every assertion runs through the computed
// columns rather than raw rows.
class BensPPABens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The type court codes cover the cases the filters and checks need: numeric codes of
        // different lengths ("7", "12", "634", "640"), a NULL (type 3) and a non-numeric text
        // (type 5, "X1").
        const char* tip = "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (?, ?, ?)";
        db.exec(tip, {1, u("BOMBAS D'ÁGUA"), "634"});
        db.exec(tip, {2, u("MÓVEIS"), "12"});
        db.exec(tip, {3, u("SEM CÓDIGO"), QVariant()});
        db.exec(tip, {4, u("TERRENOS"), "7"});
        db.exec(tip, {5, u("CÓDIGO TEXTO"), "X1"});
        db.exec(tip, {6, u("EQUIPAMENTOS"), "640"});
        // This is the one CONPLA_TCE row inserted here, and the test expects its title "APARELHOS"
        // as TITCO of asset 10, which uses this account.
        db.exec("INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('1231101190000000000', 'APARELHOS')");
        const char* pat = "INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_CPL_PAT, CODIGO_TIP_PAT) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)";
        // Assets 10, 11 and 14 have accounts beginning with 1231. Asset 12 uses one beginning with
        // 1233, for which the tests expect no category. Asset 13 is the land asset of type 4, and
        // asset 14 has no type (NULL CODIGO_TIP_PAT).
        db.exec(pat, {10, u("BOMBA D'ÁGUA"), QDate(2015, 5, 1), 1, "10", "1231101190000000000", 1});
        db.exec(pat, {11, u("ESTANTE"), QDate(2016, 5, 1), 1, "11", "1231101190000000000", 2});
        db.exec(pat, {12, u("FORA DO IMOBILIZADO"), QDate(2016, 6, 1), 2, "12", "1233000000000000000", 2});
        db.exec(pat, {13, u("TERRENO"), QDate(2016, 6, 1), 2, "13", "1232101010000000000", 4});
        db.exec(pat, {14, u("SEM TIPO"), QDate(2014, 6, 1), 2, "14", "1231101010000000000", QVariant()});
    }
    // Searches the full listing linearly by CODIGO_PAT. A missing asset records a non-fatal
    // failure and returns a default BemLinha, so the calling test keeps running with empty fields.
    BemLinha bem(int codigo)
    {
        for (const BemLinha& b : listarBens(db.attachment()))
            if (b.CODIGO_PAT == codigo)
                return b;
        ADD_FAILURE() << "bem " << codigo;
        return {};
    }
    test::TestDatabase db;
};

TEST_F(BensPPABens, ColunasCalculadasDoBem)
{
    const BemLinha a = bem(10);
    EXPECT_EQ(a.CATEGORIA, "37"); // account ...1190 with detail 634
    EXPECT_EQ(a.TITCO, "APARELHOS");
    EXPECT_EQ(a.TIPO_NATUR, "1");
    EXPECT_EQ(a.TIPO_UTIL, "1");
    // ANOPAT is the year of DATAE_PAT as text: 2015-05-01 gives "2015".
    EXPECT_EQ(a.ANOPAT, "2015");
    // Asset 11 has asset 10's account but type 2 (court code "12"), and its expected category is
    // "11" instead of "37". The category therefore depends on the type as well as on the account.
    EXPECT_EQ(bem(11).CATEGORIA, "11");
    const BemLinha fora = bem(12);
    // Asset 12's account yields neither a category nor a nature, and situacaoBem reports
    // ContaSemCategoria even with no grouping table.
    EXPECT_EQ(fora.CATEGORIA, "");
    EXPECT_EQ(fora.TIPO_NATUR, "");
    EXPECT_EQ(situacaoBem(fora, nullptr), SituacaoBem::ContaSemCategoria);
    const BemLinha terreno = bem(13);
    EXPECT_EQ(terreno.TIPO_NATUR, "2");
    EXPECT_EQ(terreno.TIPO_UTIL, "3");
    EXPECT_EQ(terreno.CATEGORIA, "41");
    EXPECT_FALSE(bem(14).CODIGO_TIP_PAT.has_value());
    // Years come back distinct and newest first: 2016 is the year of assets 11, 12 and 13 but is
    // listed once.
    EXPECT_EQ(anosAquisicao(db.attachment()), (std::vector<QString>{"2016", "2015", "2014"}));
}

TEST_F(BensPPABens, CombinacaoContraATabelaDeAgrupamento)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(remessa::AgrupamentoBem::nomeArquivo());
    // Three rows share nature 2 and category "41", with third values 7, 9 and 3. One row covers
    // nature 1, category "11" and value 12.
    remessa::AgrupamentoBem::gravar(arq, {{2, "41", 7, 3}, {2, "41", 9, 3}, {2, "41", 3, 1}, {1, "11", 12, 1}});
    const auto agr = remessa::AgrupamentoBem::ler(arq);
    // Asset 13 has nature "2", category "41" and type 4 with court code "7", which matches the row
    // {2, "41", 7, 3}. Asset 11 (nature "1", category "11", type court code "12") matches {1,
    // "11", 12, 1}. Asset 10 (category "37") has no row, hence CombinacaoErrada.
    EXPECT_EQ(situacaoBem(bem(13), &agr), SituacaoBem::Certo);
    EXPECT_EQ(situacaoBem(bem(11), &agr), SituacaoBem::Certo);
    EXPECT_EQ(situacaoBem(bem(10), &agr), SituacaoBem::CombinacaoErrada);
    EXPECT_EQ(situacaoBem(bem(12), &agr), SituacaoBem::ContaSemCategoria);
    // Without the table (missing file) nothing is painted wrong for it.
    EXPECT_EQ(situacaoBem(bem(10), nullptr), SituacaoBem::Certo);

    // The range is the minimum and maximum of the third values for the pair: 7, 9 and 3 give {3,
    // 9}. A pair absent from the table, such as ("1", "37"), gives no range.
    EXPECT_EQ(faixaDetalhamento(agr, "2", "41"), (std::optional<std::pair<int, int>>{{3, 9}}));
    EXPECT_FALSE(faixaDetalhamento(agr, "1", "37").has_value());
    // The warning carries the range even for a correct asset, with erro false. Only asset 10's
    // wrong combination and asset 12's missing category set erro.
    const AvisoBem certo = avisoBem(bem(13), &agr);
    EXPECT_EQ(certo.texto, u("AVISO: O Tipo de Detalhamento relacionado ao Tipo de Bem KOVA deve ser de 3 até 9"));
    EXPECT_FALSE(certo.erro);
    EXPECT_TRUE(avisoBem(bem(10), &agr).erro);
    const AvisoBem semConta = avisoBem(bem(12), &agr);
    EXPECT_EQ(semConta.texto, u("AVISO: A Conta Contábil do Bem não existe no quadro ContaContabilXTipoCategoriaBem de relacionamento do TCE."));
    EXPECT_TRUE(semConta.erro);
}

// One row of the type-filter table: the description, the lower and upper court-code limits and the
// type code, all as typed, plus the type codes expected to pass, in listing order.
struct CasoTipo {
    const char* descricao;
    const char* de;
    const char* ate;
    const char* codigo;
    std::vector<int> esperados;
};

TEST_F(BensPPABens, FiltrosDosTipos)
{
    // There are six types, one per SetUp insert, and the expected vectors show the listing in
    // CODIGO_TIP order.
    const auto tipos = listarTiposBem(db.attachment());
    ASSERT_EQ(tipos.size(), 6u);
    // In the case "7" to "12", types 4 ("7") and 2 ("12") pass. A non-numeric limit such as "abc"
    // lets no type through, and types 3 (NULL) and 5 ("X1") drop out whenever a limit is set. The
    // description match ignores letter case, accented letters included ("d'água" finds "D'ÁGUA"),
    // and takes % as a wildcard ("m%veis"). Input full of quotes is matched as plain text.
    const CasoTipo casos[] = {
        {"", "", "", "", {1, 2, 3, 4, 5, 6}},
        // Both limits compare numbers: "7" is below "640".
        {"", "", "640", "", {1, 2, 4, 6}},
        {"", "", "600", "", {2, 4}},
        {"", "100", "", "", {1, 6}},
        {"", "7", "12", "", {2, 4}},
        {"", "abc", "", "", {}},
        {"d'água", "", "", "", {1}},
        {"' OR 1=1 --", "", "", "", {}},
        {"", "", "", "4", {4}},
        {"", "", "", "' OR 1=1 --", {}},
        {"m%veis", "", "", "", {2}},
    };
    for (const CasoTipo& c : casos) {
        // Each field is built from the case, and an empty string means no filter on that field.
        FiltroTipoBem f{u(c.descricao), u(c.de), u(c.ate), u(c.codigo)};
        std::vector<int> vistos;
        for (const TipoBem& t : tipos)
            if (f.aceita(t))
                vistos.push_back(t.CODIGO_TIP);
        EXPECT_EQ(vistos, c.esperados) << c.descricao << "|" << c.de << "|" << c.ate << "|" << c.codigo;
    }
}

TEST_F(BensPPABens, FiltrosDosBens)
{
    // The filters run in memory over one listing, so all six FiltroBem fields are checked against
    // the same computed BemLinha values.
    const auto bens = listarBens(db.attachment());
    auto filtrar = [&](const FiltroBem& f) {
        std::vector<int> v;
        for (const BemLinha& b : bens)
            if (f.aceita(b))
                v.push_back(b.CODIGO_PAT);
        return v;
    };
    EXPECT_EQ(filtrar({u("D'ÁGUA"), {}, {}, {}, {}, {}}), std::vector<int>{10});
    EXPECT_EQ(filtrar({u("' OR 1=1 --"), {}, {}, {}, {}, {}}), std::vector<int>{});
    // For the account filter, "1231%" keeps assets 10, 11 and 14. "1233" without % still keeps
    // asset 12, whose account begins with 1233.
    EXPECT_EQ(filtrar({{}, u("1231%"), {}, {}, {}, {}}), (std::vector<int>{10, 11, 14}));
    EXPECT_EQ(filtrar({{}, u("1233"), {}, {}, {}, {}}), std::vector<int>{12});
    EXPECT_EQ(filtrar({{}, {}, u("2016"), {}, {}, {}}), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(filtrar({{}, {}, u("Todos"), u("2"), {}, u("41")}), std::vector<int>{13});
    EXPECT_EQ(filtrar({{}, {}, {}, {}, u("11"), {}}), std::vector<int>{11});
}

TEST_F(BensPPABens, DetalhesInvalidosEDescricao)
{
    // Only codes 12 and 634 are in this list, so types 4 ("7"), 6 ("640") and 5 ("X1") count as
    // invalid, and so does type 3, which has no code at all.
    const std::vector<CodigoDescricao> detalhes = {{12, u("MÓVEIS")}, {634, u("ÁGUA")}};
    const auto tipos = listarTiposBem(db.attachment());
    std::vector<int> invalidos;
    for (const TipoBem& t : tipos)
        if (detalheInvalido(t, detalhes))
            invalidos.push_back(t.CODIGO_TIP);
    EXPECT_EQ(invalidos, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(descricaoDetalhe("634", detalhes), u("ÁGUA"));
    // An empty code gives an empty description.
    EXPECT_EQ(descricaoDetalhe("", detalhes), "");
}

TEST_F(BensPPABens, GravaDetalhesEmUmaTransacao)
{
    // The empty code for type 4 is stored as NULL, as the second query checks.
    gravarDetalhesTipo(db.attachment(), {{3, "12"}, {4, ""}});
    EXPECT_EQ(db.query("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 3")[0].text(0), "12");
    EXPECT_TRUE(db.query("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 4")[0].isNull(0));
    // The second row is refused by the database (wider than the column): the first stays as it was.
    EXPECT_ANY_THROW(gravarDetalhesTipo(db.attachment(), {{1, "55"}, {2, "123456789"}}));
    // Type 1 still holds "634", so the rows of one call go in a single transaction that is rolled
    // back when any row fails.
    EXPECT_EQ(db.query("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 1")[0].text(0), "634");
    // An unknown type code (99) is refused with BensError, and the earlier row of the same call is
    // again left unwritten.
    EXPECT_THROW(gravarDetalhesTipo(db.attachment(), {{1, "55"}, {99, "1"}}), BensError);
    EXPECT_EQ(db.query("SELECT CODIGO_TCE_TIP FROM PT_CADTIP WHERE CODIGO_TIP = 1")[0].text(0), "634");
}

TEST_F(BensPPABens, TrocaDeTipoDoBem)
{
    EXPECT_TRUE(tipoBemExiste(db.attachment(), 4));
    EXPECT_FALSE(tipoBemExiste(db.attachment(), 99));
    try {
        // Moving asset 10 to the missing type 99 must throw before anything is written.
        // ADD_FAILURE marks the case where no exception came.
        gravarTipoDoBem(db.attachment(), 10, 99);
        ADD_FAILURE();
    } catch (const BensError& e) {
        EXPECT_EQ(e.message(), u("Tipo de Bem não existe."));
    }
    EXPECT_EQ(db.query("SELECT CODIGO_TIP_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 10")[0].toInt(0), 1);
    gravarTipoDoBem(db.attachment(), 10, 2);
    EXPECT_EQ(db.query("SELECT CODIGO_TIP_PAT FROM PT_CADPAT WHERE CODIGO_PAT = 10")[0].toInt(0), 2);
    // lerBem recomputes the category from the new type: asset 10 with type 2 now gets "11", like
    // asset 11.
    EXPECT_EQ(lerBem(db.attachment(), 10)->CATEGORIA, "11");
    // An unknown asset (999) is refused as well.
    EXPECT_THROW(gravarTipoDoBem(db.attachment(), 999, 2), BensError);
}

TEST(BensPPAListaCodigos, LeOPacoteEFiltra)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("lista.XML");
    // A missing file gives no list rather than an empty one.
    EXPECT_FALSE(lerListaCodigos(arq).has_value());
    // Four rows are written. The row whose code "x" is not a number is expected to be left out,
    // which leaves three.
    ASSERT_TRUE(format::gravarPacoteDados(arq, {{"Codigo", "i4"}, {"Descr", "string"}},
                                          {{"12", u("MÓVEIS")}, {"634", u("CAIXA D'ÁGUA")}, {"x", "LIXO"}, {"636", u("OUTROS D'ÁGUA")}}));
    const auto lista = lerListaCodigos(arq);
    ASSERT_TRUE(lista.has_value());
    ASSERT_EQ(lista->size(), 3u);
    // Both filters must hold, so description "móveis" with code "636" matches nothing.
    auto filtrar = [&](const char* d, const char* c) {
        std::vector<int> v;
        for (const CodigoDescricao& x : *lista)
            if (FiltroListaCodigos{u(d), u(c)}.aceita(x))
                v.push_back(x.Codigo);
        return v;
    };
    EXPECT_EQ(filtrar("d'água", ""), (std::vector<int>{634, 636}));
    EXPECT_EQ(filtrar("d'água", "636"), std::vector<int>{636});
    EXPECT_EQ(filtrar("móveis", "636"), std::vector<int>{});
    EXPECT_EQ(filtrar("' OR 1=1 --", ""), std::vector<int>{});
    // A damaged file is no list.
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<DATAPACKET><ROWDATA><ROW Codigo=\"1\"");
    f.close();
    EXPECT_FALSE(lerListaCodigos(arq).has_value());
}

} // namespace
