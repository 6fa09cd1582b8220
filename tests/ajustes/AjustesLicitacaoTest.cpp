// Procurement adjustments: the lists of earlier years and of send months, the
// send-month mark and its check, opinions and items found by the values read.
#include "maintenance/AjustesLicitacao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Fixture: a client working on 2017 and six procurements, two of 2016, one of 2015 and three of
// 2017, differing in status code, send mark, price registry and kind of works. Each value tuple is
// appended to one shared column list.
class AjustesLicitacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("INSERT INTO CADCLI (MEXER) VALUES ('2017')");
        const char* lic = "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANO, DATAE, COMP, MODLIC, ENVIOTCE, LICIT, "
                          "REGISTROPRECO, EXECUCAO_OBRA) VALUES ";
        for (const char* v : {"(1, '1/2016', '1', 2016, '2016-05-01', 3, 'PP01', NULL, 'PREGAO', 'N', NULL)",
                              "(2, '2/2016', '2', 2016, '2016-06-01', 4, 'PP01', NULL, 'PREGAO', 'N', NULL)",
                              "(3, '3/2015', '3', 2015, '2015-06-01', 0, 'DI01', '00', 'DISPENSA', 'N', NULL)",
                              "(4, '4/2017', '4', 2017, '2017-01-10', 1, 'CON7', '05', 'OBRA', 'N', NULL)",
                              "(5, '5/2017', '5', 2017, '2017-02-10', 3, 'LEIL', NULL, 'LEILAO', 'S', '3')",
                              "(6, '6/2017', '6', 2017, '2017-03-10', 2, 'PE01', NULL, 'PREGAO', 'S', NULL)"})
            db.exec(QString::fromUtf8(QByteArray(lic) + v));
    }
    test::TestDatabase db;
};

QStringList numeros(const std::vector<LicitacaoLista>& l)
{
    QStringList out;
    for (const auto& x : l)
        out << QString::number(x.NUMLIC);
    return out;
}

TEST_F(AjustesLicitacaoTest, ListsOfEarlierYearsAndOfSendMonths)
{
    const auto ant = listarLicitacoes(db.attachment(), ListaLicitacao::Anteriores);
    // Sorted by modality name: DISPENSA before PREGÃO PRESENCIAL; COMP 4 left out.
    EXPECT_EQ(numeros(ant), (QStringList{"3", "1"}));
    // Status codes come back as text: COMP 3 of procurement 1 reads "Homologada" and COMP 0 of
    // procurement 3 reads "Em Andamento"; PP01 is named by its modality.
    EXPECT_EQ(ant[1].COMP, QStringLiteral("Homologada"));
    EXPECT_EQ(ant[0].COMP, QStringLiteral("Em Andamento"));
    EXPECT_EQ(ant[1].MODALIDADE, QStringLiteral("PREGÃO PRESENCIAL"));
    // The send-month list is expected to hold five of the six, leaving out 2, while Selecao lists
    // all six.
    EXPECT_EQ(numeros(listarLicitacoes(db.attachment(), ListaLicitacao::EnvioMes)), (QStringList{"3", "5", "4", "6", "1"}));
    EXPECT_EQ(listarLicitacoes(db.attachment(), ListaLicitacao::Selecao).size(), 6u);
    EXPECT_EQ(modalidades().size(), 12u);
    EXPECT_EQ(nomeModalidade("TOM6"), QStringLiteral("OBRA TOMADA"));
}

TEST_F(AjustesLicitacaoTest, FilterBoxes)
{
    const auto todas = listarLicitacoes(db.attachment(), ListaLicitacao::Selecao);
    // Applies FiltroLicitacao::aceita in memory to the six rows of the selection list and returns
    // their numbers.
    auto filtrar = [&](const FiltroLicitacao& f) {
        std::vector<LicitacaoLista> out;
        for (const auto& l : todas)
            if (f.aceita(l))
                out.push_back(l);
        return numeros(out);
    };
    FiltroLicitacao f;
    // A number mask holding only blanks and its slash counts as empty; "1/" is then expected to
    // match procurement 1 alone.
    f.numLicit = QStringLiteral("    /    ");
    EXPECT_TRUE(f.vazio());
    f.numLicit = QStringLiteral("1/");
    EXPECT_EQ(filtrar(f), (QStringList{"1"}));
    f = {};
    // Year and modality must both match, which leaves only 5.
    f.ano = QStringLiteral("2017");
    f.modalidade = QStringLiteral("LEILÃO");
    EXPECT_EQ(filtrar(f), (QStringList{"5"}));
    f = {};
    // Text shaped like SQL is matched only as text and finds nothing.
    f.numModalidade = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(filtrar(f).isEmpty());
}

