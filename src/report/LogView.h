#pragma once
#include "report/LogReport.h"
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace vestra::report {

// What the log view needs from the database: the client's header data and
// logo. It throws (or fills `warning` and returns what it has) when the
// database cannot be reached; the report is then printed without them.
using ClientHeaderSource = std::function<LogReportHeader(QString* warning)>;

// The "log" command of the command-line program, without the INI and database
// plumbing: shows the last log of one module from `folder` (the workstation
// folder of the year) as text, CSV or JSON, or writes its report as PDF.
//
//   --modulo CAD|PLA|CON|LIC|TES|PAT|OBR|CTR|INT|FOL|TRB   (required)
//   --formato texto|csv|json                               (default texto)
//   --resumo        the summary by file and rule instead of the records
//   --pdf FILE      (the report opens with the summary page)
//
// Exit codes: 0 shown (or empty log), 2 bad options, missing or unreadable
// log, or PDF not written.
int runLogView(const QStringList& args, const QString& folder, const ClientHeaderSource& client,
               QTextStream& out, QTextStream& err);

QString logViewUsage();

} // namespace vestra::report
