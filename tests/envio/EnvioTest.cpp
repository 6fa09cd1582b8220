// The sent-data control on an installation of its own: listing and filtering
// the six tables in memory, storing the marks changed by hand (one
// transaction, all or nothing, counting the rows that really changed), and the
// command line's bulk clear and mark.
#include "support/TestInstallation.h"
#include "support/CliRunner.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/Envio.h"
#include "shell/DataModule.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Each test gets its own installation with marks 'S', 'N' and NULL spread over the six tables,
// names with apostrophes, and bank accounts in different states, so listing, filters and stores
// are checked against known data.
class EnvioBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        // Chart: marks S, N and null; an apostrophe in a name.
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('1111101', 'CAIXA', 'A', 'S')");
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('1111201', 'BANCOS D''ÁGUA', 'A', 'N')");
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('1211101', 'CRÉDITOS', 'A', NULL)");
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('2111101', 'PESSOAL A PAGAR', 'A', 'S')");
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ENVIADO_TCE) VALUES ('5111101', 'CONTROLE 1', 'A', 'S')");
        // Creditors' accounts: one without branch, one creditor with an apostrophe.
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (10, 'JOANA D''ÁVILA', '123.456.789-09', 2)");
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (20, 'ALFA LTDA', '11.222.333/0001-81', 1)");
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO, ENVIADO_TCE) VALUES (10, '001', NULL, '555', 1, 'S')");
        // Creditor 10's second account has a NULL sequence and a NULL mark.
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO, ENVIADO_TCE) VALUES (10, '104', '0001', '555', NULL, NULL)");
        exec("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, SEQ_ORDCRO, ENVIADO_TCE) VALUES (20, '001', '0001', '777', 3, 'N')");
        // Bank accounts: open, closed in the year, closed before it, cash and investment.
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('10', '1000-1', '311200001', 1, NULL, 'S')");
        // Account 11 is closed in 2017 and is listed; account 12, closed at the end of 2016, is
        // not.
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('11', '1100-1', '311200002', 1, '2017-02-20', NULL)");
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('12', '1200-1', '311200003', 1, '2016-12-31', 'S')");
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('13', '1300-1', '311100001', 1, NULL, 'S')");
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('14', '1400-1', '311400001', 1, NULL, 'S')");
        exec("INSERT INTO DESCON (CONTA, CONTAC, BALCO, EMPRESA, DATA_ENCERRA, ENVIADO_TCE) VALUES ('100', '9999-1', '311200004', 1, NULL, 'N')");
        // Expense categories, one not valid.
        exec("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('3.1.90.11.00', 'VENCIMENTOS', 'A', 'S', 'S')");
        exec("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('3.1.91.13.00', 'OBRIGAÇÕES', 'A', 'S', NULL)");
        exec("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('3.3.90.30.00', 'MATERIAL', 'A', 'S', 'N')");
        exec("INSERT INTO TABCATEC_SUB (CATECSUB, NOME, TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('3.3.90.39.00', 'INVÁLIDA', 'A', 'N', 'N')");
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2001, 'MANUTENÇÃO', 'S')");
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (1001, 'CONSTRUÇÃO', NULL)");
        exec("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO, ENVIADO_TCE) VALUES ('1112.02', 'IPTU', 'A', 'S', 'S')");
        // With VALIDO NULL this revenue is left out of the listing, as 'N' leaves out the category
        // inserted with VALIDO 'N'.
        exec("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO, ENVIADO_TCE) VALUES ('1721.01', 'FPM', 'A', NULL, 'S')");
    }

    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    // The text is trimmed, so padded values compare equal to the plain expected strings.
    QString valor(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm->conexao(), tra, sql, p);
        return r.empty() ? QStringLiteral("<nada>") : r.front().text(0).trimmed();
    }
    // The codes of the rows the filter lets through, in listing order.
    QStringList filtrados(TabelaEnvio t, const FiltroEnvio& f)
    {
        QStringList out;
        // Each call reads the table again with listarEnvio and filters in memory through
        // FiltroEnvio::aceita.
        for (const LinhaEnvio& l : listarEnvio(dm->conexao(), t))
            if (f.aceita(t, l))
                out << l.codigo.trimmed();
        return out;
    }
    // Returns the first listed row whose trimmed code matches; an absent code records a test
    // failure and returns a default LinhaEnvio so the test can go on.
    LinhaEnvio linha(TabelaEnvio t, const QString& codigo)
    {
        for (const LinhaEnvio& l : listarEnvio(dm->conexao(), t))
            if (l.codigo.trimmed() == codigo)
                return l;
        ADD_FAILURE() << "linha " << codigo.toStdString();
        return {};
    }
    // A trigger that refuses to store one row.
    void recusar(const QString& tabela, const QString& condicao)
    {
        // The exception and trigger names are fixed, so this can run only once per installation;
        // tabela and condicao are placed into the DDL as given.
        dm->conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_ENVIO 'linha recusada'"));
        dm->conexao().executeImmediate(QStringLiteral("CREATE TRIGGER T_TESTE_ENVIO FOR %1 BEFORE UPDATE AS BEGIN "
                                                      "IF (%2) THEN EXCEPTION E_TESTE_ENVIO; END")
                                           .arg(tabela, condicao));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    std::unique_ptr<shell::DataModule> dm;
};

