#pragma once
// Helpers of the fault suites: what a folder holds, and acting on a running
// command at a chosen moment (killing it, or stopping the server under it).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace vestra::test {

// Every court-named file of a folder (*.txt) by name, with its bytes.
using Arquivos = std::map<QString, QByteArray>;
Arquivos lerPasta(const QString& pasta);

// The temporary files an unfinished run leaves in a folder.
QStringList temporarios(const QString& pasta);

// Waits for the started process, calling `agir` once as soon as
// `momento(elapsed ms)` says so. Answers whether it acted before the process
// ended on its own.
bool agirQuando(QProcess& p, const std::function<bool(qint64 ms)>& momento, const std::function<void()>& agir);

} // namespace vestra::test
