// The files the windows read, damaged: the court's asset tables and the
// per-diem laws file. Each window opens, says in a message box that the file
// cannot be used, and leaves the file as it was.
#include "UiSupport.h"
#include "maintenance/Bens.h"
#include "maintenance/LeiAto.h"
#include "maintenance/ui/LeiDiariasJanela.h"
#include "maintenance/ui/TFListaContas.h"
#include "maintenance/ui/TFrmAlteraPat.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "maintenance/ui/TFrmRelacionarTipoBens.h"
#include "remessa/layouts/Patrimonio.h"
#include "shell/DataModule.h"
#include "support/ArquivosDanificados.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Returns the "<ausente>" marker when the file cannot be opened. The asserts below compare against
// it to require that both intact files exist.
QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// True only when the file opened and every byte was written.
bool escrever(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class BadInputArquivosJanelas : public test::ComCopiaDoDemo<> {
};

} // namespace

TEST_F(BadInputArquivosJanelas, DamagedAssetTablesAreReportedAndLeftAlone)
{
    // Both asset files live in the TD database folder that CaminhoDB returns.
    const QString td = dm->CaminhoDB(QStringLiteral("TD"));
    const QString agrupamento = td + remessa::AgrupamentoBem::nomeArquivo();
    const QString detalhes = td + maintenance::arquivoTipoDetalhamentoBem();
    const QByteArray agrupamentoInteiro = ler(agrupamento);
    const QByteArray detalhesInteiro = ler(detalhes);
    ASSERT_NE(agrupamentoInteiro, QByteArray("<ausente>"));
    ASSERT_NE(detalhesInteiro, QByteArray("<ausente>"));
    {
        test::Caixas caixas;
        ui::TFrmAlteraPat pat(*dm);
        ui::TFrmRelacionarTipoBens tipos(*dm);
        ASSERT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
        ui::TFListaContas lista(detalhes, QStringLiteral("Detalhamento"), QString());
        ASSERT_TRUE(lista.arquivoEncontrado());
        ASSERT_GT(lista.Grade()->rowCount(), 0);
    }

    // For each file and each damaged variant of it, the loop writes the variant, opens the windows
    // that read that file, expects a single message and unchanged bytes, and then restores the
    // intact contents.
    for (const auto& [arquivo, inteiro] : {std::pair{agrupamento, agrupamentoInteiro}, std::pair{detalhes, detalhesInteiro}})
        for (const test::Danificado& d : test::danificados(inteiro)) {
            SCOPED_TRACE(std::string(d.nome) + " " + arquivo.toStdString());
            ASSERT_TRUE(escrever(arquivo, d.bytes));
            test::Caixas caixas;
            // Only TFrmAlteraPat reads the grouping file. The details file is read by both
            // TFrmRelacionarTipoBens and the list, yet a single message is expected between them.
            if (arquivo == agrupamento) {
                ui::TFrmAlteraPat pat(*dm);
            } else {
                ui::TFrmRelacionarTipoBens tipos(*dm);
                ui::TFListaContas lista(detalhes, QStringLiteral("Detalhamento"), QString());
                EXPECT_FALSE(lista.arquivoEncontrado());
                EXPECT_EQ(lista.Grade()->rowCount(), 0);
            }
            ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
            EXPECT_EQ(caixas.mensagens[0].text, maintenance::mensagemXmlNaoEncontrado());
            EXPECT_EQ(ler(arquivo), d.bytes) << "the file is left as it was";
            // Restoring the intact bytes here means the next variant damages a good file and not
            // one already damaged.
            ASSERT_TRUE(escrever(arquivo, inteiro));
        }
}

TEST_F(BadInputArquivosJanelas, DamagedPerDiemLawsFileIsReportedAndLeftAlone)
{
    const QString pastaD = dm->CaminhoDB(QStringLiteral("D"));
    QDir().mkpath(pastaD);
    const QString arquivo = maintenance::caminhoLeiDiarias(pastaD);
    maintenance::LeiDiaria lei;
    lei.Lei = QStringLiteral("12");
    lei.AnoLei = QStringLiteral("2017");
    lei.Data = QDate(2017, 2, 1);
    lei.TipoLei = QStringLiteral("1 - Autorização de Diária");
    lei.TipoDocumento = QStringLiteral("1 - Lei Ordinária");
    // Writes one valid law so the damaged variants are derived from a real file.
    maintenance::gravarLeiDiarias(arquivo, {lei});
    const QByteArray inteiro = ler(arquivo);
    for (const test::Danificado& d : test::danificados(inteiro)) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(escrever(arquivo, d.bytes));
        test::Caixas caixas;
        {
            // The scope destroys the window before its messages are checked. The single message
            // must name the file's path.
            ui::TFrmLeiDiarias w(arquivo);
            EXPECT_EQ(w.Grade()->rowCount(), 0);
            w.close();
        }
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
        EXPECT_TRUE(caixas.mensagens[0].text.contains(arquivo)) << caixas.mensagens[0].text.toStdString();
        EXPECT_EQ(ler(arquivo), d.bytes) << "the file is left as it was";
    }
}

TEST_F(BadInputArquivosJanelas, DamagedPayrollExportIsReportedAndTheListKept)
{
    const QString arquivo = pasta.filePath(QStringLiteral("folha.xml"));
    ASSERT_TRUE(escrever(arquivo, test::exportacaoFolha()));
    // The intact export loads three rows. That list is the baseline every damaged load has to
    // leave in place.
    ui::TFrmFolhaEmpenho w(*dm);
    w.EdArquivo()->setText(arquivo);
    w.BtnCarregar()->click();
    const auto carga = w.carga();
    ASSERT_EQ(carga.size(), 3u);
    for (const test::Danificado& d : test::danificados(test::exportacaoFolha())) {
        SCOPED_TRACE(d.nome);
        ASSERT_TRUE(escrever(arquivo, d.bytes));
        test::Caixas caixas;
        w.BtnCarregar()->click();
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
        EXPECT_EQ(caixas.mensagens[0].caption, QString::fromUtf8("Atenção"));
        EXPECT_FALSE(caixas.mensagens[0].text.trimmed().isEmpty());
        EXPECT_EQ(w.carga().size(), carga.size()) << "a file that cannot be used leaves the list as it was";
        EXPECT_EQ(ler(arquivo), d.bytes);
    }
}
