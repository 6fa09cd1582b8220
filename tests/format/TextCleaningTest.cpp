/*
 * Checks the text-cleaning helpers through a table of function pointers, inputs and exact UTF-8
 * outputs, run by one parameterized test. Separate tests pin that SemAcentos keeps the length,
 * IsCarac's yes or no answer, and arredonda's rounding of doubles.
 */
#include "format/TextCleaning.h"

#include <gtest/gtest.h>

using namespace vestra::format;

namespace {

struct TextCase {
    // All helpers share the QString(const QString&) signature, so one table can call any of them.
    QString (*fn)(const QString&);
    const char* name;
    const char* input;    // UTF-8
    const char* expected; // UTF-8
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name << " [" << c.input << "]"; }

class TextCleaning : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCleaning, Cleans)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.fn(QString::fromUtf8(c.input)).toUtf8().toStdString(), c.expected);
}

// TIRA_ACENTO folds accented letters only and leaves ordinals, symbols, æ, ø and Ÿ alone.
// SemAcentos replaces each listed symbol with a blank and & with E, and passes letters outside its
// list through. TIRACARACTER upper-cases, folds, drops hyphens, slashes, quotes, backslashes and
// line ends, trims, and halves blank runs in one pass, so three blanks become two. peganumero
// keeps ASCII digits only and drops the Arabic-Indic three.
INSTANTIATE_TEST_SUITE_P(All, TextCleaning, ::testing::Values(
    TextCase{TIRA_ACENTO, "TIRA_ACENTO", "áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ", "aaaaaa AAAAAA eeee EEEE iiii IIII"},
    TextCase{TIRA_ACENTO, "TIRA_ACENTO", "óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇ ñÑ ýÿÝ", "ooooo OOOOO uuuu UUUU cC nN yyY"},
    TextCase{TIRA_ACENTO, "TIRA_ACENTO", "Sant'Ana nº 1ª & Cia. æøŸ", "Sant'Ana nº 1ª & Cia. æøŸ"},

    TextCase{SemAcentos, "SemAcentos", "Sant'Ana & \"Cia\"*?!@#$%´¨^~`", "Sant Ana E  Cia             "},
    TextCase{SemAcentos, "SemAcentos", "àâãá êé í ôõóº° ûúü ç ª", "aaaa ee i ooooo uuu c a"},
    TextCase{SemAcentos, "SemAcentos", "ÀÂÃÁ ÊÉ Í ÔÕÓ ÛÚÜ Ç", "AAAA EE I OOO UUU C"},
    TextCase{SemAcentos, "SemAcentos", "äèìòÄÈÌÒñÑ-/()", "äèìòÄÈÌÒñÑ-/()"}, // not in its list

    TextCase{TIRACARACTER, "TIRACARACTER", "  joão-da  silva/ ", "JOAODA SILVA"},
    TextCase{TIRACARACTER, "TIRACARACTER", "a   b", "A  B"},  // one pass: three blanks become two
    TextCase{TIRACARACTER, "TIRACARACTER", "d'Ávila \"Jr\" c:\\x\r\n", "DAVILA JR C:X"},
    TextCase{TIRACARACTER, "TIRACARACTER", "Ação µ ÿ", "ACAO µ Y"},

    TextCase{TiraEnter, "TiraEnter", "a\r\nb\rc\nd", "abcd"},
    TextCase{DEVOLVECOMTRACO, "DEVOLVECOMTRACO", " a b  c", "_a_b__c"},
    TextCase{peganumero, "peganumero", "12.345-6/a b٣7", "1234567"},
    TextCase{peganumero, "peganumero", "abc", ""}));

TEST(SemAcentos, KeepsTheLength)
{
    const QString s = QString::fromUtf8("Çà&ª º°´¨'\"`");
    EXPECT_EQ(SemAcentos(s).size(), s.size());
}

TEST(IsCarac, AnswersWhetherTheTextHoldsALetterOrBlank)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"12A", true}, {"A12", true}, {"123", false}, {"", false},
        {"1 2", true},   // a blank counts
        {"1*2", true},   // symbols fold to blanks first
        {"1ç", true},    // ç folds to c
        {"1-2", false}, {"1.2", false}, {"12/3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCarac(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Arredonda, RoundsHalvesAwayFromZero)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {0.125, 2, 0.13},   // an exact half in binary
        {-0.125, 2, -0.13},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {1234.5678, 3, 1234.568},
        {2.675, 2, 2.67},   // the binary value lies below the half
        {10.0, 2, 10.0},
        {0.0, 4, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(arredonda(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

} // namespace
