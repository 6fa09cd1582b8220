#pragma once
#include <QDate>
#include <QString>
#include <QTime>

namespace vestra::validation {

// One error-log record: which layout file and row failed a court rule, what is
// wrong, where in the accounting product it is fixed, and when it was logged.
struct LogRecord {
    QString ARQUIVO;    // layout name without ".txt"
    int LINHA = 0;      // row of the checked query, counted from 1
    QString DESCRICAO;  // what is wrong
    QString RESOLVER;   // where to fix it
    QDate DATA;         // date the record was logged
    QTime HORA;         // time the record was logged

    bool operator==(const LogRecord&) const = default;
};

} // namespace vestra::validation
