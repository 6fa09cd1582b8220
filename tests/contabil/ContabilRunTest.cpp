// The first accounting files of a remessa, end to end on a small municipality:
// the chart, the monthly movement and the journal of the opening, January and
// the closing, the opening balances, the revenue, the remainders of the
// previous year and the commitments' procurements, byte for byte; the
// module's error log; the chart sent once; the month check of remainders.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Every run asks for exactly these nine layouts; a layout that belongs to one kind of remessa only
// is simply not written in the others.
const QStringList kArquivos = {"PlanoContabil",
                               "MovimentoContabilMensal",
                               "SaldoExercicioAnteriorContaDeposito",
                               "SaldoExercicioAnteriorRealizavel",
                               "DiarioContabilidade",
                               "RealizacaoMensalReceitaFonte",
                               "EstornoRealizacaoMensalReceitaFonte",
                               "InscricaoRAP",
                               "EmpenhoXLicitacao"};

// A missing file reads as "<ausente>", so comparing with an empty QByteArray checks that the file
// exists and is empty.
QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Each line, the last included, ends in CRLF, and the text is encoded as Windows-1252. For example
// {"A", "B"} gives the five bytes 'A', CR, LF, 'B', CR, LF.
QByteArray linhas(const QStringList& l)
{
    QString s;
    for (const QString& x : l)
        s += x + QStringLiteral("\r\n");
    return win1252::encode(s);
}

// The decoded comparison comes first so a failure prints readable text. The byte comparison then
// catches differences in encoding or line ending that the decoded text could hide.
void expectArquivo(const QByteArray& escrito, const QByteArray& esperado)
{
    EXPECT_EQ(win1252::decode(escrito).toStdString(), win1252::decode(esperado).toStdString());
    EXPECT_EQ(escrito, esperado);
}

// Records every closed file row, and raises the cancel flag as soon as the layout named in
// `cancelarEm` starts.
struct Observador : RunObserver {
    std::vector<FileRow> fechados;
    QString cancelarEm;
    CancelFlag* cancel = nullptr;
    void fileStarted(const FileRow& r) override
    {
        if (cancel && r.layout == cancelarEm)
            cancel->store(true);
    }
    void fileClosed(const FileRow& r) override { fechados.push_back(r); }
    // Returns the first closed row of the layout, or nullptr when that file never closed in the
    // run.
    const FileRow* linha(const QString& layout) const
    {
        for (const auto& r : fechados)
            if (r.layout == layout)
                return &r;
        return nullptr;
    }
    // A layout with no closed row reports Failed, so an expectation of Success or WithErrors fails
    // when the file was skipped.
    FileStatus status(const QString& layout) const
    {
        const FileRow* r = linha(layout);
        return r ? r->status : FileStatus::Failed;
    }
};

// All statements share one transaction that is committed at the end; a statement that throws
// leaves the commit unreached.
void executar(db::Attachment& att, std::initializer_list<const char*> sqls)
{
    db::Transaction tra(att);
    for (const char* s : sqls)
        db::execute(att, tra, QString::fromUtf8(s));
    tra.commit();
}

class ContabilRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        // In the chart, 2000000000000000000 is synthetic and takes its debit/credit, group and
        // financial indicator from the _T columns. The four accounts with ENVIADO_TCE 'S' are
        // already sent and stay out of PlanoContabil.
        executar(dm.conexao(), {
            "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)",
            // Chart: an analytic account, a synthetic one (its own columns
            // ending in _T), and accounts already sent.
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
            "IDENTIFICADOR_SUP_FINAN, ISF_T, ENVIADO_TCE) VALUES "
            "('1111101020000000000', 'CAIXA MUNICIPAL', 'A', 'S', 'CTRL', 'D', 'X', '1', '9', 'F', 'X', NULL)",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, D_C_T, GRUPO, GRUPO_T, "
            "IDENTIFICADOR_SUP_FINAN, ISF_T, ENVIADO_TCE) VALUES "
            "('2000000000000000000', 'PASSIVO', 'S', 'N', NULL, 'X', 'C', '9', '2', 'X', 'P', 'N')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE) VALUES "
            "('2188101010100000000', 'CONSIGNAÇÕES', 'A', 'F', 'S')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE) VALUES "
            "('2188102000000000000', 'DEPÓSITOS PERMANENTES', 'A', 'P', 'S')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE) VALUES "
            "('1131101000000000000', 'CRÉDITOS A RECEBER', 'A', 'F', 'S')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE) VALUES "
            "('1141101000000000000', 'INVESTIMENTOS', 'A', 'F', 'S')",
        });
        // The journal prepared for the court: opening (00), January, closing (13).
        executar(dm.conexao(), {
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 1, 2017, '00', '2017-01-01', '1', '1', '1111101020000000000', 2017, "
            "'D', 1500, 0, '9999', 'E001', '1', 'SALDO INICIAL', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 2, 2017, '00', '2017-01-01', '1', '1', '2188101010100000000', 2017, "
            "'C', 0, 1500, '9999', 'E001', '1', 'SALDO INICIAL', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 3, 2017, '01', '2017-01-10', '2', '1', '1111101020000000000', 2017, "
            "'D', 200.5, 0, '9999', 'E002', '7', 'RECEITA', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 4, 2017, '01', '2017-01-10', '2', '1', '1111101020000000000', 2017, "
            "'D', 100, 0, '9999', 'E002', '7', 'RECEITA 2', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 5, 2017, '01', '2017-01-10', '2', '9', '4111000000000000000', 2017, "
            "'C', NULL, 300.5, '9999', 'E999', '7', 'RECEITA', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 6, 2017, '01', '2017-01-11', '2', '1', '1111101020000000000', 2017, "
            "'D', 5, 0, '9999', '', '8', 'SEM EVENTO', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1702', 1, 2017, '01', '2017-01-10', '2', '1', '1111101020000000000', 2017, "
            "'D', 9, 0, '9999', 'E002', '1', 'CÂMARA', '99', NULL)",
            "INSERT INTO PR_DIARIOCONTABILIDADE VALUES ('1701', 7, 2017, '13', '2017-12-31', '3', '1', '1111101020000000000', 2017, "
            "'C', 0, 1505, '9999', 'E001', '9', 'ENCERRAMENTO', '99', NULL)",
        });
        // Opening entries of the product's journal.
        executar(dm.conexao(), {
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-01-01', NULL, 1000, 1, '001', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-01-01', 200, NULL, 1, '001', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-01-01', NULL, 300, 0, '002', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-01-01', NULL, 50, 1, '001', NULL, NULL)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-02-01', NULL, 99, 1, '001', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188101010100000000', '2017-01-01', NULL, 5, 2, '001', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(2, '2188101010100000000', '2017-01-01', NULL, 77, 1, '001', '529.982.247-25', 2)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '2188102000000000000', '2017-01-01', NULL, 10, 1, '001', '11.222.333/0001-81', 1)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '1131101000000000000', '2017-01-01', 450, NULL, 0, '003', '529.982.247-25', 2)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO, FORN_IDENT, FORN_TIPO) VALUES "
            "(1, '1141101000000000000', '2017-01-01', 10, NULL, 0, '003', '529.982.247-25', 2)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, VINCODIGO) VALUES "
            "(1, '1111101020000000000', '2017-01-01', 1500, NULL, 0, '001')",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '5311000000000000000', '2017-01-01', 1000, NULL, 0)",
            "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '5321000000000000000', '2017-01-01', 500, 100, 0)",
        });
        // Revenue: a code whose origin is synthetic (sent under its own
        // code), one whose origin is not (sent under the origin), a "95"
        // code, a deduction, reversals, another entity, another month.
        executar(dm.conexao(), {
            "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('1112.04.31.00.00', '1112.04.00.00.00', 'A')",
            "INSERT INTO RECTAB (CODRE, TIPO) VALUES ('1112.04.00.00.00', 'S')",
            "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('1722.01.01.00.00', '1721.01.02.00.00', 'A')",
            "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, TIPO) VALUES ('9511.00.00.00.00', '9511.00.00.00.00', 'A')",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (1, '1112.04.31.00.00', '01000', 'N', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (2, '1722.01.01.00.00', '03100', 'N', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (3, '9511.00.00.00.00', '01000', 'N', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (4, '9999.99.99.00.00', '01000', 'N', 1)",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (5, '1112.04.31.00.00', '01000', 'N', 2)",
            "INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, EXTRA, EMPRESA) VALUES (6, '1112.04.31.00.00', '01000', 'S', 1)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (1, 1, NULL, '2017-01-05', 1000)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 1, NULL, '2017-01-20', 234.56)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (3, 2, NULL, '2017-01-07', 500)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (4, 1, NULL, '2017-01-25', -34.56)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (5, 3, NULL, '2017-01-05', 77)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (6, 4, 1, '2017-01-05', 100)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (7, 1, NULL, '2017-02-05', 50)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (8, 5, NULL, '2017-01-05', 60)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (9, 6, NULL, '2017-01-05', 70)",
            "INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (10, 2, NULL, '2017-01-08', -20)",
        });
        // Commitments with their procurements, and remainders inscribed in January.
        executar(dm.conexao(), {
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (11, 1, 'S', '321110000', 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (12, 1, 'S', '321110000', 'S')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (13, 2, 'N')",
            "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (100, 500)",
            "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (101, 501)",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA) VALUES (500, '12/2016', 2016, 1)",
            "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA) VALUES (501, '3/2017', 2017, 2)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (1, 20, '2017-01-10', 1000, 10, 'PREGÃO PRESENCIAL', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (2, 21, '2017-01-11', 500, 10, 'DISPENSA', 101)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (3, 22, '2017-01-12', 300, 10, 'OUTROS', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (4, 20, '2017-01-15', 200, 10, 'PREGÃO PRESENCIAL', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (5, 23, '2017-01-10', -100, 10, 'CONVITE', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (6, 24, '2017-02-10', 100, 10, 'CONVITE', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (9, 27, '2017-01-13', 50, 10, 'TOMADA DE PREÇOS', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, LICIT, NUMLIC) VALUES (10, 28, '2017-01-13', 50, 13, 'CONVITE', 100)",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, DT_INSERIR) VALUES (7, 25, '2016-05-10', 999, 11, '2017-01-01')",
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, DT_INSERIR) VALUES (8, 26, '2016-06-10', 400, 12, '2017-01-01')",
        });
        // The previous year's database holds the remainders that InscricaoRAP reads. NEMPG 15 has
        // two rows: processed 100+50=150, unprocessed NULL+20=20. NEMPG 9 has only NULLs and gives
        // zeros. NEMPG 8 belongs to entity 2 and is left out.
        executar(dm.conexaoAnt(), {
            "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2016')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)",
            "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (15, 2015, 100, NULL, 1)",
            "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (15, 2015, 50, 20, 1)",
            "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (7, 2016, 0, 300, 1)",
            "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (9, 2016, NULL, NULL, 1)",
            "INSERT INTO FRESPA (NEMPG, ANO_RESTO, PROCESSADO, NPROCESSADO, EMPRESA) VALUES (8, 2016, 5, 5, 2)",
        });
        // E001 and E002 are mapped for PR, to 1001 and 2002 as the journal shows. E999 exists only
        // for SC, which makes it the unknown event that January's journal logs.
        executar(dm.conexaoPCASP(), {
            "INSERT INTO EVENTOS_PCASP (EVENTO, UF, ANO, EVENTO_TCE, CODIGOAUDESP) VALUES ('E001', 'PR', 2013, '1001', '100100000')",
            "INSERT INTO EVENTOS_PCASP (EVENTO, UF, ANO, EVENTO_TCE, CODIGOAUDESP) VALUES ('E002', 'PR', 2013, '2002', '200211111')",
            "INSERT INTO EVENTOS_PCASP (EVENTO, UF, ANO, EVENTO_TCE, CODIGOAUDESP) VALUES ('E999', 'SC', 2013, '9009', '900900000')",
        });
    }

    // The run always targets entity 1 and writes one folder per kind of remessa. The observer gets
    // the flag actually passed to `gerarRemessa`, so `cancelarEm` can raise it.
    RunSummary gerar(Remessa remessa, const QString& mes, Observador& obs, CancelFlag* cancelar = nullptr)
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = mes;
        r.remessa = remessa;
        r.pasta = pasta(remessa);
        r.arquivos = kArquivos;
        r.narrowOnly = true;
        // Used only when the caller passes no flag; it lives until `gerarRemessa` returns.
        CancelFlag proprio{false};
        CancelFlag& cancel = cancelar ? *cancelar : proprio;
        obs.cancel = &cancel;
        return gerarRemessa(r, obs, cancel);
    }

    // The path ends in '/', so `arquivo` can append the layout name directly.
    QString pasta(Remessa remessa) const { return m_dir.filePath(QStringLiteral("saida%1/").arg(int(remessa))); }
    QByteArray arquivo(Remessa remessa, const QString& layout) const { return lerArquivo(pasta(remessa) + layout + ".txt"); }

    // Reads the accounting module's error log from the installation's log folder.
    std::vector<validation::LogRecord> logCon() const
    {
        return validation::loadLogFile(QDir(m_demo.pastaLogs).filePath("ERROLOG_CON.XML"));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
};

