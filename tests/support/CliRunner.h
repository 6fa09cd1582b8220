#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vestra::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Path of the vestra-cli binary built beside the tests.
QString cliPath();

// Runs the real vestra-cli binary with the given arguments.
CliResult runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                 int timeoutMs = 600000);

// Runs isql-fb on a local database file with the given script (embedded engine).
QString runIsql(const QString& database, const QString& script);

} // namespace vestra::test
