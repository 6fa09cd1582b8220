// The registry module of a monthly remessa, end to end: a small municipality,
// the files of January and December compared byte for byte, the module's
// error log, and the laws sent once.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "support/TestInstallation.h"
#include "maintenance/LeiAto.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// The twelve layouts requested in every run of this fixture. Silencioso::status returns Failed for
// any layout not closed by the run.
const QStringList kArquivos = {"PessoaAM", "LeiAto", "InexistenciaDocumentoPessoa", "DocumentoPessoaAM",
                               "PublicacaoOrgaoOficial", "CadastroSecretario", "BaixaSecretario", "OrgaoOficial",
                               "BaixaOrgaoOficial", "InexistenciaOrgaoOficial", "ResponsavelModulo",
                               "BaixaResponsavelModulo"};

// Returns a marker instead of an empty array when the file can't be opened, so a missing file
// never passes for an expected empty one.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The file as the court receives it: lines in Windows-1252, each ended by CR LF.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// Eleven lines, one per module of the court's system: %1 is the module in two
// digits, %2 (when present) the module without leading zero.
QStringList responsaveis(const QString& modelo)
{
    QStringList out;
    for (int m = 1; m <= 11; ++m) {
        QString l = modelo;
        // For m = 3, %1 becomes 03 and %2 becomes 3.
        l.replace("%1", QStringLiteral("%1").arg(m, 2, 10, QChar('0'))).replace("%2", QString::number(m));
        out << l;
    }
    return out;
}

// Compares a written file with the expected lines: the text first, for a
// readable difference, then every byte.
void expectArquivo(const QByteArray& escrito, const QByteArray& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}

// Keeps only the rows of closed files; every other notification uses RunObserver's own
// implementation.
struct Silencioso : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns the status of the first closed file with that layout, or Failed if the layout never
    // closed, so an unwritten layout fails any status check.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        return FileStatus::Failed;
    }
};

