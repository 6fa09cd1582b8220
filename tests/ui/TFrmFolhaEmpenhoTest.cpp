// The payroll-by-commitment window on a demo installation of its own: the
// demo's payroll export imported through the import page, a second import,
// damaged files, the hand edits of the first page and its deletions.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QCheckBox>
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

// Works on its own demo copy from copiaDoDemo, removes the two people the payroll file should add,
// and offers helpers that read the tables back as text rows.
class AjustesFolhaJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // copiaDoDemo gives the path of the copied INI, or an empty string when the copy failed.
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
        ano = dm->cliente().mexer.trimmed();
        // The payroll file is expected in the "D" folder; for ano "X" its name is
        // "NORB_FOLHA_X01.XML".
        arquivo = QDir(dm->CaminhoDB(QStringLiteral("D"))).filePath(QStringLiteral("NORB_FOLHA_%1%2.XML").arg(ano, QStringLiteral("01")));
        ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
        // The two servants the registry must learn from the file.
        exec("DELETE FROM PR_PESSOAAM WHERE DOC IN ('12345678909', '98765432100')");
    }

    void exec(const QString& sql)
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql);
        tra.commit();
    }
    // Each row becomes its trimmed columns joined by '|', so whole rows compare as strings.
    QStringList tabela(const QString& sql)
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        QStringList out;
        for (const db::Row& r : db::queryAll(dm->conexao(), tra, sql)) {
            QStringList c;
            for (int i = 0; i < r.columnCount(); ++i)
                c << r.text(i).trimmed();
            out << c.join('|');
        }
        return out;
    }
    QStringList folha()
    {
        // VALORBRUTO is multiplied by 100 and cast to BIGINT so money compares as whole cents:
        // 1234,56 becomes 123456. Only PKEMP 9800 to 9899 is read, the range the demo's payroll
        // rows use.
        return tabela("SELECT PKEMP, DOC, NOME, EMPRESA, EMPRESA_ORIG, MES, ANO, CAST(VALORBRUTO * 100 AS BIGINT), FOLHA_CTRL_ID "
                      "FROM DESPES_SERVPUB WHERE PKEMP BETWEEN 9800 AND 9899 ORDER BY PKEMP, DOC");
    }
    QStringList pessoas()
    {
        return tabela("SELECT TIPODOC, DOC, NOME, FOLHA_INCORP FROM PR_PESSOAAM WHERE DOC IN ('12345678909', "
                      "'98765432100', '52998224725', '11144477735') ORDER BY DOC");
    }

    // Loads the file and attaches each budget line's workers to its commitment,
    // as the user does with the filters and F9.
    void carregarEAtribuir(ui::TFrmFolhaEmpenho& w)
    {
        w.Paginas()->setCurrentIndex(1);
        w.EdArquivo()->setText(arquivo);
        w.BtnCarregar()->click();
        // The demo file yields 5 loaded rows, and the file id shown is ano followed by "001".
        ASSERT_EQ(w.carga().size(), 5u);
        EXPECT_EQ(w.EdIdArquivo()->text(), ano + "001");
        // For each budget line the filter narrows the list, localizarEmpenho is replaced so the
        // search returns that commitment at once, and atribuirEmpenhoATodos attaches it to the
        // rows shown.
        for (const auto& [ficha, pk] : {std::pair{"9801", 9801}, std::pair{"9802", 9802}}) {
            w.EdFiltro(QStringLiteral("Ficha"))->setText(ficha);
            w.BtnPesquisar()->click();
            w.localizarEmpenho = [pk = pk](QWidget*, QString) {
                return std::optional<ui::EmpenhoEscolhido>(ui::EmpenhoEscolhido{pk, std::nullopt});
            };
            // Created inside the loop so each pass counts its own questions, exactly one; the
            // caught confirmation is answered Yes.
            test::Caixas caixas; // "Deseja realmente atualizar ..." answered Yes
            w.atribuirEmpenhoATodos();
            ASSERT_EQ(caixas.perguntas.size(), 1u);
        }
        // Clears the filter so all 5 rows show again, then marks them all for import.
        w.EdFiltro(QStringLiteral("Ficha"))->clear();
        w.BtnPesquisar()->click();
        EXPECT_EQ(w.GradeCarga()->rowCount(), 5);
        w.CkMarcarTodos()->setChecked(true);
    }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
    QString ano;
    QString arquivo;
};

