#include "db/Statement.h"
#include "demo/DemoBuilder.h"
#include "support/TestInstallation.h"
#include "format/ConversionError.h"
#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "remessa/RemessaFile.h"
#include "remessa/Run.h"
#include "shell/DataModule.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records what the run reports; can cancel after a number of rows of a file.
struct Recorder : RunObserver {
    std::vector<FileRow> closed;
    std::vector<RunMessage> messages;
    std::vector<validation::LogRecord> logs;
    QString cancelIn;
    CancelFlag* cancel = nullptr;
    QString current;
    void fileStarted(const FileRow& r) override
    {
        current = r.layout;
        if (cancel && current == cancelIn)
            cancel->store(true);
    }
    void fileClosed(const FileRow& r) override { closed.push_back(r); }
    void message(const RunMessage& m) override { messages.push_back(m); }
    void logRecord(const validation::LogRecord& r) override { logs.push_back(r); }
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
        ins.execute(tra, {2, "11222333000181", QStringLiteral("AÇÃO LTDA | ME"), QString()});
        ins.execute(tra, {1, "22233344405", QStringLiteral("MARIA €URO"), QStringLiteral("RUA B")});
        tra.commit();
        m_out = m_dir.filePath("saida/");

        Layout pessoa;
        pessoa.name = "PessoaAM";
        pessoa.query = [](const RunContext& ctx) {
            return LayoutQuery{"SELECT TIPODOC, DOC, NOME, ENDERECO FROM PR_PESSOAAM WHERE ENVIADO = ? ORDER BY DOC", {"N"}};
        };
        pessoa.fields = {{"TIPODOC", "N", 1, {}}, {"DOC", "S", 14, {}}, {"NOME", "S", 20, {}}, {"", "N", 4, [](const db::Row&, RowContext& c) {
                             return QString::number(c.SEQ);
                         }}};
        pessoa.validate = [](const db::Row& r, RowContext& c) {
            if (r.text("ENDERECO").trimmed().isEmpty()) {
                c.msg.Log("PessoaAM", "Endereço não informado.", "MÓDULO TESTE (DOC " + r.text("DOC").trimmed() + ")", c.SEQ);
                return true;
            }
            return false;
        };
        pessoa.sideEffect = [](const db::Row& r, RowContext& c) {
            c.exec("UPDATE PR_PESSOAAM SET ENVIADO = 'S' WHERE DOC = ?", {r.text("DOC").trimmed()});
        };
        m_layouts.add(pessoa);

        Layout vazio;
        vazio.name = "LeiAto";
        vazio.query = [](const RunContext&) { return LayoutQuery{"SELECT CODIGO FROM PR_LEIATO", {}}; };
        vazio.fields = {{"CODIGO", "N", 5, {}}};
        m_layouts.add(vazio);

        Layout semBarra;
        semBarra.name = "DocumentoPessoaAM";
        semBarra.trailingPipe = false;
        semBarra.query = [](const RunContext& ctx) {
            return LayoutQuery{"SELECT NOME FROM TABEMPRESA WHERE CODAUDESP = ?", {ctx.IDPESSOA}};
        };
        semBarra.fields = {{"NOME", "S", 12, {}}, {"", "S", 4, [](const db::Row&, RowContext& c) { return c.run.mes; }}};
        m_layouts.add(semBarra);
    }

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

