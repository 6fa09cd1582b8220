/*
 * Implements the fixed-point Decimal: rendering to text, parsing text, rescaling with rounding,
 * and equality across scales, all in qint64 arithmetic.
 */
#include "db/Decimal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vestra::db {

QString Decimal::toString(QChar decimalPoint) const
{
    const bool negative = units < 0;
    // Work on the magnitude as unsigned so that the smallest qint64 survives.
    quint64 mag = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(mag);
    if (scale > 0) {
        // Pads to scale+1 digits so one digit stays before the point: units 5 at scale 2 gives
        // "005", then "0,05".
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, QChar('0')) + digits;
        digits.insert(digits.size() - scale, decimalPoint);
    }
    return negative ? QChar('-') + digits : digits;
}

bool Decimal::parse(const QString& input, Decimal& out)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QChar('-') || text[0] == QChar('+')) {
        negative = text[0] == QChar('-');
        ++i;
    }
    qint64 value = 0;
    int scale = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(',') || c == QChar('.')) {
            if (point)
                return false;
            point = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        // Refuses, before multiplying, any digit string that could overflow qint64. Each digit
        // after the point raises the scale, so "12,50" gives units 1250 at scale 2.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        value = value * 10 + (c.unicode() - '0');
        anyDigit = true;
        if (point)
            ++scale;
    }
    if (!anyDigit)
        return false;
    out.units = negative ? -value : value;
    out.scale = scale;
    return true;
}

qint64 Decimal::pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale == scale)
        return *this;
    if (newScale > scale)
        return {units * pow10(newScale - scale), newScale};
    // Shrinking divides by a power of ten: 1255 at scale 2 to scale 1 gives q 125 and r 5. Since
    // 5*2 >= 10, the result is 126, and -1255 likewise gives -126.
    const qint64 div = pow10(scale - newScale);
    qint64 q = units / div;
    const qint64 r = units % div;
    // Half away from zero.
    if (std::llabs(r) * 2 >= div)
        q += units < 0 ? -1 : 1;
    return {q, newScale};
}

bool Decimal::operator==(const Decimal& o) const
{
    // Compares at the larger scale, so 1,5 and 1,50 are equal.
    const int s = std::max(scale, o.scale);
    return rescaled(s).units == o.rescaled(s).units;
}

} // namespace vestra::db
