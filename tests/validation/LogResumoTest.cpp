/*
 * Tests the summary helpers. regraDoRegistro picks a rule key out of a description. telaDoResolver
 * keeps the screen name from a resolver text. resumirLog counts records per file and rule, most
 * frequent first, and resumoEmTexto and resumoEmCsv format that list. The last test checks that
 * turning on the resumo flag in LogReport adds exactly one page.
 */
#include "GuiApp.h"
#include "report/LogReport.h"
#include "validation/LogResumo.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::validation;
using vestra::report::LogReport;

namespace {

// Takes UTF-8 C strings so the case tables can hold accented literals. All records share one
// timestamp.
LogRecord rec(const char* arquivo, int linha, const char* desc, const char* res)
{
    return {QString::fromUtf8(arquivo), linha, QString::fromUtf8(desc), QString::fromUtf8(res), QDate(2017, 3, 31),
            QTime(10, 0, 0)};
}

// One case: the input description and the rule key expected from it.
struct CasoRegra {
    const char* descricao;
    const char* regra;
};

class RegraDoRegistro : public ::testing::TestWithParam<CasoRegra> {};

TEST_P(RegraDoRegistro, AchaOCodigoOuUsaADescricao)
{
    // The file, line and resolver are placeholders; only the description decides the key.
    EXPECT_EQ(regraDoRegistro(rec("X", 1, GetParam().descricao, "")), QString::fromUtf8(GetParam().regra));
}

// Case by case: a "REGRA nnnn" or "Erro nnn" prefix becomes the upper-case code; "regra5117" with
// no space still gives "REGRA 5117"; with no code, the trimmed first CR-separated line is kept;
// and "SEMERRO 12" stays whole because ERRO joined to other letters is not read as a code.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegraDoRegistro,
    ::testing::Values(CasoRegra{"REGRA 5117 - Unidade sem autorizador de despesa.", "REGRA 5117"},
                      CasoRegra{"Erro 603: fonte sem convênio", "ERRO 603"},
                      CasoRegra{"ERRO 575: esfera inválida", "ERRO 575"},
                      CasoRegra{"Verifique a regra5117 do manual", "REGRA 5117"},
                      CasoRegra{"CEP não informado.\rNOME: JOSÉ", "CEP não informado."},
                      CasoRegra{"  Lei não encontrada  ", "Lei não encontrada"},
                      CasoRegra{"SEMERRO 12", "SEMERRO 12"}));

TEST(LogResumo, TelaSemOsCodigosDoRegistro)
{
    // Only the text before the parenthesised code survives; the CR and the second screen are
    // dropped.
    EXPECT_EQ(telaDoResolver(QString::fromUtf8("MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA (DÍVIDA CÓDIGO 12) \r"
                                               " MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)")),
              QString::fromUtf8("MÓDULO CONTAS - CADASTRO DE DÍVIDA FUNDADA"));
    EXPECT_EQ(telaDoResolver(QString::fromUtf8("MÓDULO Vestra - CADASTRO DE ENTIDADES")),
              QString::fromUtf8("MÓDULO Vestra - CADASTRO DE ENTIDADES"));
    // An empty input gives an empty result.
    EXPECT_EQ(telaDoResolver(QString()), QString());
}

