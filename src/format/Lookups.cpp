/*
 * Lookups used by the court exports: the last day of a month, a fixed account-to-category table
 * with two type-dependent overrides, a two-step database search for the movement account behind an
 * investment account, and the builder of LIKE conditions for search boxes. The category table is a
 * function-local static built on first use and only read afterwards. The account search runs both
 * queries in the caller's attachment and transaction, and appends the same open-in-exercise filter
 * to each.
 */
#include "format/Lookups.h"
#include "db/Statement.h"
#include "format/TextCleaning.h"
#include <QDate>
#include <QHash>

namespace vestra::format {

namespace {

bool readInt(const QString& text, int& out)
{
    bool ok = false;
    // toInt fails on an empty or non-numeric text, so a blank month or year reads as failure
    // rather than as 0.
    const int v = trimBlanks(text).toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

QString withoutDashAndDot(QString s)
{
    s.remove(QChar('-'));
    s.remove(QChar('.'));
    return s;
}

// Accounting account -> court asset category.
struct CategoryEntry {
    const char* conta;
    const char* categoria;
};

constexpr CategoryEntry kCategories[] = {
    {"1231105050000000000", "1"},  {"1231101010000000000", "2"},  {"1231101020000000000", "3"},
    {"1231101030000000000", "4"},  {"1231101040000000000", "5"},  {"1231103010000000000", "6"},
    {"1231109000000000000", "7"},  {"1231104020000000000", "8"},  {"1231104030000000000", "9"},
    {"1231105060000000000", "10"}, {"1231101190000000000", "11"}, {"1231101050000000000", "12"},
    {"1231104040000000000", "13"}, {"1231101060000000000", "14"}, {"1231101070000000000", "15"},
    {"1231101080000000000", "16"}, {"1231104050000000000", "17"}, {"1231101990000000000", "18"},
    {"1231102010000000000", "19"}, {"1231103020000000000", "20"}, {"1231101090000000000", "21"},
    {"1231101210000000000", "22"}, {"1231101200000000000", "23"}, {"1231103030000000000", "24"},
    {"1231104060000000000", "25"}, {"1231110000000000000", "26"}, {"1231105010000000000", "27"},
    {"1231105020000000000", "28"}, {"1231199990000000000", "29"}, {"1231105030000000000", "30"},
    {"1231101150000000000", "33"}, {"1231101120000000000", "34"}, {"1231101160000000000", "35"},
    {"1231101130000000000", "36"}, {"1231101170000000000", "38"},
    {"1231104010000000000", "39"}, {"1231101220000000000", "39"}, {"1231104990000000000", "39"},
    {"1232101030000000000", "40"}, {"1232104030000000000", "40"},
    {"1232101010000000000", "41"}, {"1232104010000000000", "41"},
    {"1241100000000000000", "42"},
    {"1242101000000000000", "43"}, {"1242103000000000000", "43"}, {"1242104000000000000", "43"},
    {"1242199000000000000", "43"},
    {"1232105020000000000", "44"}, {"1232105010000000000", "45"}, {"1232105040000000000", "46"},
    {"1232105990000000000", "47"},
    {"1232101130000000000", "48"}, {"1232104130000000000", "48"},
    {"1232101990000000000", "49"}, {"1232104990000000000", "50"},
};

// Accounts whose category depends on the type `t`.
struct CategoryException {
    const char* conta;
    int t;
    const char* categoria;
};

constexpr CategoryException kCategoryExceptions[] = {
    {"1231199990000000000", 636, "39"},
    {"1231101190000000000", 634, "37"},
};

const QHash<QString, QString>& categoryTable()
{
    // Built once: C++ runs the initialisation of a function-local static a single time, even with
    // concurrent first calls. A repeated account would keep the last category inserted.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> h;
        for (const auto& e : kCategories)
            h.insert(QString::fromLatin1(e.conta), QString::fromLatin1(e.categoria));
        return h;
    }();
    return table;
}

// The account is open in the exercise year when it has no closing date or
// closes on or after the year's first day.
const char* const kOpenInExercise =
    " AND (A.DATA_ENCERRA IS NULL OR A.DATA_ENCERRA >= '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)) ";

} // namespace

QString PegaDia(const QString& mes, const QString& ano)
{
    int m = 0;
    if (!readInt(mes, m))
        return QString();
    switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return QStringLiteral("31");
    case 4: case 6: case 9: case 11:
        return QStringLiteral("30");
    case 2: {
        int y = 0;
        if (!readInt(ano, y))
            return QString();
        return QDate::isLeapYear(y) ? QStringLiteral("29") : QStringLiteral("28");
    }
    default:
        return QString();
    }
}

