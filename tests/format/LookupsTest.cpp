/*
 * Tests four lookups. PegaDia gives month lengths, and Retorna_TipoCategoriaBem maps accounts to
 * categories. PESQUISA builds a LIKE condition from ';'-separated words, and
 * Retorna_ContaCMovimento maps an investment account to its movement account. PESQUISA is checked
 * as generated text and bound values, then run against a WIN1252 table to show that accents,
 * apostrophes and SQL-like text are matched as data. The account lookup reads seeded CADCLI,
 * TABEMPRESA and DESCON rows inside a read-only transaction.
 */
#include "format/Lookups.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::format;

namespace {

// Months take one or two digits, and 30- and 31-day months need no year. February does, following
// the leap rules: 2016 and 2000 give 29 and 1900 gives 28. Months outside 1..12 or not numeric
// give empty text.
TEST(PegaDia, GivesTheLastDayOfTheMonth)
{
    const struct {
        const char* mes;
        const char* ano;
        const char* expected;
    } cases[] = {
        {"01", "2017", "31"}, {"3", "2017", "31"}, {"05", "2017", "31"}, {"07", "2017", "31"},
        {"08", "2017", "31"}, {"10", "2017", "31"}, {"12", "2017", "31"},
        {"04", "2017", "30"}, {"6", "2017", "30"}, {"09", "2017", "30"}, {"11", "", "30"},
        {"2", "2016", "29"}, {"02", "2017", "28"}, {"02", "2000", "29"}, {"02", "1900", "28"},
        {"13", "2017", ""}, {"0", "2017", ""}, {"", "2017", ""}, {"ab", "2017", ""},
        {"02", "", ""}, // no year: February's length is unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(PegaDia(QString::fromLatin1(c.mes), QString::fromLatin1(c.ano)).toStdString(), c.expected)
            << c.mes << "/" << c.ano;
}

// Accounts are matched as whole 19-digit strings. Two depend on t: 1231199990000000000 gives 29
// unless t is 636, which gives 39. 1231101190000000000 gives 11 unless t is 634, which gives 37.
// Unlisted, short or empty accounts give empty text for any t.
TEST(RetornaTipoCategoriaBem, MapsAccountsToTheCourtCategory)
{
    const struct {
        const char* conta;
        int t;
        const char* expected;
    } cases[] = {
        {"1231105050000000000", 0, "1"},
        {"1231101010000000000", 0, "2"},
        {"1231101170000000000", 0, "38"},
        {"1231104010000000000", 0, "39"},
        {"1231101220000000000", 0, "39"},
        {"1231104990000000000", 0, "39"},
        {"1242199000000000000", 0, "43"},
        {"1232104990000000000", 0, "50"},
        // The two type-dependent accounts.
        {"1231199990000000000", 0, "29"},
        {"1231199990000000000", 636, "39"},
        {"1231199990000000000", 634, "29"},
        {"1231101190000000000", 0, "11"},
        {"1231101190000000000", 634, "37"},
        {"1231101190000000000", 636, "11"},
        // Not in the table: no category, whatever the type.
        {"1231199990000000001", 636, ""},
        {"1231101140000000000", 0, ""},
        {"123110505", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Retorna_TipoCategoriaBem(QString::fromLatin1(c.conta), c.t).toStdString(), c.expected)
            << c.conta << " " << c.t;
}

TEST(Pesquisa, BuildsTheConditionWithTheWordsAsValues)
{
    // Each ';'-separated word adds an upper-cased LIKE with a placeholder, joined by AND. The
    // first word becomes a prefix pattern and later words contain-patterns, all upper-cased and
    // bound rather than spliced into the condition.
    const SearchCondition one = PESQUISA(QStringLiteral("NOME"), QStringLiteral("joao;silva"));
    EXPECT_EQ(one.condition, QStringLiteral(" (Upper(NOME) like ?) AND  (Upper(NOME) like ?)"));
    EXPECT_EQ(one.values, (QVariantList{QStringLiteral("JOAO%"), QStringLiteral("%SILVA%")}));

    // Every word but the last is trimmed.
    const SearchCondition three = PESQUISA(QStringLiteral("A.NOME"), QStringLiteral(" joao ; da ; silva "));
    EXPECT_EQ(three.condition,
              QStringLiteral(" (Upper(A.NOME) like ?) AND  (Upper(A.NOME) like ?) AND  (Upper(A.NOME) like ?)"));
    // So the last word keeps its spaces inside the wildcards: ' silva ' becomes '% SILVA %'.
    EXPECT_EQ(three.values,
              (QVariantList{QStringLiteral("JOAO%"), QStringLiteral("%DA%"), QStringLiteral("% SILVA %")}));

    // Null text still yields one condition, whose '%' matches every non-null name.
    const SearchCondition empty = PESQUISA(QStringLiteral("NOME"), QString());
    EXPECT_EQ(empty.condition, QStringLiteral(" (Upper(NOME) like ?)"));
    EXPECT_EQ(empty.values, (QVariantList{QStringLiteral("%")}));
}

class PesquisaOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The WIN1252 column lets accented names round-trip and go through the database's Upper.
        m_db.exec(QStringLiteral("CREATE TABLE PESSOA_BUSCA (ID INTEGER NOT NULL, "
                                 "NOME VARCHAR(60) CHARACTER SET WIN1252)"));
        const char* names[] = {
            "JOÃO D'ÁVILA SILVA", "joão silva", "Maria d'Ávila", "JOANA SILVA", "SILVA JOÃO", "O'BRIEN",
            "CONCEIÇÃO", "x') OR (1=1",
        };
        int id = 1;
        for (const char* n : names)
            m_db.exec(QStringLiteral("INSERT INTO PESSOA_BUSCA (ID, NOME) VALUES (?, ?)"),
                      {id++, QString::fromUtf8(n)});
    }

    // Appends the generated condition after WHERE and binds its values, returning matching IDs in
    // ID order.
    std::vector<int> search(const char* text)
    {
        const SearchCondition c = PESQUISA(QStringLiteral("NOME"), QString::fromUtf8(text));
        std::vector<int> ids;
        for (const auto& row : m_db.query(QStringLiteral("SELECT ID FROM PESSOA_BUSCA WHERE") + c.condition
                                              + QStringLiteral(" ORDER BY ID"),
                                          c.values))
            ids.push_back(row.toInt(0));
        return ids;
    }

    test::TestDatabase m_db{false};
};

TEST_F(PesquisaOnDatabase, FindsWordsWithApostrophesAndAccents)
{
    const struct {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"joão;silva", {1, 2}},
        {"JOÃO", {1, 2}},
        {"jo;silva", {1, 2, 4}},
        {"maria;d'ávila", {3}},
        {"silva", {5}},
        {";d'ávila", {1, 3}},
        {"o'brien", {6}},
        {"o'", {6}},
        {"conceição", {7}},
        {"x') OR (1=1", {8}},  // taken as a word, not as SQL
        {"zzz", {}},
    };
    // Upper on the column lets 'joão silva' match JOÃO. 'silva' alone finds only the name starting
    // with SILVA. A leading ';' leaves the first pattern as a bare '%', so d'ávila is found
    // anywhere in the name.
    for (const auto& c : cases)
        EXPECT_EQ(search(c.text), c.expected) << c.text;
}

