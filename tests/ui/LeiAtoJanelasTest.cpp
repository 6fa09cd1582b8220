// The windows of the laws-and-acts registry on a demo installation of their
// own: the registry with its filters, marks, refresh and save; the per-diem
// laws file; the product's various laws.
#include "Esperar.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"
#include "maintenance/ui/LeiAtoJanela.h"
#include "maintenance/ui/LeiDiariasJanela.h"
#include "maintenance/ui/LeisDiversasJanela.h"
#include "shell/DataModule.h"
#include "shell/ui/PrincipalVestra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::LeiAtoLinha;
using maintenance::LeiDiaria;

namespace {

// Each test works on a copy of the demo of its own, so tests may change the
// database and the workstation folder freely and in any order.
class LeisJanelasTest : public ::testing::Test {
protected:
    // Copies the demo into this test's temporary folder and opens a data module on the copy. An
    // empty path from copiaDoDemo stops the test before anything is touched.
    void SetUp() override
    {
        const QString iniCopia = test::copiaDoDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(iniCopia.isEmpty());
        dm = std::make_unique<shell::DataModule>(iniCopia);
        // The D folder is created first because the per-diem file path is derived from it, and the
        // per-diem window writes the file there.
        QDir().mkpath(dm->CaminhoDB(QStringLiteral("D")));
        arquivoDiarias = maintenance::caminhoLeiDiarias(dm->CaminhoDB(QStringLiteral("D")));
        // Other tests of this program may have sent the demo's acts already.
        exec(QStringLiteral("UPDATE PR_LEIATO SET ENVIADO_TCE = 'N', EXCLUIDO_SIMAM = 'N'"));
        // These windows are checked against the registry area's own rows: the
        // various laws and the per-diem file other demo areas add are set aside.
        exec(QStringLiteral("DELETE FROM CAD_LEISDIVERSAS WHERE CODLEI > 2"));
        // Each test starts with no per-diem file; tests that need one write it themselves.
        QFile::remove(arquivoDiarias);
    }

    // One statement in its own committed transaction, so the window sees the change in its next
    // read.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    // Read-only transaction. It ends when the function returns, after queryAll has built the rows.
    std::vector<db::Row> consulta(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(dm->conexao(), tra, sql, p);
    }
    // The registry as listarLeiAto reads it: the reference each test compares the grid against.
    std::vector<LeiAtoLinha> registro()
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        return maintenance::listarLeiAto(dm->conexao(), tra);
    }
    // Returns one trimmed column of one act, or '<sem linha>' when the act is gone. The column
    // name is pasted into the SQL text, so only fixed names are passed.
    QString marca(int codigo, const char* coluna)
    {
        const auto r = consulta(QStringLiteral("SELECT %1 FROM PR_LEIATO WHERE CODIGO = ?").arg(coluna), {codigo});
        return r.empty() ? QStringLiteral("<sem linha>") : r.front().text(0).trimmed();
    }

    QTemporaryDir pasta;
    std::unique_ptr<shell::DataModule> dm;
    QString arquivoDiarias;
};

// The grid row (of the current view) that shows the act of a code.
int linhaDe(ui::TFrmLeiAto& w, int codigo)
{
    // Searches only the current view. An act hidden by a search, or a deleted act, gives -1.
    for (int r = 0; r < w.visao()->rowCount(); ++r)
        if (w.linhaDaGrade(r).CODIGO == codigo)
            return r;
    return -1;
}

void clicar(ui::TFrmLeiAto& w, int linha, int coluna)
{
    // Emits the grid's clicked signal directly, so the window's click handler runs without the
    // grid being shown or a mouse event being simulated.
    emit w.Grade()->clicked(w.visao()->index(linha, coluna));
}

void escolher(QComboBox* cb, const QString& texto)
{
    // A text missing from the combo fails the assertion and returns from this helper only, leaving
    // the choice unchanged; the calling test goes on.
    const int i = cb->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    cb->setCurrentIndex(i);
}

QPushButton* botao(QWidget& w, const char* nome)
{
    // EXPECT rather than ASSERT, because the helper returns a value. A missing button is reported
    // and null goes back to the caller.
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nome));
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// Registry window

