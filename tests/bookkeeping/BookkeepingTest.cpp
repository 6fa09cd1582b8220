/*
 * Exercises three bookkeeping routines against throwaway databases: TRAVA_DIARIO_ENTIDADE moving
 * an entity's ledger lock to a month end, PREENCHE_SEQCONTACREDOR numbering creditor bank
 * accounts, and ATUALIZA_PT_CADPAT carrying asset identifiers over from the previous year's
 * database. Each fixture seeds its tables in SetUp, calls the routine, then reads the rows back
 * with plain queries. A Recorder captures the captions, texts and progress pairs that the routines
 * report through their feedback callbacks. Failure tests add a check constraint or trigger so that
 * a late write throws, then verify that no earlier write of the same call remains.
 */
#include "remessa/Bookkeeping.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Records what a bookkeeping step showed and how its wait bar moved.
struct Recorder {
  // Caption and text of each notice, in the order shown.
  std::vector<std::pair<QString, QString>> messages;
  // Each (done, total) pair reported to the wait bar, in order.
  std::vector<std::pair<int, int>> progress;

  // Both callbacks capture this, so the Recorder must outlive every call that is given this
  // feedback.
  BookkeepingFeedback feedback() {
    return {
        [this](const QString &caption, const QString &text) {
          messages.emplace_back(caption, text);
        },
        [this](int done, int total) { progress.emplace_back(done, total); }};
  }
};

// Expected text of the notice produced when a lock moves; the cases pass the date already in
// dd/MM/yyyy form.
QString lockMessage(const char *date) {
  return QStringLiteral("Trava de segurança contra alterações no DIÁRIO RAZÃO "
                        "foi alterada até \"") +
         QString::fromLatin1(date) + QStringLiteral("\"!");
}

// ---------------------------------------------------------------- ledger lock

struct LedgerLock : ::testing::Test {
  test::TestDatabase db;
  // The installation row starts with both locks set, so installationLocksCleared can show that a
  // run cleared them. Entity 1 (court code 1234) has no lock, and entity 2 (code 5678) must never
  // be touched by runs for 1234.
  void SetUp() override {
    db.exec("INSERT INTO CADCLI (CLNT1, MEXER, TRAVA, TRAVADIARIO) VALUES "
            "('PREFEITURA', '2017', '31.01.2017', '28.02.2017')");
    db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, "
            "'PREFEITURA', 1234)");
    db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVADIARIO) "
            "VALUES (2, 'CAMARA', 5678, '31.01.2017')");
  }
  // Returns a null QVariant for a NULL column, so it compares equal to a case's missing lock.
  QVariant lockOf(int empresa) {
    const auto rows = db.query(
        "SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", {empresa});
    return rows.at(0).isNull(0) ? QVariant() : QVariant(rows.at(0).date(0));
  }
  // True only when both installation-wide lock columns are NULL.
  bool installationLocksCleared() {
    const auto rows = db.query("SELECT TRAVA, TRAVADIARIO FROM CADCLI");
    return rows.at(0).isNull(0) && rows.at(0).isNull(1);
  }
};

