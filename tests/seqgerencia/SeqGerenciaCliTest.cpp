/*
 * Drives the seqgerencia command through a child process and checks its exit code, its output and
 * the rows it leaves in PR_SEQGERENCIA. Every call goes through cli(), which closes the fixture's
 * connection, runs the command on the same ini file and then reopens the connection, so the
 * fixture's helpers only see the database between commands. Tests seed events and locks through
 * the fixture, chain atualizar, listar and definir, and read ULTSEQ back with ult().
 */
#include "SeqGerenciaFixture.h"
#include "support/CliRunner.h"

#include <QDate>

using namespace vestra;

namespace {

class SeqGerenciaCli : public test::SeqGerenciaFixture {
protected:
    // The embedded engine opens a database in one process at a time: the
    // fixture's connection is closed while the command runs.
    test::CliResult cli(const QStringList& args)
    {
        m_dm.reset();
        // The --ini path and the subcommand name are prefixed here, so each test passes only the
        // subcommand's own options.
        const test::CliResult r = test::runCli(QStringList{"--ini", m_demo.iniPath, "seqgerencia"} + args);
        // The new DataModule is built from the same ini, so later helper calls read what the child
        // committed.
        m_dm = std::make_unique<shell::DataModule>(m_demo.iniPath);
        return r;
    }
};

TEST_F(SeqGerenciaCli, UpdatesListsAndSetsLastNumbers)
{
    // One PR_PAGAMENTOS event of entity 1701, number 12, in February.
    evento("PR_PAGAMENTOS", "1701", 12, QDate(2017, 2, 5));
    const auto a = cli({"atualizar", "--entidade", "1"});
    EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_TRUE(a.out.contains("338 linha(s) criada(s), 1 mês(es) preenchido(s)")) << a.out.toStdString();

    const auto l = cli({"listar", "--entidade", "1", "--chave", "pagamento"});
    EXPECT_EQ(l.exitCode, 0) << l.err.toStdString();
    const QStringList linhas = l.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 14) << l.out.toStdString();
    EXPECT_EQ(linhas[0], "001 - PREFEITURA | Ent. TCE 1701 | Trava não Utilizada.");
    EXPECT_EQ(linhas[3], "PAGAMENTO | 02 | 12");

    const auto d = cli({"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "3", "--ultimo", "20"});
    EXPECT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_EQ(ult(1701, "PAGAMENTO", "03"), 20);

    // A stored number of a locked month is kept.
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31' WHERE EMPRESA = 1");
    const auto b = cli({"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "03", "--ultimo", "21"});
    // Exit code 2 marks the refusal, with the message on stderr rather than stdout.
    EXPECT_EQ(b.exitCode, 2);
    EXPECT_TRUE(b.err.contains("Mês já fechado ou enviado ao TCE!!!")) << b.err.toStdString();
    EXPECT_EQ(ult(1701, "PAGAMENTO", "03"), 20);
    // A stored 0 can be replaced even then.
    EXPECT_EQ(cli({"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "01", "--ultimo", "3"}).exitCode, 0);
    EXPECT_EQ(ult(1701, "PAGAMENTO", "01"), 3);
}

TEST_F(SeqGerenciaCli, RefusesBadArguments)
{
    // Each argument set must exit with 2: month 13, a negative or non-integer last number, definir
    // without --chave, an unknown key, an entity the fixture lacks, and a subcommand not used
    // above.
    const QStringList ruins[] = {
        {"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "13", "--ultimo", "1"},
        {"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "01", "--ultimo", "-1"},
        {"definir", "--entidade", "1", "--chave", "PAGAMENTO", "--mes", "01", "--ultimo", "1,5"},
        {"definir", "--entidade", "1", "--mes", "01", "--ultimo", "1"},
        {"atualizar", "--entidade", "1", "--chave", "NADA"},
        {"atualizar", "--entidade", "9"},
        {"apagar", "--entidade", "1"},
    };
    for (const QStringList& args : ruins) {
        const auto r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    }
    // No refused command may leave a row behind, so PR_SEQGERENCIA stays empty.
    EXPECT_EQ(linhas(), 0);
}

} // namespace
