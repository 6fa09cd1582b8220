/*
 * Reads typed values out of a fetched Row. Each getter looks up its cell in m_cells and returns an
 * empty or zero value for NULL. Otherwise it converts by the column's reported ColumnType. Named
 * getters resolve the index through need, which throws DbError for an unknown name. text renders
 * values with a decimal comma and dd/mm/yyyy dates, and decimal falls back to parsing that text
 * for types that are not numeric.
 */
#include "db/Row.h"

#include "db/DbError.h"
#include "db/Win1252.h"

namespace vestra::db {

namespace {

// dd/mm/yyyy, by hand: QDate::toString goes through the locale machinery and
// every date of every exported row passes here.
QString dateText(const QDate& d)
{
    const int y = d.year(), m = d.month(), day = d.day();
    // Day and month are zero-padded, so day 5 and month 3 give "05/03/". Only the last four digits
    // of the year are written.
    const QChar buf[10] = {QChar('0' + day / 10), QChar('0' + day % 10), QChar('/'), QChar('0' + m / 10), QChar('0' + m % 10), QChar('/'),
                           QChar('0' + (y / 1000) % 10), QChar('0' + (y / 100) % 10), QChar('0' + (y / 10) % 10), QChar('0' + y % 10)};
    return QString(buf, 10);
}

// Floating values as the original layer showed them: up to 15 significant
// digits, decimal comma, no exponent for ordinary magnitudes.
QString doubleText(double v)
{
    // Uses 'g' with 15 significant digits, then swaps the point for a comma: 0.1 gives "0,1".
    QString s = QString::number(v, 'g', 15);
    s.replace(QChar('.'), QChar(','));
    return s;
}

// Numeric values lose trailing zeros after the comma ("12,5", "3"), as the
// original data layer rendered them.
QString decimalText(const Decimal& d)
{
    QString s = d.toString(QChar(','));
    if (d.scale > 0) {
        // Strips trailing zeros and then a bare comma: "12,50" gives "12,5", and "3,00" gives "3".
        while (s.endsWith(QChar('0')))
            s.chop(1);
        if (s.endsWith(QChar(',')))
            s.chop(1);
        if (s == QStringLiteral("-0"))
            s = QStringLiteral("0");
    }
    return s;
}

} // namespace

int Row::indexOf(const QString& name) const
{
    if (!m_columns)
        return -1;
    // Linear search that ignores case. With duplicate names the first column wins, and a row
    // without a column list reports -1.
    for (size_t i = 0; i < m_columns->size(); ++i)
        if ((*m_columns)[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int Row::need(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

bool Row::isNull(int i) const { return m_cells.at(size_t(i)).null; }

QVariant Row::value(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    return c.null ? QVariant() : c.v;
}

QString Row::text(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return QString();
    const Column& col = column(i);
    switch (col.type) {
    case ColumnType::Text:
    case ColumnType::TextBlob:
        return c.v.toString();
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return QString::number(c.v.toLongLong());
    case ColumnType::Numeric:
        return decimalText(c.v.value<Decimal>());
    case ColumnType::Float:
    case ColumnType::Double:
        return doubleText(c.v.toDouble());
    case ColumnType::Date:
        return dateText(c.v.toDate());
    case ColumnType::Time:
        return c.v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case ColumnType::Timestamp: {
        const QDateTime dt = c.v.toDateTime();
        // A timestamp at exactly midnight prints as its date alone.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + QChar(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case ColumnType::Boolean:
        return c.v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Blob:
        return QString::fromLatin1(c.v.toByteArray());
    case ColumnType::Other:
        break;
    }
    // Other, and any type not handled above, falls back to QVariant's own string conversion.
    return c.v.toString();
}

qint64 Row::toInt64(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return 0;
    const Column& col = column(i);
    if (col.type == ColumnType::Numeric)
        return c.v.value<Decimal>().rescaled(0).units;
    if (col.type == ColumnType::Text) {
        bool ok = false;
        const qint64 v = c.v.toString().trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    return c.v.toLongLong();
}

Decimal Row::decimal(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return {};
    const Column& col = column(i);
    switch (col.type) {
    case ColumnType::Numeric:
        return c.v.value<Decimal>();
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return {c.v.toLongLong(), 0};
    default: {
        Decimal d;
        // Other types go through text(): a Double 1.5 renders "1,5", which parse reads as units 15
        // at scale 1. Text that does not parse gives a zero Decimal.
        if (Decimal::parse(text(i), d))
            return d;
        return {};
    }
    }
}

double Row::toDouble(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return 0;
    if (column(i).type == ColumnType::Numeric) {
        const Decimal d = c.v.value<Decimal>();
        // Divides by ten once for each scale digit, so units 1250 at scale 2 gives 12.5.
        double v = double(d.units);
        for (int k = 0; k < d.scale; ++k)
            v /= 10;
        return v;
    }
    return c.v.toDouble();
}

QDate Row::date(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return {};
    if (column(i).type == ColumnType::Timestamp)
        return c.v.toDateTime().date();
    return c.v.toDate();
}

QDateTime Row::timestamp(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return {};
    // A Date column widens to a timestamp at midnight.
    if (column(i).type == ColumnType::Date)
        return QDateTime(c.v.toDate(), QTime(0, 0));
    return c.v.toDateTime();
}

QTime Row::time(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return {};
    if (column(i).type == ColumnType::Timestamp)
        return c.v.toDateTime().time();
    return c.v.toTime();
}

QByteArray Row::bytes(int i) const
{
    const Cell& c = m_cells.at(size_t(i));
    if (c.null)
        return {};
    // Text cells are re-encoded as WIN1252, and anything else is returned as the variant's byte
    // array.
    if (c.v.typeId() == QMetaType::QString)
        return win1252::encode(c.v.toString());
    return c.v.toByteArray();
}

} // namespace vestra::db
