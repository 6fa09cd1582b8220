#include "SequenciasFixture.h"

#include <QDate>

using namespace vestra;
using namespace vestra::sequences;
using vestra::test::SequenciasFixture;

namespace {

QDate d(int mes, int dia)
{
    return QDate(2017, mes, dia);
}

const QString kSucesso = QStringLiteral("Atualização de Códigos Realizada com Sucesso");
const QString kErro = QStringLiteral("Ocorreu erro na atualização de sequencias");

class SequenciasTest : public SequenciasFixture {};

// Liquidations of the executive in January and February, with rows that the
// sequence must leave out (another entity, an extra-budget record outside
// 3211, processed remainders, an annulment).
TEST_F(SequenciasTest, NumeraJaneiroEFevereiroContinuaDeJaneiro)
{
    empenho(10, 5, d(1, 3));
    empenho(11, 2, d(1, 3));
    empenho(12, 7, d(2, 1));
    empenho(20, 1, d(1, 2), test::kExtraOutra);
    empenho(30, 1, d(1, 2), test::kCamara);
    empenho(40, 3, d(1, 2), test::kRestoNaoProc);
    empenho(41, 4, d(1, 2), test::kRestoProc);
    liquidacao(10, 1, d(1, 10));
    liquidacao(10, 2, d(1, 10));
    liquidacao(11, 1, d(1, 10));
    liquidacao(40, 1, d(1, 5));
    liquidacao(20, 1, d(1, 4));
    liquidacao(30, 1, d(1, 4));
    liquidacao(41, 1, d(1, 4));
    liquidacao(10, 4, d(1, 20), -5);
    liquidacao(10, 3, d(2, 1));
    liquidacao(12, 1, d(2, 2));

    Resumo r = rodar("01", {Opcao::Liquidacao});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(r.mensagemFinal.texto, kSucesso);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].eventos, 4);
    EXPECT_EQ(r.resultados[0].ultimo, 4);
    // By date, then commitment number, then liquidation number.
    EXPECT_EQ(seqLiq(40, 1), 1);
    EXPECT_EQ(seqLiq(11, 1), 2);
    EXPECT_EQ(seqLiq(10, 1), 3);
    EXPECT_EQ(seqLiq(10, 2), 4);
    for (auto [pk, sub] : {std::pair{20, 1}, {30, 1}, {41, 1}, {10, 4}, {10, 3}, {12, 1}})
        EXPECT_EQ(seqLiq(pk, sub), -1) << pk << "/" << sub;
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 4);

    r = rodar("02", {Opcao::Liquidacao});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(seqLiq(10, 3), 5);
    EXPECT_EQ(seqLiq(12, 1), 6);
    EXPECT_EQ(ultSeq("02", "LIQUIDACAO"), 6);

    // The chamber has a sequence of its own.
    r = rodar("01", {Opcao::Liquidacao}, 2);
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(seqLiq(30, 1), 1);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO", 1702), 1);

    // A late January liquidation renumbers January only: February keeps its
    // numbers even though January now ends on one of them.
    liquidacao(11, 2, d(1, 31));
    r = rodar("01", {Opcao::Liquidacao});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(seqLiq(11, 2), 5);
    EXPECT_EQ(seqLiq(10, 3), 5);
    EXPECT_EQ(seqLiq(12, 1), 6);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 5);
}

// Where February starts: after the number kept for January (which the
// sequence manager may have changed), or, without it, after the greatest
// number January's liquidations carry.
TEST_F(SequenciasTest, InicioDoMesVemDoControleOuDosMesesAnteriores)
{
    empenho(10, 1, d(1, 3));
    liquidacao(10, 1, d(1, 5));
    liquidacao(10, 2, d(1, 6));
    liquidacao(10, 3, d(2, 6));
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);

    struct Caso {
        const char* controle; // SQL applied before February's run
        qint64 esperado;
    };
    const Caso casos[] = {
        {"UPDATE PR_SEQGERENCIA SET ULTSEQ = 100 WHERE MES = '01'", 101},
        {"DELETE FROM PR_SEQGERENCIA", 3},
        {"UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 40 WHERE NUMSUB = 1", 41},
    };
    for (const Caso& c : casos) {
        exec(c.controle);
        ASSERT_EQ(rodar("02", {Opcao::Liquidacao}).Erros, 0) << c.controle;
        EXPECT_EQ(seqLiq(10, 3), c.esperado) << c.controle;
        exec("DELETE FROM PR_SEQGERENCIA WHERE MES = '02'");
    }
}

