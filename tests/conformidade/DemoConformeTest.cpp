// Every file the demo writes, in every kind of remessa, reads back as its
// layout declares it: the monthly remessa of January to March for the three
// entities, the opening, the closing, the procurement resend and a daily
// range. One demo installation for the whole program (it runs as one CTest
// entry, label "conformidade"); VESTRA_ESCALA_CONFORMIDADE sets the demo's
// scale (1 when unset).
#include "daily/Diario.h"
#include "remessa/Conformidade.h"
#include "remessa/Layout.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;
using vestra::test::CliResult;
using vestra::test::runCli;

namespace {

// The demo carries, on purpose, a tender whose lot number is not a number
// ("1A"): the procurement check logs it, and the files that copy the lot are
// the only nonconforming lines the demo is meant to have.
bool defeitoDosDados(const ProblemaEstrutura& p)
{
    return p.nomeCampo == QStringLiteral("LOTELIC") && p.regra.startsWith(QStringLiteral("tipo N:"));
}

class DemoConforme : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        const QByteArray escala = qgetenv("VESTRA_ESCALA_CONFORMIDADE");
        s_escala = escala.isEmpty() ? QStringLiteral("1") : QString::fromLatin1(escala);
        const CliResult r = runCli({"demo", "--pasta", s_dir->filePath("inst"), "--escala", s_escala});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite() { delete s_dir; }

    static QString ini() { return s_dir->filePath("inst/KOVA.INI"); }
    static QString pasta(const QString& nome) { return s_dir->filePath("saida/" + nome); }

    // Runs a command of the CLI on the demo; a refusal (2) stops the test.
    static void rodar(QStringList args)
    {
        const CliResult r = runCli(QStringList{"--ini", ini()} + args);
        ASSERT_NE(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.err.toStdString() << r.out.toStdString();
    }

    // Checks a folder written by the run just made.
    void conferir(const QString& nome, const LayoutRegistry& registro)
    {
        const ResultadoEstrutura r = verificarPasta(pasta(nome), registro);
        ASSERT_TRUE(r.legivel) << r.erro.toStdString();
        EXPECT_FALSE(r.arquivos.empty()) << nome.toStdString();
        m_arquivos += int(r.arquivos.size());
        for (const ResumoArquivoEstrutura& a : r.arquivos)
            m_linhas += a.linhas;
        for (const ProblemaEstrutura& p : r.problemas) {
            if (defeitoDosDados(p))
                ++m_dosDados;
            else
                m_problemas << nome + QStringLiteral("/") + textoProblema(p);
        }
    }

    static QTemporaryDir* s_dir;
    static QString s_escala;
    QStringList m_problemas;
    int m_arquivos = 0;
    qint64 m_linhas = 0;
    int m_dosDados = 0;
};
QTemporaryDir* DemoConforme::s_dir = nullptr;
QString DemoConforme::s_escala;

TEST_F(DemoConforme, TodasAsRemessasConformesAoLeiaute)
{
    QElapsedTimer t;
    t.start();
    const LayoutRegistry& mensal = LayoutRegistry::instance();
    // Every month numbered first: a run that logs errors moves the ledger
    // lock, which would refuse the numbering of the months it covers.
    rodar({"sequencias", "--entidade", "001", "--mes", "01", "--remessa", "abertura", "--opcoes", "diario"});
    for (const char* e : {"001", "002", "003"})
        for (const char* m : {"01", "02", "03"})
            rodar({"sequencias", "--entidade", e, "--mes", m, "--todas"});
    rodar({"gerar", "--entidade", "001", "--mes", "01", "--remessa", "abertura", "--pasta", pasta("abertura")});
    conferir("abertura", mensal);
    for (const char* e : {"001", "002", "003"}) {
        for (const char* m : {"01", "02", "03"}) {
            const QString nome = QStringLiteral("%1-%2").arg(QLatin1String(e), QLatin1String(m));
            rodar({"gerar", "--entidade", e, "--mes", m, "--pasta", pasta(nome)});
            conferir(nome, mensal);
        }
    }
    rodar({"sequencias", "--entidade", "001", "--mes", "12", "--remessa", "encerramento", "--opcoes", "diario"});
    rodar({"gerar", "--entidade", "001", "--mes", "12", "--remessa", "encerramento", "--pasta", pasta("encerramento")});
    conferir("encerramento", mensal);
    rodar({"gerar", "--entidade", "001", "--mes", "01", "--remessa", "reenvio-licitacao", "--pasta", pasta("reenvio")});
    conferir("reenvio", mensal);
    rodar({"diario", "--entidade", "001", "--de", "01/01/2017", "--ate", "31/01/2017", "--pasta", pasta("diario")});
    conferir("diario", daily::layoutsDiarios());

    EXPECT_TRUE(m_problemas.isEmpty()) << m_problemas.size() << " linha(s) fora do leiaute:\n"
                                       << m_problemas.mid(0, 50).join('\n').toStdString();
    std::printf("escala %s: %d arquivos, %lld linhas conferidas, %d campos de dados errados de propósito, %.1f s\n",
                qPrintable(s_escala), m_arquivos, static_cast<long long>(m_linhas), m_dosDados, double(t.elapsed()) / 1000);
}

} // namespace