class CadastrosRunTest : public ::testing::Test {
protected:
    // Builds an empty installation in the temporary folder and seeds one municipality for 2017 in
    // a single committed transaction. It then lets the law-and-act maintenance collect the seven
    // acts that kLeiAto expects.
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        {
            db::Transaction tra(att);
            auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
            exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
            // Entity 1 carries court code 1701 plus the accountant's CPF and mandate years, which
            // the two ResponsavelModulo layouts are built from.
            exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CPF_CONT, INIMANDATO_CONT, FIMMANDATO_CONT) "
                 "VALUES (1, 'PREFEITURA', 1701, 1, '123.456.789-09', '2017', '2017')");
            exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
            // The second person's CPF and the third person's missing address are the two PessoaAM
            // errors in the log. The fourth person, with TIPODOC 1, never appears in PessoaAM.
            exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) VALUES "
                 "(2, '529.982.247-25', 'JOSÉ DA CONCEIÇÃO', 'RUA DAS FLORES, 10', 4106902, 'PR', '80.010-000')");
            exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) VALUES "
                 "(2, '1234567890', 'MARIA', 'RUA B', 4106902, 'PR', '80010000')");
            exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) VALUES "
                 "(3, '11.222.333/0001-81', 'AÇÃO € LTDA', NULL, 4106902, 'PR', '80010-000')");
            exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (1, 'X1', 'ESTRANGEIRO')");
            exec("INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (1, 'ENG', '111.444.777-35', 'PR-123/D')");
            // Secretary 1 stays open, secretary 2 has no portaria and ends in January, and
            // secretary 3 ends on 2017-12-31. These dates separate the January files from the
            // December files.
            exec("INSERT INTO TABAUTORIZADOR (SEQ, ORGAO, CPF, PORT, DTINI, DTFIM) VALUES (1, '02', '529.982.247-25', 10, '2017-01-02', NULL)");
            exec("INSERT INTO TABAUTORIZADOR (SEQ, ORGAO, CPF, PORT, DTINI, DTFIM) VALUES (2, '03', '111.444.777-35', NULL, '2017-01-05', '2017-01-31')");
            exec("INSERT INTO TABAUTORIZADOR (SEQ, ORGAO, CPF, PORT, DTINI, DTFIM) VALUES (3, '04', '390.533.447-05', 11, '2016-06-01', '2017-12-31')");
            // These PARAMORC, PPA_CADASTRO and CAD_LEISDIVERSAS rows become acts 3 to 6; act 6 has
            // no date and is logged twice.
            exec("INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('900', '2016-12-15')");
            exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, LEI, DTLEI) VALUES (5, 'PPA', 2014, 'NV', '1400', '2013-11-28')");
            exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, TIPO_ANEXO) VALUES (3, '77', 2017, '2017-01-10', '38', '104')");
            exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, TIPO_ANEXO) VALUES (4, '88', 2016, NULL, '5', '1')");
            exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (90001, 'EDITORA', '11.222.333/0001-81', 2)");
            // This official organ's law 300 becomes act 7.
            exec("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, DTINI, TIPOORGAO, LEI, DTLEI, OBS) VALUES "
                 "(1701, 1, 90001, '2016-03-01', 1, 300, '2016-02-10', 'DIÁRIO OFICIAL')");
            tra.commit();
        }
        // Runs after the commit, so the acts are built from the rows above.
        maintenance::atualizarLeiAto(att);
    }

    // Generates entity 1's files for one month into that month's own output folder, with
    // cancelling never requested. A failed run fails the test and prints the run's final message.
    RunSummary gerar(const QString& mes, Silencioso& obs)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.pasta = m_dir.filePath("saida" + mes + "/");
        r.arquivos = kArquivos;
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    // Reads saida<mes>/<layout>.txt, the file that gerar wrote for that month.
    QByteArray arquivo(const QString& mes, const QString& layout)
    {
        return lerArquivo(m_dir.filePath("saida" + mes + "/" + layout + ".txt"));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// Acts 1 and 2 come from the portarias 10 and 11 of secretaries 1 and 3. Act 6 has no date, so its
// year field reads 0000.
const QStringList kLeiAto = {
    "1701|1|1701|6|62|10|2017|2017-01-02||2017|",
    "1701|2|1701|6|62|11|2016|2016-06-01||2017|",
    "1701|3|1701|1|3|900|2016|2016-12-15||2017|",
    "1701|4|1701|1|1|1400|2013|2013-11-28||2014|",
    "1701|5|1701|104|38||||77|2017|",
    "1701|6|1701|1|5|88|0000|||2016|",
    "1701|7|1701|1|17|300|2016|2016-02-10||2017|",
};

TEST_F(CadastrosRunTest, JanuaryFilesAreByteExact)
{
    Silencioso obs;
    gerar("01", obs);
    // Only three people are written: punctuation is stripped from documents and postal codes, and
    // the municipality field holds the last five digits of IBGE 4106902.
    expectArquivo(arquivo("01", "PessoaAM"), linhas({
                                              "02|52998224725|JOSÉ DA CONCEIÇÃO|RUA DAS FLORES, 10|80010000|06902|PR|",
                                              "02|1234567890|MARIA|RUA B|80010000|06902|PR|",
                                              "03|11222333000181|AÇÃO € LTDA||80010000|06902|PR|",
                                          }));
    expectArquivo(arquivo("01", "LeiAto"), linhas(kLeiAto));
    // CREA 'PR-123/D' is written without punctuation.
    expectArquivo(arquivo("01", "DocumentoPessoaAM"), linhas({"2|11144477735|5|PR123D|"}));
    // Every secretary active in January is listed. The last field is the LeiAto code of the
    // nomination portaria, empty for secretary 2, who has none.
    expectArquivo(arquivo("01", "CadastroSecretario"), linhas({
                                                        "1701|0000001|02|2017|52998224725|2017-01-02|0000001|",
                                                        "1701|0000002|03|2017|11144477735|2017-01-05||",
                                                        "1701|0000003|04|2017|39053344705|2016-06-01|0000002|",
                                                    }));
    expectArquivo(arquivo("01", "BaixaSecretario"), linhas({"1701|0000002|2017-01-31||BAIXA DE SECRETÁRIO|"}));
    expectArquivo(arquivo("01", "OrgaoOficial"), linhas({"1701|0000001|2|11222333000181|2016-03-01|N|||||1|7|DIÁRIO OFICIAL|"}));
    // The accountant's mandate year 2017 becomes the start date 2017-01-01 on each of the eleven
    // lines.
    expectArquivo(arquivo("01", "ResponsavelModulo"), linhas(responsaveis("1701|0117%1|2|12345678909|%2|2017-01-01|3|")));
    // Layouts without records are written as empty files, not skipped, and close as NoRecords.
    for (const char* vazio : {"InexistenciaDocumentoPessoa", "PublicacaoOrgaoOficial", "BaixaOrgaoOficial",
                              "InexistenciaOrgaoOficial", "BaixaResponsavelModulo"}) {
        EXPECT_EQ(arquivo("01", vazio), QByteArray()) << vazio;
        EXPECT_EQ(obs.status(vazio), FileStatus::NoRecords) << vazio;
    }
    // PessoaAM is still written but closes WithErrors because of its two logged rows.
    EXPECT_EQ(obs.status("PessoaAM"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("DocumentoPessoaAM"), FileStatus::Success);
    EXPECT_EQ(obs.status("ResponsavelModulo"), FileStatus::Success);
}

TEST_F(CadastrosRunTest, DecemberFilesAreByteExact)
{
    Silencioso obs;
    gerar("12", obs);
    // The fixture is fresh, so no law has been sent yet and the full list appears again.
    expectArquivo(arquivo("12", "LeiAto"), linhas(kLeiAto));
    // In December no secretary starts and the mandate ends. CadastroSecretario and
    // ResponsavelModulo are therefore empty, while secretary 3's end and the mandate end fill the
    // two Baixa files.
    EXPECT_EQ(arquivo("12", "CadastroSecretario"), QByteArray());
    expectArquivo(arquivo("12", "BaixaSecretario"), linhas({"1701|0000003|2017-12-31|0000002|BAIXA DE SECRETÁRIO|"}));
    EXPECT_EQ(arquivo("12", "ResponsavelModulo"), QByteArray());
    expectArquivo(arquivo("12", "BaixaResponsavelModulo"), linhas(responsaveis("1701|0117%1|2017-12-31|FIM DO MANDATO|")));
    EXPECT_EQ(obs.status("BaixaSecretario"), FileStatus::Success);
}

TEST_F(CadastrosRunTest, LogListsExactlyTheBrokenRules)
{
    Silencioso obs;
    gerar("01", obs);
    // LINHA is the line in the written file: MARIA is PessoaAM's second line and act 6 is LeiAto's
    // sixth. Secretary 2 is CadastroSecretario's second line and BaixaSecretario's first.
    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CAD.XML"));
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        const char* resolver;
    };
    const Reg esperado[] = {
        {"PessoaAM", 2, "CPF Inválido.", "MÓDULO Vestra - CADASTRO PESSOAAM\r (CPF Nº: 1234567890 NOME: MARIA)"},
        {"PessoaAM", 3, "Endereço não informado.",
         "MÓDULO Vestra - CADASTRO PESSOAAM\r (NOME: AÇÃO € LTDA\r CPF/CNPJ Nº: 11222333000181)"},
        {"LeiAto", 6, "A data da lei não pode ser vazia.", " MÓDULOS Vestra/PPA - CADASTRO DE LEIS DIVERSAS  (CÓDIGO Nº 6 LEI Nº 88)"},
        {"LeiAto", 6, "ERRO 694/695: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo quadriênio ",
         " MÓDULOS Vestra/PPA - CADASTRO DE LEIS DIVERSAS (CÓDIGO Nº 6 LEI Nº 88)"},
        {"CadastroSecretario", 2, "Portaria de nomeação do secretário não encontrada no cadastro de Leis e Atos.",
         " MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (AUTORIZADOR Nº 2 PORTARIA Nº )\r"
         " MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)"},
        {"BaixaSecretario", 1, "Portaria de nomeação do secretário não encontrada no cadastro de Leis e Atos.",
         " MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA (AUTORIZADOR Nº 2 PORTARIA Nº )\r"
         " MÓDULO Vestra - CADASTRO DE LEIS E ATOS (ATUALIZAR DADOS)"},
    };
    // The count is asserted first, so the indexing of esperado below stays in range.
    ASSERT_EQ(log.size(), std::size(esperado));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
        EXPECT_EQ(log[i].RESOLVER, QString::fromUtf8(esperado[i].resolver));
    }
}

