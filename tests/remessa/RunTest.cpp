/*
 * Drives the remessa generator gerarRemessa end to end against a small installation. The fixture
 * seeds two entities and three PR_PESSOAAM rows and declares test layouts in its own
 * LayoutRegistry. Each test builds a RunRequest, runs it with a Recorder as observer and a
 * CancelFlag, then checks the bytes in the output folder, the rows the observer received, the
 * module log files and the committed database state. Recorder can raise the cancel flag when a
 * named layout starts or closes, which is how the cancel paths are reached. The tests at the end
 * cover default selections, the automatic folder and the line and size counts of finished files.
 */
#include "db/Statement.h"
#include "demo/DemoBuilder.h"
#include "support/TestInstallation.h"
#include "format/ConversionError.h"
#include "format/Ret.h"
#include "validation/CdsLogErros.h"
#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "remessa/RemessaFile.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Returns "<missing>" rather than an empty array when the file cannot be opened, so an absent file
// never compares equal to an expected empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper only returns from this helper, so the calling test keeps running
// after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records what the run reports; can cancel after a number of rows of a file.
struct Recorder : RunObserver {
    // Rows in the order fileClosed reported them; row() searches this list.
    std::vector<FileRow> closed;
    std::vector<RunMessage> messages;
    std::vector<validation::LogRecord> logs;
    // Layout whose fileStarted raises the flag, so the cancel lands while that file is being
    // written.
    QString cancelIn;
    // Null means this recorder never cancels, whatever cancelIn or cancelAfter hold.
    CancelFlag* cancel = nullptr;
    QString current;
    void fileStarted(const FileRow& r) override
    {
        current = r.layout;
        if (cancel && current == cancelIn)
            cancel->store(true);
    }
    // The row is stored before the flag is raised, so a layout named in cancelAfter always has its
    // row and the cancel lands between files.
    void fileClosed(const FileRow& r) override
    {
        closed.push_back(r);
        if (cancel && r.layout == cancelAfter)
            cancel->store(true);
    }
    // Layout whose fileClosed raises the flag; compare with cancelIn, which raises it at the start
    // of a file.
    QString cancelAfter;
    // Keeps only the latest pair, so tests see the final done and total.
    void overallProgress(int d, int t) override
    {
        done = d;
        total = t;
    }
    int done = 0, total = 0;
    void message(const RunMessage& m) override { messages.push_back(m); }
    void logRecord(const validation::LogRecord& r) override { logs.push_back(r); }
    // Returns the first row reported for the layout, or nullptr when none was reported; tests use
    // nullptr to show a file was skipped or declined.
    const FileRow* row(const QString& layout) const
    {
        for (const auto& r : closed)
            if (r.layout == layout)
                return &r;
        return nullptr;
    }
};

// An installation with two entities and a few registry rows, and a set of
// layouts declared by the test: enough to drive the common loop end to end.
class RunTest : public ::testing::Test {
protected:
    // Entity 1 gets CODAUDESP 1701, which the layouts read as ctx.IDPESSOA, and CADCLI sets MEXER
    // 2017, the year the ledger lock is dated in.
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_demo.iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
        db::Statement ins(att, tra, "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, ENVIADO) VALUES (?, ?, ?, ?, 'N')");
        ins.execute(tra, {1, "11122233396", QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("RUA A, 1")});
        // This row has a null address, so pessoa.validate logs it, and its name holds a pipe,
        // which the expected output shows written unchanged.
        ins.execute(tra, {2, "11222333000181", QStringLiteral("AÇÃO LTDA | ME"), QString()});
        ins.execute(tra, {1, "22233344405", QStringLiteral("MARIA €URO"), QStringLiteral("RUA B")});
        tra.commit();
        // Ends with a slash so tests can append file names directly.
        m_out = m_dir.filePath("saida/");