TEST_F(RunTest, WritesLayoutsByteExactlyAndReportsTheRest)
{
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"PessoaAM", "LeiAto", "DocumentoPessoaAM", "OrgaoOficial"}), rec, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();
    EXPECT_EQ(readAll(m_out + "PessoaAM.txt"),
              QByteArray("1|11122233396|JOSÉ DA SILVA|0001|\r\n"
                         "2|11222333000181|AÇÃO LTDA | ME|0002|\r\n"
                         "1|22233344405|MARIA \x80URO|0003|\r\n")
                  .replace("É", "\xC9").replace("Ç", "\xC7").replace("Ã", "\xC3"));
    EXPECT_EQ(readAll(m_out + "LeiAto.txt"), QByteArray());
    EXPECT_EQ(readAll(m_out + "DocumentoPessoaAM.txt"), QByteArray("PREFEITURA|03\r\n"));

    EXPECT_EQ(rec.row("PessoaAM")->status, FileStatus::WithErrors);
    EXPECT_EQ(rec.row("PessoaAM")->linhas, 3);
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
    EXPECT_EQ(log[0].LINHA, 2);
    EXPECT_TRUE(s.existeErro);
    EXPECT_EQ(s.finalMessage.text, QStringLiteral("Arquivo(s) gerado(s) com erro(s)! \nVerifique o relatório de Log de erros."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = 1 AND TRAVADIARIO = '31.03.2017'"), 1);
}

TEST_F(RunTest, CancelLeavesNoPartialFileAndRollsBackSideEffects)
{
    QDir().mkpath(m_out);
    writeFile(m_out + "PessoaAM.txt", "old");
    writeFile(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD), "previous log");
    Recorder rec;
    CancelFlag cancel{false};
    rec.cancel = &cancel;
    rec.cancelIn = "PessoaAM";
    const RunSummary s = gerarRemessa(request({"LeiAto", "PessoaAM", "DocumentoPessoaAM"}), rec, cancel);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(rec.row("PessoaAM")->status, FileStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(m_out + "PessoaAM.txt")); // the previous file is gone, no half file
    EXPECT_TRUE(QDir(m_out).entryList(QDir::Files | QDir::Hidden).filter("parcial").isEmpty());
    EXPECT_EQ(rec.row("DocumentoPessoaAM"), nullptr); // nothing after the cancel
    EXPECT_FALSE(QFile::exists(m_out + "DocumentoPessoaAM.txt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'S'"), 0);
    EXPECT_EQ(readAll(validation::logFilePath(m_demo.pastaLogs, validation::LogModule::CAD)), QByteArray("previous log"));
    EXPECT_TRUE(s.existeErro);
}

TEST_F(RunTest, ConversionErrorStopsTheRunNamingFileAndRow)
{
    Layout bad;
    bad.name = "InexistenciaDocumentoPessoa";
    bad.query = [](const RunContext&) { return LayoutQuery{"SELECT NOME FROM PR_PESSOAAM ORDER BY DOC", {}}; };
    bad.fields = {{"NOME", "V", 10, {}}};
    bad.sideEffect = [](const db::Row&, RowContext& c) { c.exec("UPDATE PR_PESSOAAM SET ENVIADO = 'X'"); };
    m_layouts.add(bad);
    Recorder rec;
    CancelFlag cancel{false};
    const RunSummary s = gerarRemessa(request({"InexistenciaDocumentoPessoa", "DocumentoPessoaAM"}), rec, cancel);
    EXPECT_TRUE(s.failed);
    EXPECT_TRUE(s.finalMessage.text.contains("InexistenciaDocumentoPessoa.txt (registro 1)")) << s.finalMessage.text.toStdString();
    EXPECT_TRUE(s.finalMessage.text.contains(QStringLiteral("JOSÉ DA SILVA"))) << s.finalMessage.text.toStdString();
    EXPECT_FALSE(QFile::exists(m_out + "InexistenciaDocumentoPessoa.txt"));
    EXPECT_FALSE(QFile::exists(m_out + "DocumentoPessoaAM.txt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO = 'X'"), 0);
}

TEST_F(RunTest, SecondRunReplacesSelectedFilesAndKeepsTheOthers)
{
    Recorder first, second;
    CancelFlag cancel{false};
    gerarRemessa(request({"PessoaAM", "DocumentoPessoaAM"}), first, cancel);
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

TEST(Selecao, EachKindMakesItsOwnSelection)
{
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
    EXPECT_EQ(pastaAutomatica("/x/KOVA_8/Vestra2014/", 1, "2017", "03"), QString("/x/KOVA_8/Vestra2014/001/201703/"));
}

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
    EXPECT_EQ(tamanhoKb(dir.filePath("none.txt")), 1);
}

} // namespace

namespace {

// The writer counts lines as it writes them; the count must match what the
// status list's count of the finished file gives, breaks inside fields included.
TEST(RemessaFileCounts, WriterCountMatchesTheFileCount)
{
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
        RemessaFile f(dir.path(), "Teste");
        for (const QString& l : lines)
            f.writeLine(l);
        f.commit();
        EXPECT_EQ(f.lines(), quantaslin(f.finalPath())) << lines.join("<>").toStdString();
    }
}

} // namespace
