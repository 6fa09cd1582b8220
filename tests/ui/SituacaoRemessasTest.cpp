// "Situação das Remessas" on a copy of the demo after January was generated
// and packaged, February generated with errors and the chamber locked through
// February: the grid is the board the command line shows, one colour per
// status, and a double-click on a period with errors lists what to fix first.
#include "Esperar.h"
#include "UiSupport.h"
#include "remessa/Situacao.h"
#include "remessa/Historico.h"
#include "remessa/ui/GeraArquivos.h"
#include "remessa/ui/SituacaoRemessas.h"
#include "shell/Paths.h"
#include "support/CliRunner.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace vestra;

namespace {

class SituacaoRemessasTest : public test::ComCopiaDoDemo<> {
protected:
    void SetUp() override
    {
        test::ComCopiaDoDemo<>::SetUp();
        const QString ini = dm->iniPath();
        // The copy starts with no history of its own (the shared demo's runs
        // by other tests are not this scenario's).
        QFile::remove(remessa::caminhoHistorico(shell::pastaTrabalho(ini), "2017"));
        for (const QStringList& args : {QStringList{"gerar", "--entidade", "1", "--mes", "01"},
                                        QStringList{"pacote", "--entidade", "1", "--mes", "01", "--mesmo-com-erros"},
                                        QStringList{"gerar", "--entidade", "1", "--mes", "02"},
                                        QStringList{"trava", "definir", "--entidade", "2", "--mes", "02", "--confirmar"}}) {
            const test::CliResult r = test::runCli(QStringList{"--ini", ini} + args);
            ASSERT_LE(r.exitCode, 1) << args.join(' ').toStdString() << r.err.toStdString();
        }
    }
    // The grid row of an entity and period.
    static int linha(QTableWidget* g, const QString& entidade, const QString& periodo)
    {
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->text() == entidade && g->item(i, 1)->text() == periodo)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(SituacaoRemessasTest, GridIsTheBoardWithOneColourPerStatus)
{
    // A period generated without errors (as another workstation's run would
    // have recorded it).
    remessa::RegistroHistorico limpo;
    limpo.quando = QDateTime::currentDateTime();
    limpo.empresa = 3;
    limpo.idpessoa = "1703";
    limpo.remessa = "mensal";
    limpo.periodo = "05";
    limpo.escritos = 195;
    limpo.pasta = pasta.filePath("fundo-201705");
    ASSERT_TRUE(remessa::anexarHistorico(remessa::caminhoHistorico(shell::pastaTrabalho(dm->iniPath()), "2017"), limpo));

    ui::TFrmSituacaoRemessas w(*dm);
    int pronto = 0;
    QObject::connect(&w, &ui::TFrmSituacaoRemessas::atualizado, [&] { ++pronto; });
    w.show();
    ASSERT_TRUE(esperar([&] { return pronto > 0; }));
    EXPECT_FALSE(w.emExecucao());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Situação das Remessas"));

    const remessa::QuadroSituacao q = remessa::montarSituacao(*dm, QString(), 0, false);
    QTableWidget* g = w.Grade();
    ASSERT_EQ(g->rowCount(), int(q.linhas.size()));
    ASSERT_EQ(g->columnCount(), int(remessa::colunasSituacao().size()));
    for (int i = 0; i < g->rowCount(); ++i) {
        const QStringList esperado = remessa::celulasSituacao(q.linhas[size_t(i)]);
        for (int c = 0; c < g->columnCount(); ++c)
            ASSERT_EQ(g->item(i, c)->text(), esperado[c]) << i << "," << c;
        EXPECT_EQ(g->item(i, 0)->background().color(), ui::TFrmSituacaoRemessas::corDoStatus(q.linhas[size_t(i)].status));
    }
    const int jan = linha(g, "001", "01"), fev = linha(g, "001", "02"), mar = linha(g, "001", "03");
    ASSERT_GE(jan, 0);
    ASSERT_GE(fev, 0);
    ASSERT_GE(mar, 0);
    EXPECT_EQ(g->item(jan, 12)->text(), "Empacotado");
    EXPECT_EQ(g->item(fev, 12)->text(), "Gerado com erros");
    EXPECT_EQ(g->item(mar, 12)->text(), "Pendente");
    EXPECT_EQ(g->item(linha(g, "002", "02"), 3)->text(), "Sim");
    EXPECT_EQ(g->item(linha(g, "002", "03"), 3)->text(), QString::fromUtf8("Não"));
    std::set<QRgb> cores;
    for (auto s : {remessa::StatusSituacao::Pendente, remessa::StatusSituacao::GeradoComErros, remessa::StatusSituacao::Gerado,
                   remessa::StatusSituacao::Empacotado, remessa::StatusSituacao::NaoEntregavel})
        cores.insert(ui::TFrmSituacaoRemessas::corDoStatus(s).rgb());
    EXPECT_EQ(cores.size(), 5u);

    // February's errors, in the order the court validates the modules.
    w.abrirLinha(fev);
    const QString detalhe = w.Detalhe()->toPlainText();
    EXPECT_TRUE(detalhe.startsWith(QString::fromUtf8("Corrigir primeiro - entidade 001, período 02"))) << detalhe.toStdString();
    const qsizetype cad = detalhe.indexOf(QString::fromUtf8("Módulo CAD")), con = detalhe.indexOf(QString::fromUtf8("Módulo CON"));
    EXPECT_GE(cad, 0);
    EXPECT_GT(con, cad);
    if (!qEnvironmentVariableIsEmpty("VESTRA_SCREENSHOT_DIR")) {
        w.resize(1280, 800);
        test::capturar(&w, "situacao.png");
    }
    w.abrirLinha(mar);
    EXPECT_EQ(w.Detalhe()->toPlainText(), QString::fromUtf8("Período ainda não gerado."));

    // A period generated without errors opens its folder.
    const int maio = linha(g, "003", "05");
    ASSERT_GE(maio, 0);
    EXPECT_EQ(g->item(maio, 12)->text(), "Gerado");
    QString aberta;
    QObject::connect(&w, &ui::TFrmSituacaoRemessas::abrirPasta, [&](const QString& p) { aberta = p; });
    emit g->cellDoubleClicked(maio, 0);
    EXPECT_EQ(aberta, limpo.pasta);
}

TEST_F(SituacaoRemessasTest, GeneratorWindowGeneratesEveryEntityInTurn)
{
    test::Caixas caixas;
    ui::TFrmGeraArquivos w(*dm);
    w.show();
    const int todas = w.cbent()->count() - 1;
    ASSERT_EQ(w.cbent()->itemText(todas), "Todas as entidades");
    w.cbent()->setCurrentIndex(todas);
    emit w.cbent()->activated(todas);
    w.CbMes()->setCurrentIndex(2);
    w.BtnOk()->click();
    ASSERT_TRUE(w.emExecucao());
    ASSERT_TRUE(esperar([&] { return !w.emExecucao(); }));

    // One summary at the end, not a message per entity.
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    const QStringList linhas = caixas.mensagens[0].text.split('\n');
    EXPECT_EQ(linhas.value(0), QString::fromUtf8("Geração de todas as entidades concluída."));
    EXPECT_EQ(linhas.filter(QRegularExpression("^00[123] - .* \\| (Sucesso|Com erros) \\| \\d+ \\| \\d+ \\| [0-9.]+ s$")).size(), 3)
        << caixas.mensagens[0].text.toStdString();
    EXPECT_EQ(w.p1()->format(), QProgressBar().format()) << "the bar no longer names an entity";

    // Each entity as if run alone: its automatic folder and its own record.
    const QString trabalho = shell::pastaTrabalho(dm->iniPath());
    for (const char* e : {"001", "002", "003"})
        EXPECT_GT(QDir(trabalho + e + "/201703").entryList({"*.txt"}, QDir::Files).size(), 100) << e;
    int registros = 0;
    for (const remessa::RegistroHistorico& r : remessa::lerHistorico(remessa::caminhoHistorico(trabalho, "2017")).registros)
        registros += r.tipo == remessa::TipoRegistro::Gerar && r.periodo == "03" ? 1 : 0;
    EXPECT_EQ(registros, 3);
}
