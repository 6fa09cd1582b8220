#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::sequences {

// The sequence-update lock: one date per entity (TABEMPRESA.TRAVADIARIO), the
// last day up to which the entity's sequences and ledger are closed. The
// updater and the sequence manager refuse the months it covers.

struct TravaEntidade {
    int empresa = 0;
    QString nome;
    QDate travaDiario;   // invalid when the entity has no lock
};

// Every entity with its lock, in the order the database returns them.
std::vector<TravaEntidade> listarTravas(db::Attachment& att);

// The month list of the lock window: "00 - SEM TRAVA", "01 - JANEIRO", ...
const QStringList& mesesTrava();

// The lock date a month item stands for in exercise year `ano`: the last day
// of the month ("02" in a leap year gives the 29th); none for "00".
QDate dataDaTrava(const QString& mes, int ano);

// The month item ("00".."12") that shows a lock in exercise year `ano`, as the
// guard reads it: a lock of an earlier year closes nothing of this one ("00"),
// a lock of a later year closes all of it ("12").
QString mesDaTrava(const QDate& travaDiario, int ano);

// What "&Salvar" does with a new lock date against the entity's current one.
enum class DecisaoTrava {
    Gravar,      // write at once (same day, earlier, or clearing)
    Perguntar,   // a later lock (or a first one): ask before writing
    Nada,        // no lock and none chosen: nothing happens
};
DecisaoTrava decidirTrava(const QDate& atual, const QDate& nova);

// The question asked before a lock is moved later.
QString perguntaTrava(const QDate& nova, int empresa);

// Writes the entity's lock date (none clears it), only TRAVADIARIO, in one
// transaction of its own; throws on a database error and then changes nothing.
void gravarTrava(db::Attachment& att, int empresa, const QDate& nova);

} // namespace vestra::sequences
