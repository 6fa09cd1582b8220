// The entity configuration: the CPF check of the five persons and the store
// that writes only the columns the user changed.
#include "support/TestInstallation.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/DocumentChecks.h"
#include "maintenance/Entidade.h"
#include "shell/DataModule.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Each case goes through format::cpfValido after Latin-1 conversion, and the streamed cpf names
// the failing input, because this one test covers all thirteen inputs: masked and bare digits, a
// wrong check digit in either place, repeated digits, ten and twelve digits, a blank or letter
// inside, and empty text.
TEST(EntidadeCpf, ElevenDigitsNotAllEqualWithRightCheckDigits)
{
    struct Caso {
        const char* cpf;
        bool valido;
    };
    const Caso casos[] = {
        {"123.456.789-09", true},
        {"12345678909", true},
        {"529.982.247-25", true},
        {"123.456.789-08", false},  // second check digit wrong
        {"123.456.789-19", false},  // first check digit wrong
        {"111.111.111-11", false},  // check digits fit, all digits equal
        {"000.000.000-00", false},
        {"999.999.999-99", false},
        {"123.456.789-0", false},   // ten digits
        {"123.456.789-091", false}, // twelve digits
        {"123.456.789-0 ", false},  // a blank left in the mask
        {"123a456.789-09", false},
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(format::cpfValido(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
}

// The index i ties each person, in the order pessoasEntidade() returns them, to the message at the
// same position in esperadas.
TEST(EntidadeCpf, EachBoxWarnsWithItsOwnMessageAndABlankBoxPasses)
{
    const QStringList esperadas = {
        QStringLiteral("Campo CPF DA AUTORIDADE Inválido!"),     QStringLiteral("Campo CPF DO CONTADOR Inválido!"),
        QStringLiteral("Campo CPF DO TESOUREIRO Inválido!"),     QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!"),
        QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!")};
    int i = 0;
    for (PessoaEntidade p : pessoasEntidade()) {
        EXPECT_EQ(verificarCpf(p, QStringLiteral("111.111.111-11")), esperadas[i++]);
        // Only the invalid CPF warns; the valid one and three blank forms (spaces, the mask with
        // blanks, the bare mask punctuation) return an empty string, which means no warning.
        EXPECT_EQ(verificarCpf(p, QStringLiteral("123.456.789-09")), QString());
        EXPECT_EQ(verificarCpf(p, QStringLiteral("   ")), QString());
        EXPECT_EQ(verificarCpf(p, QStringLiteral("   .   .   -  ")), QString());
        EXPECT_EQ(verificarCpf(p, QStringLiteral("..-")), QString());
    }
}

// Each test gets its own empty installation in a temporary directory, a DataModule opened from its
// ini file, and two TABEMPRESA rows: entity 1 with CGC, address, authority CPF and accountant name
// filled, entity 2 with only name, code and type.
class EntidadeGravacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC, ENDERECO, CPF_AUTORID, NOME_CONT) "
             "VALUES (1, 'PREFEITURA', 1701, 1, '11.222.333/0001-81', 'RUA A', '123.456.789-09', 'CARLOS')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
    }
    // Each statement commits in its own transaction, so the code under test sees the row when it
    // reads through the same connection.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    // Returns the first column of the first row, or "<nada>" when the query yields no rows, so an
    // absent row reads differently from an empty value.
    QString valor(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm->conexao(), tra, sql);
        return r.empty() ? QStringLiteral("<nada>") : r.front().text(0);
    }

    // Declared before m_inst and dm, so the directory is destroyed only after the DataModule,
    // since members are destroyed in reverse order.
    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    std::unique_ptr<shell::DataModule> dm;
};

