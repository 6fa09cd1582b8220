// The export loop formats amounts and dates from their typed values; the
// result must be exactly what Ret gives for the text the database layer
// renders for the same value.
#include "db/Decimal.h"
#include "format/Ret.h"

#include <gtest/gtest.h>

using namespace vestra;

namespace {

// The text Row::text renders for a NUMERIC value: decimal comma, trailing
// zeros dropped.
QString rendered(qint64 units, int scale)
{
    // Trailing zeros and then a bare comma are stripped, so a text 12,300 becomes 12,3 and 5,000
    // becomes 5; a leftover -0 becomes 0. The scale > 0 guard keeps integer values whole, so 50000
    // at scale 0 is not stripped to 5.
    QString s = db::Decimal{units, scale}.toString(QChar(','));
    if (scale > 0) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith(','))
            s.chop(1);
        if (s == "-0")
            s = "0";
    }
    return s;
}

TEST(RetTyped, AmountsMatchTheTextPath)
{
    const char* kinds[] = {"V", "Q", "Q_1"};
    const int widths[] = {0, 1, 6, 16};
    // Zero, ±1, values just below and at a half, and the largest 18-digit magnitudes, each tried
    // at every scale from 0 to 6.
    const qint64 edges[] = {0, 1, -1, 5, -5, 49999, 50000, -50000, 44999, 45000, 12345678, -99999999, 999999999999999999LL,
                            -999999999999999999LL};
    std::vector<std::pair<qint64, int>> values;
    for (qint64 u : edges)
        for (int scale = 0; scale <= 6; ++scale)
            values.push_back({u, scale});
    // A fixed seed, so the 3000 amounts are the same on every run. Each unit value lies in [-1e9,
    // 1e9), and its scale is the top four bits mod 7, giving 0 to 6.
    quint64 x = 88172645463325252ULL; // xorshift: many ordinary amounts
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const qint64 u = qint64(x % 2000000000ULL) - 1000000000;
        values.push_back({u, int(x >> 60) % 7});
    }
    for (const char* kind : kinds)
        for (int width : widths)
            for (const auto& [units, scale] : values) {
                QString typed;
                // RetExato must take every amount kind; a false return would send the value
                // through text, which here fails the test.
                ASSERT_TRUE(format::RetExato(kind, units, scale, width, typed));
                EXPECT_EQ(typed, format::Ret(kind, rendered(units, scale), width))
                    << kind << " " << units << "e-" << scale << " width " << width;
            }
}

TEST(RetTyped, DatesMatchTheTextPath)
{
    for (const char* kind : {"D", "DSBarra", "DTRACO"})
        for (const QDate d : {QDate(2017, 1, 1), QDate(2016, 2, 29), QDate(1999, 12, 31), QDate(2017, 10, 5)}) {
            QString typed;
            ASSERT_TRUE(format::RetData(kind, d, typed));
            // The text side gets the date as dd/MM/yyyy, the form the D, DSBarra and DTRACO cases
            // of Ret parse.
            EXPECT_EQ(typed, format::Ret(kind, d.toString("dd/MM/yyyy"), 10)) << kind;
        }
}

TEST(RetTyped, IntegerCodesMatchTheTextPath)
{
    const qint64 values[] = {0, 7, -7, 37, 1234, 123456, -99999, 9000000000LL};
    for (const char* kind : {"N", "NDIR"})
        for (int width : {0, 1, 3, 5, 12})
            for (qint64 v : values) {
                QString typed;
                ASSERT_TRUE(format::RetInteiro(kind, v, width, typed));
                // QString::number writes the minus sign, so negative codes are compared as well.
                EXPECT_EQ(typed, format::Ret(kind, QString::number(v), width)) << kind << " " << v << " width " << width;
            }
}

TEST(RetTyped, OtherKindsAndValuesGoThroughText)
{
    QString out;
    // A false result means the typed formatter declines and the caller must format through text.
    // That happens for an integer kind with RetExato, text or amount kinds with RetInteiro, text
    // with RetData, and an invalid QDate.
    EXPECT_FALSE(format::RetExato("N", 5, 0, 3, out));
    EXPECT_FALSE(format::RetInteiro("S", 5, 3, out));
    EXPECT_FALSE(format::RetInteiro("V", 5, 3, out));
    EXPECT_FALSE(format::RetExato("S", 5, 0, 3, out));
    EXPECT_FALSE(format::RetData("S", QDate(2017, 1, 1), out));
    EXPECT_FALSE(format::RetData("D", QDate(), out));
}

} // namespace
