// The whole sequence updater on the demo municipality: every option of
// January runs, a second run leaves every table of the program as the first
// left it, and February continues January's numbers.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "demo/DemoBuilder.h"
#include "sequences/Sequencias.h"
#include "shell/DataModule.h"

#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

using namespace vestra;
using namespace vestra::sequences;

namespace {

// Observer that keeps every message of a run in arrival order instead of showing it, so a failing
// check can print them afterwards.
struct Mudo : SequenciasObserver {
    std::vector<Mensagem> mensagens;
    void mensagem(const Mensagem& m) override { mensagens.push_back(m); }
};

// Every row of every PR_ table, as text, sorted.
std::map<QString, QStringList> tabelasDoPrograma(shell::DataModule& dm)
{
    db::Attachment& att = dm.conexao();
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::map<QString, QStringList> out;
    // Lists the tables whose names start with PR_ and that have no view BLR, and reads each one in
    // full inside a single read-only transaction.
    for (const auto& t : db::queryAll(att, tra, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                               "WHERE RDB$RELATION_NAME STARTING WITH 'PR_' AND RDB$VIEW_BLR IS NULL"))) {
        QStringList linhas;
        for (const auto& r : db::queryAll(att, tra, QStringLiteral("SELECT * FROM ") + t.text(0))) {
            QStringList campos;
            for (int i = 0; i < r.columnCount(); ++i)
                campos << r.text(i);
            // Joining the columns with '|' turns each row into one string, so whole tables compare
            // as lists of strings.
            linhas << campos.join(QChar('|'));
        }
        // Sorting makes the comparison ignore the order in which the database returns rows, which
        // can differ between two runs that store the same data.
        linhas.sort();
        out[t.text(0)] = linhas;
    }
    return out;
}

// Builds a request for company 1 and the given month with every option from opcoes() selected, so
// each run exercises the whole updater.
Resumo rodar(shell::DataModule& dm, const QString& mes, Mudo& obs)
{
    Pedido p;
    p.empresa = 1;
    p.mes = mes;
    for (const auto& o : opcoes())
        p.selecionadas.insert(o.id);
    return executar(dm, p, obs);
}

