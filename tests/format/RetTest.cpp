/*
 * Checks Ret, which turns a kind code, a text value and a width into the exact text of one layout
 * field. Each RetCase row goes through one parameterized test that compares the result byte for
 * byte. The suites group the rows into documented examples, text, integer codes, amounts and
 * dates. A second parameterized test feeds malformed values and expects a ConversionError that
 * carries the kind and the value and quotes the value in its message. A last test checks that this
 * error can be caught as std::runtime_error.
 */
#include "format/Ret.h"

#include <gtest/gtest.h>

using vestra::format::ConversionError;
using vestra::format::Ret;

namespace {

// One formatting example: the kind code, the raw UTF-8 value, the requested width and the exact
// text Ret must return.
struct RetCase {
    const char* kind;
    const char* value; // UTF-8
    // Zero and negative widths appear in the rows: for S they give an empty result, and for N, Q_1
    // and DTRACO they mean no padding.
    int width;
    const char* expected;
};

// Lets gtest print a failing parameter as kind, bracketed value and width; the value goes out as
// its UTF-8 bytes.
std::ostream& operator<<(std::ostream& os, const RetCase& c)
{
    return os << c.kind << " [" << c.value << "] " << c.width;
}

class RetFormats : public ::testing::TestWithParam<RetCase> {};

TEST_P(RetFormats, GivesTheLayoutText)
{
    const RetCase& c = GetParam();
    // Both sides are std::string, so a mismatch shows exact bytes; toStdString yields UTF-8, the
    // same encoding as the literals in the table.
    EXPECT_EQ(Ret(QString::fromUtf8(c.kind), QString::fromUtf8(c.value), c.width).toStdString(), c.expected);
}

// Trace of N "1.234,5" at width 8: the point and comma are dropped to give 12345, then zeros on
// the left fill the width to 00012345. DTRACO ignores the width: 0 and 10 give the same date.
INSTANTIATE_TEST_SUITE_P(Examples, RetFormats, ::testing::Values(
    // The documented examples.
    RetCase{"S", "  Prefeitura Municipal", 10, "Prefeitu"},
    RetCase{"N", "37", 5, "00037"},
    RetCase{"N", "1.234,5", 8, "00012345"},
    RetCase{"N", "123456", 4, "123456"},
    RetCase{"V", "1234,5", 16, "0000000001234.50"},
    RetCase{"V", "-12,3", 8, "-0012.30"},
    RetCase{"V", "-5", 5, "-5.00"},
    RetCase{"V", "0", 4, "0.00"},
    RetCase{"V", "0", 6, "000.00"},
    RetCase{"Q", "2,5", 10, "000002.500"},
    RetCase{"DTRACO", "05/03/2017", 10, "2017-03-05"},
    RetCase{"DTRACO", "05/03/2017", 0, "2017-03-05"}));

// The S rows show that the value is cut to the width before it is trimmed: "  abc  " cut to 3 is "
// a", which trims to "a". The width counts characters, so Conceição at 6 stops before the ç. Only
// CR LF pairs are removed, and a lone CR stays. Unknown kinds, lowercase s among them, only lose
// their CR LF pairs and keep blanks, pipes and length.
INSTANTIATE_TEST_SUITE_P(Text, RetFormats, ::testing::Values(
    RetCase{"S", "Prefeitura", 0, ""},
    RetCase{"S", "Prefeitura", -1, ""},
    RetCase{"S", "  abc  ", 3, "a"},
    RetCase{"S", "  abc  ", 20, "abc"},
    RetCase{"S", "Rua A\r\nCentro", 30, "Rua ACentro"},   // CR LF pairs go
    RetCase{"S", "Rua A\rCentro\n", 30, "Rua A\rCentro"}, // single CR stays inside; trailing LF trimmed
    RetCase{"S", "Conceição", 6, "Concei"},
    RetCase{"s", "  a\r\nb  ", 1, "  ab  "},            // kinds are case-sensitive: "s" is unknown
    RetCase{"XYZ", "a|b\r\nc\rd", 1, "a|bc\rd"}));

// N pads with zeros on the left but never cuts, so 123456 at width 4 stays whole. The pad comes
// from the trimmed length, so "37  " at 5 gets three zeros before the untrimmed text. NDIR pads on
// the right. CPFSemPontos keeps digits only, then pads: 11 digits at width 14 get three zeros. An
// empty N at 3 gives 000.
INSTANTIATE_TEST_SUITE_P(Codes, RetFormats, ::testing::Values(
    RetCase{"N", "", 3, "000"},
    RetCase{"N", "12", 0, "12"},
    RetCase{"N", "37  ", 5, "00037  "},  // padding counts the trimmed length; the blanks stay
    RetCase{"NDIR", "37", 5, "37000"},
    RetCase{"NDIR", "1.2,3", 5, "12300"},
    RetCase{"NDIR", "123456", 4, "123456"},
    RetCase{"CPFSemPontos", "529.982.247-25", 11, "52998224725"},
    RetCase{"CPFSemPontos", "529.982.247-25", 14, "00052998224725"},
    RetCase{"CPFSemPontos", "11.222.333/0001-81", 14, "11222333000181"},
    RetCase{"CPFSemPontos", "1,2", 4, "0012"}));

// V writes two decimals with a point, Q three and Q_1 one. The input uses a decimal comma and may
// carry a sign and an exponent. Halves round away from zero on the exact decimal, through four
// places first: 0,00499 gives 0,0050 and then 0.01. The width includes the sign; a value that
// fills it gets the sign in front anyway, and 99,995 at 5 grows to 100.00 rather than being cut. A
// result that rounds to zero carries no sign.
INSTANTIATE_TEST_SUITE_P(Amounts, RetFormats, ::testing::Values(
    RetCase{"V", "1234,56", 7, "1234.56"},     // fills the width: no padding
    RetCase{"V", "-234,56", 7, "-234.56"},     // one spare position takes the sign
    RetCase{"V", "-1234,56", 7, "-1234.56"},   // no spare position: the sign goes in front, no digit is lost
    RetCase{"V", "-1234,56", 3, "-1234.56"},
    RetCase{"V", "1,005", 4, "1.01"},          // halves away from zero
    RetCase{"V", "-1,005", 6, "-01.01"},
    RetCase{"V", "2,675", 4, "2.68"},          // exact decimal, not binary 2.67499...
    RetCase{"V", "0,00499", 4, "0.01"},        // four places first (0,0050), then two
    RetCase{"V", "0,0049", 4, "0.00"},
    RetCase{"V", "-0,001", 5, "00.00"},        // rounds to zero: no sign
    RetCase{"V", "  1234,5  ", 10, "0001234.50"},
    RetCase{"V", "+7", 5, "07.00"},
    RetCase{"V", ",5", 4, "0.50"},
    RetCase{"V", "1,5E2", 8, "00150.00"},
    RetCase{"V", "1,25E-2", 4, "0.01"},
    RetCase{"V", "12345678901234567890,125", 30, "000000012345678901234567890.13"},
    RetCase{"V", "99,995", 5, "100.00"},
    RetCase{"Q", "0,0005", 6, "00.001"},
    RetCase{"Q", "-1234,5678", 12, "-0001234.568"},
    RetCase{"Q_1", "2,25", 5, "002.3"},
    RetCase{"Q_1", "-2,25", 5, "-02.3"},
    RetCase{"Q_1", "7", 0, "7.0"}));

// D normalises to dd/MM/yyyy, padding day and month and trimming blanks; DSBarra drops the
// slashes; DTRACO reorders to yyyy-MM-dd. Empty or blank DTRACO gives an empty result, while the
// same input for D and DSBarra is rejected below.
INSTANTIATE_TEST_SUITE_P(Dates, RetFormats, ::testing::Values(
    RetCase{"D", "05/03/2017", 10, "05/03/2017"},
    RetCase{"D", "5/3/2017", 10, "05/03/2017"},
    RetCase{"D", " 29/02/2016 ", 10, "29/02/2016"},
    RetCase{"DSBarra", "05/03/2017", 8, "05032017"},
    RetCase{"DTRACO", "31/12/2016", 10, "2016-12-31"},
    RetCase{"DTRACO", "", 10, ""},
    RetCase{"DTRACO", "   ", 10, ""}));

// A value Ret must refuse for the kind; the test passes width 10 for every row.
struct BadCase {
    const char* kind;
    const char* value;
};

class RetRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(RetRejects, WithAConversionErrorNamingValueAndKind)
{
    const BadCase& c = GetParam();
    const QString kind = QString::fromUtf8(c.kind);
    const QString value = QString::fromUtf8(c.value);
    try {
        // The result is thrown away; reaching FAIL means Ret accepted the value.
        Ret(kind, value, 10);
        FAIL() << "no error for " << c.kind << " [" << c.value << "]";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.kind(), kind);
        EXPECT_EQ(e.value(), value);
        const QString msg = QString::fromUtf8(e.what());
        EXPECT_TRUE(msg.contains(kind)) << e.what();
        // The message must quote the value between single quotes, so an empty or blank value still
        // shows where it sits.
        EXPECT_TRUE(msg.contains(QLatin1Char('\'') + value + QLatin1Char('\''))) << e.what();
    }
}

