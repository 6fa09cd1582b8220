/*
 * Tests for the path and configuration helpers that read KOVA.INI. CaminhoDB is driven by a table
 * of cases: each case writes a KOVA section with Ano=2017 plus its own keys, then compares the
 * resolved path and whether a folder was created. Separate tests cover errors, rereading the INI
 * on every call, cutting a path after KOVA_8, config defaults, the working folder, database
 * credentials and the per-user INI copy. EnvGuard sets HOME, APPDATA and the credential variables
 * and restores them afterwards, so tests that change the environment leave nothing behind.
 */
#include "shell/IniFile.h"
#include "shell/Paths.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace vestra::shell;

namespace {

// ASSERT returns only from this helper; the path is streamed so a failed open names the file.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Sets an environment variable for the life of the object.
class EnvGuard {
public:
    // Records whether the variable existed and its old value before overwriting it, so the
    // destructor can tell "restore" apart from "remove".
    EnvGuard(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        // The name pointer is stored without copying, so the caller's string must outlive the
        // guard; every use here passes a literal.
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        // A variable that did not exist before is unset rather than set to empty, so code that
        // tests for presence sees the original state.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The platform's native separator, which resolved local paths end with; this is a backslash on
// Windows and a slash elsewhere.
const QString W = QString(QDir::separator());

// {T} stands for the test's temporary folder, {W} for the platform separator.
QString expand(QString s, const QString& tmp)
{
    // Replaces {T} first and {W} second, so "{T}/K/ARQ2017{W}" becomes the temporary path, then
    // "/K/ARQ2017", then the native separator.
    return s.replace("{T}", tmp).replace("{W}", W);
}

struct PathCase {
    const char* name;
    // Written after Ano=2017 in the map's sorted key order; a "~" value writes the key with
    // nothing after '='.
    std::map<QString, QString> keys; // section KOVA; "~" marks a key written blank
    const char* code;
    const char* expected;
    // The test checks that isDir matches this flag exactly, so cases that leave it false also
    // prove that no folder appears at the expected path.
    bool createsFolder = false;
};

// Prints only the case name, so gtest failure messages show the case name instead of a dump of the
// struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class CaminhoDBTest : public ::testing::TestWithParam<PathCase> {
protected:
    QTemporaryDir tmp;
};

TEST_P(CaminhoDBTest, Resolves)
{
    const PathCase& c = GetParam();
    const QString t = tmp.path();
    QByteArray ini = "[KOVA]\r\nAno=2017\r\n";
    // Values are expanded before writing, so {T} in a key becomes a real folder under this test's
    // temporary directory.
    for (const auto& [k, v] : c.keys)
        ini += (k + "=" + (v == "~" ? QString() : expand(v, t)) + "\r\n").toUtf8();
    const QString iniPath = tmp.filePath("KOVA.INI");
    writeAll(iniPath, ini);

    const QString expected = expand(QString::fromUtf8(c.expected), t);
    EXPECT_EQ(CaminhoDB(iniPath, c.code), expected);
    EXPECT_EQ(QFileInfo(expected).isDir(), c.createsFolder);
}

const std::map<QString, QString> kWinServer{{"Servidor", "srv"}, {"Caminho_Base_Dados", "C:\\KOVA_8\\Cidades\\X\\"}};
const std::map<QString, QString> kLinuxServer{
    {"Servidor", "srv"}, {"SO_Servidor", "LINUX"}, {"Caminho_Base_Dados", "/dados/KOVA_8/"},
    {"Diretorio_Servidor", "{T}/ws/"}};

// Takes the base by value and overwrites or adds the given keys, leaving the shared constant
// tables untouched.
std::map<QString, QString> with(std::map<QString, QString> base, const std::map<QString, QString>& more)
{
    for (const auto& [k, v] : more)
        base[k] = v;
    return base;
}

INSTANTIATE_TEST_SUITE_P(
    Server, CaminhoDBTest,
    ::testing::Values(
        PathCase{"WinB", kWinServer, "B", "srv:C:\\KOVA_8\\Cidades\\X\\ARQ2017\\"},
        PathCase{"WinBA", kWinServer, "BA", "srv:C:\\KOVA_8\\Cidades\\X\\ARQ2016\\"},
        PathCase{"WinBA2", kWinServer, "BA2", "srv:C:\\KOVA_8\\Cidades\\X\\ARQ2015\\"},
        PathCase{"LowerCaseCode", kWinServer, "ba", "srv:C:\\KOVA_8\\Cidades\\X\\ARQ2016\\"},
        PathCase{"WinTBDefaults", kWinServer, "TB", "srv:C:\\KOVA_8\\TABDEF\\"},
        PathCase{"TBOwnServer", with(kWinServer, {{"ServidorTABDEF", "tabsrv"}}), "TB", "tabsrv:C:\\KOVA_8\\TABDEF\\"},
        PathCase{"TBBlankServerIsMainServer", with(kWinServer, {{"ServidorTABDEF", "~"}}), "TB",
                 "srv:C:\\KOVA_8\\TABDEF\\"},
        PathCase{"TBOwnBaseWithoutSeparator", with(kWinServer, {{"Caminho_Base_Dados_TABDEF", "D:\\Tab"}}), "TB",
                 "srv:D:\\Tab\\TABDEF\\"},
        PathCase{"TBOwnBaseWithSeparator", with(kWinServer, {{"Caminho_Base_Dados_TABDEF", "D:\\Tab\\"}}), "TB",
                 "srv:D:\\Tab\\TABDEF\\"},
        PathCase{"TBWithoutKova8KeepsWholeValue", with(kWinServer, {{"Caminho_Base_Dados", "D:\\Bases\\Cidade\\"}}),
                 "TB", "srv:D:\\Bases\\Cidade\\TABDEF\\"},
        PathCase{"Kova8MatchedInAnyCase", with(kWinServer, {{"Caminho_Base_Dados", "c:\\kova_8\\cid\\"}}), "TB",
                 "srv:c:\\kova_8\\TABDEF\\"},
        PathCase{"DWithoutDiretorioServidor", kWinServer, "D", "ARQ2017{W}"},
        PathCase{"DIsWorkstationSide", with(kWinServer, {{"Diretorio_Servidor", "{T}/K/"}}), "D", "{T}/K/ARQ2017{W}"},
        PathCase{"SoServidorMustBeExactlyLINUX", with(kLinuxServer, {{"SO_Servidor", "linux"}}), "B",
                 "srv:/dados/KOVA_8/ARQ2017\\"},
        PathCase{"LinuxB", kLinuxServer, "B", "srv:/dados/KOVA_8/ARQ2017/"},
        PathCase{"LinuxBA", kLinuxServer, "BA", "srv:/dados/KOVA_8/ARQ2016/"},
        PathCase{"LinuxTB", kLinuxServer, "TB", "srv:/dados/KOVA_8/TABDEF/"},
        PathCase{"LinuxDStaysWorkstationSide", kLinuxServer, "D", "{T}/ws/ARQ2017{W}"},
        PathCase{"TDCutsAfterKova8AndCreates",
                 with(kLinuxServer, {{"Diretorio_Servidor_TABDEF", "{T}/Rede/KOVA_8/Cidades/X"}}), "TD",
                 "{T}/Rede/KOVA_8{W}TABDEF{W}", true},
        PathCase{"TDDefaultsToDiretorioServidor", with(kWinServer, {{"Diretorio_Servidor", "{T}/X/kova_8/y/"}}), "TD",
                 "{T}/X/kova_8{W}TABDEF{W}", true},
        PathCase{"TDBlankIsDiretorioServidor",
                 with(kWinServer, {{"Diretorio_Servidor", "{T}/Y/KOVA_8/"}, {"Diretorio_Servidor_TABDEF", "~"}}), "TD",
                 "{T}/Y/KOVA_8{W}TABDEF{W}", true},
        PathCase{"TDWithoutKova8", with(kWinServer, {{"Diretorio_Servidor_TABDEF", "{T}/share"}}), "TD",
                 "{T}/share{W}TABDEF{W}", true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no Servidor key, paths resolve locally with no "server:" prefix and end with the native
// separator.
const std::map<QString, QString> kLocal{{"Caminho_Base_Dados", "{T}/home/KOVA_8/Cidades/Demo/"}};

INSTANTIATE_TEST_SUITE_P(
    Local, CaminhoDBTest,
    ::testing::Values(
        PathCase{"B", kLocal, "B", "{T}/home/KOVA_8/Cidades/Demo/ARQ2017{W}"},
        PathCase{"D", kLocal, "D", "{T}/home/KOVA_8/Cidades/Demo/ARQ2017{W}"},
        PathCase{"BlankServerIsLocal", with(kLocal, {{"Servidor", "  "}}), "B",
                 "{T}/home/KOVA_8/Cidades/Demo/ARQ2017{W}"},
        PathCase{"BA", kLocal, "BA", "{T}/home/KOVA_8/Cidades/Demo/ARQ2016{W}"},
        PathCase{"BA3", kLocal, "BA3", "{T}/home/KOVA_8/Cidades/Demo/ARQ2014{W}"},
        PathCase{"TB", kLocal, "TB", "{T}/home/KOVA_8{W}TABDEF{W}"},
        PathCase{"TD", kLocal, "TD", "{T}/home/KOVA_8{W}TABDEF{W}"},
        PathCase{"TBWithoutKova8", {{"Caminho_Base_Dados", "{T}/bases/"}}, "TB", "{T}/bases/TABDEF{W}"}
#ifdef Q_OS_WIN
        ,
        PathCase{"WindowsValue", {{"Caminho_Base_Dados", "C:\\KOVA_8\\Cidades\\X\\"}}, "B",
                 "C:\\KOVA_8\\Cidades\\X\\ARQ2017\\"},
        PathCase{"WindowsValueTB", {{"Caminho_Base_Dados", "C:\\KOVA_8\\Cidades\\X\\"}}, "TB", "C:\\KOVA_8\\TABDEF\\"}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

class PathsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Each call overwrites the same KOVA.INI, so tests that call it twice read only the latest
    // content.
    QString ini(const QByteArray& content)
    {
        const QString p = tmp.filePath("KOVA.INI");
        writeAll(p, content);
        return p;
    }
};

TEST_F(PathsTest, TDFolderThatCannotBeCreatedRaisesTheUserMessage)
{
    writeAll(tmp.filePath("file.txt"), "x");
    // A path component is a plain file, so the TD folder cannot be created beneath it.
    const QString p = ini(("[KOVA]\r\nAno=2017\r\nServidor=srv\r\nDiretorio_Servidor_TABDEF=" + tmp.filePath("file.txt")
                           + "/KOVA_8/x\r\n")
                              .toUtf8());
    try {
        CaminhoDB(p, "TD");
        FAIL() << "no error";
    } catch (const PathError& e) {
        // The message names the exact folder it tried to create: the part up to KOVA_8, then
        // TABDEF, each followed by the native separator.
        EXPECT_EQ(e.message(), QString::fromUtf8("Não é possível criar o diretório: ") + tmp.filePath("file.txt")
                                   + "/KOVA_8" + W + "TABDEF" + W);
    }
}

TEST_F(PathsTest, BadYearOrCodeIsAnErrorNotAPath)
{
    const QString p = ini("[KOVA]\r\nAno=abc\r\nServidor=srv\r\nCaminho_Base_Dados=/d/\r\n");
    // A non-numeric year is reported as PathError when BA needs to subtract from it. A malformed
    // suffix such as BAx, or an unknown code, throws std::invalid_argument.
    EXPECT_THROW(CaminhoDB(p, "BA"), PathError);
    EXPECT_THROW(CaminhoDB(p, "BAx"), std::invalid_argument);
    EXPECT_THROW(CaminhoDB(p, "Q"), std::invalid_argument);
}

TEST_F(PathsTest, ReadsTheIniOnEveryCallAndMissingIniGivesDefaults)
{
    const QString p = ini("[KOVA]\r\nAno=2017\r\nServidor=srv\r\nCaminho_Base_Dados=/d/\r\n");
    EXPECT_EQ(CaminhoDB(p, "B"), "srv:/d/ARQ2017\\");
    // CaminhoDB keeps no cache: the year written here shows up in the very next call.
    ASSERT_TRUE(IniFile(p).setValue("KOVA", "Ano", "2018"));
    EXPECT_EQ(CaminhoDB(p, "B"), "srv:/d/ARQ2018\\");
    // A missing INI gives no year, no base folder and no server, leaving just "ARQ" and the native
    // separator.
    EXPECT_EQ(CaminhoDB(tmp.filePath("none.ini"), "B"), "ARQ" + W);
}

TEST_F(PathsTest, CutAfterFirstKova8)
{
    // Cuts right after the first KOVA_8, matched in any case, even when more letters follow it as
    // in Kova_8x. A path without KOVA_8, including an empty one, comes back unchanged.
    EXPECT_EQ(cortaAposKova8("C:\\KOVA_8\\Cidades\\KOVA_8\\x"), "C:\\KOVA_8");
    EXPECT_EQ(cortaAposKova8("/srv/Kova_8x/"), "/srv/Kova_8");
    EXPECT_EQ(cortaAposKova8("D:\\Bases\\"), "D:\\Bases\\");
    EXPECT_EQ(cortaAposKova8(""), "");
}

TEST_F(PathsTest, KovaConfigDefaults)
{
    // When the key is absent, caminhoBaseDadosTABDEF is derived by cutting Caminho_Base_Dados
    // after KOVA_8.
    const KovaConfig absent = lerKovaConfig(ini("[KOVA]\r\nCaminho_Base_Dados=C:\\KOVA_8\\Cidades\\X\\\r\n"));
    EXPECT_EQ(absent.dll, "fbclient.dll");
    EXPECT_EQ(absent.soServidor, "WINDOWS");
    EXPECT_EQ(absent.terminalServices, "N");
    EXPECT_EQ(absent.caminhoBaseDadosTABDEF, "C:\\KOVA_8");
    // modoServidor is false here because this INI has no Servidor key.
    EXPECT_FALSE(absent.modoServidor());

    const KovaConfig blank = lerKovaConfig(ini("[KOVA]\r\nDLL=\r\nCaminho_Base_Dados_TABDEF=\r\n"));
    // A blank DLL still falls back to fbclient.dll, unlike the blank TABDEF base below, which
    // stays blank.
    EXPECT_EQ(blank.dll, "fbclient.dll");
    EXPECT_EQ(blank.caminhoBaseDadosTABDEF, ""); // only an absent key takes the default
}

TEST_F(PathsTest, WorkingFolderIsCreatedOneLevelOnly)
{
    const QString base = tmp.path() + "/K/";
    ASSERT_TRUE(QDir().mkpath(base));
    bool ok = false;
    // The working folder is Diretorio_Servidor plus Vestra2014 plus the separator, and ok reports
    // whether it exists or could be created.
    const QString folder = pastaTrabalho(ini(("[KOVA]\r\nDiretorio_Servidor=" + base + "\r\n").toUtf8()), &ok);
    EXPECT_EQ(folder, base + "Vestra2014" + W);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const QString missing = tmp.path() + "/missing/";
    EXPECT_EQ(pastaTrabalho(ini(("[KOVA]\r\nDiretorio_Servidor=" + missing + "\r\n").toUtf8()), &ok),
              missing + "Vestra2014" + W);
    EXPECT_FALSE(ok);
    // Only the last level is created: a missing parent makes ok false and is not created either.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

#ifndef Q_OS_WIN
TEST_F(PathsTest, WorkingFolderDefaultsToKova8InTheHomeFolder)
{
    EnvGuard home("HOME", tmp.path().toUtf8());
    // KOVA_8 is created ahead of time because only the final Vestra2014 level is ever created.
    ASSERT_TRUE(QDir().mkdir(tmp.filePath("KOVA_8")));
    bool ok = false;
    // An absent Diretorio_Servidor and a blank one both fall back to KOVA_8 under HOME.
    for (const QByteArray& content : {QByteArray("[KOVA]\r\nAno=2017\r\n"), QByteArray("[KOVA]\r\nDiretorio_Servidor=\r\n")}) {
        EXPECT_EQ(pastaTrabalho(ini(content), &ok), tmp.path() + "/KOVA_8/Vestra2014/");
        EXPECT_TRUE(ok);
    }
}
#endif

TEST_F(PathsTest, DatabaseAccountFromSettingsWithEnvironmentOverride)
{
    // The guards capture the real values for restoring at the end. The unsets that follow then
    // make sure the INI and built-in defaults are what get read first.
    EnvGuard u("VESTRA_DB_USER", {}), pw("VESTRA_DB_PASSWORD", {}), r("VESTRA_DB_ROLE", {});
    qunsetenv("VESTRA_DB_USER");
    qunsetenv("VESTRA_DB_PASSWORD");
    qunsetenv("VESTRA_DB_ROLE");

    const DbCredentials def = credenciaisBanco(ini("[KOVA]\r\nAno=2017\r\n"));
    EXPECT_EQ(def.user, "ZVQKOVA8");
    EXPECT_EQ(def.password, "qelw");
    EXPECT_EQ(def.role, "RoleName");

    // A blank ROLE_BD is returned as blank instead of falling back to the default role.
    const QString p = ini("[Vestra2013]\r\nUSUARIO_BD=OPER\r\nSENHA_BD=s3nha\r\nROLE_BD=\r\n");
    const DbCredentials fromIni = credenciaisBanco(p);
    EXPECT_EQ(fromIni.user, "OPER");
    EXPECT_EQ(fromIni.password, "s3nha");
    EXPECT_EQ(fromIni.role, "");

    // Environment variables take precedence over the INI. VESTRA_DB_ROLE stays unset, so only the
    // user and password are checked.
    qputenv("VESTRA_DB_USER", "SYSDBA");
    qputenv("VESTRA_DB_PASSWORD", "masterkey");
    const DbCredentials fromEnv = credenciaisBanco(p);
    EXPECT_EQ(fromEnv.user, "SYSDBA");
    EXPECT_EQ(fromEnv.password, "masterkey");
}

// ---- per-user INI ----------------------------------------------------------

class CamIniUsuarioTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString programDir;
    QString appData;
    std::unique_ptr<EnvGuard> env;

    void SetUp() override
    {
        programDir = tmp.path() + "/prog/";
        appData = tmp.path() + "/appdata";
        ASSERT_TRUE(QDir().mkpath(programDir));
        ASSERT_TRUE(QDir().mkpath(appData));
        // APPDATA points into the temporary folder, so the per-user copy is created and checked
        // there and nothing outside it is touched.
        env = std::make_unique<EnvGuard>("APPDATA", appData.toUtf8());
    }
    QString privateDir() const { return appData + "/Dravoni/KOVA_8/"; }
};

TEST_F(CamIniUsuarioTest, WithoutTerminalServicesTheProgramFolderIsUsed)
{
    // Both an absent TERMINAL_SERVICES and a value of N keep the program folder, and no private
    // folder is created.
    writeAll(programDir + "KOVA.INI", "[KOVA]\r\nAno=2017\r\n");
    EXPECT_EQ(camIniUsuario("KOVA.INI", false, programDir), programDir);
    writeAll(programDir + "KOVA.INI", "[KOVA]\r\nTERMINAL_SERVICES=N\r\n");
    EXPECT_EQ(camIniUsuario("KOVA.INI", false, programDir), programDir);
    EXPECT_FALSE(QFileInfo::exists(privateDir()));
}

TEST_F(CamIniUsuarioTest, FirstUseCopiesTheIniToThePrivateFolder)
{
    // The padding around S is ignored when the flag is read. The private copy, however, must match
    // the program file byte for byte.
    const QByteArray content = "[KOVA]\r\nTERMINAL_SERVICES= S \r\nAno=2017\r\n";
    writeAll(programDir + "KOVA.INI", content);
    EXPECT_EQ(camIniUsuario("KOVA.INI", false, programDir), privateDir());
    EXPECT_EQ(readAll(privateDir() + "KOVA.INI"), content);
}

TEST_F(CamIniUsuarioTest, ExistingPrivateCopyIsReadAndWrittenNeverTheProgramFile)
{
    const QByteArray programContent = "[KOVA]\r\nTERMINAL_SERVICES=S\r\nAno=2017\r\n";
    writeAll(programDir + "KOVA.INI", programContent);
    ASSERT_TRUE(QDir().mkpath(privateDir()));
    writeAll(privateDir() + "KOVA.INI", "[KOVA]\r\nAno=2016\r\n");

    // caminhoKovaIni returns the full file path of the private copy when that copy exists, so
    // edits through IniFile never reach the program folder's file.
    const QString path = caminhoKovaIni(programDir);
    EXPECT_EQ(path, privateDir() + "KOVA.INI");
    IniFile ini(path);
    EXPECT_EQ(ini.value("KOVA", "Ano"), "2016");
    ASSERT_TRUE(ini.setValue("Vestra2013", "BLOCO_NOTAS", "/usr/bin/editor"));
    EXPECT_EQ(readAll(programDir + "KOVA.INI"), programContent);
    EXPECT_EQ(IniFile(privateDir() + "KOVA.INI").value("Vestra2013", "BLOCO_NOTAS"), "/usr/bin/editor");
}

TEST_F(CamIniUsuarioTest, FallsBackToTheProgramFolderWhenNoPrivateCopyCanBeMade)
{
    writeAll(programDir + "KOVA.INI", "[KOVA]\r\nTERMINAL_SERVICES=S\r\n");
    {
        // An APPDATA made only of spaces counts as unset, so the program folder is used.
        EnvGuard blank("APPDATA", "  ");
        EXPECT_EQ(camIniUsuario("KOVA.INI", false, programDir), programDir);
    }
    // APPDATA is a file: the private folder cannot be created.
    writeAll(tmp.filePath("notafolder"), "x");
    {
        EnvGuard bad("APPDATA", tmp.filePath("notafolder").toUtf8());
        EXPECT_EQ(camIniUsuario("KOVA.INI", false, programDir), programDir);
    }
    // The copy never overwrites: asked to replace an existing copy, it fails.
    ASSERT_TRUE(QDir().mkpath(privateDir()));
    writeAll(privateDir() + "KOVA.INI", "[KOVA]\r\nAno=2016\r\n");
    // With the second argument true and a copy already present, copying fails. The result falls
    // back to the program folder and the existing copy is left unchanged.
    EXPECT_EQ(camIniUsuario("KOVA.INI", true, programDir), programDir);
    EXPECT_EQ(readAll(privateDir() + "KOVA.INI"), QByteArray("[KOVA]\r\nAno=2016\r\n"));
}

TEST_F(CamIniUsuarioTest, FileNameMatchedWithoutRegardToCase)
{
    // The lowercase name is found even though the lookup asks for KOVA.INI, and the file's real
    // name is what gets returned.
    writeAll(programDir + "kova.ini", "[KOVA]\r\nAno=2019\r\n");
    const QString path = caminhoKovaIni(programDir);
    EXPECT_EQ(QFileInfo(path).fileName(), "kova.ini");
    EXPECT_EQ(IniFile(path).value("KOVA", "Ano"), "2019");
}

} // namespace
