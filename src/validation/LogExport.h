#pragma once
#include "validation/LogRecord.h"
#include <QString>
#include <vector>

namespace vestra::validation {

// Plain renderings of a log for the command line and for scripts.

// One block per record, fields labelled, multi-line texts indented under their
// label, a blank line between blocks.
QString logToText(const std::vector<LogRecord>& records);

// Header "ARQUIVO;LINHA;DESCRICAO;RESOLVER;DATA;HORA", one line per record,
// semicolon-separated; fields holding ';', '"', CR or LF are quoted with inner
// quotes doubled. DATA as dd/MM/yyyy, HORA as HH:mm:ss. Lines end with CR LF.
QString logToCsv(const std::vector<LogRecord>& records);

// An array of objects with the keys ARQUIVO, LINHA (number), DESCRICAO,
// RESOLVER, DATA (yyyy-MM-dd) and HORA (HH:mm:ss); texts unchanged.
QByteArray logToJson(const std::vector<LogRecord>& records);

} // namespace vestra::validation
