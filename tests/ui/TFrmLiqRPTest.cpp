// The accounting document windows on a demo installation of their own: the
// remainders' sequences copied from the previous exercise, and the document
// types of transfers, cheques and revenues.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/TFrmChequeOP.h"
#include "maintenance/ui/TFrmLiqRP.h"
#include "maintenance/ui/TFrmReceitas.h"
#include "maintenance/ui/TFrmTransferencia.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

class AjustesDocsJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
    }
    QString valor(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(dm->conexao(), tra, sql).front().text(0).trimmed();
    }
    QStringList sequencias()
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        QStringList out;
        for (const db::Row& r : db::queryAll(dm->conexao(), tra,
                                             "SELECT NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ WHERE PKEMP = 9860 ORDER BY 1"))
            out << r.text(0) + "=" + r.text(1);
        return out;
    }
    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
};

TEST_F(AjustesDocsJanelaTest, SequencesAreCopiedOnlyForMatchedRowsShown)
{
    ui::TFrmLiqRP w(*dm);
    EXPECT_EQ(sequencias(), (QStringList{"1=", "2=", "3=", "4=44"}));
    // A search that shows none of the demo's remainders changes none of them.
    w.EdNempg()->setText("12345");
    ASSERT_EQ(w.Grade()->rowCount(), 0);
    {
        test::Caixas caixas;
        w.atualizarSequencias();
        ASSERT_EQ(caixas.perguntas.size(), 1u);
        EXPECT_TRUE(caixas.perguntas[0].startsWith("Deseja realmente atualizar as sequências conforme a base de dados do "
                                                   "exercício anterior?\rAs sequências já configuradas"));
    }
    EXPECT_EQ(sequencias(), (QStringList{"1=", "2=", "3=", "4=44"}));
    w.EdNempg()->setText("986");
    ASSERT_EQ(w.Grade()->rowCount(), 4);
    // No on the question: nothing.
    {
        test::Caixas caixas;
        caixas.respostas = {false};
        w.atualizarSequencias();
    }
    EXPECT_EQ(sequencias(), (QStringList{"1=", "2=", "3=", "4=44"}));
    // Unreadable previous exercise: nothing changes, the error is shown.
    w.conexaoAnterior = []() -> db::Attachment& { throw std::runtime_error("base anterior indisponível"); };
    {
        test::Caixas caixas;
        w.atualizarSequencias();
        EXPECT_EQ(caixas.mensagens.size(), 1u);
    }
    EXPECT_EQ(sequencias(), (QStringList{"1=", "2=", "3=", "4=44"}));
    w.conexaoAnterior = [this]() -> db::Attachment& { return dm->conexaoAnt(); };
    {
        test::Caixas caixas;
        w.atualizarSequencias();
        // The window says what it did: one of the four found its liquidation.
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('\n').toStdString();
        EXPECT_TRUE(caixas.mensagens[0].text.startsWith(
            QString::fromUtf8("Sequências atualizadas: 1 liquidação(ões) de RAP receberam a sequência do exercício anterior.\n3 ficaram")))
            << caixas.mensagens[0].text.toStdString();
    }
    // Only the liquidation unpaid in the previous exercise is matched.
    EXPECT_EQ(sequencias(), (QStringList{"1=9001", "2=", "3=", "4=44"}));
    // Typed by hand in the one editable column.
    w.Grade()->item(1, ui::TFrmLiqRP::cSequencia)->setText("77");
    QApplication::processEvents();
    EXPECT_EQ(sequencias(), (QStringList{"1=9001", "2=77", "3=", "4=44"}));
    EXPECT_FALSE(w.Grade()->item(0, ui::TFrmLiqRP::cNumsub)->flags() & Qt::ItemIsEditable);
}

TEST_F(AjustesDocsJanelaTest, TypesOutsideTheCourtsTableAreRefusedAndPaintedRed)
{
    ui::TFrmTransferencia w(*dm);
    QTableWidget* g = w.grade()->Grade();
    int linha = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 2)->text() == "9801")
            linha = r;
    ASSERT_GE(linha, 0);
    for (const char* t : {"4", "12"}) {
        test::Caixas caixas;
        g->item(linha, 0)->setText(t);
        QApplication::processEvents();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].text, "O tipo de documento financeiro não existe na tabela de tipos do KOVA");
        EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
    }
    EXPECT_EQ(valor("SELECT TIPODOCFINAN FROM TRANSFERENCIA WHERE NTRANSF = 9801"), "1");
    // Cleared: accepted and painted red.
    {
        test::Caixas caixas;
        g->item(linha, 0)->setText("");
        QApplication::processEvents();
        EXPECT_TRUE(caixas.mensagens.empty());
    }
    EXPECT_EQ(valor("SELECT COALESCE(TIPODOCFINAN, -1) FROM TRANSFERENCIA WHERE NTRANSF = 9801"), "-1");
    EXPECT_EQ(g->item(linha, 0)->background().color(), QColor(255, 85, 85));
    // The picker's code goes to the current row.
    g->setCurrentCell(linha, 0);
    w.grade()->definirTipo(13);
    EXPECT_EQ(valor("SELECT TIPODOCFINAN FROM TRANSFERENCIA WHERE NTRANSF = 9801"), "13");
    // Month filter: "12 - Dezembro" shows the demo's transfers.
    w.grade()->CbMes()->setCurrentText("12 - Dezembro");
    EXPECT_FALSE(g->isRowHidden(linha));
    w.grade()->CbMes()->setCurrentText("01 - Janeiro ");
    EXPECT_TRUE(g->isRowHidden(linha));
}

TEST_F(AjustesDocsJanelaTest, ChequesWithoutDiscountsAndTheTwoRevenuePages)
{
    ui::TFrmChequeOP c(*dm);
    QStringList chaves;
    for (const auto& l : c.grade()->linhas())
        chaves << l.texto(2) + "/" + l.texto(1);
    EXPECT_TRUE(chaves.contains("9801/555"));
    EXPECT_FALSE(chaves.join(',').contains("DESCON"));

    ui::TFrmReceitas r(*dm);
    EXPECT_EQ(r.windowTitle(), "LANÇAMENTOS DE RECEITAS");
    EXPECT_EQ(r.Paginas()->currentIndex(), 0);
    EXPECT_EQ(r.Paginas()->tabText(0), "Receitas de Descontos de OP");
    // The discount grid edits only the type: the number column is not there.
    EXPECT_EQ(r.descontos()->Grade()->horizontalHeaderItem(1)->text(), "Nº Lançto");
    QTableWidget* g = r.manuais()->Grade();
    int linha = -1;
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->item(i, 2)->text() == "9803")
            linha = i;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(g->item(linha, 0)->background().color(), QColor(255, 85, 85)); // no type
    g->item(linha, 1)->setText("O'K");
    QApplication::processEvents();
    EXPECT_EQ(valor("SELECT CHEQUE FROM RECEIT WHERE NLANC = 9803"), "O'K");
    // Changed by someone else since read: refused through the error translation.
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, "UPDATE RECEIT SET HISTO = 'OUTRO' WHERE NLANC = 9803");
        tra.commit();
    }
    test::Caixas caixas;
    g->item(linha, 0)->setText("1");
    QApplication::processEvents();
    EXPECT_FALSE(caixas.mensagens.empty());
    EXPECT_EQ(valor("SELECT COALESCE(TIPODOCFINAN, -1) FROM RECEIT WHERE NLANC = 9803"), "-1");
}

} // namespace
