// The plan's files of a remessa, end to end, on the small plan of PpaFixture:
// the movement tables rebuilt by the sequence updater, then the files of
// January, March and December and of an opening run.
#include "PpaFixture.h"

using namespace vestra;
using namespace vestra::test;
using remessa::FileStatus;

namespace {

// Helpers that compare a generated month's files byte for byte and compare the error log record by
// record.
class PlanejamentoRunTest : public PpaFixture {
protected:
    // Each expected file is turned into its exact bytes by linhas and compared with what was
    // written for that month; SCOPED_TRACE puts the file name on any failure.
    void expectArquivos(const QString& mes, const std::vector<std::pair<QString, QStringList>>& esperados)
    {
        for (const auto& [nome, l] : esperados) {
            SCOPED_TRACE(nome.toStdString());
            expectArquivo(arquivo(mes, nome), linhas(l));
        }
    }
    // One expected log record. The strings are UTF-8 literals, converted with fromUtf8 at
    // comparison because the messages carry accented letters.
    struct Reg {
        const char* arquivo;
        int linha;
        const char* descricao;
        const char* resolver;
    };
    void expectLog(const std::vector<Reg>& esperado)
    {
        const auto l = log();
        // The sizes are asserted first, so the loop below can index both vectors up to l.size();
        // records are then matched position by position, so order matters.
        ASSERT_EQ(l.size(), esperado.size());
        for (size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].ARQUIVO, QString::fromUtf8(esperado[i].arquivo));
            EXPECT_EQ(l[i].LINHA, esperado[i].linha);
            EXPECT_EQ(l[i].DESCRICAO, QString::fromUtf8(esperado[i].descricao));
            EXPECT_EQ(l[i].RESOLVER, QString::fromUtf8(esperado[i].resolver));
        }
    }
};