TEST(DemoSequenciasTest, JaneiroDuasVezesIgualFevereiroContinuaEUmaAtualizacaoPorVez)
{
    QTemporaryDir dir;
    demo::DemoOptions o;
    o.pasta = dir.filePath(QStringLiteral("demo"));
    // The demo is built under the temporary directory, which is removed when the test ends.
    const demo::DemoResult demo = demo::buildDemo(o);
    shell::DataModule dm(demo.iniPath);

    Mudo obs;
    Resumo r = rodar(dm, QStringLiteral("01"), obs);
    QStringList textos;
    for (const auto& m : obs.mensagens)
        textos << m.texto;
    EXPECT_EQ(r.Erros, 0) << textos.join(QStringLiteral(" | ")).toStdString();
    for (const auto& res : r.resultados)
        EXPECT_NE(res.status, StatusOpcao::Falha) << info(res.opcao).nome().toStdString();
    const auto primeira = tabelasDoPrograma(dm);
    // These two checks keep the later rerun comparison from passing merely because the tables are
    // empty.
    EXPECT_FALSE(primeira.at(QStringLiteral("PR_DIARIOCONTABILIDADE")).isEmpty());
    EXPECT_FALSE(primeira.at(QStringLiteral("PR_PAGAMENTOS")).isEmpty());

    Mudo obs2;
    r = rodar(dm, QStringLiteral("01"), obs2);
    EXPECT_EQ(r.Erros, 0);
    const auto segunda = tabelasDoPrograma(dm);
    // Only the first run's tables are walked, and at() throws if one of them is missing after the
    // second run.
    for (const auto& [tabela, linhas] : primeira)
        EXPECT_EQ(segunda.at(tabela), linhas) << tabela.toStdString();

    Mudo obs3;
    r = rodar(dm, QStringLiteral("02"), obs3);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    for (const char* tabela : {"PR_DIARIOCONTABILIDADE", "PR_PAGAMENTOS"}) {
        const auto rows = db::queryAll(dm.conexao(), tra,
                                       QStringLiteral("SELECT (SELECT MAX(CODIGO) FROM %1 WHERE MES = '01' AND IDPESSOA = '1701'), "
                                                      "(SELECT MIN(CODIGO) FROM %1 WHERE MES = '02' AND IDPESSOA = '1701') "
                                                      "FROM RDB$DATABASE")
                                           .arg(QString::fromLatin1(tabela)));
        // MIN over February is NULL when February stored nothing for entity 1701, which would make
        // the next check meaningless; otherwise, if January ends at 10, February must start at 11.
        ASSERT_FALSE(rows[0].isNull(1)) << tabela;
        EXPECT_EQ(rows[0].toInt64(1), rows[0].toInt64(0) + 1) << tabela;
    }
    // Ends the read transaction before the concurrency part starts its own runs.
    tra.commit();

    // One update of an entity at a time: while another run holds the entity
    // (here a second connection standing for it) the closing's update waits,
    // storing nothing, and runs when the other ends. Two closings at once
    // used to store the closing's events twice under the same numbers.
    const auto encerramento = [](shell::DataModule& m) {
        // A closing request with only the journal selected; the month is left as Pedido is
        // constructed.
        sequences::Pedido p;
        p.empresa = 1;
        p.remessa = sequences::Remessa::Encerramento;
        p.selecionadas = {sequences::Opcao::Diario};
        Mudo o;
        return sequences::executar(m, p, o);
    };
    // Counting all rows and distinct codes of period 13 exposes duplicates: equal counts mean no
    // code was used twice.
    const auto linhasDoEncerramento = [&dm] {
        db::Transaction t(dm.conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm.conexao(), t,
                                    QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CODIGO) FROM PR_DIARIOCONTABILIDADE "
                                                   "WHERE IDPESSOA = '1701' AND MES = '13'"));
        return std::make_pair(r[0].toInt(0), r[0].toInt(1));
    };
    // A second DataModule on the same ini opens its own connection, and the no-op update on
    // company 1 holds that row's write lock until the transaction commits.
    shell::DataModule outro(demo.iniPath);
    auto segurando = std::make_unique<db::Transaction>(outro.conexao());
    db::execute(outro.conexao(), *segurando, QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));
    // Atomic because the worker thread sets it while the main thread reads it.
    std::atomic<bool> terminou{false};
    sequences::Resumo esperou;
    std::thread t([&] {
        esperou = encerramento(dm);
        terminou = true;
    });
    // The 700 ms pause gives the worker time to finish if it did not wait, and the next check
    // fails in that case.
    QThread::msleep(700);
    EXPECT_FALSE(terminou.load()) << "the update did not wait for the other run";
    // Committing releases the lock so the waiting closing can proceed, and join then waits for its
    // result.
    segurando->commit();
    t.join();
    EXPECT_EQ(esperou.Erros, 0);
    const auto [n, distintos] = linhasDoEncerramento();
    EXPECT_GT(n, 0);
    EXPECT_EQ(distintos, n);

    // Two at once, as two users would: the closing's events once each.
    std::vector<sequences::Resumo> dois(2);
    // Each thread goes through its own DataModule and connection, dm and outro, so the two
    // closings really compete.
    std::thread a([&] { dois[0] = encerramento(dm); });
    std::thread b([&] { dois[1] = encerramento(outro); });
    a.join();
    b.join();
    EXPECT_EQ(dois[0].Erros + dois[1].Erros, 0);
    // The pair must leave exactly the n rows of the earlier closing, each with its own code.
    EXPECT_EQ(linhasDoEncerramento(), std::make_pair(n, n));
}

} // namespace
