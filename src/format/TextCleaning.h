#pragma once
#include <QString>

namespace vestra::format {

// Small text helpers shared by the validation routines and the maintenance
// windows. They work on the program's QString text; every character they
// produce exists in Windows-1252.

// Accented letters (and ç, ñ, ý, ÿ) become their plain letters; all else stays.
QString TIRA_ACENTO(const QString& texto);
// Character-for-character replacement that keeps the length: symbols and
// quotes become blanks, "&" becomes "E", the Portuguese accented letters and
// the ordinal marks become plain letters.
QString SemAcentos(const QString& texto);
// Cleans a name for comparison: drops quotes, backslash, "/", CR and "-",
// turns each pair of blanks into one (a single pass), removes accents,
// converts to upper case and trims.
QString TIRACARACTER(const QString& texto);
// Removes every CR and LF.
QString TiraEnter(const QString& texto);
// Every blank becomes "_".
QString DEVOLVECOMTRACO(const QString& texto);
// Keeps only the digits 0 to 9.
QString peganumero(const QString& texto);
// True when the text, after SemAcentos, holds a blank or a letter A-Z/a-z;
// false for an empty text. Used to reject lot numbers that are not numbers.
bool IsCarac(const QString& texto);
// `valor` written as fixed-point text with 18 significant digits and `decimal`
// places (halves away from zero), then read back.
double arredonda(double valor, int decimal);

// Blanks and control characters removed at both ends (the trim every text
// helper of the system uses; other Unicode spaces stay).
QString trimBlanks(const QString& texto);

// Upper case that never leaves Windows-1252 (µ has no capital there).
QString upperWin1252(const QString& texto);

} // namespace vestra::format