TEST_F(PlanejamentoRunTest, JanuaryFilesAreByteExact)
{
    // The files are read from the movement tables, so the sequence updater must rebuild them for
    // January before generation.
    ASSERT_EQ(sequencias("01").Erros, 0);
    Status obs;
    gerar("01", obs);
    expectArquivos("01", {
        // The plan law is registered under 2014 and still found in 2017; the
        // various law sharing its key keeps its own code.
        {"Programa", {"1701|0010|12|", "1701|0011|14|"}},
        {"MovimentoPrograma", {"1701|0010|12|1|1|2017-01-01|SAÚDE D'ÁGUA|S|CUIDAR|||",
                               "1701|0011|14|1|1|2017-01-01|EDUCAÇÃO|S|ENSINAR|||"}},
        {"Indicador", {"1701|100|11|", "1701|101|11|"}},
        {"MovimentoIndicador", {"1701|100|11|1|1|2017-01-01|1|E|META CEM|3|2013-10-01|1|00000000000.00|||",
                                "1701|101|11|1|1|2017-01-01|5|E|META CENTO E UM|3|2013-10-01|0|00000000003.00|||"}},
        {"MedidaEsperadaIndicador", {"1701|100|11|2014|00000000010.50|", "1701|100|11|2015|00000000020.00|",
                                     "1701|100|11|2016|00000000000.00|", "1701|100|11|2017|00000000040.00|",
                                     "1701|101|11|2014|00000000001.00|", "1701|101|11|2015|00000000002.00|",
                                     "1701|101|11|2016|00000000003.00|", "1701|101|11|2017|00000000004.00|"}},
        {"ProgramaXIndicador", {"1701|0010|11|100|11|", "1701|0010|11|101|11|"}},
        {"CancelamentoProgramaXIndicador", {}},
        {"Acao", {"1701|0500|11|", "1701|0500|12|", "1701|0501|14|", "1701|0501|11|"}},
        {"MovimentoAcao", {"1701|0501|14|01|2017-01-01|1|1701|10|301|2017|99|99|2|N||0|0|2014-01-01|2017-12-31|||",
                           "1701|0500|11|01|2017-01-01|1|1701|10|301|2017|99|99|2|N|POR LEI DOESTE|12|1|2014-01-01|2017-12-31|||",
                           "1701|0500|12|01|2017-01-01|1|1701|10|301|2017|99|99|2|N|POR LEI DOESTE|12|1|2017-01-01|2020-12-31|||",
                           "1701|0501|11|01|2017-01-01|1|1701|10|301|2017|99|99|2|N||0|0|2014-01-01|2017-12-31|||"}},
        {"IndicadorXObjetivoMilenio", {"1701|100|11|1|", "1701|101|11|9|"}},
        {"MedidaEsperadaObjetivoMilenio", {"1701|1|2017|1|00000000040.00|", "1701|9|2017||00000000004.00|"}},
        {"AcaoXPrograma", {"1701|0500|12|0010|12|", "1701|0501|14|0011|14|", "1701|0500|11|0010|11|", "1701|0501|11|0011|11|"}},
        // The various law of the action, never the plan law of the same key;
        // the previous March's alteration goes under January's guard.
        {"CancelamentoAcaoXPrograma", {"1701|0501|14|0011|14|2016-03-08|DO ANO PASSADO|14|"}},
        // All rows of a plan year before the next year's.
        {"AcaoAno", {"1701|0500|12|2017|", "1701|0501|14|2014|", "1701|0500|11|2014|", "1701|0501|11|2014|",
                     "1701|0500|12|2018|", "1701|0501|14|2015|", "1701|0500|11|2015|", "1701|0501|11|2015|",
                     "1701|0500|12|2019|", "1701|0501|14|2016|", "1701|0500|11|2016|", "1701|0501|11|2016|",
                     "1701|0500|12|2020|", "1701|0501|14|2017|", "1701|0500|11|2017|", "1701|0501|11|2017|"}},
        {"MovimentoAcaoAno", {"1701|0500|11|2014|01|2017-01-01|1|00000000001.00|0000000001000.00|||",
                              "1701|0500|11|2015|01|2017-01-01|1|00000000002.00|0000000002000.00|||",
                              "1701|0500|11|2016|01|2017-01-01|1|-0000000003.00|0000000003000.00|||",
                              "1701|0500|11|2017|01|2017-01-01|1|00000000004.00|0000000004000.00|||",
                              "1701|0500|12|2017|01|2017-01-01|1|00000000001.00|0000000001000.00|||",
                              "1701|0500|12|2018|01|2017-01-01|1|00000000002.00|0000000002000.00|||",
                              "1701|0500|12|2019|01|2017-01-01|1|-0000000003.00|0000000003000.00|||",
                              "1701|0500|12|2020|01|2017-01-01|1|00000000004.00|0000000004000.00|||",
                              "1701|0501|14|2014|01|2017-01-01|1|00000000005.00|0000000000500.00|||",
                              "1701|0501|11|2014|01|2017-01-01|1|00000000005.00|0000000000500.00|||",
                              "1701|0501|14|2015|01|2017-01-01|1|00000000005.00|0000000000600.00|||",
                              "1701|0501|11|2015|01|2017-01-01|1|00000000005.00|0000000000600.00|||",
                              "1701|0501|14|2016|01|2017-01-01|1|00000000005.00|0000000000700.00|||",
                              "1701|0501|11|2016|01|2017-01-01|1|00000000005.00|0000000000700.00|||",
                              "1701|0501|14|2017|01|2017-01-01|1|00000000005.00|0000000000800.00|||",
                              "1701|0501|11|2017|01|2017-01-01|1|00000000005.00|0000000000800.00|||"}},
        {"ProjetoAtividade", {"1701|2001|2017|ATENÇÃO BÁSICA|", "1701|2002|2017|FORMAÇÃO|"}},
        {"CorrelacaoAcaoXProjetoAtividade", {"1701|1701|0500|12|2017|2001|2017|02|003|10|301|0010|",
                                             "1701|1701|0501|14|2017|2002|2017|02|003|10|301|0011|",
                                             "1701|1701|0500|11|2017|2001|2017|02|003|10|301|0010|",
                                             "1701|1701|0501|11|2017|2002|2017|02|003|10|301|0011|"}},
        // Only the entity's actions are correlated (501 is the fund's).
        {"CorrelacaoAcao", {"1701|0500|11|0500|12|"}},
        {"CorrelacaoAcaoAno", {"1701|0500|11|2014|0500|12|2014|", "1701|0500|11|2015|0500|12|2015|",
                               "1701|0500|11|2016|0500|12|2016|", "1701|0500|11|2017|0500|12|2017|"}},
        {"AvaliacaoAcaoAno", {}},
        {"AvaliacaoIndicadorAno", {}},
        {"RevisaoAlteracaoOrcamentaria", {}},
    });
    // AcaoXAcao2012 is not part of this monthly run; it is never closed, and arquivo reports its
    // absence with the "<ausente>" marker. The opening-run test below does produce it.
    EXPECT_FALSE(obs.fechou("AcaoXAcao2012"));
    EXPECT_EQ(arquivo("01", "AcaoXAcao2012"), QByteArray("<ausente>"));
    // A file that logged errors still writes its lines but ends WithErrors; a file with no rows
    // ends NoRecords rather than Success.
    EXPECT_EQ(obs.status("ProgramaXIndicador"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("MovimentoAcaoAno"), FileStatus::WithErrors);
    EXPECT_EQ(obs.status("MovimentoPrograma"), FileStatus::Success);
    EXPECT_EQ(obs.status("AvaliacaoObjetivoMilenio"), FileStatus::NoRecords);
    // Each expected record gives its file, the file line, the description and the resolution hint,
    // in the order they were logged.
    expectLog({
        {"ProgramaXIndicador", 2, "REGRA 5015: Programa da Lei do Plano Plurianual - PPA é Finalístico e não possui Meta informada. ",
         "Informe a meta para o programa.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº 11)"},
        {"IndicadorXObjetivoMilenio", 2, "ERRO 47: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio",
         "MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA \r(OBJETIVO DO MILÊNIO Nº 9 INFORMADO PARA A META (INDICADOR) Nº )101"},
        {"MedidaEsperadaObjetivoMilenio", 2, "ERRO 49: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio",
         "MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA \r(OBJETIVO DO MILÊNIO Nº 9)"},
        {"MedidaEsperadaObjetivoMilenio", 2,
         "ERRO 50: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE UnidadeMedida. ",
         "MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO TIPO MEDIDA Nº )"},
        {"MovimentoAcaoAno", 3, "ERRO 68: A Meta Física apresenta valor negativo ",
         "MÓDULO PPA - CADASTRO DE PROGRAMAS E AÇÕES DO PPA \r(CÓDIGO LEI Nº 1, AÇÃO Nº 500, COM VALOR DA META FÍSICA -3 )"},
        {"MovimentoAcaoAno", 7, "ERRO 68: A Meta Física apresenta valor negativo ",
         "MÓDULO PPA - CADASTRO DE PROGRAMAS E AÇÕES DO PPA \r(CÓDIGO LEI Nº 2, AÇÃO Nº 500, COM VALOR DA META FÍSICA -3 )"},
    });
}

TEST_F(PlanejamentoRunTest, MarchSendsTheMonthsAlterationsAndResends)
{
    ASSERT_EQ(sequencias("01").Erros, 0);
    // Marking 501 with ENVIOTCE '03' makes March's rebuild resend it; the second updater run, for
    // month 03, builds March's movements on top of January's.
    exec("UPDATE PPA_ACOES SET ENVIOTCE = '03' WHERE CODACAO = 501");
    ASSERT_EQ(sequencias("03").Erros, 0);
    Status obs;
    gerar("03", obs);
    expectArquivos("03", {
        {"Programa", {"1701|0011|14|"}},
        {"MovimentoPrograma", {}},
        {"MovimentoIndicador", {"1701|100|13|1|4|2017-03-08|1|E|META CEM|3|2017-03-08|0|00000000000.00|13|EXCLUSÃO D'AÇÃO|"}},
        {"MedidaEsperadaIndicador", {"1701|100|13|2014|00000000000.00|", "1701|100|13|2015|00000000000.00|",
                                     "1701|100|13|2016|00000000000.00|", "1701|100|13|2017|00000000000.00|"}},
        {"ProgramaXIndicador", {"1701|0010|11|100|13|"}},
        {"CancelamentoProgramaXIndicador", {"1701|0010|11|0100|13|2017-03-08|EXCLUSÃO D'AÇÃO||"}},
        // The previous March's alteration (law 6) does not go out again.
        {"Acao", {"1701|0500|13|"}},
        // An exclusion is type 4 and repeats its law; the resend of 501 goes
        // out whatever its date.
        {"MovimentoAcao", {"1701|0501|14|01|2017-01-01|1|1701|10|301|2017|99|99|2|N||0|0|2014-01-01|2017-12-31|||",
                           "1701|0500|13|01|2017-03-08|4|1701|10|301|2017|99|99|2|N|POR LEI DOESTE|12|1|2017-03-08|2017-12-31|13|EXCLUSÃO DAÇÃO|",
                           "1701|0501|11|01|2017-01-01|1|1701|10|301|2017|99|99|2|N||0|0|2014-01-01|2017-12-31|||"}},
        {"IndicadorXObjetivoMilenio", {"1701|100|13|1|"}},
        {"MedidaEsperadaObjetivoMilenio", {}},
        {"AcaoXPrograma", {"1701|0500|13|0010|11|"}},
        {"CancelamentoAcaoXPrograma", {"1701|0500|13|0010|11|2017-03-08|EXCLUSÃO D'AÇÃO|13|"}},
        {"AcaoAno", {"1701|0500|13|2014|", "1701|0500|13|2015|", "1701|0500|13|2016|", "1701|0500|13|2017|"}},
        {"MovimentoAcaoAno", {"1701|0500|13|2014|01|2017-03-08|4|00000000001.00|0000000001000.00|13|EXCLUSÃO DAÇÃO|",
                              "1701|0500|13|2015|01|2017-03-08|4|00000000002.00|0000000002000.00|13|EXCLUSÃO DAÇÃO|",
                              "1701|0500|13|2016|01|2017-03-08|4|-0000000003.00|0000000003000.00|13|EXCLUSÃO DAÇÃO|",
                              "1701|0500|13|2017|01|2017-03-08|4|00000000004.00|0000000004000.00|13|EXCLUSÃO DAÇÃO|"}},
        {"CorrelacaoAcaoXProjetoAtividade", {"1701|1701|0500|13|2017|2001|2017|02|003|10|301|0010|"}},
        {"CancelamentoCorrelacaoAcaoXProjetoAtividade", {"1701|0500|13|2014|2001|2017|2017-03-08|EXCLUSÃO D'AÇÃO|13|"}},
        {"CorrelacaoAcao", {}},
        {"CancelamentoCorrelacaoAcao", {"1701|0500|13|0500|12|2017-03-08|EXCLUSÃO D'AÇÃO|"}},
    });
    // January's movements stay with their month.
    EXPECT_EQ(query("SELECT COUNT(*) FROM PR_MOVIMENTOACAO WHERE SEQ_ORDCRO = '01'").front().toInt(0), 4);
    // The counts match January's files: 4 action movements and 16 action-year movements (4 actions
    // × 4 years) stay dated January after March's rebuild.
    EXPECT_EQ(query("SELECT COUNT(*) FROM PR_MOVIMENTOACAOANO WHERE EXTRACT(MONTH FROM DTMOV) = 1").front().toInt(0), 16);
}

TEST_F(PlanejamentoRunTest, ActionMovementsGoOutInTheirOwnOrderWhereverTheirRowsLie)
{
    ASSERT_EQ(sequencias("01").Erros, 0);
    exec("UPDATE PPA_ACOES SET ENVIOTCE = '03' WHERE CODACAO = 501");
    ASSERT_EQ(sequencias("03").Erros, 0);
    Status obs;
    gerar("03", obs);
    const QByteArray antes = arquivo("03", "MovimentoAcao");
    // At least three lines are needed (March sends three MovimentoAcao rows), so reversing the
    // storage order below can actually change what an order-sensitive query returns.
    ASSERT_GE(antes.count('\n'), 3);

    // The same rows stored the other way round, as a rebuild after a
    // rolled-back one can leave them.
    QStringList colunas;
    // The column names come from the Firebird catalogue in field-position order; TRIM removes the
    // padding of RDB$FIELD_NAME, so the names can be spliced into SQL.
    for (const db::Row& r : query("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PR_MOVIMENTOACAO' "
                                  "ORDER BY RDB$FIELD_POSITION"))
        colunas << r.text(0);
    // The select uses the same explicit column list as the insert below, so each row's values line
    // up with their placeholders.
    const auto linhas = query(("SELECT " + colunas.join(", ") + " FROM PR_MOVIMENTOACAO").toUtf8().constData());
    exec("DELETE FROM PR_MOVIMENTOACAO");
    // One "?" plus ", ?" repeated columns−1 times gives one placeholder per column; for example, 3
    // columns give "(?, ?, ?)".
    const QByteArray insercao = ("INSERT INTO PR_MOVIMENTOACAO (" + colunas.join(", ") + ") VALUES (?"
                                 + QStringLiteral(", ?").repeated(colunas.size() - 1) + ")").toUtf8();
    // The rows are reinserted last-first, so the table holds the same data stored in the reverse
    // order.
    for (auto r = linhas.rbegin(); r != linhas.rend(); ++r) {
        QVariantList valores;
        for (int i = 0; i < r->columnCount(); ++i)
            valores << r->value(i);
        exec(insercao.constData(), valores);
    }
    gerar("03", obs);
    // Identical bytes show that the file's row order comes from its own ordering, not from the
    // order in which the rows are stored.
    EXPECT_EQ(arquivo("03", "MovimentoAcao"), antes);
}

TEST_F(PlanejamentoRunTest, DecemberEvaluatesTheYear)
{
    // 501's classification has two liquidations; another line's do not count.
    exec("UPDATE PPA_ACOES SET CATEGORIA = '3', FONGRUPO = '1', FONCODIGO = '1000' WHERE CODACAO = 501");
    // FICHA 2 ties this budget line to 501's classification (program 11, project 2002, category 3,
    // source 1/1000); commitment 1 uses FICHA 2 and commitment 2 uses FICHA 1.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
         "FONGRUPO, FONCODIGO, EXTRA) VALUES (2, 3, '01', '02', '003', '10', '301', 11, 2002, '3', '1', '1000', 'N')");
    exec("INSERT INTO DESPES (PKEMP, FICHA) VALUES (1, 2)");
    exec("INSERT INTO DESPES (PKEMP, FICHA) VALUES (2, 1)");
    // Liquidations of commitment 1 add up to 1234.56 + 100 = 1334.56, the executed value in
    // AvaliacaoAcaoAno; the 999 on commitment 2 belongs to another line and is left out.
    exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (1, 1, 1234.56)");
    exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (1, 2, 100)");
    exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (2, 1, 999)");
    Status obs;
    // Only these three files are generated, in a monthly run for December, which is when the
    // year's evaluation is produced.
    gerar("12", obs, remessa::Remessa::Mensal, {"AvaliacaoAcaoAno", "AvaliacaoIndicadorAno", "ProjecaoReceita"});
    // Action 500 and goal 100 were excluded in March; 501 has no execution record.
    expectArquivos("12", {
        {"AvaliacaoAcaoAno", {"1701|0501|11|2017|0000000000.000|0000000001334.56|"}},
        {"AvaliacaoIndicadorAno", {"1701|101|11|2017|00000000000.00|"}},
        {"ProjecaoReceita", {}},
    });
}