// The account 1111101020000000000 as the files split it: five single digits 1,1,1,1,1, then seven
// pairs 01,02,00,00,00,00,00. kConsig splits 2188101010100000000 the same way.
const QString kCaixa = QStringLiteral("1|1|1|1|1|01|02|00|00|00|00|00");
const QString kConsig = QStringLiteral("2|1|8|8|1|01|01|01|00|00|00|00");

// Opening: the movement and the journal read only period 00 of court code 1701. The journal turns
// event E001 into 1001, and the analytic account sends its own columns, with an empty control for
// a NULL TIPO_CONTROLE.
TEST_F(ContabilRunTest, OpeningFilesAreByteExact)
{
    Observador obs;
    const RunSummary s = gerar(Remessa::Abertura, "01", obs);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    expectArquivo(arquivo(Remessa::Abertura, "PlanoContabil"),
                  linhas({"1701|" + kCaixa + "|2017|CAIXA MUNICIPAL|D|S|1|F|CTRL|",
                          "1701|2|0|0|0|0|00|00|00|00|00|00|00|2017|PASSIVO|C|N|2|P||"}));
    expectArquivo(arquivo(Remessa::Abertura, "MovimentoContabilMensal"),
                  linhas({"1701|" + kCaixa + "|2017|00|1|1|99|0000000001500.00|0000000000000.00|",
                          "1701|" + kConsig + "|2017|00|1|1|99|0000000000000.00|0000000001500.00|"}));
    expectArquivo(arquivo(Remessa::Abertura, "DiarioContabilidade"),
                  linhas({"1701|000000001|2017|2017-01-01|1|1|" + kCaixa
                              + "|2017|D|0000000001500.00|9999|1001|000000000000001|SALDO INICIAL|99|",
                          "1701|000000002|2017|2017-01-01|1|1|" + kConsig
                              + "|2017|C|0000000001500.00|9999|1001|000000000000001|SALDO INICIAL|99|"}));
    // The source of deposits is always "094"; two sources of one account and
    // creditor still give two lines; a creditor without document goes out
    // with an empty document (and is logged); a credit-only balance is whole.
    expectArquivo(arquivo(Remessa::Abertura, "SaldoExercicioAnteriorContaDeposito"),
                  linhas({"1701|1|2017|094|2016|" + kConsig + "|2017|||0000000000050.00|",
                          "1701|2|2017|094|2016|" + kConsig + "|2017|3|11222333000181|0000000000800.00|",
                          "1701|3|2017|094|2016|" + kConsig + "|2017|3|11222333000181|0000000000300.00|"}));
    // 1131101000000000000 is debited 450 on the opening date, which gives the single line of the
    // realizable balance.
    expectArquivo(arquivo(Remessa::Abertura, "SaldoExercicioAnteriorRealizavel"),
                  linhas({"1701|1|2017|003|2016|1|1|3|1|1|01|00|00|00|00|00|00|2017|2|52998224725|0000000000450.00|"}));
    // Taking NEMPG 15 as an example: 100+50 processed and 20 unprocessed are summed into one line,
    // 150.00 and 20.00.
    expectArquivo(arquivo(Remessa::Abertura, "InscricaoRAP"),
                  linhas({"1701|000000007|2016|1701|2016|0000000000000.00|0000000000300.00|",
                          "1701|000000009|2016|1701|2016|0000000000000.00|0000000000000.00|",
                          "1701|000000015|2015|1701|2016|0000000000150.00|0000000000020.00|"}));
    // The creditor without a document makes this file WithErrors while it is still written.
    EXPECT_EQ(obs.status("SaldoExercicioAnteriorContaDeposito"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("SaldoExercicioAnteriorRealizavel"), FileStatus::Success);
    EXPECT_EQ(obs.status("InscricaoRAP"), FileStatus::Success);
    EXPECT_EQ(obs.status("DiarioContabilidade"), FileStatus::Success);

    const auto log = logCon();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ARQUIVO.toStdString(), std::string("SaldoExercicioAnteriorContaDeposito"));
    EXPECT_EQ(log[0].LINHA, 1);
    EXPECT_EQ(log[0].DESCRICAO.toStdString(), std::string("Fornecedor não informado no lançamento contábil ou não possui CPF/CNPJ em seu cadastro."));
    EXPECT_EQ(log[0].RESOLVER.toStdString(), std::string("MÓDULO DIÁRIO/RAZÃO - LANÇAMENTOS INICIAIS\r (CONTA CONTÁBIL: 2188101010100000000)"));
}

