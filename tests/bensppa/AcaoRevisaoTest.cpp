// The action review engine on an embedded database: the three action marks,
// the month "12" achieved rows, exclusions by laws in force, alteration sums
// and the keyless movement tables.
#include "support/TestDatabase.h"
#include "db/Row.h"
#include "maintenance/AcaoRevisao.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Turns UTF-8 literals into QString so that accented names compare correctly.
QString u(const char* s) { return QString::fromUtf8(s); }

// Three laws are created: law 1 without DTINIALT, and laws 2 and 3 starting on 2017-03-08 and
// 2017-03-09. Programs 10 and 11 have PPA 'S' and program 12 'N'. Actions 100–102 belong to
// program 10 and 103 to program 11, and all three marks of every action start out NULL.
class BensPPAAcaoRevisao : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("INSERT INTO PPA_CADASTRO (CODLEI, DTINIALT) VALUES (1, NULL)");
        db.exec("INSERT INTO PPA_CADASTRO (CODLEI, DTINIALT) VALUES (2, '2017-03-08')");
        db.exec("INSERT INTO PPA_CADASTRO (CODLEI, DTINIALT) VALUES (3, '2017-03-09')");
        db.exec("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA, JUSTIF, TIPO_LANC) VALUES (10, 10, 1, 'S', 'J', 'NV')");
        db.exec("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (11, 11, 1, 'S')");
        db.exec("INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA) VALUES (12, 12, 1, 'N')");
        db.exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (10, 'SAUDE')");
        db.exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (1, ?)", {u("ABASTECIMENTO D'ÁGUA")});
        db.exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2, 'ESTRADAS')");
        const char* ins = "INSERT INTO PPA_ACOES (CODACAO, CODPROG, PROJATIV, FUNCAO, SUBFUNCAO, META1, ANO4, NATUREZA, ENVIOTCE, "
                          "TIPOMOVTCE, CODLEI_DIVERSAS) VALUES (?, ?, ?, ?, ?, ?, ?, 1, NULL, NULL, NULL)";
        // Action 100 has ANO4 NULL while the others hold 1000, and META1 runs from 5 to 8 across
        // the four actions.
        db.exec(ins, {100, 10, 1, "10", "301", 5, QVariant()});
        db.exec(ins, {101, 10, 2, "26", "782", 6, 1000});
        db.exec(ins, {102, 10, 2, "12", "361", 7, 1000});
        db.exec(ins, {103, 11, 2, "04", "122", 8, 1000});
    }
    test::TestDatabase db;
};

// Each tuple is (CODACAO, CODLEI_DIVERSAS, ENVIOTCE, TIPOMOVTCE). The checks below show that only
// those three columns change, while function, subfunction, goal and project stay as they were
// inserted.
TEST_F(BensPPAAcaoRevisao, GravaSoAsTresMarcasDaAcao)
{
    auto acoes = listarAcoes(db.attachment());
    ASSERT_EQ(acoes.size(), 4u);
    gravarMarcasAcao(db.attachment(), {{100, 7, QStringLiteral("03"), 3}});
    const auto r = db.query("SELECT CODLEI_DIVERSAS, ENVIOTCE, TIPOMOVTCE, FUNCAO, SUBFUNCAO, META1, PROJATIV FROM PPA_ACOES WHERE CODACAO = 100");
    EXPECT_EQ(r[0].toInt(0), 7);
    EXPECT_EQ(r[0].text(1), "03");
    EXPECT_EQ(r[0].toInt(2), 3);
    EXPECT_EQ(r[0].text(3), "10");
    EXPECT_EQ(r[0].text(4), "301");
    EXPECT_EQ(r[0].text(5), "5");
    EXPECT_EQ(r[0].toInt(6), 1);
    // Clearing stores NULL, not an empty month.
    gravarMarcasAcao(db.attachment(), {{100, std::nullopt, QStringLiteral("  "), std::nullopt}});
    EXPECT_TRUE(db.query("SELECT ENVIOTCE FROM PPA_ACOES WHERE CODACAO = 100")[0].isNull(0));
}