TEST_F(PlanejamentoRunTest, ALawlessProgramMovementMarksTheFile)
{
    // A program movement stored with law 0 (no law) and law movement 0.
    exec("INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, FINALISTICO, "
         "CODLEI_MOV, TABELA) VALUES ('1701', 13, 0, '02', '2', '2017-02-15', 'SEM LEI', 'N', 0, 'PPA_CADASTRO')");
    Status obs;
    gerar("02", obs, remessa::Remessa::Mensal, {"MovimentoPrograma"});
    // The law column goes out empty, yet the line is still written and the file is marked
    // WithErrors.
    expectArquivo(arquivo("02", "MovimentoPrograma"), linhas({"1701|0013||1|2|2017-02-15|SEM LEI|N||||"}));
    EXPECT_EQ(obs.status("MovimentoPrograma"), FileStatus::WithErrors);
    expectLog({{"MovimentoPrograma", 1, ". ",
                "Informe a meta para o programa.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº 13)"}});
}

TEST_F(PlanejamentoRunTest, OpeningRunAddsTheYearsChecks)
{
    // The journal's approved plan differs from the actions' 2017 total (4.000,00).
    exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '511100000', '2017-01-02', 1234667.50, 100, 2)");
    // The updater runs in opening mode; it is the opening run that adds the year's REGRA checks.
    ASSERT_EQ(sequencias("01", sequences::Remessa::Abertura).Erros, 0);
    Status obs;
    gerar("01", obs, remessa::Remessa::Abertura, {"AcaoXAcao2012", "MedidaEsperadaObjetivoMilenio", "MovimentoAcaoAno"});
    // Only the opening run produces AcaoXAcao2012, which the January monthly run never closes.
    expectArquivo(arquivo("01", "AcaoXAcao2012"), linhas({"1701|0500|11|1|2010|01|0010|2010|1701|10|301|"}));
    EXPECT_EQ(obs.status("MedidaEsperadaObjetivoMilenio"), FileStatus::WithErrors);
    const auto l = log();
    QStringList regras;
    // Only REGRA records are kept, formatted as "file|description"; other errors logged in the
    // same run are ignored.
    for (const auto& r : l)
        if (r.DESCRICAO.startsWith(QStringLiteral("REGRA")))
            regras << r.ARQUIVO + QStringLiteral("|") + r.DESCRICAO;
    QStringList esperado;
    // Objectives 2 to 8 are each expected once, in ascending order, as none is set on any goal:
    // seven REGRA 5025 records before the total check.
    for (int n = 2; n <= 8; ++n)
        esperado << QStringLiteral("MedidaEsperadaObjetivoMilenio|REGRA 5025: Objetivo do milênio Nº %1 não foi cadastrado na Meta/Indicador do PPA")
                        .arg(n);
    esperado << QStringLiteral("MovimentoAcaoAno|REGRA 5031: A soma de todas as ações do PPA de 4.000,00 é diferente do total de "
                               "(Débitos - Créditos) 1.234.567,50 contabilizados no módulo Diário para a conta 5.1.1 - PPA-APROVADO.");
    EXPECT_EQ(regras, esperado);
}

