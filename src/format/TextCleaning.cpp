/*
 * Plain-text helpers: character-for-character substitution tables, trimming and upper-casing that
 * stay inside Windows-1252, digit and letter checks, and decimal rounding through exact text.
 * TIRACARACTER chains the others: it removes characters, accents, case and outer blanks, in that
 * order.
 */
#include "format/TextCleaning.h"
#include "format/ExactNumber.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vestra::format {

namespace {

// Replaces each character found in `from` by the character at the same place
// in `to`.
QString mapChars(const QString& texto, const QString& from, const QString& to)
{
    // The text is edited in place, so the length never changes. A character listed twice in `from`
    // takes the replacement at its first position.
    QString out = texto;
    for (QChar& c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

const QString& tiraAcentoFrom()
{
    static const QString s = QString::fromUtf16(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    return s;
}
const QString& tiraAcentoTo()
{
    static const QString s = QString::fromUtf16(u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    return s;
}

const QString& semAcentosFrom()
{
    static const QString s = QString::fromUtf16(u"*?!@#$%´¨^~`\"'&àâãáêéíôõóº°ûúüçªÀÂÃÁÊÉÍÔÕÓÛÚÜÇ");
    return s;
}
const QString& semAcentosTo()
{
    static const QString s = QString::fromUtf16(u"              EaaaaeeiooooouuucaAAAAEEIOOOUUUC");
    return s;
}

} // namespace

QString TIRA_ACENTO(const QString& texto)
{
    return mapChars(texto, tiraAcentoFrom(), tiraAcentoTo());
}

QString SemAcentos(const QString& texto)
{
    return mapChars(texto, semAcentosFrom(), semAcentosTo());
}

QString upperWin1252(const QString& texto)
{
    QString out = texto;
    for (QChar& c : out) {
        // toUpper would turn µ into a Greek capital, which has no Windows-1252 code.
        if (c == QChar(0x00B5)) // micro sign: its capital is Greek
            continue;
        c = c.toUpper();
    }
    return out;
}

QString trimBlanks(const QString& texto)
{
    int b = 0;
    int e = int(texto.size());
    // Any code up to 0x20 counts as blank, so "\t ab\n" gives "ab"; a no-break space (0xA0) is
    // kept.
    while (b < e && texto[b].unicode() <= 0x20)
        ++b;
    while (e > b && texto[e - 1].unicode() <= 0x20)
        --e;
    return texto.mid(b, e - b);
}

QString TIRACARACTER(const QString& texto)
{
    QString s = texto;
    for (QChar c : QString::fromUtf16(u"'\"\\/\r-"))
        s.remove(c);
    // A single left-to-right pass: four blanks become two and three become two, not one.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return trimBlanks(upperWin1252(TIRA_ACENTO(s)));
}

QString TiraEnter(const QString& texto)
{
    QString s = texto;
    s.remove(QChar('\r'));
    s.remove(QChar('\n'));
    return s;
}

QString DEVOLVECOMTRACO(const QString& texto)
{
    QString s = texto;
    s.replace(QChar(' '), QChar('_'));
    return s;
}

QString peganumero(const QString& texto)
{
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QChar('0') && c <= QChar('9'))
            s.append(c);
    return s;
}

bool IsCarac(const QString& texto)
{
    static const QString letras = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz");
    for (QChar c : SemAcentos(texto))
        if (letras.contains(c))
            return true;
    return false;
}

double arredonda(double valor, int decimal)
{
    if (!std::isfinite(valor))
        return valor;
    decimal = qBound(0, decimal, 18);
    char buf[64];
    // The 18 significant digits keep the binary error. 1.005 prints as 1.00499999999999989e+00, so
    // two places give 1.00, not 1.01.
    std::snprintf(buf, sizeof buf, "%.17e", valor); // 18 significant digits
    ExactNumber n;
    // Text that cannot be read returns the input unrounded.
    if (!ExactNumber::parsePoint(QString::fromLatin1(buf), n))
        return valor;
    const QByteArray fixed = n.toFixed(decimal, QChar('.')).toLatin1();
    return std::strtod(fixed.constData(), nullptr);
}

} // namespace vestra::format
