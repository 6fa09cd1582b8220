/*
 * Implements the in-memory comparisons of ModoFiltro. The first four modes map to QString's
 * prefix, suffix, substring and whole-value tests; Curinga translates the LIKE-style pattern into
 * an anchored regular expression.
 */
#include "maintenance/FiltroMemoria.h"

#include <QRegularExpression>

namespace vestra::maintenance {

namespace {

bool casaCuringa(const QString& valor, const QString& padrao, Qt::CaseSensitivity sensivel)
{
    QString re;
    re.reserve(padrao.size() * 2 + 4);
    for (const QChar c : padrao) {
        // Example: "3._%" becomes "3\...*", which anchored matches "3.19" but not "3".
        if (c == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Lets "." and ".*" also cover line breaks, as the % and _ they stand for match any character.
    QRegularExpression::PatternOptions opcoes = QRegularExpression::DotMatchesEverythingOption;
    if (sensivel == Qt::CaseInsensitive)
        opcoes |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression expr(QRegularExpression::anchoredPattern(re), opcoes);
    return expr.match(valor).hasMatch();
}

} // namespace

bool casaFiltro(const QString& valor, const QString& texto, ModoFiltro modo, Qt::CaseSensitivity sensivel)
{
    // The empty text is checked first, so Curinga never builds an expression for it.
    if (texto.isEmpty())
        return true;
    switch (modo) {
    case ModoFiltro::Comeca:
        return valor.startsWith(texto, sensivel);
    case ModoFiltro::Termina:
        return valor.endsWith(texto, sensivel);
    case ModoFiltro::Contem:
        return valor.contains(texto, sensivel);
    case ModoFiltro::Igual:
        return valor.compare(texto, sensivel) == 0;
    case ModoFiltro::Curinga:
        return casaCuringa(valor, texto, sensivel);
    }
    return false;
}

} // namespace vestra::maintenance