TEST_F(EntidadeGravacao, WritesOnlyChangedColumnsSoALockSetMeanwhileSurvives)
{
    const std::vector<EntidadeConfig> lidas = listarEntidadesConfig(dm->conexao());
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].texto("CGC"), QStringLiteral("11.222.333/0001-81"));
    EntidadeConfig editada = lidas[0];
    editada.valores["ENDERECO"] = QStringLiteral("RUA B, 10");
    editada.valores["CPF_FINAN"] = QStringLiteral("987.654.321-00");
    editada.valores["NOME_CONT"] = QStringLiteral("   ");   // cleared: stored as NULL
    editada.valores["CODAUDESP"] = QStringLiteral("1799");
    editada.valores["CPF_ORDENA"] = QStringLiteral("..-"); // an untouched masked box
    // Meanwhile the lock is moved and the name changed elsewhere.
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31', NOME = 'PREFEITURA MUNICIPAL' WHERE EMPRESA = 1");
    // The 4 counts ENDERECO, CPF_FINAN, CODAUDESP and NOME_CONT (CARLOS to NULL); CPF_ORDENA
    // holding only mask punctuation is treated as unchanged from its NULL and is not among them.
    EXPECT_EQ(gravarEntidade(dm->conexao(), lidas[0], editada), 4);
    // One concatenation checks seven values at once; TRAVADIARIO and NOME keep what the UPDATE set
    // after lidas was read, so the store did not write the snapshot's old values over them.
    EXPECT_EQ(valor("SELECT ENDERECO || '|' || CPF_FINAN || '|' || COALESCE(NOME_CONT, 'NULL') || '|' || CODAUDESP || '|' "
                    "|| COALESCE(CPF_ORDENA, 'NULL') || '|' || TRAVADIARIO || '|' || NOME FROM TABEMPRESA WHERE EMPRESA = 1"),
              QStringLiteral("RUA B, 10|987.654.321-00|NULL|1799|NULL|2017-03-31|PREFEITURA MUNICIPAL"));
    // Nothing changed: nothing written.
    EXPECT_EQ(gravarEntidade(dm->conexao(), lidas[1], lidas[1]), 0);
    // Columns the window does not edit are never written.
    EntidadeConfig outra = lidas[1];
    // TRAVADIARIO and NOME are outside the columns the store writes, so these edits are dropped
    // and the count is 0.
    outra.valores["TRAVADIARIO"] = QStringLiteral("2017-12-31");
    outra.valores["NOME"] = QStringLiteral("OUTRA");
    EXPECT_EQ(gravarEntidade(dm->conexao(), lidas[1], outra), 0);
    EXPECT_EQ(valor("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("CÂMARA"));
}

// A BEFORE UPDATE trigger raises an exception when FONE becomes 'X', so the database refuses the
// update that also carries the new ENDERECO.
TEST_F(EntidadeGravacao, FailedStoreLeavesTheRowAsItWas)
{
    dm->conexao().executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE_ENT 'recusada'"));
    dm->conexao().executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_TESTE_ENT FOR TABEMPRESA BEFORE UPDATE AS BEGIN IF (NEW.FONE = 'X') THEN EXCEPTION E_TESTE_ENT; END"));
    const std::vector<EntidadeConfig> lidas = listarEntidadesConfig(dm->conexao());
    EntidadeConfig editada = lidas[0];
    editada.valores["ENDERECO"] = QStringLiteral("RUA C");
    editada.valores["FONE"] = QStringLiteral("X");
    EXPECT_ANY_THROW(gravarEntidade(dm->conexao(), lidas[0], editada));
    // RUA A is still stored, so the address change is not left behind by the failed store.
    EXPECT_EQ(valor("SELECT ENDERECO FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("RUA A"));
    // An entity removed meanwhile is an error too.
    exec("DELETE FROM TABEMPRESA WHERE EMPRESA = 2");
    EntidadeConfig camara = lidas[1];
    camara.valores["FAX"] = QStringLiteral("123");
    // Entity 2 was deleted after lidas was read; the store throws instead of returning zero.
    EXPECT_ANY_THROW(gravarEntidade(dm->conexao(), lidas[1], camara));
}

} // namespace
