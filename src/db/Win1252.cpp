/*
 * Converts between QString and WIN1252 bytes, one character per byte in each direction. Bytes 0x80
 * to 0x9F are looked up in kHigh, and every other byte equals its code point. encode reverses this
 * through toByte and writes '?' for any character with no byte.
 */
#include "db/Win1252.h"

#include <array>

namespace vestra::win1252 {

namespace {
// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined (decoded as themselves, as Windows does).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code point is found
// by a linear search of the 32 table entries, giving -1 when absent.
int toByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[size_t(i)] == u)
            return 0x80 + i;
    return -1;
}
} // namespace

QString decode(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encode(const QString& text, int* lost)
{
    QByteArray out;
    // The text length is an upper bound, since each UTF-16 unit yields at most one byte. "a😀b" has
    // four units but encodes to "a?b", three bytes with lost set to 1.
    out.resize(text.size());
    int missing = 0;
    char* d = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, one '?'
            d[n++] = '?';
            ++missing;
            continue;
        }
        const int b = toByte(c.unicode());
        // A lone surrogate also fails toByte and becomes '?'.
        if (b < 0) {
            d[n++] = '?';
            ++missing;
        } else {
            d[n++] = char(b);
        }
    }
    out.truncate(n);
    if (lost)
        *lost = missing;
    return out;
}

// Surrogate halves report false, since toByte has no byte for them.
bool canEncode(QChar c) { return toByte(c.unicode()) >= 0; }

} // namespace vestra::win1252
