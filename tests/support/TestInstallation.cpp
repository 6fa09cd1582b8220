/*
 * Gives tests empty local installations by copying one template installation. demo::buildDemo
 * builds the template once per machine and schema, under a lock file in the temporary folder, and
 * its paths are recorded in a marker file. Each process reads that marker once and caches the
 * paths in a static Modelo. copiarInstalacao copies the template tree to the requested folder and
 * rewrites the template root both inside KOVA.INI and in the returned DemoResult paths.
 */
#include "support/TestInstallation.h"

#include "db/SqlScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMutex>

#include <stdexcept>

namespace vestra::test {

namespace {

// The cached template of this process; an empty raiz means it is not loaded yet.
struct Modelo {
    QString raiz;              // the template installation's folder
    demo::DemoResult result;
};

// The template is shared by every test process of the machine (ctest runs
// each test in a process of its own): it lives in the temporary folder under
// a name that changes with the stand-in schema, is built once under a lock
// file, and is marked complete only after it was built.
QString chaveDoEsquema()
{
    // Hashes each schema file's contents and path for the default and pcasp areas. The first 16
    // hex digits name the template folder, so editing, adding or renaming a schema file gives a
    // new template.
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& area : {QString(), QStringLiteral("pcasp")})
        for (const QString& path : db::standInSchemaFiles(area)) {
            QFile f(path);
            // An unreadable file adds only its path to the hash.
            if (f.open(QIODevice::ReadOnly))
                h.addData(f.readAll());
            h.addData(path.toUtf8());
        }
    return QString::fromLatin1(h.result().toHex().left(16));
}

const Modelo& modelo()
{
    static QMutex mutex;
    static Modelo m;
    QMutexLocker lock(&mutex);
    if (!m.raiz.isEmpty())
        return m;
    const QString base = QDir::tempPath() + QStringLiteral("/vestra-instalacao-") + chaveDoEsquema();
    const QString raiz = base + QStringLiteral("/inst");
    const QString pronto = base + QStringLiteral("/pronto");
    QDir().mkpath(base);
    QLockFile trava(base + QStringLiteral(".lock"));
    // With 0, the lock's age never makes it stale, so a long build in another process is waited
    // for rather than broken.
    trava.setStaleLockTime(0);
    if (!trava.lock())
        throw std::runtime_error("cannot lock the template installation");
    // The marker is written only after a complete build, so a folder left by an interrupted build
    // is removed and rebuilt.
    if (!QFile::exists(pronto)) {
        QDir(raiz).removeRecursively();
        demo::DemoOptions o;
        o.pasta = raiz;
        o.semDados = true;
        const demo::DemoResult r = demo::buildDemo(o);
        QFile f(pronto + QStringLiteral(".tmp"));
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the template marker");
        for (const QString& s : {r.iniPath, r.baseAtual, r.baseAnterior, r.basePcasp, r.pastaLogs})
            f.write(s.toUtf8() + "\n");
        f.close();
        // Writing to .tmp and then renaming publishes the marker in one step, so no process reads
        // a half-written one.
        QFile::rename(pronto + QStringLiteral(".tmp"), pronto);
    }
    QFile f(pronto);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the template marker");
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QChar('\n'));
    // Five lines are expected, one per path, in the order they were written above.
    if (linhas.size() < 5)
        throw std::runtime_error("damaged template marker");
    m.result.iniPath = linhas[0];
    m.result.baseAtual = linhas[1];
    m.result.baseAnterior = linhas[2];
    m.result.basePcasp = linhas[3];
    m.result.pastaLogs = linhas[4];
    m.raiz = raiz;
    return m;
}

QString mover(const QString& caminho, const QString& de, const QString& para)
{
    // Only a leading match is replaced. For example, /tmp/t/inst/A.FDB with de /tmp/t/inst and
    // para /dest gives /dest/A.FDB. Any other path is returned unchanged.
    return caminho.startsWith(de) ? para + caminho.mid(de.size()) : caminho;
}

} // namespace

demo::DemoResult copiarInstalacao(const QString& raiz, const demo::DemoResult& origem, const QString& pasta)
{
    const QString destino = QDir(pasta).absolutePath();
    if (!QDir().mkpath(destino))
        throw std::runtime_error("cannot create " + destino.toStdString());
    // Hidden entries are included so dot files are copied too; directories are recreated even when
    // empty.
    QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString de = it.next();
        const QString alvo = mover(de, raiz, destino);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(alvo);
            continue;
        }
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        if (it.fileName() == QStringLiteral("KOVA.INI")) {
            // The configuration names the installation's folders: move them.
            QFile in(de);
            if (!in.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + de.toStdString());
            QByteArray texto = in.readAll();
            // Every occurrence of the template root in the file's bytes is replaced by the
            // destination, both in the local 8-bit encoding.
            texto.replace(raiz.toLocal8Bit(), destino.toLocal8Bit());
            QFile out(alvo);
            if (!out.open(QIODevice::WriteOnly) || out.write(texto) != texto.size())
                throw std::runtime_error("cannot write " + alvo.toStdString());
            continue;
        }
        // QFile::copy fails when the target exists, so the destination must not already hold these
        // files.
        if (!QFile::copy(de, alvo))
            throw std::runtime_error("cannot copy " + de.toStdString());
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    demo::DemoResult r = origem;
    // The returned paths are moved the same way, so they point into the copy.
    for (QString* s : {&r.iniPath, &r.baseAtual, &r.baseAnterior, &r.basePcasp, &r.pastaLogs})
        *s = mover(*s, raiz, destino);
    return r;
}

demo::DemoResult instalacaoVazia(const QString& pasta)
{
    // The template is loaded, or built, only on the first call of the process.
    const Modelo& m = modelo();
    return copiarInstalacao(m.raiz, m.result, pasta);
}

} // namespace vestra::test
