/*
 * Checks whether a typed text can be stored in a Windows-1252 text column, gathering each
 * character outside that code page once (a surrogate pair as one) before checking width, so a text
 * failing both gets the character message.
 */
#include "maintenance/TextoGravavel.h"
#include "db/Win1252.h"

namespace vestra::maintenance {

QString problemaTextoGravado(const QString& campo, const QString& texto, int largura)
{
    QString fora;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A pair is tested as one character and added whole, so a character above the basic plane
        // is listed once and not as two halves; the extra ++i skips the low half.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            if (!fora.contains(texto.mid(i, 2)))
                fora += texto.mid(i, 2);
            ++i;
        } else if (!win1252::canEncode(c) && !fora.contains(c)) {
            fora += c;
        }
    }
    if (!fora.isEmpty())
        return QStringLiteral("O campo %1 contém caracteres que não podem ser gravados: %2\nRetire-os e confirme novamente.")
            .arg(campo, fora);
    // The width is compared with size(), which counts UTF-16 units.
    if (largura > 0 && texto.size() > largura)
        return QStringLiteral("O campo %1 aceita no máximo %2 caracteres; foram informados %3.")
            .arg(campo)
            .arg(largura)
            .arg(texto.size());
    return {};
}

} // namespace vestra::maintenance
