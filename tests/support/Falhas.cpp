#include "support/Falhas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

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
        p.waitForFinished(2);
    }
    return false;
}

} // namespace vestra::test