TEST_F(SequenciasTest, MesSemEventosNaoGravaControleEOSeguinteContinua)
{
    empenho(10, 1, d(1, 3));
    liquidacao(10, 1, d(1, 5));
    liquidacao(10, 2, d(1, 6));
    liquidacao(10, 3, d(3, 2));
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);
    Resumo r = rodar("02", {Opcao::Liquidacao});
    ASSERT_EQ(r.Erros, 0);
    EXPECT_EQ(r.resultados[0].eventos, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE MES = '02'"), 0);
    ASSERT_EQ(rodar("03", {Opcao::Liquidacao}).Erros, 0);
    EXPECT_EQ(seqLiq(10, 3), 3);
}

// March cannot be numbered while February has an unnumbered liquidation; the
// options after the refusing one do not run and March stays as it was.
TEST_F(SequenciasTest, RecusaMarcoComLiquidacaoDeFevereiroSemNumero)
{
    empenho(10, 1, d(1, 3));
    liquidacao(10, 1, d(1, 5));
    liquidacao(10, 2, d(2, 5));
    liquidacao(10, 3, d(3, 5));
    exec("INSERT INTO CADOBRA (SEQUENCIAL, DATA, DATAINI, EMPRESA) VALUES (1, ?, ?, 1)", {d(3, 1), d(3, 1)});
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);

    const Resumo r = rodar("03", {Opcao::Intervencao, Opcao::Liquidacao});
    EXPECT_FALSE(r.recusado);
    EXPECT_EQ(r.Erros, 1);
    EXPECT_TRUE(m_obs.mostrou(QStringLiteral("Liquidação com código sequencial nulo para o mês 02")));
    EXPECT_EQ(r.mensagemFinal.texto, kErro);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Lacuna);
    EXPECT_EQ(seqLiq(10, 3), -1);
    EXPECT_EQ(escalar("SELECT SEQ_ORDCRO FROM CADOBRA WHERE SEQUENCIAL = 1"), -1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA WHERE MES = '03'"), 0);

    // Once February is numbered, March goes on from it.
    ASSERT_EQ(rodar("02", {Opcao::Liquidacao}).Erros, 0);
    ASSERT_EQ(rodar("03", {Opcao::Liquidacao}).Erros, 0);
    EXPECT_EQ(seqLiq(10, 3), 3);
}

TEST_F(SequenciasTest, RecusaMesTravado)
{
    empenho(10, 1, d(1, 3));
    struct Caso {
        QDate trava;
        const char* mes;
        bool recusa;
    };
    const Caso casos[] = {
        {d(2, 28), "02", true},
        {d(2, 28), "01", true},
        {d(2, 28), "03", false},
        {QDate(2016, 12, 31), "01", false},
        {QDate(2018, 1, 31), "12", true},
    };
    for (const Caso& c : casos) {
        exec("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1", {c.trava});
        exec("DELETE FROM VIEWLIQ");
        liquidacao(10, 1, QDate(2017, QString(c.mes).toInt(), 10));
        const Resumo r = rodar(c.mes, {Opcao::Liquidacao});
        const QString caso = c.trava.toString(Qt::ISODate) + " " + c.mes;
        EXPECT_EQ(r.recusado, c.recusa) << caso.toStdString();
        if (c.recusa) {
            EXPECT_EQ(r.mensagemFinal.titulo, QStringLiteral("Procedimento Bloqueado"));
            EXPECT_EQ(r.mensagemFinal.texto, QStringLiteral("Mês já fechado ou enviado ao TCE!!!"));
            EXPECT_TRUE(r.resultados.empty());
            EXPECT_EQ(seqLiq(10, 1), -1) << caso.toStdString();
        } else {
            EXPECT_EQ(seqLiq(10, 1), 1) << caso.toStdString();
        }
    }
}

