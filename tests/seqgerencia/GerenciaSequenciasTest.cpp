/*
 * Tests the sequence management: the 26 keys from chavesGerencia, the choice of starting entity,
 * the lock label and month, and atualizarGerencia, which deletes earlier years' PR_SEQGERENCIA
 * rows, creates 13 rows per key (months 00 to 12) and fills last numbers from the event tables up
 * to the entity's lock month of the same year. It also tests editing through recusaAlteracao,
 * gravarGerencia and listarGerencia, and the start-up entry atualizarGerenciaInicio. Event rows
 * are planted with the fixture's evento and eventoMes helpers and results are read back with ult,
 * linhas and escalar.
 */
#include "SeqGerenciaFixture.h"

#include "db/DbError.h"

#include <QDate>
#include <atomic>
#include <thread>

using namespace vestra;
using namespace vestra::sequences;
using vestra::test::SeqGerenciaFixture;

namespace {

TEST(SeqGerenciaChaves, TheTwentySixKeysInOrder)
{
    // The order of the keys is fixed: index 14 is the transfers key and the last three lock by MES
    // instead of DTLAN.
    const auto& c = chavesGerencia();
    ASSERT_EQ(c.size(), 26u);
    EXPECT_EQ(c[0].chave, "DIARIOCONTABILIDADE");
    EXPECT_EQ(c[14].chave, "TRANSFERENCIAFINANCEIRA");
    EXPECT_TRUE(c[14].transferencias);
    EXPECT_EQ(c[25].chave, "ESTORNODOCUMENTOFISCALLIQUIDACAO");
    int soLinhas = 0;
    for (const auto& k : c)
        soLinhas += k.tipo == TipoChave::SoLinhas;
    EXPECT_EQ(soLinhas, 6);
    // The three tables without DTLAN take their lock on MES.
    for (int i : {23, 24, 25})
        EXPECT_FALSE(c[size_t(i)].travaPorDtlan) << c[size_t(i)].chave.toStdString();
    // A lower-case name finds CONCILIACAO, so the lookup ignores case; an unknown name gives
    // nullptr.
    EXPECT_EQ(chaveGerencia("conciliacao")->anoColuna, "EXERC");
    EXPECT_EQ(chaveGerencia("NAOEXISTE"), nullptr);
}

TEST(SeqGerenciaChaves, StartingEntityAndLockLabel)
{
    // Each entity's idpessoa is 1700 plus its number, the court code the tables use.
    auto ent = [](int empresa, const char* cgc, int tipo) {
        EntidadeGerencia e;
        e.empresa = empresa;
        e.idpessoa = QString::number(1700 + empresa);
        e.cgc = QString::fromLatin1(cgc);
        e.tipo = tipo;
        return e;
    };
    const std::vector<EntidadeGerencia> v{ent(1, "01234567000195", 2), ent(2, "76543210000191", 1), ent(3, "", 1)};
    // Only the digits of the client's CNPJ are compared, so the punctuated text matches entity 1;
    // with no match the first entity of tipo 1 is chosen, and with none of tipo 1 the first
    // entity.
    EXPECT_EQ(entidadeInicial(v, "01.234.567/0001-95"), 0);  // the client's CNPJ, digits only
    EXPECT_EQ(entidadeInicial(v, "99.999.999/0001-99"), 1);  // else the first executive
    EXPECT_EQ(entidadeInicial(v, ""), 1);
    EXPECT_EQ(entidadeInicial({ent(5, "", 3), ent(6, "", 2)}, "1"), 0);  // else the first
    EXPECT_EQ(entidadeInicial({}, "1"), -1);

    EXPECT_EQ(rotuloTrava(QDate()), "Trava não Utilizada.");
    EXPECT_EQ(rotuloTrava(QDate(2017, 3, 31)), "Travado até: 03 - Março");
    // The lock month filters only in the same year; a lock in another year or no lock gives 0.
    EXPECT_EQ(mesFiltroTrava(QDate(2017, 3, 31), 2017), 3);
    EXPECT_EQ(mesFiltroTrava(QDate(2016, 12, 31), 2017), 0);  // another year's lock filters nothing
    EXPECT_EQ(mesFiltroTrava(QDate(2018, 1, 31), 2017), 0);
    EXPECT_EQ(mesFiltroTrava(QDate(), 2017), 0);
}

class SeqGerencia : public SeqGerenciaFixture {
protected:
    // Events of January to March for the executive in a table of each kind.
    void eventosTrimestre()
    {
        // Two diary events per month, so month m's last number is the larger one, 10*m; the other
        // tables get 100+m, 200+m and so on.
        for (int m = 1; m <= 3; ++m) {
            evento("PR_DIARIOCONTABILIDADE", "1701", 10 * m, QDate(2017, m, 10));
            evento("PR_DIARIOCONTABILIDADE", "1701", 10 * m - 1, QDate(2017, m, 9));
            evento("PR_PAGAMENTOS", "1701", 100 + m, QDate(2017, m, 5));
            evento("PR_DEPOSRESTITU", "1701", 200 + m, QDate(2017, m, 5));
            // Tables without DTLAN take the year and a two-digit month text, such as "03".
            eventoMes("PR_CONSUMOCOMBUSTIVEL", "1701", 300 + m, 2017, qPrintable(QStringLiteral("%1").arg(m, 2, 10, QChar('0'))));
            // The conciliation table names its own sequence and year columns, matching the key's
            // anoColuna EXERC.
            eventoMes("VESTRA_CONCILIACAO", "1701", 400 + m, 2017, qPrintable(QStringLiteral("%1").arg(m, 2, 10, QChar('0'))), "SEQ",
                      "EXERC");
            eventoMes("PR_ESTORNODOCUMENTOFISCALLIQUID", "1701", 500 + m, 2017, qPrintable(QStringLiteral("%1").arg(m, 2, 10, QChar('0'))));
        }
        // Another entity and another year never count.
        evento("PR_DIARIOCONTABILIDADE", "1702", 999, QDate(2017, 1, 10));
        evento("PR_DIARIOCONTABILIDADE", "1701", 888, QDate(2016, 12, 10));
    }
};

TEST_F(SeqGerencia, FirstStartOfTheYearCreatesAndFillsInOneUpdate)
{
    eventosTrimestre();
    // A 2016 row that the update must delete.
    exec("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (1701, '2016', '12', 'PAGAMENTO', 77)");
    const ResultadoGerencia r = atualizarGerencia(att(), entidade(1), "2017");
    EXPECT_EQ(r.apagadas, 1);
    // 26 keys times 13 months gives 338 new rows.
    EXPECT_EQ(r.criadas, 26 * 13);
    EXPECT_EQ(linhas(), 26 * 13);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE ANO = '2016'"), 0);
    // January holds events 9 and 10, so its last number is 10; April has no events and month 00 is
    // never filled, so both stay 0.
    EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "01"), 10);
    EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "03"), 30);
    EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "04"), 0);
    EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "00"), 0);
    EXPECT_EQ(ult(1701, "PAGAMENTO", "02"), 102);
    EXPECT_EQ(ult(1701, "DEPOSITORESTITUIVELPASSIVO", "03"), 203);
    EXPECT_EQ(ult(1701, "CONSUMOCOMBUSTIVEL", "01"), 301);
    EXPECT_EQ(ult(1701, "CONCILIACAO", "02"), 402);
    EXPECT_EQ(ult(1701, "ESTORNODOCUMENTOFISCALLIQUIDACAO", "03"), 503);
    EXPECT_EQ(ult(1701, "ESTORNOEMPENHO", "01"), 0);
    // No row exists for entity 1702, since only the chosen entity gets rows.
    EXPECT_EQ(ult(1702, "DIARIOCONTABILIDADE", "01"), -1);  // only the chosen entity
    // Six keys have events in three months each, so 18 rows are filled.
    EXPECT_EQ(r.preenchidas, 6 * 3);

    // A second start finds nothing to do.
    const ResultadoGerencia r2 = atualizarGerencia(att(), entidade(1), "2017");
    EXPECT_EQ(r2.criadas, 0);
    EXPECT_EQ(r2.preenchidas, 0);
    EXPECT_EQ(linhas(), 26 * 13);
}

