// The laws-and-acts registry: its refresh from the product's tables and the
// per-diem laws file, and the law-code lookup of the generators.
#include "maintenance/LeiAto.h"
#include "maintenance/LeiAtoIndex.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// One expected registry row for the first-refresh test, with its fields in the order that test
// compares them; the text fields are UTF-8 literals, converted with QString::fromUtf8 before they
// are compared, so the accented scope names match.
struct Esperado {
    int codigo;
    qint64 kovaCodigo;
    const char* leiato;
    const char* tb;
    int tipoCod;
    const char* tipo;
    int escopoCod;
    const char* escopo;
    const char* anoLei;
    const char* anoInicial;
};

// Each test gets a fresh TestDatabase that SetUp seeds with one or more rows in each source table
// the refresh reads; the registry PR_LEIATO starts empty unless a test inserts into it.
class LeiAtoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        // Two authorisers share one ordinance; one has none.
        db.exec("INSERT INTO TABAUTORIZADOR (SEQ, PORT, DTINI) VALUES (1, 10, '2017-01-02')");
        // Authorisers 1 and 2 share ordinance 10 and yield one registry row for it, whose DTLEI is
        // the earlier start, 2017-01-02. Authoriser 3 gives ordinance 11, whose 2016 start becomes
        // its ANOLEI "2016".
        db.exec("INSERT INTO TABAUTORIZADOR (SEQ, PORT, DTINI) VALUES (2, 10, '2017-01-03')");
        db.exec("INSERT INTO TABAUTORIZADOR (SEQ, PORT, DTINI) VALUES (3, 11, '2016-06-01')");
        // A NULL ordinance yields no row: the first refresh lists only ordinances 10 and 11 from
        // this table.
        db.exec("INSERT INTO TABAUTORIZADOR (SEQ, PORT, DTINI) VALUES (4, NULL, '2016-06-01')");
        // The budget law 900 becomes expected row 3 with scope LOA. Its 2016-12-15 date gives
        // ANOLEI "2016", while its first year is "2017".
        db.exec("INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('900', '2016-12-15')");
        // A plan law of an earlier first year and an alteration of the guidelines.
        db.exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI) VALUES (5, 'PPA', 2014, 'NV', '1400', '2013-11-28')");
        db.exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, DTINIALT, LEI, DTLEI) VALUES (6, 'LDO', 2017, 'AL', '2016-05-01', '1450', '2016-04-20')");
        // Decree 1 follows the budget law (no law row of its own), decree 2 a law of its own.
        db.exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (1, '900', '2017-02-01')");
        // Decree 1 cites law 900, which PARAMORC already supplies, so it adds only its decree row.
        // Decree 2's law 950 gets a law row of its own, code 6 with KOVA_CODIGO 2, ahead of both
        // decree rows 7 and 8.
        db.exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (2, '950', '2017-03-01')");
        // This becomes row 9, a Resolução under scope 4. ANOLEI "2014" comes from DTLEI and
        // ANOINICIAL "2015" from ANOINI.
        db.exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, TIPO_ANEXO) VALUES (3, '31', 2015, '2014-12-01', '4', '9')");
        // Row 10 takes KOVA_CODIGO from CODCOMISS 1 but KOVA_LEIATO from PORTARIA '15'. This is
        // why the index test finds no COMISSAO act under key 11.
        db.exec("INSERT INTO COMISSAO (CODCOMISS, PORTARIA, TIPO, DTPORTARIA) VALUES (1, '15', 'G', '2017-01-03')");
        db.exec("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, DTLEI) VALUES (1, '77/2010', '2010-05-05')");
        // Both debts cite law '77/2010' and give a single row 11. Its KOVA_CODIGO and KOVA_LEIATO
        // are 77, the part before the slash.
        db.exec("INSERT INTO CADDIVIDA_FUNDADA (CODIGO, LEI, DTLEI) VALUES (2, '77/2010', '2010-05-05')");
        db.exec("INSERT INTO DESPES (PKEMP, ELEMENTO) VALUES (1, '14')");
        db.exec("INSERT INTO DESPES (PKEMP, ELEMENTO) VALUES (2, '30')");
        db.exec("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC) VALUES (1, 1, '55', '2017-02-10')");
        // Only document 55, of empenho 1 with element '14', appears in the expected list, as row
        // 12. Document 56, of empenho 2 with element '30', yields no row.
        db.exec("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, DATADOC) VALUES (2, 1, '56', '2017-02-10')");
        // Row 13 takes KOVA_CODIGO from CODIGO 1 and KOVA_LEIATO from LEI 300.
        db.exec("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, LEI, DTLEI) VALUES (1701, 1, 300, '2016-02-10')");
        db.exec("INSERT INTO CADOBRAMEDICAO (NUMMED, SEQMEDOBRA, DTMED) VALUES (8, 2, '2017-04-01')");
        // Measurement 8, dated 2017, becomes row 14 with KOVA_LEIATO "2" taken from SEQMEDOBRA.
        // Measurement 9, dated 2016, yields no row.
        db.exec("INSERT INTO CADOBRAMEDICAO (NUMMED, SEQMEDOBRA, DTMED) VALUES (9, 1, '2016-04-01')");
    }

    // Reads the whole registry through listarLeiAto. The tests index the result and rely on
    // ascending CODIGO order, as the test at 138 shows with 7, 40, 41 … 53.
    std::vector<LeiAtoLinha> registro()
    {
        db::Transaction tra(db.attachment(), db::Transaction::Mode::ReadOnly);
        return listarLeiAto(db.attachment(), tra);
    }

    test::TestDatabase db;
};