        Layout pessoa;
        pessoa.name = "PessoaAM";
        pessoa.query = [](const RunContext& ctx) {
            // Only rows still marked 'N' are selected; the side effect marks them 'S', so a later
            // run over the same data finds none.
            return LayoutQuery{"SELECT TIPODOC, DOC, NOME, ENDERECO FROM PR_PESSOAAM WHERE ENVIADO = ? ORDER BY DOC", {"N"}};
        };
        // Each field gives column, kind, width and an optional value function; the last one has no
        // column and writes the row's sequence c.SEQ, which the expected output shows as 0001,
        // 0002, 0003.
        pessoa.fields = {{"TIPODOC", "N", 1, {}}, {"DOC", "S", 14, {}}, {"NOME", "S", 20, {}}, {"", "N", 4, [](const db::Row&, RowContext& c) {
                             return QString::number(c.SEQ);
                         }}};
        // Returning true after logging marks the row as having an error; the first test expects
        // the file status WithErrors and a log record with LINHA equal to the row's SEQ.
        pessoa.validate = [](const db::Row& r, RowContext& c) {
            if (r.text("ENDERECO").trimmed().isEmpty()) {
                c.msg.Log("PessoaAM", "Endereço não informado.", "MÓDULO TESTE (DOC " + r.text("DOC").trimmed() + ")", c.SEQ);
                return true;
            }
            return false;
        };
        // Runs once per written row through the run's write transaction; the first test sees these
        // updates committed with the file, and the cancel test sees them rolled back.
        pessoa.sideEffect = [](const db::Row& r, RowContext& c) {
            c.exec("UPDATE PR_PESSOAAM SET ENVIADO = 'S' WHERE DOC = ?", {r.text("DOC").trimmed()});
        };
        m_layouts.add(pessoa);

        Layout vazio;
        // The fixture adds no rows to PR_LEIATO, so this layout yields the empty-file NoRecords
        // case.
        vazio.name = "LeiAto";
        vazio.query = [](const RunContext&) { return LayoutQuery{"SELECT CODIGO FROM PR_LEIATO", {}}; };
        vazio.fields = {{"CODIGO", "N", 5, {}}};
        m_layouts.add(vazio);

        Layout semBarra;
        semBarra.name = "DocumentoPessoaAM";
        // Without the trailing pipe the line ends right after the last field, as in
        // "PREFEITURA|03", unlike the PessoaAM lines that end with "|".
        semBarra.trailingPipe = false;
        semBarra.query = [](const RunContext& ctx) {
            // Matches only the chosen entity's CODAUDESP, so a run for entity 1 writes only
            // PREFEITURA.
            return LayoutQuery{"SELECT NOME FROM TABEMPRESA WHERE CODAUDESP = ?", {ctx.IDPESSOA}};
        };
        // The expected output shows S values written without padding to the width; the second
        // field writes the run's month, "03".
        semBarra.fields = {{"NOME", "S", 12, {}}, {"", "S", 4, [](const db::Row&, RowContext& c) { return c.run.mes; }}};
        m_layouts.add(semBarra);
    }

    // Default request: entity 1, month "03", the fixture's output folder and layouts; the remessa
    // kind is left at RunRequest's default, and an empty file list is what the refusal test
    // passes.
    RunRequest request(const QStringList& files = {}) const
    {
        RunRequest r;
        r.iniPath = m_demo.iniPath;
        r.empresa = 1;
        r.mes = "03";
        r.pasta = m_out;
        r.arquivos = files;
        r.layouts = &m_layouts;
        return r;
    }

    // Opens its own connection and read-only transaction, so it sees what the run committed; the
    // SQL must return at least one row, because row 0 is read without a check.
    int count(const QString& sql)
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        return int(db::queryAll(dm.conexao(), tra, sql)[0].toInt64(0));
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
    QString m_out;
    LayoutRegistry m_layouts;
};