using EnvioListagem = EnvioBase;

TEST_F(EnvioListagem, TabsListTheirRowsAndLeaveOutInvalidClosedCashAndInvestmentAccounts)
{
    // Accounts come in text order of CONTA (10, 100, 11); 12, closed before 2017, and 13 and 14,
    // whose BALCO prefixes differ from the listed ones, are left out.
    EXPECT_EQ(filtrados(TabelaEnvio::ContasBancarias, {}), (QStringList{"10", "100", "11"}));
    EXPECT_EQ(filtrados(TabelaEnvio::Despesas, {}), (QStringList{"3.1.90.11.00", "3.1.91.13.00", "3.3.90.30.00"}));
    EXPECT_EQ(filtrados(TabelaEnvio::Receitas, {}), (QStringList{"1112.02"}));
    EXPECT_EQ(filtrados(TabelaEnvio::Projetos, {}), (QStringList{"1001", "2001"}));
    // Creditors' accounts by the creditor's name.
    EXPECT_EQ(filtrados(TabelaEnvio::ContasFornecedores, {}), (QStringList{"20", "10", "10"}));
    const LinhaEnvio l = linha(TabelaEnvio::ContasFornecedores, "20");
    // The columns are bank, branch, account, creditor code, document kind, document and name; the
    // sequence is kept apart in seq, here 3 from SEQ_ORDCRO.
    EXPECT_EQ(l.colunas, (QStringList{"001", "0001", "777", "20", "CNPJ", "11.222.333/0001-81", "ALFA LTDA"}));
    EXPECT_EQ(l.seq.value_or(-1), 3);
    EXPECT_EQ(titulosColunas(TabelaEnvio::ContasFornecedores).mid(0, 3), (QStringList{"Enviado?", "Seq. TCE", "Banco"}));
    // A null mark reads as not sent and turns "S" on the first toggle.
    LinhaEnvio nula = linha(TabelaEnvio::PlanoContabil, "1211101");
    EXPECT_EQ(nula.enviado, QString());
    EXPECT_FALSE(nula.enviadoSim());
    // The toggle goes null to S, then S to N.
    nula.alternar();
    EXPECT_EQ(nula.enviado, QStringLiteral("S"));
    nula.alternar();
    EXPECT_EQ(nula.enviado, QStringLiteral("N"));
}