// Compares two listings position by position. Only these fields are compared: TIPO_COD, ESCOPO,
// ANOLEI, KOVA_CAD and the marks are not. ASSERT_EQ returns from this function on a size mismatch,
// so no indexing past the shorter list can happen.
void expectIguais(const std::vector<LeiAtoLinha>& a, const std::vector<LeiAtoLinha>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].CODIGO, b[i].CODIGO);
        EXPECT_EQ(a[i].KOVA_CODIGO, b[i].KOVA_CODIGO);
        EXPECT_EQ(a[i].KOVA_LEIATO, b[i].KOVA_LEIATO);
        EXPECT_EQ(a[i].TB, b[i].TB);
        EXPECT_EQ(a[i].TIPO, b[i].TIPO);
        EXPECT_EQ(a[i].ESCOPO_COD, b[i].ESCOPO_COD);
        EXPECT_EQ(a[i].DTLEI, b[i].DTLEI);
        EXPECT_EQ(a[i].ANOINICIAL, b[i].ANOINICIAL);
    }
}

// Starting from an empty registry, codes run from 1 in the order of the sources: authorisers,
// budget law, plan laws, decrees, other laws, commissions, debts, fiscal documents, official
// organ, measurements.
TEST_F(LeiAtoTest, FirstRefreshNumbersEverySourceInOrder)
{
    const AtualizacaoLeiAto r = atualizarLeiAto(db.attachment());
    const Esperado esperado[] = {
        {1, 10, "10", "TABAUTORIZADOR", 6, "Portaria", 62, "Nomeação/Designação ou Baixa dos Secretários Municipais", "2017", "2017"},
        {2, 11, "11", "TABAUTORIZADOR", 6, "Portaria", 62, "Nomeação/Designação ou Baixa dos Secretários Municipais", "2016", "2017"},
        {3, 900, "900", "PARAMORC", 1, "Lei Ordinária", 3, "LOA", "2016", "2017"},
        {4, 5, "1400", "PPA_CADASTRO", 1, "Lei Ordinária", 1, "PPA", "2013", "2014"},
        {5, 6, "1450", "PPA_CADASTRO", 1, "Lei Ordinária", 2, "LDO", "2016", "2016"},
        {6, 2, "950", "CADDECRETO", 1, "Lei Ordinária", 21, "Créditos Adicionais", "2017", "2017"},
        {7, 1, "1", "CADDECRETO", 3, "Decreto", 21, "Créditos Adicionais", "2017", "2017"},
        {8, 2, "2", "CADDECRETO", 3, "Decreto", 21, "Créditos Adicionais", "2017", "2017"},
        {9, 3, "31", "CAD_LEISDIVERSAS", 5, "Resolução", 4, "PMS - Plano Municipal de Saúde", "2014", "2015"},
        {10, 1, "15", "COMISSAO", 6, "Portaria", 14, "Designação de Pregoeiro", "2017", "2017"},
        {11, 77, "77", "CADDIVIDA_FUNDADA", 1, "Lei Ordinária", 64, "Empréstimos/Financiamentos e Parcelamentos", "2010", "2017"},
        {12, 55, "55", "VIEWLIQ_DOCFISCAL", 304, "Ato Administrativo", 19, "Diárias", "2017", "2017"},
        {13, 1, "300", "PR_ORGAOOFICIAL", 1, "Lei", 17, "Órgão Oficial", "2016", "2017"},
        {14, 8, "2", "CADOBRAMEDICAO", 109, "Medição", 39, "Boletins de Medição de Obras Públicas", "2017", "2017"},
    };
    const auto linhas = registro();
    ASSERT_EQ(linhas.size(), std::size(esperado));
    EXPECT_EQ(r.incluidos, 14);
    EXPECT_EQ(r.atualizados, 0);
    for (size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperado& e = esperado[i];
        const LeiAtoLinha& l = linhas[i];
        EXPECT_EQ(l.CODIGO, e.codigo);
        EXPECT_EQ(l.KOVA_CODIGO, e.kovaCodigo);
        EXPECT_EQ(l.KOVA_LEIATO, QString::fromUtf8(e.leiato));
        EXPECT_EQ(l.TB, QString::fromUtf8(e.tb));
        EXPECT_EQ(l.TIPO_COD, e.tipoCod);
        EXPECT_EQ(l.TIPO, QString::fromUtf8(e.tipo));
        EXPECT_EQ(l.ESCOPO_COD, e.escopoCod);
        EXPECT_EQ(l.ESCOPO, QString::fromUtf8(e.escopo));
        EXPECT_EQ(l.ANOLEI, QString::fromUtf8(e.anoLei));
        EXPECT_EQ(l.ANOINICIAL, QString::fromUtf8(e.anoInicial));
        EXPECT_EQ(l.EXCLUIDO_SIMAM, "N");
    }
    EXPECT_EQ(linhas[0].DTLEI.date(), QDate(2017, 1, 2)); // the earliest appointment under the ordinance
    // Row 6, decree 2's own law 950, is the one whose KOVA_CAD is "Suplementação".
    EXPECT_EQ(linhas[5].KOVA_CAD, "Suplementação");
}

