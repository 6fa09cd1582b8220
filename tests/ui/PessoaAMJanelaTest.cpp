// The people registry's windows on an installation of their own: browse and
// edit modes, saving with its checks, deleting, the search window, and the
// import tab with its marks, choices, in-memory filters and import.
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/LocPessoaAMJanela.h"
#include "maintenance/ui/PessoaAMJanela.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QValidator>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::Origem;
using maintenance::Pessoa;

namespace {

// Each test gets a fresh installation in its own temporary folder, so inserts, deletes and created
// triggers do not carry over into another test. m_dir is declared before m_inst and dm, so it is
// destroyed after them.
class PessoaAMJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds an empty installation under the temporary folder, then seeds it with one client
        // row, three municipalities and two registry people: PAPELARIA, already sent and with a
        // send date, and CARLOS SILVA, not sent.
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, ENDERE, CEP, EST, CIDADE_IBGE, MEXER) "
             "VALUES ('MUNICIPIO', 'PRACA DA MATRIZ, 100', '80010-000', 'PR', '4106902', '2017')");
        exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4106902, 'CURITIBA', 'PR')");
        exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4113700, 'LONDRINA', 'PR')");
        exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (3550308, 'SAO PAULO', 'SP')");
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO, DTENVIO) "
             "VALUES (3, '45.120.378/0001-67', 'PAPELARIA', 'RUA B, 2', 4106902, 'PR', '80010010', 'S', '2017-02-01')");
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO) "
             "VALUES (2, '52998224725', 'CARLOS SILVA', 'RUA A, 1', 4113700, 'PR', '86010390', 'N')");
        // forn inserts a supplier with a fixed street, state and city code. A null cep pointer
        // becomes SQL NULL, which gives LUCIANA O'HARA the blank postal code that the import tab
        // test relies on.
        auto forn = [&](int codif, const char* nome, const char* doc, int codtip, const char* cep) {
            exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
                 "VALUES (?, ?, ?, ?, 'RUA X, 9', ?, 'PR', '4106902')",
                 {codif, nome, doc, codtip, cep ? QVariant(cep) : QVariant()});
        };
        // The first two suppliers share one document, once punctuated and once as bare digits, and
        // form the duplicated pair. The third matches the PAPELARIA person already in the
        // registry, so it shows as imported.
        forn(1, "JOSE MENDES", "713.508.246-07", 2, "81200-100");
        forn(2, "JOSE MENDES ME", "71350824607", 2, "81200-100");
        forn(3, "PAPELARIA", "45.120.378/0001-67", 1, "80010-010");
        forn(4, "LUCIANA O'HARA", "618.273.645-30", 2, nullptr);
    }

    // Runs one statement in its own committed transaction, so a window built on the same
    // DataModule sees the change at once.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    // Counts registry rows matching a raw SQL condition pasted after WHERE; the default 1 = 1
    // counts every row. The count is the first column of the single result row.
    int contar(const QString& where = QStringLiteral("1 = 1"))
    {
        db::Transaction tra(dm->conexao(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(dm->conexao(), tra, QStringLiteral("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ") + where).front().toInt(0);
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    std::unique_ptr<shell::DataModule> dm;
};

// Picks the first item whose text starts with texto, so "2" selects the first entry beginning with
// 2. A failed ASSERT here only leaves this helper; the calling test keeps running with the combo
// unchanged.
void escolher(QComboBox* cb, const QString& texto)
{
    const int i = cb->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << texto.toStdString();
    cb->setCurrentIndex(i);
}

TEST_F(PessoaAMJanelaTest, OpensBrowsingTheRegistryWithTheSentMarksShown)
{
    // The window opens on the registry tab in browse mode with its fields locked, and the grid
    // holds both seeded people.
    ui::TFrmPessoaAM w(*dm);
    EXPECT_EQ(w.Paginas()->currentIndex(), 0);
    EXPECT_EQ(w.Paginas()->tabText(0), "Cadastro de Pessoas");
    EXPECT_EQ(w.Paginas()->tabText(1), QString::fromUtf8("Opções de Importação"));
    EXPECT_EQ(w.linhasDaGrade(), 2);
    EXPECT_FALSE(w.editando());
    EXPECT_FALSE(w.EdNome()->isEnabled());
    EXPECT_FALSE(w.botao("BtnOk")->isEnabled());
    EXPECT_TRUE(w.botao("BtnInserir")->isEnabled());
    // posicionar moves to the row with that type and document as stored, punctuation included.
    ASSERT_TRUE(w.posicionar({3, "45.120.378/0001-67"}));
    EXPECT_EQ(w.EdNome()->text(), "PAPELARIA");
    EXPECT_EQ(w.EdEnviado()->text(), "S");
    // The send date is shown day first.
    EXPECT_TRUE(w.EdDtEnvio()->text().startsWith("01/02/2017"));
    EXPECT_TRUE(w.EdEnviado()->isReadOnly());
    EXPECT_EQ(w.CbIBGE()->currentData().toInt(), 4106902);
    EXPECT_EQ(w.CbUF()->count(), 28); // a blank entry and the 27 states
    EXPECT_EQ(w.CbUF()->itemText(1), "AC");
    // In edit mode the sent mark stays disabled and deleting is off; cancelar returns to browsing.
    w.alterar();
    EXPECT_TRUE(w.EdNome()->isEnabled());
    EXPECT_FALSE(w.EdEnviado()->isEnabled());
    EXPECT_FALSE(w.botao("BtnExcluir")->isEnabled());
    w.cancelar();
    EXPECT_FALSE(w.editando());
}

TEST_F(PessoaAMJanelaTest, InsertingChecksTheFieldsThenStores)
{
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    w.inserir();
    escolher(w.CbTipoDoc(), "2");
    w.EdDoc()->setText("61827364530");
    w.EdNome()->setText("LUCIANA");
    // The first save fails on the empty address and shows exactly one message. So the checks stop
    // at the first failure, and the window stays in edit mode.
    EXPECT_FALSE(w.confirmar());
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Endereço não pode ser vazio"));
    EXPECT_TRUE(w.editando());
    w.EdEndereco()->setText("RUA D, 4");
    escolher(w.CbUF(), "PR");
    w.EdCEP()->setText("80420000");
    escolher(w.CbIBGE(), "4113700");
    ASSERT_TRUE(w.confirmar()) << caixas.textos().join('\n').toStdString();
    EXPECT_TRUE(caixas.contem("Salvo com sucesso!"));
    EXPECT_FALSE(w.editando());
    // The saved row also carries FOLHA_INCORP = 'N', a value the test never typed.
    EXPECT_EQ(contar("DOC = '61827364530' AND IBGE = 4113700 AND FOLHA_INCORP = 'N'"), 1);
    EXPECT_EQ(w.atual()->DOC, "61827364530");

    // The same type and document, even stored with punctuation, is refused.
    caixas.mensagens.clear();
    w.inserir();
    escolher(w.CbTipoDoc(), "3");
    // The document is typed as bare digits while the stored row has dots, a slash and a dash. The
    // duplicate check compares without punctuation, so the save is refused and the count stays at
    // 3: two seeded rows plus LUCIANA.
    w.EdDoc()->setText("45120378000167");
    w.EdNome()->setText("OUTRA");
    w.EdEndereco()->setText("RUA E");
    escolher(w.CbUF(), "PR");
    w.EdCEP()->setText("80000000");
    escolher(w.CbIBGE(), "4106902");
    EXPECT_FALSE(w.confirmar());
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Tipo de documento e Nº de documento já existe na base de dados!"));
    EXPECT_EQ(contar(), 3);
}

TEST_F(PessoaAMJanelaTest, TheDocumentTakesDigitsOnly)
{
    ui::TFrmPessoaAM w(*dm);
    const QValidator* v = w.EdDoc()->validator();
    ASSERT_NE(v, nullptr);
    // Punctuation, letters and text with quotes are each rejected as a whole, so the field can
    // hold only digits.
    for (const char* texto : {"12.345", "123-4", "12/3", "12a", "' OR 1=1 --"}) {
        QString t = QString::fromUtf8(texto);
        int pos = 0;
        EXPECT_EQ(v->validate(t, pos), QValidator::Invalid) << texto;
    }
    QString digitos = QStringLiteral("52998224725");
    int pos = 0;
    EXPECT_EQ(v->validate(digitos, pos), QValidator::Acceptable);
}

TEST_F(PessoaAMJanelaTest, ASentPersonStaysAndAnUnsentOneIsDeletedAfterTheQuestion)
{
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    // A sent person is refused outright: one message, no question asked, nothing deleted.
    ASSERT_TRUE(w.posicionar({3, "45.120.378/0001-67"}));
    w.excluir();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Registro não pode ser excluído!\nRegistro já foi gravado em "
                                                           "arquivo gerado para validação."));
    EXPECT_TRUE(caixas.perguntas.empty());
    EXPECT_EQ(contar(), 2);

    caixas.mensagens.clear();
    ASSERT_TRUE(w.posicionar({2, "52998224725"}));
    // Answering no to the question leaves both rows.
    caixas.respostas = {false};
    w.excluir();
    EXPECT_EQ(caixas.perguntas, std::vector<QString>{QString::fromUtf8("Confirma a Exclusão do Registro Selecionado?")});
    EXPECT_EQ(contar(), 2);
    // Marked sent by a generation after the list was read: the table decides.
    exec("UPDATE PR_PESSOAAM SET ENVIADO = 'S' WHERE DOC = '52998224725'");
    caixas.respostas = {true};
    w.excluir();
    EXPECT_TRUE(caixas.contem(QString::fromUtf8("Registro não pode ser excluído!\nRegistro já foi gravado em arquivo gerado "
                                                "para validação.")));
    EXPECT_EQ(contar(), 2);
    exec("UPDATE PR_PESSOAAM SET ENVIADO = 'N' WHERE DOC = '52998224725'");
    w.cancelar(); // reopens the table
    ASSERT_TRUE(w.posicionar({2, "52998224725"}));
    caixas.respostas = {true};
    w.excluir();
    EXPECT_TRUE(caixas.contem(QString::fromUtf8("Registro Excluído com Sucesso")));
    EXPECT_EQ(contar(), 1);
    // After a successful delete the grid drops to one row.
    EXPECT_EQ(w.linhasDaGrade(), 1);
}

