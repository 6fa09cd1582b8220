// Accounting document fixes: the sequences of the liquidations of processed
// remainders (typed, searched and copied from the previous exercise) and the
// financial document types and numbers of transfers, cheques and revenues.
#include "db/DbError.h"
#include "db/Decimal.h"
#include "maintenance/DocumentosContabeis.h"
#include "support/CliRunner.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Remainders of 2016 in the 2017 database, each pointing at a liquidation of
// the 2016 database: 1 unpaid there, 2 fully paid, 3 a reversal, 4 missing,
// 5 unpaid with a sequence already typed here.
void remaindersAtual(const std::function<void(const char*)>& exec)
{
    // Takes an exec callback so the same rows can go through the fixture's database or, in the CLI
    // test, through a plain attachment to an installation's database.
    exec("INSERT INTO CADCLI (MEXER) VALUES ('2017')");
    exec("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (1, 1701)");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, PODER, ORGAO, UNIDADE) VALUES (50, 1, 'S', '321100000', 'S', '1', '02', '01')");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (51, 1, 'S', '321100000', 'N')");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (52, 1, 'N', '321100000', 'S')");
    // PKEMPR points at the remainder's commitment in the previous database (700, 701); the *_ANT
    // codes feed the local, functional and category searches.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT, CFPRO_ANT, CATEC_ANT) VALUES (10, 100, 50, '2016', 700, '020100', '04.122.0001.2001.0000', '3.3.90.30.00')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, PKEMPR, CODLO_ANT, CFPRO_ANT) VALUES (11, 101, 50, '2015', 701, '030100', '10.301.0002.2010.0000')");
    // Not listed: a line not of processed remainders, budgetary, no year of origin.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO) VALUES (12, 102, 51, '2016')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO) VALUES (13, 103, 52, '2016')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (14, 104, 50)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, ANO_RESTO, NPROCLIQUID) VALUES (15, 105, 51, '2016', 'S')");
    // Current liquidations: 10.1 to 10.4 point at previous liquidations 1, 2, 3 and 9 of 700. 11.1
    // already has sequence 77, 11.2 has a negative value, and 15.1 has no previous liquidation
    // number.
    const char* liq = "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, NUMSUBR, LIQSEQ_ORDCRONOL, PRODU) VALUES ";
    for (const char* v : {"(10, 1, '2017-01-10', 100, 1, NULL, 'MATERIAL')", "(10, 2, '2017-01-11', 100, 2, NULL, 'X')",
                          "(10, 3, '2017-01-12', 100, 3, NULL, 'X')", "(10, 4, '2017-01-13', 100, 9, NULL, 'X')",
                          "(11, 1, '2017-02-01', 100, 1, 77, 'X')", "(11, 2, '2017-02-02', -100, 1, NULL, 'X')",
                          "(12, 1, '2017-02-02', 100, 1, NULL, 'X')", "(13, 1, '2017-02-02', 100, 1, NULL, 'X')",
                          "(14, 1, '2017-02-02', 100, 1, NULL, 'X')", "(15, 1, '2017-03-02', 100, NULL, NULL, 'X')"})
        exec((QByteArray(liq) + v).constData());
}

void liquidacoesAnteriores(const std::function<void(const char*)>& exec)
{
    // Previous exercise: 700.1 is paid 40 of 100, 700.2 is paid in full, 700.3 carries NUMSUBA 1,
    // 701.1 is unpaid, and 701.2 is dated 2015. The sequences 501 to 602 are what the update
    // copies.
    exec("INSERT INTO CADCLI (MEXER) VALUES ('2016')");
    exec("INSERT INTO DESPES (PKEMP) VALUES (700)");
    exec("INSERT INTO DESPES (PKEMP) VALUES (701)");
    const char* liq = "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VAPAG, LIQSEQ_ORDCRONOL) VALUES ";
    for (const char* v : {"(700, 1, NULL, '2016-05-01', 100, 40, 501)", "(700, 2, NULL, '2016-05-02', 100, 100, 502)",
                          "(700, 3, 1, '2016-05-03', 100, 0, 503)", "(701, 1, NULL, '2016-06-01', 100, 0, 601)",
                          "(701, 2, NULL, '2015-06-01', 100, 0, 602)"})
        exec((QByteArray(liq) + v).constData());
}

class AjustesLiqRPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two fixtures are separate databases, the second under the name ANTERIOR.FDB; each
        // helper writes through its own database's exec.
        remaindersAtual([this](const char* s) { atual.exec(QString::fromUtf8(s)); });
        liquidacoesAnteriores([this](const char* s) { anterior.exec(QString::fromUtf8(s)); });
    }
    // Renders every liquidation of the current database as PKEMP.NUMSUB=sequence, ordered by key,
    // with nothing after '=' when the sequence is NULL.
    QStringList sequencias()
    {
        QStringList out;
        for (const db::Row& r : atual.query("SELECT PKEMP, NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ ORDER BY 1, 2"))
            out << QStringLiteral("%1.%2=%3").arg(r.text(0), r.text(1), r.text(2));
        return out;
    }
    test::TestDatabase atual;
    test::TestDatabase anterior{true, QStringLiteral("ANTERIOR.FDB")};
};

TEST_F(AjustesLiqRPTest, ListsTheLiquidationsOfProcessedRemainders)
{
    // Six rows are expected; 11.2, 12.1, 13.1 and 14.1 are left out.
    const auto linhas = listarLiqRP(atual.attachment());
    QStringList chaves;
    for (const auto& l : linhas)
        chaves << QStringLiteral("%1.%2").arg(l.PKEMP).arg(l.NUMSUB);
    EXPECT_EQ(chaves, (QStringList{"10.1", "10.2", "10.3", "10.4", "11.1", "15.1"}));
    EXPECT_EQ(linhas[0].PKEMPR, 700);
    EXPECT_EQ(linhas[0].NUMSUBR, 1);
    EXPECT_EQ(linhas[0].NEMPG, 100);
    EXPECT_EQ(linhas[0].PRODU, QStringLiteral("MATERIAL"));
    EXPECT_EQ(linhas[0].VALIQ, 10000);
    EXPECT_EQ(linhas[0].ORGAO, QStringLiteral("02"));
    EXPECT_EQ(linhas[4].LIQSEQ_ORDCRONOL, 77);
}

TEST_F(AjustesLiqRPTest, SearchInputsFilterTheRowsRead)
{
    const auto linhas = listarLiqRP(atual.attachment());
    auto chaves = [&](const FiltroLiqRP& f) {
        QStringList out;
        for (const auto& l : linhas)
            if (f.aceita(l))
                out << QStringLiteral("%1.%2").arg(l.PKEMP).arg(l.NUMSUB);
        return out;
    };
    FiltroLiqRP f;
    EXPECT_TRUE(f.vazio());
    // An empty filter passes all six rows.
    EXPECT_EQ(chaves(f).size(), 6);
    // Masks left empty filter nothing.
    f.funcional = QStringLiteral("  .   .    .    .    ");
    f.categoria = QStringLiteral(" . .  .  .  ");
    EXPECT_TRUE(f.vazio());
    // A functional programme typed up to its third digit.
    f.funcional = QStringLiteral("04.1  .    .    .    ");
    // "04.1" matches the four liquidations of 10, whose CFPRO_ANT starts with 04.122, and not 11's
    // 10.301.
    EXPECT_EQ(chaves(f), (QStringList{"10.1", "10.2", "10.3", "10.4"}));
    f = {};
    // Local "03" matches 11's CODLO_ANT 030100, year 2015 matches 11's ANO_RESTO, and number 105
    // is the NEMPG of 15.
    f.local = QStringLiteral("03    ");
    EXPECT_EQ(chaves(f), (QStringList{"11.1"}));
    f = {};
    f.ano = QStringLiteral("2015");
    EXPECT_EQ(chaves(f), (QStringList{"11.1"}));
    f = {};
    f.nempg = QStringLiteral("105");
    EXPECT_EQ(chaves(f), (QStringList{"15.1"}));
    // Text shaped like SQL matches no number.
    f.nempg = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(chaves(f).isEmpty());
}