TEST_F(LedgerLock, MovesForwardWithinTheYearComparingMonthsOnly) {
  // The lock moves to the last day of the requested month when the stored lock's month is not
  // after it. For 2017-06-30 and month 03, 6 > 3, so the lock stays; 2017-03-15 with 03 moves to
  // 2017-03-31. Month texts such as "11 - Novembro" are accepted, and February follows the year,
  // giving the 29th in 2016.
  const struct {
    QDate before; // null: no lock yet
    const char *mes;
    int ano;
    QDate after;
    const char *message; // null: nothing shown
  } cases[] = {
      // A lock left on the last day of the previous year stays for any month
      // below December.
      {QDate(2016, 12, 31), "03", 2017, QDate(2016, 12, 31), nullptr},
      {QDate(2016, 12, 31), "11 - Novembro", 2017, QDate(2016, 12, 31),
       nullptr},
      // ...and is moved by a December run, since only months are compared.
      {QDate(2016, 12, 31), "12 - Dezembro", 2017, QDate(2017, 12, 31),
       "31/12/2017"},
      {QDate(2017, 1, 31), "03", 2017, QDate(2017, 3, 31), "31/03/2017"},
      {QDate(2017, 3, 15), "03", 2017, QDate(2017, 3, 31), "31/03/2017"},
      {QDate(2017, 6, 30), "03", 2017, QDate(2017, 6, 30), nullptr},
      {QDate(2017, 1, 31), "04", 2017, QDate(2017, 4, 30), "30/04/2017"},
      {QDate(), "03", 2017, QDate(2017, 3, 31), nullptr},
      {QDate(), "02", 2017, QDate(2017, 2, 28), nullptr},
      {QDate(), "02", 2016, QDate(2016, 2, 29), nullptr},
      {QDate(2016, 1, 31), "02 - Fevereiro", 2016, QDate(2016, 2, 29),
       "29/02/2016"},
  };
  for (const auto &c : cases) {
    const QString label = QString::fromLatin1(c.mes) + "/" +
                          QString::number(c.ano) + " from " +
                          c.before.toString(Qt::ISODate);
    SCOPED_TRACE(label.toStdString());
    // Each case resets entity 1's lock and both installation locks, so no case depends on the one
    // before it.
    db.exec("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1",
            {c.before.isValid() ? QVariant(c.before) : QVariant()});
    db.exec(
        "UPDATE CADCLI SET TRAVA = '31.01.2017', TRAVADIARIO = '31.01.2017'");

    // A fresh Recorder for each case, so the message count belongs to this run only.
    Recorder rec;
    TRAVA_DIARIO_ENTIDADE(db.attachment(), QStringLiteral("1234"),
                          QString::fromLatin1(c.mes), c.ano, rec.feedback());

    EXPECT_EQ(lockOf(1), QVariant(c.after));
    EXPECT_TRUE(installationLocksCleared());
    // A notice appears only when a lock existed before; a first lock (before null) is set
    // silently.
    if (c.message) {
      ASSERT_EQ(rec.messages.size(), 1u);
      EXPECT_EQ(rec.messages[0].first, QStringLiteral("SEGURANÇA SIM-AM"));
      EXPECT_EQ(rec.messages[0].second, lockMessage(c.message));
    } else {
      EXPECT_TRUE(rec.messages.empty());
    }
    EXPECT_EQ(lockOf(2),
              QVariant(QDate(2017, 1, 31))); // other entity untouched
  }
}

// Entity 3 shares court code 1234 with entity 1, so one call must lock both to 2017-05-31,
// whatever each held before.
TEST_F(LedgerLock, EveryEntityWithTheCourtCodeIsLocked) {
  db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TRAVADIARIO) "
          "VALUES (3, 'FUNDO', 1234, '28.02.2017')");
  Recorder rec;
  TRAVA_DIARIO_ENTIDADE(db.attachment(), QStringLiteral("1234"),
                        QStringLiteral("05"), 2017, rec.feedback());
  EXPECT_EQ(lockOf(1), QVariant(QDate(2017, 5, 31)));
  EXPECT_EQ(lockOf(3), QVariant(QDate(2017, 5, 31)));
  // Only the entity that already had a lock is told about the move.
  EXPECT_EQ(rec.messages.size(), 1u);
}

// The CADCLI clear fails after the entity lock was written. The unchanged 2017-01-31 therefore
// shows that both writes are undone together. The empty message list shows that a failed run emits
// no notice.
TEST_F(LedgerLock, FailureLeavesEverythingAsItWasAndShowsNothing) {
  // The installation-wide clear is the last write; make it fail.
  db.exec("ALTER TABLE CADCLI ADD CONSTRAINT CK_TEST_TRAVA CHECK (TRAVADIARIO "
          "IS NOT NULL)");
  db.exec("UPDATE TABEMPRESA SET TRAVADIARIO = '31.01.2017' WHERE EMPRESA = 1");
  Recorder rec;
  EXPECT_THROW(TRAVA_DIARIO_ENTIDADE(db.attachment(), QStringLiteral("1234"),
                                     QStringLiteral("03"), 2017,
                                     rec.feedback()),
               db::DbError);
  EXPECT_EQ(lockOf(1), QVariant(QDate(2017, 1, 31)));
  EXPECT_FALSE(installationLocksCleared());
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(LedgerLock, InvalidMonthChangesNothing) {
  // Month 13, an empty text, letters and 00 are each rejected with std::invalid_argument, and the
  // locks stay as SetUp left them. These calls omit the feedback argument.
  for (const char *mes : {"13", "", "ab", "00"}) {
    SCOPED_TRACE(mes);
    EXPECT_THROW(TRAVA_DIARIO_ENTIDADE(db.attachment(), QStringLiteral("1234"),
                                       QString::fromLatin1(mes), 2017),
                 std::invalid_argument);
    EXPECT_EQ(lockOf(1), QVariant());
    EXPECT_FALSE(installationLocksCleared());
  }
}

// ---------------------------------------------------------- creditor accounts

struct CreditorNumbering : ::testing::Test {
  test::TestDatabase db;
  // Only creditors 10, 20 and 30 are registered; rows for any other CODIF are expected to stay
  // unnumbered.
  void SetUp() override {
    for (int codif : {10, 20, 30})
      db.exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)",
              {codif, QStringLiteral("CREDOR %1").arg(codif)});
  }
  void account(int codif, const QVariant &banco, const QVariant &agencia,
               const QVariant &conta, const QVariant &seq) {
    db.exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, "
            "SEQ_ORDCRO) VALUES (?, ?, ?, ?, ?)",
            {codif, banco, agencia, conta, seq});
  }
  // "CODIF BANCO AGENCIA CONTA=SEQ" per row, in a fixed order.
  QStringList numbers() {
    QStringList out;
    for (const auto &r :
         db.query("SELECT CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO FROM "
                  "DESFOR_BANCO "
                  "ORDER BY CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO"))
      out << QStringLiteral("%1 %2 %3 %4=%5")
                 .arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4));
    return out;
  }
};

