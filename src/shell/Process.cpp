/*
 * Reads an environment variable (empty when unset) and starts a program detached from this
 * process.
 */
#include "shell/Process.h"

#include <QProcess>

namespace vestra::shell {

QString GetEnvVarValue(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

bool AbreModulo(const QString& program, const QStringList& arguments)
{
    // A blank program name is refused without trying to start anything.
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace vestra::shell