TEST_F(AjustesLiqRPTest, UpdateCopiesOnlyMatchedRowsOfTheRowsShown)
{
    const auto anteriores = lerLiquidacoesAnteriores(anterior.attachment());
    EXPECT_EQ(anteriores.size(), 2u); // 700.1 and 701.1: unpaid, not reversals, of 2016
    auto linhas = listarLiqRP(atual.attachment());
    // With a search in force only the rows shown change: 10.x only.
    FiltroLiqRP f;
    f.nempg = QStringLiteral("100");
    std::vector<LinhaLiqRP> mostradas;
    for (const auto& l : linhas)
        if (f.aceita(l))
            mostradas.push_back(l);
    int passos = 0;
    // The callback runs once per row passed, four times here. 10.1 matches 700.1 and takes 501.
    // 10.2 points at a fully paid liquidation, 10.3 at one with NUMSUBA, and 10.4 at none, so
    // three rows lack a pair. Rows not passed keep their values, so 11.1 still holds 77.
    const auto r = atualizarSequenciasRP(atual.attachment(), mostradas, anteriores, [&] { ++passos; });
    EXPECT_EQ(passos, 4);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(r.semPar, 3);
    EXPECT_EQ(sequencias(), (QStringList{"10.1=501", "10.2=", "10.3=", "10.4=", "11.1=77", "11.2=", "12.1=", "13.1=",
                                         "14.1=", "15.1="}));
    // All rows: 11.1 is overwritten although it was filled.
    const auto r2 = atualizarSequenciasRP(atual.attachment(), linhas, anteriores);
    // Passing all six rows also matches 11.1 to 701.1 (601), so two rows are updated.
    EXPECT_EQ(r2.atualizados, 2);
    EXPECT_EQ(sequencias()[4], QStringLiteral("11.1=601"));
}

TEST_F(AjustesLiqRPTest, TypedSequencesAreStoredTogether)
{
    // Each entry is PKEMP, NUMSUB and sequence; nullopt writes NULL, which clears 11.1's 77.
    gravarSequenciasLiqRP(atual.attachment(), {{10, 1, 5}, {11, 1, std::nullopt}});
    EXPECT_EQ(sequencias()[0], QStringLiteral("10.1=5"));
    EXPECT_EQ(sequencias()[4], QStringLiteral("11.1="));
}

// Runs the CLI against a fresh installation in a temporary folder. Its two databases are filled
// with the same rows as the fixtures, each statement in its own committed transaction.
TEST(AjustesRapCliTest, UpdatesAndRefusesWhenThePreviousExerciseCannotBeRead)
{
    QTemporaryDir dir;
    const demo::DemoResult inst = test::instalacaoVazia(dir.filePath("inst"));
    auto preencher = [](const QString& base, const std::function<void(const std::function<void(const char*)>&)>& f) {
        db::ConnectionParams p;
        p.database = base;
        p.user = QStringLiteral("SYSDBA");
        db::Attachment att(p);
        f([&](const char* sql) {
            db::Transaction tra(att);
            db::execute(att, tra, QString::fromUtf8(sql));
            tra.commit();
        });
    };
    preencher(inst.baseAtual, [](const auto& exec) {
        // Both tables are emptied first so that the inserted client and company rows are the only
        // ones.
        exec("DELETE FROM CADCLI");
        exec("DELETE FROM TABEMPRESA");
        remaindersAtual(exec);
    });
    preencher(inst.baseAnterior, [](const auto& exec) {
        exec("DELETE FROM CADCLI");
        liquidacoesAnteriores(exec);
    });
    auto sequencias = [&] {
        QStringList out;
        db::ConnectionParams p;
        p.database = inst.baseAtual;
        p.user = QStringLiteral("SYSDBA");
        db::Attachment att(p);
        db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
        for (const db::Row& r : db::queryAll(att, tra, "SELECT LIQSEQ_ORDCRONOL FROM VIEWLIQ ORDER BY PKEMP, NUMSUB"))
            out << r.text(0);
        return out;
    };
    // Sequences before any run, kept to show that the refused run changed nothing.
    const QStringList antes = sequencias();

    // The previous exercise's database is missing: nothing changes.
    ASSERT_TRUE(QFile::rename(inst.baseAnterior, inst.baseAnterior + ".fora"));
    auto r = test::runCli({"--ini", inst.iniPath, "rap", "atualizar"});
    // Exit code 2, with a message naming the previous exercise, when that database cannot be
    // opened.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("exercício anterior")) << r.err.toStdString();
    EXPECT_EQ(sequencias(), antes);

    ASSERT_TRUE(QFile::rename(inst.baseAnterior + ".fora", inst.baseAnterior));
    // With the database back, the run updates 10.1 and 11.1 and reports four rows without a pair:
    // 10.2, 10.3, 10.4 and 15.1. The list is ordered by PKEMP and NUMSUB, so 601 is fifth.
    r = test::runCli({"--ini", inst.iniPath, "rap", "atualizar"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Sequências atualizadas: 2")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Sem correspondência no exercício anterior: 4"));
    EXPECT_EQ(sequencias(), (QStringList{"501", "", "", "", "601", "", "", "", "", ""}));
}

