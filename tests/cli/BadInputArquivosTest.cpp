// The files the program reads besides its configuration and the module logs,
// damaged as disks, editors and half-finished copies damage them: empty,
// truncated, in another encoding, with NUL bytes, not XML at all. Each gives
// a clear message and exit 2, and leaves the database and the file as they
// were.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "support/ArquivosDanificados.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::test;

namespace {

// True only when the file opens truncated and every byte is written.
bool escrever(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as the "<ausente>" marker. A missing file therefore never
// compares equal to an empty one.
QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// A single demo installation, built once per suite by "demo --pasta" inside a temporary folder,
// serves every test. Database and file changes carry over from one test to the next, so tests that
// damage a shared file put it back or remove it.
class BadInputArquivos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        const CliResult r = runCli({"demo", "--pasta", s_dir->filePath("inst")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        s_ini = QDir(s_dir->filePath("inst")).filePath("KOVA.INI");
    }
    // Deleting the QTemporaryDir removes the whole installation with it.
    static void TearDownTestSuite() { delete s_dir; }

    static CliResult cli(const QStringList& args) { return runCli(QStringList{"--ini", s_ini} + args); }
    // Every row of a table as text.
    static QStringList tabela(const QString& sql)
    {
        shell::DataModule dm(s_ini);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        QStringList out;
        for (const auto& r : db::queryAll(dm.conexao(), tra, sql)) {
            QStringList campos;
            for (int i = 0; i < r.columnCount(); ++i)
                campos << (r.isNull(i) ? QStringLiteral("<null>") : r.text(i));
            out << campos.join('|');
        }
        return out;
    }

    static QTemporaryDir* s_dir;
    static QString s_ini;
};
QTemporaryDir* BadInputArquivos::s_dir = nullptr;
QString BadInputArquivos::s_ini;

} // namespace

TEST_F(BadInputArquivos, DamagedPerDiemLawsFileStopsTheRefreshWithNothingChanged)
{
    // The law has an apostrophe and an accented letter, so the sound bytes every damaged variant
    // derives from carry XML quoting and multi-byte UTF-8.
    const QString pastaD = shell::CaminhoDB(s_ini, "D");
    QDir().mkpath(pastaD);
    const QString arquivo = maintenance::caminhoLeiDiarias(pastaD);
    maintenance::LeiDiaria lei;
    lei.Lei = QStringLiteral("D'Á 12");
    lei.AnoLei = QStringLiteral("2017");
    lei.NumeroAto = QStringLiteral("34");
    lei.AnoAto = QStringLiteral("2017");
    lei.Data = QDate(2017, 2, 1);
    lei.TipoLei = QStringLiteral("1 - Autorização de Diária");
    lei.TipoDocumento = QStringLiteral("1 - Lei Ordinária");
    maintenance::gravarLeiDiarias(arquivo, {lei});
    const QByteArray inteiro = ler(arquivo);
    // The registry as a sound refresh leaves it.
    CliResult r = cli({"leis", "atualizar"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString todas = QStringLiteral("SELECT * FROM PR_LEIATO ORDER BY CODIGO");
    // The sound bytes are already kept in inteiro. The file is removed so that the mark update and
    // the snapshot below are taken without it.
    QFile::remove(arquivo);
    // Marks changed since: a failed refresh must not touch them either.
    {
        shell::DataModule dm(s_ini);
        db::Transaction tra(dm.conexao());
        db::execute(dm.conexao(), tra, "UPDATE PR_LEIATO SET ENVIADO_TCE = 'S'");
        tra.commit();
    }
    const QStringList antes = tabela(todas);

    // Each variant from danificados must fail with exit 2 and a message that names the file and
    // has no SQL. The registry must keep the marks set above, and the file must keep exactly the
    // damaged bytes.
    for (const Danificado& d : danificados(inteiro)) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(escrever(arquivo, d.bytes));
        r = cli({"leis", "atualizar"});
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(arquivo)) << "the message names the file: " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("SQL"));
        EXPECT_EQ(tabela(todas), antes);
        EXPECT_EQ(ler(arquivo), d.bytes) << "the file is left as it was";
    }
    // Removed so that later refreshes in this shared installation don't read a damaged file.
    QFile::remove(arquivo);
}

