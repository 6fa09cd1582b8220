// Ctrl+C and SIGTERM during a long generation: the run stops as a cancel
// (exit 130, "Progresso Cancelado"), says nothing of an error, and commits
// nothing of the file under way.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "support/CliRunner.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace vestra;

namespace {

class Interrupcao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_inst = new demo::DemoResult(test::instalacaoVazia(s_dir->filePath("inst")));
        shell::DataModule dm(s_inst->iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        // Enough acts for a run of many seconds even on a quiet machine; each
        // line marks its act as sent.
        db::execute(att, tra,
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
                    "INSERT INTO PR_LEIATO (CODIGO, KOVA_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
                    "VALUES (:I, MOD(:I, 9999) + 1, 1, 1, '2017-01-02', '2017', '2017'); I = I + 1; END END");
        tra.commit();
    }
    static void TearDownTestSuite()
    {
        delete s_inst;
        delete s_dir;
    }

    static int enviados()
    {
        shell::DataModule dm(s_inst->iniPath);
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        return int(db::queryAll(dm.conexao(), tra, "SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'")[0].toInt64(0));
    }

    static QTemporaryDir* s_dir;
    static demo::DemoResult* s_inst;
};

QTemporaryDir* Interrupcao::s_dir = nullptr;
demo::DemoResult* Interrupcao::s_inst = nullptr;

TEST_F(Interrupcao, SignalAtAnyMomentOfGerarIsACleanCancel)
{
    struct Case { int sinal; int esperaMs; };
    // Just after start-up (before that the process has not loaded its
    // libraries yet), while the first rows are read, and well into the file.
    const Case cases[] = {{SIGINT, 250}, {SIGINT, 500}, {SIGTERM, 900}, {SIGINT, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sinal) + " after " + std::to_string(c.esperaMs) + " ms");
        QTemporaryDir out;
        QProcess p;
        p.start(vestra::test::cliPath(), {"--ini", s_inst->iniPath, "gerar", "--entidade", "001", "--mes", "01",
                                                   "--arquivos", "LeiAto", "--pasta", out.path()});
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(c.esperaMs);
        ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before the signal; make it longer";
        ::kill(pid_t(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString outText = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 130) << err.toStdString() << outText.toStdString();
        EXPECT_TRUE(err.contains("Progresso Cancelado")) << err.toStdString();
        for (const char* bad : {"erro ocorreu", "shutdown", "Interrompido por erro", "Erro ao gerar"}) {
            EXPECT_FALSE(err.contains(bad, Qt::CaseInsensitive)) << err.toStdString();
            EXPECT_FALSE(outText.contains(bad, Qt::CaseInsensitive)) << outText.toStdString();
        }
        EXPECT_FALSE(QFile::exists(out.filePath("LeiAto.txt")));
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).filter("parcial").isEmpty());
        EXPECT_EQ(enviados(), 0);
    }
}

} // namespace