TEST_F(LeisJanelasTest, RegistryOpensOnAnEmptyTableFillsItAndASecondRefreshAddsNothing)
{
    // With PR_LEIATO emptied, every row the window shows comes from the fill it does on opening.
    exec(QStringLiteral("DELETE FROM PR_LEIATO"));
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    EXPECT_EQ(w.windowTitle(), "CADASTRO DE LEIS E ATOS");
    QStringList titulos;
    for (int c = 0; c < w.visao()->columnCount(); ++c)
        titulos << w.visao()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{"Enviado?", "Código", "KOVA Código", "KOVA Lei/Ato", "KOVA Cadastro", "Tipo Cód.",
                                    "Tipo Documento", "Escopo Cód.", "Escopo", "Data da Lei", "Ano da Lei",
                                    "Ano de Início", "Excluir SIMAM"}));
    QStringList botoes;
    for (const char* n : {"BtnPesquisar", "BtnAtualizar", "BtnExcluir", "BtnConfirmar", "BtnCancelar", "BtnFechar"})
        botoes << botao(w, n)->text();
    EXPECT_EQ(botoes, (QStringList{"Pesquisar", "&Atualizar Dados", "&Excluir", "&Confirmar", "Cancela&r", "Fechar"}));
    EXPECT_EQ(w.CkMarcarTodos()->text(), "Marcar/Desmarcar Todos (Enviado TCE)");

    // Filled on opening, numbered 1, 2, 3... and shown as the database holds it.
    const auto antes = registro();
    // The demo's registries are expected to yield more than five acts.
    ASSERT_GT(antes.size(), 5u);
    ASSERT_EQ(w.visao()->rowCount(), int(antes.size()));
    for (size_t i = 0; i < antes.size(); ++i) {
        // Codes are handed out from 1 in reading order, and the grid shows them in that same
        // order.
        EXPECT_EQ(antes[i].CODIGO, int(i) + 1);
        EXPECT_EQ(w.linhaDaGrade(int(i)).CODIGO, int(i) + 1);
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
    // The filter lists are built from what was read.
    EXPECT_EQ(w.CbTipo()->itemText(0), "Todos");
    EXPECT_GE(w.CbTipo()->findText("006 - Portaria"), 0);
    EXPECT_GE(w.CbEscopo()->findText("62 - Nomeação/Designação ou Baixa dos Secretários Municipais"), 0);
    EXPECT_GE(w.CbCadastro()->findText("Suplementação"), 0);

    // A per-diem law typed since then comes in at the next refresh, after the highest code.
    maintenance::gravarLeiDiarias(arquivoDiarias, {{"321", "2017", QDate(2017, 1, 20), "", "", QDate(2017, 1, 15),
                                                    "1 - Autorização de Diária", "1 - Lei Ordinária"}});
    // Refresh reads the per-diem file written just above. Its act gets code antes.size()+1; for
    // example, 48 after 47 acts.
    botao(w, "BtnAtualizar")->click();
    // The button says what it did.
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Dados atualizados: 1 ato(s) incluído(s), 0 ato(s) alterado(s)."));
    caixas.mensagens.clear();
    auto depois = registro();
    ASSERT_EQ(depois.size(), antes.size() + 1);
    EXPECT_EQ(depois.back().CODIGO, int(antes.size()) + 1);
    // TB records the source of an act; VESTRA_DIARIAS marks the per-diem file.
    EXPECT_EQ(depois.back().TB, "VESTRA_DIARIAS");
    EXPECT_EQ(depois.back().KOVA_LEIATO, "321");
    EXPECT_EQ(w.visao()->rowCount(), int(depois.size()));
    // The registry filter list is rebuilt after the refresh and now includes the per-diem
    // registry.
    EXPECT_GE(w.CbCadastro()->findText("Lei de Diárias"), 0);

    // Nothing new: no row is added and every code stays.
    botao(w, "BtnAtualizar")->click();
    // A second refresh must leave each act's code, number and source table where they were,
    // without renumbering.
    const auto terceira = registro();
    ASSERT_EQ(terceira.size(), depois.size());
    for (size_t i = 0; i < terceira.size(); ++i) {
        EXPECT_EQ(terceira[i].CODIGO, depois[i].CODIGO);
        EXPECT_EQ(terceira[i].KOVA_LEIATO, depois[i].KOVA_LEIATO);
        EXPECT_EQ(terceira[i].TB, depois[i].TB);
    }
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Dados atualizados: nenhum ato novo ou alterado nos cadastros do KOVA."));
}