// OrgaoOficial has no layout in the registry and CadastroSecretario is not selected; the run still
// reports a row for each, with its own status.
TEST_F(RunTest, WritesLayoutsByteExactlyAndReportsTheRest)
{
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"PessoaAM", "LeiAto", "DocumentoPessoaAM", "OrgaoOficial"}), rec, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // The expected text is written readably and then turned into the single bytes the file holds
    // for its accented letters.
    EXPECT_EQ(readAll(m_out + "PessoaAM.txt"),
              QByteArray("1|11122233396|JOSÉ DA SILVA|0001|\r\n"
                         "2|11222333000181|AÇÃO LTDA | ME|0002|\r\n"
                         "1|22233344405|MARIA \x80URO|0003|\r\n")
                  .replace("É", "\xC9").replace("Ç", "\xC7").replace("Ã", "\xC3"));
    EXPECT_EQ(readAll(m_out + "LeiAto.txt"), QByteArray());
    EXPECT_EQ(readAll(m_out + "DocumentoPessoaAM.txt"), QByteArray("PREFEITURA|03\r\n"));

    EXPECT_EQ(rec.row("PessoaAM")->status, FileStatus::WithErrors);
    EXPECT_EQ(rec.row("PessoaAM")->linhas, 3);
    // About a hundred bytes round to 0 kb; the size test below shows 400 bytes give 0 and 600 give
    // 1.
    EXPECT_EQ(rec.row("PessoaAM")->tamanhoKb, 0);
    EXPECT_EQ(rec.row("LeiAto")->status, FileStatus::NoRecords);
    EXPECT_EQ(rec.row("LeiAto")->linhas, 0);
    EXPECT_EQ(rec.row("DocumentoPessoaAM")->status, FileStatus::Success);
    EXPECT_EQ(rec.row("OrgaoOficial")->status, FileStatus::NotImplemented);
    EXPECT_FALSE(QFile::exists(m_out + "OrgaoOficial.txt"));
    EXPECT_EQ(rec.row("CadastroSecretario")->status, FileStatus::NotGenerated);

    // The sent marks were committed with the file.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'S'"), 3);
    // The module log holds the validation record; the summary reports errors
    // and the entity's ledger is locked up to the end of the month.
    const auto log = validation::loadLogFile(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].DESCRICAO, QStringLiteral("Endereço não informado."));
    // By DOC order the address-less row is the second, so its SEQ, and hence LINHA, is 2.
    EXPECT_EQ(log[0].LINHA, 2);
    EXPECT_TRUE(s.existeErro);
    EXPECT_EQ(s.finalMessage.text, QStringLiteral("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."));
    // The lock date is the last day of month 03 of year 2017 taken from CADCLI.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 1 AND TRAVADIARIO = '31.03.2017'"), 1);
}

// A stale output file and a stale CAD log are planted first to show that a cancel removes the one
// and restores the other.
TEST_F(RunTest, CancelLeavesNoPartialFileAndRollsBackSideEffects)
{
    QDir().mkpath(m_out);
    writeFile(m_out + "PessoaAM.txt", "old");
    writeFile(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD), "previous log");
    Recorder rec;
    CancelFlag cancel{false};
    rec.cancel = &cancel;
    rec.cancelIn = "PessoaAM";
    // LeiAto runs first and finishes; the flag rises when PessoaAM starts, so DocumentoPessoaAM is
    // never reached.
    const RunSummary s = gerarRemessa(request({"LeiAto", "PessoaAM", "DocumentoPessoaAM"}), rec, cancel);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(rec.row("PessoaAM")->status, FileStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(m_out + "PessoaAM.txt")); // the previous file is gone, no half file
    // No file whose name holds "parcial", hidden ones included, may be left in the folder.
    EXPECT_TRUE(QDir(m_out).entryList(QDir::Files | QDir::Hidden).filter("parcial").isEmpty());
    EXPECT_EQ(rec.row("DocumentoPessoaAM"), nullptr); // nothing after the cancel
    EXPECT_FALSE(QFile::exists(m_out + "DocumentoPessoaAM.txt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'S'"), 0);
    EXPECT_EQ(readAll(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD)), QByteArray("previous log"));
    EXPECT_TRUE(s.existeErro);
}

// Both halves set the flag from fileClosed; only the position of the closing file decides whether
// the run counts as cancelled.
TEST_F(RunTest, CancelAfterTheLastFileStoppedNothingAndTheRunSaysWhatItDid)
{
    // The cancel comes once the last selected file is written: the files,
    // their marks and the lock stand, and the summary is the run's own.
    Recorder rec;
    CancelFlag cancel{false};
    rec.cancel = &cancel;
    rec.cancelAfter = "DocumentoPessoaAM";
    const RunSummary s = gerarRemessa(request({"PessoaAM", "DocumentoPessoaAM"}), rec, cancel);
    EXPECT_FALSE(s.cancelled);
    EXPECT_EQ(rec.row("DocumentoPessoaAM")->status, FileStatus::Success);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'S'"), 3);
    // The error text comes from the PessoaAM validation record, not from the late cancel.
    EXPECT_EQ(s.finalMessage.text, QStringLiteral("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."));

    // A cancel between two selected files stopped the second: that is a cancel.
    Recorder rec2;
    CancelFlag cancel2{false};
    rec2.cancel = &cancel2;
    rec2.cancelAfter = "PessoaAM";
    const RunSummary s2 = gerarRemessa(request({"PessoaAM", "DocumentoPessoaAM"}), rec2, cancel2);
    EXPECT_TRUE(s2.cancelled);
    EXPECT_EQ(rec2.row("DocumentoPessoaAM"), nullptr);
}