TEST_F(BensPPAAcaoRevisao, AcaoQueSumiuDesfazOGravacaoInteira)
{
    // Action 999 does not exist, so the call throws AcaoRevisaoError. The update to action 100 in
    // the same call is undone along with it.
    EXPECT_THROW(gravarMarcasAcao(db.attachment(), {{100, 7, QStringLiteral("03"), 3}, {999, 1, QStringLiteral("04"), 1}}),
                 AcaoRevisaoError);
    EXPECT_TRUE(db.query("SELECT TIPOMOVTCE FROM PPA_ACOES WHERE CODACAO = 100")[0].isNull(0));
}

// Holds four filter texts and the CODACAO values expected to pass, in list order.
struct CasoFiltro {
    const char* programa;
    const char* nome;
    const char* funcao;
    const char* subfuncao;
    std::vector<int> esperadas;
};

TEST_F(BensPPAAcaoRevisao, FiltrosNaListaCarregada)
{
    const auto acoes = listarAcoes(db.attachment());
    // Name matching ignores case and treats % as a wildcard, and quote-laden text matches nothing.
    // Codes match longer codes that hold them: function 1 takes 10 and 12 but not 26 or 04, and
    // subfunction 30 takes only 301. A blank filter is ignored.
    const CasoFiltro casos[] = {
        {"", "", "", "", {100, 101, 102, 103}},
        {"", "D'ÁGUA", "", "", {100}},
        {"", "d'água", "", "", {100}},
        {"", "' OR 1=1 --", "", "", {}},
        {"' OR 1=1 --", "", "", "", {}},
        {"", "", "1", "", {100, 102}},
        {"", "", "1", "3", {100, 102}},
        {"", "", "", "30", {100}},
        {"1", "", "", "", {100, 101, 102, 103}},
        {"11", "", "", "", {103}},
        {"", "EST%S", "", "", {101, 102, 103}},
        {"", "", " ", "", {100, 101, 102, 103}},
    };
    for (const CasoFiltro& c : casos) {
        // The filter runs on rows already loaded through aceita, without another query.
        FiltroAcao f{u(c.programa), u(c.nome), u(c.funcao), u(c.subfuncao)};
        std::vector<int> vistas;
        for (const AcaoLinha& a : acoes)
            if (f.aceita(a))
                vistas.push_back(a.CODACAO);
        EXPECT_EQ(vistas, c.esperadas) << c.programa << "|" << c.nome << "|" << c.funcao << "|" << c.subfuncao;
    }
}

// Only laws whose MODULO is '4' or '5' are listed, here in CODLEI order.
TEST_F(BensPPAAcaoRevisao, LeisDosEscoposQuatroECinco)
{
    db.exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO) VALUES (1, 'A', '4')");
    db.exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO) VALUES (2, 'B', '5')");
    db.exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO) VALUES (3, 'C', '6')");
    db.exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, MODULO) VALUES (4, 'D', 'PMS')");
    const auto leis = listarLeisAcao(db.attachment());
    ASSERT_EQ(leis.size(), 2u);
    EXPECT_EQ(leis[0].CODLEI, 1);
    EXPECT_EQ(leis[1].CODLEI, 2);
}

// Action 100 already has a month "12" row, so the first call creates three action rows (101–103)
// plus one row for goal 200. Action 101's month "06" row does not count toward this. The second
// call finds every row in place and creates none.
TEST_F(BensPPAAcaoRevisao, MesDozeCriadoUmaSoVez)
{
    db.exec("INSERT INTO PPA_METAS (CODMETA, CODPROG) VALUES (200, 10)");
    db.exec("INSERT INTO PPA_ACOES_APURA (CODACAO, CODLEI, MES, METAREALIZADA) VALUES (100, 1, '12', 4)");
    db.exec("INSERT INTO PPA_ACOES_APURA (CODACAO, CODLEI, MES, METAREALIZADA) VALUES (101, 1, '06', 4)");
    EXPECT_EQ(criarApuracoesDezembro(db.attachment()), 3 + 1);
    EXPECT_EQ(criarApuracoesDezembro(db.attachment()), 0);
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM PPA_ACOES_APURA WHERE MES = '12'")[0].toInt(0), 4);
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM PPA_METAS_APURA WHERE MES = '12' AND CODMETA = 200")[0].toInt(0), 1);
    // The existing month "12" row of action 100 keeps its achieved value of 4.
    EXPECT_EQ(db.query("SELECT METAREALIZADA FROM PPA_ACOES_APURA WHERE CODACAO = 100 AND MES = '12'")[0].text(0), "4");
}