TEST_F(LeisJanelasTest, RegistrySearchFiltersTheRowsInMemory)
{
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    const auto todas = registro();
    ASSERT_FALSE(todas.empty());
    const LeiAtoLinha alvo = todas.front(); // an ordinance of an expense authoriser
    // The product key is optional in LeiAtoLinha and is read with * below, so it must be set on
    // the first act.
    ASSERT_TRUE(alvo.KOVA_CODIGO);

    // Each case sets every filter. Its predicate, applied to the stored rows, lists the codes the
    // search must leave in the grid.
    struct Caso {
        const char* nome;
        QString tipo, escopo, cadastro, codigo, leiato;
        std::function<bool(const LeiAtoLinha&)> esperado;
    };
    const std::vector<Caso> casos = {
        {"type", "006 - Portaria", "Todos", "Todos", "", "", [](const LeiAtoLinha& l) { return l.TIPO_COD == 6; }},
        {"scope", "Todos", "21 - Créditos Adicionais", "Todos", "", "",
         [](const LeiAtoLinha& l) { return l.ESCOPO_COD == 21; }},
        {"registry by its table", "Todos", "Todos", "Suplementação", "", "",
         [](const LeiAtoLinha& l) { return l.TB == "CADDECRETO"; }},
        {"product key", "Todos", "Todos", "Todos", QString::number(*alvo.KOVA_CODIGO), "",
         [&](const LeiAtoLinha& l) { return l.KOVA_CODIGO == alvo.KOVA_CODIGO; }},
        {"all set together", "006 - Portaria", "Todos", "Cadastro de Autorizador de Despesa por Unidade",
         QString::number(*alvo.KOVA_CODIGO), alvo.KOVA_LEIATO,
         [&](const LeiAtoLinha& l) {
             return l.TIPO_COD == 6 && l.TB == "TABAUTORIZADOR" && l.KOVA_CODIGO == alvo.KOVA_CODIGO
                 && l.KOVA_LEIATO == alvo.KOVA_LEIATO;
         }},
        // A quote is only a character of the searched number.
        {"quote in the number", "Todos", "Todos", "Todos", "", "1' OR '1'='1", [](const LeiAtoLinha&) { return false; }},
        {"nothing set", "Todos", "Todos", "Todos", "", "", [](const LeiAtoLinha&) { return true; }},
    };
    // All five filters are set on each pass, so one case's choices never carry into the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolher(w.CbTipo(), c.tipo);
        escolher(w.CbEscopo(), c.escopo);
        escolher(w.CbCadastro(), c.cadastro);
        w.EdKovaCodigo()->setText(c.codigo);
        w.EdKovaLeiAto()->setText(c.leiato);
        botao(w, "BtnPesquisar")->click();
        std::vector<int> esperados, vistos;
        for (const LeiAtoLinha& l : todas)
            if (c.esperado(l))
                esperados.push_back(l.CODIGO);
        for (int r = 0; r < w.visao()->rowCount(); ++r)
            vistos.push_back(w.linhaDaGrade(r).CODIGO);
        // The grid order may differ from the order registro() returns. Sorting the seen codes lets
        // them match esperados, which is built in registro() order.
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, esperados);
        // Each real filter must narrow the list without emptying it. The quote case must match
        // nothing and the empty case everything, so both are left out of this check.
        if (std::string(c.nome) != "quote in the number" && std::string(c.nome) != "nothing set") {
            EXPECT_FALSE(vistos.empty());
            EXPECT_LT(vistos.size(), todas.size());
        }
    }
    EXPECT_TRUE(caixas.mensagens.empty());
}

TEST_F(LeisJanelasTest, MarksAreKeptOnScreenUntilConfirmedAndCancelDiscardsThem)
{
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    const auto todas = registro();
    ASSERT_GE(todas.size(), 2u);
    const int a = todas[0].CODIGO, b = todas[1].CODIGO;
    // Preconditions set by SetUp: ENVIADO_TCE is not S, and EXCLUIDO_SIMAM is N.
    ASSERT_NE(marca(a, "ENVIADO_TCE"), "S");
    ASSERT_EQ(marca(b, "EXCLUIDO_SIMAM"), "N");

    clicar(w, linhaDe(w, a), ui::ModeloLeiAto::Enviado);
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Excluido);
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Codigo); // other columns are read-only
    EXPECT_EQ(w.visao()->index(linhaDe(w, a), ui::ModeloLeiAto::Enviado).data(Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(marca(a, "ENVIADO_TCE"), todas[0].ENVIADO_TCE.trimmed()); // nothing stored yet

    // Cancel reads the registry again as stored.
    botao(w, "BtnCancelar")->click();
    // Cancel drops the pending marks, and the view shows the stored values again.
    EXPECT_EQ(w.visao()->index(linhaDe(w, a), ui::ModeloLeiAto::Enviado).data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(w.modelo()->pendentes().empty());

    clicar(w, linhaDe(w, a), ui::ModeloLeiAto::Enviado);
    // Each click toggles the mark, so three clicks from the stored N go N to S to N to S.
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Excluido);
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Excluido);
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Excluido); // three clicks: 'S'
    // Confirm stores every pending mark together and then clears the pending list.
    botao(w, "BtnConfirmar")->click();
    EXPECT_TRUE(caixas.contem("Salvo com sucesso!")) << caixas.textos().join('|').toStdString();
    EXPECT_EQ(marca(a, "ENVIADO_TCE"), "S");
    EXPECT_EQ(marca(b, "EXCLUIDO_SIMAM"), "S");
    // Marking one column of an act leaves its other column as stored.
    EXPECT_EQ(marca(b, "ENVIADO_TCE"), todas[1].ENVIADO_TCE.trimmed());
    EXPECT_TRUE(w.modelo()->pendentes().empty());

    // Unmarking goes back to 'N'.
    clicar(w, linhaDe(w, a), ui::ModeloLeiAto::Enviado);
    // One more click turns a's Enviado off; once stored, it reads N, not blank.
    botao(w, "BtnConfirmar")->click();
    EXPECT_EQ(marca(a, "ENVIADO_TCE"), "N");
}