// The registry already holds acts whose law year is not 2017: ordinance 11, the plan law and the
// debt law. A second refresh over unchanged sources must still count zero everywhere and leave
// every compared field equal.
TEST_F(LeiAtoTest, SecondRefreshChangesNothingEvenForActsOfOtherYears)
{
    atualizarLeiAto(db.attachment());
    const auto antes = registro();
    const AtualizacaoLeiAto r = atualizarLeiAto(db.attachment());
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(r.atualizados, 0);
    EXPECT_EQ(r.removidos, 0);
    expectIguais(registro(), antes);
}

// Row 7 matches ordinance 10 by KOVA_CODIGO and TB, so it is updated in place: TIPO goes from
// 'Velho' to Portaria and its blank mark to "N". This counts as one update, and ENVIADO_TCE 'S'
// survives. Row 40 of table OUTRA keeps its 'S' mark. The 13 new acts take 41 to 53, after the
// highest code 40, and no code below 7 is reused.
TEST_F(LeiAtoTest, KeepsCodesMarksAndContinuesAfterTheHighestCode)
{
    // A stale row of ordinance 10 (code 7, blank exclusion mark, already sent)
    // and an unrelated act holding code 40.
    db.exec("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, TIPO, ANOINICIAL, ENVIADO_TCE) VALUES "
            "(7, 10, '10', 'TABAUTORIZADOR', 'Velho', '2017', 'S')");
    db.exec("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, TB, ANOINICIAL, EXCLUIDO_SIMAM) VALUES (40, 1, 'X', 'OUTRA', '2017', 'S')");
    const AtualizacaoLeiAto r = atualizarLeiAto(db.attachment());
    EXPECT_EQ(r.incluidos, 13);
    EXPECT_EQ(r.atualizados, 1);
    const auto linhas = registro();
    ASSERT_EQ(linhas.size(), 15u);
    EXPECT_EQ(linhas[0].CODIGO, 7);
    EXPECT_EQ(linhas[0].TIPO, "Portaria");
    EXPECT_EQ(linhas[0].EXCLUIDO_SIMAM, "N");
    EXPECT_EQ(linhas[0].ENVIADO_TCE, "S");
    EXPECT_EQ(linhas[1].CODIGO, 40);
    EXPECT_EQ(linhas[1].EXCLUIDO_SIMAM, "S");
    EXPECT_EQ(linhas[2].CODIGO, 41);
    EXPECT_EQ(linhas[2].KOVA_CODIGO, 11);
    EXPECT_EQ(linhas.back().CODIGO, 53);
}

