// "vestra-cli pessoas" on an installation of its own: the import from the
// suppliers twice, the duplicated document, an injected failure, the search
// with hostile text, and a sent person that stays.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Each test builds an empty installation in its own temporary directory and fills it through the
// program's own connection and transactions.
class PessoasCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ini path returned here is what exec, contar and cli all open.
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        // Entity 1 has CODIF 8, so supplier 8 is never a candidate, nor is the placeholder
        // document of supplier 9.
        exec({"INSERT INTO CADCLI (CLNT1, ENDERE, CEP, EST, CIDADE_IBGE, MEXER) "
              "VALUES ('MUNICIPIO', 'PRACA DA MATRIZ, 100', '80010-000', 'PR', '4106902', '2017')",
              "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CODIF) VALUES (1, 'PREFEITURA', 1701, 1, 8)",
              // Two suppliers share one CPF (typed differently); one is new; the
              // entity and the placeholder are never candidates.
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (1, 'JOSE MENDES', '713.508.246-07', 2, 'RUA A, 1', '81200-100', 'PR', '4106902')",
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (2, 'JOSE MENDES ME', '71350824607', 2, 'RUA A, 1', '81200-100', 'PR', '4106902')",
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (3, 'PAPELARIA', '45.120.378/0001-67', 1, 'RUA B, 2', '80010-010', 'PR', '4106902')",
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (4, 'NOVA', '618.273.645-30', 2, 'RUA C, 3', '80010-020', 'PR', '4106902')",
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (8, 'PREFEITURA', '76.543.210/0001-91', 1, 'PRACA', '80010-000', 'PR', '4106902')",
              "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
              "VALUES (9, 'CONSUMIDOR', '99999999999', 2, 'X', '80000-000', 'PR', '4106902')",
              // Registered already, with punctuation.
              "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
              "VALUES (3, '45.120.378/0001-67', 'PAPELARIA', 'RUA B, 2', 4106902, 'PR', '80010010')"});
    }

    // Each call opens its own DataModule and runs every statement in one transaction, committed
    // only after the last statement.
    void exec(const QStringList& sqls)
    {
        shell::DataModule dm(m_inst.iniPath);
        db::Transaction tra(dm.conexao());
        for (const QString& s : sqls)
            db::execute(dm.conexao(), tra, s);
        tra.commit();
    }
    int contar()
    {
        shell::DataModule dm(m_inst.iniPath);
        // A read-only transaction is enough for the count.
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM PR_PESSOAAM").front().toInt(0);
    }
    // Prepending in reverse order gives "--ini <path> pessoas <args>".
    test::CliResult cli(QStringList args)
    {
        args.prepend("pessoas");
        args.prepend(m_inst.iniPath);
        args.prepend("--ini");
        return test::runCli(args);
    }

    // m_dir is declared first, so it is destroyed last, after m_inst.
    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
};

TEST_F(PessoasCli, ImportingAllTwiceAddsNothingTheSecondTime)
{
    const auto lista = cli({"candidatos", "--origem", "DE"});
    ASSERT_EQ(lista.exitCode, 0) << lista.err.toStdString();
    // The fields start with origin, problem, imported, marked, type, document and name; the second
    // row of the shared CPF carries D.
    EXPECT_TRUE(lista.out.contains("DE|D|N|N|2|71350824607|JOSE MENDES ME|")) << lista.out.toStdString();
    EXPECT_TRUE(lista.out.contains("DE||S|N|3|45120378000167|PAPELARIA|")) << lista.out.toStdString();
    EXPECT_FALSE(lista.out.contains("99999999999"));
    EXPECT_FALSE(lista.out.contains("76543210000191"));
    // Four candidates: two rows of the shared CPF, the registered CNPJ and the new supplier.
    EXPECT_TRUE(lista.out.endsWith("4 candidato(s)\n"));

    const auto primeira = cli({"importar", "--origem", "DE", "--todos"});
    ASSERT_EQ(primeira.exitCode, 0) << primeira.err.toStdString();
    // Both rows of the shared CPF are left out; only the new supplier comes in.
    EXPECT_TRUE(primeira.out.contains(QString::fromUtf8("Salvo com sucesso!\nPessoas incluídas: 1\n"))) << primeira.out.toStdString();
    EXPECT_EQ(contar(), 2);
    // NOVA is imported now, so the second run adds none.
    const auto segunda = cli({"importar", "--origem", "DE", "--todos"});
    ASSERT_EQ(segunda.exitCode, 0);
    EXPECT_TRUE(segunda.out.contains(QString::fromUtf8("Pessoas incluídas: 0\n"))) << segunda.out.toStdString();
    EXPECT_EQ(contar(), 2);
}