// The first row's name fails to convert in a V field, which stops the whole run and rolls back the
// side effect already run for that row.
TEST_F(RunTest, ConversionErrorStopsTheRunNamingFileAndRow)
{
    Layout bad;
    bad.name = "InexistenciaDocumentoPessoa";
    bad.query = [](const RunContext&) { return LayoutQuery{"SELECT NOME FROM PR_PESSOAAM ORDER BY DOC", {}}; };
    bad.fields = {{"NOME", "V", 10, {}}};
    // This update has no WHERE clause; the zero count afterwards shows it was rolled back with the
    // failed file.
    bad.sideEffect = [](const db::Row&, RowContext& c) { c.exec("UPDATE PR_PESSOAAM SET ENVIADO = 'X'"); };
    m_layouts.add(bad);
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"InexistenciaDocumentoPessoa", "DocumentoPessoaAM"}), rec, cancel);
    EXPECT_TRUE(s.failed);
    // The message names the file and the record number, 1 being the first row by DOC.
    EXPECT_TRUE(s.finalMessage.text.contains("InexistenciaDocumentoPessoa.txt (registro 1)")) << s.finalMessage.text.toStdString();
    EXPECT_TRUE(s.finalMessage.text.contains(QStringLiteral("JOSÉ DA SILVA"))) << s.finalMessage.text.toStdString();
    EXPECT_FALSE(QFile::exists(m_out + "InexistenciaDocumentoPessoa.txt"));
    // DocumentoPessoaAM comes after the failing file, so it is never written.
    EXPECT_FALSE(QFile::exists(m_out + "DocumentoPessoaAM.txt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'X'"), 0);
}

// The same flag object serves both runs; it is never raised.
TEST_F(RunTest, SecondRunReplacesSelectedFilesAndKeepsTheOthers)
{
    Recorder first, second;
    CancelFlag cancel{false};
    gerarRemessa(request({"PessoaAM", "DocumentoPessoaAM"}), first, cancel);
    // A hand-written file under a name the second run does not select must survive it.
    writeFile(m_out + "DocumentoPessoaAM.txt", "kept");
    const RunSummary s = gerarRemessa(request({"PessoaAM"}), second, cancel);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(readAll(m_out + "DocumentoPessoaAM.txt"), QByteArray("kept"));
    EXPECT_EQ(second.row("DocumentoPessoaAM")->status, FileStatus::NotGenerated);
    // Everything was sent by the first run: the second writes an empty file.
    EXPECT_EQ(readAll(m_out + "PessoaAM.txt"), QByteArray());
    EXPECT_EQ(second.row("PessoaAM")->status, FileStatus::NoRecords);
}

TEST_F(RunTest, RefusalsStopBeforeAnyFile)
{
    // Entity 9 is not in TABEMPRESA, and the resend kind finds no CADLIC row for the month; both
    // refuse before any file row is reported.
    struct Case { int empresa; Remessa remessa; const char* text; };
    const Case cases[] = {
        {9, Remessa::Mensal, "Selecione uma Entidade."},
        {1, Remessa::ReenvioLicitacao, "Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês."},
    };
    for (const auto& c : cases) {
        Recorder rec;
        CancelFlag cancel{false};
        RunRequest r = request();
        r.empresa = c.empresa;
        r.remessa = c.remessa;
        const RunSummary s = gerarRemessa(r, rec, cancel);
        EXPECT_TRUE(s.refused);
        EXPECT_EQ(s.finalMessage.text, QString::fromUtf8(c.text));
        EXPECT_TRUE(rec.closed.empty());
    }
}