TEST_F(PlanejamentoRunTest, OpeningChecksAreQuietWhenTheTotalsAgree)
{
    // 4000 − 0 equals the actions' 4000.00 total, so REGRA 5031 stays quiet.
    exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (1, '511100000', '2017-01-02', 4000, 0, 2)");
    exec("UPDATE PPA_METAS SET OBJET_MILENIO = NULL");
    // Goals 201 to 208 carry objectives 1 to 8, one each, after the existing goals are cleared, so
    // no objective is left unregistered and no REGRA 5025 is logged.
    for (int n = 1; n <= 8; ++n)
        exec("INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, TIPO_LANC) VALUES (?, 1, 1, ?, 'NV')",
             {200 + n, QString::number(n)});
    ASSERT_EQ(sequencias("01", sequences::Remessa::Abertura).Erros, 0);
    Status obs;
    gerar("01", obs, remessa::Remessa::Abertura, {"MovimentoAcaoAno"});
    // Any REGRA record fails the test, and its description is printed.
    for (const auto& r : log())
        EXPECT_FALSE(r.DESCRICAO.startsWith(QStringLiteral("REGRA"))) << r.DESCRICAO.toStdString();
}

TEST_F(PlanejamentoRunTest, ActionsWithoutCorrelationAreListed)
{
    // 501 becomes an action of the executive, on a program of the plan only
    // and without various law; March excludes it.
    exec("UPDATE PPA_ACOES SET EMPRESA = 1, CODLEI_DIVERSAS = NULL WHERE CODACAO = 501");
    // The exclusion is filed under non-correlation sequence 3, March.
    exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, SEQ_ORDCRO_NCORR) VALUES (501, 5, 2, 'EX', 3)");
    const QStringList arquivos = {"AcaoNaoCorrelacionada", "AcaoAnoNaoCorrelacionada"};
    Status jan;
    // January lists 501 once, as sequence 0002, inclusion type 1, under law code 11.
    gerar("01", jan, remessa::Remessa::Mensal, arquivos);
    expectArquivos("01", {{"AcaoNaoCorrelacionada", {"1701|0002|0501|11|1|NÃO CORRELACIONADO|"}},
                          {"AcaoAnoNaoCorrelacionada", {"1701|0002|0501|11|2017|1|NÃO CORRELACIONADO|"}}});
    EXPECT_EQ(jan.status("AcaoNaoCorrelacionada"), FileStatus::Success);
    Status mar;
    // March adds the exclusion as sequence 0003, type 2, law 13, while the earlier line is
    // repeated with an empty law code.
    gerar("03", mar, remessa::Remessa::Mensal, arquivos);
    // These two files follow the numbering of non-correlated actions, which
    // takes an alteration law by its month alone: the previous March's law 6
    // (not in the registry) comes too.
    expectArquivos("03", {{"AcaoNaoCorrelacionada", {"1701|0002|0501||1|NÃO CORRELACIONADO|", "1701|0003|0501|13|2|NÃO CORRELACIONADO|"}},
                          {"AcaoAnoNaoCorrelacionada",
                           {"1701|0002|0501||2017|1|NÃO CORRELACIONADO|", "1701|0003|0501|13|2017|2|NÃO CORRELACIONADO|"}}});
}