TEST_F(LeisJanelasTest, AFailedSaveStoresNoMarkAndKeepsThemOnScreen)
{
    const auto todas = registro();
    ASSERT_GE(todas.size(), 2u);
    const int a = todas[0].CODIGO, b = todas[1].CODIGO;
    // The database refuses the second act's change.
    dm->conexao().executeImmediate(
        QStringLiteral("CREATE TRIGGER TST_RECUSA FOR PR_LEIATO BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CODIGO = %1) THEN NEW.KOVA_LEIATO = '123456789012345678901234567890'; END")
            .arg(b));
    // The trigger exists only on this test's copy of the demo and is created before the window
    // opens.
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    clicar(w, linhaDe(w, a), ui::ModeloLeiAto::Enviado);
    clicar(w, linhaDe(w, b), ui::ModeloLeiAto::Enviado);
    botao(w, "BtnConfirmar")->click();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, "Erro ao Gravar o Registro!");
    EXPECT_EQ(marca(a, "ENVIADO_TCE"), todas[0].ENVIADO_TCE.trimmed()); // rolled back with the other
    // Both marks stay pending and checked on screen, so Confirm can be clicked again later.
    EXPECT_EQ(w.modelo()->pendentes().size(), 2u);
    EXPECT_EQ(w.visao()->index(linhaDe(w, a), ui::ModeloLeiAto::Enviado).data(Qt::CheckStateRole), Qt::Checked);
}

TEST_F(LeisJanelasTest, MarkAllAsksFirstAndChangesTheRowsOfTheSearch)
{
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    // Stored ENVIADO_TCE per code, used to show that acts outside the search are left alone.
    std::map<int, QString> antes;
    for (const LeiAtoLinha& l : registro())
        antes[l.CODIGO] = l.ENVIADO_TCE.trimmed();
    // The search narrows the view to CADDECRETO acts; mark-all then changes only these rows.
    escolher(w.CbCadastro(), "Suplementação");
    botao(w, "BtnPesquisar")->click();
    const int filtradas = w.visao()->rowCount();
    ASSERT_GT(filtradas, 0);

    // No: nothing changes and the box goes back.
    caixas.respostas = {false};
    // The queued No answers the confirmation. The box returns to unchecked and nothing becomes
    // pending.
    w.CkMarcarTodos()->click();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], "Você está prestes a modificar a condição de envio dos registros para o SIM AM\n"
                                   "Deseja realmente executar o procedimento?");
    EXPECT_FALSE(w.CkMarcarTodos()->isChecked());
    EXPECT_TRUE(w.modelo()->pendentes().empty());

    w.CkMarcarTodos()->click(); // Yes
    EXPECT_TRUE(w.CkMarcarTodos()->isChecked());
    botao(w, "BtnConfirmar")->click();
    for (const LeiAtoLinha& l : registro())
        EXPECT_EQ(l.ENVIADO_TCE.trimmed(), l.TB == "CADDECRETO" ? QString("S") : antes[l.CODIGO]) << l.CODIGO;

    // Cleared: back to 'N'.
    escolher(w.CbCadastro(), "Suplementação");
    botao(w, "BtnPesquisar")->click();
    // The box is set checked first so that the click below unchecks it, which turns the searched
    // rows back to N.
    w.CkMarcarTodos()->setChecked(true);
    w.CkMarcarTodos()->click();
    botao(w, "BtnConfirmar")->click();
    for (const LeiAtoLinha& l : registro()) {
        if (l.TB == "CADDECRETO") {
            EXPECT_EQ(l.ENVIADO_TCE.trimmed(), "N");
        }
    }
}

TEST_F(LeisJanelasTest, DeleteAsksAndRemovesTheSelectedAct)
{
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    const auto todas = registro();
    // The third act is selected through the grid's current index; Excluir acts on the current row.
    const int alvo = todas[2].CODIGO;
    w.Grade()->setCurrentIndex(w.visao()->index(linhaDe(w, alvo), 1));

    // The first answer is No, so the act count stays the same.
    caixas.respostas = {false};
    botao(w, "BtnExcluir")->click();
    EXPECT_EQ(registro().size(), todas.size());

    // Once the queued No is used up, the act leaves both the database and the grid.
    botao(w, "BtnExcluir")->click();
    EXPECT_EQ(caixas.perguntas.back(), "Confirma a Exclusão do Registro Selecionado?");
    EXPECT_EQ(marca(alvo, "CODIGO"), "<sem linha>");
    EXPECT_EQ(registro().size(), todas.size() - 1);
    EXPECT_EQ(linhaDe(w, alvo), -1);
    EXPECT_TRUE(caixas.contem("Registro Excluído com Sucesso"));
}

// ---------------------------------------------------------------------------
// Per-diem laws

