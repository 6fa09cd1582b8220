// Demo data: asset types, units of measure, plan actions and goals under review.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/PacoteDados.h"
#include "maintenance/Bens.h"
#include "shell/Paths.h"

#include <QDate>
#include <QDir>

namespace vestra::demo {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The auxiliary-files folder of a demo installation (".../KOVA_8/TABDEF/");
// empty for a database outside an installation.
QString pastaTabdef(const db::Attachment& att)
{
    const QString base = att.params().database;
    const QString kova8 = shell::cortaAposKova8(base);
    if (kova8 == base)
        return QString();
    return QDir(kova8).filePath(QStringLiteral("TABDEF")) + QLatin1Char('/');
}

} // namespace

void fillBensPPA(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    const auto exec = [&](const char* sql, const QVariantList& p = {}) { db::execute(att, tra, QString::fromUtf8(sql), p); };

    // Asset types: a valid court detail (634, the special case of account
    // 1231101190000000000), one the court does not know, one still blank.
    exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2101, ?, '634')",
         {u("EQUIPAMENTOS D'ÁGUA E ESGOTO")});
    exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2102, ?, '9999')", {u("TIPO COM CÓDIGO DESCONHECIDO")});
    exec("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2103, ?, NULL)", {u("FERRAMENTAS")});
    // Assets of earlier years on account 1231101190000000000: one of detail
    // 634 (category 37), one of another detail (category 11); neither class
    // is in the grouping table.
    const char* insBem = "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_CPL_PAT, "
                         "ORIG_PAT, CODIGO_TIP_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) VALUES (?, NULL, ?, ?, 21, ?, ?, 'C', ?, 1, 701)";
    exec(insBem, {21001, u("BOMBA D'ÁGUA SUBMERSA"), QDate(ano - 2, 5, 10), QStringLiteral("21001"),
                  QStringLiteral("1231101190000000000"), 2101});
    exec(insBem, {21002, u("ESTANTE DE AÇO"), QDate(ano - 2, 6, 11), QStringLiteral("21002"), QStringLiteral("1231101190000000000"), 702});

    // Units of measure: one with an apostrophe and without the court's code.
    exec("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES ('M3A', NULL, ?)", {u("METRO CÚBICO D'ÁGUA")});
    exec("INSERT INTO PPA_CADUNIMEDIDA (CODIGO, SIGLA, DESCRICAO) VALUES (2101, 'UN', 'UNIDADE')");

    // Plan actions under review: one excluded by an alteration law that only
    // starts on 31/12/2099 (still listed), one excluded by a law in force.
    exec("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, ANOINI, TIPO_LANC, DTINIALT, LEI, DTLEI, DTENVIO) "
         "VALUES (2199, 'ALT', ?, 'AL', '2099-12-31', '2199/2099', '2099-12-01', NULL)",
         {ano});
    exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2191, ?)", {u("ABASTECIMENTO D'ÁGUA")});
    exec("INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2192, ?)", {u("MANUTENÇÃO DE ESTRADAS")});
    const char* insAcao = "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, FUNCAO, SUBFUNCAO, "
                          "TIPO_LANC, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4, NATUREZA) "
                          "VALUES (?, 910, 1, 1, '01', '02', '001', ?, ?, ?, 'NV', 10, 10, 10, NULL, 1000, 1000, 1000, NULL, 1)";
    exec(insAcao, {2101, 2191, QStringLiteral("17"), QStringLiteral("512")});
    exec(insAcao, {2102, 2192, QStringLiteral("26"), QStringLiteral("782")});
    exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, CODALT, META4, ANO4) VALUES (2101, 2199, 910, 'EX', 2101, 5, 500)");
    exec("INSERT INTO PPA_ACAOALT (CODACAO, CODLEI, CODPROG, SITUACAO, CODALT, META4, ANO4) VALUES (2102, 902, 910, 'EX', 2102, 0, 0)");

    // A goal without fourth year, altered by 5 and 7 in that year.
    exec("INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, OBJET_MILENIO, UNIDADE, ANO1, ANO2, ANO3, ANO4, TIPO_LANC, TIPOINDIC, "
         "NATURINDIC, DESCRICAO, INDICER, INDICEF, CODCADUNIMEDIDA) "
         "VALUES (2110, 1, 910, '4', 'UN', 1, 2, 3, NULL, 'NV', '10', 'H', ?, 1.5, 2.5, 2101)",
         {u("COBERTURA DE ÁGUA TRATADA")});
    exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, UNIDADE, ANO4, SITUACAO) VALUES (2110, 902, 910, 'UN', 5, 'AL')");
    exec("INSERT INTO PPA_METAALT (CODMETA, CODLEI, CODPROG, UNIDADE, ANO4, SITUACAO) VALUES (2110, 901, 910, 'UN', 7, 'AL')");

    // Various laws of the child-and-adolescent fund (the health plan's is the
    // registry's law 1).
    exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, ANOLEI, DESCR_ANEXO, TIPO_ANEXO) "
         "VALUES (2105, '2105', ?, ?, '5', ?, ?, '1')",
         {ano, QDate(ano - 1, 10, 1), QString::number(ano - 1), u("PLANO DO FUNDO DA CRIANÇA E DO ADOLESCENTE")});

    // A row in each planning movement table, for an entity code no file reads.
    exec("INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, TABELA) "
         "VALUES ('0000000', 2100, 1, '01', '1', ?, ?, 'DEMO')",
         {QDate(ano, 1, 2), u("PROGRAMA DE REVISÃO")});
    exec("INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, MEDIDAESPERADA) "
         "VALUES ('0000000', 2110, 1, '01', '1', ?, ?, 12.5)",
         {QDate(ano, 1, 2), u("INDICADOR DE REVISÃO")});
    exec("INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, FUNCAO, SUBFUNCAO, DESCRICAO, TABELA) "
         "VALUES ('0000000', 2101, 1, '01', '1', ?, '17', '512', ?, 'DEMO')",
         {QDate(ano, 1, 2), u("AÇÃO DE REVISÃO")});
    tra.commit();

    // The court's detail types of the installation's auxiliary files.
    const QString tabdef = pastaTabdef(att);
    if (!tabdef.isEmpty() && QDir().mkpath(tabdef))
        format::gravarPacoteDados(tabdef + maintenance::arquivoTipoDetalhamentoBem(),
                                  {{QStringLiteral("Codigo"), QStringLiteral("i4")}, {QStringLiteral("Descr"), QStringLiteral("string")}},
                                  {
                                      {QStringLiteral("7"), u("TERRENOS")},
                                      {QStringLiteral("12"), u("MÓVEIS E UTENSÍLIOS")},
                                      {QStringLiteral("55"), u("VEÍCULOS DE TRANSPORTE")},
                                      {QStringLiteral("60"), u("MÁQUINAS E EQUIPAMENTOS PESADOS")},
                                      {QStringLiteral("634"), u("EQUIPAMENTOS DE ÁGUA E ESGOTO")},
                                      {QStringLiteral("636"), u("OUTROS BENS MÓVEIS")},
                                  });
}

} // namespace vestra::demo