// ---------------------------------------------------------------------------

class AjustesDocsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Transfers of August and September. Cheques are 1/1 numbered 123, 1/2 numbered DESCON,
        // and 2/1 with neither number nor type. Revenues are 1 tied to commitment 400 with type
        // 12, 2 typed by hand with cheque 9, 3 between entities, and 4 of value zero.
        db.exec("INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CHEQN, NOME, VALOR, TIPODOCFINAN) VALUES (1, '2017-08-03', '10', 'A', 5, 4)");
        db.exec("INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CHEQN, NOME, VALOR, TIPODOCFINAN) VALUES (2, '2017-09-03', '11', 'B', 6, 1)");
        db.exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, DTLAN, VALOR, TIPODOCFINAN) VALUES (1, 1, '001', '123', '2017-08-01', 5, 1)");
        db.exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, DTLAN, VALOR, TIPODOCFINAN) VALUES (1, 2, '001', 'DESCON', '2017-08-01', 5, 1)");
        db.exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, DTLAN, VALOR) VALUES (2, 1, '001', NULL, '2017-08-01', 5)");
        db.exec("INSERT INTO DESPES (PKEMP, NEMPG) VALUES (40, 400)");
        db.exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, PKEMP, HISTO, CHEQUE, TIPODOCFINAN) VALUES (1, 5, '2017-08-04', 10, 40, 'DESCONTO', NULL, 12)");
        db.exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, CHEQUE) VALUES (2, 5, '2017-08-05', 20, 'MANUAL', '9')");
        db.exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES (3, 5, '2017-08-05', 20, 'ENTRE ENTIDADES', 1)");
        db.exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (4, 5, '2017-08-05', 0, 'ZERO')");
    }
    // Text of the first column of the first row that sql returns.
    QString valor(const QString& sql) { return db.query(sql).front().text(0); }
    test::TestDatabase db;
};

TEST_F(AjustesDocsTest, EachGridReadsItsRowsWithTheMonth)
{
    // Each grid row becomes the text of one column, a slash and its month.
    auto chaves = [&](GradeDoc g, int col) {
        QStringList out;
        for (const LinhaDoc& l : listarDocs(db.attachment(), g))
            out << l.texto(col) + "/" + l.mes();
        return out;
    };
    EXPECT_EQ(chaves(GradeDoc::Transferencia, 2), (QStringList{"1/08", "2/09"}));
    EXPECT_EQ(chaves(GradeDoc::Cheque, 2), (QStringList{"1/08", "2/08"})); // DESCON never listed
    // Revenue 1 is listed among discounts by its commitment number 400; only revenue 2 is manual,
    // and 3 and 4 are expected in neither grid.
    EXPECT_EQ(chaves(GradeDoc::ReceitaDesconto, 3), (QStringList{"400/08"}));
    EXPECT_EQ(chaves(GradeDoc::ReceitaManual, 2), (QStringList{"2/08"}));
    EXPECT_EQ(colunasDoc(GradeDoc::Transferencia).front().titulo, QStringLiteral("Tipo Doc. (F2)"));
}

