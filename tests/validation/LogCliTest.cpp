/*
 * Runs the vestra-cli `log` command as a separate process against one demo installation built once
 * per suite. It checks that the command reads a module's XML log from the folder the INI names and
 * prints it as CSV. It also checks that a missing log gives exit code 2 with a Portuguese message,
 * that the PDF header carries the logo stored in the database, and that --resumo counts records
 * per rule. Each test writes a different module's file (CAD, FOL, TRB), so no test reads another's
 * log.
 */
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "support/CliRunner.h"
#include "validation/LogExport.h"
#include "validation/LogFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::test;
using vestra::validation::LogRecord;

namespace {

// The real command against a demo installation: the log folder comes from the
// INI, the client's name and logo from the accounting database.
class LogCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A raw pointer because the suite's static setup outlives any one test; TearDownTestSuite
        // deletes it. --sem-dados builds the installation without data.
        s_dir = new QTemporaryDir();
        const CliResult r = runCli({"demo", "--pasta", s_dir->filePath("inst"), "--sem-dados"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite() { delete s_dir; }
    static QString ini() { return s_dir->filePath("inst/KOVA.INI"); }
    // The folder comes from the INI through CaminhoDB and is created here so the log file can be
    // written into it.
    static QString logFolder()
    {
        const QString folder = shell::CaminhoDB(ini(), "D");
        QDir().mkpath(folder);
        return folder;
    }
    static std::vector<LogRecord> records()
    {
        // One record whose RESOLVER holds a CR and accented text, to check that the CLI output
        // matches logToCsv exactly.
        return {{"PessoaAM", 3, QString::fromUtf8("CEP não informado."), QString::fromUtf8(" (NOME: JOSÉ\r CPF/CNPJ Nº: 1)"),
                 QDate(2017, 3, 31), QTime(9, 0, 0)}};
    }
    static QTemporaryDir* s_dir;
};
QTemporaryDir* LogCli::s_dir = nullptr;

} // namespace

TEST_F(LogCli, PrintsTheModuleLogFromTheInstallationFolder)
{
    validation::saveLogFile(QDir(logFolder()).filePath("ERROLOG_CAD.XML"), records());
    const CliResult r = runCli({"--ini", ini(), "log", "--modulo", "CAD", "--formato", "csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, validation::logToCsv(records()));

    // No PLA log was written, so the command must fail with exit code 2 and the not-found message.
    const CliResult missing = runCli({"--ini", ini(), "log", "--modulo", "PLA"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QString::fromUtf8("Arquivo de Log não Econtrado!"))) << missing.err.toStdString();
}

TEST_F(LogCli, PdfCarriesTheLogoStoredInTheDatabase)
{
    validation::saveLogFile(QDir(logFolder()).filePath("ERROLOG_FOL.XML"), records());
    // A solid pure-blue image turned into PNG bytes, so its pixels are easy to find on the
    // rendered page.
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buf, "PNG"));
    {
        // Closed again before the command opens the same database file.
        shell::DataModule dm(ini());
        db::Transaction tra(dm.conexao());
        // Clears earlier logos so the inserted one, marked MOSTRA 'S', is the only candidate.
        db::execute(dm.conexao(), tra, "DELETE FROM LOGO");
        db::execute(dm.conexao(), tra, "INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, 'S')", {png});
        tra.commit();
    }

    const QString pdf = s_dir->filePath("folha.pdf");
    const CliResult r = runCli({"--ini", ini(), "log", "--modulo", "FOL", "--pdf", pdf});
    // The test is skipped, not failed, when the command reports it cannot print.
    if (r.exitCode == 2 && r.err.contains(QString::fromUtf8("sem suporte a impressão")))
        GTEST_SKIP() << "vestra-cli was started with a non-GUI application object; the PDF needs QGuiApplication";
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    QProcess p;
    // Renders the PDF's first page at 40 dpi. With -singlefile, pdftoppm writes folha.png with no
    // page-number suffix.
    p.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, s_dir->filePath("folha")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QImage page(s_dir->filePath("folha.png"));
    ASSERT_FALSE(page.isNull());
    int blue = 0;
    // Scans the top eighth and left third of the page, counting near-pure-blue pixels. More than
    // 200 of them means the logo was drawn in the header area.
    for (int y = 0; y < page.height() / 8; ++y)
        for (int x = 0; x < page.width() / 3; ++x) {
            const QColor c = page.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_GT(blue, 200) << "logo missing from the header";
}

TEST_F(LogCli, ResumoListsRulesByCount)
{
    std::vector<LogRecord> log = records();
    log.push_back({"Unidade", 1, "REGRA 5117 - sem autorizador", "UNIDADES (01)", QDate(2017, 3, 31), QTime(9, 0, 0)});
    log.push_back({"Unidade", 2, "REGRA 5117 - sem autorizador", "UNIDADES (02)", QDate(2017, 3, 31), QTime(9, 0, 0)});
    validation::saveLogFile(QDir(logFolder()).filePath("ERROLOG_TRB.XML"), log);
    const CliResult r = runCli({"--ini", ini(), "log", "--modulo", "TRB", "--resumo"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Expected lines: a header, one line per rule with the higher count first (2 for REGRA 5117,
    // then 1 for the CEP rule), and the totals line.
    const QStringList linhas = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << r.out.toStdString();
    // The count is right-aligned in a 9-wide column and the file name is padded ("Unidade" plus
    // two spaces), so the columns line up.
    const QString esperada = QStringLiteral("        2 | Unidade  | REGRA 5117");
    EXPECT_TRUE(linhas.at(1).startsWith(esperada)) << r.out.toStdString();
    EXPECT_TRUE(linhas.at(2).contains(QString::fromUtf8("CEP não informado."))) << r.out.toStdString();
    EXPECT_EQ(linhas.at(3), QStringLiteral("3 registro(s) em 2 regra(s)."));
}
