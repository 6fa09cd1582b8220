/*
 * Runs the command-line program through runCli and checks the exit code, stdout and stderr of
 * info, demo, gerar and _fetch. The CliDemo suite builds one installation with data through the
 * demo command and runs its read-only checks on it. Each Cli test builds its own temporary
 * installation, missing, corrupt or nearly empty. Exit code 2 goes with usage errors, refusals and
 * failures, each explained on stderr, while gerar returns 1 when the files it writes carry errors.
 */
#include "support/CliRunner.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::test;

namespace {

// One demo with data for the read-only checks of this program.
class CliDemo : public ::testing::Test {
protected:
    // Runs once per suite. The demo goes into "inst", where ini() expects the KOVA.INI that the
    // command writes.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        const CliResult r = runCli({"demo", "--pasta", s_dir->filePath("inst")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite() { delete s_dir; }
    static QString ini() { return s_dir->filePath("inst/KOVA.INI"); }
    static QTemporaryDir* s_dir;
};
QTemporaryDir* CliDemo::s_dir = nullptr;

// The client, year and entities checked here come from the demo's data. Stderr must stay empty on
// success.
TEST_F(CliDemo, InfoShowsClientYearEntitiesAndServerVersion)
{
    const CliResult r = runCli({"--ini", ini(), "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Cliente: MUNICÍPIO DE SÃO JOÃO DO DEMONSTRATIVO")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Exercício: 2017"));
    EXPECT_TRUE(r.out.contains("001 - PREFEITURA MUNICIPAL"));
    EXPECT_TRUE(r.out.contains("002 - CÂMARA MUNICIPAL"));
    EXPECT_TRUE(r.out.contains("Versão do Firebird: FireBird 3.0"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// The shared installation already exists in "inst", so demo must refuse it, which also leaves it
// intact for the other tests.
TEST_F(CliDemo, DemoRefusesAnExistingInstallation)
{
    const CliResult r = runCli({"demo", "--pasta", s_dir->filePath("inst")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Já existe uma instalação"));
}

TEST(Cli, UsageErrorsExitWithTwo)
{
    struct Case { QStringList args; const char* expected; };
    // Each case pairs arguments with a fragment of the expected stderr. No arguments at all gives
    // the general usage text.
    const Case cases[] = {
        {{}, "Uso: vestra-cli"},
        {{"nope"}, "Comando desconhecido: nope"},
        {{"--bogus", "info"}, "Opção desconhecida: --bogus"},
        {{"demo"}, "Uso: vestra-cli demo"},
        {{"demo", "--pasta", "/tmp/x", "--escala", "zero"}, "Ano ou escala inválidos."},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
    }
}

// The first run finds no file. The second finds one with a valid section followed by control
// bytes.
TEST(Cli, MissingOrCorruptIniGivesTheSystemMessage)
{
    QTemporaryDir dir;
    CliResult r = runCli({"--ini", dir.filePath("KOVA.INI"), "info"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Arquivo de configuração não encontrado")) << r.err.toStdString();

    QFile f(dir.filePath("KOVA.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The explicit length keeps the embedded NUL byte, which would otherwise end the literal.
    f.write(QByteArray("[KOVA]\r\nAno=2017\r\n\x00\x01\x02garbage", 27));
    f.close();
    r = runCli({"--ini", dir.filePath("KOVA.INI"), "info"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.isEmpty());
    // The error must be a handled message, not the runtime's "terminate" text from an uncaught
    // exception.
    EXPECT_FALSE(r.err.contains("terminate")) << r.err.toStdString();
}

TEST(Cli, MissingDatabaseGivesAPortugueseMessageAndNoTrace)
{
    QTemporaryDir dir;
    // --sem-dados makes the installation without sample data. Removing its database file
    // afterwards leaves a configuration that points at a file that is not there.
    const CliResult made = runCli({"demo", "--pasta", dir.path(), "--sem-dados"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    ASSERT_TRUE(QFile::remove(dir.filePath("KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB")));
    const CliResult r = runCli({"--ini", dir.filePath("KOVA.INI"), "info"});
    EXPECT_EQ(r.exitCode, 2);
    // The message starts with "Atenção:" and names the absent file, and nothing reaches stdout.
    EXPECT_TRUE(r.err.startsWith(QString::fromUtf8("Atenção:"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("KOVA2017.FDB")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(Cli, InfoWorksOnAnEmptyDemoWithOneClientAndOneEntity)
{
    QTemporaryDir dir;
    const CliResult made = runCli({"demo", "--pasta", dir.path(), "--sem-dados"});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const QString db = dir.filePath("KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB");
    // One client and one entity are inserted straight into the database, and info must show both.
    runIsql(db, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('PREFEITURA DE TESTE', '2017');\n"
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (7, 'ENTIDADE ÚNICA', 4321, 1);\n"
                "COMMIT;\n");
    const CliResult r = runCli({"--ini", dir.filePath("KOVA.INI"), "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Cliente: PREFEITURA DE TESTE"));
    // The entity code is shown with three digits, so 7 becomes "007".
    EXPECT_TRUE(r.out.contains("007 - ENTIDADE ÚNICA | TCE: 4321 | Tipo: 1")) << r.out.toStdString();
}

} // namespace

namespace {

TEST_F(CliDemo, GerarListsEveryFileAndExitsByOutcome)
{
    QTemporaryDir out;
    const CliResult r = runCli({"--ini", ini(), "gerar", "--entidade", "001", "--mes", "01", "--pasta", out.path()});
    // The demo carries records the court would reject: files are written and
    // the exit code says some have errors.
    ASSERT_EQ(r.exitCode, 1) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Arquivo(s) gerado(s) com erro(s)!")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(out.filePath("PessoaAM.txt")));
    EXPECT_TRUE(r.out.contains("PessoaAM.txt")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("EstornoDiarioArrecadacao.txt"));
    // The folder is printed absolute and with native separators, so the expected text is built the
    // same way.
    EXPECT_TRUE(r.out.contains("Pasta: " + QDir::toNativeSeparators(QDir(out.path()).absolutePath())));
    // One line per module with files written, before the closing message.
    const qsizetype modulo = r.out.indexOf("Módulo CAD: 12 arquivo(s), ");
    EXPECT_GE(modulo, 0) << r.out.toStdString();
    EXPECT_LT(modulo, r.out.indexOf("Arquivo(s) gerado(s) com erro(s)!"));
    // Each written file and each module shows the time it took, so a slow
    // file is visible.
    const auto linha = [&](const char* padrao) {
        return r.out.contains(QRegularExpression(QString::fromUtf8(padrao), QRegularExpression::MultilineOption));
    };
    // The time has two decimals, as in "0.37 s".
    EXPECT_TRUE(linha("^PessoaAM\\.txt .* Kb em \\d+\\.\\d\\d s$")) << r.out.toStdString();
    EXPECT_TRUE(linha("^Módulo CAD: 12 arquivo\\(s\\), .* erro\\(s\\) no log em \\d+\\.\\d\\d s$")) << r.out.toStdString();
    // Refusals and failures exit with 2 and explain on stderr.
    struct Case { QStringList args; const char* err; };
    // With "Nada,PessoaAM,Outro", only the unknown names are listed, in order, and the known
    // PessoaAM is left out.
    const Case cases[] = {
        {{"gerar", "--entidade", "009", "--mes", "01"}, "Selecione uma Entidade."},
        {{"gerar", "--entidade", "001", "--mes", "13"}, "Entidade ou mês inválidos."},
        {{"gerar", "--entidade", "001", "--mes", "04", "--remessa", "reenvio-licitacao"}, "REENVIO DE LICITAÇÃO"},
        {{"gerar", "--entidade", "001", "--mes", "01", "--arquivos", "Nada"}, "Arquivo desconhecido: Nada"},
        {{"gerar", "--entidade", "001", "--mes", "01", "--arquivos", "Nada,PessoaAM,Outro"}, "Arquivos desconhecidos: Nada, Outro"},
        {{"gerar", "--entidade", "001"}, "Uso: vestra-cli"},
    };
    // This empty folder is passed to every case, the usage one included. Each refusal must leave
    // it empty.
    QTemporaryDir none;
    for (const auto& c : cases) {
        const CliResult e = runCli(QStringList{"--ini", ini()} + c.args + QStringList{"--pasta", none.path()});
        EXPECT_EQ(e.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QDir(none.path()).isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_TRUE(e.err.contains(QString::fromUtf8(c.err))) << e.err.toStdString();
    }
}

// The benchmark reference reads, per file, every query the file's generation
// runs: its checks' too.
TEST_F(CliDemo, FetchReportsEachFileWithItsChecks)
{
    // Measures one layout only. Its output has a line for the file and a line with the query
    // count.
    const CliResult r = runCli({"--ini", ini(), "_fetch", "--entidade", "001", "--mes", "01", "--layout", "ResponsabilidadeTecnica"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The captures are, in order, total ms, query ms, checks ms and rows, so capture 3 is the
    // checks' time.
    const QRegularExpressionMatch m = QRegularExpression(
        "^arquivo=ResponsabilidadeTecnica ms=([0-9.]+) consulta_ms=([0-9.]+) verificacoes_ms=([0-9.]+) linhas=(\\d+)$",
        QRegularExpression::MultilineOption).match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    EXPECT_GT(m.captured(3).toDouble(), 0.0) << "the inspector check's queries are part of the file's reference";
    EXPECT_TRUE(r.out.contains(QRegularExpression("^consultas=1 linhas=\\d+ ", QRegularExpression::MultilineOption)))
        << r.out.toStdString();
}

TEST_F(CliDemo, GerarWritesTheDiagnosticSqlLog)
{
    QTemporaryDir out;
    const CliResult r = runCli({"--ini", ini(), "gerar", "--entidade", "001", "--mes", "01", "--pasta", out.path(), "--arquivos",
                                "PessoaAM,LeiAto", "--sql", out.filePath("sql.txt")});
    // Exit 1 is accepted as well as 0, since only the SQL log is under test here.
    ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
    QFile f(out.filePath("sql.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(f.readAll());
    // The log may be empty. If it is not, it must hold the section marker.
    EXPECT_TRUE(sql.isEmpty() || sql.contains("--############ (")) << sql.toStdString();
}

} // namespace