TEST_F(ContabilRunTest, JanuaryFilesAreByteExact)
{
    Observador obs;
    // January reads period 01 of court code 1701 only; the chamber's row with 9.00 stays out.
    const RunSummary s = gerar(Remessa::Mensal, "01", obs);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // A credit-only account's debit sum is NULL: written as zero, not an error.
    expectArquivo(arquivo(Remessa::Mensal, "MovimentoContabilMensal"),
                  linhas({"1701|" + kCaixa + "|2017|01|2|1|99|0000000000305.50|0000000000000.00|",
                          "1701|4|1|1|1|0|00|00|00|00|00|00|00|2017|01|2|9|99|0000000000000.00|0000000000300.50|"}));
    // Debits before credits of the same number; a blank product event gives
    // an empty entity event without error, an unknown one is logged.
    expectArquivo(arquivo(Remessa::Mensal, "DiarioContabilidade"),
                  linhas({"1701|000000003|2017|2017-01-10|2|1|" + kCaixa + "|2017|D|0000000000200.50|9999|2002|000000000000007|RECEITA|99|",
                          "1701|000000004|2017|2017-01-10|2|1|" + kCaixa + "|2017|D|0000000000100.00|9999|2002|000000000000007|RECEITA 2|99|",
                          "1701|000000005|2017|2017-01-10|2|9|4|1|1|1|0|00|00|00|00|00|00|00|2017|C|0000000000300.50|9999|0000|000000000000007|RECEITA|99|",
                          "1701|000000006|2017|2017-01-11|2|1|" + kCaixa + "|2017|D|0000000000005.00|9999|0000|000000000000008|SEM EVENTO|99|"}));
    // Ficha 1 adds 1000+234.56=1234.56 in January; its -34.56 goes to the reversal file as 34.56.
    // Ficha 2's origin is missing from RECTAB, so it is sent under 1721.01.02. Ficha 4 deducts 100
    // from ficha 1 and is written under ficha 1's code with a leading 9 as -100.00.
    expectArquivo(arquivo(Remessa::Mensal, "RealizacaoMensalReceitaFonte"),
                  linhas({"1701|01000|1|1|1|2|04|31|00|00|2017|01|0000000001234.56|",
                          "1701|03100|1|7|2|1|01|02|00|00|2017|01|0000000000500.00|",
                          "1701|01000|9|1|1|2|04|31|00|00|2017|01|-000000000100.00|"}));
    // The February entry, entity 2's ficha 5, the EXTRA ficha 6 and the "95" ficha 3 give no line
    // in either file.
    expectArquivo(arquivo(Remessa::Mensal, "EstornoRealizacaoMensalReceitaFonte"),
                  linhas({"1701|01000|1|1|1|2|04|31|00|00|2017|01|0000000000034.56|",
                          "1701|03100|1|7|2|1|01|02|00|00|2017|01|0000000000020.00|"}));
    // Commitment 20 appears once although it has two rows. 21 takes the court code and process of
    // entity 2's procurement 501, and 22, whose modality is OUTROS, ends with an empty field. The
    // negative commitment 23, February's 24 and entity 2's ficha 13 give no line.
    expectArquivo(arquivo(Remessa::Mensal, "EmpenhoXLicitacao"),
                  linhas({"1701|000000020|2017|0001701|0001701|12/2016|2016|6|",
                          "1701|000000021|2017|0001701|0001702|3/2017|2017|7|",
                          "1701|000000022|2017|0001701|0001701|12/2016|2016||",
                          "1701|000000027|2017|0001701|0001701|12/2016|2016|2|"}));
    EXPECT_EQ(obs.status("DiarioContabilidade"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("RealizacaoMensalReceitaFonte"), FileStatus::Success);

    // The opening-only files leave no file and no row in a monthly run.
    for (const char* so : {"SaldoExercicioAnteriorContaDeposito", "SaldoExercicioAnteriorRealizavel", "InscricaoRAP"}) {
        EXPECT_EQ(obs.linha(so), nullptr) << so;
        EXPECT_FALSE(QFile::exists(pasta(Remessa::Mensal) + so + ".txt")) << so;
    }

    // Only the unknown event is logged; the blank event of entry 8 is not.
    const auto log = logCon();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ARQUIVO.toStdString(), std::string("DiarioContabilidade"));
    EXPECT_EQ(log[0].LINHA, 3);
    EXPECT_EQ(log[0].DESCRICAO.toStdString(), std::string("Evento Contábil da Entidade não informado ou não configurado nos Eventos Contábeis. "));
    EXPECT_EQ(log[0].RESOLVER.toStdString(), std::string("ENTRE EM CONTATO COM O SUPORTE KOVA. (EVENTO KOVA Nº E999)"));
}

