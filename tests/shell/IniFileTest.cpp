/*
 * Tests for IniFile, run against real files in a fresh temporary folder. They cover
 * case-insensitive reads and defaults, the Missing, Corrupt and Unreadable statuses, and
 * Windows-1252 decoding and encoding. They also check that setValue rewrites only the bytes of the
 * key it touches and refuses values that would damage the file. Each test writes raw bytes, builds
 * an IniFile, and checks both its answers and the bytes left on disk.
 */
#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vestra::shell::IniFile;

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
// returning void. A file that fails to open yields an empty array, which then fails the caller's
// comparison.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// An ASSERT failure here returns only from this helper, so the calling test keeps running and
// fails later on the missing or empty file.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class IniFileTest : public ::testing::Test {
protected:
    // Created per test and removed with the fixture, so every test starts with no KOVA.INI until
    // it writes one.
    QTemporaryDir dir;
    QString path() const { return dir.filePath("KOVA.INI"); }
};

TEST_F(IniFileTest, ReadsKeysWithoutRegardToCaseAndAppliesDefaults)
{
    // The input has a comment, a key before any section, padding around the key and value, an
    // empty value, a quoted value and a line with no '='. None of these makes the status anything
    // but Ok.
    writeAll(path(), "; product settings\r\n"
                     "orphan=before any section\r\n"
                     "[kova]\r\n"
                     "  ano = 2017  \r\n"
                     "servidor=\r\n"
                     "Caminho_Base_Dados=\"C:\\KOVA_8\\Cidades\\X\\\"\r\n"
                     "not a key line\r\n"
                     "[Vestra2013]\r\n"
                     "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.status(), IniFile::Status::Ok);
    EXPECT_EQ(ini.value("KOVA", "Ano"), "2017");
    EXPECT_EQ(ini.value("Kova", "ANO"), "2017");
    // Present but empty is not absent: the default does not apply.
    EXPECT_TRUE(ini.contains("KOVA", "Servidor"));
    EXPECT_EQ(ini.value("KOVA", "Servidor", "default"), "");
    // The surrounding quotes are removed, but the trailing backslash inside them stays.
    EXPECT_EQ(ini.value("KOVA", "Caminho_Base_Dados"), "C:\\KOVA_8\\Cidades\\X\\");
    EXPECT_EQ(ini.value("KOVA", "SO_Servidor", "WINDOWS"), "WINDOWS");
    EXPECT_EQ(ini.value("KOVA", "BLOCO_NOTAS", "none"), "none"); // other section
    EXPECT_EQ(ini.value("vestra2013", "bloco_notas"), "C:\\Windows\\notepad.exe");
    // A key that comes before every section header can be read under no section name.
    EXPECT_EQ(ini.value("Nada", "orphan", "x"), "x");
}

TEST_F(IniFileTest, MissingFileYieldsDefaultsAndIsCreatedOnWrite)
{
    IniFile ini(path());
    // A missing file is not an error: reads fall back to defaults and the object stays usable for
    // writing.
    EXPECT_EQ(ini.status(), IniFile::Status::Missing);
    EXPECT_TRUE(ini.isUsable());
    EXPECT_EQ(ini.value("KOVA", "TERMINAL_SERVICES", "N"), "N");
    ASSERT_TRUE(ini.setValue("Vestra2013", "PASTAAUTOMATICA", "S")) << ini.errorString().toStdString();
    // With no existing file to take a line ending from, the new file uses CRLF.
    EXPECT_EQ(readAll(path()), QByteArray("[Vestra2013]\r\nPASTAAUTOMATICA=S\r\n"));
}

TEST_F(IniFileTest, DecodesAndEncodesWindows1252)
{
    // The path holds one raw single-byte character that must decode to the accented letter
    // expected below.
    writeAll(path(), "[Vestra2013]\r\nPASTACAMINHO=C:\\Usu\xe1rios\\Remessa\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.value("Vestra2013", "PASTACAMINHO"), QString::fromUtf8("C:\\Usuários\\Remessa"));
    ASSERT_TRUE(ini.setValue("Vestra2013", "PASTACAMINHO", QString::fromUtf8("D:\\São Paulo\\")));
    EXPECT_EQ(readAll(path()), QByteArray("[Vestra2013]\r\nPASTACAMINHO=D:\\S\xe3o Paulo\\\r\n"));
}

// Writing one key must leave every other byte alone: comments, blank lines,
// odd spacing, mixed line endings, bytes the code page leaves undefined.
TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherLineByteForByte)
{
    // Includes a bare-LF line, a key with a byte that has no Windows-1252 character, blank lines,
    // and a last line with no line ending.
    const QByteArray before = "; comment \xe7\r\n"
                              "\r\n"
                              "[KOVA]\r\n"
                              "Ano=2017\r\n"
                              "  Servidor = srv   \n"
                              "Odd\x81Key=1\r\n"
                              "\r\n"
                              "; leads into the next section\r\n"
                              "[Vestra2013]\r\n"
                              "BLOCO_NOTAS=old\r\n"
                              "PASTACAMINHO=x";
    writeAll(path(), before);

    IniFile ini(path());
    ASSERT_TRUE(ini.setValue("vestra2013", "bloco_notas", "C:\\new\\editor.exe"));
    // The expected bytes are updated after each write, so every later check also confirms that the
    // earlier edits survived.
    QByteArray expected = before;
    expected.replace("BLOCO_NOTAS=old", "BLOCO_NOTAS=C:\\new\\editor.exe");
    EXPECT_EQ(readAll(path()), expected);

    // Spacing before the value is kept; only the value changes.
    ASSERT_TRUE(ini.setValue("KOVA", "SERVIDOR", "other"));
    // The padding before the old value stays, the trailing padding after it is dropped, and the
    // line keeps its LF-only ending.
    expected.replace("  Servidor = srv   \n", "  Servidor = other\n");
    EXPECT_EQ(readAll(path()), expected);

    // A new key of an existing section goes after its last key, before the
    // blank line and the comment that lead into the next section.
    ASSERT_TRUE(ini.setValue("KOVA", "TERMINAL_SERVICES", "S"));
    expected.replace("Odd\x81Key=1\r\n", "Odd\x81Key=1\r\nTERMINAL_SERVICES=S\r\n");
    EXPECT_EQ(readAll(path()), expected);

    // A new section goes at the end; the unterminated last line gets an ending.
    ASSERT_TRUE(ini.setValue("FOLHA", "CAMINHO", "c:\\folha"));
    // The leading CRLF ends the formerly unterminated last line, and the new section follows right
    // after it with no blank line between.
    expected += "\r\n[FOLHA]\r\nCAMINHO=c:\\folha\r\n";
    EXPECT_EQ(readAll(path()), expected);

    // A second object reads the file back from disk, confirming that the edited file still parses.
    IniFile again(path());
    EXPECT_EQ(again.value("Vestra2013", "PASTACAMINHO"), "x");
    EXPECT_EQ(again.value("KOVA", "TERMINAL_SERVICES"), "S");
    EXPECT_EQ(again.value("FOLHA", "CAMINHO"), "c:\\folha");
}

TEST_F(IniFileTest, NewLinesFollowTheFilesOwnLineEnding)
{
    writeAll(path(), "[KOVA]\nAno=2017\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.setValue("KOVA", "Servidor", "srv"));
    // The file's LF-only endings are used for the appended key instead of the CRLF default.
    EXPECT_EQ(readAll(path()), QByteArray("[KOVA]\nAno=2017\nServidor=srv\n"));
}

TEST_F(IniFileTest, RefusesValuesThatWouldCorruptTheFile)
{
    const QByteArray before = "[Vestra2013]\r\nBLOCO_NOTAS=a\r\n";
    writeAll(path(), before);
    IniFile ini(path());
    // A line break would smuggle extra keys into the file.
    EXPECT_FALSE(ini.setValue("Vestra2013", "BLOCO_NOTAS", "x\r\n[KOVA]\r\nServidor=evil"));
    EXPECT_FALSE(ini.errorString().isEmpty());
    // Outside Windows-1252: would be written as '?'.
    EXPECT_FALSE(ini.setValue("Vestra2013", "BLOCO_NOTAS", QString::fromUtf8("C:\\用户\\x.exe")));
    // The file stays byte-for-byte unchanged after both refused writes.
    EXPECT_EQ(readAll(path()), before);
    // The in-memory value is also unchanged after a refused write.
    EXPECT_EQ(ini.value("Vestra2013", "BLOCO_NOTAS"), "a");
}

TEST_F(IniFileTest, BinaryOrUnreadableFileIsReportedAndNeverOverwritten)
{
    // The explicit length of 26 keeps the embedded zero bytes, which would otherwise end the
    // literal early.
    const QByteArray garbage("\xff\xfe[\0K\0O\0V\0A\0]\0\r\0\n\0A\0n\0o\0=\0002\0", 26);
    writeAll(path(), garbage);
    IniFile corrupt(path());
    EXPECT_EQ(corrupt.status(), IniFile::Status::Corrupt);
    EXPECT_FALSE(corrupt.isUsable());
    EXPECT_EQ(corrupt.value("KOVA", "Ano", "def"), "def");
    // A corrupt file is never rewritten, so a write attempt fails and leaves the bytes intact.
    EXPECT_FALSE(corrupt.setValue("KOVA", "Ano", "2018"));
    EXPECT_EQ(readAll(path()), garbage);
    // invalidMessage is static and builds the user-facing text from the path alone, without
    // opening the file.
    EXPECT_EQ(IniFile::invalidMessage(path()), QString::fromUtf8("Arquivo de configuração inválido: ") + path());

    const QString folder = dir.filePath("folder.ini");
    // A folder named like an INI file exists but cannot be read as a file, which gives Unreadable
    // rather than Missing.
    ASSERT_TRUE(QDir().mkdir(folder));
    IniFile unreadable(folder);
    EXPECT_EQ(unreadable.status(), IniFile::Status::Unreadable);
    EXPECT_EQ(unreadable.value("KOVA", "Ano", "def"), "def");
    EXPECT_FALSE(unreadable.setValue("KOVA", "Ano", "2018"));
}

} // namespace
