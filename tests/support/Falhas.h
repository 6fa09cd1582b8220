#pragma once
// Helpers of the fault suites: what a folder holds, and acting on a running
// command at a chosen moment (killing it, or stopping the server under it).
#include "demo/DemoBuilder.h"
#include "support/CliRunner.h"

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

// The output folder `nome` of an installation copy, and the command lines of
// January's generation into it and of January's sequence update (entity 1).
QString pasta(const demo::DemoResult& d, const QString& nome);
QStringList argsGerar(const demo::DemoResult& d, const QString& nome);
CliResult gerar(const demo::DemoResult& d, const QString& nome);
QStringList sequencias(const demo::DemoResult& d);

// The uninterrupted runs every fault is compared with: on `gerado`, the month
// generated twice (the second run sends nothing the first one marked); on
// `numerado`, the month's sequence update (timed) and then its generation.
struct Referencias {
    Arquivos primeira, segunda, aposSeq;
    qint64 duracaoSeq = 0;
};
// Reports a failed reference run as a test failure and leaves its files empty.
Referencias referencias(const demo::DemoResult& gerado, const demo::DemoResult& numerado);

} // namespace vestra::test