// Action 101 is excluded by law 2 (in force from 2017-03-08), action 102 by law 3 (from
// 2017-03-09), and program 11 by law 2.
TEST_F(BensPPAAcaoRevisao, ExcluidaPorLeiEmVigorSaiDaLista)
{
    db.exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO) VALUES (101, 2, 10, 'EX')");
    db.exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO) VALUES (102, 3, 10, 'EX')");
    db.exec("INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (11, 2, 'EX')");
    auto codigos = [&](const QDate& hoje) {
        std::vector<int> v;
        for (const AcaoApura& a : listarAcoesApura(db.attachment(), 10, hoje))
            v.push_back(a.CODACAO);
        return v;
    };
    // The law of 08/03 is in force on that day; the one of 09/03 only the next.
    EXPECT_EQ(codigos(QDate(2017, 3, 8)), (std::vector<int>{100, 102}));
    EXPECT_EQ(codigos(QDate(2017, 3, 9)), (std::vector<int>{100}));
    // On the day before law 2 starts, neither exclusion is in force yet, so all three actions of
    // program 10 are listed.
    EXPECT_EQ(codigos(QDate(2017, 3, 7)), (std::vector<int>{100, 101, 102}));
    // On 2017-03-08, program 11 is out through law 2 and program 12 appears on neither date. NOME
    // comes from TABPROGRAMA.
    const auto programas = listarProgramasApura(db.attachment(), QDate(2017, 3, 8));
    ASSERT_EQ(programas.size(), 1u);
    EXPECT_EQ(programas[0].CODPROG, 10);
    EXPECT_EQ(programas[0].NOME, "SAUDE");
    EXPECT_EQ(listarProgramasApura(db.attachment(), QDate(2017, 3, 7)).size(), 2u);
}

// Goal 200 has ANO4 NULL, so its initial value is 0. The two 'AL' changes for program 10 add 5 + 7
// = 12, and the row for program 99 is ignored. Law 3's changes are summed even though the date
// given precedes its start.
TEST_F(BensPPAAcaoRevisao, AlteracoesSomadasAoValorInicial)
{
    db.exec("INSERT INTO PPA_CADUNIMEDIDA (CODIGO, SIGLA, DESCRICAO) VALUES (1, 'UN', 'UNIDADE')");
    db.exec("INSERT INTO PPA_METAS (CODMETA, CODPROG, ANO1, ANO4, INDICER, CODCADUNIMEDIDA) VALUES (200, 10, 3, NULL, 1.5, 1)");
    db.exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, ANO4, SITUACAO) VALUES (200, 3, 10, 5, 'AL')");
    db.exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, ANO4, SITUACAO) VALUES (200, 3, 10, 7, 'AL')");
    db.exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, ANO4, SITUACAO) VALUES (200, 3, 99, 100, 'AL')"); // other program
    const auto metas = listarMetasApura(db.attachment(), 10, QDate(2017, 1, 1));
    ASSERT_EQ(metas.size(), 1u);
    // ano[3] is the fourth year and ano[0] the first (ANO1 = 3). Values come back with a comma and
    // two decimals, and INDICER appears as indiceRecente.
    EXPECT_EQ(metas[0].ano[3].inicial.toString(), "0,00");
    EXPECT_EQ(metas[0].ano[3].alteracao.toString(), "12,00");
    EXPECT_EQ(metas[0].ano[3].atual.toString(), "12,00");
    EXPECT_EQ(metas[0].ano[0].atual.toString(), "3,00");
    EXPECT_EQ(metas[0].indiceRecente.atual.toString(), "1,50");
    EXPECT_EQ(metas[0].DESCRICAO_UNIDADE, "UNIDADE");

    // Action 100's META1 of 5 plus the change of 2.5 gives a current value of 7,50, and its NULL
    // ANO4 reads as 0,00.
    db.exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, META1) VALUES (100, 3, 10, 'AL', 2.5)");
    const auto acoes = listarAcoesApura(db.attachment(), 10, QDate(2017, 1, 1));
    ASSERT_FALSE(acoes.empty());
    EXPECT_EQ(acoes[0].meta[0].inicial.toString(), "5,00");
    EXPECT_EQ(acoes[0].meta[0].alteracao.toString(), "2,50");
    EXPECT_EQ(acoes[0].meta[0].atual.toString(), "7,50");
    EXPECT_EQ(acoes[0].ano[3].atual.toString(), "0,00");
}

