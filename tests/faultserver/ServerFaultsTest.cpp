// Faults that need the database server, on the private loopback server that
// scripts/with-fb-server starts: the server stopped (kill -9 of its process)
// in the middle of a generation and of the sequence updater, and two users
// generating or numbering the same month at once. A stopped run ends with a
// Portuguese message and exit 2, nothing of the file or option under way is
// kept, and once the server is started again a rerun ends where a run that
// was never interrupted ends.
#include "demo/DemoBuilder.h"
#include "support/CliRunner.h"
#include "support/Falhas.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>

using namespace vestra;
using namespace vestra::test;

namespace {

pid_t pidDoServidor()
{
    QFile f(QString::fromLocal8Bit(qgetenv("VESTRA_FB_PIDFILE")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(f.readAll().trimmed().toLong());
}

bool servidorNoAr()
{
    const pid_t pid = pidDoServidor();
    return pid > 0 && kill(pid, 0) == 0;
}

// What a run printed and how it ended, once the server was stopped under it.
struct Parada {
    bool parou = false; // the server was stopped before the run ended
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QString err;
};

// Starts the command line and stops the server (SIGKILL) as soon as
// `momento` says so; then waits for the command to end.
Parada pararServidorQuando(const QStringList& args, const std::function<bool(qint64 ms)>& momento)
{
    Parada out;
    QProcess p;
    p.start(vestra::test::cliPath(), args);
    if (!p.waitForStarted(30000))
        return out;
    agirQuando(p, momento, [&out] {
        const pid_t pid = pidDoServidor();
        out.parou = pid > 0 && kill(pid, SIGKILL) == 0;
    });
    p.waitForFinished(120000);
    out.exitCode = p.exitCode();
    out.status = p.exitStatus();
    out.err = QString::fromUtf8(p.readAllStandardError());
    return out;
}

class ServerFaults : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_port = QString::fromLatin1(qgetenv("VESTRA_FB_PORT"));
        if (s_port.isEmpty() || qgetenv("VESTRA_FB_START").isEmpty())
            return;
        s_dir = new QTemporaryDir();
        demo::DemoOptions o;
        o.pasta = s_dir->filePath("modelo");
        // Built by the embedded engine before the server opens any copy.
        s_modelo = demo::buildDemo(o);

        const demo::DemoResult a = copia("ref-gerar");
        const Referencias ref = referencias(a, copia("ref-seq"));
        s_primeira = ref.primeira;
        s_segunda = ref.segunda;
        s_aposSeq = ref.aposSeq;
        s_duracaoSeq = ref.duracaoSeq;
        ASSERT_GT(s_primeira.size(), 100u);
    }
    static void TearDownTestSuite() { delete s_dir; }

    void SetUp() override
    {
        if (s_port.isEmpty() || qgetenv("VESTRA_FB_START").isEmpty())
            GTEST_SKIP() << "run through scripts/with-fb-server";
        ASSERT_FALSE(s_primeira.empty()) << "the reference runs failed";
    }
    void TearDown() override
    {
        // The next case needs the server whatever this one did.
        if (!servidorNoAr())
            QProcess::execute(QString::fromLocal8Bit(qgetenv("VESTRA_FB_START")), {});
    }

    // A copy of the demo whose configuration reaches its databases through
    // the loopback server.
    static demo::DemoResult copia(const QString& nome)
    {
        demo::DemoResult d = copiarInstalacao(s_dir->filePath("modelo"), s_modelo, s_dir->filePath(nome));
        QFile f(d.iniPath);
        f.open(QIODevice::ReadOnly);
        QByteArray ini = f.readAll();
        f.close();
        ini.replace("Servidor=\r\n", "Servidor=localhost/" + s_port.toLatin1() + "\r\n");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(ini);
        return d;
    }
    static void reiniciarServidor()
    {
        ASSERT_EQ(QProcess::execute(QString::fromLocal8Bit(qgetenv("VESTRA_FB_START")), {}), 0);
    }
    // The run stopped as a refused run does: exit 2, a message in Portuguese
    // from the error translator, no crash.
    static void paradaTraduzida(const Parada& p)
    {
        EXPECT_EQ(p.status, QProcess::NormalExit) << p.err.toStdString();
        EXPECT_EQ(p.exitCode, 2) << p.err.toStdString();
        EXPECT_TRUE(p.err.contains(QString::fromUtf8("Atenção")) || p.err.contains("Erro")) << p.err.toStdString();
        // When the fault lands as a file opens the court's chart database,
        // its probe fails first and says so with its own message.
        EXPECT_TRUE(p.err.contains(QString::fromUtf8("Conexão")) || p.err.contains(QString::fromUtf8("conexão"))
                    || p.err.contains("servidor") || p.err.contains(QString::fromUtf8("Base de Dados do sistema não encontrada")))
            << p.err.toStdString();
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_port;
    static inline demo::DemoResult s_modelo;
    static inline Arquivos s_primeira, s_segunda, s_aposSeq;
    static inline qint64 s_duracaoSeq = 0;
};

} // namespace

TEST_F(ServerFaults, ServerStoppedDuringAGeneration)
{
    const demo::DemoResult d = copia("gerar");
    const QString saida = pasta(d, "um");
    QDir().mkpath(saida);
    // Inside a file, once a third of the month is written.
    const Parada p = pararServidorQuando(argsGerar(d, "um"), [&](qint64) {
        return QDir(saida).entryList({"*.txt"}, QDir::Files).size() >= int(s_primeira.size() / 3) && !temporarios(saida).isEmpty();
    });
    ASSERT_TRUE(p.parou) << "the run ended before the server was stopped";
    paradaTraduzida(p);
    EXPECT_TRUE(temporarios(saida).isEmpty()) << temporarios(saida).join(",").toStdString();
    const Arquivos aposFalha = lerPasta(saida);
    for (const auto& [arquivo, bytes] : aposFalha)
        ASSERT_EQ(bytes, s_primeira.at(arquivo)) << "incomplete " << arquivo.toStdString();

    reiniciarServidor();
    const CliResult r = gerar(d, "um");
    ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
    const Arquivos rerun = lerPasta(saida);
    ASSERT_EQ(rerun.size(), s_primeira.size());
    int entreArquivoEMarca = 0;
    for (const auto& [arquivo, bytes] : rerun) {
        if (!aposFalha.count(arquivo)) {
            // Not written before the fault: none of its marks were kept.
            EXPECT_EQ(bytes, s_primeira.at(arquivo)) << arquivo.toStdString();
        } else if (bytes != s_segunda.at(arquivo)) {
            // At most the file whose commit the fault cut can still have its
            // marks open; it is written again whole.
            EXPECT_EQ(bytes, s_primeira.at(arquivo)) << arquivo.toStdString();
            ++entreArquivoEMarca;
        }
    }
    EXPECT_LE(entreArquivoEMarca, 1);
    ASSERT_LE(gerar(d, "tres").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "tres")), s_segunda);
}

