// The sent-data window's search boxes fed with apostrophes, injection text,
// wildcards, very long and unencodable text and nothing: every tab shows only
// rows holding the text literally, and marking all of them changes only those.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/Envio.h"
#include "maintenance/ui/EnvioJanela.h"
#include "shell/DataModule.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using maintenance::TabelaEnvio;
using test::TextoRuim;

namespace {

// Runs each test once for every text in textosRuins(), over a copy of the demo database.
class BadInputEnvio : public test::ComCopiaDoDemo<::testing::TestWithParam<TextoRuim>> {
};

TEST_P(BadInputEnvio, EveryTabShowsOnlyRowsHoldingTheTextLiterally)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TFrmEnvio w(*dm);
    for (int i = 0; i < w.abas()->count(); ++i) {
        w.abas()->setCurrentIndex(i);
        // Assumes tab i shows the table at position i of tabelasEnvio().
        const TabelaEnvio t = maintenance::tabelasEnvio()[size_t(i)];
        ui::AbaEnvio* aba = w.aba(t);
        const std::string nomeAba = w.abas()->tabText(i).toStdString();
        // Row count before any filter. The view is a proxy, so its row count is what the user
        // sees.
        const int todas = aba->visao()->rowCount();
        test::colar(aba->EdDescricao(), caso.texto);
        // Compares against what the box holds after pasting, trimmed, since a validator or length
        // limit may have changed the text.
        const QString digitado = aba->EdDescricao()->text().trimmed();
        for (int r = 0; r < aba->visao()->rowCount(); ++r) {
            // Maps the proxy row back to the model row to read the line actually displayed.
            const auto& l = aba->modelo()->linha(aba->visao()->mapToSource(aba->visao()->index(r, 0)).row());
            EXPECT_TRUE(l.descricao.contains(digitado, Qt::CaseInsensitive)) << nomeAba << ": " << l.descricao.toStdString();
        }
        if (caso.tipo == TextoRuim::Vazio) {
            EXPECT_EQ(aba->visao()->rowCount(), todas) << nomeAba;
        } else if (todas > 0) {
            // Any non-empty text must hide at least one row of a tab that has rows; a filter read
            // as a wildcard would show them all.
            EXPECT_LT(aba->visao()->rowCount(), todas) << nomeAba << ": never every row";
        }
        aba->EdDescricao()->clear();

        test::colar(aba->EdCodigo(), caso.texto);
        const QString codigo = aba->EdCodigo()->text().trimmed();
        if (t != TabelaEnvio::Despesas) // the masked category box keeps only digits
            for (int r = 0; r < aba->visao()->rowCount(); ++r) {
                const auto& l = aba->modelo()->linha(aba->visao()->mapToSource(aba->visao()->index(r, 0)).row());
                EXPECT_TRUE(l.codigo.trimmed().startsWith(codigo, Qt::CaseInsensitive)) << nomeAba << ": " << l.codigo.toStdString();
            }
        if (t == TabelaEnvio::Despesas) {
            // The mask keeps only the digits of what was pasted, which may well be a category.
            if (!maintenance::categoriaPreenchida(aba->EdCodigo()->text())) {
                EXPECT_EQ(aba->visao()->rowCount(), todas) << nomeAba;
            }
        } else if (caso.tipo == TextoRuim::Vazio) {
            EXPECT_EQ(aba->visao()->rowCount(), todas) << nomeAba;
        } else {
            // The code filter matches by prefix, and no code begins with any of these texts, so
            // nothing may be shown.
            EXPECT_EQ(aba->visao()->rowCount(), 0) << nomeAba << ": no code holds this text";
        }
        aba->EdCodigo()->clear();
    }
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_P(BadInputEnvio, MarkingAllUnderAFilterStoresOnlyTheRowsShown)
{
    const TextoRuim& caso = GetParam();
    // One account holds the text in its description, not yet sent.
    if (caso.tipo <= TextoRuim::Sublinhado) {
        db::Transaction tra(dm->conexao());
        db::execute(dm->conexao(), tra,
                    "UPDATE CONPLA_TCE SET TITCO = ?, ENVIADO_TCE = 'N' WHERE BALCO = (SELECT MIN(BALCO) FROM CONPLA_TCE)",
                    {QStringLiteral("CONTA ") + caso.texto});
        tra.commit();
    }
    // Snapshot taken before the window opens, compared index by index below; this assumes
    // listarEnvio returns rows in the same order both times.
    const auto antes = maintenance::listarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil);
    ASSERT_FALSE(antes.empty());
    test::Caixas caixas;
    ui::TFrmEnvio w(*dm);
    ui::AbaEnvio* aba = w.aba(TabelaEnvio::PlanoContabil);
    test::colar(aba->EdDescricao(), caso.texto);
    const int mostradas = aba->visao()->rowCount();
    aba->CkMarcarTodos()->click(); // asks, answered Yes
    aba->confirmar();
    const auto depois = maintenance::listarEnvio(dm->conexao(), TabelaEnvio::PlanoContabil);
    ASSERT_EQ(depois.size(), antes.size());
    int mudadas = 0;
    for (size_t i = 0; i < antes.size(); ++i)
        if (depois[i].enviado != antes[i].enviado) {
            ++mudadas;
            EXPECT_TRUE(antes[i].descricao.contains(aba->EdDescricao()->text().trimmed(), Qt::CaseInsensitive))
                << antes[i].descricao.toStdString();
        }
    // Marking all may change no more rows than the filter showed.
    EXPECT_LE(mudadas, mostradas);
    if (caso.tipo == TextoRuim::Vazio) {
        for (const auto& l : depois)
            EXPECT_EQ(l.enviado, "S") << "an empty filter marks every row";
    } else {
        // A non-empty filter must leave at least one row unchanged, so marking can never reach
        // every row.
        EXPECT_LT(mudadas, int(antes.size()));
    }
    if (caso.tipo <= TextoRuim::Sublinhado) {
        EXPECT_EQ(mudadas, 1) << "the account holding the text, and only it";
    }
}

BAD_INPUT_CASOS(BadInputEnvio);

} // namespace