// A file whose kind rule declines the run writes nothing, keeps the file of
// its name, gets no row and still takes its step of the overall bar; the
// opening run, naming it, writes it.
TEST_F(RunTest, OpeningOnlyFileIsDeclinedOutsideTheOpeningRun)
{
    // The registry marks this file opening-only, which the assert below confirms before the
    // behaviour is tested.
    Layout saldo;
    saldo.name = "SaldoAnteriorCaixa";
    saldo.query = [](const RunContext& c) {
        return LayoutQuery{"SELECT NOME FROM TABEMPRESA WHERE CODAUDESP = ?", {c.IDPESSOA}};
    };
    saldo.fields = {{"NOME", "S", 10, {}}, {"", "S", 2, [](const db::Row&, RowContext& c) { return c.run.periodo; }}};
    m_layouts.add(saldo);
    ASSERT_TRUE(FileRegistry::instance().find("SaldoAnteriorCaixa")->openingOnly);
    QDir().mkpath(m_out);
    // A planted file shows the declined runs leave it untouched.
    writeFile(m_out + "SaldoAnteriorCaixa.txt", "old");

    for (Remessa kind : {Remessa::Mensal, Remessa::Encerramento}) {
        Recorder rec;
        CancelFlag cancel{false};
        RunRequest r = request({"SaldoAnteriorCaixa", "DocumentoPessoaAM"});
        r.remessa = kind;
        const RunSummary s = gerarRemessa(r, rec, cancel);
        ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        EXPECT_EQ(readAll(m_out + "SaldoAnteriorCaixa.txt"), QByteArray("old"));
        EXPECT_EQ(rec.row("SaldoAnteriorCaixa"), nullptr);
        EXPECT_EQ(rec.row("DocumentoPessoaAM")->status, FileStatus::Success);
        // The declined file still counts toward total and done, so both equal 2 with only one row
        // reported.
        EXPECT_EQ(rec.total, 2);
        EXPECT_EQ(rec.done, 2);
    }

    Recorder rec;
    CancelFlag cancel{false};
    RunRequest r = request({"SaldoAnteriorCaixa"});
    // Only the opening kind writes it; here month "01" yields periodo "00" in the output.
    r.remessa = Remessa::Abertura;
    r.mes = "01";
    const RunSummary s = gerarRemessa(r, rec, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    EXPECT_EQ(readAll(m_out + "SaldoAnteriorCaixa.txt"), QByteArray("PREFEITURA|00|\r\n"));
    EXPECT_EQ(rec.row("SaldoAnteriorCaixa")->status, FileStatus::Success);
}

// Whole-file checks from the check registry run before the rows: one that
// logs gives the file its error mark, and one that keeps the file empty
// writes no line; either way the run ends with errors.
TEST_F(RunTest, WholeFileChecksMarkTheFileAndMayKeepItEmpty)
{
    // emptyOnError true keeps the file empty and gives NoRecords; false writes the normal line and
    // gives WithErrors.
    struct Case { bool emptyOnError; QByteArray file; FileStatus status; };
    const Case cases[] = {
        {true, QByteArray(), FileStatus::NoRecords},
        {false, QByteArray("PREFEITURA|03\r\n"), FileStatus::WithErrors},
    };
    for (const Case& c : cases) {
        LayoutRegistry layouts;
        // A fresh registry holding only the copied layout and this one check, so no other
        // registered check runs.
        layouts.add(*m_layouts.find("DocumentoPessoaAM"));
        // The entry gives module, check name, layout, the empty-on-error flag and the routine; the
        // routine logs once and returns true.
        layouts.addCheck({validation::LogModule::CAD, "DocumentoPessoaAM_INCON", "DocumentoPessoaAM", c.emptyOnError,
                          [](RowContext& ctx) {
                              ctx.msg.Log("DocumentoPessoaAM", "Regra do arquivo inteiro.", "MÓDULO TESTE", 0);
                              return true;
                          }});
        RunRequest r = request({"DocumentoPessoaAM"});
        r.layouts = &layouts;
        Recorder rec;
        CancelFlag cancel{false};
        const RunSummary s = gerarRemessa(r, rec, cancel);
        ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        EXPECT_EQ(readAll(m_out + "DocumentoPessoaAM.txt"), c.file);
        EXPECT_EQ(rec.row("DocumentoPessoaAM")->status, c.status);
        EXPECT_TRUE(s.existeErro);
        EXPECT_EQ(s.finalMessage.text, QStringLiteral("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."));
        // The CAD log holds exactly the check's one record in both cases.
        const auto log = validation::loadLogFile(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].DESCRICAO, QStringLiteral("Regra do arquivo inteiro."));
    }
}

