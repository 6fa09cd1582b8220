// Demo data: the plan: programs, indicators, actions and their movements.
// Codes from 910 up (the sequences' demo keeps 900 to 906). The plan's laws
// are those of the registry's demo: 1 (plan), 2 (guidelines), 900 (a second
// new plan), 901 (alteration of February) and 902 (of March).
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <QVariant>
#include <tuple>

namespace vestra::demo {

namespace {

QVariant nulo() { return QVariant(); }
QString txt(const char* s) { return QString::fromUtf8(s); }

} // namespace

void fillPlanejamentoPPA(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    const int inicioPpa = ano - ((ano - 2) % 4);
    db::Transaction tra(att);
    const auto exec = [&](const char* sql, const QVariantList& p) { db::execute(att, tra, QString::fromUtf8(sql), p); };

    // Justifications of the alteration laws (March's is missing: its
    // movements are reported), and an alteration of the previous March that
    // must never go out again.
    exec("UPDATE PPA_CADASTRO SET JUSTIFICA = ? WHERE CODLEI = 901", {txt("INCLUSÃO DE PROGRAMA D'ÁGUA E AÇÕES")});
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, DTINIALT, LEI, DTLEI, DTENVIO, JUSTIFICA) "
         "VALUES (903, 'ALT', ?, 'AL', ?, ?, ?, ?, ?)",
         {inicioPpa, QDate(ano - 1, 3, 10), QStringLiteral("1490/%1").arg(ano - 1), QDate(ano - 1, 3, 2), QDate(ano - 1, 3, 12),
          txt("ALTERAÇÃO DO ANO ANTERIOR")});
    exec("UPDATE TABEMPRESA SET ADM = '1' WHERE EMPRESA = 1 AND ADM IS NULL", {});

    // Units of measure: one without the court's code.
    for (const auto& u : {std::tuple{"UN", "1", "UNIDADE"}, std::tuple{"KM", "", "QUILÔMETRO"}, std::tuple{"PCT", "13", "PERCENTUAL"}})
        exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES (?, ?, ?)",
             {txt(std::get<0>(u)), *std::get<1>(u) ? QVariant(txt(std::get<1>(u))) : nulo(), txt(std::get<2>(u))});

    // Programs: finalistic with goals (of both laws), finalistic without
    // goals, a classification the court does not know, a program without
    // law, a name with an apostrophe, one included in February. The court's
    // public codes: filled, missing, out of the table (11).
    const char* insProg = "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO, PPA, LDO, NOME, OBJETIVO, CLASSIF, "
                          "TCE_PUBLICO, JUSTIFICATIVA, TIPO_LANC, CODLEI_SUBTIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    exec(insProg, {910, 10, 1, 2, "S", "S", txt("SAÚDE PARA TODOS"), txt("AMPLIAR O ATENDIMENTO BÁSICO"), 1, "3",
                   txt("ATENDER A POPULAÇÃO"), "NV", nulo()});
    exec(insProg, {911, 11, 1, nulo(), "S", "N", txt("EDUCAÇÃO BÁSICA"), txt("ALFABETIZAR"), 1, nulo(), txt("ENSINO"), "NV", 1});
    exec(insProg, {912, 12, 1, nulo(), "S", "N", txt("APOIO ADMINISTRATIVO"), txt("MANTER A MÁQUINA"), 3, "11", nulo(), "NV", nulo()});
    exec(insProg, {913, 13, nulo(), nulo(), "S", "N", txt("PROGRAMA SEM LEI"), txt("SEM LEI"), 2, "2", nulo(), "NV", nulo()});
    exec(insProg, {914, 14, 1, nulo(), "S", "N", txt("ÁGUA D'OESTE"), txt("LEVAR ÁGUA AO OESTE"), 2, "4",
                   txt("PROJETO D'ÁGUA"), "NV", nulo()});
    exec(insProg, {915, 15, 901, nulo(), "S", "N", txt("INCLUÍDO EM FEVEREIRO"), txt("NOVO PROGRAMA"), 1, "5", nulo(), "IN", nulo()});
    exec("INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO, NOME, OBJETIVO, CLASSIF) VALUES (910, 902, 'AL', ?, ?, 1)",
         {txt("SAÚDE PARA TODOS - REVISADO"), txt("AMPLIAR O ATENDIMENTO")});
    exec("INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO, NOME, OBJETIVO, CLASSIF) VALUES (912, 903, 'EX', ?, ?, 3)",
         {txt("APOIO ADMINISTRATIVO"), txt("EXCLUÍDO NO ANO ANTERIOR")});

    // Indicators: objectives 1 to 7 and 9 (8 is missing, 9 is not the
    // court's), a unit without court code, a bad type and nature, a missing
    // third year and reference index; one included in February.
    const char* insMeta = "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, UNIDADE, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, "
                          "TIPOINDICADOR, TIPONATUREZA, DESCRICAO, INDICER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const char* objetivos[] = {"1", "2", "3", "4", "5", "6", "7", "9"};
    for (int i = 0; i < 8; ++i) {
        const bool semUnidade = i == 3, tipoRuim = i == 4, semAno3 = i == 5;
        exec(insMeta, {920 + i, 1, i < 5 ? 910 : 914, txt(objetivos[i]), semUnidade ? "KM" : (i % 2 ? "PCT" : "UN"),
                       QStringLiteral("%1.50").arg(10 + i), QStringLiteral("%1.00").arg(20 + i), semAno3 ? nulo() : QVariant(30 + i),
                       40 + i, "NV", tipoRuim ? "5" : QString::number(1 + i % 4), tipoRuim ? "E" : "E",
                       txt("INDICADOR %1").arg(i + 1), semAno3 ? nulo() : QVariant(QStringLiteral("%1.25").arg(i))});
    }
    exec(insMeta, {928, 901, 915, "2", "UN", 1, 2, 3, 4, "IN", "7", "H", txt("INDICADOR INCLUÍDO"), 5});
    exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, UNIDADE, ANO1, ANO2, ANO3, ANO4, SITUACAO, INDICER) "
         "VALUES (920, 902, 910, '1', 'UN', 11, 21, 31, 41, 'AL', 2)",
         {});
    exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, UNIDADE, ANO1, ANO2, ANO3, ANO4, SITUACAO, INDICER) "
         "VALUES (921, 902, 910, '2', 'PCT', 0, 0, 0, 0, 'EX', 0)",
         {});

    // Projects and activities: sent, not sent, only in the plan, without
    // product, of a kind the court does not know.
    const char* insProj = "INSERT INTO TABPROJATIV (PROJATIV, NOME, UNIDADE, ENVIADO_TCE, TIPO, PRODUTO_TCE, UNIMEDIDA) "
                          "VALUES (?, ?, '001', ?, ?, ?, ?)";
    exec(insProj, {2001, txt("MANUTENÇÃO DA SAÚDE BÁSICA"), nulo(), "2", "12", "UN"});
    exec(insProj, {2002, txt("MANUTENÇÃO DO GABINETE"), "S", "2", "3", "UN"});
    exec(insProj, {3001, txt("CONSTRUÇÃO DE POÇOS"), "N", "1", "5", "KM"});
    exec(insProj, {3002, txt("FORMAÇÃO DE PROFESSORES"), nulo(), "2", "7", "PCT"});
    exec(insProj, {3003, txt("APOIO SEM PRODUTO"), nulo(), "2", nulo(), "UN"});
    exec(insProj, {3004, txt("AÇÃO INCLUÍDA"), nulo(), "9", "3", "UN"});
    exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2001, ?)", {txt("MANUTENÇÃO DA SAÚDE BÁSICA")});
    exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (3002, ?)", {txt("FORMAÇÃO DE PROFESSORES")});

    // Actions: of the executive and of the fund, with a various law, on the
    // guidelines' program, included in February, altered and excluded in
    // March, resent in March, a bad nature, no product, a negative goal and
    // resource.
    const char* insAcao = "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, "
                          "FUNCAO, SUBFUNCAO, TIPO_LANC, ANO1, ANO2, ANO3, ANO4, META1, META2, META3, META4, SEQ_ORDCRO_NCORR, "
                          "ACAO2012_PR, VERSAO2012_PR, CATEGORIA, FONGRUPO, FONCODIGO, TIPOMOVTCE, NATUREZA, ENVIOTCE) "
                          "VALUES (?, ?, ?, ?, ?, '01', '01', '001', ?, '10', '301', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '3', '1', '1000', ?, ?, ?)";
    exec(insAcao, {930, 910, 1, nulo(), 1, 2001, "NV", "150000.00", "160000.00", "170000.00", "180000.00", 100, 110, 120, 130, 1,
                   "2010", "1", nulo(), 1, nulo()});
    exec(insAcao, {931, 914, 1, nulo(), 3, 3001, "NV", "50000.00", "55000.00", "60000.00", "65000.00", 10, -5, 10, 10, 2, "2020",
                   "2", nulo(), 7, "03"});
    exec(insAcao, {932, 911, 1, 1, 1, 3002, "NV", "-1000.00", "20000.00", nulo(), "22000.00", 5, 5, 5, 5, 3, nulo(), nulo(), nulo(),
                   nulo(), nulo()});
    exec(insAcao, {933, 912, 1, nulo(), 1, 3003, "NV", "8000.00", "8000.00", "8000.00", "8000.00", 1, 1, 1, 1, 4, nulo(), nulo(), 1,
                   2, nulo()});
    exec(insAcao, {934, 915, 901, nulo(), 1, 3004, "IN", "3000.00", "3000.00", "3000.00", "3000.00", 2, 2, 2, 2, 5, nulo(), nulo(),
                   nulo(), 1, nulo()});
    const char* insAlt = "INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, CODALT, SEQ_ORDCRO_NCORR, META1, ANO1) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    exec(insAlt, {930, 902, 910, "AL", 930, nulo(), 120, "155000.00"});
    exec(insAlt, {931, 902, 914, "EX", 931, 6, 0, 0});
    exec(insAlt, {933, 903, 912, "EX", 933, 7, 0, 0});

    // Execution of the year and of the system's achieved-goal tables.
    exec("INSERT INTO PPA_ACOES_EXEC (CODACAO, CODLEI, ANO, INDICEDEZ) VALUES (930, 1, ?, 75.5)", {ano});
    exec("INSERT INTO PPA_METAS_EXEC (CODMETA, CODLEI, ANO, INDICEDEZ) VALUES (920, 1, ?, 80)", {ano});
    exec("INSERT INTO PPA_ACOES_APURA (CODACAO, CODLEI, MES, METAREALIZADA) VALUES (930, 1, '06', 10.5)", {});
    exec("INSERT INTO PPA_ACOES_APURA (CODACAO, CODLEI, MES, METAREALIZADA) VALUES (930, 1, '12', 4)", {});
    exec("INSERT INTO PPA_METAS_APURA (CODMETA, CODLEI, MES, METAREALIZADA) VALUES (920, 1, '12', 50)", {});

    // Revenue projection: a tax, a deduction (9510) and a column left NULL.
    const char* insRec = "INSERT INTO PPA_CADREC (CODRECEITA, CODRE, CODRE_ORIGEM, NOME) VALUES (?, ?, ?, ?)";
    exec(insRec, {1, "1.1.1.2.04.31.00", "1.1.1.2.04.31.01.00", txt("IMPOSTO DE RENDA RETIDO")});
    exec(insRec, {2, "9.5.1.0.01.00.00", nulo(), txt("DEDUÇÃO PARA O FUNDEB")});
    exec(insRec, {3, "1.7.2.1.01.02.00", nulo(), txt("COTA-PARTE DO FPM")});
    const char* insProj2 = "INSERT INTO PPA_RECEITA (CODIGO, CODRECEITA, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, 1, ?, ?, ?, ?)";
    exec(insProj2, {1, 1, "100000.00", "110000.00", "120000.00", "130000.00"});
    exec(insProj2, {2, 2, "-20000.00", "-21000.00", "-22000.00", "-23000.00"});
    exec(insProj2, {3, 3, "500000.00", nulo(), "520000.00", "530000.00"});
    tra.commit();
}

} // namespace vestra::demo