TEST_F(AjustesFolhaJanelaTest, TheDemoExportImportsOnceIntoTheExpectedRows)
{
    ui::TFrmFolhaEmpenho w(*dm);
    carregarEAtribuir(w);
    const QString id = ano + "001";
    // The id of the row already in the table from the previous year's December; with ano "10" it
    // would be "9012".
    const QString antes = QString::number(ano.toInt() - 1) + "012";
    {
        test::Caixas caixas;
        w.BtnImportar()->click();
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('\n').toStdString();
        EXPECT_TRUE(caixas.mensagens[0].text.startsWith("Fim da importação!"));
        // Four rows are imported and two people are added: the rows tagged with id in esperado
        // below, while the rows carrying antes or no id were already there.
        EXPECT_TRUE(caixas.mensagens[0].text.contains("Registros importados: 4"));
        EXPECT_TRUE(caixas.mensagens[0].text.contains("Pessoas incluídas: 2"));
    }
    const QStringList esperado = {
        "9801|12345678909|JOÃO D'ÁVILA|1|1|01|" + ano + "|123456|" + id,
        "9801|38711986072|CARLOS ALBERTO|1|1|01|" + ano + "|80000|" + antes,
        "9801|52998224725|MARIA DAS GRAÇAS|1|1|01|" + ano + "|70000|" + id,
        "9801|98765432100|ANA BEATRIZ NOVAES|1|1|01|" + ano + "|50000|" + id,
        "9802|11144477735|PEDRO ÇAVALCANTE|2|2|01|" + ano + "|120000|" + id,
        "9803|52998224725|MARIA DAS GRAÇAS|1|1|01|" + ano + "|35000|",
    };
    EXPECT_EQ(folha(), esperado);
    const QStringList novas = pessoas();
    EXPECT_TRUE(novas.contains("2|12345678909|JOÃO D'ÁVILA|S")) << novas.join('\n').toStdString();
    EXPECT_TRUE(novas.contains("2|98765432100|ANA BEATRIZ NOVAES|S"));

    // The same file again changes nothing.
    {
        // A second import of the same file imports 0 rows, reports 4 ignored and leaves both
        // tables unchanged.
        test::Caixas caixas;
        w.BtnImportar()->click();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_TRUE(caixas.mensagens[0].text.contains("Registros importados: 0"));
        EXPECT_TRUE(caixas.mensagens[0].text.contains("(ignorados): 4"));
    }
    EXPECT_EQ(folha(), esperado);
    EXPECT_EQ(pessoas(), novas);
}

// Each damaged variant must raise one "Atenção" box naming its fault and leave the loaded list,
// the payroll table and the people table as they were.
TEST_F(AjustesFolhaJanelaTest, DamagedFilesLeaveTheListAndTheTablesAsTheyWere)
{
    ui::TFrmFolhaEmpenho w(*dm);
    carregarEAtribuir(w);
    const QStringList antes = folha();
    const QStringList pessoasAntes = pessoas();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bom = f.readAll();
    f.close();
    const QString ruim = QDir(pasta.path()).filePath("NORB_RUIM.XML");
    // Each case is the good file with one byte substitution, paired with a fragment of the message
    // its load must show.
    const struct {
        QByteArray bytes;
        const char* mensagem;
    } casos[] = {{QByteArray(bom).replace("ctrlId=", "xctrlId="), "\"ctrlId\" não informado"},
                 {QByteArray(bom).replace("mes=\"01\"", "mes=\"13\""), "Mês \"13\" inválido"},
                 {QByteArray(bom).replace("valor=\"234.56\"", "valor=\"234.567\""), "Valor \"234.567\" inválido"},
                 {QByteArray(bom).replace("cpf=\"987.654.321-00\"", "cpf=\"987.654.321\""), "CPF \"987.654.321\" inválido"},
                 {QByteArray(bom).replace("</folha>", ""), "não é um XML válido"},
                 {QByteArray(bom).replace("ANA BEATRIZ", "ANA\x81"), "bytes inválidos para a codificação windows-1252"}};
    // Each case overwrites the same NORB_RUIM.XML and loads it from that path, with a fresh Caixas
    // so only that load's box is counted.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QFile o(ruim);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(c.bytes);
        o.close();
        w.EdArquivo()->setText(ruim);
        test::Caixas caixas;
        w.BtnCarregar()->click();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].caption, "Atenção");
        EXPECT_TRUE(caixas.mensagens[0].text.contains(QString::fromUtf8(c.mensagem))) << caixas.mensagens[0].text.toStdString();
        // The list still holds the good file, attached and marked.
        ASSERT_EQ(w.carga().size(), 5u);
        EXPECT_EQ(w.carga()[0].pkemp, 9801);
        EXPECT_TRUE(w.carga()[0].importar);
    }
    EXPECT_EQ(folha(), antes);
    EXPECT_EQ(pessoas(), pessoasAntes);

    // A missing file says where it looked.
    w.EdArquivo()->setText(QDir(pasta.path()).filePath("NORB_NAO_EXISTE.XML"));
    // A missing file raises one box that starts with the "not found" text and names the path
    // searched.
    test::Caixas caixas;
    w.BtnCarregar()->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(caixas.mensagens[0].text.startsWith("Arquivo de importação não foi encontrado no caminho"));
    // A file name without "NORB" is refused when chosen.
    EXPECT_FALSE(w.escolherArquivo(QDir(pasta.path()).filePath("folha.xml")));
}

