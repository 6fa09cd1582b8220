// The contracts module end to end: contracts of January (one a price
// registration), one signed earlier with an addendum in January, addenda of
// every family (value, term, combined, other), parties, allocations,
// agreements and tenders; files byte for byte and the module's log.
#include "db/Statement.h"
#include "db/Win1252.h"
#include "demo/DemoBuilder.h"
#include "remessa/Run.h"
#include "remessa/layouts/Contratos.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Seeds an empty installation with two entities, contractors with partners, a people registry,
// four contracts, allocations, agreements, a tender and eight addenda. It then runs gerarRemessa
// for entity 1 over the eighteen contract layouts listed in kArquivos. Each written file is
// compared byte for byte as Win1252 lines ended by CRLF, each layout's status is read from the
// observer's closed rows, and ERROLOG_CTR.XML is compared record by record in order. The fixture
// is rebuilt for each test, so the January and March runs start from the same data. The last test
// calls tipoAditivoPorHistorico on its own.
const QStringList kArquivos = {"Contrato", "ContratoXConvenio", "ParteContrato", "ValorContratado",
                               "RecursoOrcamentarioContrato", "ContratoXLicitacao", "NumeroAditivoContrato",
                               "AditivoContrato", "AditivoValorContrato", "AditivoPrazoContrato", "AditivoCessaoContrato",
                               "AditivoSubContratacao", "AditivoRescisaoContrato", "AditivoRedimensionamentoContrato",
                               "OutroAditivoContrato", "PublicacaoContrato", "PublicacaoAditivoContrato",
                               "ContratoXConvenioSIT"};

// Returns the marker <ausente> when the file cannot be opened, so a missing file fails both the
// byte comparison and the checks that expect an empty QByteArray for a layout with no records.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Builds the expected bytes: each line, the last one included, ends with CRLF, and the whole text
// is encoded as Win1252, so an accented letter such as the Ç of SERVIÇO takes one byte.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// The decoded comparison comes first so that a mismatch prints readable text; the raw comparison
// then holds the file to the exact bytes.
void expectArquivo(const QByteArray& escrito, const QStringList& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(linhas(esperado)).toStdString());
    EXPECT_EQ(escrito, linhas(esperado));
}

// Collects every FileRow the run reports as closed, in the order the run reports them.
struct Observador : RunObserver {
    std::vector<FileRow> fechados;
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns the status of the first closed row for the layout, or NotGenerated when the run
    // never closed it.
    FileStatus status(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return r.status;
        return FileStatus::NotGenerated;
    }
};

// Contract key of the three contracts: entity CNPJ 76543210000191.
const QString A = QStringLiteral("1|1|15|2017|76543210000191|");    // 1/2017, signed in January
const QString B = QStringLiteral("2|1|2/17|2017|76543210000191|");  // 2/2017, price registration
// CONTRATONUM is empty for contract 3, so the detailed-number field of its key is empty.
const QString C = QStringLiteral("1|1||2016|76543210000191|");      // 3, signed in December 2016

class ContratosRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh installation inside its own temporary directory; the DataModule
        // and the transaction opened here end with SetUp.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        auto exec = [&](const char* sql) { db::execute(att, tra, QString::fromUtf8(sql)); };
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        // The CNPJ is stored with a leading space and punctuation, yet it appears as
        // 76543210000191 in every contract key; CPF_CONT appears as 12345678909 in the party lines
        // of kinds 3 and 5.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC, CPF_CONT) VALUES "
             "(1, 'PREFEITURA', 1701, 1, ' 76.543.210/0001-91', '123.456.789-09')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC, CPF_CONT) VALUES "
             "(3, 'FUNDO', 1703, 3, '12.345.678/0001-95', '987.654.321-00')");
        // Contractors: a company with two partners, a person.
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (100, 'CONSTRUTORA', '11.222.333/0001-81', 1)");
        // CODTIP 1 of the company and CODTIP 2 of the people come out as document types 3 and 2 in
        // the party lines; this person is B's contractor.
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (101, 'JOSÉ', '529.982.247-25', 2)");
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (102, 'SÓCIO A', '111.444.777-35', 2)");
        exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (103, 'SÓCIO B', '390.533.447-05', 2)");
        exec("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (100, 102)");
        exec("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (100, 103)");
        // People registry: everyone but the second partner and the contract's
        // registered CPF; one document stored with its punctuation.
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '11222333000181', 'CONSTRUTORA')");
        // Stored with punctuation, yet B's contractor 52998224725 gives no log record, so the
        // match compares documents without punctuation.
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '529.982.247-25', 'JOSÉ')");
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '11144477735', 'SÓCIO A')");
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '12345678909', 'CONTADOR')");
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '39053344705', 'NÃO É O SÓCIO B')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, VINCODIGO, EXTRA) VALUES (1, 1, '1000', 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, VINCODIGO, EXTRA) VALUES (2, 3, '3030', 'N')");
        exec("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT) VALUES (60, '33', 2016, 1, 'TOMADA DE PREÇOS')");
        // The tender chain runs from A's NUMLIC 50 to this NLICITACAO, whose NUMLIC 60 is the
        // CADLIC row above; this gives process 33 of 2016 in ContratoXLicitacao.
        exec("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (50, 60)");
        // Contract A is signed and published in January and has a tender, contractor 100,
        // guarantee 'CA' and official organ 1.
        exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, VALCON, OBJETO, VIGENI, VIGENF, "
             "REGEXE, SUBCON, TIPOCO, TIPOFORPAG, MULTA_RESCISORIA, MULTA_INADIMPLENCIA, GARANT, NUMLIC, CODIF, DTPUBL, "
             "TCE_CODORGAOOFICIAL) VALUES ('1/2017', '15', 2017, 'N', 1, '2017-01-10', 1000.50, 'OBRA', '2017-01-10', "
             "'2017-12-31', '01', 'N', '3', '1', '10%', NULL, 'CA', 50, 100, '2017-01-12', '1')");
        // Contract B is a price registration. Its NULL VALCON, NULL REGEXE, unknown guarantee 'XX'
        // and NULL TCE_CODORGAOOFICIAL each show up in the files or the log.
        exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, VALCON, OBJETO, VIGENI, VIGENF, "
             "REGEXE, SUBCON, TIPOCO, TIPOFORPAG, MULTA_RESCISORIA, MULTA_INADIMPLENCIA, GARANT, NUMLIC, CODIF, DTPUBL, "
             "TCE_CODORGAOOFICIAL) VALUES ('2/2017', '2/17', 2017, 'S', 1, '2017-01-15', NULL, 'SERVIÇO', '2017-01-15', "
             "'2017-12-31', NULL, 'N', '1', '1', ' ', '1%', 'XX', NULL, 101, '2017-01-16', NULL)");
        // Contract C was signed in December 2016 and has no contractor; it reaches the January
        // files only through its January addendum.
        exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, VALCON, OBJETO, REGEXE, GARANT) "
             "VALUES ('3', '', 2016, 'N', 1, '2016-12-20', 80, 'ANTIGO', '01', 'SG')");
        // This contract was signed in January but belongs to entity 3, and none of the expected
        // files holds it.
        exec("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, VALCON, OBJETO, REGEXE, GARANT, "
             "CODIF) VALUES ('F/2017', '9', 2017, 'N', 3, '2017-01-11', 70, 'DO FUNDO', '01', 'CA', 100)");
        exec("INSERT INTO CPFCONTRATOS (CONTRATO, CPF, NOME) VALUES ('1/2017', '222.333.444-05', 'FISCAL')");
        // A's two allocations share every column but VALOR, and they come out as one line of 300 +
        // 200 = 500.00.
        exec("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) VALUES "
             "('1/2017', 1, '4.4.90.51.01.00', '0102030', '12.361.0004.1010', 300)");
        exec("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) VALUES "
             "('1/2017', 1, '4.4.90.51.01.00', '0102030', '12.361.0004.1010', 200)");
        exec("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) VALUES "
             "('2/2017', 1, '3.3.90.39.05.00', '0104010', '15.451.0008.2020', NULL)");
        exec("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) VALUES "
             "('F/2017', 2, '3.3.90.39.05.00', '0301010', '10.301.0010.1030', 70)");
        // Agreements point to contracts through NUMERO. K1 has no PR_CODSIT and goes to
        // ContratoXConvenio with SEQ_ORDCRO 7 written as 000000007. K2 has PR_CODSIT 4455 and goes
        // to ContratoXConvenioSIT instead. K3 belongs to entity 3.
        exec("INSERT INTO CADCONV (CONVENIO, NUMERO, SEQ_ORDCRO, ANO, PR_CODSIT, EMPRESA) VALUES ('K1', '1/2017', 7, 2016, NULL, 1)");
        exec("INSERT INTO CADCONV (CONVENIO, NUMERO, SEQ_ORDCRO, ANO, PR_CODSIT, EMPRESA) VALUES ('K2', '2/2017', 8, 2016, '4455', 1)");
        exec("INSERT INTO CADCONV (CONVENIO, NUMERO, SEQ_ORDCRO, ANO, PR_CODSIT, EMPRESA) VALUES ('K3', 'F/2017', 9, 2016, NULL, 3)");
        // Addenda of January (and one of March).
        const char* aditivo = "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, VALOR, TERMO, DTLAN, TIPOHIST, DATAENCERRAMENTO, "
                              "DESCRICAO, DTPUBLICACAO, TCE_CODORGAOOFICIAL) VALUES ";
        // Appends each VALUES tuple to the shared column list and runs it in the same transaction.
        auto adit = [&](const char* valores) { exec((QByteArray(aditivo) + valores).constData()); };
        adit("('1/2017', 100, '1/2017', '2017-01-20', '1 - ACRÉSCIMO', NULL, 'MAIS', '2017-01-21', '1')");
        // This is the combined addendum (history 98) with NULL VALOR, NULL publication date and
        // NULL organ. It yields a term line, a value line of 0.00 and the publication log record.
        adit("('1/2017', NULL, '2/2017', '2017-01-21', '98 - PRAZO E VALOR', '2018-06-30', 'PRORROGA E ACRESCE', NULL, NULL)");
        // The history is lower case, yet it is classified like '1 - ACRÉSCIMO'.
        adit("('2/2017', 50, '3', '2017-01-22', '2 - acréscimo', NULL, NULL, '2017-01-23', '1')");
        adit("('3', 0, '1/2017', '2017-01-23', '99 - OUTROS AJUSTES', NULL, 'OUTROS', '2017-01-24', '1')");
        adit("('1/2017', 0, '4/2017', '2017-01-24', '6 - REDUÇÃO DE PRAZO', '2017-10-31', 'REDUZ', '2017-01-25', '1')");
        adit("('2/2017', 0, '6/2017', '2017-01-25', '12 - REEQUILÍBRIO', NULL, NULL, '2017-01-26', '1')");
        // The only addendum of March, which only the March test reads.
        adit("('1/2017', 0, '5/2017', '2017-03-01', '5 - PRORROGAÇÃO', '2018-12-31', NULL, NULL, '1')");
        // An addendum of entity 3's contract, absent from every expected January file.
        adit("('F/2017', 10, '1/2017', '2017-01-20', '1 - ACRÉSCIMO', NULL, NULL, NULL, '1')");
        tra.commit();
    }

    // Runs one remessa for entity 1 and the given month with a cancel flag that is never set, and
    // expects no failure.
    RunSummary gerar(const QString& mes, Observador& obs)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        // Each month writes to its own folder, such as saida01/, which arquivo reads back.
        r.pasta = m_dir.filePath("saida" + mes + "/");
        r.arquivos = kArquivos;
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, obs, cancel);
        EXPECT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        return s;
    }

    QByteArray arquivo(const QString& mes, const QString& layout)
    {
        return lerArquivo(m_dir.filePath("saida" + mes + "/" + layout + ".txt"));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

TEST_F(ContratosRunTest, JanuaryFilesAreByteExact)
{
    Observador obs;
    gerar("01", obs);
    // Only A and B have lines here, because C was signed in 2016 and F/2017 belongs to entity 3.
    // Values use thirteen integer digits and two decimals, so 1000.50 becomes 0000000001000.50 and
    // B's NULL VALCON becomes 0000000000000.00. B's NULL REGEXE leaves an empty field, and its
    // guarantee 'XX' comes out as 99 with OUTRAS GARANTIAS, while A's 'CA' gives 1 and an empty
    // text.
    expectArquivo(arquivo("01", "Contrato"),
                  {
                      "1701|" + A + "2017-01-10|OBRA|2017-01-10|2017-12-31|01|N|N|S|1|1||1||0000000001000.50|",
                      "1701|" + B + "2017-01-15|SERVIÇO|2017-01-15|2017-12-31||N|N|N|1|2||99|OUTRAS GARANTIAS|0000000000000.00|",
                  });
    expectArquivo(arquivo("01", "ContratoXConvenio"), {"1701|" + A + "000000007|2016|"});
    // K2 has PR_CODSIT, so it is written here with that code and not in ContratoXConvenio.
    expectArquivo(arquivo("01", "ContratoXConvenioSIT"), {"1701|" + B + "4455|"});
    // C has no contractor, so it has only kinds 3 and 5, both taken from the entity's CPF_CONT. A
    // lists its company, both partners of supplier 100, the CPFCONTRATOS entry, and kinds 3 and 5
    // again. B lists its person contractor. Every document loses its punctuation.
    expectArquivo(arquivo("01", "ParteContrato"), {
                                                      "1701|" + C + "3|2|12345678909|",
                                                      "1701|" + C + "5|2|12345678909|",
                                                      "1701|" + A + "1|3|11222333000181|",
                                                      "1701|" + A + "2|2|11144477735|",
                                                      "1701|" + A + "2|2|39053344705|",
                                                      "1701|" + A + "3|2|12345678909|",
                                                      "1701|" + A + "4|2|22233344405|",
                                                      "1701|" + A + "5|2|12345678909|",
                                                      "1701|" + B + "1|2|52998224725|",
                                                      "1701|" + B + "3|2|12345678909|",
                                                      "1701|" + B + "5|2|12345678909|",
                                                  });
    // There is one line per contract, with its contractor's document and VALCON; B's NULL value is
    // written as 0.00.
    expectArquivo(arquivo("01", "ValorContratado"), {
                                                        "1701|" + A + "1|3|11222333000181|0000000001000.50|",
                                                        "1701|" + B + "1|2|52998224725|0000000000000.00|",
                                                    });
    // The ficha is written as its VINCODIGO 1000 and the dotted element 4.4.90.51.01.00 as six
    // fields; A's two rows are summed to 500.00, and B's NULL VALOR gives 0.00.
    expectArquivo(arquivo("01", "RecursoOrcamentarioContrato"),
                  {
                      "1701|" + A + "1000|4|4|90|51|01|00|02|003|12|361|0004|1010|0000000000500.00|",
                      "1701|" + B + "1000|3|3|90|39|05|00|04|001|15|451|0008|2020|0000000000000.00|",
                  });
    // After the contract key, 1701 is padded to seven digits as 0001701, followed by process 33
    // and year 2016 from the tender chain.
    expectArquivo(arquivo("01", "ContratoXLicitacao"), {"1701|" + A + "0001701|33|2016|2|"});
    // Each January addendum of entity 1 gives its number from TERMO ('1/2017' as 1, '3' as 3),
    // then 2017, then its contract key. The lines rise by number, with C's 1 ahead of A's 1. The
    // March addendum and the fund's addendum are left out.
    expectArquivo(arquivo("01", "NumeroAditivoContrato"), {
                                                              "1701|1|2017|" + C,
                                                              "1701|1|2017|" + A,
                                                              "1701|2|2017|" + A,
                                                              "1701|3|2017|" + B,
                                                              "1701|4|2017|" + A,
                                                              "1701|6|2017|" + B,
                                                          });
    // Ordinary addenda first, then the combined one as term and as value.
    expectArquivo(arquivo("01", "AditivoContrato"), {
                                                        "1701|1|2017|4|5|" + A + "1|3|11222333000181|2017-01-20|",
                                                        "1701|3|2017|4|5|" + B + "1|2|52998224725|2017-01-22|",
                                                        "1701|1|2017|99|99|" + C + "1|||2017-01-23|",
                                                        "1701|4|2017|1|6|" + A + "1|3|11222333000181|2017-01-24|",
                                                        "1701|6|2017|99|1|" + B + "1|2|52998224725|2017-01-25|",
                                                        "1701|2|2017|1|5|" + A + "1|3|11222333000181|2017-01-21|",
                                                        "1701|2|2017|4|2|" + A + "1|3|11222333000181|2017-01-21|",
                                                    });
    // The last field is the contract value plus this addendum's own value, without earlier
    // addenda. For A this is 1000.50 + 100 = 1100.50; for the combined addendum it is 1000.50 + 0
    // = 1000.50; for B it is 0 + 50 = 50.00. The addenda with VALOR 0 give no line here.
    expectArquivo(arquivo("01", "AditivoValorContrato"),
                  {
                      "1701|1|2017|4|1|" + A + "1|3|11222333000181|0000000000100.00|0000000001100.50|",
                      "1701|2|2017|4|2|" + A + "1|3|11222333000181|0000000000000.00|0000000001000.50|",
                      "1701|3|2017|4|2|" + B + "1|2|52998224725|0000000000050.00|0000000000050.00|",
                  });
    // These are the two January addenda that set DATAENCERRAMENTO, the combined one and the
    // reduction of term, each written with its end date and description.
    expectArquivo(arquivo("01", "AditivoPrazoContrato"), {
                                                             "1701|2|2017|1|5|" + A + "1|3|11222333000181|2018-06-30|PRORROGA E ACRESCE|",
                                                             "1701|4|2017|1|6|" + A + "1|3|11222333000181|2017-10-31|REDUZ|",
                                                         });
    // Only C's '99 - OUTROS AJUSTES' addendum is written. Its party fields are empty because C has
    // no contractor, and the file ends WithErrors.
    expectArquivo(arquivo("01", "OutroAditivoContrato"), {"1701|1|2017|99|99|" + C + "1|||OUTROS|"});
    expectArquivo(arquivo("01", "PublicacaoContrato"), {
                                                           "1701|1|1|15|2017|76543210000191|1|2017-01-12|",
                                                           "1701|2|1|2/17|2017|76543210000191||2017-01-16|",
                                                       });
    expectArquivo(arquivo("01", "PublicacaoAditivoContrato"), {
                                                                  "1701|1|2017|" + A + "1|2017-01-21|",
                                                                  "1701|2|2017|" + A + "||",
                                                                  "1701|3|2017|" + B + "1|2017-01-23|",
                                                                  "1701|1|2017|" + C + "1|2017-01-24|",
                                                                  "1701|4|2017|" + A + "1|2017-01-25|",
                                                                  "1701|6|2017|" + B + "1|2017-01-26|",
                                                              });
    // Layouts with no rows must leave an existing empty file, not a missing one, and must close as
    // NoRecords.
    for (const char* vazio : {"AditivoCessaoContrato", "AditivoSubContratacao", "AditivoRescisaoContrato",
                              "AditivoRedimensionamentoContrato"}) {
        EXPECT_EQ(arquivo("01", vazio), QByteArray()) << vazio;
        EXPECT_EQ(obs.status(vazio), FileStatus::NoRecords) << vazio;
    }
    // Contrato and OutroAditivoContrato carry logged rules and end WithErrors, while
    // ValorContratado and AditivoValorContrato have no log record and end Success.
    EXPECT_EQ(obs.status("Contrato"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("ValorContratado"), FileStatus::Success);
    EXPECT_EQ(obs.status("AditivoValorContrato"), FileStatus::Success);
    EXPECT_EQ(obs.status("OutroAditivoContrato"), FileStatus::WithErrors);
}

TEST_F(ContratosRunTest, LogListsExactlyTheBrokenRules)
{
    Observador obs;
    gerar("01", obs);
    // The contracts module's log is read from the installation's log folder after the run.
    const auto log = validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CTR.XML"));
    const QString ctr = QStringLiteral("MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (CONTRATO Nº ");
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        QString resolver;
    };
    const Reg esperado[] = {
        {"Contrato", 2, "O Número Detalhado do Contrato possui caracter inválido.", ctr + "2)"},
        {"Contrato", 2, "O campo Regime de Execução não foi informado.", ctr + "2)"},
        {"ParteContrato", 5, "A combinação entre o Tipo e Número do Documento da Parte não existe na tabela de Pessoas",
         ctr + "1/2017\r (DOCUMENTO Nº 39053344705)"},
        {"ParteContrato", 7, "A combinação entre o Tipo e Número do Documento da Parte não existe na tabela de Pessoas",
         ctr + "1/2017\r (DOCUMENTO Nº 22233344405)"},
        {"AditivoContrato", 3, "CPF do Assinante não informado.", ctr + "3)"},
        {"AditivoContrato", 1, "CPF do Assinante não informado.", ctr + "3)"},
        {"PublicacaoContrato", 2, "Contrato não possui o Órgão Oficial informado.", ctr + "2)"},
        {"PublicacaoAditivoContrato", 2, "Aditivo de Contrato não possui o Órgão Oficial informado.",
         "MÓDULO CONTAS - CADASTRO DE CONTRATOS - ABA ADITAMENTOS \r (CONTRATO Nº 1/2017)"},
    };
    // Asserting the count first keeps the indexed loop inside both arrays.
    ASSERT_EQ(log.size(), std::size(esperado));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
        EXPECT_EQ(log[i].LINHA, esperado[i].linha);
        EXPECT_EQ(log[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
        EXPECT_EQ(log[i].RESOLVER, esperado[i].resolver);
    }
}

// In March only the March addendum counts: its contract, signed in
// January, is listed with its parties; no contract file has a line.
TEST_F(ContratosRunTest, MarchAddendumBringsItsContractParties)
{
    Observador obs;
    gerar("03", obs);
    // No contract was signed in March, so Contrato exists but is empty.
    EXPECT_EQ(arquivo("03", "Contrato"), QByteArray());
    EXPECT_EQ(obs.status("Contrato"), FileStatus::NoRecords);
    // A's parties are listed because its March addendum falls in the month; they are the same six
    // lines as in January.
    expectArquivo(arquivo("03", "ParteContrato"), {
                                                      "1701|" + A + "1|3|11222333000181|",
                                                      "1701|" + A + "2|2|11144477735|",
                                                      "1701|" + A + "2|2|39053344705|",
                                                      "1701|" + A + "3|2|12345678909|",
                                                      "1701|" + A + "4|2|22233344405|",
                                                      "1701|" + A + "5|2|12345678909|",
                                                  });
    // Addendum 5 of 2017 gets type 5, as tipoAditivoPorHistorico gives for a PRORROGAÇÃO history.
    // Its end date is 2018-12-31, and its NULL description leaves the last field empty.
    expectArquivo(arquivo("03", "AditivoPrazoContrato"), {"1701|5|2017|1|5|" + A + "1|3|11222333000181|2018-12-31||"});
}

} // namespace

namespace {

// The kind of an ordinary addendum: the patterns of the upper-cased history
// in their fixed order, then the code when the court knows it.
TEST(TipoAditivo, HistoryPatternsInOrderThenTheCode)
{
    const struct {
        const char* historico;
        const char* codigo;
        const char* tipo;
    } casos[] = {
        {"1 - acréscimo de valor", "1", "5"},
        {"5 - PRORROGAÇÃO COM DIMINUIÇÃO", "5", "5"},
        {"2 - Diminuição de valor", "2", "6"},
        {"3 - REEQUILÍBRIO", "3", "1"},
        {"4 - OUTROS e rescisão", "4", "99"},
        {"9 - Rescisão", "9", "10"},
        {"7 - CESSÃO", "7", "7"},
        {"11 - REAJUSTE", "11", "11"},
        {"12 - APOSTILA", "12", "99"},
        {"", "", "99"},
    };
    // The cases show the pattern order. '5 - PRORROGAÇÃO COM DIMINUIÇÃO' gives 5, not the 6 of a
    // reduction, and '4 - OUTROS e rescisão' gives 99, not the 10 of a rescission. Lower-case
    // histories match as if upper-cased, code 12 gives 99, and an empty history with an empty code
    // gives 99.
    for (const auto& c : casos)
        EXPECT_EQ(tipoAditivoPorHistorico(QString::fromUtf8(c.historico), QString::fromUtf8(c.codigo)),
                  QString::fromUtf8(c.tipo))
            << c.historico;
}

} // namespace
