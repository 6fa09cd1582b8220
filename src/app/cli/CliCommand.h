#pragma once
#include "ajuda/Ajuda.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace vestra::cli {

// What every subcommand receives: the INI path chosen with --ini (or found
// through camIniUsuario), the arguments after the command name, and the two
// output streams. A command returns the process exit code: 0 success, 1 done
// with validation errors, 2 refused or failed (message already on err).
struct CliEnv {
    QString iniPath;
    QStringList args;
    QTextStream& out;
    QTextStream& err;
};

using CommandFn = int (*)(CliEnv& env);

} // namespace vestra::cli