TEST_F(SequenciasTest, RecusasAntesDeQualquerOpcao)
{
    struct Caso {
        int empresa;
        std::set<Opcao> opcoes;
        const char* mensagem;
    };
    const Caso casos[] = {
        {3, {Opcao::Liquidacao}, "Entidade não possui Código do Órgão do TCE cadastrado no sistema"},
        {9, {Opcao::Liquidacao}, "Entidade não possui Código do Órgão do TCE cadastrado no sistema"},
        {3, {}, "Entidade não possui Código do Órgão do TCE cadastrado no sistema"},
        {1, {}, "Selecione pelo menos uma das Opções!"},
    };
    for (const Caso& c : casos) {
        const Resumo r = rodar("01", c.opcoes, c.empresa);
        EXPECT_TRUE(r.recusado) << c.mensagem;
        EXPECT_EQ(r.mensagemFinal.texto, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(m_obs.concluidas.empty());
    }
}

// Two liquidations tied on date, commitment number and liquidation number
// (a remainder shares its number with this year's commitment): the
// commitment's key decides, whatever order the rows were stored in, and a
// rerun gives the same numbers whatever the rows held before.
TEST_F(SequenciasTest, ReexecucaoDaOsMesmosNumerosEEmpateVaiPelaChave)
{
    empenho(51, 9, QDate(2016, 11, 5), test::kRestoNaoProc);
    empenho(50, 9, d(1, 5));
    empenho(52, 1, d(1, 2));
    liquidacao(51, 1, d(1, 7));
    liquidacao(50, 1, d(1, 7));
    liquidacao(52, 1, d(1, 7));
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);
    const auto primeira = todasLiq();
    EXPECT_EQ(seqLiq(52, 1), 1);
    EXPECT_EQ(seqLiq(50, 1), 2);
    EXPECT_EQ(seqLiq(51, 1), 3);

    exec("UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 77");
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);
    EXPECT_EQ(todasLiq(), primeira);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 3);
}

// A database error inside an option rolls the whole option back, its control
// row included, stops the options after it and is reported as a failure.
class FalhaNoMeioTest : public SequenciasFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalhaNoMeioTest, DeixaOMesComoEstava)
{
    empenho(10, 1, d(1, 3));
    liquidacao(10, 1, d(1, 5));
    liquidacao(10, 2, d(1, 6));
    liquidacao(10, 3, d(1, 7));
    exec("INSERT INTO CADOBRA (SEQUENCIAL, DATA, DATAINI, EMPRESA) VALUES (1, ?, ?, 1)", {d(1, 1), d(1, 1)});
    ASSERT_EQ(rodar("01", {Opcao::Liquidacao}).Erros, 0);
    // A new first liquidation would move every number by one.
    liquidacao(10, 4, d(1, 2));
    const auto antes = todasLiq();

