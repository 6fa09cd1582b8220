/*
 * Tests TMSG writing into CdsLogErros and the court code tables. Records are appended in call
 * order and stamped by an injected clock. An observer is told after each append but not when a
 * whole list is assigned. Description and fix are cut at 5000 UTF-16 units without splitting a
 * surrogate pair, and the file name is cut at 50. Three code tables are checked for exact
 * membership. fixedClock makes DATA and HORA fully predictable, milliseconds included.
 */
#include "validation/CdsLogErros.h"
#include "validation/CodeTables.h"
#include "validation/TMSG.h"
#include <gtest/gtest.h>

using namespace vestra::validation;

namespace {
// Carries 120 ms, so the HORA comparison below also checks that milliseconds are kept.
const QDateTime kStamp(QDate(2017, 3, 31), QTime(14, 5, 9, 120));
// Every Log call made with this clock is stamped with kStamp.
TMSG::Clock fixedClock() { return [] { return kStamp; }; }
} // namespace

TEST(TMSGLog, AppendsStampedRecordsInCallOrder)
{
    CdsLogErros log;
    TMSG msg(log, fixedClock());
    // The last argument becomes LINHA, and the text with a CR must be stored unchanged.
    msg.Log("ResponsavelModulo", "CPF do Contador não informado.", "MÓDULO Vestra - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 1)", 3);
    msg.Log("LeiAto", "Zeta", "R2", 1);
    msg.Log("ResponsavelModulo", "Alfa", "R3", 2);

    ASSERT_EQ(log.size(), 3);
    const LogRecord& r = log.records()[0];
    EXPECT_EQ(r.ARQUIVO, "ResponsavelModulo");
    EXPECT_EQ(r.LINHA, 3);
    EXPECT_EQ(r.DESCRICAO, "CPF do Contador não informado.");
    EXPECT_EQ(r.RESOLVER, "MÓDULO Vestra - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 1)");
    EXPECT_EQ(r.DATA, kStamp.date());
    EXPECT_EQ(r.HORA, kStamp.time());
    // Never sorted: the order is the order of the calls.
    EXPECT_EQ(log.records()[1].ARQUIVO, "LeiAto");
    EXPECT_EQ(log.records()[2].DESCRICAO, "Alfa");
}

TEST(TMSGLog, ObserverSeesEveryRecordAsAppended)
{
    CdsLogErros log;
    std::vector<std::pair<QString, int>> seen;
    // Captures the log's size at the moment the observer is called. A size of 1 on the first call
    // shows the record is stored before the observer runs.
    log.setObserver([&](const LogRecord& r) {
        seen.emplace_back(r.DESCRICAO.left(5), log.size());
    });
    TMSG msg(log, fixedClock());
    // 6000 units, over the 5000 limit, so the observer sees the cut text.
    msg.Log("A", QString(6000, u'x'), "r", 1);
    msg.Log("A", "segundo", "r", 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(QString("xxxxx"), 1)); // already stored (and cut) when told
    EXPECT_EQ(seen[1], std::make_pair(QString("segun"), 2));

    // Loading a file is not logging: the observer stays silent.
    log.assign({LogRecord{}});
    EXPECT_EQ(seen.size(), 2u);
}

TEST(TMSGLog, ClearStartsAnEmptyLog)
{
    CdsLogErros log;
    TMSG msg(log, fixedClock());
    msg.Log("A", "d", "r", 1);
    log.clear();
    EXPECT_TRUE(log.isEmpty());
}

struct CutCase {
    int descricaoLength;
    int expectedLength;
};

class TextCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCut, DescriptionAndFixAreCutAt5000)
{
    const CutCase c = GetParam();
    CdsLogErros log;
    TMSG msg(log, fixedClock());
    // 'é' is a single UTF-16 unit, so size() counts characters. For example, 5001 gives 5000.
    const QString text = QString(c.descricaoLength, u'é');
    msg.Log("A", text, text, 1);
    EXPECT_EQ(log.records()[0].DESCRICAO.size(), c.expectedLength);
    EXPECT_EQ(log.records()[0].RESOLVER.size(), c.expectedLength);
    EXPECT_EQ(log.records()[0].DESCRICAO, text.left(c.expectedLength));
}

INSTANTIATE_TEST_SUITE_P(Lengths, TextCut,
                         ::testing::Values(CutCase{0, 0}, CutCase{4999, 4999}, CutCase{5000, 5000},
                                           CutCase{5001, 5000}, CutCase{12000, 5000}));

// Worked example: 4999 + 2 (emoji) + 1 = 5002 units. Cutting at 5000 would keep only the emoji's
// high half, so the cut falls back to 4999 and drops the emoji and the "b".
TEST(TextCutEdge, NeverSplitsASurrogatePairAndCutsArquivoAt50)
{
    // 4999 letters followed by a character outside the basic plane: its two
    // halves straddle the limit, so the whole character goes.
    const QString text = QString(4999, u'a') + QString::fromUtf8("😀") + "b";
    CdsLogErros log;
    TMSG msg(log, fixedClock());
    // An 80-character file name is stored as its first 50 characters.
    msg.Log(QString(80, u'L'), text, "r", 1);
    EXPECT_EQ(log.records()[0].DESCRICAO, QString(4999, u'a'));
    EXPECT_EQ(log.records()[0].ARQUIVO, QString(50, u'L'));
}

struct TableCase {
    const char* table;
    const QStringList* codes;
    QStringList members;
    QStringList outsiders;
};

class CodeTables : public ::testing::TestWithParam<TableCase> {};

// QStringList equality also checks order. inCodeTable matches exact text, so "01", " 1" and the
// empty text are all outside even though they look like members.
TEST_P(CodeTables, HoldExactlyTheCourtCodes)
{
    const TableCase& c = GetParam();
    EXPECT_EQ(*c.codes, c.members) << c.table;
    for (const QString& code : c.members)
        EXPECT_TRUE(inCodeTable(*c.codes, code)) << c.table << " " << code.toStdString();
    for (const QString& code : c.outsiders)
        EXPECT_FALSE(inCodeTable(*c.codes, code)) << c.table << " " << code.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Court, CodeTables,
    ::testing::Values(
        TableCase{"TIPOEXCLU_TCE", &TIPOEXCLU_TCE, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
                  {"0", "13", "99", "01", " 1", ""}},
        TableCase{"TIPOSERIE_TCE", &TIPOSERIE_TCE, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "99"},
                  {"0", "12", "98", "099", ""}},
        TableCase{"TIPODOCFINAN_TCE", &TIPODOCFINAN_TCE,
                  {"1", "2", "3", "5", "6", "7", "8", "9", "10", "11", "13", "14", "15"},
                  {"4", "12", "16", "0", "05", ""}}));
