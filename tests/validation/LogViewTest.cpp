/*
 * Drives runLogView, the command-line log viewer, against a temporary directory that holds
 * ERROLOG_<module>.XML files. The fixture captures stdout and stderr into strings through
 * QTextStream and returns them with the exit code. Tests cover missing, empty and damaged logs,
 * each output format, rejected options, and PDF export when the header source throws. Every case
 * here gives exit code 0 for success or 2 for an error.
 */
#include "GuiApp.h"
#include "report/LogView.h"
#include "validation/LogExport.h"
#include "validation/LogFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vestra::report;
using namespace vestra::validation;

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

class LogViewTest : public ::testing::Test {
protected:
    // The header source defaults to empty; only the PDF test passes one.
    Outcome run(const QStringList& args, ClientHeaderSource client = {})
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = runLogView(args, dir.path(), client, o, e);
        return {code, out, err};
    }
    std::vector<LogRecord> records()
    {
        // Two records in one file. One has accents and a CR in its resolver text; the other has a
        // semicolon in its description. This gives the formats line breaks and separators to
        // handle.
        return {{"EmpenhoAM", 2, QString::fromUtf8("Data do empenho inválida."), QString::fromUtf8("MÓDULO CONTAS\r (EMPENHO Nº 5)"),
                 QDate(2017, 3, 1), QTime(8, 0, 1)},
                {"EmpenhoAM", 7, "Valor; zerado", "ver", QDate(2017, 3, 1), QTime(8, 0, 2)}};
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LogViewTest, MissingLogFile)
{
    const Outcome r = run({"--modulo", "CON"});
    // With no log file, a fixed message goes to stderr and nothing goes to stdout.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, QString::fromUtf8("Arquivo de Log não Econtrado!\n"));
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(LogViewTest, EmptyLogSaysSoWithTheModulePhrase)
{
    // The log file exists but holds no records.
    saveLogFile(dir.filePath("ERROLOG_CON.XML"), {});
    const Outcome r = run({"--modulo", "CON"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QString::fromUtf8("Não existe(m) erro(s) para a última geração de arquivos\ndo Módulo Contábil.\n"));

    // The module is also accepted in lower case and as --opt=value. Stdout holds only the empty
    // JSON array, and the module phrase goes to stderr.
    const Outcome json = run({"--modulo=con", "--formato", "json"});
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(json.out.trimmed(), "[\n]");
    EXPECT_TRUE(json.err.contains(QString::fromUtf8("do Módulo Contábil.")));
}

TEST_F(LogViewTest, PrintsTheLogInEachFormat)
{
    saveLogFile(dir.filePath("ERROLOG_TES.XML"), records());
    struct Case { QStringList args; QString expected; };
    const std::vector<Case> cases = {
        {{"--modulo", "TES"}, logToText(records())},
        {{"--modulo", "TES", "--formato", "texto"}, logToText(records())},
        {{"--modulo", "tes", "--formato=csv"}, logToCsv(records())},
        {{"--formato", "JSON", "--modulo", "TES"}, QString::fromUtf8(logToJson(records()))},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, c.expected) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.isEmpty());
    }
}

TEST_F(LogViewTest, DamagedLogIsReportedNotCrashed)
{
    QFile f(dir.filePath("ERROLOG_PAT.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Truncated XML, which the viewer must report as damaged.
    f.write("<ERROLOG><REGISTRO><ARQUIVO>x");
    f.close();
    const Outcome r = run({"--modulo", "PAT"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains("danificado")) << r.err.toStdString();
}

TEST_F(LogViewTest, BadOptionsShowUsage)
{
    // In order: no arguments, a missing value, an unknown module, an unknown format, an unknown
    // option, a bare positional argument, a repeated --modulo, and an empty PDF path.
    const std::vector<QStringList> cases = {
        {},
        {"--modulo"},
        {"--modulo", "XYZ"},
        {"--modulo", "CAD", "--formato", "xml"},
        {"--modulo", "CAD", "--bogus"},
        {"CAD"},
        {"--modulo", "CAD", "--modulo", "PLA"},
        {"--modulo", "CAD", "--pdf", ""},
    };
    // The log exists, so each failure comes from the options alone.
    saveLogFile(dir.filePath("ERROLOG_CAD.XML"), records());
    for (const QStringList& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Uso: vestra-cli log --modulo")) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(LogViewTest, PdfIsWrittenEvenWhenTheDatabaseIsUnreachable)
{
    ensureGuiApp();
    saveLogFile(dir.filePath("ERROLOG_OBR.XML"), records());
    const QString pdf = dir.filePath("obras.pdf");
    // The header source throws, yet the PDF is still written. The run exits with 0 and the
    // exception text appears on stderr.
    const Outcome r = run({"--modulo", "OBR", "--pdf", pdf},
                      [](QString*) -> LogReportHeader { throw std::runtime_error("connection refused"); });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("connection refused"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");

    // The target directory does not exist, so the export fails and the run exits with 2.
    const Outcome bad = run({"--modulo", "OBR", "--pdf", dir.filePath("nao/existe/x.pdf")},
                        [](QString*) { return LogReportHeader{"Cliente", "", "", {}}; });
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QString::fromUtf8("Não foi possível gerar o PDF")));
}
