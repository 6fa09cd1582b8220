#pragma once
#include "validation/LogRecord.h"
#include <QString>
#include <vector>

namespace vestra::validation {

// One line of a log's summary: how many records one rule produced in one file,
// and the screen where they are fixed.
struct ItemResumo {
    QString arquivo;  // layout name
    QString regra;    // "REGRA 5117", "ERRO 575", or the description when it names no code
    int quantidade = 0;
    QString tela;     // the screen of the first record's "how to fix" text

    bool operator==(const ItemResumo&) const = default;
};

// The rule a record reports: "REGRA nnnn" or "ERRO nn" as found in its
// description (upper case, one blank), else the description's first line.
QString regraDoRegistro(const LogRecord& r);

// The screen a "how to fix" text names: its first line, without the record's
// own codes in a closing parenthesis ("(DÍVIDA CÓDIGO 12)").
QString telaDoResolver(const QString& resolver);

// Records grouped by file and rule, most frequent first; ties by file, then
// rule, so two runs of the same log list the same table.
std::vector<ItemResumo> resumirLog(const std::vector<LogRecord>& records);

// The summary as plain text ("Registros | Arquivo | Regra | Como Resolver"),
// as CSV (";", CR LF, header "QUANTIDADE;ARQUIVO;REGRA;RESOLVER") or as JSON.
QString resumoEmTexto(const std::vector<ItemResumo>& itens);
QString resumoEmCsv(const std::vector<ItemResumo>& itens);
QByteArray resumoEmJson(const std::vector<ItemResumo>& itens);

} // namespace vestra::validation
