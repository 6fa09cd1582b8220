// The laws windows' boxes fed with apostrophes, injection text, wildcards,
// very long and unencodable text and nothing: the registry's filters take the
// text literally, and the various laws are stored as typed or not at all.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"
#include "maintenance/ui/LeiAtoJanela.h"
#include "maintenance/ui/LeiDiariasJanela.h"
#include "maintenance/ui/LeisDiversasJanela.h"
#include "shell/DataModule.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using test::TextoRuim;

namespace {

// This fixture is parameterised over the bad-text cases. Its base supplies dm, pasta, exec and
// consulta.
class BadInputLeis : public test::ComCopiaDoDemo<::testing::TestWithParam<TextoRuim>> {
protected:
    // The whole table as text, to prove a refused store changed nothing.
    QStringList leisDiversas()
    {
        QStringList out;
        // Rows are ordered by CODLEI, so two snapshots compare equal only if no row was added or
        // changed.
        for (const auto& r : consulta("SELECT CODLEI, LEI, VEICPUB, JUSTIFICA, DESCR_ANEXO FROM CAD_LEISDIVERSAS ORDER BY CODLEI"))
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4));
        return out;
    }

};

TEST_P(BadInputLeis, RegistryFiltersShowOnlyTheActTypedLiterally)
{
    const TextoRuim& caso = GetParam();
    test::Caixas caixas;
    ui::TFrmLeiAto w(*dm);
    const int todas = w.visao()->rowCount();
    // More than four acts are needed so that the four planted numbers below still leave rows that
    // must not match.
    ASSERT_GT(todas, 4);
    // Four acts hold the bad texts as their number.
    const QStringList literais = {QString::fromUtf8("D'Ávila"), QStringLiteral("' OR 1=1 --"), QStringLiteral("%"),
                                  QStringLiteral("_")};
    // The acts with CODIGO 1 to 4 each get one literal as their number. Case types up to
    // Sublinhado then each have exactly one row to find.
    for (int i = 0; i < literais.size(); ++i)
        exec("UPDATE PR_LEIATO SET KOVA_LEIATO = ? WHERE CODIGO = ?", {literais[i], i + 1});
    w.cancelar(); // reads the registry again
    // Updating numbers adds no rows, so the reloaded count must equal the earlier one.
    ASSERT_EQ(w.visao()->rowCount(), todas);

    test::colar(w.EdKovaLeiAto(), caso.texto);
    w.pesquisar();
    // The box's text is read back after pasting, because the box may have cut or refused what was
    // pasted.
    const QString digitado = w.EdKovaLeiAto()->text().trimmed();
    // Every row left in the view must hold exactly the typed number. When the box is empty the
    // loop does not run.
    for (int r = 0; r < w.visao()->rowCount() && !digitado.isEmpty(); ++r)
        EXPECT_EQ(w.linhaDaGrade(r).KOVA_LEIATO.trimmed().toStdString(), digitado.toStdString());
    if (caso.tipo == TextoRuim::Vazio) {
        EXPECT_EQ(w.visao()->rowCount(), todas);
    } else if (caso.tipo <= TextoRuim::Sublinhado) {
        EXPECT_EQ(w.visao()->rowCount(), 1) << "the act holding the text, and only it";
    } else {
        EXPECT_EQ(w.visao()->rowCount(), 0);
    }

    w.EdKovaLeiAto()->clear();
    // The same case goes into the code box, with the number box already cleared so it does not
    // filter.
    test::colar(w.EdKovaCodigo(), caso.texto);
    w.pesquisar();
    // The code box takes digits only: pasted text is refused and filters nothing.
    EXPECT_TRUE(w.EdKovaCodigo()->text().isEmpty());
    EXPECT_EQ(w.visao()->rowCount(), todas);
    EXPECT_TRUE(caixas.mensagens.empty()) << caixas.textos().join('|').toStdString();
}