// A law numbered longer than the court's seven characters ("1500/2016") no
// longer stops the remessa: the number is cut in the file and the row logged.
TEST_F(CadastrosRunTest, LongLawNumberIsCutAndLoggedNotFatal)
{
    {
        // The change is committed in its own scope before the run starts.
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, "UPDATE PR_LEIATO SET KOVA_LEIATO = '1500/2016' WHERE CODIGO = 7");
        tra.commit();
    }
    Silencioso obs;
    const RunSummary s = gerar("01", obs);
    ASSERT_FALSE(s.failed);
    // Only the first seven characters, 1500/20, reach the file; the log entry keeps the full
    // number.
    EXPECT_TRUE(arquivo("01", "LeiAto").contains("1701|7|1701|1|17|1500/20|2016|2016-02-10||2017|\r\n"));
    EXPECT_EQ(obs.status("LeiAto"), FileStatus::WithErrors);
    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CAD.XML"));
    const auto it = std::find_if(log.begin(), log.end(), [](const validation::LogRecord& r) { return r.LINHA == 7 && r.ARQUIVO == "LeiAto"; });
    ASSERT_NE(it, log.end());
    EXPECT_EQ(it->DESCRICAO, QStringLiteral("O número da Lei tem mais de 7 caracteres e foi cortado no arquivo."));
    EXPECT_TRUE(it->RESOLVER.endsWith(QStringLiteral("(CÓDIGO Nº 7 LEI Nº 1500/2016)"))) << it->RESOLVER.toStdString();
}

