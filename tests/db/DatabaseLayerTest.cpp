/*
 * Exercises the database layer against a scratch database. Each DbLayer test starts from table T,
 * which has one column per SQL type. A test writes rows through bound parameters, literal SQL or
 * EXECUTE BLOCK, then reads them back through the row accessors by name or index. Besides
 * round-tripping values, the tests fix the Brazilian text rendering of numbers and dates,
 * Windows-1252 storage, reuse of one prepared statement, error codes, rollback of an uncommitted
 * transaction and cursor streaming. Two free tests cover the Win1252 codec and the SQL script
 * splitter on their own.
 */
#include "db/DbError.h"
#include "db/SqlScript.h"
#include "db/Statement.h"
#include "db/Win1252.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vestra;
using vestra::db::Decimal;

namespace {

struct DbLayer : ::testing::Test {
    test::TestDatabase db{false};
    void SetUp() override
    {
        // The columns pair similar types on purpose: N9 has scale 3, so a scale-1 Decimal must be
        // rescaled on the way in, and TXT and BIN are text and binary blobs.
        db.exec("CREATE TABLE T ("
                " ID INTEGER NOT NULL PRIMARY KEY,"
                " SI SMALLINT, BI BIGINT,"
                " N2 NUMERIC(18,2), N4 NUMERIC(15,4), N9 NUMERIC(9,3),"
                " D DOUBLE PRECISION, F FLOAT,"
                " C CHAR(6), V VARCHAR(60),"
                " DT DATE, TS TIMESTAMP, TM TIME,"
                " B BOOLEAN, TXT BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0)");
    }
};

TEST_F(DbLayer, EveryColumnTypeRoundTripsThroughBoundParameters)
{
    const QString accents = QStringLiteral("Ação às Ruas — São João 'aspas' €");
    QByteArray binary;
    // The bytes repeat every 251 values and include zeros, so any truncation, shift or text
    // conversion of the blob shows up in the byte comparison.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i % 251));
    // Decimal is units plus scale, so {-123456789012345, 2} is -1234567890123.45 and {12345, 4} is
    // 1.2345. The text is repeated 5000 times so the TXT blob is far longer than the VARCHAR.
    db.exec("INSERT INTO T (ID, SI, BI, N2, N4, N9, D, F, C, V, DT, TS, TM, B, TXT, BIN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {1, -7, qlonglong(9000000000LL), QVariant::fromValue(Decimal{-123456789012345LL, 2}),
             QVariant::fromValue(Decimal{12345, 4}), QVariant::fromValue(Decimal{5, 1}), 2.5, 0.25,
             QStringLiteral("ab"), accents, QDate(2017, 3, 1), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)),
             QTime(8, 5, 0), true, accents.repeated(5000), binary});
    const auto rows = db.query("SELECT * FROM T");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    // "si" is lower case while the column is SI, so name lookup must ignore case.
    EXPECT_EQ(r.toInt64("si"), -7);
    EXPECT_EQ(r.toInt64("BI"), 9000000000LL);
    EXPECT_EQ(r.decimal("N2"), (Decimal{-123456789012345LL, 2}));
    EXPECT_EQ(r.decimal("N9").units, 500); // 0,5 stored at scale 3
    EXPECT_EQ(r.decimal("N9").scale, 3);
    EXPECT_EQ(r.text("C"), QStringLiteral("ab    ")); // CHAR padding kept
    EXPECT_EQ(r.text("V"), accents);
    EXPECT_EQ(r.date("DT"), QDate(2017, 3, 1));
    EXPECT_EQ(r.timestamp("TS"), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(r.time(r.indexOf("TM")), QTime(8, 5, 0));
    EXPECT_TRUE(r.value("B").toBool());
    EXPECT_EQ(r.text("TXT"), accents.repeated(5000));
    EXPECT_EQ(r.bytes(r.indexOf("BIN")), binary);
}

