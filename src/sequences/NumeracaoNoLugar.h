#pragma once
#include "sequences/Sequencias.h"
#include <QString>

namespace vestra::db { class Attachment; }

namespace vestra::sequences {

// The month, year and entity an option numbers, and where it reports.
struct ContextoNumeracao {
    db::Attachment& att;
    QString IDPESSOA;  // court code of the entity
    QString MEXER;     // exercise year
    QString MES1;      // two-digit month
    SequenciasObserver& obs;
    bool porEventoAutocommit = false;
    Remessa remessa = Remessa::Mensal; // the diary numbers the opening ("00") and closing ("13") periods
};

// Thrown when an earlier month of the same kind still has unnumbered events;
// carries the warning the user sees (routine text followed by the month).
struct LacunaSequencia {
    QString texto;
};

// Numbers the month's events of one in-place option (an Opcao whose tipo is
// NoLugar) in one transaction, committed at the end. Throws LacunaSequencia on
// a gap and db::DbError on a database error; in both cases nothing of the
// option stays written.
ResultadoOpcao numerarNoLugar(Opcao opcao, ContextoNumeracao& ctx);

} // namespace vestra::sequences