TEST_F(PlanejamentoRunTest, TwoNewPlansStartingThisYearDoNotStopPrograma)
{
    // Laws 7 and 8 are both new plans whose first year is the run's year, 2017.
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC) VALUES (7, 'PPA', 2017, 'NV')");
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC) VALUES (8, 'PPA', 2017, 'NV')");
    Status obs;
    gerar("01", obs, remessa::Remessa::Mensal, {"Programa"});
    // Programa is still generated, and it lists the existing programs under the codes expected
    // here.
    expectArquivo(arquivo("01", "Programa"), linhas({"1701|0010|12|", "1701|0010|11|", "1701|0011|11|", "1701|0011|14|"}));
    EXPECT_EQ(obs.status("Programa"), FileStatus::Success);
}

// A second generation of the same month must not resend projects.
TEST_F(PlanejamentoRunTest, ProjectsGoOutOnce)
{
    Status primeira;
    gerar("01", primeira, remessa::Remessa::Mensal, {"ProjetoAtividade"});
    ASSERT_EQ(arquivo("01", "ProjetoAtividade"), linhas({"1701|2001|2017|ATENÇÃO BÁSICA|", "1701|2002|2017|FORMAÇÃO|"}));
    Status segunda;
    gerar("01", segunda, remessa::Remessa::Mensal, {"ProjetoAtividade"});
    // The second run writes an empty file, and its status is NoRecords.
    EXPECT_EQ(arquivo("01", "ProjetoAtividade"), QByteArray());
    EXPECT_EQ(segunda.status("ProjetoAtividade"), FileStatus::NoRecords);
}

