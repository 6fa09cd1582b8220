// The delivery package, through the real command line on an installation
// with one entity and no movements: every file of the month is generated
// (most of them empty), packed, and the archive read back.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/Pacote.h"
#include "remessa/layouts/Patrimonio.h"
#include "shell/Paths.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"
#include "validation/LogFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

using namespace vestra;
using namespace vestra::test;

namespace {

// Reads every entry of the archive into a map from entry name to its uncompressed bytes. If the
// archive cannot be opened the map comes back empty, so a later `at()` on an expected name throws
// and gtest reports that test as failed.
std::map<QString, QByteArray> lerZip(const QString& caminho)
{
    std::map<QString, QByteArray> out;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the stat's uncompressed size and zero-filled. The read runs
        // only for non-empty entries, so the many empty files of the month map to empty arrays.
        QByteArray dados(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (st.size > 0)
            zip_fread(f, dados.data(), st.size);
        zip_fclose(f);
        // Keyed by entry name, so an archive with a repeated name keeps only the last entry read.
        out[QString::fromUtf8(st.name)] = dados;
    }
    zip_close(z);
    return out;
}

// Returns an empty array when the file cannot be opened, which compares equal to an empty archive
// entry.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Pacote : public ::testing::Test {
protected:
    // Runs once for the whole suite. It builds an empty installation with one municipality row and
    // entity 1 (court code 1701), writes the asset grouping, and runs `gerar` for March. Every
    // test shares that generated period folder, so each test restores whatever it changes.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        s_demo = instalacaoVazia(s_dir->filePath("inst"));
        {
            shell::DataModule dm(s_demo.iniPath);
            db::Attachment& att = dm.conexao();
            db::Transaction tra(att);
            db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
            db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
            tra.commit();
        }
        // The asset files read the grouping of asset types from the court's folder.
        const QString td = shell::CaminhoDB(s_demo.iniPath, QStringLiteral("TD"));
        QDir().mkpath(td);
        remessa::AgrupamentoBem::gravar(td + remessa::AgrupamentoBem::nomeArquivo(), {{1, QStringLiteral("3"), 55, 1}});
        const CliResult r = runCli({"--ini", s_demo.iniPath, "gerar", "--entidade", "1", "--mes", "03", "--pasta", periodo()});
        // Exit codes 0 and 1 are both accepted for generation, while the refusals tested below all
        // expect 2.
        ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
        // An empty month still logs a missing schedule and per-diem law; the
        // tests below write the logs they need, in the period's own copies
        // that the package reads.
        for (const QString& log : QDir(logsDoPeriodo()).entryList({"ERROLOG_*.XML"}, QDir::Files))
            validation::saveLogFile(QDir(logsDoPeriodo()).filePath(log), {});
    }
    static QString logsDoPeriodo() { return periodo() + "/LOG_03"; }
    static void TearDownTestSuite() { delete s_dir; }
    // The period folder is remessa/<entity in three digits>/<year and month>. The archive sits
    // beside it under the name that `nomePacote(1, "2017", "03", Mensal)` gives.
    static QString periodo() { return s_dir->filePath("remessa/001/201703"); }
    static QString zip() { return s_dir->filePath("remessa/001/001_201703.zip"); }
    // Uses the same entity, month and folder arguments as the `gerar` call, with flags such as
    // "--mesmo-com-erros" appended.
    static CliResult pacote(QStringList extra = {})
    {
        return runCli(QStringList{"--ini", s_demo.iniPath, "pacote", "--entidade", "1", "--mes", "03", "--pasta", periodo()}
                      + extra);
    }
    static QTemporaryDir* s_dir;
    static demo::DemoResult s_demo;
};
// Deleted in `TearDownTestSuite`, which removes the temporary directory and everything generated
// under it.
QTemporaryDir* Pacote::s_dir = nullptr;
demo::DemoResult Pacote::s_demo;

} // namespace

