/*
 * Tests the check digits of CPF and CNPJ numbers with one shared routine: digits are pulled from
 * the text, the body is weighted into a first check digit, and that digit joins the body to weight
 * the second. cpfValido adds the registry's mask and length rules before handing the bare digits
 * to cpf.
 */
#include "format/DocumentChecks.h"
#include "format/TextCleaning.h"
#include <vector>

namespace vestra::format {

namespace {

int digitAt(const QString& d, int i) { return d[i].unicode() - '0'; }

// 11 minus the weighted sum modulo 11; 10 and 11 give 0.
int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    // Example with body 123456789 and the CPF weights: the sum is 210, 210 % 11 is 1, and 11 - 1
    // gives 10, so the digit is 0. The second pass, with that 0 appended, sums 255, remainder 2,
    // digit 9, giving 12345678909.
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

bool checkDigitsMatch(const QString& texto, int bodyLength, const std::vector<int>& firstWeights,
                      const std::vector<int>& secondWeights)
{
    const QString d = peganumero(trimBlanks(texto));
    // The body and both check digits must be there; digits after them are
    // not looked at.
    if (d.size() < bodyLength + 2)
        return false;
    std::vector<int> digits;
    for (int i = 0; i < bodyLength; ++i)
        digits.push_back(digitAt(d, i));
    const int first = checkDigit(digits, firstWeights);
    digits.push_back(first);
    const int second = checkDigit(digits, secondWeights);
    return first == digitAt(d, bodyLength) && second == digitAt(d, bodyLength + 1);
}

} // namespace

bool cpf(const QString& texto)
{
    static const std::vector<int> w1 = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const std::vector<int> w2 = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigitsMatch(texto, 9, w1, w2);
}

bool cpfValido(const QString& texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        d += c;
    }
    // d[0] is read only after the size is known to be eleven, so an empty text never indexes it.
    if (d.size() != 11 || d.count(d[0]) == 11)
        return false;
    return cpf(d);
}

bool cgc(const QString& texto)
{
    static const std::vector<int> w1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const std::vector<int> w2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigitsMatch(texto, 12, w1, w2);
}

} // namespace vestra::format