TEST_F(DbLayer, TextRendersAsOnBrazilianSettings)
{
    db.exec("INSERT INTO T (ID, N2, N4, D, DT, TS, BI) VALUES (1, 1234.50, 0.0500, 1.25, '01.03.2017', '02.03.2017 00:00:00', -3)");
    db.exec("INSERT INTO T (ID, N2, TS) VALUES (2, -0.07, '02.03.2017 14:05:09')");
    db.exec("INSERT INTO T (ID, N2) VALUES (3, 100.00)");
    const auto rows = db.query("SELECT * FROM T ORDER BY ID");
    ASSERT_EQ(rows.size(), 3u);
    // Each case names a row index from the ORDER BY ID result, a column, and the exact text()
    // rendering expected.
    struct Case { size_t row; const char* col; const char* expected; };
    const Case cases[] = {
        {0, "N2", "1234,5"},            // decimal comma, no thousands separator
        {0, "N4", "0,05"},
        {0, "D", "1,25"},
        {0, "DT", "01/03/2017"},
        {0, "TS", "02/03/2017"},        // time omitted at midnight
        {0, "BI", "-3"},
        {1, "N2", "-0,07"},
        {1, "TS", "02/03/2017 14:05:09"},
        {1, "DT", ""},                  // NULL as empty text
        {2, "N2", "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows[c.row].text(QString::fromLatin1(c.col)), QString::fromUtf8(c.expected)) << c.col << " row " << c.row;
}

TEST_F(DbLayer, TextIsStoredAsWindows1252)
{
    db.exec("INSERT INTO T (ID, V) VALUES (1, ?)", {QStringLiteral("çãé")});
    // Casting to OCTETS returns the stored bytes, so the assertions show each accented letter took
    // one byte while still counting as one character.
    const auto rows = db.query("SELECT CAST(V AS VARCHAR(60) CHARACTER SET OCTETS) AS RAW, CHAR_LENGTH(V) AS L FROM T");
    EXPECT_EQ(rows[0].bytes(0), QByteArray("\xE7\xE3\xE9"));
    EXPECT_EQ(rows[0].toInt64("L"), 3);
}

// One statement is prepared once and executed 100 times. Odd i binds NULL to V, so COUNT(V) is 50.
// SUM(N2) is (1+…+100)/100 = 50.50, which text() renders as "50,5" with the trailing zero dropped.
TEST_F(DbLayer, PreparedOnceExecutedManyWithNulls)
{
    db::Transaction tra(db.attachment());
    db::Statement ins(db.attachment(), tra, "INSERT INTO T (ID, V, N2) VALUES (?, ?, ?)");
    for (int i = 1; i <= 100; ++i)
        ins.execute(tra, {i, i % 2 ? QVariant() : QVariant(QString::number(i)), QVariant::fromValue(Decimal{i, 2})});
    tra.commit();
    const auto rows = db.query("SELECT COUNT(*), COUNT(V), SUM(N2) FROM T");
    EXPECT_EQ(rows[0].toInt64(0), 100);
    EXPECT_EQ(rows[0].toInt64(1), 50);
    EXPECT_EQ(rows[0].text(2), QStringLiteral("50,5"));
}

TEST_F(DbLayer, ParametersAreNeverSplicedIntoTheStatement)
{
    db.exec("INSERT INTO T (ID, V) VALUES (1, 'x')");
    // The quote-laden string is bound as one value, so it is compared literally and matches no
    // row.
    const auto rows = db.query("SELECT COUNT(*) FROM T WHERE V = ?", {QStringLiteral("x' OR '1'='1")});
    EXPECT_EQ(rows[0].toInt64(0), 0);
    // Text compared against numbers and dates is converted by the server.
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM T WHERE ID = ?", {QStringLiteral("1")})[0].toInt64(0), 1);
}

TEST_F(DbLayer, ErrorsCarryCodeAndSqlState)
{
    db.exec("INSERT INTO T (ID) VALUES (1)");
    try {
        db.exec("INSERT INTO T (ID) VALUES (1)");
        FAIL() << "duplicate key accepted";
    } catch (const db::DbError& e) {
        // A second insert with the same primary key must surface the server's numeric code and
        // SQLSTATE, not only a message.
        EXPECT_EQ(e.gdsCode(), 335544665L); // unique key violation
        EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
        EXPECT_TRUE(e.message().contains("PRIMARY", Qt::CaseInsensitive));
    }
    EXPECT_THROW(db.query("SELECT NOPE FROM T"), db::DbError);
}

// The transaction leaves scope without commit(), so the insert made through it must not be visible
// afterwards.
TEST_F(DbLayer, UncommittedTransactionRollsBack)
{
    {
        db::Transaction tra(db.attachment());
        db::execute(db.attachment(), tra, "INSERT INTO T (ID) VALUES (1)");
    }
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM T")[0].toInt64(0), 0);
}

TEST_F(DbLayer, CursorStreamsAndColumnsAreCaseInsensitive)
{
    // EXECUTE BLOCK fills IDs 0 to 4999 on the server in one call, so the cursor has to fetch many
    // rows.
    db.exec("EXECUTE BLOCK AS DECLARE I INT = 0; BEGIN WHILE (I < 5000) DO BEGIN INSERT INTO T (ID) VALUES (:I); I = I + 1; END END");
    db::Transaction tra(db.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(db.attachment(), tra, "SELECT ID AS Codigo FROM T ORDER BY ID");
    auto cur = st.open(tra);
    qint64 sum = 0, n = 0;
    while (cur->next()) {
        sum += cur->row().toInt64("codigo");
        ++n;
    }
    EXPECT_EQ(n, 5000);
    // The sum of 0..4999 is 4999·5000/2 = 12,497,500. A skipped or repeated row would change it.
    EXPECT_EQ(sum, 4999LL * 5000 / 2);
    // The alias renames the column, so the row knows only Codigo, in any case, and not ID.
    EXPECT_FALSE(cur->row().hasColumn("ID"));
}

TEST_F(DbLayer, MissingDatabaseRaisesIoError)
{
    db::ConnectionParams p = db.params();
    // The path points into the test database's folder at a file that is never created, so the
    // Attachment constructor must throw.
    p.database = db.dir() + "/NOPE.FDB";
    try {
        db::Attachment att(p);
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.gdsCode(), 335544344L);
    }
}

TEST(Win1252, EncodesTheCodePageAndReplacesTheRest)
{
    int lost = 0;
    // The euro, Š, ç and Ç have Windows-1252 bytes. The arrow has none, becomes '?' and is counted
    // once in lost. The first four bytes then decode back to the original text.
    const QByteArray b = win1252::encode(QStringLiteral("€ŠçÇ→x"), &lost);
    EXPECT_EQ(b, QByteArray("\x80\x8A\xE7\xC7?x"));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(win1252::decode(b.left(4)), QStringLiteral("€ŠçÇ"));
}

TEST(SqlScript, SplitsOnTerminatorsOutsideQuotesAndComments)
{
    // The splitter must ignore ';' inside comments and quoted strings, and the doubled quote in
    // 'a''b;'. After SET TERM it splits on '^' instead. The SET TERM lines yield no parts, and
    // parts come back without their terminator or leading comment.
    const auto parts = db::splitSqlScript(
        "-- comment; here\nCREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n/* ; */ INSERT INTO A VALUES ('a''b;');\n"
        "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;");
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1], "INSERT INTO A VALUES ('a''b;')");
    EXPECT_EQ(parts[2], "CREATE PROCEDURE P AS BEGIN EXIT; END");
}

} // namespace