TEST_F(BadInputArquivos, DamagedPayrollExportIsRefusedBeforeAnythingIsImported)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<folha versaoNORB=\"4.2\" codigo=\"1\" nome=\"PREFEITURA\" ctrlId=\"777\" mes=\"03\" ano=\"2017\" tipo=\"1\">\n"
        "  <Unidade codigo=\"01\" nome=\"SAUDE\">\n"
        "    <Empenho valor=\"1000.50\" ficha=\"10\" elemento=\"11\" desdobro=\"01\">\n"
        "      <trabalhador registro=\"1\" cpf=\"111.111.111-11\" nome=\"JOÃO D'ÁVILA\" valor=\"1000.50\"/>\n"
        "    </Empenho>\n"
        "  </Unidade>\n"
        "</folha>\n");
    const QString arquivo = s_dir->filePath("folha.xml");
    ASSERT_TRUE(escrever(arquivo, xml.toUtf8()));
    // The sound export must verify first, so that every later failure comes from the damage alone.
    CliResult r = cli({"folha", "verificar", "--arquivo", arquivo});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(r.out.contains("Trabalhadores: 1")) << r.out.toStdString();

    const QString importadas = QStringLiteral("SELECT * FROM DESPES_SERVPUB ORDER BY 1, 2, 3");
    const QString pessoas = QStringLiteral("SELECT * FROM PR_PESSOAAM ORDER BY 1, 2");
    const QStringList antes = tabela(importadas);
    const QStringList pessoasAntes = tabela(pessoas);
    auto casos = danificados(xml.toUtf8());
    // Encodings the file does not declare: UTF-16 under a UTF-8 declaration.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // UTF-16LE bytes under a header that still declares UTF-8.
    casos.push_back({"UTF-16 declarado UTF-8", QByteArray(utf16.encode(xml))});
    for (const Danificado& d : casos) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(escrever(arquivo, d.bytes));
        // Both the check and the import must refuse each variant. The imported payroll rows and
        // the people table must stay as they were.
        for (const QStringList& args :
             {QStringList{"folha", "verificar", "--arquivo", arquivo},
              QStringList{"folha", "importar", "--arquivo", arquivo, "--entidade", "1", "--empenho", "1"}}) {
            r = cli(args);
            EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.out.toStdString();
            EXPECT_FALSE(r.err.trimmed().isEmpty());
            EXPECT_FALSE(r.err.contains("SQL")) << r.err.toStdString();
        }
        EXPECT_EQ(tabela(importadas), antes);
        EXPECT_EQ(tabela(pessoas), pessoasAntes);
        EXPECT_EQ(ler(arquivo), d.bytes);
    }
}

TEST_F(BadInputArquivos, DamagedAssetGroupingTableStopsTheAssetFileWithoutWritingIt)
{
    const QString td = shell::CaminhoDB(s_ini, "TD");
    const QString tabelaAgrupamento = QDir(td).filePath("PR_TipoAgrupamentoBem.XML");
    const QByteArray inteiro = ler(tabelaAgrupamento);
    // The demo installation must ship this table; otherwise there is no sound content to damage.
    ASSERT_NE(inteiro, QByteArray("<ausente>")) << tabelaAgrupamento.toStdString();

    // Sound: the asset file is written.
    const QString bom = s_dir->filePath("saida-boa");
    CliResult r = cli({"gerar", "--entidade", "1", "--mes", "01", "--arquivos", "Bem", "--pasta", bom});
    // Exit 1 still means the asset file was written, with rows logged.
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.err.toStdString(); // 1: written, with rows in the log
    QStringList escritos;
    for (const QFileInfo& f : QDir(bom).entryInfoList(QDir::Files, QDir::Name))
        escritos << f.fileName();
    ASSERT_FALSE(escritos.filter("Bem").isEmpty()) << escritos.join(' ').toStdString();

    const QString marcas = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    const QStringList antes = tabela(marcas);
    int n = 0;
    for (const Danificado& d : danificados(inteiro)) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(escrever(tabelaAgrupamento, d.bytes));
        // Each run writes to a fresh folder, so a file left by an earlier run can't hide or fake a
        // partial asset file.
        const QString saida = s_dir->filePath(QStringLiteral("saida-%1").arg(++n));
        r = cli({"gerar", "--entidade", "1", "--mes", "01", "--arquivos", "Bem", "--pasta", saida});
        EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains("PR_TipoAgrupamentoBem.XML")) << r.err.toStdString();
        QStringList lixo;
        for (const QFileInfo& f : QDir(saida).entryInfoList(QDir::Files))
            if (f.fileName().contains("Bem"))
                lixo << f.fileName();
        EXPECT_TRUE(lixo.isEmpty()) << "no asset file, whole or partial: " << lixo.join(' ').toStdString();
        // The TABEMPRESA rows must come through each failed generation unchanged.
        EXPECT_EQ(tabela(marcas), antes);
        EXPECT_EQ(ler(tabelaAgrupamento), d.bytes);
    }
    // Restores the sound table for the other tests that share this installation.
    ASSERT_TRUE(escrever(tabelaAgrupamento, inteiro));
}
