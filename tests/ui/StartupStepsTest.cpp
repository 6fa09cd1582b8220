/*
 * Checks the start-up steps against a test database, with Registro as the observer that records
 * what the steps report. executar runs the whole sequence. It warns when a funding code lacks its
 * VINCODIGO_TCE2, normalises CADLIC.ENVIOTCE and calls the atualizarGerenciaSequencias hook.
 * corrigirRecibosDesconto fixes paid, discounted payment orders whose receipt has no credit order,
 * reporting six steps through a wait window. It leaves no DTPAG_TEMP column on ORDPAG afterwards,
 * and with nothing to fix it reports nothing and returns false.
 */
#include "support/TestDatabase.h"
#include "db/Statement.h"
#include "shell/StartupSteps.h"
#include <gtest/gtest.h>

using namespace vestra;

namespace {

// Records each observer call: start and end become "inicio" and "fim", and each warning becomes
// caption|text. It also keeps the wait window's two texts, the announced step count and the steps
// actually made.
struct Registro : shell::StartupObserver {
    QStringList eventos;
    // total starts at -1, so a missing waitStarted call cannot be taken for a count of zero.
    int total = -1, passos = 0;
    QString aviso, titulo;
    void waitStarted(const QString& a, const QString& t, int n) override
    {
        eventos << "inicio";
        aviso = a;
        titulo = t;
        total = n;
    }
    void waitStep() override { ++passos; }
    void waitFinished() override { eventos << "fim"; }
    void warning(const QString& c, const QString& t) override { eventos << c + "|" + t; }
};

class StartupStepsTest : public ::testing::Test {
protected:
    test::TestDatabase db;

    // Counts DTPAG_TEMP columns of one table in Firebird's RDB$RELATION_FIELDS. The table
    // condition keeps a column of the same name on another table from being counted.
    int colunasTemporarias(const QString& tabela)
    {
        return db.query("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'DTPAG_TEMP' AND "
                        "RDB$RELATION_NAME = ?",
                        {tabela})
            .front()
            .toInt(0);
    }
    // One payment order with a discount, paid, and a receipt of its instalment
    // without credit order: the case the correction is for.
    void reciboPendente()
    {
        // Order 10 has a time with seconds, so the test can see the date kept to the second. Order
        // 11 is unpaid ('N') with no instalment, so it must stay as it is.
        db.exec("INSERT INTO ORDPAG (ORDPG, DTPAG, DESCO, ANULA, COMP) VALUES (10, '2017-03-15 10:20:30', 5, 0, 'S')");
        db.exec("INSERT INTO ORDPAG (ORDPG, DTPAG, DESCO, ANULA, COMP) VALUES (11, '2017-04-01', 5, 0, 'N')");
        // Instalment 1 of order 10 and a receipt for it whose ORDCRE is null.
        db.exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (10, 7, 1)");
        db.exec("INSERT INTO RECEIT (NLANC, PKEMP, NUMSUB, ORDCRE) VALUES (1, 7, 1, NULL)");
    }
};

} // namespace

TEST_F(StartupStepsTest, WarnsOnlyWhenAFundingCodeLacksItsCourtSource)
{
    struct Caso { const char* tce2; bool aviso; };
    // The first row always has source '1000', so only the second row decides. A filled code gives
    // no warning; null and empty text both do.
    const Caso casos[] = {{"1001", false}, {nullptr, true}, {"", true}};
    int n = 0;
    for (const Caso& c : casos) {
        db.exec("DELETE FROM VINCODIGO");
        // ++n gives the first row a new code number in each round.
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('01', ?, '1000')", {QString::number(++n)});
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE2) VALUES ('01', 'X', ?)",
                {c.tce2 ? QVariant(QString::fromLatin1(c.tce2)) : QVariant()});
        // A fresh StartupSteps and a fresh observer for each case.
        shell::StartupSteps passos(db.attachment());
        Registro r;
        passos.executar(r);
        const QString esperado = shell::StartupSteps::avisoCodigosCaption() + "|" + shell::StartupSteps::avisoCodigosTexto();
        EXPECT_EQ(r.eventos.contains(esperado), c.aviso) << (c.tce2 ? c.tce2 : "NULL");
    }
    EXPECT_EQ(shell::StartupSteps::avisoCodigosTexto(),
              QString::fromUtf8("Existe(m) código(s) de aplicação não relacionado com a fonte do TCE"));
}

