/*
 * Provides the shared support for the window tests. A gtest environment creates the offscreen
 * QApplication before any test runs. A demo installation is built once by the CLI into a temp
 * folder keyed to that CLI build, copied into each test program's own temporary folder, and copied
 * again per test by `copiaDoDemo`, with the KOVA.INI paths rewritten each time to point at the
 * copy. `Caixas` swaps in capturing handlers for message boxes and questions for its lifetime, and
 * `capturar` saves screenshots on request.
 */
#include "UiSupport.h"
#include "support/CliRunner.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

namespace {

// The window tests need the widgets application object before anything else.
class AmbienteUi : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The offscreen platform is used unless one is already set, so tests run without a
        // display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The arguments are static because QApplication keeps references to argc and argv for its
        // whole life.
        static int argc = 1;
        static char arg0[] = "vestra_ui_tests";
        static char* argv[] = {arg0, nullptr};
        m_app = new QApplication(argc, argv);
        // Without this, closing the last test window would quit the application mid-run.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // The application goes before the program's exit handlers tear down the
    // globals it still refers to.
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registered during static initialisation so the environment exists before any test. gtest takes
// ownership of the object.
const auto* const ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteUi);

QTemporaryDir& pasta()
{
    // Static, so the folder holding this program's demo copy lives until the program exits.
    static QTemporaryDir d;
    return d;
}

// The demo is built once per build of the CLI and copied for each test
// program (ctest runs every test in a process of its own); the copy's INI is
// pointed at the copy, so no two programs share a database file.
QString demoMestre()
{
    const QFileInfo cli(vestra::test::cliPath());
    // The folder name combines the CLI's modification time and a hash of its path, so a rebuilt or
    // relocated CLI gets a fresh master.
    const QString base = QDir(QDir::tempPath())
                             .filePath(QStringLiteral("vestra-ui-demo-%1-%2")
                                           .arg(cli.lastModified().toSecsSinceEpoch())
                                           .arg(qHash(cli.absoluteFilePath())));
    QLockFile trava(base + QStringLiteral(".lock"));
    // A stale time of 0 means the lock is never treated as stale. A program waits for the one
    // building the demo however long that takes.
    trava.setStaleLockTime(0);
    trava.lock();
    const QString pronto = QDir(base).filePath(QStringLiteral("pronto"));
    // The "pronto" marker is written only after a successful build. A folder without it is
    // half-built, so it is wiped and built again.
    if (!QFileInfo::exists(pronto)) {
        QDir(base).removeRecursively();
        const CliResult r = runCli({QStringLiteral("demo"), QStringLiteral("--pasta"), base});
        if (r.exitCode != 0) {
            ADD_FAILURE() << "demo failed: " << r.err.toStdString();
            // Returning without the marker leaves the next caller to retry the build.
            return base;
        }
        QFile f(pronto);
        f.open(QIODevice::WriteOnly);
    }
    return base;
}

// Copies recursively, including hidden files, and stops at the first failure. QFile::copy does not
// overwrite, so the target is expected to be empty.
bool copiar(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    for (const QFileInfo& e : QDir(de).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString alvo = QDir(para).filePath(e.fileName());
        if (e.isDir() ? !copiar(e.filePath(), alvo) : !QFile::copy(e.filePath(), alvo))
            return false;
    }
    return true;
}

} // namespace

QString demoDir()
{
    static QString dir;
    // The copy is made once per program and cached in a static for every later call.
    if (dir.isEmpty()) {
        const QString mestre = demoMestre();
        const QString alvo = QDir(pasta().path()).filePath(QStringLiteral("demo"));
        if (!copiar(mestre, alvo))
            ADD_FAILURE() << "could not copy the demo";
        // The copy drops the marker, which belongs only to the master.
        QFile::remove(QDir(alvo).filePath(QStringLiteral("pronto")));
        QFile ini(QDir(alvo).filePath(QStringLiteral("KOVA.INI")));
        if (ini.open(QIODevice::ReadOnly)) {
            QByteArray texto = ini.readAll();
            ini.close();
            // Every occurrence of the master's path in the INI is replaced with the copy's path,
            // so the databases it names are the copied files.
            texto.replace(mestre.toUtf8(), alvo.toUtf8());
            ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
            ini.write(texto);
        }
        dir = alvo;
    }
    return dir;
}

// Copies this program's demo copy, not the master, into `alvo`. It returns the rewritten INI path,
// or an empty string if the copy, the read or a full write fails.
QString copiaDoDemo(const QString& alvo)
{
    const QString mestre = demoDir();
    if (!copiar(mestre, alvo))
        return {};
    QFile ini(QDir(alvo).filePath(QStringLiteral("KOVA.INI")));
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    QByteArray texto = ini.readAll();
    ini.close();
    texto.replace(mestre.toUtf8(), alvo.toUtf8());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size())
        return {};
    ini.close();
    return ini.fileName();
}

QString demoIni()
{
    return QDir(demoDir()).filePath(QStringLiteral("KOVA.INI"));
}

Caixas::Caixas()
{
    // The previous handlers are kept so the destructor can put them back.
    m_antigoM = ui::definirMostrador([this](QWidget*, const QString& c, const QString& t, ui::Icone i) {
        mensagens.push_back({c, t, i});
    });
    // Each question is recorded and answered from the front of `respostas`. When that queue is
    // empty the answer is yes.
    m_antigoP = ui::definirPerguntador([this](QWidget*, const QString&, const QString& t, bool) {
        perguntas.push_back(t);
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    });
}

Caixas::~Caixas()
{
    // Restoring the saved handlers lets nested `Caixas` objects unwind in reverse order.
    ui::definirMostrador(m_antigoM);
    ui::definirPerguntador(m_antigoP);
}

bool Caixas::contem(const QString& text) const
{
    for (const Msg& m : mensagens)
        if (m.text == text)
            return true;
    return false;
}

QStringList Caixas::textos() const
{
    QStringList r;
    for (const Msg& m : mensagens)
        r << m.text;
    return r;
}

void capturar(QWidget* w, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("VESTRA_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        return;
    // Pending events are processed first so the widget is painted before it is grabbed.
    QCoreApplication::processEvents();
    if (!w->grab().save(QDir(pasta).filePath(nome)))
        ADD_FAILURE() << "could not save " << nome.toStdString();
}

} // namespace vestra::test
