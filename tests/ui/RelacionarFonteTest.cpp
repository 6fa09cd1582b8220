// The funding-source windows on a copy of the demo: the relation window (marks,
// filters, association by F2, save), the association search and the
// application-code tree.
#include "Esperar.h"
#include "RelacionarFonteApoio.h"
#include "maintenance/ui/FontesAssociadasJanela.h"
#include "maintenance/ui/PesquisaVinculoJanela.h"
#include "maintenance/ui/RelacionarFonteJanela.h"
#include "shell/ui/PrincipalVestra.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QValidator>

using namespace vestra;
using ui::ModeloRelacionarFonte;

namespace {

class RelacionarFonteTest : public test::JanelasFontesBase {
protected:
    // Runs the base set-up, then adds the rows the tests read. Group TA gets codes 701 (mark 'S',
    // VINCODIGO_TCE 'X'), 702 (mark 'N') and 711 (mark left null). Code 721 sits under group TB,
    // which gets no VINGRUPO row. Association 7777 is built on source 077 and the 77 codes.
    void SetUp() override
    {
        test::JanelasFontesBase::SetUp();
        // Stops when the base fixture failed fatally, so no insert below runs on a broken set-up.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('TA', 'TESTE A')"));
        // The doubled quote is the SQL escape, so the stored name is TESTE CAIXA D'ÁGUA; the save
        // test reads it back unchanged.
        exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, ENVIADO_TCE, VINCODIGO_TCE) "
                            "VALUES ('TA', '701', 'TESTE CAIXA D''ÁGUA', 'S', 'X')"));
        exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, ENVIADO_TCE) "
                            "VALUES ('TA', '702', 'TESTE DOIS', 'N')"));
        exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('TA', '711', 'TESTE ONZE')"));
        exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('TB', '721', 'TESTE SEM GRUPO')"));
        // UPDATE OR INSERT ... MATCHING overwrites a row with the same key, so these codes cannot
        // clash with rows the demo copy may already hold.
        exec(QStringLiteral("UPDATE OR INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('077', "
                            "'FONTE DE TESTE DA AGUA', 'S') MATCHING (FONTE)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PR_ORIGEM (ORIGEM, NOME_ORIGEM) VALUES ('77', 'ORIGEM T') MATCHING (ORIGEM)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PR_APLICACAO (APLICACAO, NOME_APLICACAO) VALUES ('77', 'APLIC T') "
                            "MATCHING (APLICACAO)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PR_DESDOBRAMENTO (DESDOBRAMENTO, NOME_DESDOBRAMENTO) VALUES ('77', "
                            "'DESD T') MATCHING (DESDOBRAMENTO)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO PR_DETALHAMENTO (DETALHAMENTO, NOME_DETALHAMENTO) VALUES ('77', "
                            "'DET T') MATCHING (DETALHAMENTO)"));
        // Code 7777 is what the F2 test types into the association window; its five codes point at
        // the rows written just above.
        exec(QStringLiteral("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
                            "VALUES (7777, '077', '77', '77', '77', '77')"));
    }

    // Searches only the rows the filtered view shows, not the whole model, and gives -1 when the
    // code is absent or filtered out. Codes are written as group, space, code, e.g. "TA 701".
    int linhaDe(ui::TFrmRelacionarFonte& w, const char* codigo)
    {
        for (int r = 0; r < w.visao()->rowCount(); ++r)
            if (w.linhaDaGrade(r).CODIGO() == QLatin1String(codigo))
                return r;
        return -1;
    }
    void clicar(ui::TFrmRelacionarFonte& w, const char* codigo)
    {
        // A click on the Enviado column toggles the mark: the tests expect 'S' to become 'N', 'N'
        // to become 'S' and a null mark to become 'S'.
        emit w.Grade()->clicked(w.visao()->index(linhaDe(w, codigo), ModeloRelacionarFonte::Enviado));
    }
    // Reads one VINCODIGO column straight from the database, so it shows only what was saved. For
    // "TA 701", left(2) gives group "TA" and mid(3) gives code "701".
    QString gravado(const char* codigo, const char* coluna)
    {
        const QString c = QString::fromLatin1(codigo);
        const auto r = consulta(QStringLiteral("SELECT %1 FROM VINCODIGO WHERE VINGRUPO = ? AND VINCODIGO = ?").arg(coluna),
                                {c.left(2), c.mid(3)});
        // The sentinels keep a missing row and a null column apart from an empty string; 711's
        // unsaved mark, for instance, reads "<nulo>".
        return r.empty() ? QStringLiteral("<sem linha>") : r[0].isNull(0) ? QStringLiteral("<nulo>") : r[0].text(0);
    }
    // Codes of the visible rows in view order, which the filter tests compare with exact lists.
    QStringList visiveis(ui::TFrmRelacionarFonte& w)
    {
        QStringList out;
        for (int r = 0; r < w.visao()->rowCount(); ++r)
            out << w.linhaDaGrade(r).CODIGO();
        return out;
    }
};

