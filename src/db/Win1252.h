#pragma once
#include <QByteArray>
#include <QString>

namespace vestra {

// Windows-1252, the character set of the accounting database and of every file
// the court receives. Kept as our own table so that the result never depends on
// which codecs the Qt build happens to carry.
namespace win1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'; when `lost` is given it is set to
// the number of characters replaced.
QByteArray encode(const QString& text, int* lost = nullptr);
bool canEncode(QChar c);
} // namespace win1252

} // namespace vestra
