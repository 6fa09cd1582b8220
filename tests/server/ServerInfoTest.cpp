// Runs against the private Firebird server that scripts/with-fb-server starts
// on loopback: the same demo read through `localhost/PORT:path` must give
// exactly what the embedded engine gives.
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::test;

namespace {

// Builds an INI with CRLF line ends whose Servidor key carries host/port, with the database and
// server directories inside the demo folder; writeFile stores it as Latin-1.
QString serverIni(const QString& demoDir, const QString& server)
{
    return QStringLiteral("[KOVA]\r\nAno=2017\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                          "Caminho_Base_Dados=%2/KOVA_8/Cidades/Demo/\r\nDiretorio_Servidor=%2/KOVA_8/\r\n")
        .arg(server, demoDir);
}

// ASSERT_TRUE here returns only from this helper, so the calling test goes on even if the file
// could not be opened.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
}

// The "Base de dados:" line names the connection string and so differs between the embedded and
// server runs; removing it leaves output that must match line for line.
QStringList withoutPathLine(const QString& out)
{
    QStringList lines = out.split('\n');
    lines.removeIf([](const QString& l) { return l.startsWith("Base de dados:"); });
    return lines;
}

TEST(ServerLoopback, InfoThroughTheServerMatchesTheEmbeddedEngine)
{
    // The port comes from the environment set by the wrapper script; without it the test fails
    // with a hint instead of connecting blindly.
    const QByteArray port = qgetenv("VESTRA_FB_PORT");
    ASSERT_FALSE(port.isEmpty()) << "run through scripts/with-fb-server";
    QTemporaryDir dir;
    const CliResult made = runCli({"demo", "--pasta", dir.path()});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    // The embedded run uses the INI the demo command wrote, giving the reference output.
    const CliResult embedded = runCli({"--ini", dir.filePath("KOVA.INI"), "info"});
    ASSERT_EQ(embedded.exitCode, 0) << embedded.err.toStdString();

    writeFile(dir.filePath("SERVER.INI"), serverIni(dir.path(), "localhost/" + QString::fromLatin1(port)));
    const CliResult server = runCli({"--ini", dir.filePath("SERVER.INI"), "info"});
    ASSERT_EQ(server.exitCode, 0) << server.err.toStdString();
    // Through the server, the database line reads localhost/PORT: followed by the demo folder.
    EXPECT_TRUE(server.out.contains("Base de dados: localhost/" + QString::fromLatin1(port) + ":" + dir.path()))
        << server.out.toStdString();
    EXPECT_EQ(withoutPathLine(server.out), withoutPathLine(embedded.out));
}

TEST(ServerLoopback, StoppedServerGivesThePortugueseMessage)
{
    QTemporaryDir dir;
    // --sem-dados is enough here because only the connection attempt matters.
    const CliResult made = runCli({"demo", "--pasta", dir.path(), "--sem-dados"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // Nothing listens on port 1 of loopback.
    writeFile(dir.filePath("SERVER.INI"), serverIni(dir.path(), "localhost/1"));
    const CliResult r = runCli({"--ini", dir.filePath("SERVER.INI"), "info"});
    // A refused connection ends with exit code 2, the message on stderr and nothing on stdout.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Atenção:")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(ServerLoopback, WrongPasswordIsRefused)
{
    const QByteArray port = qgetenv("VESTRA_FB_PORT");
    QTemporaryDir dir;
    ASSERT_EQ(runCli({"demo", "--pasta", dir.path(), "--sem-dados"}).exitCode, 0);
    writeFile(dir.filePath("SERVER.INI"), serverIni(dir.path(), "localhost/" + QString::fromLatin1(port)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overriding the password in the child's environment makes the server refuse the login; only
    // the exit code and a non-empty stderr are checked, not the wording.
    env.insert("VESTRA_DB_PASSWORD", "wrong");
    const CliResult r = runCli({"--ini", dir.filePath("SERVER.INI"), "info"}, env);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.isEmpty());
}

} // namespace