TEST_F(SeqGerencia, KeysWithAllTheirRowsStillGetTheirNumbers)
{
    // Rows created by an earlier start before the month was numbered.
    atualizarGerencia(att(), entidade(1), "2017");
    eventosTrimestre();
    exec("UPDATE PR_SEQGERENCIA SET ULTSEQ = 5 WHERE IDPESSOA = 1701 AND TABELA = 'PAGAMENTO' AND MES = '01'");
    const ResultadoGerencia r = atualizarGerencia(att(), entidade(1), "2017");
    EXPECT_EQ(r.criadas, 0);
    EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "02"), 20);
    // A nonzero stored number is not overwritten by the fill.
    EXPECT_EQ(ult(1701, "PAGAMENTO", "01"), 5);  // a number already set is kept
    EXPECT_EQ(ult(1701, "PAGAMENTO", "02"), 102);
}

TEST_F(SeqGerencia, TheLockKeepsTheFillToItsMonthsOfTheSameYear)
{
    eventosTrimestre();
    struct Caso {
        const char* trava;  // TRAVADIARIO or null
        qint64 fev;         // expected last number of February for each key kind
    };
    // A lock of 31 January 2017 gives lock month 1, so only January is filled and February stays
    // 0; a lock in another year, no lock or a February lock leave February filled.
    const Caso casos[] = {{"2017-01-31", 0}, {"2016-03-31", 1}, {"2018-01-31", 1}, {nullptr, 1}, {"2017-02-28", 1}};
    for (const Caso& c : casos) {
        // Emptied so each case starts from creation.
        exec("DELETE FROM PR_SEQGERENCIA");
        // A null QVariant clears TRAVADIARIO for the no-lock case.
        exec("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1", {c.trava ? QVariant(QDate::fromString(c.trava, Qt::ISODate)) : QVariant()});
        atualizarGerencia(att(), entidade(1), "2017");
        const QString caso = QString::fromLatin1(c.trava ? c.trava : "sem trava");
        EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "01"), 10) << caso.toStdString();
        EXPECT_EQ(ult(1701, "PAGAMENTO", "01"), 101) << caso.toStdString();
        EXPECT_EQ(ult(1701, "CONSUMOCOMBUSTIVEL", "01"), 301) << caso.toStdString();
        EXPECT_EQ(ult(1701, "CONCILIACAO", "01"), 401) << caso.toStdString();
        EXPECT_EQ(ult(1701, "ESTORNODOCUMENTOFISCALLIQUIDACAO", "01"), 501) << caso.toStdString();
        EXPECT_EQ(ult(1701, "DIARIOCONTABILIDADE", "02"), c.fev ? 20 : 0) << caso.toStdString();
        EXPECT_EQ(ult(1701, "PAGAMENTO", "02"), c.fev ? 102 : 0) << caso.toStdString();
        EXPECT_EQ(ult(1701, "DEPOSITORESTITUIVELPASSIVO", "02"), c.fev ? 202 : 0) << caso.toStdString();
        EXPECT_EQ(ult(1701, "CONSUMOCOMBUSTIVEL", "02"), c.fev ? 302 : 0) << caso.toStdString();
        EXPECT_EQ(ult(1701, "CONCILIACAO", "02"), c.fev ? 402 : 0) << caso.toStdString();
        EXPECT_EQ(ult(1701, "ESTORNODOCUMENTOFISCALLIQUIDACAO", "02"), c.fev ? 502 : 0) << caso.toStdString();
    }
}