TEST_F(AjustesDocsTest, TypesAreTheCourtsCodesComparedAsText)
{
    // Codes 1 to 15 except 4 and 12 are accepted as exact text, so "01" and " 1" fail just like 0,
    // 16 and the empty string.
    for (const char* t : {"1", "2", "3", "5", "6", "7", "8", "9", "10", "11", "13", "14", "15"})
        EXPECT_TRUE(tipoDocDoTce(t)) << t;
    for (const char* t : {"4", "12", "0", "16", "01", " 1", "", "' OR 1=1 --"})
        EXPECT_FALSE(tipoDocDoTce(t)) << t;
    // tipoDocAceito lets an empty type through, which clears the column, and refuses 12 as
    // tipoDocDoTce does.
    EXPECT_TRUE(tipoDocAceito(QString()));
    EXPECT_FALSE(tipoDocAceito(QStringLiteral("12")));
    EXPECT_EQ(mensagemTipoDocInvalido(), QStringLiteral("O tipo de documento financeiro não existe na tabela de tipos do KOVA"));
}

TEST_F(AjustesDocsTest, WritesOnlyTheChangedColumnsOfTheRow)
{
    auto linhas = listarDocs(db.attachment(), GradeDoc::Cheque);
    // The type and number of cheque 1/1 change; the quote in O'BR is stored as typed, and cheque
    // 2/1 keeps its NULL type.
    linhas[0].valores[0] = 5;
    linhas[0].valores[1] = QStringLiteral("O'BR");
    gravarDoc(db.attachment(), GradeDoc::Cheque, linhas[0]);
    EXPECT_EQ(valor("SELECT TIPODOCFINAN || '|' || CHEQN FROM CHEQORD WHERE ORDPG = 1 AND CHEQORD = 1"), "5|O'BR");
    EXPECT_EQ(valor("SELECT TIPODOCFINAN FROM CHEQORD WHERE ORDPG = 2"), "");

    auto t = listarDocs(db.attachment(), GradeDoc::Transferencia);
    t[0].valores[0] = QVariant(); // cleared: accepted
    gravarDoc(db.attachment(), GradeDoc::Transferencia, t[0]);
    // A cleared type is stored as NULL, and the unchanged NOME of the same row stays "A".
    EXPECT_EQ(valor("SELECT COALESCE(TIPODOCFINAN, -1) FROM TRANSFERENCIA WHERE NTRANSF = 1"), "-1");
    EXPECT_EQ(valor("SELECT NOME FROM TRANSFERENCIA WHERE NTRANSF = 1"), "A");
}

TEST_F(AjustesDocsTest, ARevenueChangedByAnotherUserSinceReadIsRefused)
{
    auto linhas = listarDocs(db.attachment(), GradeDoc::ReceitaManual);
    linhas[0].valores[0] = 1;
    // Another write to HISTO after the read makes the save of revenue 2 fail with DbError, which
    // leaves its type NULL.
    db.exec("UPDATE RECEIT SET HISTO = 'OUTRO USUARIO' WHERE NLANC = 2");
    try {
        gravarDoc(db.attachment(), GradeDoc::ReceitaManual, linhas[0]);
        ADD_FAILURE() << "stored";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Record not found or changed by another user"));
    }
    EXPECT_EQ(valor("SELECT COALESCE(TIPODOCFINAN, -1) FROM RECEIT WHERE NLANC = 2"), "-1");

    // Read again: stored, nulls compared as nulls, MES never written.
    linhas = listarDocs(db.attachment(), GradeDoc::ReceitaManual);
    linhas[0].valores[0] = 1;
    linhas[0].valores[1] = QStringLiteral("77");
    gravarDoc(db.attachment(), GradeDoc::ReceitaManual, linhas[0]);
    // After the fresh read, type 1 and cheque 77 are both stored.
    EXPECT_EQ(valor("SELECT TIPODOCFINAN || '|' || CHEQUE FROM RECEIT WHERE NLANC = 2"), "1|77");
    auto d = listarDocs(db.attachment(), GradeDoc::ReceitaDesconto);
    // The discount revenue's type 12 is replaced by 3.
    d[0].valores[0] = 3;
    gravarDoc(db.attachment(), GradeDoc::ReceitaDesconto, d[0]);
    EXPECT_EQ(valor("SELECT TIPODOCFINAN FROM RECEIT WHERE NLANC = 1"), "3");
}

} // namespace
