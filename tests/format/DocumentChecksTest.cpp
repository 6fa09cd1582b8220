#include "format/DocumentChecks.h"

#include <gtest/gtest.h>

using vestra::format::cgc;
using vestra::format::cpf;

namespace {

struct DocCase {
    const char* text;
    bool expected;
};

TEST(Cpf, TestsTheCheckDigits)
{
    const DocCase cases[] = {
        {"529.982.247-25", true},
        {"52998224725", true},
        {" 529 982 247 25 ", true},
        {"111.444.777-35", true},
        {"123.456.789-09", true},
        {"529.982.247-26", false},  // last digit changed
        {"529.982.247-15", false},  // first check digit changed
        {"111.444.777-53", false},  // check digits swapped
        {"52998224", false},        // eight digits
        {"529982247", false},       // nine digits: no check digits to compare
        {"5299822472", false},
        {"", false},
        {"abc", false},
        {"111.111.111-11", true},   // repeated digits are not rejected here
        {"000.000.000-00", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpf(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Cgc, TestsTheCheckDigits)
{
    const DocCase cases[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.444.777/0001-61", true},
        {"00.000.000/0001-91", true},
        {"11.222.333/0001-82", false},  // last digit changed
        {"11.222.333/0001-71", false},  // first check digit changed
        {"11.444.777/0001-16", false},
        {"112223330001", false},        // twelve digits: no check digits
        {"1122233300018", false},
        {"529.982.247-25", false},      // a CPF is not a CNPJ
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cgc(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
