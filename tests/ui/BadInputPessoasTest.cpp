// The people registry's boxes fed with apostrophes, injection text, wildcards,
// very long and unencodable text and nothing: what is stored is what was
// typed or nothing at all, and every search takes the text literally.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/ui/LocPessoaAMJanela.h"
#include "maintenance/ui/PessoaAMJanela.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::Pessoa;
using test::TextoRuim;

namespace {

// Names and addresses that hold each bad text literally, so a search for it
// has something to find.
const QStringList kPlantados = {QString::fromUtf8("D'Ávila Comércio"), QStringLiteral("Loja 100% Ltda"),
                                QStringLiteral("Rede_Norte"), QStringLiteral("Texto ' OR 1=1 -- fim")};

// Unlike the other fixtures, this one builds its own empty installation in a temporary folder. It
// plants only the rows its tests need.
class BadInputPessoas : public ::testing::TestWithParam<TextoRuim> {
protected:
    void SetUp() override
    {
        // The installation goes under m_dir, which is declared first, so it is destroyed after dm
        // and the installation.
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        dm = std::make_unique<shell::DataModule>(m_inst.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4113700, 'LONDRINA', 'PR')");
        // CARLOS SILVA (type 2, document 52998224725) is the existing person the change test
        // edits.
        exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO) "
             "VALUES (2, '52998224725', 'CARLOS SILVA', 'RUA A, 1', 4113700, 'PR', '86010390', 'N')");
        // Each planted text becomes a person of type 4 with document 900+i, name and address. It
        // also becomes a supplier with code i+1, whose rows the import search lists as candidates.
        for (int i = 0; i < kPlantados.size(); ++i) {
            exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO) "
                 "VALUES (4, ?, ?, ?, 4113700, 'PR', '86010390', 'N')",
                 {QString::number(900 + i), kPlantados[i], kPlantados[i]});
            exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
                 "VALUES (?, ?, ?, 2, 'RUA X, 9', '81200-100', 'PR', '4113700')",
                 {i + 1, kPlantados[i], QStringLiteral("713.508.246-0%1").arg(i)});
        }
    }
    // Each statement runs in its own transaction and is committed at once.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra, sql, p);
        tra.commit();
    }
    std::vector<Pessoa> pessoas() { return maintenance::listarPessoas(dm->conexao()); }
    // This does a linear search over a fresh listing. It returns nullopt when no person has that
    // type and document.
    std::optional<Pessoa> pessoa(int tipodoc, const QString& doc)
    {
        for (const Pessoa& p : pessoas())
            if (p.TIPODOC == tipodoc && p.DOC == doc)
                return p;
        return std::nullopt;
    }
    static void escolher(QComboBox* cb, const QString& texto)
    {
        // The first item whose text starts with the given text is chosen.
        const int i = cb->findText(texto, Qt::MatchStartsWith);
        // A fatal assertion here fails the test but returns only from this helper. The caller goes
        // on running.
        ASSERT_GE(i, 0) << texto.toStdString();
        cb->setCurrentIndex(i);
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    std::unique_ptr<shell::DataModule> dm;
};

TEST_P(BadInputPessoas, NameAndAddressAreStoredAsTypedOrRefusedWithNothingChanged)
{
    const TextoRuim& caso = GetParam();
    const auto antes = pessoas();
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;

    // A new person.
    w.inserir();
    escolher(w.CbTipoDoc(), "4");
    // Type 4 with document 123 matches no planted person, whose documents run from 900.
    w.EdDoc()->setText("123");
    test::colar(w.EdNome(), caso.texto);
    test::colar(w.EdEndereco(), caso.texto);
    escolher(w.CbUF(), "PR");
    w.EdCEP()->setText("86010390");
    escolher(w.CbIBGE(), "4113700");
    // The boxes hold no more than their columns: what the user sees is what is stored.
    const QString nome = w.EdNome()->text().trimmed();
    const QString endereco = w.EdEndereco()->text().trimmed();
    EXPECT_LE(nome.size(), 100);
    EXPECT_LE(endereco.size(), 250);
    const bool gravou = w.confirmar();
    if (caso.gravavel(300)) {
        ASSERT_TRUE(gravou) << caixas.textos().join('|').toStdString();
        const auto p = pessoa(4, "123");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->NOME, nome);
        EXPECT_EQ(p->ENDERECO, endereco);
        EXPECT_EQ(pessoas().size(), antes.size() + 1);
    } else {
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(w.editando());
        ASSERT_FALSE(caixas.mensagens.empty());
        if (caso.tipo == TextoRuim::ForaDoCodigo) {
            EXPECT_TRUE(test::falaDoCaractere(caixas.textos())) << caixas.textos().join('|').toStdString();
        } else {
            // The last message is checked because the address is validated after the name.
            EXPECT_EQ(caixas.mensagens.back().text, QString::fromUtf8("Endereço não pode ser vazio"));
        }
        // A refused insert leaves the whole person list equal to the snapshot.
        EXPECT_EQ(pessoas(), antes);
        w.cancelar();
    }

    // An existing person changed.
    caixas.mensagens.clear();
    ASSERT_TRUE(w.posicionar({2, "52998224725"}));
    w.alterar();
    test::colar(w.EdNome(), caso.texto);
    const bool alterou = w.confirmar();
    const auto carlos = pessoa(2, "52998224725");
    ASSERT_TRUE(carlos);
    if (caso.gravavel(300)) {
        EXPECT_TRUE(alterou);
        EXPECT_EQ(carlos->NOME, w.EdNome()->text().trimmed());
    } else {
        EXPECT_FALSE(alterou);
        EXPECT_EQ(carlos->NOME, "CARLOS SILVA") << "a refused change leaves the row as it was";
        EXPECT_FALSE(caixas.mensagens.empty());
    }
    // Engine alone: a value longer than its column is refused, never cut.
    Pessoa longa = *carlos;
    // 101 characters is one over Nome's 100. The validator reports both numbers, and the engine
    // update throws instead of cutting.
    longa.NOME = QString(101, QChar('N'));
    EXPECT_EQ(maintenance::validarPessoa(longa), QString::fromUtf8("O campo Nome aceita no máximo 100 caracteres; foram informados 101."));
    EXPECT_THROW(maintenance::alterarPessoa(dm->conexao(), {2, "52998224725"}, longa), maintenance::PessoaAMError);
    // After the throw, the stored name must still be the one read before.
    EXPECT_EQ(pessoa(2, "52998224725")->NOME, carlos->NOME);
}