// Code filters on the chart and projects match a prefix ("1" lets through 1111101 but not
// 2111101), creditors and bank accounts need the whole number ("2" finds nothing), descriptions
// match case-insensitively inside the name, quotes and % are plain text, and blank filters let
// everything through.
TEST_F(EnvioListagem, FiltersCompareTypedTextAsValues)
{
    struct Caso {
        TabelaEnvio t;
        const char* descricao;
        const char* codigo;
        QStringList esperado;
    };
    // In each Despesas mask a blank position matches any digit, so "3. .90.  .  " finds 3.1.90 and
    // 3.3.90; the invalid category never appears.
    const Caso casos[] = {
        {TabelaEnvio::PlanoContabil, "", "1", {"1111101", "1111201", "1211101"}},
        {TabelaEnvio::PlanoContabil, "d'água", "", {"1111201"}},
        {TabelaEnvio::PlanoContabil, "' OR 1=1 --", "", {}},
        {TabelaEnvio::PlanoContabil, "A", "11", {"1111101", "1111201"}},
        {TabelaEnvio::PlanoContabil, "  ", "  ", {"1111101", "1111201", "1211101", "2111101", "5111101"}},
        {TabelaEnvio::PlanoContabil, "%", "", {}},
        {TabelaEnvio::Projetos, "", "20", {"2001"}},
        {TabelaEnvio::ContasFornecedores, "d'ávila", "", {"10", "10"}},
        {TabelaEnvio::ContasFornecedores, "", "20", {"20"}},
        {TabelaEnvio::ContasFornecedores, "", "2", {}},
        {TabelaEnvio::ContasFornecedores, "", "abc", {}},
        {TabelaEnvio::ContasFornecedores, "", "20 OR 1=1", {}},
        {TabelaEnvio::ContasBancarias, "", "10", {"10"}},
        {TabelaEnvio::ContasBancarias, "", "1", {}},
        {TabelaEnvio::ContasBancarias, "-1", "", {"10", "100", "11"}},
        {TabelaEnvio::Despesas, "", "3.1.  .  .  ", {"3.1.90.11.00", "3.1.91.13.00"}},
        {TabelaEnvio::Despesas, "", "3. .90.  .  ", {"3.1.90.11.00", "3.3.90.30.00"}},
        {TabelaEnvio::Despesas, "", " .  .  .  .  ", {"3.1.90.11.00", "3.1.91.13.00", "3.3.90.30.00"}},
    };
    for (const Caso& c : casos) {
        FiltroEnvio f;
        f.descricao = QString::fromUtf8(c.descricao);
        f.codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(filtrados(c.t, f), c.esperado) << nomeCli(c.t).toStdString() << " [" << c.descricao << "] [" << c.codigo << "]";
    }
    // A mask holding only blanks and dots counts as not filled; one typed digit makes it filled.
    EXPECT_FALSE(categoriaPreenchida(QStringLiteral(" .  .  .  .  ")));
    EXPECT_TRUE(categoriaPreenchida(QStringLiteral("3.  .  .  .  ")));
}

using EnvioGravacao = EnvioBase;

// Toggles leave three rows differing from the read marks, but 5111101 was set to N in the database
// meanwhile, so only 1111101 and 1211101 really change and the count is 2.
TEST_F(EnvioGravacao, StoresChangedRowsByKeyAndCountsRowsReallyChanged)
{
    std::vector<LinhaEnvio> linhas = listarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil);
    ASSERT_EQ(linhas.size(), 5u);
    linhas[0].alternar();              // 1111101 S -> N
    linhas[2].alternar();              // 1211101 null -> S
    linhas[3].alternar();              // 2111101 S -> N -> S: as it was
    linhas[3].alternar();
    linhas[4].alternar();              // 5111101 S -> N, but the database already holds N
    exec("UPDATE CONPLA_TCE SET ENVIADO_TCE = 'N' WHERE BALCO = '5111101'");
    EXPECT_EQ(gravarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, linhas), 2);
    EXPECT_EQ(valor("SELECT LIST(BALCO || '=' || COALESCE(ENVIADO_TCE, '-'), ',') FROM "
                    "(SELECT BALCO, ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)"),
              QStringLiteral("1111101=N,1111201=N,1211101=S,2111101=S,5111101=N"));
    // Stored again, nothing changes.
    EXPECT_EQ(gravarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, linhas), 0);
}

// The trigger refuses 2111101 after all five marks are toggled; the marks read SN-SS as inserted,
// so no row of the batch stays stored, whichever order they were written in.
TEST_F(EnvioGravacao, OneFailingRowStoresNothing)
{
    recusar(QStringLiteral("CONPLA_TCE"), QStringLiteral("NEW.BALCO = '2111101'"));
    std::vector<LinhaEnvio> linhas = listarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil);
    for (LinhaEnvio& l : linhas)
        l.alternar();
    EXPECT_ANY_THROW(gravarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, linhas));
    EXPECT_EQ(valor("SELECT LIST(COALESCE(ENVIADO_TCE, '-'), '') FROM (SELECT ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)"),
              QStringLiteral("SN-SS"));
}

