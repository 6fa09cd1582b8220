/*
 * Support for the fault tests. It reads a folder's output files, lists leftover partial files,
 * acts on a running process at a chosen moment, and builds the command lines of January's
 * generation and sequence update for entity 1. referencias makes the uninterrupted baseline: two
 * generations on one installation copy, then a timed sequence update and a generation on the
 * other.
 */
#include "support/Falhas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vestra::test {

Arquivos lerPasta(const QString& pasta)
{
    Arquivos out;
    for (const QString& nome : QDir(pasta).entryList({"*.txt"}, QDir::Files)) {
        QFile f(QDir(pasta).filePath(nome));
        f.open(QIODevice::ReadOnly);
        out[nome] = f.readAll();
    }
    return out;
}

QStringList temporarios(const QString& pasta)
{
    // QDir::Hidden is needed because the partial files' names start with a dot.
    return QDir(pasta).entryList({".*.parcial"}, QDir::Files | QDir::Hidden);
}

bool agirQuando(QProcess& p, const std::function<bool(qint64 ms)>& momento, const std::function<void()>& agir)
{
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning) {
        if (momento(t.elapsed())) {
            agir();
            return true;
        }
        // Waiting at most 2 ms per pass checks the moment about every 2 ms and still notices the
        // process's own end, which ends the loop with false.
        p.waitForFinished(2);
    }
    return false;
}

QString pasta(const demo::DemoResult& d, const QString& nome)
{
    return QFileInfo(d.iniPath).absolutePath() + "/saida-" + nome;
}

QStringList argsGerar(const demo::DemoResult& d, const QString& nome)
{
    return {"--ini", d.iniPath, "gerar", "--entidade", "1", "--mes", "01", "--pasta", pasta(d, nome)};
}

CliResult gerar(const demo::DemoResult& d, const QString& nome)
{
    return runCli(argsGerar(d, nome));
}

QStringList sequencias(const demo::DemoResult& d)
{
    return {"--ini", d.iniPath, "sequencias", "--entidade", "1", "--mes", "01", "--todas"};
}

Referencias referencias(const demo::DemoResult& gerado, const demo::DemoResult& numerado)
{
    Referencias r;
    const CliResult um = gerar(gerado, "um");
    // The generations may exit with 0 or 1, while the sequence update must exit with 0.
    EXPECT_LE(um.exitCode, 1) << um.err.toStdString();
    r.primeira = lerPasta(pasta(gerado, "um"));
    const CliResult dois = gerar(gerado, "dois");
    EXPECT_LE(dois.exitCode, 1) << dois.err.toStdString();
    r.segunda = lerPasta(pasta(gerado, "dois"));

    QElapsedTimer t;
    t.start();
    const CliResult seq = runCli(sequencias(numerado));
    r.duracaoSeq = t.elapsed();
    EXPECT_EQ(seq.exitCode, 0) << seq.err.toStdString();
    const CliResult depois = gerar(numerado, "um");
    EXPECT_LE(depois.exitCode, 1) << depois.err.toStdString();
    r.aposSeq = lerPasta(pasta(numerado, "um"));
    return r;
}

} // namespace vestra::test
