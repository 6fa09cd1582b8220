#pragma once
#include <QString>

namespace vestra::format {

// A decimal number held as its digits, so that amounts of any size are read,
// rounded and written without passing through binary floating point.
// The value is (negative ? -1 : 1) * digits * 10^-scale.
class ExactNumber {
public:
    // Reads a number written with a decimal comma and no thousands separators:
    // optional blanks, optional sign, digits with an optional comma, an
    // optional exponent ("1,5E-3"), optional blanks. Returns false on anything
    // else, including an empty or blank text.
    static bool parseBrazilian(const QString& text, ExactNumber& out);
    // Reads the output of printf's "%e" and "%f" ("-1.2500000e+02", "3.10").
    static bool parsePoint(const QString& text, ExactNumber& out);

    // Rounds to `decimals` places, halves away from zero.
    ExactNumber rounded(int decimals) const;
    // Fixed-point text with exactly `decimals` places, at least one integer
    // digit, `point` as separator, "-" in front when negative and not zero.
    QString toFixed(int decimals, QChar point = QChar('.')) const;

    bool isZero() const;
    bool isNegative() const { return m_negative && !isZero(); }

private:
    static bool parse(const QString& text, QChar point, ExactNumber& out);

    bool m_negative = false;
    QString m_digits = QStringLiteral("0"); // ASCII digits, no sign, no point
    int m_scale = 0;                        // digits after the point, >= 0
};

} // namespace vestra::format
