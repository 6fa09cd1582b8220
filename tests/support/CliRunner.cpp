/*
 * Starts child processes for tests. runCli runs the vestra-cli binary with a chosen environment
 * and collects its exit code and both output streams as UTF-8. runIsql feeds a script to isql-fb
 * on standard input and returns everything it printed.
 */
#include "support/CliRunner.h"

#include <QProcess>
#include <stdexcept>

namespace vestra::test {

QString cliPath()
{
    return QStringLiteral(VESTRA_CLI_PATH);
}

CliResult runCli(const QStringList& args, const QProcessEnvironment& env, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(cliPath(), args);
    if (!p.waitForFinished(timeoutMs))
        throw std::runtime_error("vestra-cli did not finish");
    CliResult r;
    // A crash or kill has no meaningful exit code, so it is reported as -1, the same value a
    // default CliResult holds.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString runIsql(const QString& database, const QString& script)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                        QStringLiteral("-ch"), QStringLiteral("UTF8"), database});
    p.waitForStarted();
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace vestra::test
