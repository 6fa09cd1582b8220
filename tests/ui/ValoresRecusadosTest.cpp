// The windows' save paths with values the database or the court would refuse:
// an empty required field, letters in a number, an impossible date, a code
// outside the court's table. Each is refused on save with a Portuguese message
// that names the field as the window labels it, and nothing is stored.
#include "Esperar.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/LeisDiversasJanela.h"
#include "maintenance/ui/PessoaAMJanela.h"
#include "maintenance/ui/RelacionarFonteJanela.h"
#include "maintenance/ui/TFrmAcao.h"
#include "maintenance/ui/TFrmOrgaoOficial.h"
#include "maintenance/ui/TFrmRelacMedida.h"
#include "shell/DataModule.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// One refused-value scenario. `nome` is also the generated test name, so it must be unique and
// made only of letters, digits and underscores.
struct Caso {
    std::string nome;
    // The table whose rows must stay as they were.
    QString conferir;
    // Opens the window, types the value and saves.
    std::function<void(shell::DataModule&)> salvar;
    // The field the message must name.
    QString campo;
};

// Lets GoogleTest show a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

void escolher(QComboBox* cb, const QString& texto)
{
    // Selects the first item whose text begins with `texto`, so "2" selects an item such as "2 -
    // …". When nothing matches, findText gives -1, which leaves the combo with no selection.
    cb->setCurrentIndex(cb->findText(texto, Qt::MatchStartsWith));
}

// Everything a table holds, as one text, to compare before and after.
QString conteudo(shell::DataModule& dm, const QString& sql)
{
    // Snapshot: each row becomes its column texts joined by '|', and rows are joined by newlines.
    // The comparison is therefore order-sensitive, which is why every query used with it has an
    // ORDER BY.
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    QStringList linhas;
    for (const db::Row& r : db::queryAll(dm.conexao(), tra, sql)) {
        QStringList c;
        for (int i = 0; i < r.columnCount(); ++i)
            c << r.text(i);
        linhas << c.join(QLatin1Char('|'));
    }
    return linhas.join(QLatin1Char('\n'));
}

// Opens the official-body window in insert mode, fills only the given fields and confirms. Empty
// arguments leave those fields blank, which is how the missing-entity case is built.
void orgao(shell::DataModule& dm, const QString& idpessoa, const QString& lei, const QString& dtini)
{
    ui::TFrmOrgaoOficial w(dm);
    w.inserir();
    w.EdIdPessoa()->setText(idpessoa);
    w.CbTipo()->setCurrentIndex(4); // "4 - Veículo de Publicação Não Oficial": no law required
    w.EdLei()->setText(lei);
    w.EdDtIni()->setText(dtini);
    w.confirmar();
}

// The law number and justification are fixed valid values, so only the date or the start year can
// cause the refusal.
void leiDiversa(shell::DataModule& dm, const QString& data, const QString& ano)
{
    ui::TFrmLeisDiversas w(dm);
    w.incluir();
    w.EdLei()->setText(QStringLiteral("77/2017"));
    w.EdDtLei()->setText(data);
    w.MmJustifica()->setPlainText(QStringLiteral("Teste"));
    w.EdAnoIni()->setText(ano);
    w.confirmar();
}

// Name, address, state and IBGE code are valid fixed values, so the refusal can come only from the
// document type, the document or the CEP.
void pessoa(shell::DataModule& dm, const QString& tipo, const QString& doc, const QString& cep)
{
    ui::TFrmPessoaAM w(dm);
    w.inserir();
    escolher(w.CbTipoDoc(), tipo);
    w.EdDoc()->setText(doc);
    w.EdNome()->setText(QStringLiteral("FULANO DE TAL"));
    w.EdEndereco()->setText(QStringLiteral("RUA A, 1"));
    escolher(w.CbUF(), QStringLiteral("PR"));
    w.EdCEP()->setText(cep);
    escolher(w.CbIBGE(), QStringLiteral("4113700"));
    w.confirmar();
}

// Edits the cell in the grid's first row, so the demo's actions table must have at least one row.
// The DataModule parameter is unused.
void acao(shell::DataModule&, ui::TFrmAcao& w, int coluna, const QString& valor)
{
    w.GrdAcao()->item(0, coluna)->setText(valor);
    esperar([] { return false; }, 200); // the grid stores after the edit is done with
}

