// Official publication bodies: the save's checks in order, one active body
// per supplier on insert and on edit, the code given by the database, the
// process-number check and deletion.
#include "maintenance/OrgaoOficial.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Each test starts from two suppliers in DESFOR (codes 1 and 2) and two tenders in CADLIC. The
// later tests show that verificarProcessoOrgao accepts process 5/2017 and reports 6/2017 as not
// closed.
class AjustesOrgaoOficialTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The apostrophe is doubled inside the SQL literal; the listing test expects it read back
        // as a single one.
        db.exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'GAZETA D''OESTE')");
        db.exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'DIÁRIO DO MUNICÍPIO')");
        db.exec("INSERT INTO CADLIC (NUMLIC, PROCLIC, COMP) VALUES (10, '5/2017', 3)");
        db.exec("INSERT INTO CADLIC (NUMLIC, PROCLIC, COMP) VALUES (11, '6/2017', 1)");
    }

    // Builds a body for IDPESSOA 1701 that clears the type checks for its type. Type 1 gets tender
    // 10 with process 5/2017, and every type but 4 gets a law number, year and date.
    static OrgaoOficial corpo(int codif, int tipo)
    {
        OrgaoOficial o;
        o.IDPESSOA = 1701;
        o.CODIF = codif;
        o.TIPOORGAO = tipo;
        o.DTINI = QDate(2017, 1, 2);
        if (tipo == 1) {
            o.NUMLIC = 10;
            o.PROCLIC = QStringLiteral("5/2017");
        }
        if (tipo != 4) {
            o.LEI = 100;
            o.ANOLEI = QStringLiteral("2016");
            o.DTLEI = QDate(2016, 3, 4);
        }
        return o;
    }

    // Saves the body and returns "field: text" from ErroOrgaoOficial, or an empty string when the
    // save goes through. For edits (novo false), chave carries the (IDPESSOA, CODIGO) of the row
    // being edited. Any other exception passes through to the test.
    QString falha(const OrgaoOficial& o, bool novo = true, std::optional<std::pair<int, int>> chave = {})
    {
        try {
            gravarOrgaoOficial(db.attachment(), o, novo, chave);
        } catch (const ErroOrgaoOficial& e) {
            return e.campo() + ": " + e.texto();
        }
        return {};
    }
    // Counts every row in PR_ORGAOOFICIAL, so a refused save can be shown to have written nothing.
    int contagem() { return db.query("SELECT COUNT(*) FROM PR_ORGAOOFICIAL").front().toInt(0); }

    test::TestDatabase db;
};

TEST_F(AjustesOrgaoOficialTest, ChecksInOrderWithTheirMessages)
{
    // The law messages share this prefix, which embeds a carriage return before the rest of the
    // text.
    const QString dif = QStringLiteral("Tipo de Órgão é diferente de \"4 - Veículo de Publicação Não Oficial\", portanto, \r");
    // Each case breaks exactly one field of an otherwise valid body, so the expected field name
    // shows which check fired.
    OrgaoOficial semLic = corpo(1, 1);
    semLic.NUMLIC.reset(); // typed number, none chosen by the search
    OrgaoOficial semLei = corpo(1, 2);
    semLei.LEI.reset();
    OrgaoOficial semAno = corpo(1, 3);
    // A year made only of spaces counts as missing.
    semAno.ANOLEI = QStringLiteral("  ");
    OrgaoOficial semData = corpo(1, 2);
    // A null QDate counts as a missing law date.
    semData.DTLEI = QDate();
    const struct {
        OrgaoOficial o;
        QString esperado;
    } casos[] = {
        {semLic, "PROCLIC: Tipo de Órgão é igual a \"1 - Empresa Contratada - Órgão Oficial\", portanto, \r é necessário "
                 "informar a licitação"},
        {semLei, "LEI: " + dif + " é necessário digitar o Número da Lei"},
        {semAno, "ANOLEI: " + dif + " é necessário digitar o Ano da Lei"},
        {semData, "DTLEI: " + dif + " é necessário digitar a Data da Lei"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(falha(c.o), c.esperado);
    // None of the four refused saves left a row behind.
    EXPECT_EQ(contagem(), 0);
    // Type 4 needs no law.
    EXPECT_EQ(falha(corpo(1, 4)), QString());
    EXPECT_EQ(contagem(), 1);
}

TEST_F(AjustesOrgaoOficialTest, NewBodiesTakeTheirCodeFromTheDatabase)
{
    // Both are inserts; CODIGO comes back filled by the database and differs between the two.
    const OrgaoOficial a = gravarOrgaoOficial(db.attachment(), corpo(1, 1), true);
    const OrgaoOficial b = gravarOrgaoOficial(db.attachment(), corpo(2, 4), true);
    EXPECT_GT(a.CODIGO, 0);
    EXPECT_NE(a.CODIGO, b.CODIGO);
    // The listing joins the supplier name from DESFOR and returns the tender and law fields as
    // saved.
    const auto lidos = listarOrgaosOficiais(db.attachment());
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].CODIGO, a.CODIGO);
    EXPECT_EQ(lidos[0].NOME, QStringLiteral("GAZETA D'OESTE"));
    EXPECT_EQ(lidos[0].NUMLIC, 10);
    EXPECT_EQ(lidos[0].DTLEI, QDate(2016, 3, 4));
}