TEST_F(ServerFaults, ServerStoppedDuringTheSequenceUpdater)
{
    const demo::DemoResult d = copia("seq");
    const qint64 quando = s_duracaoSeq / 2;
    const Parada p = pararServidorQuando(sequencias(d), [&](qint64 ms) { return ms >= quando; });
    ASSERT_TRUE(p.parou) << "the updater ended before the server was stopped";
    paradaTraduzida(p);

    reiniciarServidor();
    const CliResult r = runCli(sequencias(d));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "um")), s_aposSeq) << "an event numbered twice, a gap or a rebuilt table half-filled";
}

TEST_F(ServerFaults, TwoGenerationsOfTheSameMonthAtOnce)
{
    // Two users of one installation, into its one folder and each into a
    // folder of its own. Into one folder the second is refused (the first
    // holds it); into two folders both may run. Either way every file under
    // a court name is whole, and no mark or number is lost or doubled.
    for (const bool umaPasta : {true, false}) {
        const QString caso = umaPasta ? "uma-pasta" : "duas-pastas";
        const demo::DemoResult d = copia("dois-gerar-" + caso);
        const QStringList pastas = umaPasta ? QStringList{"um", "um"} : QStringList{"um", "dois"};
        QProcess a, b;
        a.start(vestra::test::cliPath(), argsGerar(d, pastas[0]));
        b.start(vestra::test::cliPath(), argsGerar(d, pastas[1]));
        ASSERT_TRUE(a.waitForFinished(600000));
        ASSERT_TRUE(b.waitForFinished(600000));
        int recusados = 0;
        for (QProcess* p : {&a, &b}) {
            const QString err = QString::fromUtf8(p->readAllStandardError());
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << caso.toStdString() << ": " << err.toStdString();
            EXPECT_LE(p->exitCode(), 2) << caso.toStdString() << ": " << err.toStdString();
            if (p->exitCode() == 2) {
                ++recusados;
                // Refused at the folder the other holds, or the loser of a
                // conflict over a record both marked.
                EXPECT_TRUE(err.contains(QString::fromUtf8("Outra geração está em andamento na pasta "))
                            || err.contains(QString::fromUtf8("A atualização atual conflita com outro processo na rede")))
                    << err.toStdString();
            }
        }
        EXPECT_LE(recusados, 1) << caso.toStdString() << ": both stopped";
        for (const QString& nome : pastas) {
            const QString saida = pasta(d, nome);
            EXPECT_TRUE(temporarios(saida).isEmpty()) << caso.toStdString() << ": " << temporarios(saida).join(",").toStdString();
            if (!umaPasta)
                continue; // a second folder's files hold what the first had not yet marked
            const Arquivos arquivos = lerPasta(saida);
            EXPECT_EQ(arquivos.size(), s_primeira.size()) << caso.toStdString() << ": a file went missing";
            for (const auto& [arquivo, bytes] : arquivos)
                EXPECT_TRUE(bytes == s_primeira.at(arquivo) || bytes == s_segunda.at(arquivo))
                    << caso.toStdString() << ": incomplete " << arquivo.toStdString();
        }
        // The refused user runs again; then the database is where two runs
        // one after the other leave it.
        const CliResult r = gerar(d, pastas[1]);
        ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
        EXPECT_EQ(lerPasta(pasta(d, pastas[1])), s_segunda) << caso.toStdString();
        ASSERT_LE(gerar(d, "tres").exitCode, 1);
        EXPECT_EQ(lerPasta(pasta(d, "tres")), s_segunda) << caso.toStdString() << ": a mark or a number lost or doubled";
    }
}

TEST_F(ServerFaults, TwoSequenceUpdatersAtOnce)
{
    // Through a server both updaters really run together on one month (on
    // the embedded engine the second cannot open the database at all).
    const demo::DemoResult d = copia("dois-seq");
    QProcess a, b;
    a.start(vestra::test::cliPath(), sequencias(d));
    b.start(vestra::test::cliPath(), sequencias(d));
    ASSERT_TRUE(a.waitForFinished(600000));
    ASSERT_TRUE(b.waitForFinished(600000));
    for (QProcess* p : {&a, &b}) {
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_TRUE(p->exitCode() == 0 || p->exitCode() == 2) << err.toStdString();
        // The loser of a conflict is told in the translator's words.
        if (p->exitCode() == 2) {
            EXPECT_TRUE(err.startsWith(QString::fromUtf8("Atenção: "))) << err.toStdString();
            EXPECT_FALSE(err.contains("update conflicts")) << err.toStdString();
        }
    }
    const CliResult r = runCli(sequencias(d));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_LE(gerar(d, "um").exitCode, 1);
    EXPECT_EQ(lerPasta(pasta(d, "um")), s_aposSeq) << "an event numbered twice or a gap";
}
