#pragma once
#include <QString>

namespace vestra::maintenance {

// Why a typed text cannot be stored as typed in a text column of the
// accounting database, as the message to show; empty when it can. The
// database keeps Windows-1252 text: a character outside that code page would
// come back as '?', so it is refused here rather than changed on the way in.
// `largura` is the column's width in characters (0 for a text blob, which has
// no limit); `campo` names the box as the window labels it.
QString problemaTextoGravado(const QString& campo, const QString& texto, int largura = 0);

} // namespace vestra::maintenance