const std::vector<Caso>& casos()
{
    // Each query selects the columns the matching cases can touch, with a full ordering, so that
    // two snapshots of unchanged data give the same text.
    static const QString orgaos = QStringLiteral("SELECT * FROM PR_ORGAOOFICIAL ORDER BY IDPESSOA, CODIGO");
    static const QString leis = QStringLiteral("SELECT * FROM CAD_LEISDIVERSAS ORDER BY CODLEI");
    static const QString pessoas = QStringLiteral("SELECT TIPODOC, DOC, NOME, CEP FROM PR_PESSOAAM ORDER BY TIPODOC, DOC");
    static const QString acoes = QStringLiteral("SELECT CODACAO, ENVIOTCE, TIPOMOVTCE, CODLEI_DIVERSAS FROM PPA_ACOES ORDER BY 1");
    static const QString vinculos = QStringLiteral("SELECT VINGRUPO, VINCODIGO, VINCODIGO_TCE2 FROM VINCODIGO ORDER BY 1, 2");
    static const QString unidades = QStringLiteral("SELECT SIGLA, TCEMT_COD FROM CADUNIMEDIDA ORDER BY 1");
    // Built once and returned by reference. ValuesIn reads it when the suite is instantiated,
    // before any test runs.
    static const std::vector<Caso> c = {
        {"OrgaoSemEntidade", orgaos, [](shell::DataModule& dm) { orgao(dm, "", "", ""); }, "Entidade TCE"},
        {"OrgaoLeiComLetras", orgaos, [](shell::DataModule& dm) { orgao(dm, "1", "12a", ""); }, "Nº da Lei"},
        {"OrgaoDataImpossivel", orgaos, [](shell::DataModule& dm) { orgao(dm, "1", "", "99/99/9999"); },
         "Data de Início"},
        {"LeiDataImpossivel", leis, [](shell::DataModule& dm) { leiDiversa(dm, "31/02/2017", ""); }, "Data da Lei/Ato"},
        {"LeiAnoComLetras", leis, [](shell::DataModule& dm) { leiDiversa(dm, "05/05/2017", "20x7"); }, "Ano Inicial"},
        {"PessoaCpfCurto", pessoas, [](shell::DataModule& dm) { pessoa(dm, "2", "123", "86010390"); }, "Documento"},
        {"PessoaCnpjErrado", pessoas, [](shell::DataModule& dm) { pessoa(dm, "3", "11222333000100", "86010390"); },
         "Documento"},
        {"PessoaCepComLetras", pessoas, [](shell::DataModule& dm) { pessoa(dm, "4", "123", "8ab0000000"); }, "CEP"},
        {"AcaoMesComLetras", acoes,
         [](shell::DataModule& dm) {
             // The window exists only inside this lambda, so it is destroyed before the test takes
             // its second snapshot.
             ui::TFrmAcao w(dm);
             acao(dm, w, ui::TFrmAcao::EnvioMes, "ab");
         },
         "Envio Mês"},
        {"AcaoMesTreze", acoes,
         [](shell::DataModule& dm) {
             ui::TFrmAcao w(dm);
             acao(dm, w, ui::TFrmAcao::EnvioMes, "13");
         },
         "Envio Mês"},
        {"AcaoTipoComLetras", acoes,
         [](shell::DataModule& dm) {
             ui::TFrmAcao w(dm);
             acao(dm, w, ui::TFrmAcao::TipoMov, "x1");
         },
         "Tipo Mov."},
        {"FonteForaDaTabela", vinculos,
         [](shell::DataModule& dm) {
             ui::TFrmRelacionarFonte w(dm);
             // Puts a code that is absent from the court's table into the first row, then saves
             // the whole grid.
             w.modelo()->definirCodigoTce(0, QStringLiteral("9999999"));
             w.salvar();
         },
         "Código TCE"},
        {"UnidadeForaDaLista", unidades,
         [](shell::DataModule& dm) {
             ui::TFrmRelacMedida w(dm);
             // Changes the TCE code column of the first unit row to a value outside the court's
             // list.
             w.Grade()->item(0, ui::TFrmRelacMedida::CodTce)->setText(QStringLiteral("77"));
             w.salvar();
         },
         "Cód. TCE"},
    };
    return c;
}

// Empty fixture: every case gets its state from the parameter and from the body of the test.
class ValoresRecusados : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(ValoresRecusados, RefusedNamingTheFieldAndNothingStored)
{
    const Caso& caso = GetParam();
    // Works on the shared demo installation, not on a copy. This depends on each refusal storing
    // nothing; a stored row would change what later tests see.
    shell::DataModule dm(test::demoIni());
    const QString antes = conteudo(dm, caso.conferir);
    // Created after the snapshot and before the save, so it records only the messages the save
    // raises and answers any question with Yes.
    test::Caixas caixas;
    caso.salvar(dm);
    // A fatal assertion, so front() below is never reached with an empty list.
    ASSERT_FALSE(caixas.mensagens.empty()) << "refused without a word";
    const QString texto = caixas.mensagens.front().text;
    // Only the first message is checked. The field must appear in double quotes, for example the
    // text must contain "CEP" with its quotes for the PessoaCepComLetras case.
    EXPECT_TRUE(texto.contains(QStringLiteral("\"") + caso.campo + QStringLiteral("\""))) << texto.toStdString();
    // Portuguese, no database or toolkit text.
    for (const char* cru : {"validation error", "is not a valid", "null", "column", "Field"})
        EXPECT_FALSE(texto.contains(QString::fromLatin1(cru), Qt::CaseInsensitive)) << texto.toStdString();
    // Equal text means no row was added, removed or changed in the selected columns.
    EXPECT_EQ(conteudo(dm, caso.conferir), antes);
}

// Uses each case's `nome` as the test name, giving names such as
// Janelas/ValoresRecusados.OrgaoSemEntidade.
INSTANTIATE_TEST_SUITE_P(Janelas, ValoresRecusados, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; });
