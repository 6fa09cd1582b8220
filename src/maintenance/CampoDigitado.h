#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace vestra::maintenance {

// What the maintenance windows say about a value typed into a field before
// it is stored: the message names the field as the window labels it and says
// what to type; an empty text means the value can be stored. A blank box (or
// a date mask with no digit in it) is fine for all but obrigatorio().

QString problemaObrigatorio(const QString& campo, const QString& texto);
// A whole number (digits, an optional minus sign).
QString problemaInteiro(const QString& campo, const QString& texto);
// A date typed as dd/mm/yyyy.
QString problemaData(const QString& campo, const QString& texto);
// A month as two digits, 01 to 12.
QString problemaMes(const QString& campo, const QString& texto);

// The date of a box that passed problemaData (invalid when blank).
QDate dataDigitada(const QString& texto);
// Whether the box holds nothing but the date mask's separators and blanks.
bool dataVazia(const QString& texto);

} // namespace vestra::maintenance