namespace {

// Writes one row cell by cell from column 0. The cells must already exist, as they do in rows the
// window adds.
void digitar(QTableWidget* g, int linha, const QStringList& valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->item(linha, c)->setText(valores[c]);
}

} // namespace

TEST_F(LeisJanelasTest, PerDiemWindowCreatesTheFileAndSavesWhatIsTyped)
{
    // SetUp removed the file, so opening the window creates it empty.
    ASSERT_FALSE(QFile::exists(arquivoDiarias));
    test::Caixas caixas;
    ui::TFrmLeiDiarias w(*dm);
    EXPECT_EQ(w.windowTitle(), "  Cadastro de Lei de Diárias");
    EXPECT_TRUE(QFile::exists(arquivoDiarias));
    EXPECT_TRUE(maintenance::lerLeiDiarias(arquivoDiarias).empty());
    QStringList titulos;
    for (int c = 0; c < w.Grade()->columnCount(); ++c)
        titulos << w.Grade()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Número da Lei", "Ano da Lei", "Data da Lei", "Data de Publicação da Lei",
                                    "Número do Ato", "Ano do Ato", "Tipo de Documento", "Tipo da Lei"}));
    EXPECT_EQ(botao(w, "BtnSalvar")->text(), "&Salvar");
    EXPECT_EQ(botao(w, "BtnCancelar")->text(), "Cancela&r");
    EXPECT_EQ(botao(w, "BtnSair")->text(), "Sair (Esc)");

    // Insert adds a row; Down on a blank last row adds no second one.
    w.Grade()->setFocus();
    // Keys go straight to the grid. Insert adds a row; Down on that blank last row adds none,
    // leaving one row.
    QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(w.Grade(), &ins);
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.Grade(), &baixo);
    ASSERT_EQ(w.Grade()->rowCount(), 1);
    // Values follow the grid's column titles, with dates typed as dd/MM/yyyy.
    digitar(w.Grade(), 0, {"45", "2016", "10/03/2016", "12/03/2016", "7", "2017", "3 - Decreto", "2 - Concessão de Diária"});
    w.novaLinha();
    digitar(w.Grade(), 1, {"46", "2017", "", "", "", "", "1 - Lei Ordinária", "1 - Autorização de Diária"});
    w.novaLinha(); // left blank: not a law
    ASSERT_TRUE(w.salvar());
    EXPECT_TRUE(caixas.contem("Dados Salvos com Sucesso"));
    const auto leis = maintenance::lerLeiDiarias(arquivoDiarias);
    ASSERT_EQ(leis.size(), 2u);
    // LeiDiaria's fields are in a different order from the grid: the publication date 12/03/2016
    // comes third, the law date 10/03/2016 sixth, and the two type columns are swapped.
    EXPECT_EQ(leis[0], (LeiDiaria{"45", "2016", QDate(2016, 3, 12), "7", "2017", QDate(2016, 3, 10),
                                  "2 - Concessão de Diária", "3 - Decreto"}));
    EXPECT_EQ(leis[1].Lei, "46");
    // A blank date cell is stored as an invalid QDate, not refused.
    EXPECT_FALSE(leis[1].Data.isValid());

    // Reopened, the window shows the file.
    ui::TFrmLeiDiarias outra(*dm);
    // A second window reads the saved file, and dates come back as dd/MM/yyyy text.
    ASSERT_EQ(outra.Grade()->rowCount(), 2);
    EXPECT_EQ(outra.Grade()->item(0, ui::TFrmLeiDiarias::Data)->text(), "10/03/2016");
    EXPECT_EQ(outra.Grade()->item(0, ui::TFrmLeiDiarias::TipoLei)->text(), "2 - Concessão de Diária");
}

TEST_F(LeisJanelasTest, PerDiemWindowRefusesWhatTheFileMustNotHold)
{
    // The file holds one valid law before each case, so any stored change would show in the
    // comparison at the end.
    const std::vector<LeiDiaria> inicial = {
        {"10", "2017", QDate(), "", "", QDate(2017, 2, 1), "1 - Autorização de Diária", "1 - Lei Ordinária"}};
    maintenance::gravarLeiDiarias(arquivoDiarias, inicial);
    struct Caso {
        const char* nome;
        QStringList linha;
        QString caption, texto;
    };
    // Only the caption is checked for the impossible date, because its text is left empty here.
    const std::vector<Caso> casos = {
        {"concession as an ordinary law",
         {"11", "2017", "01/02/2017", "", "", "", "1 - Lei Ordinária", "2 - Concessão de Diária"},
         "Erro de Digitação",
         "O ato de concessão de Diária não pode existir com o Tipo de Documento igual a 1"},
        {"a date that does not exist",
         {"12", "2017", "31/02/2017", "", "", "", "3 - Decreto", "2 - Concessão de Diária"},
         "Atenção",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::Caixas caixas;
        ui::TFrmLeiDiarias w(*dm);
        // The new row is row 1, below the law loaded from the file.
        w.novaLinha();
        digitar(w.Grade(), 1, c.linha);
        // The wrong row is not the one being typed when saving.
        w.Grade()->setCurrentCell(0, 0);
        EXPECT_FALSE(w.salvar());
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].caption, c.caption);
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(caixas.mensagens[0].text, c.texto);
        }
        // After the refusal, the current row moves to the row that failed.
        EXPECT_EQ(w.Grade()->currentRow(), 1);
        EXPECT_EQ(maintenance::lerLeiDiarias(arquivoDiarias), inicial);
    }
}

