#include "remessa/FileRegistry.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::test;

namespace {

// Every file of a folder by name, with its bytes.
std::map<QString, QByteArray> conteudo(const QString& pasta)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        out[it.fileName()] = f.readAll();
    }
    return out;
}

QStringList linhasDeModulo(const QString& saida)
{
    QStringList out;
    // Without the elapsed time that ends each line: it differs from run to run.
    static const QRegularExpression tempo(QStringLiteral(" em [0-9.]+ s$"));
    for (QString l : saida.split(QChar('\n')))
        if (l.startsWith(QStringLiteral("Módulo ")))
            out << l.remove(tempo);
    return out;
}

// Where each module's files close in a run's listing: first and last line.
std::map<vestra::validation::LogModule, std::pair<int, int>> fechamentos(const QString& saida)
{
    std::map<QString, vestra::validation::LogModule> moduloDe;
    for (const auto& m : vestra::remessa::FileRegistry::instance().modules())
        for (const QString& f : m.generationOrder)
            moduloDe[f + QStringLiteral(".txt")] = m.module;
    std::map<vestra::validation::LogModule, std::pair<int, int>> out;
    const QStringList linhas = saida.split(QChar('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto it = moduloDe.find(linhas[i].section(QChar(' '), 0, 0));
        if (it == moduloDe.end())
            continue;
        auto [pos, novo] = out.try_emplace(it->second, i, i);
        pos->second.second = i;
    }
    return out;
}

QString banco(const QString& instalacao)
{
    return QDir(instalacao).filePath(QStringLiteral("KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB"));
}

class GerarParalelo : public ::testing::Test {
protected:
    // Installations of the same demo, made when a test first asks for them:
    // one generated a module at a time, the other several modules at once.
    static void SetUpTestSuite() { s_dir = new QTemporaryDir(); }
    static void TearDownTestSuite() { delete s_dir; }
    static QString ini(const char* nome)
    {
        const QString inst = s_dir->filePath(QString::fromLatin1(nome));
        if (!QDir(inst).exists()) {
            const CliResult r = runCli({"demo", "--pasta", inst});
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        }
        return inst + QStringLiteral("/KOVA.INI");
    }
    static QString pasta(const QString& nome) { return s_dir->filePath(nome); }
    static QTemporaryDir* s_dir;
};
QTemporaryDir* GerarParalelo::s_dir = nullptr;

TEST_F(GerarParalelo, WritesTheSameFilesLogsAndMarksAsOneModuleAtATime)
{
    const CliResult serie = runCli({"--ini", ini("serie"), "gerar", "--entidade", "001", "--mes", "01", "--pasta", pasta("s1")});
    const CliResult paralelo =
        runCli({"--ini", ini("paralelo"), "gerar", "--entidade", "001", "--mes", "01", "--pasta", pasta("p1"), "--paralelo", "3"});
    ASSERT_EQ(serie.exitCode, 1) << serie.err.toStdString();
    ASSERT_EQ(paralelo.exitCode, 1) << paralelo.err.toStdString();
    const auto a = conteudo(pasta("s1")), b = conteudo(pasta("p1"));
    ASSERT_GT(a.size(), 150u);
    EXPECT_EQ(a, b);
    // The module lines come in the fixed order, with the same counts.
    EXPECT_EQ(linhasDeModulo(serie.out), linhasDeModulo(paralelo.out));
    EXPECT_GE(linhasDeModulo(serie.out).size(), 8);
    // A module that reads what an earlier one marks started after it ended:
    // its first file closed after the earlier module's last.
    using vestra::validation::LogModule;
    const auto f = fechamentos(paralelo.out);
    const std::pair<LogModule, LogModule> ordem[] = {{LogModule::CAD, LogModule::PLA}, {LogModule::PLA, LogModule::CON},
                                                     {LogModule::PLA, LogModule::LIC}, {LogModule::CON, LogModule::TES},
                                                     {LogModule::PLA, LogModule::CTR}};
    for (const auto& [antes, depois] : ordem) {
        ASSERT_TRUE(f.count(antes) && f.count(depois));
        EXPECT_LT(f.at(antes).second, f.at(depois).first) << int(antes) << " " << int(depois);
    }

    // The sent marks and numbers left in the database are the same: the next
    // run of the month writes the same files in both installations.
    const CliResult serie2 = runCli({"--ini", ini("serie"), "gerar", "--entidade", "001", "--mes", "01", "--pasta", pasta("s2")});
    const CliResult paralelo2 = runCli({"--ini", ini("paralelo"), "gerar", "--entidade", "001", "--mes", "01", "--pasta", pasta("p2")});
    ASSERT_EQ(serie2.exitCode, paralelo2.exitCode);
    EXPECT_EQ(conteudo(pasta("s2")), conteudo(pasta("p2")));
}

TEST_F(GerarParalelo, AFailureInOneModuleEndsTheRunWithTheFileNamed)
{
    // The works' follow-up file reads a column that is gone.
    ini("paralelo");
    runIsql(banco(pasta("paralelo")), QStringLiteral("ALTER TABLE CADOBRAMEDICAO DROP OBS;\nCOMMIT;\n"));
    const CliResult r =
        runCli({"--ini", ini("paralelo"), "gerar", "--entidade", "001", "--mes", "02", "--pasta", pasta("pf"), "--paralelo", "2"});
    EXPECT_EQ(r.exitCode, 2) << r.out.toStdString();
    EXPECT_TRUE((r.out + r.err).contains("Erro ao gerar o arquivo Acompanhamento.txt")) << (r.out + r.err).toStdString();
    const auto arquivos = conteudo(pasta("pf"));
    EXPECT_EQ(arquivos.count(QStringLiteral("Acompanhamento.txt")), 0u);
    // No temporary file is left behind by the module that failed or by the
    // modules stopped after it.
    for (const auto& entrada : arquivos)
        EXPECT_FALSE(entrada.first.endsWith(QStringLiteral(".parcial"))) << entrada.first.toStdString();
}

TEST(GerarParaleloOpcao, RefusesAnInvalidNumberOfModulesAtOnce)
{
    QTemporaryDir out;
    for (const char* v : {"0", "9", "dois", ""}) {
        const CliResult r = runCli({"gerar", "--entidade", "001", "--mes", "01", "--pasta", out.path(), "--paralelo", v});
        EXPECT_EQ(r.exitCode, 2) << v;
        EXPECT_TRUE(r.err.contains("Valor inválido em --paralelo")) << r.err.toStdString();
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
}

} // namespace