TEST_P(BadInputLeis, VariousLawIsStoredAsTypedOrRefusedWithNothingChanged)
{
    const TextoRuim& caso = GetParam();
    // This snapshot is compared after a refused store.
    const QStringList antes = leisDiversas();
    ui::TFrmLeisDiversas w(*dm);
    test::Caixas caixas;
    w.incluir();
    test::colar(w.EdLei(), caso.texto);
    // A fixed valid date keeps the date from being the reason for a refusal.
    w.EdDtLei()->setText("05/05/2017");
    test::colar(w.EdVeicPub(), caso.texto);
    w.MmJustifica()->setPlainText(caso.texto);
    test::colar(w.EdDescrAnexo(), caso.texto);
    const QString lei = w.EdLei()->text().trimmed();
    // The number box is limited to its column's 12 characters, so a long case arrives already cut.
    EXPECT_LE(lei.size(), 12) << "the box holds no more than its column";
    const bool gravou = w.confirmar();
    if (caso.gravavel(300)) {
        ASSERT_TRUE(gravou) << caixas.textos().join('|').toStdString();
        // The stored row is found by the CODLEI of the window's current law after saving.
        const auto r = consulta("SELECT LEI, VEICPUB, JUSTIFICA, DESCR_ANEXO FROM CAD_LEISDIVERSAS WHERE CODLEI = ?",
                                {*w.leis()[size_t(w.atual())].CODLEI});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].text(0), lei);
        EXPECT_EQ(r[0].text(1), w.EdVeicPub()->text());
        EXPECT_EQ(r[0].text(2), caso.texto) << "the justification keeps every character";
        EXPECT_EQ(r[0].text(3), w.EdDescrAnexo()->text());
        // A successful store adds exactly one row to the table.
        EXPECT_EQ(leisDiversas().size(), antes.size() + 1);
    } else {
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(w.editando());
        // Exactly one message explains the refusal. It either names the unencodable character or
        // reports the missing law number.
        ASSERT_EQ(caixas.mensagens.size(), 1u) << caixas.textos().join('|').toStdString();
        if (caso.tipo == TextoRuim::ForaDoCodigo) {
            EXPECT_TRUE(test::falaDoCaractere(caixas.textos())) << caixas.textos().join('|').toStdString();
        } else {
            EXPECT_EQ(caixas.mensagens[0].text, QString::fromUtf8("Campo Número da Lei Obrigatório!"));
        }
        EXPECT_EQ(leisDiversas(), antes);
        // Cancelling leaves edit mode, so the window is not left mid-insert.
        w.cancelar();
    }

    // The engine alone refuses a number longer than its column.
    maintenance::LeiDiversa longa;
    // Thirteen nines is one character over the 12-character column. The validator alone must
    // refuse it and quote both numbers.
    longa.LEI = QString(13, QChar('9'));
    longa.DTLEI = QDate(2017, 5, 5);
    longa.JUSTIFICA = QStringLiteral("x");
    EXPECT_EQ(maintenance::validarLeiDiversa(longa), QString::fromUtf8("O campo Lei/Ato aceita no máximo 12 caracteres; foram informados 13."));
}

TEST_P(BadInputLeis, PerDiemLawIsSavedAsTypedOrRefusedWithTheFileUnchanged)
{
    const TextoRuim& caso = GetParam();
    const QString arquivo = pasta.filePath(QStringLiteral("LeiDiarias2013.xml"));
    // One existing law is written first, so the file has a prior content to compare bytes against.
    maintenance::LeiDiaria antiga;
    antiga.Lei = QStringLiteral("45");
    antiga.AnoLei = QStringLiteral("2016");
    antiga.TipoLei = QStringLiteral("1 - Autorização de Diária");
    antiga.TipoDocumento = QStringLiteral("3 - Decreto");
    maintenance::gravarLeiDiarias(arquivo, {antiga});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's bytes before editing are kept to prove a refused save leaves the file untouched.
    const QByteArray antes = f.readAll();
    f.close();

    test::Caixas caixas;
    ui::TFrmLeiDiarias w(arquivo);
    // A new line follows the existing law, so it is grid row 1 while row 0 holds the old law.
    w.novaLinha();
    // The cell's editor holds ten characters of a number.
    const QString numero = caso.tipo == TextoRuim::ForaDoCodigo ? QString::fromUtf8("12/漢字✓") : caso.texto.left(10);
    const QStringList valores = {numero, "2017", "", "", numero, "2017", "1 - Lei Ordinária", "1 - Autorização de Diária"};
    for (int c = 0; c < valores.size(); ++c)
        w.Grade()->item(1, c)->setText(valores[c]);
    const bool salvou = w.salvar();
    if (caso.tipo == TextoRuim::ForaDoCodigo) {
        EXPECT_FALSE(salvou);
        EXPECT_TRUE(test::falaDoCaractere(caixas.textos())) << caixas.textos().join('|').toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must be byte-for-byte what it was before the refused save.
        EXPECT_EQ(f.readAll(), antes) << "the file is left as it was";
    } else {
        ASSERT_TRUE(salvou) << caixas.textos().join('|').toStdString();
        const auto leis = maintenance::lerLeiDiarias(arquivo);
        // The old law plus the new one gives two entries, with the new one second.
        ASSERT_EQ(leis.size(), 2u);
        EXPECT_EQ(leis[1].Lei, numero);
        EXPECT_EQ(leis[1].NumeroAto, numero);
    }
}

BAD_INPUT_CASOS(BadInputLeis);

} // namespace