TEST_F(LeisJanelasTest, PerDiemCancelAsksAndReadsTheFileAgainAndDeleteAsksFirst)
{
    // Two laws, numbered 10 and 20, are in the file before the window opens.
    maintenance::gravarLeiDiarias(arquivoDiarias,
                                  {{"10", "2017", QDate(), "", "", QDate(2017, 2, 1), "1 - Autorização de Diária", "3 - Decreto"},
                                   {"20", "2017", QDate(), "", "", QDate(2017, 3, 1), "1 - Autorização de Diária", "3 - Decreto"}});
    test::Caixas caixas;
    ui::TFrmLeiDiarias w(*dm);
    botao(w, "BtnCancelar")->click(); // nothing typed: no question
    EXPECT_TRUE(caixas.perguntas.empty());

    // A typed change makes Cancel ask. No keeps the 99; the second Cancel rereads the file and
    // brings back 10.
    w.Grade()->item(0, 0)->setText("99");
    caixas.respostas = {false};
    botao(w, "BtnCancelar")->click();
    ASSERT_EQ(caixas.perguntas.size(), 1u);
    EXPECT_EQ(caixas.perguntas[0], "Deseja realmente cancelar a digitação sem salvar");
    EXPECT_EQ(w.Grade()->item(0, 0)->text(), "99");
    botao(w, "BtnCancelar")->click();
    EXPECT_EQ(w.Grade()->item(0, 0)->text(), "10");

    // Delete on the grid: No keeps the row; Yes removes it, from the file at the next save.
    w.Grade()->setFocus();
    w.Grade()->setCurrentCell(0, 0);
    // Delete on the focused grid asks first. The queued No keeps both rows, and the next press
    // removes row 0.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    caixas.respostas = {false};
    QApplication::sendEvent(w.Grade(), &del);
    EXPECT_EQ(caixas.perguntas.back(), "Deseja realmente excluir esse registro");
    EXPECT_EQ(w.Grade()->rowCount(), 2);
    QApplication::sendEvent(w.Grade(), &del);
    EXPECT_EQ(w.Grade()->rowCount(), 1);
    // The file keeps both laws until salvar writes what the grid holds.
    EXPECT_EQ(maintenance::lerLeiDiarias(arquivoDiarias).size(), 2u);
    ASSERT_TRUE(w.salvar());
    const auto leis = maintenance::lerLeiDiarias(arquivoDiarias);
    ASSERT_EQ(leis.size(), 1u);
    EXPECT_EQ(leis[0].Lei, "20");
}

// ---------------------------------------------------------------------------
// Various laws