TEST_F(PessoaAMJanelaTest, SearchingFindsLiterallyAndPositionsTheGrid)
{
    // The search window filters a list read up front rather than the database. Each change of text
    // or field refilters it immediately.
    ui::TFrmLocPessoaAM loc(maintenance::listarPessoas(dm->conexao()));
    EXPECT_EQ(loc.windowTitle(), "  Localizar Pessoas");
    EXPECT_EQ(loc.linhasVisiveis(), 2);
    // The default field matches this text literally, so quotes and SQL words find nothing.
    loc.EdTexto()->setText("' OR 1=1 --");
    EXPECT_EQ(loc.linhasVisiveis(), 0);
    loc.CbLocalizarPor()->setCurrentIndex(loc.CbLocalizarPor()->findText("Nome"));
    // Name search ignores case and matches anywhere in the name: silva finds CARLOS SILVA.
    loc.EdTexto()->setText("silva");
    ASSERT_EQ(loc.linhasVisiveis(), 1);
    loc.CbLocalizarPor()->setCurrentIndex(loc.CbLocalizarPor()->findText("Documento Nº"));
    EXPECT_EQ(loc.linhasVisiveis(), 0); // documents from their beginning
    loc.EdTexto()->setText("5299");
    ASSERT_EQ(loc.linhasVisiveis(), 1);
    // confirmar takes the current grid row, and escolhida then holds that person.
    loc.Grade()->setCurrentIndex(loc.Grade()->model()->index(0, 0));
    loc.confirmar();
    ASSERT_TRUE(loc.escolhida());
    EXPECT_EQ(loc.escolhida()->NOME, "CARLOS SILVA");

    ui::TFrmPessoaAM w(*dm);
    ASSERT_TRUE(w.posicionar({3, "45.120.378/0001-67"}));
    // localizador replaces the modal search window with a function that picks from the same list,
    // so localizar runs without a user. The window then moves to the person returned.
    w.localizador = [](const std::vector<Pessoa>& pessoas, QWidget*) -> std::optional<Pessoa> {
        for (const Pessoa& p : pessoas)
            if (p.DOC == "52998224725")
                return p;
        return std::nullopt;
    };
    w.localizar();
    EXPECT_EQ(w.atual()->NOME, "CARLOS SILVA");

    // With the table emptied before the window opens, localizar only shows the warning.
    exec("DELETE FROM PR_PESSOAAM");
    ui::TFrmPessoaAM vazia(*dm);
    test::Caixas caixas;
    vazia.localizar();
    EXPECT_EQ(caixas.textos(), QStringList{"Não existe registro para localizar!"});
}

