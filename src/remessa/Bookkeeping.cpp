/*
 * Runs three bookkeeping steps on the accounting database. Each step opens one db::Transaction,
 * does all of its writes inside it and commits only at the end. The steps are: moving each
 * entity's ledger lock to the end of the run's month, numbering creditor bank accounts that lack a
 * sequence number, and filling each asset's court identifier from the previous year's database.
 * Callers may pass a BookkeepingFeedback. Its progress callback is told after each row is written,
 * and its message callback is used only by the lock step, after the commit.
 */
#include "remessa/Bookkeeping.h"
#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/Lookups.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <stdexcept>
#include <vector>

namespace vestra::remessa {

namespace {

// Both callbacks are optional, so an empty progress function makes this a no-op.
void report(const BookkeepingFeedback &feedback, int done, int total) {
  if (feedback.progress)
    feedback.progress(done, total);
}

// Last day of the run's month: the date the ledger is locked up to.
QDate lastDayOfMonth(const QString &mes, int ano) {
  // Only the first two characters of `mes` are used, so "03 - Março" gives "03". PegaDia returns
  // the month's last day as text, and an empty answer means the month is invalid.
  const QString m = mes.left(2);
  const QString dia = format::PegaDia(m, QString::number(ano));
  if (dia.isEmpty())
    throw std::invalid_argument("TRAVA_DIARIO_ENTIDADE: invalid month \"" +
                                mes.toStdString() + "\"");
  // For example, "02" and 2024 give QDate(2024, 2, <last day from PegaDia>).
  return QDate(ano, m.trimmed().toInt(), dia.toInt());
}

} // namespace

void TRAVA_DIARIO_ENTIDADE(db::Attachment &conexao, const QString &idpessoa,
                           const QString &mes, int ano,
                           const BookkeepingFeedback &feedback) {
  // The date is computed before the transaction opens, so an invalid month throws before anything
  // is read or written.
  const QDate lock = lastDayOfMonth(mes, ano);
  const int month = lock.month();
  const QString lockText = lock.toString(QStringLiteral("dd/MM/yyyy"));

  db::Transaction tra(conexao);
  const auto entities =
      db::queryAll(conexao, tra,
                   QStringLiteral("SELECT EMPRESA, TRAVA, TRAVADIARIO FROM "
                                  "TABEMPRESA WHERE CODAUDESP = ? "),
                   {idpessoa});

  db::Statement setLock(
      conexao, tra,
      QStringLiteral(
          "UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?"));
  int moved = 0;
  for (const auto &row : entities) {
    // Only the months are compared: a lock left on 31/12 of the previous
    // year stays where it is for every month below December.
    const bool locked = !row.isNull(QStringLiteral("TRAVADIARIO"));
    if (locked && month < row.date(QStringLiteral("TRAVADIARIO")).month())
      continue;
    // Entities without a lock also get one here, but `moved` counts only those whose existing lock
    // was changed.
    setLock.execute(tra, {lock, row.toInt64(QStringLiteral("EMPRESA"))});
    if (locked)
      ++moved;
  }

  // This statement has no WHERE clause, so it clears TRAVA and TRAVADIARIO on every CADCLI row,
  // whatever `idpessoa` is.
  db::execute(
      conexao, tra,
      QStringLiteral(" UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL "));
  // The commit comes before any message, so the user is never told about a lock that a failed
  // commit did not store.
  tra.commit();

  // Told only once the new lock is really stored.
  if (feedback.message) {
    const QString text = QStringLiteral("Trava de segurança contra alterações "
                                        "no DIÁRIO RAZÃO foi alterada até \"") +
                         lockText + QStringLiteral("\"!");
    // The same message is sent once for each previously locked entity that moved, and not at all
    // when `moved` is zero.
    for (int i = 0; i < moved; ++i)
      feedback.message(QStringLiteral("SEGURANÇA SIM-AM"), text);
  }
}

int PREENCHE_SEQCONTACREDOR(db::Attachment &conexao,
                            const BookkeepingFeedback &feedback) {
  db::Transaction tra(conexao);

  // Takes the highest sequence already in use. COALESCE makes unnumbered rows count as 0, and CAST
  // compares the values as integers.
  const auto top = db::queryAll(
      conexao, tra,
      QStringLiteral("SELECT distinct MAX(CAST(COALESCE(A.SEQ_ORDCRO,0) AS "
                     "INTEGER)) AS \"SEQ\" FROM DESFOR_BANCO A "
                     "INNER JOIN desfor B ON B.codif = A.codif "));
  // No result row means numbering starts at 0, so the first account gets 1.
  qint64 seq = top.empty() ? 0 : top.front().toInt64(QStringLiteral("SEQ"));

  const auto pending = db::queryAll(
      conexao, tra,
      QStringLiteral("SELECT DISTINCT A.CODIF, A.BANCO, A.AGENCIA, A.CONTA "
                     "FROM DESFOR_BANCO A "
                     "INNER JOIN desfor B ON B.codif = A.codif WHERE  "
                     "A.SEQ_ORDCRO IS NULL  ORDER BY 1,2,3,4"));
  // Returns before any UPDATE is prepared, with nothing written.
  if (pending.empty())
    return 0;

  // A missing bank, branch or account number is matched as missing, so the
  // account still gets its number instead of losing it to an UPDATE that
  // finds no row. Rows that already carry a number keep it.
  db::Statement number(
      conexao, tra,
      QStringLiteral(
          "UPDATE DESFOR_BANCO Z SET Z.SEQ_ORDCRO = ? WHERE  Z.CODIF = ? "
          " AND Z.BANCO IS NOT DISTINCT FROM ? "
          " AND Z.AGENCIA IS NOT DISTINCT FROM ? "
          " AND Z.CONTA IS NOT DISTINCT FROM ? "
          " AND Z.SEQ_ORDCRO IS NULL"));
  const int total = int(pending.size());
  for (int i = 0; i < total; ++i) {
    const auto &row = pending[size_t(i)];
    // Numbers follow the ORDER BY of CODIF, BANCO, AGENCIA, CONTA. For example, if the highest is
    // 7 and three accounts are pending, they get 8, 9 and 10 in that order.
    ++seq;
    number.execute(tra, {seq, row.value(QStringLiteral("CODIF")),
                         row.value(QStringLiteral("BANCO")),
                         row.value(QStringLiteral("AGENCIA")),
                         row.value(QStringLiteral("CONTA"))});
    report(feedback, i + 1, total);
  }
  tra.commit();
  // This is the count of distinct accounts, not of rows. Duplicate DESFOR_BANCO rows for one
  // account all get the same number.
  return total;
}

int ATUALIZA_PT_CADPAT(db::Attachment &conexao, db::Attachment &conexaoAnt,
                       const BookkeepingFeedback &feedback) {
  // Previous year's assets by (group, plate); the first in group/plate
  // order wins when a pair repeats.
  QHash<QPair<qint64, QString>, qint64> previous;
  {
    // A read-only transaction in its own block, so it ends before the current year's transaction
    // opens.
    db::Transaction traAnt(conexaoAnt, db::Transaction::Mode::ReadOnly);
    db::Statement st(
        conexaoAnt, traAnt,
        QStringLiteral(
            "SELECT CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT FROM PT_CADPAT "
            "ORDER BY CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_PAT"));
    auto cursor = st.open(traAnt);
    while (cursor->next()) {
      const auto &row = cursor->row();
      const QPair<qint64, QString> key(
          row.toInt64(QStringLiteral("CODIGO_GRU_PAT")),
          row.text(QStringLiteral("CHAPA_PAT")));
      // Rows arrive ordered by CODIGO_PAT within each (group, plate), so the lowest code is the
      // one kept.
      if (!previous.contains(key))
        previous.insert(key, row.toInt64(QStringLiteral("CODIGO_PAT")));
    }
  }

  db::Transaction tra(conexao);
  // Pending assets are those whose SEQ_TCE is NULL or empty.
  const auto pending =
      db::queryAll(conexao, tra,
                   QStringLiteral("SELECT CODIGO_PAT, CODIGO_GRU_PAT, "
                                  "CHAPA_PAT, SEQ_TCE FROM PT_CADPAT "
                                  "WHERE COALESCE(SEQ_TCE,'') = '' "));
  if (pending.empty())
    return 0;

  db::Statement setSeq(
      conexao, tra,
      QStringLiteral("UPDATE PT_CADPAT SET SEQ_TCE = ? WHERE CODIGO_PAT = ?"));
  const int total = int(pending.size());
  for (int i = 0; i < total; ++i) {
    const auto &row = pending[size_t(i)];
    const qint64 own = row.toInt64(QStringLiteral("CODIGO_PAT"));
    const QPair<qint64, QString> key(
        row.toInt64(QStringLiteral("CODIGO_GRU_PAT")),
        row.text(QStringLiteral("CHAPA_PAT")));
    // For example, group 3 and plate "0012" with code 45 last year get "45". An asset with no
    // match keeps its own code, so asset 99 gets "99".
    const qint64 code = previous.value(key, own);
    // SEQ_TCE is written as text, so the code is turned into its decimal string.
    setSeq.execute(tra, {QString::number(code), own});
    report(feedback, i + 1, total);
  }
  // Every asset's identifier is stored together or not at all.
  tra.commit();
  return total;
}

} // namespace vestra::remessa
