#pragma once
#include <QString>
#include <QVariantList>

namespace vestra::db {
class Attachment;
class Transaction;
} // namespace vestra::db

namespace vestra::format {

// Last day of a month as two digits ("31", "30", "28"/"29" for February);
// empty when the month is not 1 to 12. `mes` and `ano` are numbers as text
// ("2", "02", "2016").
QString PegaDia(const QString& mes, const QString& ano);

// The court's asset category of a 19-digit accounting account, or an empty
// text when the account has none. `t` selects the two special cases the court
// gives for accounts 1231199990000000000 (636) and 1231101190000000000 (634).
QString Retorna_TipoCategoriaBem(const QString& conta, int t);

// The account to report for account `cc` of the entity whose court code is
// `codAudesp`, without "-" and ".". An open account whose ledger account
// starts with 3114 (an investment) is reported through the entity's other open
// account with the same bank current-account number, when there is one.
QString Retorna_ContaCMovimento(db::Attachment& att, db::Transaction& tra, const QString& codAudesp,
                                const QString& cc);

// A search-window condition and the values for its "?" markers.
struct SearchCondition {
    QString condition;
    QVariantList values;
};

// Builds the condition of a search box: the text is split at ";", the first
// word must start the column's value and every further word must occur in it,
// compared in upper case. The words travel as bound values; `coluna` is
// written into the SQL as given, so it must be a column name chosen by the
// program, never typed by the user.
SearchCondition PESQUISA(const QString& coluna, const QString& texto);

} // namespace vestra::format