// Account 11 disappears between listing and storing; the store throws EnvioError, and account 10,
// whose toggle came in the same batch, still reads S.
TEST_F(EnvioGravacao, RowRemovedMeanwhileIsAnErrorAndStoresNothing)
{
    std::vector<LinhaEnvio> linhas = listarEnvio(dm->conexao(), TabelaEnvio::ContasBancarias);
    for (LinhaEnvio& l : linhas)
        l.alternar();
    exec("DELETE FROM DESCON WHERE CONTA = '11'");
    EXPECT_THROW(gravarEnvio(dm->conexao(), TabelaEnvio::ContasBancarias, linhas), EnvioError);
    EXPECT_EQ(valor("SELECT ENVIADO_TCE FROM DESCON WHERE CONTA = '10'"), QStringLiteral("S"));
}

// Row keys hold four columns; index 1 is the bank and index 3 the creditor code. The picked row
// has a NULL AGENCIA, so the store must still find it by its key.
TEST_F(EnvioGravacao, CreditorAccountsAreFoundByTheirFourColumnsAndWriteOnlyMarkAndSequence)
{
    std::vector<LinhaEnvio> linhas = listarEnvio(dm->conexao(), TabelaEnvio::ContasFornecedores);
    // The account without branch (NULL AGENCIA) of creditor 10 at bank 001.
    LinhaEnvio* semAgencia = nullptr;
    for (LinhaEnvio& l : linhas)
        if (l.chave.value(1).toString() == QLatin1String("001") && l.chave.value(3).toInt() == 10)
            semAgencia = &l;
    ASSERT_NE(semAgencia, nullptr);
    semAgencia->alternar();
    semAgencia->seq = 42;
    // The joined columns never go back, whatever they hold in memory.
    semAgencia->colunas[6] = QStringLiteral("OUTRO NOME");
    // Only the toggled row is written: its mark goes to N and its sequence to 42, while the
    // changed name in colunas never reaches DESFOR.
    EXPECT_EQ(gravarEnvio(dm->conexao(), TabelaEnvio::ContasFornecedores, linhas), 1);
    EXPECT_EQ(valor("SELECT LIST(BANCO || ':' || COALESCE(ENVIADO_TCE, '-') || ':' || COALESCE(SEQ_ORDCRO, '-'), ',') FROM "
                    "(SELECT * FROM DESFOR_BANCO ORDER BY CODIF, BANCO)"),
              QStringLiteral("001:N:42,104:-:-,001:N:3"));
    EXPECT_EQ(valor("SELECT NOME FROM DESFOR WHERE CODIF = 10"), QStringLiteral("JOANA D'ÁVILA"));
}

using EnvioLote = EnvioBase;

