/*
 * Exercises LogReport end to end: each test builds a report from LogRecord values, a header and a
 * fixed print time, then exports it to PDF or paints one page straight into a QImage. Exported
 * PDFs are checked with the external pdftotext and pdftoppm command-line tools, so those tools
 * must be on the PATH. Each fixture calls ensureGuiApp before any painting and writes into its own
 * QTemporaryDir. The checks cover valid PDF output, grouping by file and line, long logs spread
 * over many pages, the optional logo, and the optional summary page.
 */
#include "GuiApp.h"
#include "report/LogReport.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::report;
using vestra::validation::LogRecord;

namespace {

// The fixed print time keeps the footer's "Data:" and "Hora:" values predictable, and the grouping
// test checks both.
const QDateTime kPrinted(QDate(2017, 4, 2), QTime(16, 20, 0));

// The accented UTF-8 names make the text checks cover non-ASCII output. The logo defaults to empty
// bytes, so reports have no logo unless a test passes PNG data.
LogReportHeader header(QByteArray logo = {})
{
    return {QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QString::fromUtf8("Rua das Acácias, 100"),
            "12.345.678/0001-90", logo};
}

// Every record carries the same date and time, so the per-record generation stamp is one known
// string.
LogRecord rec(const QString& arquivo, int linha, const QString& desc, const QString& res)
{
    return {arquivo, linha, desc, res, QDate(2017, 3, 31), QTime(10, 11, 12)};
}

// Returns an empty string if the tool fails to start, runs longer than 60 s or exits non-zero.
// Callers then fail on an assertion instead of hanging.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class LogReportTest : public ::testing::Test {
protected:
    // Painting and PDF output need a GUI application instance, so one is made before each test.
    void SetUp() override { ensureGuiApp(); }
    // This directory is new for each test and is deleted with the fixture, so fixed names such as
    // log.pdf never clash.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LogReportTest, SmallLogGivesAPdfThatRasterises)
{
    const LogReport report({rec("ResponsavelModulo", 1, QString::fromUtf8("CPF do Contador não informado."),
                                QString::fromUtf8("MÓDULO Vestra - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 1)"))},
                           header(), kPrinted);
    const QString pdf = dir.filePath("log.pdf");
    QString error;
    ASSERT_TRUE(report.exportPdf(pdf, &error)) << error.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The size floor checks that page content was written, not only the "%PDF" signature.
    EXPECT_GT(bytes.size(), 2000);

    QProcess p;
    // The page is rasterised at 50 dpi. -singlefile makes pdftoppm write exactly page.png with no
    // page-number suffix, which is the file loaded below.
    p.start("pdftoppm", {"-png", "-r", "50", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(dir.filePath("page.png")).isNull());
}

TEST_F(LogReportTest, GroupsFollowRecordOrderAndShareLineHeadings)
{
    // Two errors on line 4 of the same file print under one "Linha:" heading;
    // a file coming back later in the log gets a heading again (no sorting).
    const LogReport report({rec("PessoaAM", 4, "Primeiro erro", "Resolver A"),
                            rec("PessoaAM", 4, "Segundo erro", "Resolver B"),
                            rec("PessoaAM", 9, "Terceiro erro", "Resolver C"),
                            rec("LeiAto", 9, "Quarto erro", "Resolver D"),
                            rec("PessoaAM", 9, "Quinto erro", "Resolver E")},
                           header(), kPrinted);
    // Five short records fit on one page, so every count below comes from a single page.
    ASSERT_EQ(report.pageCount(), 1);
    const QString pdf = dir.filePath("g.pdf");
    ASSERT_TRUE(report.exportPdf(pdf));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext failed";
    EXPECT_EQ(text.count("Arquivo: PessoaAM"), 2);
    EXPECT_EQ(text.count("Arquivo: LeiAto"), 1);
    EXPECT_EQ(text.count(QString::fromUtf8("Linha:")), 4);
    for (const char* s : {"Primeiro erro", "Segundo erro", "Terceiro erro", "Quarto erro", "Quinto erro",
                          "Resolver A", "Resolver B", "Resolver E"})
        EXPECT_EQ(text.count(s), 1) << s;
    // Record order is kept, so Quarto erro appears before Quinto erro.
    EXPECT_LT(text.indexOf("Quarto erro"), text.indexOf("Quinto erro"));
    // These strings cover the header, the footer and the field labels. The footer time comes from
    // kPrinted and the record stamp from rec().
    for (const char* s : {"SIM-AM - Log de Erros", "PREFEITURA MUNICIPAL DE SÃO JOÃO", "Rua das Acácias, 100",
                          "CNPJ: 12.345.678/0001-90", "Página: 1", "DATA/HORA DA GERAÇÃO:", "31/03/2017 10:11:12",
                          "Descrição do Erro:", "Como Resolver:", "Dravoni SC Ltda - Software", "Data: 02/04/2017",
                          "Hora: 16:20:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}

TEST_F(LogReportTest, LongLogsRunOverPagesWithoutLosingText)
{
    std::vector<LogRecord> records;
    // 300 records, 150 per file. The trailing 'z' stops "erro1z" from matching inside "erro10z",
    // so a count of exactly 1 is meaningful.
    for (int i = 0; i < 300; ++i)
        records.push_back(rec(i < 150 ? "EmpenhoAM" : "LiquidacaoAM", i + 1, QString("erro%1z").arg(i), "resolver"));
    // One description longer than a whole page, in lines broken with CR.
    // (Tokens avoid letter pairs the font joins into ligatures.)
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QString("parte%1z").arg(i);
    // The 150 parts are joined with CR into a single description that is taller than a page.
    records.push_back(rec("LiquidacaoAM", 999, lines.join("\r"), "resolver"));

    const LogReport report(records, header(), kPrinted);
    ASSERT_GT(report.pageCount(), 5);
    const QString pdf = dir.filePath("long.pdf");
    ASSERT_TRUE(report.exportPdf(pdf));
    const QString text = pdfText(pdf);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(text.count(QString("erro%1z").arg(i)), 1) << i;
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(text.count(QString("parte%1z").arg(i)), 1) << i;
    // The last page number must appear in the PDF, which ties pageCount() to the exported file.
    EXPECT_TRUE(text.contains(QString("Página: %1").arg(report.pageCount())));
}

TEST_F(LogReportTest, LogoAppearsInTheHeaderWhenPresent)
{
    // A solid red logo lets the test count its pixels exactly.
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buf, "PNG"));

    auto paint = [&](const QByteArray& bytes) {
        const LogReport report({rec("A", 1, "d", "r")}, header(bytes), kPrinted);
        // 595x842 is A4 in points at one pixel per point. The page rect leaves an 18-point margin
        // on each side.
        QImage page(595, 842, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        report.paintPage(p, 0, QRectF(18, 18, 559, 806));
        p.end();
        return page;
    };
    auto redPixels = [](const QImage& img) {
        int n = 0;
        // The scan covers a 112x72 window at the top-left corner of the page rect, where the logo
        // is expected to be drawn.
        for (int y = 18; y < 90; ++y)
            for (int x = 18; x < 130; ++x)
                n += img.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    EXPECT_GT(redPixels(paint(png)), 1000);
    EXPECT_EQ(redPixels(paint({})), 0);
    EXPECT_EQ(redPixels(paint("not an image")), 0); // an unreadable logo is left out
}

TEST_F(LogReportTest, SummaryWrapsALongRuleInsteadOfCuttingIt)
{
    // A description that names no rule code is its own rule in the summary:
    // all of it is printed there as well as under its line.
    QStringList palavras;
    // Forty words joined by spaces make a rule too long for one line of the summary column. The
    // 'z' suffix keeps "termo1z" from matching inside "termo10z".
    for (int i = 0; i < 40; ++i)
        palavras << QString("termo%1z").arg(i);
    const LogReport report({rec("EmpenhoAM", 1, palavras.join(' '), "resolver")}, header(), kPrinted, /*resumo*/ true);
    const QString pdf = dir.filePath("resumo.pdf");
    ASSERT_TRUE(report.exportPdf(pdf));
    const QString text = pdfText(pdf);
    for (const QString& p : palavras)
        EXPECT_EQ(text.count(p), 2) << p.toStdString();
}