TEST_F(AjustesFolhaJanelaTest, ImportFailingOnItsLastPairLeavesNothing)
{
    ui::TFrmFolhaEmpenho w(*dm);
    carregarEAtribuir(w);
    const QStringList antes = folha();
    const QStringList pessoasAntes = pessoas();
    // The chamber's budget line loses its entity: the last pair cannot be stored.
    exec("UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 9802");
    test::Caixas caixas;
    w.BtnImportar()->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_TRUE(caixas.mensagens[0].text.contains("nada foi importado")) << caixas.mensagens[0].text.toStdString();
    EXPECT_EQ(folha(), antes);
    EXPECT_EQ(pessoas(), pessoasAntes);
}

TEST_F(AjustesFolhaJanelaTest, MonthsHandEditsAndDeletions)
{
    ui::TFrmFolhaEmpenho w(*dm);
    ASSERT_EQ(w.CbMes()->currentText(), "01 - Janeiro ");
    EXPECT_EQ(w.CbMes()->count(), 13);
    // Lists PKEMP/DOC for the grid rows in the 9800 to 9899 range, in grid order.
    auto docs = [&] {
        QStringList out;
        for (const auto& l : w.linhas())
            if (l.PKEMP >= 9800 && l.PKEMP < 9900)
                out << QStringLiteral("%1/%2").arg(l.PKEMP).arg(l.DOC);
        return out;
    };
    EXPECT_EQ(docs(), (QStringList{"9801/38711986072", "9803/52998224725"}));
    // The over-used commitment makes the label blink.
    for (int r = 0; r < w.Grade()->rowCount(); ++r)
        if (w.linhas()[size_t(r)].PKEMP == 9803)
            w.Grade()->setCurrentCell(r, 0);
    EXPECT_TRUE(w.linhas()[size_t(w.Grade()->currentRow())].excedido());
    w.CbMes()->setCurrentText("TODOS");
    EXPECT_EQ(docs(), (QStringList{"9801/38711986072", "9802/11144477735", "9803/52998224725"}));

    // A new row typed with a number that two entities share asks for the search.
    w.BtnInserir()->click();
    ASSERT_TRUE(w.emEdicao());
    // The inserted row is the grid's last row.
    const int nova = w.Grade()->rowCount() - 1;
    int buscas = 0;
    // Replaces the commitment search with a stub that counts its calls, checks the typed prefix
    // "980" and returns commitment 9802.
    w.localizarEmpenho = [&](QWidget*, QString prefixo) {
        ++buscas;
        EXPECT_EQ(prefixo, "980");
        return std::optional<ui::EmpenhoEscolhido>(ui::EmpenhoEscolhido{9802, 980});
    };
    w.Grade()->item(nova, ui::TFrmFolhaEmpenho::cNEMPG)->setText("980");
    // Lets the handling of the edit run before the stub's call count is checked.
    QApplication::processEvents();
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(w.linhas().back().PKEMP, 9802);
    w.Grade()->item(nova, ui::TFrmFolhaEmpenho::cDOC)->setText("11144477735");
    QApplication::processEvents();
    {
        // The pair exists already: refused, edits kept.
        test::Caixas caixas;
        // The pair 9802 / 11144477735 already exists, so OK raises one "Aviso" box and the row
        // stays in edit mode.
        w.BtnOk()->click();
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].text, "Empenho e Nº de documento já existe na base de dados!");
        EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
        EXPECT_TRUE(w.emEdicao());
    }
    w.Grade()->item(nova, ui::TFrmFolhaEmpenho::cDOC)->setText("22233344405");
    QApplication::processEvents();
    // "10,50" is stored as 1050 cents; the stored row has an empty name and no file id.
    w.Grade()->item(nova, ui::TFrmFolhaEmpenho::cVALORBRUTO)->setText("10,50");
    QApplication::processEvents();
    {
        test::Caixas caixas;
        w.BtnOk()->click();
        EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('\n').toStdString();
    }
    EXPECT_FALSE(w.emEdicao());
    EXPECT_TRUE(folha().contains("9802|22233344405||2|2|01|" + ano + "|1050|"));

    // Deleting an imported row "Por ID" removes every row of that id.
    for (int r = 0; r < w.Grade()->rowCount(); ++r)
        if (w.linhas()[size_t(r)].PKEMP == 9801 && w.linhas()[size_t(r)].DOC == "38711986072")
            w.Grade()->setCurrentCell(r, 0);
    QString pergunta;
    // Stands in for the delete-choice dialog, keeps its text and returns 0, the "Por ID" choice.
    w.escolherExclusao = [&](QWidget*, const QString& t) {
        pergunta = t;
        return 0;
    };
    test::Caixas caixas;
    w.BtnExcluir()->click();
    // The question names the previous-year id of the selected row, and after the one confirmation
    // every row with that id is deleted.
    EXPECT_TRUE(pergunta.startsWith("Excluir todos os registros do ID " + QString::number(ano.toInt() - 1) + "012"));
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_TRUE(caixas.contem("Registros Excluídos com Sucesso"));
    EXPECT_FALSE(folha().join('\n').contains("38711986072"));
}

} // namespace