TEST_F(ContabilRunTest, ClosingFilesReadPeriod13)
{
    Observador obs;
    // Month 12 of a closing reads period 13, where the only entry is the 1505 credit on cash.
    const RunSummary s = gerar(Remessa::Encerramento, "12", obs);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    expectArquivo(arquivo(Remessa::Encerramento, "MovimentoContabilMensal"),
                  linhas({"1701|" + kCaixa + "|2017|13|3|1|99|0000000000000.00|0000000001505.00|"}));
    expectArquivo(arquivo(Remessa::Encerramento, "DiarioContabilidade"),
                  linhas({"1701|000000007|2017|2017-12-31|3|1|" + kCaixa
                          + "|2017|C|0000000001505.00|9999|1001|000000000000009|ENCERRAMENTO|99|"}));
}

TEST_F(ContabilRunTest, ChartIsSentOnce)
{
    Observador primeira;
    // The first run sends both unsent accounts and marks them as sent.
    gerar(Remessa::Mensal, "01", primeira);
    EXPECT_EQ(primeira.status("PlanoContabil"), FileStatus::Success);
    Observador segunda;
    gerar(Remessa::Mensal, "01", segunda);
    // The file exists but is empty, since an absent file would read as "<ausente>".
    EXPECT_EQ(arquivo(Remessa::Mensal, "PlanoContabil"), QByteArray());
    EXPECT_EQ(segunda.status("PlanoContabil"), FileStatus::NoRecords);
}