// An amount is accepted only with a decimal comma, an optional sign and an optional exponent; a
// thousands point, a decimal point, a second comma, a bare sign, an exponent without digits and a
// currency prefix all fail. Dates must be real dd/MM/yyyy dates: 31/02, a four-digit-year-first
// layout, a two-digit year and a trailing time fail. DTRACO rejects text and month 13 but not the
// empty value.
INSTANTIATE_TEST_SUITE_P(Values, RetRejects, ::testing::Values(
    BadCase{"V", ""},
    BadCase{"V", "   "},
    BadCase{"V", "abc"},
    BadCase{"V", "-"},
    BadCase{"V", "1.234,50"},   // thousands separators are not part of the number format
    BadCase{"V", "1234.5"},     // nor is a decimal point
    BadCase{"V", "12,3,4"},
    BadCase{"V", "1,5E"},
    BadCase{"V", "R$ 10,00"},
    BadCase{"Q", ""},
    BadCase{"Q_1", "x1"},
    BadCase{"D", ""},
    BadCase{"D", "31/02/2017"},
    BadCase{"D", "2017-03-05"},
    BadCase{"D", "05/03/17"},
    BadCase{"DSBarra", "05/03/2017 10:30:00"},
    BadCase{"DSBarra", "   "},
    BadCase{"DTRACO", "abc"},
    BadCase{"DTRACO", "05/13/2017"}));

TEST(RetErrors, AreRuntimeErrors)
{
    // Callers that catch std::runtime_error also catch Ret's conversion errors.
    EXPECT_THROW(Ret(QStringLiteral("V"), QStringLiteral("x"), 5), std::runtime_error);
}

} // namespace