// Entity 1 (court code 1234) has an investment account 100 whose bank
// current account also carries the open movement account 200.
class ContaCMovimento : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CADCLI is reduced to one row with MEXER 2017, the year against which closing dates are
        // judged.
        m_db.exec(QStringLiteral("DELETE FROM CADCLI"));
        m_db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES (?)"), {QStringLiteral("2017")});
        m_db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (?, ?)"), {1, QStringLiteral("1234")});
        m_db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (?, ?)"), {2, QStringLiteral("5678")});
        const struct {
            const char* conta;
            int empresa;
            const char* balco;
            const char* contac;
            const char* encerra; // closing date, or null
        } accounts[] = {
            {"100", 1, "311410000000000", "12345-6", nullptr},  // investment
            {"200", 1, "111110000000000", "12345-6", nullptr},  // its movement account
            {"300", 1, "311410000000000", "99999-9", nullptr},  // investment without movement account
            {"400", 1, "111110000000000", "55555-5", nullptr},  // plain account
            {"500", 1, "311410000000000", "77777-7", nullptr},  // investment whose partner closed last year
            {"510", 1, "111110000000000", "77777-7", "2016-12-31"},
            {"520", 2, "111110000000000", "77777-7", nullptr},  // same bank account, other entity
            {"600", 1, "311410000000000", "12345-6", "2016-06-30"}, // investment closed last year
            {"700", 1, "311410000000000", "88888-8", nullptr},  // partner still open on the first day
            {"710", 1, "111110000000000", "88888-8", "2017-01-01"},
            {"1.234-5", 1, "311410000000000", "44444-4", nullptr}, // punctuated codes
            {"6.789-0", 1, "111110000000000", "44444-4", nullptr},
        };
        for (const auto& a : accounts)
            m_db.exec(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, CONTAC, DATA_ENCERRA) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(a.conta), a.empresa, QString::fromLatin1(a.balco),
                       QString::fromLatin1(a.contac),
                       a.encerra ? QVariant(QDate::fromString(QString::fromLatin1(a.encerra), Qt::ISODate))
                                 : QVariant()});
    }

    // Opens a read-only transaction for each call and hands it to the lookup with the attachment.
    QString lookup(const QString& codAudesp, const QString& cc)
    {
        db::Transaction tra(m_db.attachment(), db::Transaction::Mode::ReadOnly);
        return Retorna_ContaCMovimento(m_db.attachment(), tra, codAudesp, cc);
    }

    test::TestDatabase m_db;
};

// An investment account of the entity with that court code resolves to the open account with BALCO
// 111110000000000 and the same CONTAC. Without such a partner in the same entity, or when the
// investment itself is closed, the input comes back. Results drop punctuation: '1.234-5' gives
// 67890, and the unknown '9.99-9' gives 9999.
TEST_F(ContaCMovimento, ReportsInvestmentsThroughTheirMovementAccount)
{
    const struct {
        const char* codAudesp;
        const char* cc;
        const char* expected;
    } cases[] = {
        {"1234", "100", "200"},
        {"1234", "300", "300"},
        {"1234", "400", "400"},
        {"1234", "500", "500"},
        {"1234", "600", "600"},
        {"1234", "700", "710"},
        {"5678", "100", "100"},  // not this entity's account
        {"1234", "999", "999"},  // unknown account
        {"1234", "1.234-5", "67890"},
        {"1234", "12345", "12345"}, // codes are compared as written, punctuation included
        {"1234", "9.99-9", "9999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookup(QString::fromLatin1(c.codAudesp), QString::fromLatin1(c.cc)).toStdString(), c.expected)
            << c.codAudesp << " " << c.cc;
}

} // namespace