// Dumps the four movement tables as '|'-joined text rows, in query order, so two rebuilds can be
// compared as plain string lists.
QStringList tabelas(PpaFixture& f, const std::function<std::vector<db::Row>(const char*)>& q)
{
    QStringList out;
    for (const char* sql : {"SELECT * FROM PR_MOVIMENTOPROGRAMA", "SELECT * FROM PR_MOVIMENTOINDICADOR", "SELECT * FROM PR_MOVIMENTOACAO",
                            "SELECT * FROM PR_MOVIMENTOACAOANO"})
        for (const db::Row& r : q(sql)) {
            QStringList c;
            for (int i = 0; i < r.columnCount(); ++i)
                c << r.text(i);
            out << c.join(QLatin1Char('|'));
        }
    (void)f;
    return out;
}

TEST_F(PlanejamentoRunTest, RebuildsAreRerunStableAndAllOrNothing)
{
    // query is a fixture member, so the lambda captures this to pass it to the free helper.
    const auto q = [this](const char* sql) { return query(sql); };
    ASSERT_EQ(sequencias("01").Erros, 0);
    const QStringList primeira = tabelas(*this, q);
    // The rows are 2 program, 2 indicator, 4 action and 16 action-year movements.
    ASSERT_EQ(primeira.size(), 2 + 2 + 4 + 16);
    // Rerunning the updater for the same month must reproduce the tables exactly.
    ASSERT_EQ(sequencias("01").Erros, 0);
    EXPECT_EQ(tabelas(*this, q), primeira);

    // A NULL public code stays NULL (goal 102 of the program without one
    // follows goals of a program with one).
    exec("INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, UNIDADE, TIPO_LANC, TIPOINDICADOR, TIPONATUREZA) "
         "VALUES (102, 1, 2, 'UN', 'NV', '1', 'E')");
    ASSERT_EQ(sequencias("01").Erros, 0);
    // isNull(0) distinguishes a stored NULL from an inherited or empty public code.
    EXPECT_TRUE(query("SELECT PUBLICOALVO FROM PR_MOVIMENTOINDICADOR WHERE CODMETA = 102").front().isNull(0));
    const QStringList antes = tabelas(*this, q);

    // The per-year table fails: the action option leaves both tables as
    // they were and the run ends in error.
    exec("CREATE EXCEPTION E_PPA_TESTE 'falha injetada'");
    // The trigger raises on every insert into PR_MOVIMENTOACAOANO, so March's rebuild fails
    // partway through.
    exec("CREATE TRIGGER T_PPA_TESTE FOR PR_MOVIMENTOACAOANO BEFORE INSERT AS BEGIN EXCEPTION E_PPA_TESTE; END");
    const auto r = sequencias("03");
    // The failure counts as one error and ends with the generic final message.
    EXPECT_EQ(r.Erros, 1);
    EXPECT_EQ(r.mensagemFinal.texto, QStringLiteral("Ocorreu erro na atualização de sequencias"));
    // Both movement tables equal the snapshot taken before the failing run, so the action rebuild
    // is undone as a whole.
    EXPECT_EQ(tabelas(*this, q), antes);
}

TEST_F(PlanejamentoRunTest, ApostrophesAreBoundNotSpliced)
{
    // The doubled quote stores one apostrophe in the justification of law 2.
    exec("UPDATE PPA_CADASTRO SET JUSTIFICA = 'D''ÁGUA' WHERE CODLEI = 2");
    ASSERT_EQ(sequencias("01").Erros, 0);
    // The program movement keeps the apostrophe as written, which shows the value was bound as a
    // parameter.
    EXPECT_EQ(query("SELECT NOTA FROM PR_MOVIMENTOPROGRAMA WHERE PROGRAMA = 10").front().text(0), QStringLiteral("D'ÁGUA"));
    // The action movement's note for the same law is expected without the apostrophe.
    EXPECT_EQ(query("SELECT NOTA FROM PR_MOVIMENTOACAO WHERE CODACAO = 500 AND CODLEI = 2").front().text(0), QStringLiteral("DÁGUA"));
}

} // namespace
