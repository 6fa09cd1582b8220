/*
 * Tests the lock-date helpers. They turn a month code and exercise year into that month's last
 * day, and pick the month code shown for a stored lock date. They also decide whether a new lock
 * date needs confirmation. Against the fixture database, the test checks that writing a lock
 * changes only the TRAVADIARIO column of the row it names.
 */
#include "SequenciasFixture.h"
#include "sequences/Trava.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::sequences;

namespace {

TEST(Trava, MonthItemsAndDates)
{
    // An invalid QDate in a case means no lock date, which is what the "00" and empty month codes
    // must give.
    struct Case { const char* mes; int ano; QDate data; };
    const Case cases[] = {
        {"02", 2016, QDate(2016, 2, 29)}, // leap exercise year
        {"02", 2017, QDate(2017, 2, 28)},
        {"04", 2017, QDate(2017, 4, 30)},
        {"12", 2017, QDate(2017, 12, 31)},
        {"00", 2017, QDate()},
        {"", 2017, QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataDaTrava(c.mes, c.ano), c.data) << c.mes << " " << c.ano;
    // Thirteen entries with March at index 3 fit one leading entry before the twelve months.
    EXPECT_EQ(mesesTrava().size(), 13);
    EXPECT_EQ(mesesTrava()[3], QStringLiteral("03 - MARÇO"));
}

// The lock's year is compared with the exercise year before its month is used, so only a same-year
// date shows its own month.
TEST(Trava, MonthShownFollowsTheGuardsYearRule)
{
    EXPECT_EQ(mesDaTrava(QDate(2017, 3, 31), 2017), "03");
    EXPECT_EQ(mesDaTrava(QDate(), 2017), "00");
    EXPECT_EQ(mesDaTrava(QDate(2016, 3, 31), 2017), "00"); // an earlier year's lock closes nothing of this one
    EXPECT_EQ(mesDaTrava(QDate(2018, 1, 31), 2017), "12"); // a later year's closes all of it
}

// decidirTrava(current, new) asks only when the new date is later, or when a date is set where
// none was. An earlier date, the same date or clearing (invalid new) writes directly, and two
// invalid dates do nothing.
TEST(Trava, MovingLaterAsksTheRestDoesNot)
{
    const QDate abr(2017, 4, 30), mai(2017, 5, 31), mar(2017, 3, 31);
    EXPECT_EQ(decidirTrava(abr, mai), DecisaoTrava::Perguntar);
    EXPECT_EQ(decidirTrava(abr, mar), DecisaoTrava::Gravar);
    EXPECT_EQ(decidirTrava(abr, abr), DecisaoTrava::Gravar);
    EXPECT_EQ(decidirTrava(abr, QDate()), DecisaoTrava::Gravar);
    EXPECT_EQ(decidirTrava(QDate(), mar), DecisaoTrava::Perguntar);
    EXPECT_EQ(decidirTrava(QDate(), QDate()), DecisaoTrava::Nada);
    // The question formats the date as dd/MM/yyyy and keeps a trailing space after the company
    // number.
    EXPECT_EQ(perguntaTrava(mai, 1),
              QStringLiteral("Deseja realmente travar a geração de sequências até a data 31/05/2017 para a Empresa 1 "));
}

class TravaDb : public test::SequenciasFixture {};

TEST_F(TravaDb, WritesOnlyTheEntitysLockDate)
{
    // Both companies start with different TRAVA and TRAVADIARIO values, so the checks below can
    // tell which column a write changed.
    exec("UPDATE TABEMPRESA SET TRAVA = '2017-01-31', TRAVADIARIO = '2017-04-30' WHERE EMPRESA IN (1, 2)");
    gravarTrava(att(), 1, QDate(2017, 5, 31));
    gravarTrava(att(), 2, QDate());
    const auto t = listarTravas(att());
    // Company 1 now holds May and company 2 is cleared by the invalid date, while TRAVA keeps its
    // January value on both rows.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].travaDiario, QDate(2017, 5, 31));
    EXPECT_FALSE(t[1].travaDiario.isValid());
    EXPECT_EQ(query("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVA = '2017-01-31'")[0].toInt64(0), 2);
}

} // namespace
