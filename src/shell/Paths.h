#pragma once
#include <QString>
#include <stdexcept>

namespace vestra::shell {

// A folder or connection path that cannot be produced (a folder that cannot be
// created, a year that is not a number). Carries the user-facing text.
class PathError : public std::runtime_error {
public:
    explicit PathError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The name of `fileName` as it exists in `dir`, matched without regard to case
// (KOVA.INI may be kova.ini on a case-sensitive file system). When no such file
// exists the result is `dir` joined with `fileName` unchanged.
QString arquivoNaPasta(const QString& dir, const QString& fileName);

// Folder in which to open the INI file `arqIni` (ends with a separator; callers
// append the file name). Normally `programDir`; when the program folder's INI has
// TERMINAL_SERVICES "S", each user works on a private copy under APPDATA, made
// from the program folder's file the first time (or when `substituir` is set).
QString camIniUsuario(const QString& arqIni, bool substituir, const QString& programDir);

// Full path of KOVA.INI as the program opens it (camIniUsuario + the file name
// in its existing spelling).
QString caminhoKovaIni(const QString& programDir);

// Path resolver over KOVA.INI, re-read on every call. Codes (any case):
//   "D"    workstation folder of the year (logs and local files)
//   "B"    connection path of the year's database folder
//   "BA"   the same for the previous year; "BA<n>" for n years back
//   "TD"   workstation folder of the auxiliary files (TABDEF); created in server mode
//   "TB"   connection path of the TABDEF folder
// Workstation folders use the platform's separator; server connection paths use
// the separator of SO_Servidor. In local mode (no server) every path is a
// workstation path, usable by the embedded engine.
// Throws PathError when the TABDEF folder cannot be created or the year is not a
// number; std::invalid_argument for an unknown code.
QString CaminhoDB(const QString& iniPath, const QString& code);

// Text up to and including the first "KOVA_8" (any case); the whole text when it
// has none.
QString cortaAposKova8(const QString& value);

// The program's working folder: Diretorio_Servidor (the KOVA_8 folder of the
// workstation when absent or blank) + "Vestra2014" + separator. Created (one
// level) when missing; `ok`, when given, tells whether the folder exists now.
QString pastaTrabalho(const QString& iniPath, bool* ok = nullptr);

// Where the accounting product lives on this workstation when the INI does not
// say: C:\KOVA_8\ on Windows, the KOVA_8 folder of the user's home elsewhere.
QString pastaKova8Padrao();

} // namespace vestra::shell