TEST_F(LeisJanelasTest, VariousLawsBrowseInViewModeAndEditInEditMode)
{
    test::Caixas caixas;
    // Opens in view mode on the first of the demo's two laws; SetUp deleted the others.
    ui::TFrmLeisDiversas w(*dm);
    EXPECT_EQ(w.windowTitle(), "  CADASTRO DE DOCUMENTOS DIVERSOS DO KOVA");
    QStringList botoes;
    for (const char* n : {"BtnIncluir", "BtnAlterar", "BtnExcluir", "BtnImpLei", "BtnOk", "BtnFechar"})
        botoes << botao(w, n)->text();
    EXPECT_EQ(botoes, (QStringList{"&Incluir", "&Alterar", "&Excluir", "I&mp. Lei", "&Confirmar", "Fecha&r"}));
    ASSERT_EQ(w.leis().size(), 2u); // the demo's two laws
    EXPECT_FALSE(w.EdLei()->isEnabled());
    EXPECT_FALSE(botao(w, "BtnOk")->isEnabled());
    EXPECT_TRUE(botao(w, "BtnProximo")->isEnabled());
    EXPECT_EQ(w.EdLei()->text(), w.leis()[0].LEI);
    EXPECT_EQ(w.CbModulo()->currentText(), "PMS"); // kept in view mode
    // The navigation buttons walk w.leis(); in the demo the last law is number 12.
    botao(w, "BtnUltimo")->click();
    EXPECT_EQ(w.EdLei()->text(), "12");
    // The type text keeps the trailing space it is listed with.
    EXPECT_EQ(w.CbTipoAnexo()->currentText(), "Resolução ");
    EXPECT_EQ(w.CbModulo()->currentText(), "Fundo Especial - Legislativo");
    botao(w, "BtnPrimeiro")->click();
    EXPECT_EQ(w.atual(), 0);

    // Alterar enters edit mode: fields enabled, navigation disabled, and BtnFechar turned into a
    // cancel button.
    botao(w, "BtnAlterar")->click();
    EXPECT_TRUE(w.editando());
    EXPECT_TRUE(w.EdLei()->isEnabled());
    EXPECT_FALSE(botao(w, "BtnProximo")->isEnabled());
    EXPECT_TRUE(botao(w, "BtnFechar")->isEnabled());
    EXPECT_EQ(botao(w, "BtnFechar")->text(), "Cancela&r");
    w.EdLei()->setText("777");
    botao(w, "BtnFechar")->click(); // cancels, does not close
    EXPECT_FALSE(w.editando());
    EXPECT_EQ(botao(w, "BtnFechar")->text(), "Fecha&r");
    EXPECT_NE(w.EdLei()->text(), "777");
    // The cancelled edit stored nothing, so no row holds 777.
    EXPECT_TRUE(consulta("SELECT 1 FROM CAD_LEISDIVERSAS WHERE LEI = '777'").empty());

    botao(w, "BtnAlterar")->click();
    w.EdLei()->setText("778");
    w.MmJustifica()->setPlainText("Plano de saúde revisto");
    escolher(w.CbModulo(), "Plano PLACIC");
    ASSERT_TRUE(w.confirmar());
    EXPECT_FALSE(w.editando());
    const auto r = consulta("SELECT LEI, JUSTIFICA, MODULO, ANOFIM FROM CAD_LEISDIVERSAS WHERE CODLEI = ?",
                            {*w.leis()[0].CODLEI});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0).trimmed(), "778");
    EXPECT_EQ(r[0].text(1), "Plano de saúde revisto");
    // MODULO stores 9 for 'Plano PLACIC' rather than its text, and ANOFIM reads 0000.
    EXPECT_EQ(r[0].text(2).trimmed(), "9");
    EXPECT_EQ(r[0].text(3).trimmed(), "0000");
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(LeisJanelasTest, VariousLawsIncludeChecksTheRequiredFieldsThenStoresWithTheNextCode)
{
    struct Caso {
        const char* nome;
        QString lei, data, justifica, mensagem;
    };
    // Each case leaves one required field empty. A date made only of separators and spaces counts
    // as empty.
    const std::vector<Caso> casos = {
        {"no number", "", "05/05/2017", "x", "Campo Número da Lei Obrigatório!"},
        {"no date", "88", "  /  /    ", "x", "Campo Data da Lei Obrigatório!"},
        {"no justification", "88", "05/05/2017", "   ", "Campo Justificativa Obrigatório!"},
    };
    ui::TFrmLeisDiversas w(*dm);
    // Each case starts a fresh inclusion and cancels it, so the window is back in view mode for
    // the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::Caixas caixas;
        botao(w, "BtnIncluir")->click();
        EXPECT_TRUE(w.EdLei()->text().isEmpty());
        w.EdLei()->setText(c.lei);
        w.EdDtLei()->setText(c.data);
        w.MmJustifica()->setPlainText(c.justifica);
        EXPECT_FALSE(w.confirmar());
        ASSERT_EQ(caixas.mensagens.size(), 1u);
        EXPECT_EQ(caixas.mensagens[0].caption, "Campo Vazio");
        EXPECT_EQ(caixas.mensagens[0].text, c.mensagem);
        EXPECT_TRUE(w.editando());
        w.cancelar();
    }
    // The refused inclusions stored nothing; the demo's two laws remain.
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CAD_LEISDIVERSAS").front().toInt(0), 2);

    test::Caixas caixas;
    botao(w, "BtnIncluir")->click();
    w.EdLei()->setText("88");
    w.EdDtLei()->setText("05/05/2017");
    w.EdDtPub()->setText("06/05/2017");
    w.EdVeicPub()->setText("Diário Oficial");
    w.MmJustifica()->setPlainText("Fixa os subsídios");
    w.EdAnoIni()->setText("2017");
    escolher(w.CbTipoAnexo(), "Lei Ordinária");
    escolher(w.CbModulo(), "Ato de Fixação/Refixação dos Subsídios dos Agentes Políticos");
    ASSERT_TRUE(w.confirmar());
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
    const auto r = consulta("SELECT CODLEI, LEI, DTLEI, DTPUB, DTENVIO, VEICPUB, ANOINI, ANOFIM, ANOLEI, TIPO_ANEXO, MODULO "
                            "FROM CAD_LEISDIVERSAS WHERE LEI = '88'");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].toInt(0), 3); // the largest code + 1
    EXPECT_EQ(r[0].date(2), QDate(2017, 5, 5));
    EXPECT_EQ(r[0].date(3), QDate(2017, 5, 6));
    // An inclusion leaves DTENVIO null.
    EXPECT_TRUE(r[0].isNull(4));
    EXPECT_EQ(r[0].text(5), "Diário Oficial");
    EXPECT_EQ(r[0].toInt(6), 2017);
    EXPECT_EQ(r[0].text(7).trimmed(), "0000");
    EXPECT_EQ(r[0].text(8).trimmed(), "2017");
    EXPECT_EQ(r[0].text(9).trimmed(), "1");
    // MODULO holds 59 for the chosen module, and the registry refresh below files the law under
    // scope 59.
    EXPECT_EQ(r[0].text(10).trimmed(), "59");
    EXPECT_EQ(w.leis()[size_t(w.atual())].CODLEI, 3); // shown after storing
    EXPECT_FALSE(w.editando());

    // The registry refresh then takes the new law in.
    maintenance::atualizarLeiAto(dm->conexao());
    // atualizarLeiAto is called without the window. The new law must appear with TB
    // CAD_LEISDIVERSAS and its CODLEI 3 as KOVA_CODIGO.
    bool achou = false;
    for (const LeiAtoLinha& l : registro())
        achou = achou || (l.TB == "CAD_LEISDIVERSAS" && l.KOVA_CODIGO == 3 && l.ESCOPO_COD == 59);
    EXPECT_TRUE(achou);
}