TEST_F(Pacote, ZipHoldsTheFilesAsGeneratedAndAManifestThatDescribesThem)
{
    // Removing the archive first makes sure the checks read this run's package and not one left by
    // another test.
    QFile::remove(zip());
    const CliResult r = pacote();
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto conteudo = lerZip(zip());
    const QStringList txt = QDir(periodo()).entryList({"*.txt"}, QDir::Files);
    // More than 100 .txt files shows the whole set of the month was generated, even though most
    // are empty.
    ASSERT_GT(txt.size(), 100);
    // One entry per generated file plus MANIFESTO.TXT.
    ASSERT_EQ(conteudo.size(), size_t(txt.size() + 1));
    for (const QString& nome : txt)
        ASSERT_EQ(conteudo.at(nome), lerArquivo(QDir(periodo()).filePath(nome))) << nome.toStdString();

    // The manifest is Latin-1 text with CRLF line ends. It holds "KEY: value" lines, then a
    // semicolon table under its header, ending at the first blank line.
    const QStringList manifesto = QString::fromLatin1(conteudo.at("MANIFESTO.TXT")).split("\r\n");
    EXPECT_TRUE(manifesto.contains("REMESSA: mensal"));
    EXPECT_TRUE(manifesto.contains("PERIODO: 03"));
    EXPECT_TRUE(manifesto.contains(QString("ARQUIVOS: %1").arg(txt.size())));
    EXPECT_TRUE(manifesto.contains(QString("PROGRAMA: Vestra %1").arg(VESTRA_VERSION)));
    const qsizetype cab = manifesto.indexOf("ARQUIVO;LINHAS;BYTES;SHA256;GERADO_EM;REGISTROS_LOG");
    ASSERT_GE(cab, 0);
    int linhas = 0;
    // Counts table rows up to the first empty line or the end of the manifest.
    for (qsizetype i = cab + 1; i < manifesto.size() && !manifesto[i].isEmpty(); ++i, ++linhas) {
        const QStringList c = manifesto[i].split(';');
        ASSERT_EQ(c.size(), 6) << manifesto[i].toStdString();
        const QByteArray dados = conteudo.at(c[0]);
        // The BYTES column must equal the entry's size, and SHA256 must be the lowercase hex
        // digest of those bytes. REGISTROS_LOG is "0" because the setup emptied the logs. The
        // LINHAS column is not checked here.
        EXPECT_EQ(c[2].toLongLong(), dados.size());
        EXPECT_EQ(c[3], QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex()));
        EXPECT_EQ(c[5], "0");
    }
    EXPECT_EQ(linhas, txt.size());
}

