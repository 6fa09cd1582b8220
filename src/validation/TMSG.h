#pragma once
#include "validation/CdsLogErros.h"
#include "validation/CodeTables.h"
#include <QDateTime>
#include <functional>

namespace vestra::validation {

// The validation front of a run: every validation routine reports a failed
// court rule through `Log`, which appends one record to the run's error log
// stamped with the current date and time. Validation failures are never
// exceptions. The clock can be replaced so that tests get fixed stamps.
//
// Front ends that must stay responsive during long checks do so from the
// log's observer (called for every appended record); `Log` itself never looks
// at the cancel flag.
class TMSG {
public:
    using Clock = std::function<QDateTime()>;

    explicit TMSG(CdsLogErros& log, Clock clock = {});

    // Appends one record: layout name, what is wrong, where to fix it, and
    // the row number (counted from 1).
    void Log(const QString& arquivo, const QString& descricao, const QString& resolver, int linha);

    CdsLogErros& log() { return m_log; }
    const CdsLogErros& log() const { return m_log; }

private:
    CdsLogErros& m_log;
    Clock m_clock;
};

} // namespace vestra::validation
