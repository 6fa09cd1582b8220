#pragma once
#include "format/ConversionError.h"
#include <QDate>
#include <QString>

namespace vestra::format {

// The field formatter every remessa field passes through. `tipo` is the field
// kind as the layouts name it (compared exactly, case included), `valor` the
// column's text as the database layer renders it on Brazilian settings
// ("1234,5", "05/03/2017"), `tamanho` the field width.
//
//   "S"            text cut to the width (leading blanks count), then trimmed
//   "N" / "NDIR"   "." and "," removed, zeros on the left / right up to the width;
//                  never cut
//   "V" "Q" "Q_1"  exact decimal with 2 / 3 / 1 places and "." as separator,
//                  zeros on the left up to the width, "-" in the first position
//   "D" "DSBarra"  date as DD/MM/YYYY / DDMMYYYY
//   "DTRACO"       date as YYYY-MM-DD, empty for a blank value
//   "CPFSemPontos" ".", "-", "/", "," removed, zeros on the left up to the width
//   anything else  the value without CR LF pairs
//
// Throws ConversionError when an amount or date cannot be read.
QString Ret(const QString& tipo, const QString& valor, int tamanho);

// The same formatting for values the database layer already holds typed, so
// that the export loop need not render them as text and read them back. Each
// answers false when it cannot stand in for Ret (another kind, a value out of
// range), and the caller then goes through Ret with the text.
//   RetExato: the amount kinds ("V", "Q", "Q_1") for an exact decimal units/10^scale;
//   RetData:  the date kinds ("D", "DSBarra", "DTRACO") for a valid date;
//   RetInteiro: the code kinds ("N", "NDIR") for an integer.
bool RetExato(const QString& tipo, qint64 units, int scale, int tamanho, QString& out);
bool RetInteiro(const QString& tipo, qint64 valor, int tamanho, QString& out);
bool RetData(const QString& tipo, const QDate& data, QString& out);

} // namespace vestra::format
