// Faults injected into the real command line on copies of one demo
// installation: kill -9 at several moments of a generation, of the sequence
// updater, of the laws refresh, of the people-registry import and of the
// sent-marks clearing, a file-size limit, a read-only folder, two updaters
// and two generations at once. After each fault the files on disk and what
// the database holds (seen through the files a later run writes, or through
// the listing commands) are compared with runs that were never interrupted.
// The faults that need a database server are in tests/faultserver.
#include "db/DbError.h"
#include "demo/DemoBuilder.h"
#include "shell/ErrorTranslator.h"
#include "support/CliRunner.h"
#include "support/Falhas.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vestra;
using namespace vestra::test;

namespace {

// Starts the command line and kills it (SIGKILL) as soon as `momento` says
// so, or lets it end. Answers whether it was killed.
bool matarQuando(const QStringList& args, const std::function<bool(qint64 ms)>& momento)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(vestra::test::cliPath(), args);
    if (!p.waitForStarted(30000))
        return false;
    return agirQuando(p, momento, [&p] {
        p.kill();
        p.waitForFinished(30000);
    });
}

class Faults : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        demo::DemoOptions o;
        o.pasta = s_dir->filePath("modelo");
        s_modelo = demo::buildDemo(o);

        // The references: a month generated twice (the second run sends
        // nothing that the first one marked), and the month after the
        // sequence updater.
        const demo::DemoResult a = copia("ref-gerar");
        s_gerado = a;
        const Referencias ref = referencias(a, copia("ref-seq"));
        s_primeira = ref.primeira;
        s_segunda = ref.segunda;
        s_aposSeq = ref.aposSeq;
        s_duracaoSeq = ref.duracaoSeq;
        ASSERT_GT(s_primeira.size(), 100u);
    }
    static void TearDownTestSuite() { delete s_dir; }

    static demo::DemoResult copia(const QString& nome)
    {
        return copiarInstalacao(s_dir->filePath("modelo"), s_modelo, s_dir->filePath(nome));
    }
    // A copy of the installation after the two reference generations: its
    // tables hold the month's sent marks.
    static demo::DemoResult copiaGerada(const QString& nome)
    {
        return copiarInstalacao(s_dir->filePath("ref-gerar"), s_gerado, s_dir->filePath(nome));
    }
    static QStringList comIni(const demo::DemoResult& d, const QStringList& args) { return QStringList{"--ini", d.iniPath} + args; }

    // A command that changes the database in one go, killed at fractions of
    // an uninterrupted run's time: right after each kill what `leitura`
    // prints is what it printed before the command or after a whole run, and
    // a rerun ends where the uninterrupted run ended.
    void tudoOuNada(const QString& nome, const std::function<demo::DemoResult(const QString&)>& instalar,
                    const QStringList& comando, const QStringList& leitura)
    {
        const demo::DemoResult ref = instalar(nome + "-ref");
        const CliResult antes = runCli(comIni(ref, leitura));
        ASSERT_EQ(antes.exitCode, 0) << antes.err.toStdString();
        QElapsedTimer t;
        t.start();
        const CliResult r = runCli(comIni(ref, comando));
        const qint64 duracao = t.elapsed();
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString depois = runCli(comIni(ref, leitura)).out;
        ASSERT_NE(antes.out, depois) << nome.toStdString() << ": the command changed nothing to interrupt";

        int antesDoCommit = 0;
        for (const double fracao : {0.3, 0.7, 0.95}) {
            const QString caso = QString("%1-%2").arg(nome).arg(int(fracao * 100));
            const demo::DemoResult d = instalar(caso);
            const qint64 quando = qint64(duracao * fracao);
            if (!matarQuando(comIni(d, comando), [&](qint64 ms) { return ms >= quando; }))
                continue; // ended first: nothing was interrupted
            const QString estado = runCli(comIni(d, leitura)).out;
            EXPECT_TRUE(estado == antes.out || estado == depois) << caso.toStdString() << ": half applied\n" << estado.toStdString();
            antesDoCommit += estado == antes.out;
            const CliResult again = runCli(comIni(d, comando));
            ASSERT_EQ(again.exitCode, 0) << caso.toStdString() << ": " << again.err.toStdString();
            EXPECT_EQ(runCli(comIni(d, leitura)).out, depois) << caso.toStdString();
        }
        EXPECT_GT(antesDoCommit, 0) << nome.toStdString() << ": no kill came before the commit";
    }

    // A generation killed when `momento` holds, then run again into the
    // same folder, then once more elsewhere.
    void gerarInterrompido(const QString& nome, const std::function<bool(const QString& pasta, qint64 ms)>& momento)
    {
        const demo::DemoResult d = copia(nome);
        const QString saida = pasta(d, "um");
        QDir().mkpath(saida);
        const bool morto = matarQuando(argsGerar(d, "um"), [&](qint64 ms) { return momento(saida, ms); });
        ASSERT_TRUE(morto) << "the run ended before the fault";

        // Right after the kill: whatever carries a court file's name is whole.
        const Arquivos aposFalha = lerPasta(saida);
        for (const auto& [arquivo, bytes] : aposFalha)
            ASSERT_EQ(bytes, s_primeira.at(arquivo)) << nome.toStdString() << ": incomplete " << arquivo.toStdString();

        const CliResult r = gerar(d, "um");
        ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(temporarios(saida).isEmpty()) << temporarios(saida).join(",").toStdString();
        const Arquivos rerun = lerPasta(saida);
        ASSERT_EQ(rerun.size(), s_primeira.size());
        int entreArquivoEMarca = 0;
        for (const auto& [arquivo, bytes] : rerun) {
            if (!aposFalha.count(arquivo)) {
                // Not written before the kill: none of its marks were kept.
                EXPECT_EQ(bytes, s_primeira.at(arquivo)) << nome.toStdString() << ": " << arquivo.toStdString();
            } else if (bytes != s_segunda.at(arquivo)) {
                // Written and marked before the kill, so the rerun sends
                // nothing twice; at most the file being committed at the
                // kill can still have its marks open.
                EXPECT_EQ(bytes, s_primeira.at(arquivo)) << nome.toStdString() << ": " << arquivo.toStdString();
                ++entreArquivoEMarca;
            }
        }
        EXPECT_LE(entreArquivoEMarca, 1);
        // The database ends as after an uninterrupted run: the next run
        // writes what the second uninterrupted run wrote.
        ASSERT_LE(gerar(d, "tres").exitCode, 1);
        EXPECT_EQ(lerPasta(pasta(d, "tres")), s_segunda) << nome.toStdString();
    }

    static QTemporaryDir* s_dir;
    static demo::DemoResult s_modelo, s_gerado;
    static Arquivos s_primeira, s_segunda, s_aposSeq;
    static qint64 s_duracaoSeq;
};
QTemporaryDir* Faults::s_dir = nullptr;
demo::DemoResult Faults::s_modelo, Faults::s_gerado;
Arquivos Faults::s_primeira, Faults::s_segunda, Faults::s_aposSeq;
qint64 Faults::s_duracaoSeq = 0;

} // namespace

