/*
 * Runs the sequencias command in a child process against the fixture's installation and checks
 * exit codes, the stdout line of each option and the stderr messages. As in the seqgerencia tests,
 * cli() drops the DataModule during the run and rebuilds it afterwards, so seqLiq() reads
 * committed results. One test numbers a chosen set of options and then runs --todas; the other
 * lists arguments or states that must end with exit code 2.
 */
#include "SequenciasFixture.h"
#include "support/CliRunner.h"

#include <QDate>

using namespace vestra;
using vestra::test::SequenciasFixture;

namespace {

class SequenciasCliTest : public SequenciasFixture {
protected:
    // The embedded engine opens a database in one process at a time: the
    // fixture's connection is closed while the command runs.
    test::CliResult cli(const QStringList& args)
    {
        m_dm.reset();
        const test::CliResult r = test::runCli(QStringList{"--ini", m_demo.iniPath, "sequencias"} + args);
        m_dm = std::make_unique<shell::DataModule>(m_demo.iniPath);
        return r;
    }
};

TEST_F(SequenciasCliTest, NumeraEImprimePorOpcao)
{
    empenho(10, 1, QDate(2017, 1, 3));
    liquidacao(10, 1, QDate(2017, 1, 5));
    liquidacao(10, 2, QDate(2017, 1, 6));
    // Option names are matched regardless of case: MovimentoProgr and movbem are accepted and
    // reported in lower case.
    const auto r = cli({"--entidade", "1", "--mes", "1", "--opcoes", "liquidacao,MovimentoProgr,movbem"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Two January liquidations of commitment 10 give 2 numbered events ending at 2.
    EXPECT_TRUE(r.out.contains(QRegularExpression("liquidacao\\s+2 eventos numerados, última sequência 2"))) << r.out.toStdString();
    // The planning movements keep no sequence: the line says what was rebuilt.
    EXPECT_TRUE(r.out.contains(QRegularExpression("movimentoprogr\\s+reconstruído: 0 linha\\(s\\) em PR_MOVIMENTOPROGRAMA\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("OK: Atualização de Códigos Realizada com Sucesso")) << r.out.toStdString();
    EXPECT_EQ(seqLiq(10, 2), 2);

    // The payments need the month's bank movements: with none to rebuild,
    // every option runs up to them and the run stops there, exit 2.
    const auto todas = cli({"--entidade", "1", "--mes", "01", "--todas"});
    // Even with exit code 2, the options that ran before the stop still print their lines to
    // stdout, which the checks below read.
    EXPECT_EQ(todas.exitCode, 2) << todas.err.toStdString();
    EXPECT_TRUE(todas.err.contains("Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês."))
        << todas.err.toStdString();
    EXPECT_TRUE(todas.out.contains(QRegularExpression("acao_ncorr\\s+0 eventos"))) << todas.out.toStdString();
    EXPECT_TRUE(todas.out.contains(QRegularExpression(
        "acao\\s+reconstruído: \\d+ linha\\(s\\) em PR_MOVIMENTOACAO, \\d+ linha\\(s\\) em PR_MOVIMENTOACAOANO\n")))
        << todas.out.toStdString();
    EXPECT_TRUE(todas.out.contains(QRegularExpression("indicador\\s+reconstruído: \\d+ linha\\(s\\) em PR_MOVIMENTOINDICADOR\n")))
        << todas.out.toStdString();
}

TEST_F(SequenciasCliTest, LacunaERecusasSaemComDois)
{
    empenho(10, 1, QDate(2017, 1, 3));
    // The only liquidation is in February, so a run for March finds month 02 unnumbered.
    liquidacao(10, 1, QDate(2017, 2, 5));
    struct Caso {
        QStringList args;
        QString erro;
    };
    // The cases are a gap in an earlier month, entity 3 without a court code, an unknown option
    // name, month 13, and --todas with a remessa other than the monthly one.
    const Caso casos[] = {
        {{"--entidade", "1", "--mes", "03", "--opcoes", "liquidacao"},
         "Aviso: Liquidação com código sequencial nulo para o mês 02"},
        {{"--entidade", "3", "--mes", "03", "--opcoes", "liquidacao"},
         "Entidade não possui Código do Órgão do TCE cadastrado no sistema"},
        {{"--entidade", "1", "--mes", "03", "--opcoes", "liquidacao,nada"}, "Opção desconhecida: nada"},
        {{"--entidade", "1", "--mes", "13", "--todas"}, "Mês inválido."},
        {{"--entidade", "1", "--remessa", "abertura", "--todas"}, "--todas só vale para a remessa mensal."},
    };
    for (const Caso& c : casos) {
        const auto r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.erro)) << r.err.toStdString();
    }
    // None of the refused runs may number anything, so February's liquidation stays NULL.
    EXPECT_EQ(seqLiq(10, 1), -1);
}

} // namespace