// An accountant without the mandate's first year gets no start date, never
// the bare "-01-01".
TEST_F(CadastrosRunTest, AccountantWithoutMandateYearHasNoStartDate)
{
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // With INIMANDATO_CONT cleared, the date field is empty on all eleven lines.
        db::execute(dm.conexao(), tra, "UPDATE TABEMPRESA SET INIMANDATO_CONT = NULL WHERE EMPRESA = 1");
        tra.commit();
    }
    Silencioso obs;
    ASSERT_FALSE(gerar("01", obs).failed);
    expectArquivo(arquivo("01", "ResponsavelModulo"), linhas(responsaveis("1701|0117%1|2|12345678909|%2||3|")));
}

TEST_F(CadastrosRunTest, LawsAreSentOnce)
{
    Silencioso primeira;
    gerar("01", primeira);
    ASSERT_EQ(arquivo("01", "LeiAto"), linhas(kLeiAto));
    Silencioso segunda;
    gerar("01", segunda);
    // The first run marks the acts as sent, so a second run for the same month finds none and
    // writes an empty LeiAto.
    EXPECT_EQ(arquivo("01", "LeiAto"), QByteArray());
    EXPECT_EQ(segunda.status("LeiAto"), FileStatus::NoRecords);
    // The secretaries still carry their laws' codes.
    EXPECT_TRUE(arquivo("01", "CadastroSecretario").contains("2016-06-01|0000002|"));
}

TEST_F(CadastrosRunTest, LeisCommandRefreshesOnceAndLists)
{
    const QStringList ini = {"--ini", m_demo.iniPath};
    // SetUp has already refreshed the acts, so the first refresh adds and updates nothing.
    test::CliResult r = test::runCli(ini + QStringList{"leis", "atualizar"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Atos incluídos: 0\nAtos atualizados: 0\n");
    const test::CliResult antes = test::runCli(ini + QStringList{"leis", "listar"});
    ASSERT_EQ(antes.exitCode, 0) << antes.err.toStdString();
    // The listing shows act 7 with its source table PR_ORGAOOFICIAL and ends with the count of
    // acts.
    EXPECT_TRUE(antes.out.contains("\n7|1|300|PR_ORGAOOFICIAL|1|Lei|17|Órgão Oficial|10/02/2016|2016|2017|N|\n"));
    EXPECT_TRUE(antes.out.endsWith("7 ato(s)\n"));

    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // The new commission portaria adds one act on the next refresh, and act 2 is marked as
        // sent.
        db::execute(dm.conexao(), tra, "INSERT INTO COMISSAO (CODCOMISS, PORTARIA, TIPO, DTPORTARIA) VALUES (1, '15', 'P', '2017-01-03')");
        db::execute(dm.conexao(), tra, "UPDATE PR_LEIATO SET ENVIADO_TCE = 'S' WHERE CODIGO = 2");
        tra.commit();
    }
    r = test::runCli(ini + QStringList{"leis", "atualizar"});
    EXPECT_EQ(r.out, "Atos incluídos: 1\nAtos atualizados: 0\n");
    // A repeated refresh adds nothing.
    r = test::runCli(ini + QStringList{"leis", "atualizar"});
    EXPECT_EQ(r.out, "Atos incluídos: 0\nAtos atualizados: 0\n");
    // Filtering by S lists only act 2; filtering by N lists the other seven, including the new
    // commission act.
    const test::CliResult enviados = test::runCli(ini + QStringList{"leis", "listar", "--enviados", "S"});
    EXPECT_TRUE(enviados.out.startsWith("CODIGO|"));
    EXPECT_TRUE(enviados.out.contains("\n2|11|11|TABAUTORIZADOR|"));
    EXPECT_TRUE(enviados.out.endsWith("1 ato(s)\n"));
    const test::CliResult naoEnviados = test::runCli(ini + QStringList{"leis", "listar", "--enviados", "N"});
    EXPECT_TRUE(naoEnviados.out.endsWith("7 ato(s)\n"));
    // An unknown filter value ends the command with exit code 2.
    EXPECT_EQ(test::runCli(ini + QStringList{"leis", "listar", "--enviados", "X"}).exitCode, 2);
}

} // namespace