// Deleting plan law 6 removes its row (removidos 1), but emptying COMISSAO keeps the commission
// act: 14 − 1 = 13 rows.
TEST_F(LeiAtoTest, DeletedPlanLawsLeaveTheRegistryOtherActsStay)
{
    atualizarLeiAto(db.attachment());
    db.exec("DELETE FROM PPA_CADASTRO WHERE CODLEI = 6");
    db.exec("DELETE FROM COMISSAO");
    const AtualizacaoLeiAto r = atualizarLeiAto(db.attachment());
    EXPECT_EQ(r.removidos, 1);
    EXPECT_EQ(r.incluidos, 0);
    const auto linhas = registro();
    EXPECT_EQ(linhas.size(), 13u);
    for (const auto& l : linhas)
        EXPECT_FALSE(l.TB == "PPA_CADASTRO" && l.KOVA_CODIGO == 6);
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const LeiAtoLinha& l) { return l.TB == "COMISSAO"; }));
}

// A changed date in the source rewrites the existing act, code 3 at index 2, and inserts nothing.
TEST_F(LeiAtoTest, ChangedSourceUpdatesTheActUnderItsCode)
{
    atualizarLeiAto(db.attachment());
    db.exec("UPDATE PARAMORC SET DTLEI = '2016-12-20'");
    const AtualizacaoLeiAto r = atualizarLeiAto(db.attachment());
    EXPECT_EQ(r.incluidos, 0);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(registro()[2].DTLEI.date(), QDate(2016, 12, 20));
}

// caminhoLeiDiarias joins the folder and LeiDiarias2013.xml. The round trip must keep null dates
// and empty fields. validarLeiDiaria returns an empty string when valid; a concession act ("2 -
// …") with document type 1 gets the message checked at 202.
TEST(LeiDiariasTest, FileRoundTripAndRule)
{
    QTemporaryDir dir;
    const QString path = caminhoLeiDiarias(dir.path());
    EXPECT_TRUE(path.endsWith("/LeiDiarias2013.xml"));
    const std::vector<LeiDiaria> leis = {
        {"123", "2016", QDate(2016, 3, 2), "45", "2016", QDate(2016, 3, 1), "1 - Autorização de Diária", "1 - Lei Ordinária"},
        {"7/2017", "2017", QDate(), "", "", QDate(2017, 2, 1), "2 - Concessão de Diária", "3 - Decreto"},
    };
    gravarLeiDiarias(path, leis);
    EXPECT_EQ(lerLeiDiarias(path), leis);

    EXPECT_EQ(validarLeiDiaria(leis[0]), "");
    EXPECT_EQ(validarLeiDiaria(leis[1]), "");
    LeiDiaria errada = leis[1];
    errada.TipoDocumento = "1 - Lei Ordinária";
    EXPECT_EQ(validarLeiDiaria(errada), "O ato de concessão de Diária não pode existir com o Tipo de Documento igual a 1");
}