TEST_P(BadInputPessoas, SearchWindowShowsOnlyLiteralMatches)
{
    const TextoRuim& caso = GetParam();
    const auto todas = pessoas();
    // The search window filters a list handed to it in memory, not the database.
    ui::TFrmLocPessoaAM loc(todas);
    for (const QString& por : {QStringLiteral("Nome"), QString::fromUtf8("Endereço"), QStringLiteral("Documento Nº"),
                              QStringLiteral("CEP")}) {
        escolher(loc.CbLocalizarPor(), por);
        test::colar(loc.EdTexto(), caso.texto);
        const QString digitado = loc.EdTexto()->text();
        // Every row still visible must contain the typed text, ignoring case, in the column the
        // search mode picks.
        for (int r = 0; r < loc.linhasVisiveis(); ++r) {
            const Pessoa& p = loc.pessoaDaGrade(r);
            const QString valor = por == "Nome" ? p.NOME : por.startsWith("End") ? p.ENDERECO : por == "CEP" ? p.CEP : p.DOC;
            EXPECT_TRUE(valor.contains(digitado, Qt::CaseInsensitive)) << por.toStdString() << ": " << valor.toStdString();
        }
        if (caso.tipo == TextoRuim::Vazio) {
            EXPECT_EQ(loc.linhasVisiveis(), int(todas.size()));
        }
        if (caso.tipo != TextoRuim::Vazio) {
            // Any non-empty case must hide at least one row, so injection text never lists
            // everyone.
            EXPECT_LT(loc.linhasVisiveis(), int(todas.size())) << por.toStdString() << ": never every row";
        }
        // Cases up to Sublinhado are held literally in a planted name, so a name search finds at
        // least that row.
        if (por == "Nome" && caso.tipo <= TextoRuim::Sublinhado) {
            EXPECT_GE(loc.linhasVisiveis(), 1) << "the row holding the text is found";
        }
    }
}

TEST_P(BadInputPessoas, ImportSearchBoxesTakeTheTextLiterally)
{
    const TextoRuim& caso = GetParam();
    ui::TFrmPessoaAM w(*dm);
    test::Caixas caixas;
    // Choosing the DE origin fills the candidate list from the planted suppliers, one per text.
    w.origem(maintenance::Origem::DE)->setChecked(true);
    const auto& cs = w.candidatos()->candidatos();
    ASSERT_EQ(cs.linhas.size(), size_t(kPlantados.size()));
    test::colar(w.EdPesqNome(), caso.texto);
    int esperadas = 0;
    for (const auto& c : cs.linhas)
        esperadas += caso.casaLiteral(c.NOME) ? 1 : 0;
    EXPECT_EQ(w.candidatosVisiveis(), esperadas);
    if (caso.tipo <= TextoRuim::Sublinhado) {
        EXPECT_EQ(w.candidatosVisiveis(), 1);
    }
    // The name filter is cleared, so the document box alone decides what shows.
    w.limparPesquisa();
    test::colar(w.EdPesqDoc(), caso.texto);
    // The document box is read back after pasting, because it may have refused the pasted text.
    const QString doc = w.EdPesqDoc()->text();
    esperadas = 0;
    for (const auto& c : cs.linhas)
        esperadas += (doc.isEmpty() || c.CNPJCREDOR.startsWith(doc)) ? 1 : 0;
    EXPECT_EQ(w.candidatosVisiveis(), esperadas);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

BAD_INPUT_CASOS(BadInputPessoas);

} // namespace