QString Retorna_TipoCategoriaBem(const QString& conta, int t)
{
    const auto& table = categoryTable();
    // The account must match the table text exactly, so a masked or shorter account finds nothing
    // and yields an empty text.
    const auto it = table.constFind(conta);
    if (it == table.constEnd())
        return QString();
    // Overrides are reached only for accounts already in the main table. Both override accounts
    // are there, so 1231199990000000000 gives "39" with t 636 and "29" otherwise.
    for (const auto& e : kCategoryExceptions)
        if (t == e.t && conta == QLatin1String(e.conta))
            return QString::fromLatin1(e.categoria);
    return it.value();
}

QString Retorna_ContaCMovimento(db::Attachment& att, db::Transaction& tra, const QString& codAudesp,
                                const QString& cc)
{
    const QString investment = QStringLiteral(
        "SELECT A.conta, A.contac FROM DESCON A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
        "LEFT JOIN AGENCIA C ON C.AGENCIA = A.AGENCIA WHERE  (A.BALCO LIKE '3114%')  AND A.conta = ? "
        "AND B.codaudesp = ?") + QLatin1String(kOpenInExercise);
    // Step one: cc must itself be an open account of that entity whose BALCO starts with 3114.
    // Otherwise cc is returned as given, minus dashes and points.
    const auto found = db::queryAll(att, tra, investment, {cc, codAudesp});
    if (found.empty())
        return withoutDashAndDot(cc);

    const QString movement = QStringLiteral(
        "SELECT A.conta, A.contac, A.BALCO FROM DESCON A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
        "LEFT JOIN AGENCIA C ON C.AGENCIA = A.AGENCIA WHERE  (A.BALCO NOT LIKE '3114%')  AND A.CONTAC = ? "
        " AND B.codaudesp = ?") + QLatin1String(kOpenInExercise);
    // Step two looks for another open account of the entity with the same CONTAC but a BALCO
    // outside 3114. The query has no ORDER BY, so when several match, the one taken is whichever
    // the database returns first.
    const auto other = db::queryAll(att, tra, movement, {found.front().text(QStringLiteral("CONTAC")), codAudesp});
    if (other.empty())
        return withoutDashAndDot(cc);
    return withoutDashAndDot(other.front().text(QStringLiteral("CONTA")));
}

SearchCondition PESQUISA(const QString& coluna, const QString& texto)
{
    const QStringList parts = texto.split(QChar(';'));
    SearchCondition result;
    const QString test = QStringLiteral(" (Upper(%1) like ?)").arg(coluna);
    for (int i = 0; i < parts.size(); ++i) {
        QString word = parts[i];
        // The last word is not trimmed, so its blanks stay inside its pattern.
        if (i < parts.size() - 1)
            word = trimBlanks(word);
        word = upperWin1252(word);
        if (i > 0)
            result.condition += QStringLiteral(" AND ");
        result.condition += test;
        // Example: "joao;silva" gives two tests joined by AND: the first is bound to the
        // upper-cased "joao" followed by "%", the second to "%" on both sides of "silva". An empty
        // text still yields one test, bound to "%".
        result.values.append(i == 0 ? word + QChar('%') : QChar('%') + word + QChar('%'));
    }
    return result;
}

} // namespace vestra::format
