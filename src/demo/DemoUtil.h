#pragma once
// Small helpers every area of the demo fills its rows with.
#include "db/Decimal.h"

#include <QString>
#include <QVariant>

namespace vestra::demo {

// A fixed pseudo-random sequence, so two demos of the same year and scale are
// identical.
class Rng {
public:
    explicit Rng(quint32 seed) : m_state(seed) {}
    quint32 next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) & 0xFFFFFF;
    }
    int range(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }
    bool chance(int percent) { return range(1, 100) <= percent; }

private:
    quint32 m_state;
};

// An amount in cents, bound as an exact decimal.
inline QVariant reais(qint64 centavos) { return QVariant::fromValue(db::Decimal{centavos, 2}); }

// Check digits of a CPF from its first nine digits.
inline QString cpfCom(const QString& nove)
{
    QString s = nove;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += s[i].digitValue() * (n + 1 - i);
        const int resto = (soma * 10) % 11;
        s += QString::number(resto == 10 ? 0 : resto);
    }
    return s;
}

// Check digits of a CNPJ from its first twelve digits.
inline QString cnpjCom(const QString& doze)
{
    QString s = doze;
    for (int n = 12; n <= 13; ++n) {
        int soma = 0, peso = n - 7;
        for (int i = 0; i < n; ++i) {
            soma += s[i].digitValue() * peso;
            peso = peso == 2 ? 9 : peso - 1;
        }
        const int resto = soma % 11;
        s += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return s;
}

// "12345678909" as "123.456.789-09".
inline QString cpfFormatado(const QString& cpf)
{
    return cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2);
}

} // namespace vestra::demo