TEST_F(Faults, GenerationKilledEarly)
{
    // As soon as the first file is under way.
    gerarInterrompido("cedo", [](const QString& p, qint64) { return !temporarios(p).isEmpty(); });
}

TEST_F(Faults, GenerationKilledMidFile)
{
    // Inside a file, once a third of the month is written.
    gerarInterrompido("meio", [this](const QString& p, qint64) {
        return QDir(p).entryList({"*.txt"}, QDir::Files).size() >= int(s_primeira.size() / 3) && !temporarios(p).isEmpty();
    });
}

TEST_F(Faults, GenerationKilledBetweenFiles)
{
    gerarInterrompido("entre", [this](const QString& p, qint64) {
        return QDir(p).entryList({"*.txt"}, QDir::Files).size() >= int(s_primeira.size() / 2) && temporarios(p).isEmpty();
    });
}

TEST_F(Faults, GenerationKilledNearTheEnd)
{
    gerarInterrompido("fim", [this](const QString& p, qint64) {
        return QDir(p).entryList({"*.txt"}, QDir::Files).size() >= int(s_primeira.size()) - 3;
    });
}

TEST_F(Faults, SequenceUpdaterKilledAndRunAgain)
{
    for (const double fracao : {0.2, 0.6}) {
        const QString nome = QString("seq-%1").arg(int(fracao * 100));
        const demo::DemoResult d = copia(nome);
        const qint64 quando = qint64(s_duracaoSeq * fracao);
        matarQuando(sequencias(d), [&](qint64 ms) { return ms >= quando; });
        const CliResult r = runCli(sequencias(d));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_LE(gerar(d, "um").exitCode, 1);
        EXPECT_EQ(lerPasta(pasta(d, "um")), s_aposSeq) << nome.toStdString();
    }
}