TEST_F(Pacote, RefusesMissingInterruptedOrLoggedFilesAndKeepsThePreviousZip)
{
    QFile::remove(zip());
    // A successful package is built first, and its bytes, kept in `anterior`, must survive every
    // refused run below.
    ASSERT_EQ(pacote().exitCode, 0) << pacote().err.toStdString();
    const QByteArray anterior = lerArquivo(zip());
    const QString orgao = QDir(periodo()).filePath("Orgao.txt");
    const QByteArray bytesOrgao = lerArquivo(orgao);

    // A file the month writes is missing.
    ASSERT_TRUE(QFile::rename(orgao, orgao + ".fora"));
    CliResult r = pacote();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Orgao.txt: arquivo não gerado."))) << r.err.toStdString();
    ASSERT_TRUE(QFile::rename(orgao + ".fora", orgao));

    // An interrupted run left its temporary file.
    const QString parcial = QDir(periodo()).filePath(".Unidade.txt.parcial");
    // An empty ".Unidade.txt.parcial" is enough: its presence alone makes the package report that
    // generation of Unidade.txt was interrupted.
    QFile(parcial).open(QIODevice::WriteOnly);
    r = pacote();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Unidade.txt: geração interrompida"))) << r.err.toStdString();
    QFile::remove(parcial);

    // The log of the period's generation holds records for a file: refused,
    // unless asked; the module's current log (a later check, another month)
    // does not count.
    validation::saveLogFile(QDir(s_demo.pastaLogs).filePath("ERROLOG_PLA.XML"),
                            {{"Orgao", 1, "REGRA 9", "X", QDate(2017, 4, 30), QTime(9, 0)},
                             {"Unidade", 1, "REGRA 9", "X", QDate(2017, 4, 30), QTime(9, 0)}});
    // The module's current log has April records for Orgao and Unidade, while the period copy has
    // two March records for Orgao. The expected count of 2 and the absence of any Unidade message
    // show that only the period copy is read.
    validation::saveLogFile(QDir(logsDoPeriodo()).filePath("ERROLOG_PLA.XML"),
                            {{"Orgao", 1, "REGRA 1", "X", QDate(2017, 3, 31), QTime(9, 0)},
                             {"Orgao", 2, "REGRA 1", "X", QDate(2017, 3, 31), QTime(9, 0)}});
    r = pacote();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Orgao.txt: 2 registro(s) no log de erros."))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QString::fromUtf8("Unidade.txt:"))) << "the current log of the module is not the period's";
    EXPECT_EQ(lerArquivo(zip()), anterior) << "a refused package leaves the previous one alone";
    EXPECT_FALSE(QFile::exists(zip() + ".parcial"));

    // With the flag the package is built anyway. The Orgao row's last column, REGISTROS_LOG,
    // carries the 2 records, and the file itself is packed unchanged.
    r = pacote({"--mesmo-com-erros"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString manifesto = QString::fromLatin1(lerZip(zip()).at("MANIFESTO.TXT"));
    EXPECT_TRUE(manifesto.contains("\r\nOrgao.txt;")) << manifesto.toStdString();
    const qsizetype i = manifesto.indexOf("\r\nOrgao.txt;");
    // Takes the Orgao row from the CRLF before it up to the next CRLF. The `i + 2` skips the row's
    // own leading CRLF when searching.
    EXPECT_TRUE(manifesto.mid(i, manifesto.indexOf("\r\n", i + 2) - i).endsWith(";2"));
    EXPECT_EQ(lerZip(zip()).at("Orgao.txt"), bytesOrgao);
    // Restores the empty period log and removes the module log so later tests see no records.
    validation::saveLogFile(QDir(logsDoPeriodo()).filePath("ERROLOG_PLA.XML"), {});
    QFile::remove(QDir(s_demo.pastaLogs).filePath("ERROLOG_PLA.XML"));

    // A period generated without its copies (by an earlier version): whether
    // the court would accept its files is unknown.
    const QString pla = QDir(logsDoPeriodo()).filePath("ERROLOG_PLA.XML");
    // With the period copy of the PLA log renamed away, the package refuses and names the module.
    // The copy is renamed back afterwards.
    ASSERT_TRUE(QFile::rename(pla, pla + ".fora"));
    r = pacote();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Módulo PLA: log de erros da geração do período não encontrado"))) << r.err.toStdString();
    ASSERT_TRUE(QFile::rename(pla + ".fora", pla));
}

// A line out of its layout is refused even when asked to package with errors:
// the court rejects such a file outright.
TEST_F(Pacote, RefusesALineOutOfItsLayoutEvenWithErrorsAllowed)
{
    const QString orgao = QDir(periodo()).filePath("Orgao.txt");
    const QByteArray original = lerArquivo(orgao);
    {
        QFile f(orgao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The second line carries "1A" in field 2, which its layout requires to be digits only.
        f.write("1701|01|2017|GABINETE|\r\n1701|1A|2017|SECRETARIA|\r\n");
    }
    // Runs both without and with "--mesmo-com-erros". Each run must exit with 2 and create no
    // archive, since the archive is removed before every run.
    for (const QStringList& extra : {QStringList{}, QStringList{"--mesmo-com-erros"}}) {
        QFile::remove(zip());
        const CliResult r = pacote(extra);
        EXPECT_EQ(r.exitCode, 2) << extra.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(
            "Orgao.txt, linha 2, campo 2 (ORGAO): '1A' - tipo N: só dígitos (fora do leiaute)")))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(zip()));
    }
    // Writes the original bytes back because the generated folder is shared by the suite.
    QFile f(orgao);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
}

TEST_F(Pacote, TheNextPackageRemovesWhatAKilledOneLeft)
{
    // Killed inside the archive library's close, a run leaves the library's
    // temporary beside the package's own.
    const QStringList restos{zip() + ".parcial", zip() + ".parcial.p3or36"};
    for (const QString& r : restos)
        QFile(r).open(QIODevice::WriteOnly);
    // Another package's temporary is not this run's to remove.
    const QString outro = s_dir->filePath("remessa/001/001_201702.zip.parcial.a1b2c3");
    QFile(outro).open(QIODevice::WriteOnly);
    ASSERT_EQ(pacote().exitCode, 0);
    for (const QString& r : restos)
        EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
    EXPECT_TRUE(QFile::exists(outro));
    QFile::remove(outro);
}

TEST(PacoteNome, PeriodoDoTipoDeRemessa)
{
    using remessa::Remessa;
    // The entity is zero-padded to three digits (12 becomes "012"). Abertura uses month "00" and
    // Encerramento "13" whatever month is passed, while ReenvioLicitacao keeps the month and
    // appends "_reenvio".
    EXPECT_EQ(remessa::nomePacote(1, "2017", "03", Remessa::Mensal), "001_201703.zip");
    EXPECT_EQ(remessa::nomePacote(12, "2017", "01", Remessa::Abertura), "012_201700.zip");
    EXPECT_EQ(remessa::nomePacote(1, "2017", "12", Remessa::Encerramento), "001_201713.zip");
    EXPECT_EQ(remessa::nomePacote(1, "2017", "05", Remessa::ReenvioLicitacao), "001_201705_reenvio.zip");
}