// A NULL amount no longer stops the remessa: it is written as zero and the
// row is logged, with the layout's own text where it gives one.
TEST_F(RunTest, NullAmountIsWrittenAsZeroAndLogged)
{
    Layout valores;
    valores.name = "InexistenciaDocumentoPessoa";
    valores.query = [](const RunContext&) {
        // RDB$DATABASE always has one row, so the file gets exactly one line.
        return LayoutQuery{"SELECT CAST(NULL AS NUMERIC(15,2)) AS VALOR, CAST(NULL AS NUMERIC(15,2)) AS QUANT, "
                           "CAST(12.5 AS NUMERIC(15,2)) AS OUTRO FROM RDB$DATABASE", {}};
    };
    valores.fields = {{"VALOR", "V", 16, {}}, {"QUANT", "Q", 16, {}}, {"OUTRO", "V", 16, {}}};
    // QUANT's null is logged with this text, while VALOR falls back to the generic text, as the
    // two log records show in field order.
    valores.nullTexts = {{"QUANT", "Quantidade não informada."}};
    m_layouts.add(valores);
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"InexistenciaDocumentoPessoa"}), rec, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    EXPECT_EQ(readAll(m_out + "InexistenciaDocumentoPessoa.txt"),
              (format::Ret("V", "0", 16) + "|" + format::Ret("Q", "0", 16) + "|" + format::Ret("V", "12,5", 16) + "|\r\n").toLatin1());
    EXPECT_EQ(rec.row("InexistenciaDocumentoPessoa")->status, FileStatus::WithErrors);
    ASSERT_EQ(rec.logs.size(), 2u);
    EXPECT_EQ(rec.logs[0].DESCRICAO, QStringLiteral("Valor não informado no campo VALOR; gravado como zero."));
    EXPECT_EQ(rec.logs[0].LINHA, 1);
    EXPECT_EQ(rec.logs[1].DESCRICAO, QStringLiteral("Quantidade não informada."));
    EXPECT_EQ(s.existeErro, true);
}

// A renumbering done before the query is read by the file's own query when
// the layout asks for it, and rolled back when the run is cancelled.
TEST_F(RunTest, RenumberingBeforeTheQueryIsSeenByItAndRolledBackOnCancel)
{
    Layout renum;
    renum.name = "InexistenciaDocumentoPessoa";
    // Rewrites every NOME to 'N' followed by DOC before the query runs.
    renum.beforeQuery = [](RowContext& c) { c.exec("UPDATE PR_PESSOAAM SET NOME = 'N' || DOC"); };
    // Without this the query would not run in the write transaction and would miss the rename made
    // just before.
    renum.queryInWriteTransaction = true;
    renum.query = [](const RunContext&) { return LayoutQuery{"SELECT NOME FROM PR_PESSOAAM ORDER BY DOC", {}}; };
    renum.fields = {{"NOME", "S", 12, {}}};
    m_layouts.add(renum);

    Recorder cancelled;
    CancelFlag cancel{false};
    cancelled.cancel = &cancel;
    cancelled.cancelIn = "InexistenciaDocumentoPessoa";
    // The flag rises when the file starts, so the rename is rolled back and no file is left.
    const RunSummary c = gerarRemessa(request({"InexistenciaDocumentoPessoa"}), cancelled, cancel);
    EXPECT_TRUE(c.cancelled);
    // After the rollback the seeded names remain, none starting with "N1".
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE NOME STARTING WITH 'N1'"), 0);
    EXPECT_FALSE(QFile::exists(m_out + "InexistenciaDocumentoPessoa.txt"));

    Recorder rec;
    CancelFlag go{false};
    const RunSummary s = gerarRemessa(request({"InexistenciaDocumentoPessoa"}), rec, go);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    // Width 12 cuts 'N' plus the 14-digit DOC "11222333000181" to "N11222333000", while the
    // 12-character "N11122233396" fits whole.
    EXPECT_EQ(readAll(m_out + "InexistenciaDocumentoPessoa.txt"), QByteArray("N11122233396|\r\nN11222333000|\r\nN22233344405|\r\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE NOME STARTING WITH 'N'"), 3);
}

// A body writes several passes over the rows through the engine: lines,
// records, errors and cancel stay the engine's.
TEST_F(RunTest, BodyWritesSeveralPassesThroughTheEngine)
{
    // Copies PessoaAM's fields and validation, and clears its side effect so the ENVIADO marks
    // stay untouched.
    Layout passes = *m_layouts.find("PessoaAM");
    passes.name = "InexistenciaDocumentoPessoa";
    passes.sideEffect = nullptr;
    // The body replaces the single query; two passes read TIPODOC 2 and then 1, and SEQ runs on
    // across them, giving 0001 to 0003.
    passes.body = [](FileOutput& out) {
        for (int tipo : {2, 1})
            out.forEachRow(LayoutQuery{"SELECT TIPODOC, DOC, NOME, ENDERECO FROM PR_PESSOAAM WHERE TIPODOC = ? ORDER BY DOC", {tipo}},
                           [&](const db::Row& r) { out.writeRow(r); });
        // A raw line still counts, so linhas is 4: three rows plus this one.
        out.writeLine("FIM|");
    };
    m_layouts.add(passes);
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"InexistenciaDocumentoPessoa"}), rec, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    EXPECT_EQ(readAll(m_out + "InexistenciaDocumentoPessoa.txt"),
              QByteArray("2|11222333000181|AÇÃO LTDA | ME|0001|\r\n"
                         "1|11122233396|JOSÉ DA SILVA|0002|\r\n"
                         "1|22233344405|MARIA \x80URO|0003|\r\n"
                         "FIM|\r\n")
                  .replace("É", "\xC9").replace("Ç", "\xC7").replace("Ã", "\xC3"));
    EXPECT_EQ(rec.row("InexistenciaDocumentoPessoa")->linhas, 4);
    EXPECT_EQ(rec.row("InexistenciaDocumentoPessoa")->status, FileStatus::WithErrors); // the row without address
}

