#include "format/Ret.h"
#include "format/ExactNumber.h"
#include "format/TextCleaning.h"
#include <QDate>
#include <limits>

namespace vestra::format {

ConversionError::ConversionError(const QString& value, const QString& kind)
    : std::runtime_error(QStringLiteral("Valor '%1' inválido para o campo do tipo %2").arg(value, kind).toStdString())
    , m_value(value)
    , m_kind(kind)
{
}

namespace {

QString trimmed(const QString& s) { return trimBlanks(s); }

QString withoutChars(QString s, const QString& chars)
{
    for (QChar c : chars)
        s.remove(c);
    return s;
}

// Zeros go on until the trimmed text reaches the width; the text itself is
// returned as it is, blanks included, and is never cut.
QString padZeros(QString s, int width, bool left)
{
    const int missing = width - int(trimmed(s).size());
    if (missing > 0) {
        const QString zeros(missing, QChar('0'));
        s = left ? zeros + s : s + zeros;
    }
    return s;
}

// Rounds an exact amount (magnitude and scale) to four places and then to the
// kind's places, half away from zero on the magnitude, and writes the field:
// digits with "." before the decimals, zeros on the left up to the width, the
// sign in the first padding position (or in front when the digits fill the
// width; see padAmount). Integer arithmetic, one allocation: magnitudes below
// 10^18. Every amount of every exported row passes here.
QString amountField(quint64 mag, int scale, int decimals, bool negative, int width)
{
    auto roundTo = [&](int places) {
        if (scale <= places)
            return;
        quint64 div = 1;
        for (int k = places; k < scale; ++k)
            div *= 10;
        const quint64 rest = mag % div;
        mag /= div;
        if (rest * 2 >= div)
            ++mag; // half away from zero, on the magnitude
        scale = places;
    };
    roundTo(4);
    roundTo(decimals);
    const bool neg = negative && mag != 0;
    char16_t rev[48];
    int n = 0;
    for (int k = scale; k < decimals; ++k)
        rev[n++] = u'0';
    do {
        rev[n++] = char16_t(u'0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    while (n < decimals + 1)
        rev[n++] = u'0';
    const int len = n + (decimals > 0 ? 1 : 0);
    const bool padded = len < width;
    const int total = padded ? width : len + (neg ? 1 : 0);
    QString out(total, Qt::Uninitialized);
    QChar* d = out.data();
    int pos = total;
    for (int i = 0; i < n; ++i) {
        if (decimals > 0 && i == decimals)
            d[--pos] = QChar('.');
        d[--pos] = QChar(rev[i]);
    }
    while (pos > 0)
        d[--pos] = QChar('0');
    if (neg)
        d[0] = QChar('-');
    return out;
}

// The common case of an amount: an optional sign, at most 18 digits and a
// decimal comma, as the database layer renders NUMERIC columns. Anything else
// (an exponent, more digits) answers false and takes the general path.
bool fastAmount(const QString& text, int decimals, int width, QString& out)
{
    const QChar* p = text.constData();
    qsizetype i = 0, end = text.size();
    while (i < end && p[i].unicode() <= 0x20)
        ++i;
    while (end > i && p[end - 1].unicode() <= 0x20)
        --end;
    if (i == end)
        return false;
    bool neg = false;
    if (p[i] == QChar('-') || p[i] == QChar('+')) {
        neg = p[i] == QChar('-');
        ++i;
    }
    quint64 mag = 0;
    int digits = 0, scale = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u',' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > 18)
            return false;
        mag = mag * 10 + (c - u'0');
        if (point)
            ++scale;
    }
    if (digits == 0)
        return false;
    out = amountField(mag, scale, decimals, neg, width);
    return true;
}

// Zeros on the left up to the width; the sign takes the first padding zero.
// When the digits already fill the width there is no zero to take, and
// overwriting a digit would change the amount; the field then comes out one
// position longer, as over-long numbers do in every numeric kind.
QString padAmount(QString s, bool negative, int width)
{
    const bool padded = s.size() < width;
    if (padded)
        s.prepend(QString(width - s.size(), QChar('0')));
    if (negative) {
        if (padded)
            s[0] = QChar('-');
        else
            s.prepend(QChar('-'));
    }
    return s;
}

int amountDecimals(const QString& kind)
{
    if (kind == QLatin1String("V"))
        return 2;
    if (kind == QLatin1String("Q"))
        return 3;
    if (kind == QLatin1String("Q_1"))
        return 1;
    return -1;
}

QString formatAmount(const QString& kind, const QString& text, int width, int decimals)
{
    QString field;
    if (fastAmount(text, decimals, width, field))
        return field;
    ExactNumber n;
    if (!ExactNumber::parseBrazilian(text, n))
        throw ConversionError(text, kind);
    // Rounded to four places first and then to the kind's places, as the
    // court files have always been produced.
    const ExactNumber r = n.rounded(4).rounded(decimals);
    const bool negative = r.isNegative();
    QString s = r.toFixed(decimals, QChar('.'));
    if (negative)
        s.remove(0, 1);
    return padAmount(s, negative, width);
}

// Dates as the system's short date format writes them: day/month/year with
// four-digit years; one-digit days and months are accepted, blanks around the
// date are ignored, and nothing may follow it.
bool parseDate(const QString& text, QDate& out)
{
    const QString t = trimmed(text);
    const QStringList parts = t.split(QChar('/'));
    if (parts.size() != 3)
        return false;
    int values[3] = {0, 0, 0};
    const int maxLen[3] = {2, 2, 4};
    const int minLen[3] = {1, 1, 4};
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        if (p.size() < minLen[i] || p.size() > maxLen[i])
            return false;
        for (QChar c : p) {
            if (c < QChar('0') || c > QChar('9'))
                return false;
            values[i] = values[i] * 10 + (c.unicode() - '0');
        }
    }
    const QDate d(values[2], values[1], values[0]);
    if (!d.isValid())
        return false;
    out = d;
    return true;
}

// Day, month and year as digits, in the order and with the separator given:
// the file formats of the court ("dd/mm/yyyy", "ddmmyyyy", "yyyy-mm-dd").
// Written by hand: every date field of every row passes through here.
QString dateDigits(const QDate& d, bool yearFirst, QChar sep)
{
    const int y = d.year(), m = d.month(), day = d.day();
    QChar buf[10];
    int n = 0;
    auto two = [&](int v) {
        buf[n++] = QChar('0' + v / 10);
        buf[n++] = QChar('0' + v % 10);
    };
    auto four = [&](int v) {
        buf[n++] = QChar('0' + (v / 1000) % 10);
        buf[n++] = QChar('0' + (v / 100) % 10);
        buf[n++] = QChar('0' + (v / 10) % 10);
        buf[n++] = QChar('0' + v % 10);
    };
    if (yearFirst) {
        four(y);
        if (!sep.isNull()) buf[n++] = sep;
        two(m);
        if (!sep.isNull()) buf[n++] = sep;
        two(day);
    } else {
        two(day);
        if (!sep.isNull()) buf[n++] = sep;
        two(m);
        if (!sep.isNull()) buf[n++] = sep;
        four(y);
    }
    return QString(buf, n);
}

QDate needDate(const QString& kind, const QString& value)
{
    QDate d;
    if (!parseDate(value, d))
        throw ConversionError(value, kind);
    return d;
}

} // namespace