// gravarApuracao writes to the row passed in and keeps all four decimals. The month "12" rows of
// other actions stay NULL.
TEST_F(BensPPAAcaoRevisao, MetaRealizadaGravadaNaLinhaLida)
{
    criarApuracoesDezembro(db.attachment());
    auto linhas = listarApuracoes(db.attachment(), ItemApura::Acao, 100);
    ASSERT_EQ(linhas.size(), 1u);
    db::Decimal v;
    ASSERT_TRUE(db::Decimal::parse(QStringLiteral("12,3456"), v));
    gravarApuracao(db.attachment(), ItemApura::Acao, 100, linhas[0], v);
    linhas = listarApuracoes(db.attachment(), ItemApura::Acao, 100);
    ASSERT_TRUE(linhas[0].METAREALIZADA.has_value());
    EXPECT_EQ(linhas[0].METAREALIZADA->toString(), "12,3456");
    EXPECT_TRUE(db.query("SELECT METAREALIZADA FROM PPA_ACOES_APURA WHERE CODACAO = 101")[0].isNull(0));
}

// PR_MOVIMENTOPROGRAMA has no key, and two of its rows are identical, so a row can only be found
// by its loaded values.
class BensPPAMovimentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* ins = "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DESCRICAO) "
                          "VALUES ('1', ?, 1, ?, '1', ?)";
        db.exec(ins, {10, "01", QVariant()});
        db.exec(ins, {10, "01", QVariant()}); // the same row twice: no key tells them apart
        db.exec(ins, {11, "02", u("D'ÁGUA")});
    }
    // Counts rows matching a raw SQL condition that the test supplies.
    int contar(const char* onde) { return db.query(QStringLiteral("SELECT COUNT(*) FROM PR_MOVIMENTOPROGRAMA WHERE ") + onde)[0].toInt(0); }
    // Returns the position of the named column in m.colunas, or -1 when there is none.
    static int coluna(const Movimentos& m, const char* nome)
    {
        for (size_t i = 0; i < m.colunas.size(); ++i)
            if (m.colunas[i].nome == QLatin1String(nome))
                return int(i);
        return -1;
    }
    test::TestDatabase db;
};

// In the program table only SEQ_ORDCRO is editable. The change to DESCRICAO is dropped, and only
// one of the two equal rows is updated.
TEST_F(BensPPAMovimentos, ProgramaSoGravaOMesDeReferencia)
{
    const Movimentos m = carregarMovimentos(db.attachment(), TabelaMovimento::Programa);
    ASSERT_EQ(m.linhas.size(), 3u);
    const int seq = coluna(m, "SEQ_ORDCRO"), desc = coluna(m, "DESCRICAO");
    ASSERT_GE(seq, 0);
    for (const ColunaMovimento& c : m.colunas)
        EXPECT_EQ(c.editavel, c.nome == QLatin1String("SEQ_ORDCRO")) << c.nome.toStdString();
    // Pairs the row as loaded with its new values; the loaded values are what locate the row in
    // the table.
    AlteracaoMovimento a{m.linhas[0], m.linhas[0]};
    a.nova[size_t(seq)] = QStringLiteral("05");
    a.nova[size_t(desc)] = QStringLiteral("MUDADA");
    const ResultadoMovimentos r = gravarMovimentos(db.attachment(), TabelaMovimento::Programa, m, {a});
    EXPECT_EQ(r.falhas, 0);
    EXPECT_EQ(r.gravadas, 1);
    // One of the two equal rows changed, and only its month.
    EXPECT_EQ(contar("PROGRAMA = 10 AND SEQ_ORDCRO = '05'"), 1);
    EXPECT_EQ(contar("PROGRAMA = 10 AND SEQ_ORDCRO = '01'"), 1);
    EXPECT_EQ(contar("DESCRICAO = 'MUDADA'"), 0);
}

