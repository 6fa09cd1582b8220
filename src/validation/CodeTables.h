#pragma once
#include <QString>
#include <QStringList>

namespace vestra::validation {

// Code tables of the court that the validation routines test values against.
// Codes are compared as text, exactly as stored.

// Accepted types of credit exclusion: "1" to "12".
inline const QStringList TIPOEXCLU_TCE = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};

// Accepted invoice series types: "1" to "11" and "99".
inline const QStringList TIPOSERIE_TCE = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("99")};

// Financial document types the court accepts ("4" and "12" are not among them).
// Held by the data module; kept here with the other court tables.
inline const QStringList TIPODOCFINAN_TCE = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
    QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
    QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("14"),
    QStringLiteral("15")};

inline bool inCodeTable(const QStringList& table, const QString& code)
{
    return table.contains(code, Qt::CaseSensitive);
}

// Units of measure of the court's table.
inline const QStringList MEDIDA_TCE = {
    QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("5"),
    QStringLiteral("6"), QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
    QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("999")};

// Whether a unit of measure, blanks around it ignored, is one of the court's.
inline bool medidaTCE(const QString& medida) { return inCodeTable(MEDIDA_TCE, medida.trimmed()); }

} // namespace vestra::validation