bool RetExato(const QString& tipo, qint64 units, int scale, int tamanho, QString& out)
{
    const int decimals = amountDecimals(tipo);
    if (decimals < 0 || scale < 0 || scale > 18 || units == std::numeric_limits<qint64>::min())
        return false;
    const quint64 mag = quint64(units < 0 ? -units : units);
    if (mag >= 1000000000000000000ULL)
        return false;
    out = amountField(mag, scale, decimals, units < 0, tamanho);
    return true;
}

bool RetInteiro(const QString& tipo, qint64 valor, int tamanho, QString& out)
{
    const bool left = tipo == QLatin1String("N");
    if (!left && tipo != QLatin1String("NDIR"))
        return false;
    char16_t rev[24];
    int n = 0;
    quint64 mag = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    do {
        rev[n++] = char16_t(u'0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (valor < 0)
        rev[n++] = u'-';
    const int total = qMax(n, tamanho);
    out = QString(total, QChar('0'));
    QChar* d = out.data();
    const int start = left ? total - n : 0;
    for (int i = 0; i < n; ++i)
        d[start + i] = QChar(rev[n - 1 - i]);
    return true;
}

bool RetData(const QString& tipo, const QDate& data, QString& out)
{
    if (!data.isValid())
        return false;
    if (tipo == QLatin1String("D"))
        out = dateDigits(data, false, QChar('/'));
    else if (tipo == QLatin1String("DSBarra"))
        out = dateDigits(data, false, QChar());
    else if (tipo == QLatin1String("DTRACO"))
        out = dateDigits(data, true, QChar('-'));
    else
        return false;
    return true;
}

QString Ret(const QString& tipo, const QString& valor, int tamanho)
{
    QString x = valor;
    if (x.contains(QChar('\r')))
        x.remove(QStringLiteral("\r\n"));

    if (tipo == QLatin1String("S"))
        return trimmed(x.left(qMax(tamanho, 0)));
    if (tipo == QLatin1String("N"))
        return padZeros(withoutChars(valor, QStringLiteral(".,")), tamanho, true);
    if (tipo == QLatin1String("NDIR"))
        return padZeros(withoutChars(valor, QStringLiteral(".,")), tamanho, false);
    if (tipo == QLatin1String("V"))
        return formatAmount(tipo, x, tamanho, 2);
    if (tipo == QLatin1String("Q"))
        return formatAmount(tipo, x, tamanho, 3);
    if (tipo == QLatin1String("Q_1"))
        return formatAmount(tipo, x, tamanho, 1);
    if (tipo == QLatin1String("D"))
        return dateDigits(needDate(tipo, valor), false, QChar('/'));
    if (tipo == QLatin1String("DSBarra"))
        return dateDigits(needDate(tipo, valor), false, QChar());
    if (tipo == QLatin1String("DTRACO")) {
        if (trimmed(valor).isEmpty())
            return QString();
        return dateDigits(needDate(tipo, valor), true, QChar('-'));
    }
    if (tipo == QLatin1String("CPFSemPontos"))
        return padZeros(withoutChars(valor, QStringLiteral(".-/,")), tamanho, true);
    return x;
}

} // namespace vestra::format