TEST_F(SeqGerencia, UpdatingOneKeyTouchesOnlyThatKey)
{
    evento("PR_DEPOSRESTITU", "1701", 7, QDate(2017, 1, 5));
    // The reversal table feeds a different key, so the first update must not read it.
    evento("PR_DEPOSRESTITU_EST", "1701", 3, QDate(2017, 1, 6));
    exec("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (1701, '2015', '01', 'PAGAMENTO', 1)");
    // Only the named key gets rows, but rows of earlier years of any key are still deleted.
    const ResultadoGerencia r = atualizarGerencia(att(), entidade(1), "2017", {"DEPOSITORESTITUIVELPASSIVO"});
    EXPECT_EQ(r.apagadas, 1);  // earlier years go at every update
    EXPECT_EQ(r.criadas, 13);
    EXPECT_EQ(linhas(), 13);
    EXPECT_EQ(ult(1701, "DEPOSITORESTITUIVELPASSIVO", "01"), 7);
    atualizarGerencia(att(), entidade(1), "2017", {"estornodepositorestituivelpassivo"});
    EXPECT_EQ(linhas(), 26);
    EXPECT_EQ(ult(1701, "ESTORNODEPOSITORESTITUIVELPASSIVO", "01"), 3);
    // An unknown key name throws instead of being ignored.
    EXPECT_THROW(atualizarGerencia(att(), entidade(1), "2017", {"NADA"}), std::invalid_argument);
}