TEST_F(BensPPAMovimentos, IndicadorAceitaTodasAsColunas)
{
    // In the indicator table every column is editable, and MEDIDAESPERADA reads back as 12,5.
    db.exec("INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, SEQ_ORDCRO, MEDIDAESPERADA) VALUES ('1', 5, '01', 12.5)");
    const Movimentos m = carregarMovimentos(db.attachment(), TabelaMovimento::Indicador);
    for (const ColunaMovimento& c : m.colunas)
        EXPECT_TRUE(c.editavel);
    AlteracaoMovimento a{m.linhas[0], m.linhas[0]};
    a.nova[size_t(coluna(m, "DESCRICAO"))] = u("D'ÁGUA");
    EXPECT_EQ(gravarMovimentos(db.attachment(), TabelaMovimento::Indicador, m, {a}).falhas, 0);
    EXPECT_EQ(db.query("SELECT DESCRICAO, MEDIDAESPERADA FROM PR_MOVIMENTOINDICADOR")[0].text(0), u("D'ÁGUA"));
    EXPECT_EQ(db.query("SELECT DESCRICAO, MEDIDAESPERADA FROM PR_MOVIMENTOINDICADOR")[0].text(1), "12,5");
}

// Program 10's rows are deleted after loading, so the second change finds no row. The whole save
// is undone, the first change to 09 is lost, and falhas and erro report the failure.
TEST_F(BensPPAMovimentos, LinhaQueNaoExisteMaisDesfazTudo)
{
    const Movimentos m = carregarMovimentos(db.attachment(), TabelaMovimento::Programa);
    const int seq = coluna(m, "SEQ_ORDCRO");
    AlteracaoMovimento boa{m.linhas[2], m.linhas[2]};
    boa.nova[size_t(seq)] = QStringLiteral("09");
    db.exec("DELETE FROM PR_MOVIMENTOPROGRAMA WHERE PROGRAMA = 10");
    AlteracaoMovimento sumiu{m.linhas[0], m.linhas[0]};
    sumiu.nova[size_t(seq)] = QStringLiteral("07");
    const ResultadoMovimentos r = gravarMovimentos(db.attachment(), TabelaMovimento::Programa, m, {boa, sumiu});
    EXPECT_EQ(r.falhas, 1);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(contar("SEQ_ORDCRO = '09'"), 0);
    EXPECT_EQ(contar("PROGRAMA = 11 AND SEQ_ORDCRO = '02'"), 1);
}

// "123" is refused by the database, and that refusal also undoes the valid change in the same
// save.
TEST_F(BensPPAMovimentos, ValorRecusadoPeloBancoDesfazTudo)
{
    const Movimentos m = carregarMovimentos(db.attachment(), TabelaMovimento::Programa);
    const int seq = coluna(m, "SEQ_ORDCRO");
    AlteracaoMovimento boa{m.linhas[2], m.linhas[2]};
    boa.nova[size_t(seq)] = QStringLiteral("09");
    AlteracaoMovimento longa{m.linhas[0], m.linhas[0]};
    longa.nova[size_t(seq)] = QStringLiteral("123"); // wider than the column
    const ResultadoMovimentos r = gravarMovimentos(db.attachment(), TabelaMovimento::Programa, m, {boa, longa});
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(contar("SEQ_ORDCRO = '09'"), 0);
}

} // namespace
