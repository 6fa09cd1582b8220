#pragma once
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace vestra::db {

// Exact fixed-point number as Firebird stores NUMERIC/DECIMAL: an integer and a
// scale (digits after the point). Amounts never go through double.
struct Decimal {
    qint64 units = 0;
    int scale = 0;

    // Rendered with a decimal comma and no thousands separator, keeping every
    // digit of the scale ("12,50", "-0,05", "7").
    QString toString(QChar decimalPoint = QChar(',')) const;
    // Accepts "1234,5", "1234.5", "-0,05", "+7"; no thousands separators.
    static bool parse(const QString& text, Decimal& out);
    // Same value at another scale, rounding half away from zero when it shrinks.
    Decimal rescaled(int newScale) const;
    bool operator==(const Decimal& o) const;
    // 10^n for 0 <= n <= 18.
    static qint64 pow10(int n);
};

} // namespace vestra::db

Q_DECLARE_METATYPE(vestra::db::Decimal)