// The discard of procurements follows SituacaoLicitacao in every kind; a
// resend writes only the procurement module's log and leaves the others.
TEST_F(RunTest, ResendFollowsSituacaoAndKeepsTheOtherModulesLogs)
{
    {
        shell::DataModule dm(m_demo.iniPath);
        db::Transaction tra(dm.conexao());
        // NUMLIC 7 is the only procurement, configured for month '03', the request's month.
        db::execute(dm.conexao(), tra, "INSERT INTO CADLIC (NUMLIC, EMPRESA, ENVIOTCE) VALUES (7, 1, '03')");
        tra.commit();
    }
    for (const char* nome : {"SituacaoLicitacao", "DescarteLicitacao"}) {
        Layout l;
        l.name = nome;
        l.query = [](const RunContext& c) {
            // Both layouts read the first selected procurement; QStringList::value gives an empty
            // string when the list is empty.
            return LayoutQuery{"SELECT NUMLIC FROM CADLIC WHERE NUMLIC = ?", {c.LICITACAO_SEL.value(0)}};
        };
        l.fields = {{"NUMLIC", "N", 4, {}}};
        m_layouts.add(l);
    }
    const QString cad = validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD);
    const QString lic = validation::logFilePath(m_demo.pastaLogs, validation::LogModule::LIC);
    QDir().mkpath(m_demo.pastaLogs);
    // A stale CAD log must survive both runs because only the LIC module's log is written.
    writeFile(cad, "previous log");

    for (Remessa kind : {Remessa::ReenvioLicitacao, Remessa::Mensal}) {
        // Removed each pass so the check proves this run wrote the file itself.
        QFile::remove(m_out + "DescarteLicitacao.txt");
        Recorder rec;
        CancelFlag cancel{false};
        // The resend selects no files and the monthly run selects only SituacaoLicitacao, yet both
        // are expected to write DescarteLicitacao.
        RunRequest r = request(kind == Remessa::Mensal ? QStringList{"SituacaoLicitacao"} : QStringList{});
        r.remessa = kind;
        const RunSummary s = gerarRemessa(r, rec, cancel);
        ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
        EXPECT_EQ(readAll(m_out + "DescarteLicitacao.txt"), QByteArray("0007|\r\n"));
        EXPECT_EQ(rec.row("DescarteLicitacao")->status, FileStatus::Success);
        EXPECT_EQ(readAll(cad), QByteArray("previous log"));
        EXPECT_TRUE(QFile::exists(lic));
        ASSERT_EQ(s.modules.size(), 1u);
        EXPECT_EQ(s.modules[0].module, validation::LogModule::LIC);
        EXPECT_EQ(s.modules[0].linhas, 2);
    }
}