    att().executeImmediate("CREATE EXCEPTION E_FALHA_TESTE 'falha provocada'");
    att().executeImmediate(QString::fromUtf8(GetParam()));
    const Resumo r = rodar("01", {Opcao::Liquidacao, Opcao::Intervencao});
    EXPECT_EQ(r.Erros, 1);
    EXPECT_EQ(r.mensagemFinal.texto, kErro);
    ASSERT_EQ(r.resultados.size(), 1u);
    EXPECT_EQ(r.resultados[0].status, StatusOpcao::Falha);
    EXPECT_EQ(todasLiq(), antes);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 3);
    EXPECT_EQ(escalar("SELECT SEQ_ORDCRO FROM CADOBRA WHERE SEQUENCIAL = 1"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Gatilhos, FalhaNoMeioTest,
    ::testing::Values("CREATE TRIGGER T_FALHA_TESTE FOR VIEWLIQ BEFORE UPDATE AS BEGIN "
                      "IF (NEW.LIQSEQ_ORDCRONOL = 3) THEN EXCEPTION E_FALHA_TESTE; END",
                      "CREATE TRIGGER T_FALHA_TESTE FOR PR_SEQGERENCIA BEFORE INSERT OR UPDATE AS BEGIN "
                      "EXCEPTION E_FALHA_TESTE; END"));

TEST_F(SequenciasTest, OpcoesRodamNaOrdemFixa)
{
    const Resumo r = rodar("01", {Opcao::MovBem, Opcao::Autoriz, Opcao::MovimentoProgr, Opcao::Liquidacao});
    EXPECT_EQ(r.Erros, 0);
    EXPECT_EQ(r.mensagemFinal.texto, kSucesso);
    std::vector<std::pair<Opcao, StatusOpcao>> visto;
    for (const auto& c : m_obs.concluidas)
        visto.push_back({c.opcao, c.status});
    const std::vector<std::pair<Opcao, StatusOpcao>> esperado{{Opcao::Liquidacao, StatusOpcao::Numerada},
                                                              {Opcao::Autoriz, StatusOpcao::Numerada},
                                                              {Opcao::MovimentoProgr, StatusOpcao::Numerada},
                                                              {Opcao::MovBem, StatusOpcao::SemRotina}};
    EXPECT_EQ(visto, esperado);

    // Command-line names are the check boxes' names without "Ck".
    ASSERT_EQ(opcoes().size(), 33u);
    for (const char* nome : {"liquidacao", "liquidacaoan", "empenhosan", "aditconv", "intervencao", "autoriz", "acao_ncorr",
                             "diario_bancoest", "conciliacao", "bemempenhoest"})
        EXPECT_NE(opcaoPorNome(nome), nullptr) << nome;
}

// Commitment annulments: only 'AN' and 'DA' rows with a negative value.
TEST_F(SequenciasTest, EstornoDeEmpenho)
{
    empenho(60, 3, d(1, 9), test::kOrcamentaria, -10, "AN");
    empenho(61, 1, d(1, 9), test::kOrcamentaria, -5, "DA");
    empenho(62, 2, d(1, 8), test::kOrcamentaria, -5, "OR");
    empenho(63, 4, d(1, 7), test::kOrcamentaria, 5, "AN");
    empenho(64, 5, d(1, 1), test::kExtraOutra, -5, "AN");
    ASSERT_EQ(rodar("01", {Opcao::EmpenhosAN}).Erros, 0);
    auto seq = [&](int pk) { return escalar("SELECT ESTORNOSEQ_ORDCRONOL FROM DESPES WHERE PKEMP = ?", {pk}); };
    EXPECT_EQ(seq(61), 1);
    EXPECT_EQ(seq(60), 2);
    EXPECT_EQ(seq(62), -1);
    EXPECT_EQ(seq(63), -1);
    EXPECT_EQ(seq(64), -1);
    EXPECT_EQ(ultSeq("01", "ESTORNOEMPENHO"), 2);
}

// A liquidation and an annulment of liquidation on the same day get numbers
// from two sequences in the same column; annulments of processed remainders
// are numbered too.
TEST_F(SequenciasTest, LiquidacaoEAnulacaoUsamSequenciasSeparadas)
{
    empenho(10, 1, d(1, 3));
    empenho(41, 2, QDate(2016, 5, 1), test::kRestoProc);
    liquidacao(10, 1, d(1, 10));
    liquidacao(10, 2, d(1, 10), -4);
    liquidacao(41, 1, d(1, 11), -7);
    ASSERT_EQ(rodar("01", {Opcao::LiquidacaoAN, Opcao::Liquidacao}).Erros, 0);
    EXPECT_EQ(seqLiq(10, 1), 1);
    EXPECT_EQ(seqLiq(10, 2), 1);
    EXPECT_EQ(seqLiq(41, 1), 2);
    EXPECT_EQ(ultSeq("01", "LIQUIDACAO"), 1);
    EXPECT_EQ(ultSeq("01", "ESTORNOLIQUIDACAO"), 2);
}

// Two addenda of one agreement on one day share a number.
TEST_F(SequenciasTest, AditivoDeConvenio)
{
    exec("INSERT INTO CADCONV (CONVENIO, EMPRESA) VALUES ('C1', 1)");
    exec("INSERT INTO CADCONV (CONVENIO, EMPRESA) VALUES ('C2', 1)");
    exec("INSERT INTO CADCONV (CONVENIO, EMPRESA) VALUES ('C3', 2)");
    const char* adit = "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN) VALUES (?, ?, ?)";
    exec(adit, {"C1", "1", d(1, 10)});
    exec(adit, {"C1", "2", d(1, 10)});
    exec(adit, {"C2", "1", d(1, 5)});
    exec(adit, {"C3", "1", d(1, 1)});
    exec(adit, {"C1", "3", d(2, 3)});
    ASSERT_EQ(rodar("01", {Opcao::AditConv}).Erros, 0);
    ASSERT_EQ(rodar("02", {Opcao::AditConv}).Erros, 0);
    auto seq = [&](const char* conv, const char* termo) {
        return escalar("SELECT SEQ_ORDCRO FROM CADCONVADITAMENTO WHERE CONVENIO = ? AND TERMO = ?", {conv, termo});
    };
    EXPECT_EQ(seq("C2", "1"), 1);
    EXPECT_EQ(seq("C1", "1"), 2);
    EXPECT_EQ(seq("C1", "2"), 2);
    EXPECT_EQ(seq("C1", "3"), 3);
    EXPECT_EQ(seq("C3", "1"), -1);
    EXPECT_EQ(ultSeq("01", "ADITIVOCONVENIO"), 2);
}

// Works: chosen by their base date, numbered by their start date.
TEST_F(SequenciasTest, Intervencao)
{
    const char* obra = "INSERT INTO CADOBRA (SEQUENCIAL, DATA, DATAINI, EMPRESA) VALUES (?, ?, ?, ?)";
    exec(obra, {1, d(1, 5), d(1, 20), 1});
    exec(obra, {2, d(1, 10), d(1, 2), 1});
    exec(obra, {3, d(2, 1), d(1, 1), 1});
    exec(obra, {4, d(1, 1), d(1, 1), 2});
    ASSERT_EQ(rodar("01", {Opcao::Intervencao}).Erros, 0);
    auto seq = [&](int s) { return escalar("SELECT SEQ_ORDCRO FROM CADOBRA WHERE SEQUENCIAL = ?", {s}); };
    EXPECT_EQ(seq(2), 1);
    EXPECT_EQ(seq(1), 2);
    EXPECT_EQ(seq(3), -1);
    EXPECT_EQ(seq(4), -1);
    ASSERT_EQ(rodar("02", {Opcao::Intervencao}).Erros, 0);
    EXPECT_EQ(seq(3), 3);
}

// Authorisers: one number per (power, body, unit), written into every row of
// the triple whatever its month; a blank unit still gets its number.
TEST_F(SequenciasTest, AutorizadorDeDespesa)
{
    const char* aut = "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, DTINI) VALUES (?, ?, ?, ?, ?)";
    exec(aut, {"01", "01", "001", "A", d(1, 2)});
    exec(aut, {"01", "01", "002", "B", d(1, 3)});
    exec(aut, {"01", "01", "001", "C", d(2, 15)});
    exec(aut, {"01", "02", QVariant(), "D", d(2, 1)});
    auto seq = [&](const char* cpf) { return escalar("SELECT SEQ FROM TABAUTORIZADOR WHERE CPF = ?", {cpf}); };
    ASSERT_EQ(rodar("01", {Opcao::Autoriz}).Erros, 0);
    EXPECT_EQ(seq("A"), 1);
    EXPECT_EQ(seq("C"), 1);
    EXPECT_EQ(seq("B"), 2);
    EXPECT_EQ(seq("D"), -1);
    ASSERT_EQ(rodar("02", {Opcao::Autoriz}).Erros, 0);
    EXPECT_EQ(seq("A"), 3);
    EXPECT_EQ(seq("C"), 3);
    EXPECT_EQ(seq("D"), 4);
    EXPECT_EQ(ultSeq("02", "CADASTROSECRETARIO"), 4);
}

// Actions not correlated to the budget: January numbers the plan's actions,
// later months the actions included and altered by laws of the month.
TEST_F(SequenciasTest, AcaoNaoCorrelacionada)
{
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTENVIO) VALUES (1, 'PPA', ?)", {d(1, 20)});
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (2, 'ALT', ?)", {d(2, 10)});
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, DTINIALT) VALUES (3, 'ALT', ?)", {d(3, 8)});
    exec("INSERT INTO PPA_PROGRAMA (CODPROG, PPA, LDO) VALUES (1, 'S', 'N')");
    exec("INSERT INTO PPA_PROGRAMA (CODPROG, PPA, LDO) VALUES (2, 'S', 'S')");
    const char* acao = "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC) VALUES (?, ?, ?, ?, ?)";
    exec(acao, {12, 1, 1, 1, "NV"});
    exec(acao, {11, 1, 1, 1, "NV"});
    exec(acao, {13, 2, 1, 1, "NV"});  // program in the guidelines law: correlated
    exec(acao, {14, 1, 1, 2, "NV"});  // the chamber's
    exec(acao, {15, 1, 2, 1, "IN"});  // included in February
    exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, CODALT) VALUES (11, 3, 1, 500)");
    auto acaoSeq = [&](int c) { return escalar("SELECT SEQ_ORDCRO_NCORR FROM PPA_ACOES WHERE CODACAO = ?", {c}); };

    ASSERT_EQ(rodar("01", {Opcao::Acao_NCorr}).Erros, 0);
    EXPECT_EQ(acaoSeq(11), 1);
    EXPECT_EQ(acaoSeq(12), 2);
    EXPECT_EQ(acaoSeq(13), -1);
    EXPECT_EQ(acaoSeq(14), -1);

    // March cannot go before February's inclusion is numbered.
    Resumo r = rodar("03", {Opcao::Acao_NCorr});
    EXPECT_EQ(r.Erros, 1);
    EXPECT_TRUE(m_obs.mostrou(QStringLiteral("Ações com código sequencial nulo para o mês 02")));

    ASSERT_EQ(rodar("02", {Opcao::Acao_NCorr}).Erros, 0);
    EXPECT_EQ(acaoSeq(15), 3);
    ASSERT_EQ(rodar("03", {Opcao::Acao_NCorr}).Erros, 0);
    EXPECT_EQ(escalar("SELECT SEQ_ORDCRO_NCORR FROM PPA_ACAOALT WHERE CODALT = 500"), 4);
    EXPECT_EQ(acaoSeq(11), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA"), 0);
}

} // namespace
