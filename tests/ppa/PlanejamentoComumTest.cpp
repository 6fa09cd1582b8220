// The planning files' shared rules: how a plan law's key becomes the
// registry's code, what a blank law key is, and the movement-law column.
#include "remessa/layouts/PlanejamentoComum.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace vestra::remessa::planejamento;

namespace {

LeisPlanejamento registro()
{
    LeisPlanejamento l;
    // The plan law 1 is kept under the plan's first year (2014) with an
    // excluded copy under 2017; the various law 1 shares its key.
    l.incluir(1, TB_PPA, "N", LeiRegistrada{11, "2014", "1"});
    l.incluir(1, TB_PPA, "S", LeiRegistrada{15, "2017", "1"});
    l.incluir(1, TB_DIVERSAS, "N", LeiRegistrada{14, "2014", "4"});
    l.incluir(2, TB_PPA, "N", LeiRegistrada{12, "2017", "3"});
    l.incluir(2, TB_PPA, "N", LeiRegistrada{9, "2014", "3"});
    l.incluir(7, "TABAUTORIZADOR", "N", LeiRegistrada{20, "2016", "62"});
    return l;
}

struct Caso {
    qint64 chave;
    QString tb;
    QString ano;
    int esperado; // 0 = not found
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.chave << " " << c.tb.toStdString() << " " << c.ano.toStdString();
}

class LeiPlanejamentoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(LeiPlanejamentoTest, FindsTheRegistryCode)
{
    const Caso c = GetParam();
    const auto l = registro().lei(c.chave, c.tb, c.ano);
    if (c.esperado == 0)
        EXPECT_FALSE(l.has_value());
    else {
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->codigo, c.esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeiPlanejamentoTest,
    ::testing::Values(
        // Exact year.
        Caso{1, TB_PPA, "2014", 11}, Caso{2, TB_PPA, "2017", 12},
        // A year the registry does not hold: the plan's law from its lowest code, never the excluded copy.
        Caso{1, TB_PPA, "2017", 11}, Caso{1, TB_DIVERSAS, "2017", 14},
        // An exact year is never replaced by a lower code of another year.
        Caso{2, TB_PPA, "2017", 12},
        // The tag is part of the key; other registries keep the exact year.
        Caso{3, TB_PPA, "2017", 0}, Caso{7, "TABAUTORIZADOR", "2017", 0}, Caso{7, "TABAUTORIZADOR", "2016", 20}));

TEST(LeisPlanejamento, WithoutYearTakesTheLowestCode)
{
    const LeisPlanejamento l = registro();
    EXPECT_EQ(l.leiSemAno(2, TB_PPA)->codigo, 9);
    EXPECT_EQ(l.leiSemAno(1, TB_DIVERSAS)->escopo, QStringLiteral("4"));
    EXPECT_FALSE(l.leiSemAno(1, "TABAUTORIZADOR").has_value());
}

TEST(LeisPlanejamento, BlankKeysAndMovementLaw)
{
    for (const char* s : {"", " ", "0", "00"})
        EXPECT_TRUE(chaveEmBranco(QString::fromLatin1(s))) << s;
    for (const char* s : {"1", "10", "A"})
        EXPECT_FALSE(chaveEmBranco(QString::fromLatin1(s))) << s;
    EXPECT_EQ(leiMovimento("1", "12"), QString());
    EXPECT_EQ(leiMovimento("3", "12"), QString());
    EXPECT_EQ(leiMovimento("2", "12"), QStringLiteral("12"));
    EXPECT_EQ(leiMovimento("4", "12"), QStringLiteral("12"));
}

} // namespace