TEST_F(ContabilRunTest, CancelledChartMarksNothing)
{
    Observador obs;
    // The flag is raised when the chart starts, before any account is marked.
    obs.cancelarEm = QStringLiteral("PlanoContabil");
    CancelFlag cancel{false};
    const RunSummary s = gerar(Remessa::Mensal, "01", obs, &cancel);
    EXPECT_TRUE(s.cancelled);
    shell::DataModule dm(m_demo.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM CONPLA_TCE WHERE ENVIADO_TCE = 'S'");
    // The four accounts seeded with ENVIADO_TCE 'S' are still the only ones marked: neither the
    // cash account (NULL) nor the synthetic one ('N') was marked.
    EXPECT_EQ(rows.at(0).toInt(0), 4);
}

// The month check of remainders, called as the inconsistency checker calls it.
TEST_F(ContabilRunTest, RemaindersCheckLogsRule5107Only)
{
    // This check is registered for the CON module with no layout of its own.
    const CheckEntry* check = LayoutRegistry::instance().findCheck("MovimentoContabilMensal_INCONS");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->module, validation::LogModule::CON);
    EXPECT_TRUE(check->layout.isEmpty());

    shell::DataModule dm(m_demo.iniPath);
    validation::CdsLogErros log;
    validation::TMSG msg(log);
    RunContext run;
    run.IDPESSOA = "1701";
    run.Mexer = "2017";
    run.mes = "01";
    // Read and write transactions are separate, both on the current year's connection, and passed
    // to the RowContext in write, read order.
    db::Transaction read(dm.conexao(), db::Transaction::Mode::ReadOnly);
    db::Transaction write(dm.conexao());
    RowContext ctx(run, msg, dm, dm.conexao(), write, read);
    // Fichas 11 (RPROC 'N') and 12 (RPROC 'S') hold the remainders inserted in January: only 999
    // is unprocessed. The 5.3.1 account has a debit of 1000 and no credit, so 999 ≠ 1000 and rule
    // 5107 is logged. The 5321 account's 500-100 does not count.
    EXPECT_TRUE(check->run(ctx));
    ASSERT_EQ(log.size(), 1);
    const auto& r = log.records()[0];
    EXPECT_EQ(r.ARQUIVO, "MovimentoContabilMensal");
    EXPECT_EQ(r.LINHA, 1);
    EXPECT_EQ(r.DESCRICAO, "REGRA 5107: A soma dos empenhos de Restos a Pagar Não Processados \r com o valor 999 é diferente \r"
                           " do total de (Débitos - Créditos) das contas 5.3.1 (Inscrição de RAP Não Processado) com o valor 1000"
                           " contabilizados \r no módulo Diário para o Saldo de Balanço.");
    EXPECT_EQ(r.RESOLVER, " 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas com 5.3.1 \r"
                          "do módulo Diário Razão.\r 2 - Verifique os movimentos de empenhos de Restos a Pagar. ");

    // In balance: nothing logged.
    log.clear();
    // The same context is reused, with only the month changed and the log cleared before the call.
    run.mes = "02";
    EXPECT_FALSE(check->run(ctx));
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