TEST_F(AjustesLicitacaoTest, SendMonthMarks)
{
    // Toggling the opening mark turns empty into "00", and turns "00" back into empty, which is
    // stored as NULL.
    EXPECT_EQ(alternarEnvioAbertura(db.attachment(), 1, QString()), QStringLiteral("00"));
    EXPECT_EQ(db.query("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 1").front().text(0), QStringLiteral("00"));
    EXPECT_EQ(alternarEnvioAbertura(db.attachment(), 1, QStringLiteral("00")), QString());
    EXPECT_TRUE(db.query("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 1").front().isNull(0));

    // Each case first resets row 4 to '07', so a refused month can be seen to leave '07'. Accepted
    // months are padded to two digits ("5" gives "05"), and an empty entry clears the mark.
    const struct {
        const char* entrada;
        const char* gravado; // nullptr: refused
    } casos[] = {{"5", "05"}, {"05", "05"}, {"12", "12"}, {"00", "00"}, {"0", "00"}, {"", ""},
                 {"13", nullptr}, {"-1", nullptr}, {"1A", nullptr}, {"123", nullptr}, {"' OR 1=1 --", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        db.exec("UPDATE CADLIC SET ENVIOTCE = '07' WHERE NUMLIC = 4");
        if (c.gravado) {
            EXPECT_EQ(gravarEnvioMes(db.attachment(), 4, QString::fromUtf8(c.entrada)), QString::fromUtf8(c.gravado));
            // COALESCE turns a NULL into '' so the empty case compares like the others.
            EXPECT_EQ(db.query("SELECT COALESCE(ENVIOTCE, '') FROM CADLIC WHERE NUMLIC = 4").front().text(0).trimmed(),
                      QString::fromUtf8(c.gravado));
        } else {
            // Months outside 1 to 12, signs, letters and three digits all throw with the same
            // text.
            try {
                gravarEnvioMes(db.attachment(), 4, QString::fromUtf8(c.entrada));
                ADD_FAILURE() << "stored";
            } catch (const ErroAjusteLicitacao& e) {
                EXPECT_EQ(e.texto(), QStringLiteral("O Mês deve ser entre 1 e 12"));
            }
            EXPECT_EQ(db.query("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 4").front().text(0), QStringLiteral("07"));
        }
    }
}

TEST_F(AjustesLicitacaoTest, OpinionsAreFoundByTheValuesRead)
{
    // Opinions for procurements 4 (two rows), 5 and 6, which are dated January, February and March
    // of 2017; their document numbers have 11, 10, 14 and 3 characters.
    const char* par = "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) VALUES ";
    for (const char* v : {"(4, 1, 1, '12345678909', 'ANA', 'C')", "(4, 1, 2, '9234567890', 'ANA', 'O')",
                          "(5, 1, 1, '12345678000195', 'JURÍDICO LTDA', 'C')", "(6, 1, 1, '123', 'X', 'C')"})
        db.exec(QString::fromUtf8(QByteArray(par) + v));
    auto lidos = listarPareceres(db.attachment(), 2017, 1);
    ASSERT_EQ(lidos.size(), 3u); // January and February
    EXPECT_EQ(lidos[0].NOME, QStringLiteral("ANA"));
    EXPECT_FALSE(parecerComErro(lidos[0]));
    EXPECT_TRUE(parecerComErro(lidos[1])); // type O and 10 characters
    EXPECT_FALSE(parecerComErro(lidos[2])); // 14 characters
    // The procurement number text "5/2017" narrows the list to its one opinion.
    EXPECT_EQ(listarPareceres(db.attachment(), 2017, 1, QStringLiteral("5/2017")).size(), 1u);
    EXPECT_EQ(listarPareceres(db.attachment(), 2017, 2).size(), 1u);

    // EdicaoParecer pairs the row as read with the new values, and the save finds each row by the
    // values read; sumido's read number is altered so that it finds none.
    EdicaoParecer e{lidos[1], lidos[1]};
    e.novo.PARECERRESPDOC = QStringLiteral("98765432100");
    e.novo.PARECERRESPTPDOC = QStringLiteral("C");
    EdicaoParecer sumido{lidos[0], lidos[0]};
    sumido.lido.PARECERRESPDOC = QStringLiteral("OUTRO");
    // A row not found spoils the whole save.
    EXPECT_THROW(gravarPareceres(db.attachment(), {e, sumido}), ErroAjusteLicitacao);
    // The failed batch kept nothing, not even edit e, whose row still reads as before.
    EXPECT_EQ(listarPareceres(db.attachment(), 2017, 1)[1], lidos[1]);
    // Saved alone, e changes only its own row; the first opinion keeps its number.
    gravarPareceres(db.attachment(), {e});
    const auto depois = listarPareceres(db.attachment(), 2017, 1);
    EXPECT_EQ(depois[0].PARECERRESPDOC, QStringLiteral("12345678909"));
    EXPECT_EQ(depois[1].PARECERRESPDOC, QStringLiteral("98765432100"));
    EXPECT_EQ(depois[1].PARECERRESPTPDOC, QStringLiteral("C"));
}

TEST_F(AjustesLicitacaoTest, ItemsTakeOnlyExistingBudgetLines)
{
    db.exec("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (70, 1)");
    db.exec("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA) VALUES (4, 1, '1', 'P1', 99)");
    db.exec("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA) VALUES (4, 2, '1', 'P2', 70)");
    db.exec("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA) VALUES (5, 1, '1', 'P3', 70)"); // price registry, works 3
    db.exec("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, FICHA) VALUES (6, 1, '1', 'P4', 70)"); // price registry
    // A price registry without kind of works must not stop the list.
    db.exec("UPDATE CADLIC SET EXECUCAO_OBRA = '' WHERE NUMLIC = 6");
    // Four items are inserted and three are expected in the list.
    const auto itens = listarItensLicitacao(db.attachment());
    ASSERT_EQ(itens.size(), 3u);
    FiltroLicitacao f;
    f.ano = QStringLiteral("2017");
    f.modalidade = QStringLiteral("LEILAO");
    // With year 2017 and modality "LEILAO", the first item is expected to be refused and the third
    // accepted.
    EXPECT_FALSE(itemAceito(f, itens[0]));
    EXPECT_TRUE(itemAceito(f, itens[2]));
    EXPECT_TRUE(fichaExiste(db.attachment(), 70));
    EXPECT_FALSE(fichaExiste(db.attachment(), 99));

    // The new row copies the first item. FICHA 98 does not exist in DESDIS and is refused with a
    // message, while 70 with element 30 is stored.
    LinhaItemLicitacao novo = itens[0];
    novo.FICHA = 98;
    try {
        gravarItemLicitacao(db.attachment(), itens[0], novo);
        ADD_FAILURE() << "stored";
    } catch (const ErroAjusteLicitacao& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Número de Ficha não Existe"));
    }
    novo.FICHA = 70;
    novo.ELEMENTO = QStringLiteral("30");
    gravarItemLicitacao(db.attachment(), itens[0], novo);
    EXPECT_EQ(db.query("SELECT FICHA || '|' || ELEMENTO FROM CADPROLIC WHERE ITEM = 1 AND NUMLIC = 4").front().text(0),
              QStringLiteral("70|30"));
    // The row as first read is gone now.
    EXPECT_THROW(gravarItemLicitacao(db.attachment(), itens[0], novo), ErroAjusteLicitacao);
}

} // namespace