// Every check in the one registry names a known routine once, belongs to a
// module, names a built layout of a known file when the generator runs it,
// and runs on an empty database without a database error.
TEST_F(RunTest, EveryRegisteredCheckRunsOnAnEmptyDatabase)
{
    // Uses the global registry, not the fixture's, so every check the generator can run is
    // covered.
    const LayoutRegistry& all = LayoutRegistry::instance();
    QSet<QString> names;
    shell::DataModule dm(m_demo.iniPath);
    db::Attachment& att = dm.conexao();
    // Names must be unique and non-empty; a check that names a layout must have that file in
    // FileRegistry under the same module and a built layout.
    for (const CheckEntry& c : all.checks()) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_FALSE(names.contains(c.name));
        names.insert(c.name);
        ASSERT_TRUE(bool(c.run));
        if (!c.layout.isEmpty()) {
            const FileInfo* f = FileRegistry::instance().find(c.layout);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->module, c.module);
            EXPECT_NE(all.find(c.layout), nullptr);
        }
        validation::CdsLogErros log;
        validation::TMSG msg(log);
        RunContext run;
        run.IDPESSOA = "1701";
        run.Mexer = "2017";
        run.mes = "03";
        run.periodo = "03";
        run.empresa = 1;
        // Each check gets a read and a write transaction on one attachment; the write is rolled
        // back afterwards so a check's changes never reach the next one.
        db::Transaction read(att, db::Transaction::Mode::ReadOnly);
        db::Transaction write(att);
        RowContext ctx(run, msg, dm, att, write, read);
        ctx.layout = c.layout;
        EXPECT_NO_THROW(c.run(ctx));
        write.rollback();
    }
}

TEST(Selecao, EachKindMakesItsOwnSelection)
{
    // Counts of the default selection per kind; "2" drops 47 files from the 228, among them
    // Programa.
    const QStringList all = selecaoPadrao(Remessa::Mensal, "1");
    EXPECT_EQ(all.size(), 228);
    const QStringList chamber = selecaoPadrao(Remessa::Mensal, "2");
    EXPECT_EQ(chamber.size(), 228 - 47);
    EXPECT_FALSE(chamber.contains("Programa"));
    EXPECT_TRUE(chamber.contains("PessoaAM"));
    EXPECT_EQ(selecaoPadrao(Remessa::Abertura, "2").size(), 10);
    EXPECT_EQ(selecaoPadrao(Remessa::Encerramento, "1"), (QStringList{"MovimentoContabilMensal", "DiarioContabilidade"}));
    EXPECT_EQ(selecaoPadrao(Remessa::ReenvioLicitacao, "1").size(), 18);
}

TEST(Selecao, AutomaticFolderIsEntityThenYearAndMonth)
{
    // Entity 1 becomes the three-digit "001" and year 2017 with month 03 becomes "201703", each
    // followed by a slash.
    EXPECT_EQ(pastaAutomatica("/x/KOVA_8/Vestra2014/", 1, "2017", "03"), QString("/x/KOVA_8/Vestra2014/001/201703/"));
}

// A lone "\r\n" counts as no line, and a last line without a break still counts; size rounds to
// the nearest kb, so 600 bytes give 1 and 400 give 0.
TEST(RemessaFileCounts, LinesAndSizeAsTheStatusListShowsThem)
{
    struct Case { QByteArray bytes; qint64 lines; qint64 kb; };
    const Case cases[] = {
        {"", 0, 0},
        {"\r\n", 0, 0},
        {"A|\r\n", 1, 0},
        {"A|\r\nB|\r\n", 2, 0},
        {"A|\r\nB|", 2, 0},
        {QByteArray(598, 'x') + "\r\n", 1, 1}, // 600 bytes
        {QByteArray(398, 'x') + "\r\n", 1, 0}, // 400 bytes
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath("f.txt");
        writeFile(path, c.bytes);
        EXPECT_EQ(quantaslin(path), c.lines) << c.bytes.left(10).toStdString();
        EXPECT_EQ(tamanhoKb(path), c.kb);
    }
    // A missing file reports 1 kb, not 0.
    EXPECT_EQ(tamanhoKb(dir.filePath("none.txt")), 1);
}

} // namespace

namespace {

// The writer counts lines as it writes them; the count must match what the
// status list's count of the finished file gives, breaks inside fields included.
TEST(RemessaFileCounts, WriterCountMatchesTheFileCount)
{
    // Cases cover no lines, empty lines and breaks of each form inside a written line.
    const std::vector<QStringList> cases = {
        {},
        {""},
        {"", ""},
        {"A|"},
        {"A|", "", "B|"},
        {"A\r\nB|", "C|"},
        {"A\rB|"},
        {"A\nB\n", "C|"},
        {"\r", "x"},
    };
    QTemporaryDir dir;
    for (const QStringList& lines : cases) {
        // Each case reuses the name "Teste", so each commit replaces the previous case's file.
        RemessaFile f(dir.path(), "Teste");
        for (const QString& l : lines)
            f.writeLine(l);
        f.commit();
        // lines() is read after commit and compared to the count of the finished file at
        // finalPath.
        EXPECT_EQ(f.lines(), quantaslin(f.finalPath())) << lines.join("<>").toStdString();
    }
}

} // namespace
