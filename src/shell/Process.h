#pragma once
#include <QString>
#include <QStringList>

namespace vestra::shell {

// Value of an environment variable, or the empty text when it is not set.
QString GetEnvVarValue(const QString& name);

// Starts `program` with `arguments` as a separate process and does not wait for
// it. The arguments are passed as they are, never through a command shell, so a
// file name with blanks, quotes or shell characters reaches the program intact.
// Returns whether the program started.
bool AbreModulo(const QString& program, const QStringList& arguments = {});

} // namespace vestra::shell