TEST_F(AjustesOrgaoOficialTest, OneActiveBodyPerSupplierOnInsertAndEdit)
{
    const QString dup = QStringLiteral("CODIF: Já existe registro de Órgão Oficial para este Fornecedor.");
    OrgaoOficial a = gravarOrgaoOficial(db.attachment(), corpo(1, 4), true);
    // A second active body for supplier 1 is refused on CODIF, even though its type differs from
    // the first.
    EXPECT_EQ(falha(corpo(1, 2)), dup);
    OrgaoOficial b = gravarOrgaoOficial(db.attachment(), corpo(2, 4), true);
    // An edit may not move a body onto a supplier that has an active one...
    OrgaoOficial movido = b;
    movido.CODIF = 1;
    // The edit key is b's own, so the duplicate check must still see a's active row for supplier
    // 1.
    EXPECT_EQ(falha(movido, false, std::make_pair(1701, b.CODIGO)), dup);
    // ...but the body itself may be edited and stopped.
    a.OBS = QStringLiteral("PUBLICA ÀS SEXTAS");
    // Editing a under its own key passes, because the duplicate check leaves out the row being
    // edited.
    EXPECT_EQ(falha(a, false, std::make_pair(1701, a.CODIGO)), QString());
    a.DTBAIXA = QDate(2017, 5, 1);
    a.MOTIVOBAIXA = QStringLiteral("CONTRATO ENCERRADO");
    // Filling DTBAIXA stops the body, and the save is still accepted.
    EXPECT_EQ(falha(a, false, std::make_pair(1701, a.CODIGO)), QString());
    // Once stopped, the supplier may have a new active body, and B may move.
    EXPECT_EQ(falha(corpo(1, 4)), QString());
    // Removes that new active body so supplier 1 is free again and b can move onto it.
    db.exec("DELETE FROM PR_ORGAOOFICIAL WHERE DTBAIXA IS NULL AND CODIF = 1");
    EXPECT_EQ(falha(movido, false, std::make_pair(1701, b.CODIGO)), QString());
    const auto lidos = listarOrgaosOficiais(db.attachment());
    ASSERT_EQ(lidos.size(), 2u);
    // lidos[0] is the stopped a and lidos[1] the moved b.
    EXPECT_EQ(lidos[0].MOTIVOBAIXA, QStringLiteral("CONTRATO ENCERRADO"));
    EXPECT_EQ(lidos[1].CODIF, 1);
    // Deletion returns true when a row went away and false when nothing matched the key.
    EXPECT_TRUE(excluirOrgaoOficial(db.attachment(), 1701, b.CODIGO));
    EXPECT_FALSE(excluirOrgaoOficial(db.attachment(), 1701, b.CODIGO));
}

TEST_F(AjustesOrgaoOficialTest, ProcessNumberIsLookedUpWhenLeavingTheField)
{
    // Quote-laden text is looked up as a plain process number and matches nothing. A blank " / "
    // and an empty string yield no message at all.
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QStringLiteral("5/2017")), std::nullopt);
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QStringLiteral("6/2017")), QStringLiteral("Licitação Não Encerrada."));
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QStringLiteral("7/2017")), QStringLiteral("Licitação Não Existe."));
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QStringLiteral("' OR 1=1 --")), QStringLiteral("Licitação Não Existe."));
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QStringLiteral(" / ")), std::nullopt);
    EXPECT_EQ(verificarProcessoOrgao(db.attachment(), QString()), std::nullopt);
}

} // namespace