TEST_F(StartupStepsTest, NothingPendingShowsNoWaitWindowAndAddsNoColumn)
{
    db.exec("INSERT INTO ORDPAG (ORDPG, DTPAG, DESCO, ANULA, COMP) VALUES (10, '2017-03-15', 5, 0, 'S')");
    shell::StartupSteps passos(db.attachment());
    Registro r;
    // A discounted order with no instalment or receipt leaves nothing to fix: the call returns
    // false, opens no wait window and adds no column.
    EXPECT_FALSE(passos.corrigirRecibosDesconto(r));
    EXPECT_TRUE(r.eventos.isEmpty());
    EXPECT_EQ(colunasTemporarias("ORDPAG"), 0);
}

TEST_F(StartupStepsTest, DiscountCorrectionKeepsDatesAndMarksAndDropsItsColumn)
{
    reciboPendente();
    shell::StartupSteps passos(db.attachment());
    Registro r;
    ASSERT_TRUE(passos.corrigirRecibosDesconto(r));
    EXPECT_EQ(r.eventos, (QStringList{"inicio", "fim"}));
    // Six steps are announced and six are made, with the texts below as the wait window's message
    // and title.
    EXPECT_EQ(r.total, 6);
    EXPECT_EQ(r.passos, 6);
    EXPECT_EQ(r.aviso, QString::fromUtf8("Ordem de Crédito de Receita de Desconto de Ordem de Pagamento."));
    EXPECT_EQ(r.titulo, QString::fromUtf8("Aguarde: Atualizando sequência de dados. Essa atualização pode demorar alguns minutos."));
    const auto rows = db.query("SELECT ORDPG, DTPAG, COMP FROM ORDPAG ORDER BY ORDPG");
    ASSERT_EQ(rows.size(), 2u);
    // The paid order keeps its date to the second and its 'S' mark.
    EXPECT_EQ(rows[0].timestamp(1), QDateTime(QDate(2017, 3, 15), QTime(10, 20, 30)));
    EXPECT_EQ(rows[0].text(2), "S");
    EXPECT_EQ(rows[1].text(2), "N"); // an order that was not paid is left alone
    EXPECT_EQ(colunasTemporarias("ORDPAG"), 0);
}

TEST_F(StartupStepsTest, ColumnOfTheSameNameElsewhereOrLeftBehindDoesNotStopTheCorrection)
{
    reciboPendente();
    // Another table's column of that name must not be taken for ORDPAG's...
    db.attachment().executeImmediate("ALTER TABLE RECEIT ADD DTPAG_TEMP TIMESTAMP");
    Registro r;
    ASSERT_TRUE(shell::StartupSteps(db.attachment()).corrigirRecibosDesconto(r));
    EXPECT_EQ(colunasTemporarias("ORDPAG"), 0);
    EXPECT_EQ(colunasTemporarias("RECEIT"), 1);

    // ...and one left in ORDPAG by an interrupted start-up is reused and dropped.
    db.attachment().executeImmediate("ALTER TABLE ORDPAG ADD DTPAG_TEMP TIMESTAMP");
    // A column already in ORDPAG is used and then dropped, and order 10 keeps its 'S'.
    Registro r2;
    ASSERT_TRUE(shell::StartupSteps(db.attachment()).corrigirRecibosDesconto(r2));
    EXPECT_EQ(colunasTemporarias("ORDPAG"), 0);
    EXPECT_EQ(db.query("SELECT COMP FROM ORDPAG WHERE ORDPG = 10").front().text(0), "S");
}

TEST_F(StartupStepsTest, ProcurementSendMarksAreNormalised)
{
    struct Caso { int numlic; QVariant antes; QVariant depois; };
    // The expected mapping: 'N' becomes empty, 'S' becomes "00", "03" is kept, null stays null and
    // empty stays empty.
    const std::vector<Caso> casos = {{1, "N", ""}, {2, "S", "00"}, {3, "03", "03"}, {4, QVariant(), QVariant()}, {5, "", ""}};
    for (const Caso& c : casos)
        db.exec("INSERT INTO CADLIC (NUMLIC, ENVIOTCE) VALUES (?, ?)", {c.numlic, c.antes});
    bool chamou = false;
    shell::StartupSteps passos(db.attachment());
    // Replacing the hook shows that executar calls it, without running the real sequence update.
    passos.atualizarGerenciaSequencias = [&] { chamou = true; };
    Registro r;
    passos.executar(r);
    EXPECT_TRUE(chamou);
    for (const Caso& c : casos) {
        const auto row = db.query("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = ?", {c.numlic}).front();
        if (c.depois.isNull())
            EXPECT_TRUE(row.isNull(0)) << c.numlic;
        else
            EXPECT_EQ(row.text(0), c.depois.toString()) << c.numlic;
    }
}
