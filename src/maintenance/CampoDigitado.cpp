/*
 * Checks text typed into a maintenance field before it is stored. Each problema function returns
 * an empty string when the value may be stored, and otherwise a message that names the field and
 * says what to type.
 */
#include "maintenance/CampoDigitado.h"
#include <QRegularExpression>

namespace vestra::maintenance {

bool dataVazia(const QString& texto)
{
    // Any character other than '/', whitespace or '_' makes the box non-empty. Both "__/__/____"
    // and "  /  /    " therefore count as empty, while one typed digit does not.
    for (QChar c : texto)
        if (c != QLatin1Char('/') && !c.isSpace() && c != QLatin1Char('_'))
            return false;
    return true;
}

QDate dataDigitada(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString problemaObrigatorio(const QString& campo, const QString& texto)
{
    if (!texto.trimmed().isEmpty())
        return {};
    return QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(campo);
}

QString problemaInteiro(const QString& campo, const QString& texto)
{
    // Allowing at most nine digits keeps the value inside int range: 999999999 passes, but a tenth
    // digit is refused. The expression is static, so it is built only once.
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString t = texto.trimmed();
    if (t.isEmpty() || inteiro.match(t).hasMatch())
        return {};
    return QStringLiteral("O campo \"%1\" aceita somente números: \"%2\" não é um número inteiro.\n"
                          "Digite apenas algarismos (até 9) ou deixe o campo em branco.")
        .arg(campo, t);
}

QString problemaData(const QString& campo, const QString& texto)
{
    // For example, "31/02/2017" holds digits, so it is not empty, and fromString returns an
    // invalid date for it, so the message is returned.
    if (dataVazia(texto) || dataDigitada(texto).isValid())
        return {};
    return QStringLiteral("A data \"%2\" do campo \"%1\" não é válida.\n"
                          "Digite dia, mês e ano no formato dd/mm/aaaa (por exemplo 31/03/2017) ou deixe o campo em branco.")
        .arg(campo, texto.trimmed());
}

QString problemaMes(const QString& campo, const QString& texto)
{
    static const QRegularExpression mes(QStringLiteral("^(0[1-9]|1[0-2])$"));
    const QString t = texto.trimmed();
    if (t.isEmpty() || mes.match(t).hasMatch())
        return {};
    return QStringLiteral("O campo \"%1\" aceita um mês de 01 a 12: \"%2\" não é um mês.\n"
                          "Digite o mês com dois algarismos (por exemplo 03) ou deixe o campo em branco.")
        .arg(campo, t);
}

} // namespace vestra::maintenance
