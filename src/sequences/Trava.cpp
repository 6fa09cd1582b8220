/*
 * Reads and writes each entity's sequence lock date in TABEMPRESA, and converts between that date
 * and the two-digit month items of the lock window. listarTravas reads every entity in a read-only
 * transaction. dataDaTrava and mesDaTrava map a month item to the last day of that month, and a
 * date back to an item, relative to an exercise year. decidirTrava chooses whether saving writes
 * at once, asks first with the text from perguntaTrava, or does nothing. gravarTrava writes the
 * chosen date in a transaction of its own.
 */
#include "sequences/Trava.h"

#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::sequences {

std::vector<TravaEntidade> listarTravas(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<TravaEntidade> out;
    for (const db::Row& r : db::queryAll(att, tra, QStringLiteral("select empresa, nome, TravaDiario from Tabempresa"))) {
        TravaEntidade t;
        t.empresa = int(r.toInt64(0));
        t.nome = r.text(1).trimmed();
        // A null TravaDiario leaves the default, invalid QDate, which is how "no lock" is
        // represented.
        if (!r.isNull(2))
            t.travaDiario = r.date(2);
        out.push_back(t);
    }
    return out;
}

const QStringList& mesesTrava()
{
    static const QStringList m = {
        QStringLiteral("00 - SEM TRAVA"), QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"),
        QStringLiteral("03 - MARÇO"),     QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),
        QStringLiteral("06 - JUNHO"),     QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),
        QStringLiteral("09 - SETEMBRO"),  QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),
        QStringLiteral("12 - DEZEMBRO"),
    };
    return m;
}

QDate dataDaTrava(const QString& mes, int ano)
{
    bool ok = false;
    // Only the first two characters are parsed, so "03 - MARÇO" gives 3. "00 - SEM TRAVA" gives 0,
    // and any text not starting with a number fails the parse; both return an invalid date.
    const int m = mes.left(2).toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return {};
    const QDate primeiro(ano, m, 1);
    // daysInMonth of the first day yields the last day: month 2 of 2024 gives 29/02/2024.
    return QDate(ano, m, primeiro.daysInMonth());
}

QString mesDaTrava(const QDate& travaDiario, int ano)
{
    // A lock of 31/03/2023 read in exercise 2024 gives "00"; an invalid date does too.
    if (!travaDiario.isValid() || travaDiario.year() < ano)
        return QStringLiteral("00");
    if (travaDiario.year() > ano)
        return QStringLiteral("12");
    // The month is zero-padded to two digits, so April gives "04".
    return QStringLiteral("%1").arg(travaDiario.month(), 2, 10, QChar('0'));
}

DecisaoTrava decidirTrava(const QDate& atual, const QDate& nova)
{
    // With a lock in place, only a strictly later valid date asks first. An equal or earlier date,
    // or an invalid one that clears the lock, is written at once.
    if (atual.isValid())
        return nova.isValid() && nova > atual ? DecisaoTrava::Perguntar : DecisaoTrava::Gravar;
    return nova.isValid() ? DecisaoTrava::Perguntar : DecisaoTrava::Nada;
}

QString perguntaTrava(const QDate& nova, int empresa)
{
    return QStringLiteral("Deseja realmente travar a geração de sequências até a data ") + nova.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" para a Empresa ") + QString::number(empresa) + QStringLiteral(" ");
}

void gravarTrava(db::Attachment& att, int empresa, const QDate& nova)
{
    db::Transaction tra(att);
    db::execute(att, tra, QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?"),
                {nova.isValid() ? QVariant(nova) : QVariant(), empresa});
    // If execute throws, this commit is never reached.
    tra.commit();
}

} // namespace vestra::sequences