TEST_F(PessoaAMJanelaTest, ImportTabMarksChoosesFiltersAndImports)
{
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    // Row 0 is the PAPELARIA supplier. Its bare-digit document matches the registry, so it is
    // marked imported.
    w.origem(Origem::DE)->setChecked(true); // choosing a source loads it
    ASSERT_EQ(w.candidatos()->rowCount(), 4);
    const auto& cs = w.candidatos()->candidatos();
    EXPECT_EQ(cs.linhas[0].CNPJCREDOR, "45120378000167");
    EXPECT_EQ(cs.linhas[0].IMPORTADO, "S");
    EXPECT_EQ(cs.linhas[1].PROBLEMA, "B");
    EXPECT_EQ(cs.linhas[3].PROBLEMA, "D");

    // Choosing the imported one is refused with the window's words.
    w.clicarCandidato(0);
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    EXPECT_EQ(caixas.mensagens[0].caption, "IMPORTANTE!");
    EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Cadastro de Pessoa já importado.\nAcesse a página do cadastro "
                                                          "da pessoa e altere os dados manualmente."));
    EXPECT_EQ(cs.linhas[0].IMPORTAR, "N");

    w.CkMarcarTodos()->setChecked(true);
    EXPECT_EQ(cs.marcados(), 1); // the blank postal code; never the duplicated pair
    // Unmarking all clears every mark, so the clicks below start from zero.
    w.CkMarcarTodos()->setChecked(false);
    EXPECT_EQ(cs.marcados(), 0);

    // Typed filters are plain text.
    w.EdPesqNome()->setText("' OR 1=1 --");
    EXPECT_EQ(w.candidatosVisiveis(), 0);
    w.EdPesqNome()->setText("o'hara");
    EXPECT_EQ(w.candidatosVisiveis(), 1);
    w.EdPesqNome()->clear();
    // 7135 matches both rows of the duplicated pair, because candidate documents are held as bare
    // digits.
    w.EdPesqDoc()->setText("7135");
    EXPECT_EQ(w.candidatosVisiveis(), 2);
    w.EdPesqDoc()->setText("%");
    EXPECT_EQ(w.candidatosVisiveis(), 0);
    // limparPesquisa clears both filters and shows all four rows again.
    w.limparPesquisa();
    EXPECT_EQ(w.candidatosVisiveis(), 4);

    // One of the duplicated pair chosen by hand, and the blank postal code.
    w.clicarCandidato(2);
    w.clicarCandidato(1);
    caixas.mensagens.clear();
    w.importar();
    EXPECT_EQ(caixas.textos(), QStringList{"Salvo com sucesso!"});
    EXPECT_EQ(contar(), 4);
    EXPECT_EQ(contar("DOC = '71350824607' AND NOME = 'JOSE MENDES'"), 1);
    EXPECT_EQ(w.candidatos()->rowCount(), 0); // the candidates are closed
    EXPECT_EQ(w.linhasDaGrade(), 4);
}