TEST_F(EnvioLote, ClearTouchesOnlySelectedSentRowsInOneStatement)
{
    FiltroEnvio f;
    f.codigo = QStringLiteral("1");
    // Code "1" selects 1111101, 1111201 and 1211101; clearing touches only the one marked S, so
    // counting and applying both give 1, and a second apply gives 0.
    EXPECT_EQ(contarMudancaEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, f, false), 1);
    EXPECT_EQ(aplicarMudancaEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, f, false), 1);
    EXPECT_EQ(aplicarMudancaEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, f, false), 0);
    EXPECT_EQ(valor("SELECT LIST(COALESCE(ENVIADO_TCE, '-'), '') FROM (SELECT ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)"),
              QStringLiteral("NN-SS"));
    // Marking: every row of the selection not yet "S".
    f.codigo.clear();
    f.descricao = QStringLiteral("d'água");
    // Only 1111201 matches "d'água", and it goes from N to S.
    EXPECT_EQ(aplicarMudancaEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, f, true), 1);
    f.descricao.clear();
    f.enviados = false;
    // The rows not yet S are 1111101 (N) and 1211101 (null), so marking changes 2.
    EXPECT_EQ(aplicarMudancaEnvio(dm->conexao(), TabelaEnvio::PlanoContabil, f, true), 2);
    // Bank accounts: only those the tab lists.
    EXPECT_EQ(aplicarMudancaEnvio(dm->conexao(), TabelaEnvio::ContasBancarias, {}, false), 1);
    EXPECT_EQ(valor("SELECT LIST(CONTA || COALESCE(ENVIADO_TCE, '-'), ',') FROM (SELECT * FROM DESCON ORDER BY CONTA)"),
              QStringLiteral("10N,100N,11-,12S,13S,14S"));
    // Creditors by name with an apostrophe; a code that is no number selects nothing.
    FiltroEnvio nome;
    nome.descricao = QStringLiteral("D'ÁVILA");
    // Both of creditor 10's accounts match the name; only the one with a NULL mark would change,
    // so the count is 1.
    EXPECT_EQ(contarMudancaEnvio(dm->conexao(), TabelaEnvio::ContasFornecedores, nome, true), 1);
    FiltroEnvio codigo;
    codigo.codigo = QStringLiteral("10 OR 1=1");
    EXPECT_EQ(contarMudancaEnvio(dm->conexao(), TabelaEnvio::ContasFornecedores, codigo, true), 0);
    FiltroEnvio categoria;
    categoria.codigo = QStringLiteral("3.1.  .  .  ");
    // The mask selects 3.1.90.11.00 (S) and 3.1.91.13.00 (NULL); marking would change only the
    // second.
    EXPECT_EQ(contarMudancaEnvio(dm->conexao(), TabelaEnvio::Despesas, categoria, true), 1);
}

TEST_F(EnvioLote, CommandLineAsksBeforeChangingAndAFailingRowChangesNothing)
{
    const QStringList base = {"--ini", m_inst.iniPath, "enviados"};
    // The command line opens the database itself: this test lets go of it meanwhile.
    auto cli = [&](const QStringList& a) {
        // The fixture's connection is closed before the command runs and reopened after, so valor
        // and recusar work on a fresh DataModule.
        dm.reset();
        test::CliResult r = test::runCli(base + a);
        dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        return r;
    };

    test::CliResult r = cli({"limpar", "--tabela", "plano-contabil", "--codigo", "1"});
    // Without --confirmar the command prints the count and the question, exits with 2 and leaves
    // the mark as it was.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.startsWith("1 registro(s) a alterar.\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Deseja realmente executar o procedimento?"));
    EXPECT_EQ(valor("SELECT ENVIADO_TCE FROM CONPLA_TCE WHERE BALCO = '1111101'"), QStringLiteral("S"));

    r = cli({"limpar", "--tabela", "plano-contabil", "--codigo", "1", "--confirmar"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1 registro(s) alterado(s).\n"));
    r = cli({"limpar", "--tabela", "plano-contabil", "--codigo", "1", "--confirmar"});
    EXPECT_EQ(r.out, QStringLiteral("0 registro(s) alterado(s).\n"));

    r = cli({"listar", "--tabela", "contas-fornecedores", "--descricao", "d'ávila"});
    EXPECT_EQ(r.exitCode, 0);
    // An empty branch prints as nothing between the separators; CODTIP 2 shows as CPF, and the
    // listing ends with the row count.
    EXPECT_TRUE(r.out.contains("S | 1 | 001 |  | 555 | 10 | CPF | 123.456.789-09 | JOANA D'ÁVILA\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("2 registro(s).\n"));

    recusar(QStringLiteral("CONPLA_TCE"), QStringLiteral("NEW.BALCO = '5111101'"));
    // Clearing everything would touch 2111101 and 5111101; 5111101 is refused, so 2111101 keeps
    // its S as well and the marks still read NN-SS.
    r = cli({"limpar", "--tabela", "plano-contabil", "--confirmar"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("Erro ao Gravar o Registro!\n")) << r.err.toStdString();
    EXPECT_EQ(valor("SELECT LIST(COALESCE(ENVIADO_TCE, '-'), '') FROM (SELECT ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO)"),
              QStringLiteral("NN-SS"));

    // An unknown table and an --enviados value of X both end with exit code 2.
    EXPECT_EQ(cli({"limpar", "--tabela", "nada"}).exitCode, 2);
    EXPECT_EQ(cli({"marcar", "--tabela", "receitas", "--enviados", "X"}).exitCode, 2);
}

} // namespace