namespace {

// Each execution of a prepared statement must see its own values: a key and
// its value must never be crossed between executions.
TEST_F(DbLayer, EachExecutionBindsItsOwnValues)
{
    db.exec("EXECUTE BLOCK AS DECLARE I INT = 1; BEGIN WHILE (I <= 5) DO BEGIN INSERT INTO T (ID) VALUES (:I); I = I + 1; END END");
    {
        db::Transaction tra(db.attachment());
        db::Statement upd(db.attachment(), tra, "UPDATE T SET BI = ? WHERE ID = ? AND SI IS NULL");
        // Updating in the order 5,2,4,1,3 with BI from 100 upward gives ID5=100, ID2=101, ID4=102,
        // ID1=103, ID3=104. Read back by ID, that is the expected list.
        const int order[] = {5, 2, 4, 1, 3};
        qint64 n = 100;
        for (int id : order)
            upd.execute(tra, QVariantList{QVariant::fromValue(n++)} + QVariantList{QVariant::fromValue(qlonglong(id))});
        tra.commit();
    }
    const auto rows = db.query("SELECT ID, BI FROM T ORDER BY ID");
    const qint64 expected[] = {103, 101, 104, 102, 100};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[size_t(i)].toInt64(1), expected[i]) << "ID " << (i + 1);
}

} // namespace