TEST_F(PessoaAMJanelaTest, AFailedImportSaysSoAndChangesNothing)
{
    // A trigger that raises on JOSE MENDES makes one of the two chosen inserts fail. The count
    // staying at 2 shows that both inserts roll back together, and no success message follows.
    exec("CREATE EXCEPTION E_TESTE 'falha injetada'");
    exec("CREATE TRIGGER T_FALHA FOR PR_PESSOAAM BEFORE INSERT AS BEGIN IF (NEW.NOME = 'JOSE MENDES') THEN EXCEPTION E_TESTE; END");
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    w.origem(Origem::DE)->setChecked(true);
    w.clicarCandidato(1);
    w.clicarCandidato(2);
    w.importar();
    EXPECT_TRUE(caixas.contem("Erro ao Gravar o Registro!")) << caixas.textos().join('\n').toStdString();
    EXPECT_FALSE(caixas.contem("Salvo com sucesso!"));
    EXPECT_EQ(contar(), 2);
}

TEST_F(PessoaAMJanelaTest, ASourceWithoutPeopleSaysSo)
{
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    // A source with no suppliers shows one message and leaves the candidate list empty.
    w.origem(Origem::FE)->setChecked(true);
    EXPECT_EQ(caixas.textos(), QStringList{QString::fromUtf8("Não existe registro para importação.")});
    EXPECT_EQ(w.candidatos()->rowCount(), 0);
}

} // namespace