TEST_F(PessoasCli, NamingTheSharedDocumentImportsItOnce)
{
    // Naming the shared CPF marks both rows, and only the first, JOSE MENDES, is stored.
    const auto r = cli({"importar", "--origem", "DE", "--documentos", "71350824607"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Pessoas incluídas: 1\n"))) << r.out.toStdString();
    const auto l = cli({"listar", "--por", "documento", "--texto", "7135"});
    // The stored row has a bare CEP, an integer IBGE and FOLHA_INCORP "N".
    EXPECT_TRUE(l.out.contains("2|71350824607|JOSE MENDES|RUA A, 1|PR|81200100|4106902|N|||\n")) << l.out.toStdString();
    EXPECT_TRUE(l.out.endsWith("1 pessoa(s)\n"));
    // A document already registered is refused with the window's words; an unknown one stops the command.
    const auto ja = cli({"importar", "--origem", "DE", "--documentos", "45.120.378/0001-67"});
    // A registered document is only warned about on stderr, and the exit code stays 0.
    EXPECT_EQ(ja.exitCode, 0);
    EXPECT_TRUE(ja.err.contains(QString::fromUtf8("Cadastro de Pessoa já importado."))) << ja.err.toStdString();
    const auto desconhecido = cli({"importar", "--origem", "DE", "--documentos", "123"});
    // A document in no candidate row ends with exit code 2 and nothing added.
    EXPECT_EQ(desconhecido.exitCode, 2);
    EXPECT_EQ(contar(), 2);
}

TEST_F(PessoasCli, AnInjectedFailureLeavesTheTableAsItWas)
{
    exec({"CREATE EXCEPTION E_TESTE 'falha injetada'"});
    exec({"CREATE TRIGGER T_FALHA FOR PR_PESSOAAM BEFORE INSERT AS BEGIN IF (NEW.NOME = 'NOVA') THEN EXCEPTION E_TESTE; END"});
    // The shared CPF would be added, but NOVA fails afterwards in the same import.
    const auto r = cli({"importar", "--origem", "DE", "--documentos", "71350824607,61827364530"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("Erro: Erro ao Gravar o Registro!\n")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("Salvo com sucesso!"));
    // The count stays 1, so the shared CPF was not kept either.
    EXPECT_EQ(contar(), 1);
}

TEST_F(PessoasCli, HostileSearchTextIsInert)
{
    for (const char* campo : {"documento", "nome", "endereco", "cep"}) {
        // The same text is tried in each field, and each search finds no one.
        const auto r = cli({"listar", "--por", campo, "--texto", "' OR 1=1 --"});
        EXPECT_EQ(r.exitCode, 0) << campo;
        EXPECT_TRUE(r.out.endsWith("0 pessoa(s)\n")) << campo << r.out.toStdString();
    }
    // Without a field or text every person is listed, which shows the table was left as it was.
    EXPECT_TRUE(cli({"listar"}).out.endsWith("1 pessoa(s)\n"));
    EXPECT_EQ(contar(), 1);
}

TEST_F(PessoasCli, EditsAndASentPersonThatStays)
{
    const auto inc = cli({"incluir", "--tipodoc", "2", "--doc", "61827364530", "--nome", "LUCIANA", "--endereco", "RUA D, 4",
                          "--uf", "PR", "--cep", "80420000", "--ibge", "4106902"});
    ASSERT_EQ(inc.exitCode, 0) << inc.err.toStdString();
    // The bare CNPJ clashes with the punctuated stored key, and the caption is printed before the
    // message.
    const auto dup = cli({"incluir", "--tipodoc", "3", "--doc", "45120378000167", "--nome", "X", "--endereco", "Y", "--uf",
                          "PR", "--cep", "80000000", "--ibge", "1"});
    EXPECT_EQ(dup.exitCode, 2);
    EXPECT_TRUE(dup.err.contains(QString::fromUtf8("Aviso: Tipo de documento e Nº de documento já existe na base de dados!")))
        << dup.err.toStdString();
    // Leaving out the address, UF, CEP and IBGE reports the address first.
    const auto falta = cli({"incluir", "--tipodoc", "2", "--doc", "52998224725", "--nome", "SEM ENDERECO"});
    EXPECT_EQ(falta.exitCode, 2);
    EXPECT_TRUE(falta.err.contains(QString::fromUtf8("Endereço não pode ser vazio"))) << falta.err.toStdString();
    // Only the name is given, and the listing below shows that the other fields were kept.
    const auto alt = cli({"alterar", "--tipodoc", "2", "--doc", "61827364530", "--nome", "LUCIANA ALTERADA"});
    ASSERT_EQ(alt.exitCode, 0) << alt.err.toStdString();
    EXPECT_TRUE(cli({"listar", "--por", "nome", "--texto", "alterada"}).out.contains("|LUCIANA ALTERADA|RUA D, 4|PR|80420000|"));

    // Marking the row sent is enough to make excluir refuse it with exit code 2.
    exec({"UPDATE PR_PESSOAAM SET ENVIADO = 'S' WHERE DOC = '61827364530'"});
    const auto enviado = cli({"excluir", "--tipodoc", "2", "--doc", "61827364530"});
    EXPECT_EQ(enviado.exitCode, 2);
    EXPECT_TRUE(enviado.err.contains(QString::fromUtf8("Registro não pode ser excluído!"))) << enviado.err.toStdString();
    EXPECT_EQ(contar(), 2);
    // The registered CNPJ has never been sent, so it is deleted.
    const auto livre = cli({"excluir", "--tipodoc", "3", "--doc", "45.120.378/0001-67"});
    EXPECT_EQ(livre.exitCode, 0) << livre.err.toStdString();
    EXPECT_TRUE(livre.out.contains(QString::fromUtf8("Registro Excluído com Sucesso")));
    EXPECT_EQ(contar(), 1);
}

TEST_F(PessoasCli, BadArgumentsShowTheUsage)
{
    for (const QStringList& a : {QStringList{}, QStringList{"importar", "--origem", "XX", "--todos"},
                                 QStringList{"importar", "--origem", "DE"}, QStringList{"listar", "--por", "cor", "--texto", "a"},
                                 QStringList{"excluir", "--tipodoc", "dois", "--doc", "1"}}) {
        const auto r = cli(a);
        EXPECT_EQ(r.exitCode, 2) << a.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("Uso: vestra-cli")) << a.join(' ').toStdString();
    }
}

} // namespace