TEST_F(Faults, TwoSequenceUpdatersAtOnce)
{
    const demo::DemoResult d = copia("dois-seq");
    QProcess a, b;
    a.start(vestra::test::cliPath(), sequencias(d));
    b.start(vestra::test::cliPath(), sequencias(d));
    ASSERT_TRUE(a.waitForFinished(600000));
    ASSERT_TRUE(b.waitForFinished(600000));
    for (QProcess* p : {&a, &b}) {
        // Either done, or refused with the translated message: never a crash.
        EXPECT_TRUE(p->exitCode() == 0 || p->exitCode() == 2) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    }
    const CliResult r = runCli(sequencias(d));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "um")), s_aposSeq) << "an event numbered twice or a gap";
}

TEST_F(Faults, LawsRefreshKilledAndRunAgain)
{
    const demo::DemoResult ref = copia("leis-ref");
    ASSERT_EQ(runCli({"--ini", ref.iniPath, "leis", "atualizar"}).exitCode, 0);
    const QString esperado = runCli({"--ini", ref.iniPath, "leis", "listar"}).out;

    const demo::DemoResult d = copia("leis");
    matarQuando({"--ini", d.iniPath, "leis", "atualizar"}, [](qint64 ms) { return ms >= 150; });
    ASSERT_EQ(runCli({"--ini", d.iniPath, "leis", "atualizar"}).exitCode, 0);
    EXPECT_EQ(runCli({"--ini", d.iniPath, "leis", "listar"}).out, esperado);
}

TEST_F(Faults, FullDiskStopsTheRunWithTheFileNamed)
{
    // The output folder on a 64 KiB file system of its own, so only the
    // remessa's files run out of space.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs the superuser";
    const demo::DemoResult d = copia("disco-cheio");
    const QString saida = pasta(d, "um");
    QDir().mkpath(saida);
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", saida}) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const CliResult r = gerar(d, "um");
    const QStringList restos = temporarios(saida);
    const Arquivos deixados = lerPasta(saida);
    QProcess::execute("umount", {saida});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Erro de gravação no arquivo ")) || r.err.contains(QString::fromUtf8("Não foi possível gravar o arquivo ")))
        << r.err.toStdString();
    EXPECT_TRUE(restos.isEmpty()) << restos.join(",").toStdString();
    EXPECT_FALSE(deixados.empty());
    for (const auto& [arquivo, bytes] : deixados)
        EXPECT_EQ(bytes, s_primeira.at(arquivo)) << arquivo.toStdString();
    // The file that failed kept none of its marks: after a run with room,
    // the database is where an uninterrupted run leaves it.
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    ASSERT_LE(gerar(d, "tres").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "tres")), s_segunda);
}

