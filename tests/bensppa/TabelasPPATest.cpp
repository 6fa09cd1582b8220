// The planning code tables: the court's lists, the units' court codes and the
// local register of previous-year indicators.
#include "support/TestDatabase.h"
#include "db/Row.h"
#include "maintenance/TabelasPPA.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Turns UTF-8 literal bytes into a QString so accented expectations compare character for
// character.
QString u(const char* s) { return QString::fromUtf8(s); }

TEST(BensPPAListasTce, TiposConhecidosEDesconhecidos)
{
    // The list name must match exactly, case included: "unidade_medida" and unknown names both
    // give an empty list.
    const auto un = listaTiposTce("UNIDADE_MEDIDA");
    ASSERT_EQ(un.size(), 14u);
    EXPECT_EQ(un[1].Nome, "Metros Quadrados "); // trailing blank kept
    EXPECT_EQ(un.back().Codigo, 999);
    EXPECT_EQ(listaTiposTce("OBJETIVO_MILENIO").size(), 8u);
    EXPECT_EQ(listaTiposTce("PUBLICO_ALVO")[9].Nome, "Jovem");
    EXPECT_TRUE(listaTiposTce("OUTRO").empty());
    EXPECT_TRUE(listaTiposTce("unidade_medida").empty());
    // The test expects a rule of 41 dashes at index 1 of the unit lines, then "code - name" lines
    // that keep each name's trailing blank.
    const QStringList linhas = linhasUnidadesTce();
    EXPECT_EQ(linhas[1], QString(41, '-'));
    EXPECT_EQ(linhas[2], "1 - Pessoas ");
    EXPECT_EQ(linhas.last(), "999 - Outras Unidades e Medidas");
    EXPECT_EQ(paresTipoNatureza().size(), 12u);
    EXPECT_EQ(linhasTiposIndicador()[7], u("6 - Taxa de Atendimento a População pelo Programa Saúde da Família – PSF "));
    EXPECT_EQ(linhasNaturezasIndicador().last(), "O - Outros Indicadores");
}

class BensPPAUnidades : public ::testing::Test {
protected:
    // KM has no court code and a description with accents and a quote, so the test can check that
    // saving leaves the description untouched.
    void SetUp() override
    {
        db.exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES ('UN', '1', 'UNIDADE')");
        db.exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES ('KM', NULL, ?)", {u("QUILÔMETRO D'ÁGUA")});
    }
    test::TestDatabase db;
};

TEST_F(BensPPAUnidades, GravaSoOCodigoDoTribunal)
{
    // Units come back ordered by SIGLA, so KM is first.
    auto uns = listarUnidades(db.attachment());
    ASSERT_EQ(uns.size(), 2u);
    EXPECT_EQ(uns[0].SIGLA, "KM");
    uns[0].TCEMT_COD = "999";
    uns[0].DESCRICAO = "OUTRA";
    uns[1].TCEMT_COD = "";
    // Only the court code is written: KM's new description "OUTRA" is not stored, and UN's empty
    // code becomes NULL.
    gravarUnidades(db.attachment(), uns);
    const auto r = db.query("SELECT SIGLA, TCEMT_COD, DESCRICAO FROM CADUNIMEDIDA ORDER BY SIGLA");
    EXPECT_EQ(r[0].text(1), "999");
    EXPECT_EQ(r[0].text(2), u("QUILÔMETRO D'ÁGUA"));
    EXPECT_TRUE(r[1].isNull(1));
}

TEST_F(BensPPAUnidades, FalhaNaSegundaLinhaDesfazAPrimeira)
{
    // The database refuses UN's code "12345". KM's code, written first in the same call, must
    // still be NULL afterwards, so both rows go in one transaction. An unknown SIGLA (XX) raises
    // TabelasPPAError with the same all-or-nothing result.
    EXPECT_ANY_THROW(gravarUnidades(db.attachment(), {{"KM", "", "7"}, {"UN", "", "12345"}}));
    EXPECT_TRUE(db.query("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'KM'")[0].isNull(0));
    EXPECT_THROW(gravarUnidades(db.attachment(), {{"KM", "", "7"}, {"XX", "", "1"}}), TabelasPPAError);
    EXPECT_TRUE(db.query("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'KM'")[0].isNull(0));
    // The abbreviation is the key.
    EXPECT_ANY_THROW(db.exec("INSERT INTO CADUNIMEDIDA (SIGLA) VALUES ('UN')"));
}

// Fills every field with values that test the register's format: a description with a quote, angle
// brackets and double quotes, a 14-digit measure and one written with a comma as decimal
// separator. The one Decimal d is reused, after each value has been assigned to its field.
IndicadorAnterior exemplo()
{
    IndicadorAnterior i;
    i.EntidadeTCE = "1701";
    i.CodigoIndicador = "12";
    i.Descricao = u("ÍNDICE D'ÁGUA <e> \"aspas\"");
    i.DataBase = QDate(2012, 12, 31);
    i.TipoMovimento = 1;
    i.TipoIndicador = 10;
    i.NaturezaIndicador = "H";
    i.TipoPublicoAlvo = "1";
    i.UnidadeMedida = 9;
    db::Decimal d;
    db::Decimal::parse("12345678901234", d);
    i.MedidaInicial = d;
    db::Decimal::parse("0,0001", d);
    i.MedidaEsperada = d;
    i.Objet_Milenio = 4;
    i.Programa = "0010";
    return i;
}

TEST(BensPPARegistroIndicadores, GravaELeExato)
{
    QTemporaryDir dir;
    const QString arq = caminhoIndicadorExercicioAnterior(dir.path());
    IndicadorAnterior vazio;
    // A default IndicadorAnterior is saved next to the full one, and both must read back equal.
    // Saving an empty list then leaves an empty register.
    gravarIndicadoresAnteriores(arq, {exemplo(), vazio});
    const auto lidos = lerIndicadoresAnteriores(arq);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0], exemplo());
    EXPECT_EQ(lidos[0].MedidaInicial->toString(), "12345678901234");
    EXPECT_EQ(lidos[0].MedidaEsperada->toString(), "0,0001");
    EXPECT_EQ(lidos[1], vazio);
    gravarIndicadoresAnteriores(arq, {});
    EXPECT_TRUE(lerIndicadoresAnteriores(arq).empty());
}

TEST(BensPPARegistroIndicadores, ArquivoIlegivelEhRelatadoENaoSubstituido)
{
    QTemporaryDir dir;
    const QString arq = caminhoIndicadorExercicioAnterior(dir.path());
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo binário");
    f.close();
    // An unreadable register throws TabelasPPAError, and the file keeps its bytes.
    EXPECT_THROW(lerIndicadoresAnteriores(arq), TabelasPPAError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("lixo binário"));
}

TEST(BensPPARegistroIndicadores, FalhaAoGravarEhRelatada)
{
    QTemporaryDir dir;
    // The register's path taken by a folder: the save fails and says so.
    const QString arq = caminhoIndicadorExercicioAnterior(dir.path());
    // A folder at the register's path makes the save throw, and the folder stays in place.
    ASSERT_TRUE(QDir().mkpath(arq));
    EXPECT_THROW(gravarIndicadoresAnteriores(arq, {exemplo()}), TabelasPPAError);
    EXPECT_TRUE(QFileInfo(arq).isDir());
}

} // namespace