TEST(LogResumo, AgrupaPorArquivoERegraDoMaisFrequente)
{
    // Seven records form four groups: Unidade/REGRA 5117 (3), Orgao/REGRA 5117 (2, one of them a
    // bare "REGRA 5117"), LeiAto (1) and Unidade/CEP (1). The Unidade resolvers differ only inside
    // the parentheses, so they share one screen.
    const std::vector<LogRecord> log = {
        rec("Unidade", 1, "REGRA 5117 - sem autorizador", "MÓDULO CONTAS - UNIDADES (UNIDADE 01)"),
        rec("LeiAto", 0, "Lei não encontrada", "MÓDULO Vestra - LEIS"),
        rec("Unidade", 2, "REGRA 5117 - sem autorizador", "MÓDULO CONTAS - UNIDADES (UNIDADE 02)"),
        rec("Orgao", 3, "REGRA 5117 - sem autorizador", "MÓDULO CONTAS - ÓRGÃOS"),
        rec("Unidade", 3, "REGRA 5117 - sem autorizador", "MÓDULO CONTAS - UNIDADES (UNIDADE 03)"),
        rec("Unidade", 3, "CEP não informado.", "MÓDULO CONTAS - UNIDADES (UNIDADE 03)"),
        rec("Orgao", 5, "REGRA 5117", "MÓDULO CONTAS - ÓRGÃOS"),
    };
    // Groups are ordered by count, so 3 comes before 2 and the two groups of 1 come last.
    const std::vector<ItemResumo> esperado = {
        {"Unidade", "REGRA 5117", 3, QString::fromUtf8("MÓDULO CONTAS - UNIDADES")},
        {"Orgao", "REGRA 5117", 2, QString::fromUtf8("MÓDULO CONTAS - ÓRGÃOS")},
        {"LeiAto", QString::fromUtf8("Lei não encontrada"), 1, QString::fromUtf8("MÓDULO Vestra - LEIS")},
        {"Unidade", QString::fromUtf8("CEP não informado."), 1, QString::fromUtf8("MÓDULO CONTAS - UNIDADES")},
    };
    EXPECT_EQ(resumirLog(log), esperado);
    EXPECT_TRUE(resumirLog({}).empty());

    const QString texto = resumoEmTexto(resumirLog(log));
    // The count is right-aligned to nine characters, followed by " | " separators.
    EXPECT_TRUE(texto.contains(QStringLiteral("        3 | Unidade | REGRA 5117")));
    // The totals line sums the counts (3+2+1+1 = 7) and counts the groups (4).
    EXPECT_TRUE(texto.endsWith(QStringLiteral("7 registro(s) em 4 regra(s).\n")));
    // The CSV output has a header row, ';' separators and CRLF line ends.
    EXPECT_TRUE(resumoEmCsv(resumirLog(log)).startsWith(QStringLiteral("QUANTIDADE;ARQUIVO;REGRA;RESOLVER\r\n3;Unidade;")));
}

TEST(LogResumo, PaginaDeResumoAbreORelatorio)
{
    ensureGuiApp();
    std::vector<LogRecord> log;
    for (int i = 0; i < 40; ++i)
        log.push_back(rec("Unidade", i + 1, "REGRA 5117 - sem autorizador", "MÓDULO CONTAS - UNIDADES (UNIDADE 01)"));
    log.push_back(rec("LeiAto", 0, "ERRO 12 lei", "MÓDULO Vestra - LEIS"));
    const LogReport sem(log, {}, QDateTime(QDate(2017, 4, 2), QTime(8, 0)));
    const LogReport com(log, {}, QDateTime(QDate(2017, 4, 2), QTime(8, 0)), /*resumo*/ true);
    // Both reports hold 41 records; the summary adds exactly one page.
    EXPECT_EQ(com.pageCount(), sem.pageCount() + 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    ASSERT_TRUE(com.exportPdf(pdf));
    QProcess p;
    // -layout keeps the columns in order, and -f 1 -l 1 limits the output to the first page, which
    // is the summary.
    p.start("pdftotext", {"-enc", "UTF-8", "-layout", "-f", "1", "-l", "1", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString pagina1 = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(pagina1.contains(QStringLiteral("Resumo: registros por arquivo e regra"))) << pagina1.toStdString();
    EXPECT_TRUE(pagina1.contains(QStringLiteral("Unidade"))) << pagina1.toStdString();
    // The 40-count Unidade row must come before the single ERRO 12 row.
    EXPECT_LT(pagina1.indexOf(QStringLiteral("40")), pagina1.indexOf(QStringLiteral("ERRO 12")));
    EXPECT_FALSE(pagina1.contains(QStringLiteral("Linha:"))) << "the records start on a page of their own";
    // An empty log has no summary page to show.
    EXPECT_EQ(LogReport({}, {}, QDateTime(), true).pageCount(), LogReport({}, {}, QDateTime()).pageCount());
}

} // namespace
