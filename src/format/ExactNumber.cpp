/*
 * Converts decimal text into a sign, a digit string and a count of places after the point, and
 * back, without floating point. parse trims the text, reads the sign, the integer and fraction
 * digits and an optional exponent, then folds the exponent into the scale. rounded works on the
 * digit string with a manual carry, and toFixed rounds first and then lays out the integer and
 * fraction parts. A value is negative only when a minus was read and some digit is non-zero, so
 * "-0" prints as "0".
 */
#include "format/ExactNumber.h"

namespace vestra::format {

namespace {

bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

bool isAsciiDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

// Exponents beyond this cannot come from a value the database renders, and
// would only make the digit string absurdly long.
constexpr int kMaxExponent = 400;

} // namespace

bool ExactNumber::parse(const QString& text, QChar point, ExactNumber& out)
{
    int i = 0;
    int end = int(text.size());
    while (i < end && isBlankOrControl(text[i]))
        ++i;
    while (end > i && isBlankOrControl(text[end - 1]))
        --end;
    if (i == end)
        return false;

    bool negative = false;
    if (text[i] == QChar('-') || text[i] == QChar('+')) {
        negative = text[i] == QChar('-');
        ++i;
    }

    QString intDigits;
    QString fracDigits;
    while (i < end && isAsciiDigit(text[i]))
        intDigits.append(text[i++]);
    if (i < end && text[i] == point) {
        ++i;
        while (i < end && isAsciiDigit(text[i]))
            fracDigits.append(text[i++]);
    }
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return false;

    int exponent = 0;
    if (i < end && (text[i] == QChar('e') || text[i] == QChar('E'))) {
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == QChar('-') || text[i] == QChar('+'))) {
            expNegative = text[i] == QChar('-');
            ++i;
        }
        if (i == end || !isAsciiDigit(text[i]))
            return false;
        while (i < end && isAsciiDigit(text[i])) {
            exponent = exponent * 10 + (text[i].unicode() - '0');
            // Checked on every digit, so the accumulating int never overflows and a long run of
            // exponent digits fails early.
            if (exponent > kMaxExponent)
                return false;
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != end)
        return false;

    ExactNumber n;
    n.m_negative = negative;
    n.m_digits = intDigits + fracDigits;
    // Example: "1,5E-3" gives digits "15", one fraction digit and exponent -3, so scale 4, that is
    // 0.0015. "2,5E3" gives scale -2, so two zeros are appended to make "2500" with scale 0.
    n.m_scale = int(fracDigits.size()) - exponent;
    if (n.m_scale < 0) {
        n.m_digits.append(QString(-n.m_scale, QChar('0')));
        n.m_scale = 0;
    }
    out = n;
    return true;
}

bool ExactNumber::parseBrazilian(const QString& text, ExactNumber& out)
{
    return parse(text, QChar(','), out);
}

bool ExactNumber::parsePoint(const QString& text, ExactNumber& out)
{
    return parse(text, QChar('.'), out);
}

ExactNumber ExactNumber::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    ExactNumber r = *this;
    if (r.m_scale <= decimals) {
        r.m_digits.append(QString(decimals - r.m_scale, QChar('0')));
        r.m_scale = decimals;
        return r;
    }
    // Make sure there is an integer digit to carry into.
    const int needed = r.m_scale + 1;
    if (r.m_digits.size() < needed)
        r.m_digits.prepend(QString(needed - r.m_digits.size(), QChar('0')));
    // Example: 0.995 to 2 places has digits "995" and scale 3, padded to "0995". A cut of 1 keeps
    // "099", and the dropped 5 rounds up, carrying to "100", that is 1.00. Only the first dropped
    // digit decides, which gives halves away from zero on the magnitude.
    const int cut = r.m_scale - decimals;
    const int keepLen = int(r.m_digits.size()) - cut;
    const bool roundUp = r.m_digits[keepLen].unicode() >= '5';
    QString kept = r.m_digits.left(keepLen);
    if (roundUp) {
        int k = keepLen - 1;
        while (k >= 0 && kept[k] == QChar('9')) {
            kept[k] = QChar('0');
            --k;
        }
        if (k >= 0)
            kept[k] = QChar(kept[k].unicode() + 1);
        else
            kept.prepend(QChar('1'));
    }
    r.m_digits = kept;
    r.m_scale = decimals;
    return r;
}

QString ExactNumber::toFixed(int decimals, QChar point) const
{
    const ExactNumber r = rounded(decimals);
    QString digits = r.m_digits;
    if (digits.size() <= r.m_scale)
        digits.prepend(QString(r.m_scale + 1 - digits.size(), QChar('0')));
    QString intPart = digits.left(digits.size() - r.m_scale);
    const QString fracPart = digits.right(r.m_scale);
    int lead = 0;
    // Leading zeros are stripped, but the last integer digit is kept, so 0.5 stays "0.5" and not
    // ".5".
    while (lead < intPart.size() - 1 && intPart[lead] == QChar('0'))
        ++lead;
    intPart = intPart.mid(lead);

    QString result;
    if (r.isNegative())
        result.append(QChar('-'));
    result.append(intPart);
    if (decimals > 0) {
        result.append(point);
        result.append(fracPart);
    }
    return result;
}

bool ExactNumber::isZero() const
{
    for (QChar c : m_digits)
        if (c != QChar('0'))
            return false;
    return true;
}

} // namespace vestra::format