TEST_F(Faults, ReadOnlyFolderIsRefusedWithTheFileNamed)
{
    const demo::DemoResult d = copia("somente-leitura");
    const QString saida = pasta(d, "um");
    QDir().mkpath(saida);
    // The superuser writes through file modes: give it a read-only mount.
    const bool montada = geteuid() == 0;
    if (montada && QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", saida}) != 0)
        GTEST_SKIP() << "cannot mount a read-only file system here";
    if (!montada)
        chmod(QFile::encodeName(saida).constData(), 0555);
    const CliResult r = gerar(d, "um");
    const QStringList deixados = QDir(saida).entryList(QDir::Files | QDir::Hidden);
    if (montada)
        QProcess::execute("umount", {saida});
    else
        chmod(QFile::encodeName(saida).constData(), 0755);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Não foi possível criar o arquivo "))) << r.err.toStdString();
    EXPECT_TRUE(deixados.isEmpty()) << deixados.join(",").toStdString();
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_EQ(lerPasta(saida), s_primeira) << "nothing was marked by the refused run";
}

TEST_F(Faults, NextRunOfTheFolderRemovesLeftTemporaryFiles)
{
    const demo::DemoResult d = copia("restos");
    const QString saida = pasta(d, "um");
    QDir().mkpath(saida);
    for (const char* resto : {".LeiAto.txt.parcial", ".Empenho.txt.parcial"}) {
        QFile f(QDir(saida).filePath(resto));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("metade de uma linha");
    }
    const CliResult r = runCli(argsGerar(d, "um") + QStringList{"--arquivos", "Orgao"});
    ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(temporarios(saida).isEmpty()) << temporarios(saida).join(",").toStdString();
    EXPECT_EQ(lerPasta(saida), (Arquivos{{"Orgao.txt", s_primeira.at("Orgao.txt")}}));
}

TEST_F(Faults, PeopleImportKilledIsAllOrNothing)
{
    // Every supplier not yet in the registry comes in by one commit.
    tudoOuNada("pessoas", copia, {"pessoas", "importar", "--origem", "DE", "--todos"}, {"pessoas", "listar"});
}

TEST_F(Faults, SentMarksClearingKilledIsAllOrNothing)
{
    // After a month's generation the chart's accounts are marked sent; one
    // statement clears every mark.
    tudoOuNada("limpar", copiaGerada, {"enviados", "limpar", "--tabela", "plano-contabil", "--confirmar"},
               {"enviados", "listar", "--tabela", "plano-contabil"});
}

TEST_F(Faults, TwoGenerationsOfTheSameMonthAtOnce)
{
    // Two users generating the installation's month into one folder. The
    // embedded engine lets one process open the database: the other stops
    // with the translated message and exit 2 before it touches the folder.
    const demo::DemoResult d = copia("dois-gerar");
    const QString saida = pasta(d, "um");
    QProcess a, b;
    a.start(vestra::test::cliPath(), argsGerar(d, "um"));
    b.start(vestra::test::cliPath(), argsGerar(d, "um"));
    ASSERT_TRUE(a.waitForFinished(600000));
    ASSERT_TRUE(b.waitForFinished(600000));
    int recusados = 0;
    for (QProcess* p : {&a, &b}) {
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_LE(p->exitCode(), 2) << err.toStdString();
        if (p->exitCode() == 2) {
            ++recusados;
            EXPECT_TRUE(err.startsWith(QString::fromUtf8("Atenção: "))) << err.toStdString();
        }
    }
    EXPECT_LE(recusados, 1) << "both refused";
    EXPECT_TRUE(temporarios(saida).isEmpty()) << temporarios(saida).join(",").toStdString();
    if (recusados == 1) {
        EXPECT_EQ(lerPasta(saida), s_primeira) << "the winner's files are those of a run alone";
    }
    // The refused user runs again: everything was sent by the winner, and no
    // mark or number was lost or doubled.
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_EQ(lerPasta(saida), s_segunda);
    ASSERT_LE(gerar(d, "tres").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "tres")), s_segunda);
}

TEST_F(Faults, GenerationLeavesAFolderAnotherGenerationHolds)
{
    // Another generation under way in the folder (through a server two
    // can run at once): its temporary file and its files are left alone.
    const demo::DemoResult d = copia("pasta-ocupada");
    const QString saida = pasta(d, "um");
    QDir().mkpath(saida);
    {
        QFile f(QDir(saida).filePath(".LeiAto.txt.parcial"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("metade de uma linha");
    }
    const int fd = ::open(QFile::encodeName(saida).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const CliResult r = gerar(d, "um");
    ::close(fd);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Outra geração está em andamento na pasta "))) << r.err.toStdString();
    EXPECT_EQ(temporarios(saida), QStringList{".LeiAto.txt.parcial"});
    EXPECT_TRUE(lerPasta(saida).empty());
    // Once the folder is free, the run does the whole month: the refused run
    // marked nothing.
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_TRUE(temporarios(saida).isEmpty());
    EXPECT_EQ(lerPasta(saida), s_primeira);
}

TEST(FaultMessages, AConflictBetweenTwoUsersIsToldAsAConflict)
{
    // What the server answers the second of two users updating one record
    // (seen through a server when two generations send the same month).
    const shell::UserMessage m = shell::mensagemUsuario(
        db::DbError("deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 216", 335544336));
    EXPECT_EQ(m.caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(m.text, QString::fromUtf8("A atualização atual conflita com outro processo na rede\n"
                                        "O Registro pode estar sendo atualizado por outro Usuário"));
}
