#pragma once
#include "format/ConversionError.h"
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

} // namespace vestra::format