TEST_F(SeqGerencia, AFailedUpdateChangesNothing)
{
    eventosTrimestre();
    exec("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (1701, '2016', '12', 'PAGAMENTO', 77)");
    // The last key's table cannot be read: the update fails after the others ran.
    exec("ALTER TABLE PR_ESTORNODOCUMENTOFISCALLIQUID DROP MES");
    EXPECT_THROW(atualizarGerencia(att(), entidade(1), "2017"), db::DbError);
    // Only the 2016 row is left: nothing was created and the deletion was undone.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(escalar("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE ANO = '2016'"), 77);
}

TEST_F(SeqGerencia, AConcurrentStartDoesNotFailOnThePrimaryKey)
{
    // Another program start has created some rows of the year and not yet
    // committed: this start waits for it and then finds them.
    shell::DataModule outro(m_demo.iniPath);
    db::Transaction tra(outro.conexao());
    db::execute(outro.conexao(), tra,
                QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, MES, TABELA, ULTSEQ) VALUES (1701, '2017', '05', 'PAGAMENTO', 0)"));
    std::atomic<bool> terminou{false};
    ResultadoGerencia r;
    std::string erro;
    const EntidadeGerencia ent = entidade(1);
    // Runs on its own connection, so it blocks on the uncommitted row instead of seeing it.
    std::thread t([&] {
        try {
            shell::DataModule dm(m_demo.iniPath);
            r = atualizarGerencia(dm.conexao(), ent, "2017");
        } catch (const std::exception& e) {
            erro = e.what();
        }
        terminou = true;
    });
    // Commit once the refresh waits on the uncommitted row.
    for (int i = 0; i < 300 && !terminou; ++i) {
        if (escalar("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                    "AND MON$SQL_TEXT CONTAINING 'INSERT INTO PR_SEQGERENCIA'") > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Committed even if the wait timed out, so the thread always gets the row.
    tra.commit();
    t.join();
    EXPECT_TRUE(erro.empty()) << erro;
    EXPECT_EQ(linhas(), 26 * 13);
    // The committed May row is found, not created, so the thread creates one row fewer than 338.
    EXPECT_EQ(r.criadas + 1, 26 * 13);
    // Two attempts shows the update ran again after the wait instead of failing on the key.
    EXPECT_EQ(r.tentativas, 2);
}

TEST_F(SeqGerencia, TransfersTakeTheCashRecordsNumbersForMonthsStillAtZero)
{
    // January has its transfers numbered; February only in the cash records.
    evento("PR_TRANSFERENCIAFINANCEIRA", "1701", 4, QDate(2017, 1, 20));
    // Account 111 belongs to entity 1; the transfer from entity 1 to 2 is reached from its cash
    // records through DESPES, SUBORD and CHEQORD.
    exec("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('111', 1, '111110000')");
    exec("INSERT INTO TRANSFENTIDADE (CODIGO, EMPRESAORIG, EMPRESADEST, VALOR) VALUES (1, 1, 2, 500)");
    exec("INSERT INTO DESPES (PKEMP, TRANSFENTIDADE) VALUES (1, 1)");
    exec("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (1, 1, 1)");
    exec("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA) VALUES (1, 1, '111')");
    const char* ordcai = "INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, DEBIT, CHEQORD, SEQ_TRANSF_FINAN) VALUES (?, '111', ?, ?, ?, 1, ?)";
    // January already has 4 from the transfer table, so the cash record's 9 is ignored.
    exec(ordcai, {1, "REPASSE", QDate(2017, 1, 20), 500, 9});        // January keeps 4
    exec(ordcai, {2, "REPASSE", QDate(2017, 2, 20), 500, 6});
    exec(ordcai, {3, "SALDO DE BALANCO", QDate(2017, 3, 1), 500, 8}); // never counted
    exec(ordcai, {4, "REPASSE", QDate(2017, 4, 2), 0, 8});            // no debit
    exec(ordcai, {5, "REPASSE", QDate(2016, 5, 2), 500, 8});          // another year
    atualizarGerencia(att(), entidade(1), "2017", {"TRANSFERENCIAFINANCEIRA"});
    EXPECT_EQ(ult(1701, "TRANSFERENCIAFINANCEIRA", "01"), 4);
    EXPECT_EQ(ult(1701, "TRANSFERENCIAFINANCEIRA", "02"), 6);
    EXPECT_EQ(ult(1701, "TRANSFERENCIAFINANCEIRA", "03"), 0);
    // April's record has no debit and the May record is from 2016, so neither month is filled.
    EXPECT_EQ(ult(1701, "TRANSFERENCIAFINANCEIRA", "04"), 0);
    EXPECT_EQ(ult(1701, "TRANSFERENCIAFINANCEIRA", "05"), 0);

    // A receiving entity reads its revenue orders.
    exec("INSERT INTO DESCON (CONTA, EMPRESA, BALCO) VALUES ('222', 2, '111110000')");
    exec("INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE, VALOR) VALUES (1, 1, 500)");
    exec("INSERT INTO ORDCAI (REG, CONTA, NOME, DTLAN, CREDI, ORDCRE, SEQ_TRANSF_FINAN) VALUES (6, '222', 'REPASSE', ?, 500, 1, 3)",
         {QDate(2017, 3, 3)});
    // The receiving entity 2 reads the credit record tied to a revenue order, giving March 3.
    atualizarGerencia(att(), entidade(2), "2017", {"TRANSFERENCIAFINANCEIRA"});
    EXPECT_EQ(ult(1702, "TRANSFERENCIAFINANCEIRA", "03"), 3);
    EXPECT_EQ(ult(1702, "TRANSFERENCIAFINANCEIRA", "02"), 0);
}

TEST_F(SeqGerencia, ChangingALastNumber)
{
    atualizarGerencia(att(), entidade(1), "2017");
    // Months 02 and 04 get a stored number, while month 03 stays 0.
    exec("UPDATE PR_SEQGERENCIA SET ULTSEQ = 40 WHERE IDPESSOA = 1701 AND TABELA = 'PAGAMENTO' AND MES IN ('02', '04')");
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-31' WHERE EMPRESA = 1");
    struct Caso {
        const char* mes;
        bool recusa;
    };
    // A stored number of a locked month is kept; a stored 0 can always change.
    for (const Caso c : {Caso{"02", true}, Caso{"03", false}, Caso{"04", false}}) {
        // Fields are court code, year, key, month and the new last number.
        const auto r = recusaAlteracao(*m_dm, LinhaGerencia{1701, "2017", "PAGAMENTO", c.mes, 50});
        EXPECT_EQ(r.has_value(), c.recusa) << c.mes;
        if (r) {
            EXPECT_EQ(*r, "Mês já fechado ou enviado ao TCE!!!");
        }
    }
    gravarGerencia(att(), {{1701, "2017", "PAGAMENTO", "03", 55}, {1701, "2017", "PAGAMENTO", "04", 0}});
    EXPECT_EQ(ult(1701, "PAGAMENTO", "03"), 55);
    EXPECT_EQ(ult(1701, "PAGAMENTO", "04"), 0);
    // A negative number is refused before anything is written.
    EXPECT_THROW(gravarGerencia(att(), {{1701, "2017", "PAGAMENTO", "05", 9}, {1701, "2017", "PAGAMENTO", "06", -1}}),
                 std::invalid_argument);
    EXPECT_EQ(ult(1701, "PAGAMENTO", "05"), 0);
    const auto lista = listarGerencia(att(), "2017", "1701", "PAGAMENTO");
    // The list has one row per month, 00 to 12, so index 3 is month 03.
    ASSERT_EQ(lista.size(), 13u);
    EXPECT_EQ(lista[3].mes, "03");
    EXPECT_EQ(lista[3].ultseq, 55);
}

TEST_F(SeqGerencia, StartUpWorksForTheClientsEntityAndStopsOnAMissingCourtCode)
{
    std::vector<QString> avisos;
    auto aviso = [&](const QString& caption, const QString& texto) { avisos.push_back(caption + "|" + texto); };
    // The fixture's client entity is entity 1, so start-up picks it and creates its rows without a
    // warning.
    const InicioGerencia i = atualizarGerenciaInicio(*m_dm, aviso);
    EXPECT_EQ(i.escolhida.empresa, 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE IDPESSOA = 1701"), 26 * 13);
    EXPECT_TRUE(avisos.empty());

    exec("DELETE FROM PR_SEQGERENCIA");
    // An entity with no court code makes start-up warn once, choose no entity and create no rows
    // for any entity.
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'CONSÓRCIO', NULL, 4)");
    const InicioGerencia j = atualizarGerenciaInicio(*m_dm, aviso);
    EXPECT_EQ(j.entidade, -1);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], QStringLiteral("Atenção|A entidade CONSÓRCIO não possui código do TCE informado em seu cadastro. \r"
                                        " Verifique em Parâmetros, Config. da Entidade!"));
    EXPECT_EQ(linhas(), 0);
}

} // namespace