// The highest existing number is 7, so unnumbered accounts get 8 onward in key order.
// 10/104/0001/888 gets 8, 10/341/0200/222 gets 9, 20/001/1234/111 gets 10 and 20/033/-/444 gets
// 11. The two identical 30/237/0100/777 rows share 12. The return of 5 counts accounts, not rows,
// and progress reports one step per account.
TEST_F(CreditorNumbering,
       ContinuesAfterTheHighestNumberInKeyOrderAndIsIdempotent) {
  const QVariant null;
  account(20, "001", "1234", "999", 7);
  account(10, "104", "0001", "555", 3);
  account(30, "237", "0100", "777", null);
  account(20, "001", "1234", "111", null);
  account(10, "341", "0200", "222", null);
  account(10, "104", "0001", "888", null);
  account(30, "237", "0100", "777", null); // the same account twice: one number
  account(20, "033", null, "444", null);   // no branch recorded
  account(99, "001", "0001", "123",
          null); // creditor no longer registered: left alone

  Recorder rec;
  EXPECT_EQ(PREENCHE_SEQCONTACREDOR(db.attachment(), rec.feedback()), 5);
  const QStringList expected = {
      "10 104 0001 555=3",  "10 104 0001 888=8",  "10 341 0200 222=9",
      "20 001 1234 111=10", "20 001 1234 999=7",  "20 033  444=11",
      "30 237 0100 777=12", "30 237 0100 777=12", "99 001 0001 123=",
  };
  EXPECT_EQ(numbers(), expected);
  EXPECT_EQ(rec.progress, (std::vector<std::pair<int, int>>{
                              {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

  // A second run finds nothing to number: it returns 0 and reports no progress.
  Recorder again;
  EXPECT_EQ(PREENCHE_SEQCONTACREDOR(db.attachment(), again.feedback()), 0);
  EXPECT_EQ(numbers(), expected);
  EXPECT_TRUE(again.progress.empty());

  // A new account later continues after the highest number.
  account(30, "999", "0001", "1", null);
  // The new account takes 13, one past the 12 given above.
  EXPECT_EQ(PREENCHE_SEQCONTACREDOR(db.attachment()), 1);
  EXPECT_EQ(db.query("SELECT SEQ_ORDCRO FROM DESFOR_BANCO WHERE CODIF = 30 AND "
                     "BANCO = '999'")
                .at(0)
                .toInt64(0),
            13);
}

// With no numbers at all, numbering starts at 1 and follows key order, not insertion order, so
// creditor 10 gets 1 although it was inserted second.
TEST_F(CreditorNumbering, StartsAtOneWhenNothingIsNumbered) {
  account(20, "001", "1", "2", QVariant());
  account(10, "001", "1", "2", QVariant());
  EXPECT_EQ(PREENCHE_SEQCONTACREDOR(db.attachment()), 2);
  EXPECT_EQ(numbers(), (QStringList{"10 001 1 2=1", "20 001 1 2=2"}));
}

TEST_F(CreditorNumbering, RunsNoUpdateWhenEveryAccountHasANumber) {
  account(10, "001", "1", "2", 1);
  account(20, "001", "1", "2", 2);
  // The trigger makes any UPDATE on DESFOR_BANCO throw, so a passing call proves that no update
  // runs when every account already has a number.
  db.exec("CREATE EXCEPTION E_TEST_NO_UPDATE 'no update expected'");
  db.exec("CREATE TRIGGER T_TEST_NO_UPDATE FOR DESFOR_BANCO BEFORE UPDATE AS "
          "BEGIN EXCEPTION E_TEST_NO_UPDATE; END");
  EXPECT_EQ(PREENCHE_SEQCONTACREDOR(db.attachment()), 0);
  EXPECT_EQ(numbers(), (QStringList{"10 001 1 2=1", "20 001 1 2=2"}));
}

TEST_F(CreditorNumbering, FailureNumbersNothing) {
  account(10, "001", "1", "1", QVariant());
  account(10, "001", "1", "2", QVariant());
  account(10, "001", "1", "3", QVariant());
  // The third number is refused: the first two must not stay behind.
  db.exec("ALTER TABLE DESFOR_BANCO ADD CONSTRAINT CK_TEST_SEQ CHECK "
          "(SEQ_ORDCRO IS NULL OR SEQ_ORDCRO < 3)");
  // The constraint rejects the value 3, so the call throws on the third account, and numbers 1 and
  // 2 are rolled back with it.
  EXPECT_THROW(PREENCHE_SEQCONTACREDOR(db.attachment()), db::DbError);
  EXPECT_EQ(numbers(),
            (QStringList{"10 001 1 1=", "10 001 1 2=", "10 001 1 3="}));
}

// ------------------------------------------------------------------- assets

struct AssetNumbering : ::testing::Test {
  // Two separate databases: the current year's assets are numbered from the previous year's.
  test::TestDatabase current{true, QStringLiteral("ATUAL.FDB")};
  test::TestDatabase previous{true, QStringLiteral("ANTERIOR.FDB")};

  // The previous year holds codes 100 to 103, keyed by group and plate. The current-year rows
  // cover each matching case noted beside them.
  void SetUp() override {
    asset(previous, 100, 1, "A1", QVariant());
    asset(previous, 101, 2, "A1", QVariant());
    asset(previous, 102, 1, "B7", QVariant());
    asset(previous, 103, 4, "C3", QVariant());

    asset(current, 500, 1, "A1", QVariant()); // code changed since last year
    asset(current, 501, 2, "Z9", QVariant()); // new asset
    asset(current, 502, 1, "B7",
          QString("")); // empty identifier counts as missing
    asset(current, 503, 1, "B7", QStringLiteral("77")); // already numbered
    asset(current, 504, 3, "A1", QVariant()); // same plate, other group
    asset(current, 103, 4, "C3", QVariant()); // same code as last year
  }
  // Inserts one asset; seq goes into SEQ_TCE, the identifier being filled.
  static void asset(test::TestDatabase &db, int code, int group,
                    const char *plate, const QVariant &seq) {
    db.exec("INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
            "SEQ_TCE) VALUES (?, ?, ?, ?)",
            {code, group, QString::fromLatin1(plate), seq});
  }
  // Yields CODIGO_PAT=SEQ_TCE for each asset in code order, with an empty right side for NULL.
  QStringList identifiers() {
    QStringList out;
    for (const auto &r : current.query(
             "SELECT CODIGO_PAT, SEQ_TCE FROM PT_CADPAT ORDER BY CODIGO_PAT"))
      out << r.text(0) + "=" + r.text(1);
    return out;
  }
};

// An unnumbered asset takes the code of last year's asset with the same group and plate, else its
// own code. 500 (group 1, A1) gets 100 and 502 (group 1, B7) gets 102. 504 (group 3, A1) finds no
// match and keeps 504. 503 keeps its 77, so 5 assets are numbered.
TEST_F(AssetNumbering, KeepsLastYearsCodeForTheSameGroupAndPlateElseItsOwn) {
  Recorder rec;
  EXPECT_EQ(ATUALIZA_PT_CADPAT(current.attachment(), previous.attachment(),
                               rec.feedback()),
            5);
  const QStringList expected = {"103=103", "500=100", "501=501",
                                "502=102", "503=77",  "504=504"};
  EXPECT_EQ(identifiers(), expected);
  ASSERT_FALSE(rec.progress.empty());
  EXPECT_EQ(rec.progress.back(), std::make_pair(5, 5));

  // The second run numbers nothing and leaves every identifier as it was.
  EXPECT_EQ(ATUALIZA_PT_CADPAT(current.attachment(), previous.attachment()), 0);
  EXPECT_EQ(identifiers(), expected);
}

// Refusing the value 504 makes the whole call throw, and every identifier that call wrote is
// undone; only the 77 present beforehand remains.
TEST_F(AssetNumbering, FailureNumbersNothing) {
  current.exec("ALTER TABLE PT_CADPAT ADD CONSTRAINT CK_TEST_SEQ_TCE CHECK "
               "(SEQ_TCE IS NULL OR SEQ_TCE <> '504')");
  EXPECT_THROW(ATUALIZA_PT_CADPAT(current.attachment(), previous.attachment()),
               db::DbError);
  EXPECT_EQ(identifiers(),
            (QStringList{"103=", "500=", "501=", "502=", "503=77", "504="}));
}

} // namespace