TEST_F(LeisJanelasTest, VariousLawsDeleteTakesTheLawsTextDocumentAlong)
{
    // Two texts of type 4 and one of type 3 share one key. Deleting law 1 must remove only the
    // type 4 text numbered 1.
    exec("INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO, DOCUMENTO) VALUES ('4', '9999/99', 1, 'texto da lei 1')");
    exec("INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO, DOCUMENTO) VALUES ('4', '9999/99', 2, 'texto da lei 2')");
    exec("INSERT INTO DOCUMENTOS_RTF (TIPO, CHAVE, NUMERO, DOCUMENTO) VALUES ('3', '9999/99', 1, 'outro documento')");
    test::Caixas caixas;
    ui::TFrmLeisDiversas w(*dm);
    ASSERT_EQ(w.leis()[0].CODLEI, 1);

    caixas.respostas = {false};
    botao(w, "BtnExcluir")->click();
    EXPECT_EQ(caixas.perguntas.back(), "Deseja realmente Excluir o Registro?");
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM CAD_LEISDIVERSAS").front().toInt(0), 2);

    // With the queued No used up, the law is deleted, and w.leis() drops to one.
    botao(w, "BtnExcluir")->click();
    EXPECT_TRUE(consulta("SELECT 1 FROM CAD_LEISDIVERSAS WHERE CODLEI = 1").empty());
    const auto docs = consulta("SELECT TIPO, NUMERO FROM DOCUMENTOS_RTF WHERE CHAVE = '9999/99' ORDER BY TIPO, NUMERO");
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].text(0).trimmed(), "3");
    EXPECT_EQ(docs[1].toInt(1), 2);
    EXPECT_EQ(w.leis().size(), 1u);

    // Deleting the last law leaves none. Excluir and Alterar then only report that there is no
    // record, and edit mode is not entered.
    botao(w, "BtnExcluir")->click();
    EXPECT_TRUE(w.leis().empty());
    caixas.mensagens.clear();
    botao(w, "BtnExcluir")->click();
    botao(w, "BtnAlterar")->click();
    EXPECT_EQ(caixas.textos(), (QStringList{"Não há Registros para Excluir!", "Não há Registros para Alterar!"}));
    EXPECT_FALSE(w.editando());
}

// ---------------------------------------------------------------------------
// Main window

TEST_F(LeisJanelasTest, TheButtonsOpenTheirWindowsModally)
{
    // The main window gets an empty program folder of its own.
    QTemporaryDir programa;
    ui::TFrmPrincipalVestra principal(*dm, programa.path());
    struct Caso {
        const char* botao;
        const char* classe;
    };
    for (const Caso& c : {Caso{"SbLeiAto", "vestra::ui::TFrmLeiAto"}, Caso{"SbLeiDiaria", "vestra::ui::TFrmLeiDiarias"},
                          Caso{"SbLeiDiversa", "vestra::ui::TFrmLeisDiversas"}}) {
        SCOPED_TRACE(c.botao);
        test::Caixas caixas;
        QString aberta;
        bool modal = false;
        // click() blocks while the modal window runs. A 20 ms timer fires inside that window's
        // event loop, records the class of the active modal widget, and closes it so that click()
        // returns.
        QTimer relogio;
        relogio.setInterval(20);
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                aberta = QString::fromLatin1(m->metaObject()->className());
                modal = m->isModal();
                m->close();
            }
        });
        relogio.start();
        principal.botao(c.botao)->click();
        relogio.stop();
        // The class name carries the namespace, as metaObject reports it.
        EXPECT_EQ(aberta, c.classe);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
    }
}