// Checks the title, the five header captions, the underlined font of the second column's header,
// and the texts of both buttons and of the check box.
TEST_F(RelacionarFonteTest, ColunasEBotoes)
{
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("RELAÇÃO DE VÍNCULOS DE APLICAÇÃO COM AS FONTES DO TCE"));
    QStringList titulos;
    for (int c = 0; c < w.visao()->columnCount(); ++c)
        titulos << w.visao()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{"Enviado?", "Código TCE", "Vínculo KOVA", " Descrição", "Ano Vínculo KOVA"}));
    EXPECT_TRUE(w.visao()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    EXPECT_EQ(botaoDe(w, "BtnSalvar")->text(), "&Salvar");
    EXPECT_EQ(botaoDe(w, "BtnVoltar")->text(), "&Voltar");
    EXPECT_EQ(w.CkMarcarTodos()->text(), "Marcar/Desmarcar Todos (Enviato TCE)");
    // Caixas collects the message boxes the window would show, so an empty list means construction
    // raised none.
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(RelacionarFonteTest, CliqueAlternaEnviadoEDigitarNaoMuda)
{
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    // The three rows start as 'S', 'N' and null, so each click covers one kind of toggle.
    clicar(w, "TA 701");
    clicar(w, "TA 702");
    clicar(w, "TA 711");
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 701")).ENVIADO_TCE, "N");
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 702")).ENVIADO_TCE, "S");
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 711")).ENVIADO_TCE, "S");
    // Typing in the column changes nothing.
    const QModelIndex celula = w.visao()->index(linhaDe(w, "TA 701"), ModeloRelacionarFonte::Enviado);
    // With the mark cell current, neither an S nor a space key changes the mark. The cell is not
    // editable, so only a click toggles it.
    w.Grade()->setCurrentIndex(celula);
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
    QApplication::sendEvent(w.Grade(), &s);
    QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(w.Grade(), &espaco);
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 701")).ENVIADO_TCE, "N");
    EXPECT_FALSE(w.visao()->flags(celula) & Qt::ItemIsEditable);
    // Nothing is stored before "&Salvar".
    EXPECT_EQ(gravado("TA 701", "ENVIADO_TCE"), "S");
    botaoDe(w, "BtnSalvar")->click();
    EXPECT_EQ(caixas.textos(), QStringList{"Alteração Salva Com Sucesso!"});
    EXPECT_EQ(gravado("TA 701", "ENVIADO_TCE"), "N");
    EXPECT_EQ(gravado("TA 702", "ENVIADO_TCE"), "S");
    EXPECT_EQ(gravado("TA 711", "ENVIADO_TCE"), "S");
    // Columns the window did not change are written back with the values it loaded, apostrophe
    // included.
    EXPECT_EQ(gravado("TA 701", "VINCODIGO_TCE"), "X"); // written back as read
    EXPECT_EQ(gravado("TA 701", "VINCODIGONOME"), "TESTE CAIXA D'ÁGUA");
}

TEST_F(RelacionarFonteTest, FiltrosNaListaCarregada)
{
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    // The group and code filters work on the list already loaded and combine with each other. Code
    // "1" matches anywhere in the code, so 701, 711 and 721 pass. Group "T" lets both TA and TB
    // through until "TA" narrows the list.
    w.EdGrupo()->setText(QStringLiteral("T"));
    w.EdCodigo()->setText(QStringLiteral("1"));
    EXPECT_EQ(visiveis(w), (QStringList{"TA 701", "TA 711", "TB 721"}));
    w.EdGrupo()->setText(QStringLiteral("TA"));
    EXPECT_EQ(visiveis(w), (QStringList{"TA 701", "TA 711"}));
    w.EdGrupo()->clear();
    w.EdCodigo()->clear();
    w.EdDescricao()->setText(QStringLiteral("caixa d'água"));
    // The description field upper-cases what is typed, and the match keeps the apostrophe.
    EXPECT_EQ(w.EdDescricao()->text(), "CAIXA D'ÁGUA");
    EXPECT_TRUE(visiveis(w).contains("TA 701"));
    for (const QString& t : visiveis(w))
        EXPECT_TRUE(w.linhaDaGrade(visiveis(w).indexOf(t)).DESCRICAO.contains("D'ÁGUA"));
    // Text with quotes and SQL words is matched as plain text: no row contains it, nothing is
    // written and no box appears.
    w.EdDescricao()->setText(QStringLiteral("' OR 1=1 --"));
    EXPECT_TRUE(visiveis(w).isEmpty());
    EXPECT_EQ(gravado("TA 701", "ENVIADO_TCE"), "S");
    EXPECT_TRUE(caixas.mensagens.empty());
}

TEST_F(RelacionarFonteTest, MarcarTodosSoNasLinhasFiltradasEDepoisDePerguntar)
{
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    w.EdGrupo()->setText(QStringLiteral("TA"));
    w.EdCodigo()->setText(QStringLiteral("1"));
    // Queued answers are taken in order. This No refuses the first question, so checking the box
    // changes no mark.
    caixas.respostas.push_back(false);
    w.CkMarcarTodos()->click(); // checked, answered No
    EXPECT_EQ(caixas.perguntas.size(), 1u);
    // 711's null mark shows as an empty string in the grid row.
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 711")).ENVIADO_TCE, "");
    // The two following clicks go ahead, as the marks checked below require.
    w.CkMarcarTodos()->click(); // unchecked, Yes
    w.CkMarcarTodos()->click(); // checked, Yes
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 701")).ENVIADO_TCE, "S");
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 711")).ENVIADO_TCE, "S");
    // Clearing the code filter brings 702 back into view. It was hidden while the box was checked,
    // so it keeps its 'N'.
    w.EdCodigo()->clear();
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 702")).ENVIADO_TCE, "N"); // filtered out: untouched
    // The bulk mark is still unsaved here; only BtnSalvar writes it.
    EXPECT_TRUE(gravado("TA 711", "ENVIADO_TCE") == "<nulo>");
    botaoDe(w, "BtnSalvar")->click();
    EXPECT_EQ(gravado("TA 711", "ENVIADO_TCE"), "S");
    EXPECT_EQ(gravado("TA 702", "ENVIADO_TCE"), "N");
}

TEST_F(RelacionarFonteTest, FalhaNaSegundaLinhaNaoGravaNadaEMantemAsEdicoes)
{
    // The trigger sets VINCODIGO_TCE2 whenever code 702 is updated, which makes that update fail.
    // A save of 701 and then 702 therefore breaks on its second row.
    dm->conexao().executeImmediate(
        QStringLiteral("CREATE TRIGGER TST_RECUSA_VIN FOR VINCODIGO BEFORE UPDATE AS BEGIN "
                       "IF (NEW.VINCODIGO = '702') THEN NEW.VINCODIGO_TCE2 = '123456789'; END"));
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    clicar(w, "TA 701");
    clicar(w, "TA 702");
    // salvar() returns false and the whole save is undone, so 701 keeps its stored 'S'.
    EXPECT_FALSE(w.salvar());
    ASSERT_EQ(caixas.mensagens.size(), 1u); // rolled back, and the user is told why
    EXPECT_FALSE(caixas.mensagens[0].text.isEmpty());
    EXPECT_EQ(gravado("TA 701", "ENVIADO_TCE"), "S");
    // Both edits stay pending and 701 still shows 'N', so the user can save again without redoing
    // them.
    EXPECT_EQ(w.modelo()->alteradas().size(), 2u);
    EXPECT_EQ(w.linhaDaGrade(linhaDe(w, "TA 701")).ENVIADO_TCE, "N");
}

TEST_F(RelacionarFonteTest, F2EscolheAssociacaoEPainelMostra)
{
    test::Caixas caixas;
    ui::TFrmRelacionarFonte w(*dm);
    const int linha = linhaDe(w, "TA 702");
    w.Grade()->setCurrentIndex(w.visao()->index(linha, ModeloRelacionarFonte::Descricao));
    // 702 has no VINCODIGO_TCE2, so the panel for the current row is empty.
    EXPECT_EQ(w.Painel()->textos().join(QString()), QString()); // blank code: empty panel
    // quandoAbrir runs this callback when F2 opens the association window. It searches SetUp's
    // code 7777 and confirms, which hands the code back to the current row.
    test::quandoAbrir<ui::TFrmPR_FontesAssociadas>([](ui::TFrmPR_FontesAssociadas& a) {
        a.EdCodigo()->setText(QStringLiteral("7777"));
        a.pesquisar();
        a.confirmar();
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w.Grade(), &f2);
    EXPECT_EQ(w.linhaDaGrade(linha).VINCODIGO_TCE2, "7777");
    const QStringList painel = w.Painel()->textos();
    // The panel shows eleven texts taken from association 7777. Source 077 comes first and its
    // name second; last is the 'S' that SetUp stored as PERM_DESDOBR.
    ASSERT_EQ(painel.size(), 11);
    EXPECT_EQ(painel[0], "077");
    EXPECT_EQ(painel[1], "FONTE DE TESTE DA AGUA");
    EXPECT_EQ(painel[10], "S");
    // A code with no association row shows nothing.
    w.modelo()->definirCodigoTce(w.visao()->mapToSource(w.visao()->index(linha, 0)).row(), QStringLiteral("99999"));
    EXPECT_EQ(w.Painel()->textos().join(QString()), QString());
    // Letters do not go into the code.
    w.modelo()->definirCodigoTce(w.visao()->mapToSource(w.visao()->index(linha, 0)).row(), QStringLiteral("12a"));
    // "12a" is refused, and the previous code 99999 stays.
    EXPECT_EQ(w.linhaDaGrade(linha).VINCODIGO_TCE2, "99999");
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(RelacionarFonteTest, AssociacoesPreencheCodigosEPesquisa)
{
    test::Caixas caixas;
    // The association window is built here on its own, without going through F2.
    ui::TFrmPR_FontesAssociadas a(*dm);
    EXPECT_EQ(a.windowTitle(), "   TABELA ASSOCIATIVA DE FONTES PADRONIZADAS");
    a.EdFonte()->setText(QStringLiteral("5"));
    emit a.EdFonte()->editingFinished();
    // Leaving the source field pads it with zeros to three digits, "5" to "005"; three digits stay
    // as typed. The origin pads to two digits, "7" to "07".
    EXPECT_EQ(a.EdFonte()->text(), "005");
    a.EdFonte()->setText(QStringLiteral("123"));
    emit a.EdFonte()->editingFinished();
    EXPECT_EQ(a.EdFonte()->text(), "123");
    a.EdOrigem()->setText(QStringLiteral("7"));
    emit a.EdOrigem()->editingFinished();
    EXPECT_EQ(a.EdOrigem()->text(), "07");
    QString letras = QStringLiteral("a");
    int pos = 1;
    // The code field's validator rejects letters outright.
    EXPECT_EQ(a.EdCodigo()->validator()->validate(letras, pos), QValidator::Invalid);
    a.EdFonte()->clear();
    a.EdOrigem()->clear();

    a.EdDescricao()->setText(QStringLiteral("agua"));
    // Each search puts a ';' before the description text: "agua" becomes ";agua", and a second
    // search gives ";;agua". The row found still names the water source.
    a.pesquisar();
    EXPECT_EQ(a.EdDescricao()->text(), ";agua");
    ASSERT_TRUE(a.escolhida());
    EXPECT_TRUE(a.escolhida()->NOME_FONTE.toUpper().contains("ÁGUA") || a.escolhida()->NOME_FONTE.toUpper().contains("AGUA"));
    a.pesquisar();
    EXPECT_EQ(a.EdDescricao()->text(), ";;agua");
    a.EdDescricao()->setText(QStringLiteral("' OR 1=1 --"));
    a.pesquisar();
    // Text with quotes and SQL words finds no association and raises no box.
    EXPECT_FALSE(a.escolhida());
    EXPECT_TRUE(caixas.mensagens.empty());
}

TEST_F(RelacionarFonteTest, ArvoreDeVinculos)
{
    // This DESCON row puts TA 711 in use; the other test codes stay unused.
    exec(QStringLiteral("INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES ('TST-1', 'TA', '711')"));
    test::Caixas caixas;
    ui::TFrmPesquisaVinculo v(*dm);
    v.show();
    // show() loads the tree.
    EXPECT_TRUE(v.windowTitle().startsWith("Contas ("));
    QStringList grupos;
    for (int i = 0; i < v.Arvore()->topLevelItemCount(); ++i)
        grupos << v.Arvore()->topLevelItem(i)->text(0);
    // Without search text only codes in use and their groups appear. Items read code and name
    // separated by three spaces.
    EXPECT_TRUE(grupos.contains("TA   TESTE A"));
    EXPECT_FALSE(grupos.contains("TB   ")); // unused code of a group without row
    QTreeWidgetItem* ta = v.Arvore()->topLevelItem(int(grupos.indexOf("TA   TESTE A")));
    ASSERT_EQ(ta->childCount(), 1); // only the code in use
    EXPECT_EQ(ta->child(0)->text(0), "TA 711   TESTE ONZE");

    // With search text, unused codes appear too. TB comes in with a blank name because it has no
    // VINGRUPO row.
    v.EdPesquisa()->setText(QStringLiteral("TESTE"));
    v.carregar();
    grupos.clear();
    for (int i = 0; i < v.Arvore()->topLevelItemCount(); ++i)
        grupos << v.Arvore()->topLevelItem(i)->text(0);
    EXPECT_EQ(grupos, (QStringList{"TA   TESTE A", "TB   "}));
    // A click on a group stands on its first code.
    emit v.Arvore()->itemClicked(v.Arvore()->topLevelItem(0), 0);
    ASSERT_TRUE(v.escolhido());
    EXPECT_EQ(v.escolhido()->VINGRUPO, "TA");
    EXPECT_EQ(v.escolhido()->VINCODIGO, "701");
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
    // Search text with quotes and SQL words yields an empty tree and no box.
    v.EdPesquisa()->setText(QStringLiteral("' OR 1=1 --"));
    v.carregar();
    EXPECT_EQ(v.Arvore()->topLevelItemCount(), 0);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_F(RelacionarFonteTest, BotaoFontesAbreAJanela)
{
    // An empty temporary folder serves as the main window's program folder.
    QTemporaryDir programa;
    ui::TFrmPrincipalVestra principal(*dm, programa.path());
    test::Caixas caixas;
    QString aberta;
    // The button opens the window modally, so click() blocks. The timer fires inside that loop
    // every 20 ms, records the class of the active modal widget and closes it so click() can
    // return.
    QTimer relogio;
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberta = QString::fromLatin1(m->metaObject()->className());
            m->close();
        }
    });
    relogio.start();
    principal.botao(QStringLiteral("SbRelacFonte"))->click();
    relogio.stop();
    EXPECT_EQ(aberta, "vestra::ui::TFrmRelacionarFonte");
}

} // namespace
