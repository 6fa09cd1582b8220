// The maintenance windows' boxes that store text, fed with apostrophes,
// injection text, wildcards, very long and unencodable text and nothing: the
// row holds exactly what the box showed, or the window says why it refused
// and the row is as it was.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/Envio.h"
#include "maintenance/ui/EntidadeJanela.h"
#include "maintenance/ui/TFrmOrgaoOficial.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using test::TextoRuim;

namespace {

// This fixture is parameterised over the bad-text cases and runs on the base's database, reached
// through dm and consulta.
class BadInputManutencao : public test::ComCopiaDoDemo<::testing::TestWithParam<TextoRuim>> {
protected:
    // Every row of a table as text, to prove a refused store changed nothing.
    QStringList tabela(const QString& sql)
    {
        QStringList out;
        for (const auto& r : consulta(sql)) {
            QStringList campos;
            for (int i = 0; i < r.columnCount(); ++i)
                campos << (r.isNull(i) ? QStringLiteral("<null>") : r.text(i));
            out << campos.join('|');
        }
        return out;
    }
};

TEST_P(BadInputManutencao, EntityStoresTheBoxesAsShownOrRefusesWithTheReason)
{
    const TextoRuim& caso = GetParam();
    const QString todas = QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    const QStringList antes = tabela(todas);
    test::Caixas caixas;
    ui::TFrmEntidade w(*dm);
    // The window enters alter mode on its entity before the boxes are filled.
    w.BtnAlterar()->click();
    const QStringList campos = {"ENDERECO", "BAIRRO", "NOME_AUTORID", "EMAIL_AUTORID", "FILIACAO_AUTORID", "CARGO_AUTORID"};
    for (const QString& c : campos) {
        ASSERT_NE(w.edit(c), nullptr) << c.toStdString();
        test::colar(w.edit(c), caso.texto);
    }
    const bool gravou = w.confirmar();
    // Only unencodable text is refused here. The window must stay in edit mode, name the
    // character, and store nothing.
    if (caso.tipo == TextoRuim::ForaDoCodigo) {
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(w.emEdicao());
        EXPECT_TRUE(test::falaDoCaractere(caixas.textos())) << caixas.textos().join('|').toStdString();
        EXPECT_EQ(tabela(todas), antes) << "nothing of the edit is stored";
        return;
    }
    ASSERT_TRUE(gravou) << caixas.textos().join('|').toStdString();
    // The columns are selected in campos order, so column i of the result matches campos[i].
    const auto r = consulta(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = 1").arg(campos.join(", ")));
    ASSERT_EQ(r.size(), 1u);
    for (int i = 0; i < campos.size(); ++i) {
        const QString mostrado = w.edit(campos[i])->text().trimmed();
        // A box shown empty may be stored as null or as blank. Either is accepted.
        if (mostrado.isEmpty()) {
            EXPECT_TRUE(r[0].isNull(i) || r[0].text(i).trimmed().isEmpty()) << campos[i].toStdString();
        } else {
            // Values are compared trimmed, against what the box showed rather than what was
            // pasted, since the box may have cut it.
            EXPECT_EQ(r[0].text(i).trimmed(), mostrado) << campos[i].toStdString();
        }
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();

    // The engine alone refuses a value longer than its column, naming it.
    const auto lidas = maintenance::listarEntidadesConfig(dm->conexao());
    ASSERT_FALSE(lidas.empty());
    maintenance::EntidadeConfig editada = lidas.front();
    // An address of 61 characters is one over the 60-character column.
    editada.valores[QStringLiteral("ENDERECO")] = QString(61, QChar('R'));
    const QStringList antesLonga = tabela(todas);
    try {
        // The store must throw. If it returns, the test fails.
        maintenance::gravarEntidade(dm->conexao(), lidas.front(), editada);
        ADD_FAILURE() << "stored a value longer than its column";
    } catch (const maintenance::EnvioError& e) {
        EXPECT_EQ(e.texto(), QString::fromUtf8("O campo ENDERECO aceita no máximo 60 caracteres; foram informados 61."));
    }
    // The refused engine store must leave every row as it was before it.
    EXPECT_EQ(tabela(todas), antesLonga);
}

TEST_P(BadInputManutencao, PublicationBodyStoresTheNotesAsTypedOrRefusesWithTheReason)
{
    const TextoRuim& caso = GetParam();
    const QString todas = QStringLiteral("SELECT * FROM PR_ORGAOOFICIAL ORDER BY IDPESSOA, CODIGO");
    const QStringList antes = tabela(todas);
    test::Caixas caixas;
    ui::TFrmOrgaoOficial w(*dm);
    w.inserir();
    w.EdIdPessoa()->setText("1701");
    w.EdCodif()->setText("96001");
    w.CbTipo()->setCurrentIndex(4); // no law needed
    test::colar(w.EdObs(), caso.texto);
    test::colar(w.EdMotivoBaixa(), caso.texto);
    w.confirmar();
    // An empty case also stores. Both notes must then hold caso.texto exactly, not trimmed, and
    // exactly one row is added.
    if (caso.gravavel(250) || caso.tipo == TextoRuim::Vazio) {
        EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
        EXPECT_FALSE(w.emEdicao());
        const auto r = consulta("SELECT OBS, MOTIVOBAIXA FROM PR_ORGAOOFICIAL WHERE CODIF = 96001");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].text(0), caso.texto);
        EXPECT_EQ(r[0].text(1), caso.texto);
        EXPECT_EQ(tabela(todas).size(), antes.size() + 1);
    } else {
        // A refusal shows exactly one message captioned "Aviso" and keeps the typed text in edit
        // mode.
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
        EXPECT_EQ(caixas.mensagens[0].caption, "Aviso");
        if (caso.tipo == TextoRuim::ForaDoCodigo) {
            EXPECT_TRUE(test::falaDoCaractere(caixas.textos()));
        } else {
            // The quoted 300 is the length of the text in the only case that reaches this branch
            // besides the unencodable one.
            EXPECT_EQ(caixas.mensagens[0].text,
                      QString::fromUtf8("O campo Observação aceita no máximo 250 caracteres; foram informados 300."));
        }
        EXPECT_TRUE(w.emEdicao()) << "what was typed stays on screen";
        EXPECT_EQ(tabela(todas), antes);
    }
}

BAD_INPUT_CASOS(BadInputManutencao);

} // namespace