// The file's first law becomes row 15, after the 14 table acts. The second entry, with an empty
// law, adds nothing: incluidos is 15 = 14 + 1.
TEST_F(LeiAtoTest, PerDiemLawsMergeOnceAndADamagedFileChangesNothing)
{
    QTemporaryDir dir;
    const QString path = caminhoLeiDiarias(dir.path());
    gravarLeiDiarias(path, {{"123", "2016", QDate(), "", "", QDate(2016, 3, 1), "1 - Autorização de Diária", "6 - Portaria"},
                            {"", "2015", QDate(), "", "", QDate(), "", ""}});
    AtualizacaoLeiAto r = atualizarLeiAto(db.attachment(), path);
    EXPECT_EQ(r.incluidos, 15);
    const LeiAtoLinha l = registro().back();
    EXPECT_EQ(l.CODIGO, 15);
    EXPECT_EQ(l.KOVA_CODIGO, 123);
    EXPECT_EQ(l.KOVA_LEIATO, "123");
    EXPECT_EQ(l.KOVA_CAD, "Lei de Diárias");
    EXPECT_EQ(l.TB, "VESTRA_DIARIAS");
    EXPECT_EQ(l.TIPO, "Portaria");
    EXPECT_EQ(l.TIPO_COD, 6);
    EXPECT_EQ(l.ESCOPO, "Diárias");
    EXPECT_EQ(l.ESCOPO_COD, 19);
    EXPECT_EQ(l.ANOLEI, "2016");
    // The registry's first year is "2017" even though the file gives AnoLei "2016".
    EXPECT_EQ(l.ANOINICIAL, "2017");
    EXPECT_EQ(l.DTLEI.date(), QDate(2016, 3, 1));

    r = atualizarLeiAto(db.attachment(), path);
    EXPECT_EQ(r.incluidos + r.atualizados, 0);

    // Only the document type changes, so the act is updated under its existing code 15 instead of
    // being added again.
    gravarLeiDiarias(path, {{"123", "2016", QDate(), "", "", QDate(2016, 3, 1), "1 - Autorização de Diária", "3 - Decreto"}});
    r = atualizarLeiAto(db.attachment(), path);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(registro().back().TIPO, "Decreto");
    EXPECT_EQ(registro().back().CODIGO, 15);

    const auto antes = registro();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<LEIDIARIAS><LEI Lei=\"9\"");
    f.close();
    db.exec("DELETE FROM COMISSAO");
    db.exec("DELETE FROM PPA_CADASTRO WHERE CODLEI = 6");
    // The truncated file makes the refresh throw. The sources were also changed, and they alone
    // would remove two acts, yet the registry still compares equal to its earlier state.
    EXPECT_THROW(atualizarLeiAto(db.attachment(), path), LeiAtoError);
    expectIguais(registro(), antes);
}

// Code 90 duplicates key 10 with year 2017 alongside code 1. Code 91 is marked 'S' and is returned
// only when mark "S" is asked for. Text keys are trimmed, so " 11 " finds 11, but "10A" finds
// nothing. The plan law 5 is found under its first year 2014, not 2017.
TEST_F(LeiAtoTest, IndexFindsByKeyTableMarkAndYear)
{
    atualizarLeiAto(db.attachment());
    db.exec("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, TB, EXCLUIDO_SIMAM, ANOINICIAL) VALUES (90, 10, 'TABAUTORIZADOR', 'N', '2017')");
    db.exec("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, TB, EXCLUIDO_SIMAM, ANOINICIAL) VALUES (91, 12, 'TABAUTORIZADOR', 'S', '2017')");
    db::Transaction tra(db.attachment(), db::Transaction::Mode::ReadOnly);
    const auto idx = LeiAtoIndex::carregar(db.attachment(), tra);
    EXPECT_EQ(idx->codigo(10, "TABAUTORIZADOR", "2017"), 1); // the lowest of two codes
    EXPECT_EQ(idx->codigo(QStringLiteral(" 11 "), "TABAUTORIZADOR", "2017"), 2);
    EXPECT_EQ(idx->codigo(5, "PPA_CADASTRO", "2014"), 4);
    EXPECT_EQ(idx->codigo(5, "PPA_CADASTRO", "2017"), std::nullopt);
    EXPECT_EQ(idx->codigo(11, "COMISSAO", "2017"), std::nullopt);
    EXPECT_EQ(idx->codigo(12, "TABAUTORIZADOR", "2017"), std::nullopt); // excluded at the court
    EXPECT_EQ(idx->codigo(12, "TABAUTORIZADOR", "2017", "S"), 91);
    EXPECT_EQ(idx->codigo(QStringLiteral("10A"), "TABAUTORIZADOR", "2017"), std::nullopt);
}

} // namespace
