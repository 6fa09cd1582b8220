#pragma once
#include <QString>
#include <vector>

namespace vestra::validation {

// The eleven modules of a remessa, each with its own error-log file in the
// workstation folder of the year (path code "D").
enum class LogModule { CAD, PLA, CON, LIC, TES, PAT, OBR, CTR, INT, FOL, TRB };

struct LogModuleInfo {
    LogModule module;
    QString code;      // "CAD", "PLA", ...
    QString fileName;  // "ERROLOG_CAD.XML", ...
    QString menuItem;  // caption of the main window's log menu item; empty when there is none
    QString phrase;    // completes the "no errors" message ("das Tabelas Cadastrais.")
};

// All modules in generation order.
const std::vector<LogModuleInfo>& logModules();
const LogModuleInfo& logModuleInfo(LogModule module);
// Looks a module up by its code ("CAD"), ignoring case; nullptr when unknown.
const LogModuleInfo* findLogModule(const QString& code);
// Full path of a module's log file inside `folder`.
QString logFilePath(const QString& folder, LogModule module);

// Message shown when a log has no records: first line, then the module's phrase.
inline QString semErrosMensagem() { return QStringLiteral("Não existe(m) erro(s) para a última geração de arquivos"); }
inline QString logNaoEncontradoMensagem() { return QStringLiteral("Arquivo de Log não Econtrado!"); }

} // namespace vestra::validation
