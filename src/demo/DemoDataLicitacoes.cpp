// Demo data: procurement processes and their detail rows.
//
// January to March of the exercise, mostly the executive (entity 1), one
// tender each for the chamber and the health fund. Every modality and
// situation appears, with the faults the procurement module logs: a tender
// without date held, without opinion, cancelled without reason, a unit of
// measure outside the court's table, an item without budget record, a
// supplier's publication without document, an undated publication, a
// commission without designation act and, in February, a lot "1A" that keeps
// the winners' file empty. Two tenders of the previous year are marked to go
// out in January ('01') and in the opening remessa ('00').
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Row.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <algorithm>

namespace vestra::demo {

namespace {

// Wraps a scaled integer: valor(12500, 3) is the quantity 12.5, and valor(5000000, 2) is the
// amount 50000.00.
QVariant valor(qint64 unidades, int escala)
{
    return QVariant::fromValue(db::Decimal{unidades, escala});
}
// Binds SQL NULL.
QVariant nulo() { return QVariant(); }

// One CADLIC row. Its null-pointer text fields become SQL NULL through texto().
struct Licitacao {
    int numlic;
    int empresa;
    const char* numpro;
    const char* licit;
    QDate datae;
    // A QVariant, so that tenders not yet held can carry nulo().
    QVariant dtreal;
    // Drives derived columns: 3 with a held date gets DTHOM three days later, and -1, used by the
    // discarded numbers, gets no PRAZOEX.
    int comp;
    const char* motivo;      // nullptr: none
    // Set to '01' or '00' only on the two tenders of the previous year.
    const char* enviotce;    // nullptr: none
    // 'N', 'S' or null, and 5009 leaves it null.
    const char* registropreco;
    // Set only on 5004 ('1'), 5008 (a single blank) and 5041 ('2').
    const char* execucaoObra;
};

} // namespace

// Writes in two transactions. The first, committed midway, holds suppliers, certificates, units,
// products, budget records, agreements, the discards' act and commission 901 with their registry
// rows. The second holds everything from commission 902 on.
void fillLicitacoes(db::Attachment& att, int ano, int escala)
{
    // Values below 1 count as 1, which adds no benchmark tenders. escala 3 adds (3 - 1) * 5 = 10.
    escala = std::max(1, escala);
    db::Transaction tra(att);
    // The SQL is given as UTF-8 text. Parameters must always be passed, with empty braces for
    // none.
    auto exec = [&](const char* sql, const QVariantList& p) { db::execute(att, tra, QString::fromUtf8(sql), p); };
    // Dates inside the exercise. The previous year's tenders build their QDate directly.
    auto d = [&](int mes, int dia) { return QDate(ano, mes, dia); };

    // Suppliers, bidders and their partners.
    db::Statement insFor(att, tra, QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, ?, 'PR')"));
    // Kind 1 rows carry a CNPJ-shaped document and kind 2 rows a CPF-shaped one.
    insFor.execute(tra, {31001, QStringLiteral("ALFA COMÉRCIO DE MATERIAIS LTDA"), QStringLiteral("12.345.678/0001-95"), 1});
    insFor.execute(tra, {31002, QStringLiteral("BETA SERVIÇOS GERAIS LTDA"), QStringLiteral("23.456.789/0001-03"), 1});
    insFor.execute(tra, {31003, QStringLiteral("CARLOS PEREIRA DA SILVA"), QStringLiteral("529.982.247-25"), 2});
    insFor.execute(tra, {31004, QStringLiteral("DELTA CONSTRUÇÕES S.A."), QStringLiteral("34.567.890/0001-10"), 1});
    insFor.execute(tra, {31005, QStringLiteral("ÉPSILON DISTRIBUIDORA LTDA"), QStringLiteral("45.678.901/0001-20"), 1});
    // No document and no kind. Its publication for tender 5002 is the supplier's publication
    // without document.
    insFor.execute(tra, {31006, QStringLiteral("GAZETA REGIONAL"), nulo(), nulo()});
    // Also registered below as official body 31, and named as a publication of 5001.
    insFor.execute(tra, {31007, QStringLiteral("JORNAL DA CIDADE LTDA"), QStringLiteral("56.789.012/0001-30"), 1});
    insFor.execute(tra, {31011, QStringLiteral("ANA SÓCIA MARTINS"), QStringLiteral("111.444.777-35"), 2});
    insFor.execute(tra, {31012, QStringLiteral("BRUNO SÓCIO ALVES"), QStringLiteral("390.533.447-05"), 2});
    // The partner registered with the company's own document is left out of
    // the partners' file.
    insFor.execute(tra, {31013, QStringLiteral("ALFA COMÉRCIO (TITULAR)"), QStringLiteral("12.345.678/0001-95"), 1});
    db::Statement insSocio(att, tra,
                           QStringLiteral("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO, TIPOREGISTRO, DT_JUNTACOMER, "
                                          "NUMREGISTRO) VALUES (?, ?, ?, ?, ?, ?)"));
    // Supplier 31001 has three partner rows sharing one registration, and 31013 bears 31001's own
    // document.
    insSocio.execute(tra, {31001, 31011, 1, 1, QDate(ano - 5, 4, 12), QStringLiteral("41200012345")});
    insSocio.execute(tra, {31001, 31012, 2, 1, QDate(ano - 5, 4, 12), QStringLiteral("41200012345")});
    insSocio.execute(tra, {31001, 31013, 1, 1, QDate(ano - 5, 4, 12), QStringLiteral("41200012345")});
    // 31012 is also a partner of 31004, under another registration kind and number.
    insSocio.execute(tra, {31004, 31012, 1, 2, QDate(ano - 9, 8, 30), QStringLiteral("41300098765")});

    // A second official publication body, one that is not a gazette (kind 4).
    exec("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, DTINI, TIPOORGAO, OBS) VALUES (1701, 31, 31007, ?, 4, "
         "'JORNAL DE GRANDE CIRCULAÇÃO')",
         {QDateTime(QDate(ano - 1, 6, 1), QTime(0, 0))});

    // Certificates of the suppliers, one without the court's kind.
    db::Statement insCrc(att, tra,
                         QStringLiteral("INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (?, ?, ?, ?, ?)"));
    // All validity ranges fall inside the exercise, and 31001 holds two certificates of different
    // kinds.
    insCrc.execute(tra, {31001, QStringLiteral("1"), QStringLiteral("CND-2017/000123"), d(1, 5), d(7, 4)});
    insCrc.execute(tra, {31001, QStringLiteral("3"), QStringLiteral("FGTS-88776655"), d(1, 9), d(2, 8)});
    // A null TIPOCERT_TCE: this is the certificate without the court's kind.
    insCrc.execute(tra, {31002, nulo(), QStringLiteral("ALVARÁ 55/2017"), d(1, 12), d(12, 31)});
    insCrc.execute(tra, {31004, QStringLiteral("2"), QStringLiteral("CNDT 4455/2017"), d(2, 14), d(8, 13)});

    // Units of measure and products.
    db::Statement insUn(att, tra, QStringLiteral("INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD, DESCRICAO) VALUES (?, ?, ?)"));
    // Each unit pairs a SIGLA with a TCEMT_COD, and the products below refer to the SIGLA through
    // UNID1.
    insUn.execute(tra, {QStringLiteral("UNL"), QStringLiteral("1"), QStringLiteral("UNIDADE")});
    insUn.execute(tra, {QStringLiteral("KGL"), QStringLiteral("2"), QStringLiteral("QUILOGRAMA")});
    insUn.execute(tra, {QStringLiteral("SVL"), QStringLiteral("999"), QStringLiteral("SERVIÇO")});
    insUn.execute(tra, {QStringLiteral("FDL"), QStringLiteral("45"), QStringLiteral("FARDO")});
    // Every product is kind 'M', including LIC-003, whose unit is SVL.
    db::Statement insProd(att, tra, QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES (?, ?, ?, 'M')"));
    insProd.execute(tra, {QStringLiteral("LIC-001"), QStringLiteral("PAPEL SULFITE A4 75G/M² - RESMA"), QStringLiteral("UNL")});
    insProd.execute(tra, {QStringLiteral("LIC-002"), QStringLiteral("CAFÉ TORRADO E MOÍDO"), QStringLiteral("KGL")});
    insProd.execute(tra, {QStringLiteral("LIC-003"), QStringLiteral("MANUTENÇÃO PREDIAL"), QStringLiteral("SVL")});
    insProd.execute(tra, {QStringLiteral("LIC-004"), QStringLiteral("COPO DESCARTÁVEL 200ML"), QStringLiteral("FDL")});

    // Budget records of the agreements' resources, and the agreements: one
    // with the transfer registry's code, one without.
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULADO) VALUES ('9L', '901', 'CONVÊNIO ESTADUAL SAÚDE', 'S')", {});
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULADO) VALUES ('9L', '902', 'CONVÊNIO FEDERAL OBRAS', 'S')", {});
    // Power '01', category, group, modality, DESDOBRO, EXTRA and RPROC are fixed. The bound values
    // are, in order, FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
    // VINGRUPO, VINCODIGO, ELEMENTO and DOTAC.
    db::Statement insFicha(att, tra,
                           QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                          "PROJATIV, VINGRUPO, VINCODIGO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, "
                                          "EXTRA, RPROC) VALUES (?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?, '3', '3', '90', ?, '00', ?, 'N', 'N')"));
    // Record 7001 has no resource record and funds most items, including every benchmark item.
    insFicha.execute(tra, {7001, 1, QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("04"), QStringLiteral("122"), 1, 2001,
                           nulo(), nulo(), QStringLiteral("30"), valor(5000000, 2)});
    // 7002 and 7003 draw on the agreements' resources 901 and 902.
    insFicha.execute(tra, {7002, 1, QStringLiteral("05"), QStringLiteral("002"), QStringLiteral("10"), QStringLiteral("301"), 12, 2045,
                           QStringLiteral("9L"), QStringLiteral("901"), QStringLiteral("30"), valor(8000000, 2)});
    insFicha.execute(tra, {7003, 1, QStringLiteral("07"), QStringLiteral("001"), QStringLiteral("15"), QStringLiteral("451"), 20, 1010,
                           QStringLiteral("9L"), QStringLiteral("902"), QStringLiteral("39"), valor(12000000, 2)});
    // Belongs to entity 3, matching tender 5030 of that entity.
    insFicha.execute(tra, {7004, 3, QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("302"), 12, 2050,
                           nulo(), nulo(), QStringLiteral("30"), valor(3000000, 2)});
    // CONVENIO is built in SQL as 'L01/' followed by the year's text. PR_CODSIT is NULL here,
    // which makes this the agreement without the registry code.
    exec("INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, PR_CODSIT, "
         "SEQ_ORDCRO, EMPRESA) VALUES ('L01/' || ?, '77', ?, ?, 'E', '01', 'CONVÊNIO ESTADUAL DA SAÚDE', 250000, '9L', '901', NULL, 41, 1)",
         {QString::number(ano), ano, d(1, 2)});
    // The same shape, with a registry code and sphere 'U'.
    exec("INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, TIPOESFERA, TIPO, ESPECIF, VALOR, VINGRUPO, VINCODIGO, PR_CODSIT, "
         "SEQ_ORDCRO, EMPRESA) VALUES ('L02/' || ?, '78', ?, ?, 'U', '01', 'CONVÊNIO FEDERAL DE OBRAS', 900000, '9L', '902', "
         "'SIT004512', 42, 1)",
         {QString::number(ano), ano, d(1, 2)});

    // The act of the discards of this exercise (odd years only, so that the
    // previous year's discards go out without act), and the commissions:
    // the first has its designation act in the laws registry, the second
    // none. The registry rows are written as its refresh would write them.
    auto registroLeiAto = [&](int kovaCodigo, const char* lei, const char* tb, const char* tipo, int tipoCod, const char* escopo,
                              int escopoCod, const QDate& dtlei) {
        // CODIGO is one above the current maximum, so it is 1 on an empty table. tb fills both
        // KOVA_CAD and TB, and the exercise year fills both ANOLEI and ANOINICIAL.
        exec("INSERT INTO PR_LEIATO (CODIGO, KOVA_CODIGO, KOVA_LEIATO, KOVA_CAD, TB, TIPO, TIPO_COD, ESCOPO, ESCOPO_COD, DTLEI, ANOLEI, "
             "ANOINICIAL, EXCLUIDO_SIMAM) SELECT COALESCE(MAX(CODIGO), 0) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N' FROM PR_LEIATO",
             {kovaCodigo, QString::fromUtf8(lei), QString::fromUtf8(tb), QString::fromUtf8(tb), QString::fromUtf8(tipo), tipoCod,
              QString::fromUtf8(escopo), escopoCod, QDateTime(dtlei, QTime(0, 0)), QString::number(ano), QString::number(ano)});
    };
    // ano % 2 == 1 selects odd exercises. The law and its registry row are written together or not
    // at all.
    if (ano % 2 == 1) {
        exec("INSERT INTO CAD_LEISDIVERSAS (CODLEI, LEI, ANOINI, DTLEI, MODULO, ANOLEI, TIPO_ANEXO) VALUES "
             "(9057, '57', ?, ?, '57', ?, '2')",
             {ano, d(1, 2), QString::number(ano)});
        // Mirrors law 9057, with TIPO_COD 2 and ESCOPO_COD 57.
        registroLeiAto(9057, "57", "CAD_LEISDIVERSAS", "Decreto", 2, "Descarte de Número de Licitação", 57, d(1, 2));
    }
    // Commission 901 carries ordinance '31', dated January 4, which is the same number and date
    // the registry row below records.
    exec("INSERT INTO COMISSAO (CODCOMISS, NOME, PORTARIA, TIPO, DTPORTARIA) VALUES (901, 'COMISSÃO ESPECIAL DE OBRAS', '31', 'E', ?)",
         {d(1, 4)});
    registroLeiAto(901, "31", "COMISSAO", "Portaria", 6, "Comissão Especial de Licitações", 12, d(1, 4));
    // Commits the first part. Rows written from here on belong to the second transaction, so a
    // failure there leaves the first part committed.
    tra.commit();

    db::Transaction tra2(att);
    auto exec2 = [&](const char* sql, const QVariantList& p) { db::execute(att, tra2, QString::fromUtf8(sql), p); };
    // 902 has neither an ordinance nor its date, and gets no registry row.
    exec2("INSERT INTO COMISSAO (CODCOMISS, NOME, PORTARIA, TIPO, DTPORTARIA) VALUES (902, 'EQUIPE DE APOIO DO FUNDO', NULL, 'G', NULL)",
          {});
    // Members go to commissions 1 and 2 as well as 901 and 902, each with a role and a kind of
    // bond.
    db::Statement insMembro(att, tra2, QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (?, ?, ?, ?, ?)"));
    insMembro.execute(tra2, {1, QStringLiteral("MARIA DAS GRAÇAS"), QStringLiteral("123.456.789-09"), QStringLiteral("Presidente"),
                             QStringLiteral("Servidor Efetivo")});
    insMembro.execute(tra2, {1, QStringLiteral("JOÃO BATISTA"), QStringLiteral("987.654.321-00"), QStringLiteral("Membro"),
                             QStringLiteral("Emprego Temporário")});
    insMembro.execute(tra2, {1, QStringLiteral("PAULO SÉRGIO"), QStringLiteral("222.333.444-05"), QStringLiteral("Secretário"),
                             QStringLiteral("Cargo Comissionado")});
    insMembro.execute(tra2, {2, QStringLiteral("LUCIANA PREGOEIRA"), QStringLiteral("333.444.555-06"), QStringLiteral("Pregoeira"),
                             QStringLiteral("Agente Político")});
    insMembro.execute(tra2, {2, QStringLiteral("RENATO LEILOEIRO"), QStringLiteral("444.555.666-07"), QStringLiteral("Leiloeiro"),
                             QStringLiteral("Outra")});
    insMembro.execute(tra2, {901, QStringLiteral("FERNANDA DESIGNADA"), QStringLiteral("555.666.777-08"), QStringLiteral("Designada"),
                             QStringLiteral("Outra natureza")});
    // A member of 901 with a null name.
    insMembro.execute(tra2, {901, nulo(), QStringLiteral("666.777.888-09"), QStringLiteral("Membro"), QStringLiteral("Servidor Efetivo")});
    insMembro.execute(tra2, {902, QStringLiteral("OTÁVIO APOIO"), QStringLiteral("777.888.999-10"), QStringLiteral("Apoio"),
                             QStringLiteral("Servidor Efetivo")});

    // The tenders.
    const Licitacao licitacoes[] = {
        {5001, 1, "1", "PREGÃO PRESENCIAL", d(1, 10), d(1, 25), 3, nullptr, nullptr, "N", nullptr},
        {5002, 1, "2", "MAT / SERV - CONVITE", d(1, 11), nulo(), 1, nullptr, nullptr, "N", nullptr},
        {5003, 1, "3", "MAT / SERV - TOMADA", d(1, 12), d(1, 27), 4, nullptr, nullptr, "N", nullptr},
        {5004, 1, "4", "OBRA CONCORRENCIA", d(1, 13), d(1, 30), 7, "REVOGADA POR INTERESSE PÚBLICO", nullptr, "N", "1"},
        {5005, 1, "5", "CONCURSO", d(1, 16), d(1, 31), 5, "ANULADA POR VÍCIO NO EDITAL", nullptr, "N", nullptr},
        {5006, 1, "6", "LEILÃO", d(1, 17), d(1, 31), 6, "DESERTA", nullptr, "N", nullptr},
        {5007, 1, "7", "DISPENSA", d(1, 18), d(1, 19), 0, nullptr, nullptr, "N", nullptr},
        {5008, 1, "8", "INEXIGIBILIDADE", d(1, 19), d(1, 20), 2, nullptr, nullptr, "S", " "},
        {5009, 1, "9", "PREGÃO ELETRÔNICO", d(1, 20), d(1, 30), 3, nullptr, nullptr, nullptr, nullptr},
        {5010, 1, "10", "PREGÃO PRESENCIAL", d(1, 23), nulo(), -1, "NÚMERO DESCARTADO POR ERRO DE DIGITAÇÃO", nullptr, "N", nullptr},
        {5020, 2, "1", "DISPENSA", d(1, 9), d(1, 12), 3, nullptr, nullptr, "N", nullptr},
        {5030, 3, "1", "MAT / SERV - CONVITE", d(1, 24), d(1, 31), 3, nullptr, nullptr, "N", nullptr},
        {5040, 1, "14", "MAT / SERV - TOMADA", QDate(ano - 1, 11, 10), QDate(ano - 1, 12, 1), 3, nullptr, "01", "N", nullptr},
        {5041, 1, "15", "OBRA CONCORRENCIA", QDate(ano - 1, 10, 3), QDate(ano - 1, 11, 20), 1, nullptr, "00", "N", "2"},
        {5050, 1, "11", "PREGÃO PRESENCIAL", d(2, 6), d(2, 20), 3, nullptr, nullptr, "N", nullptr},
        {5051, 1, "12", "MAT / SERV - CONVITE", d(2, 8), nulo(), -1, "DUPLICIDADE DE NUMERAÇÃO", nullptr, "N", nullptr},
        {5060, 1, "13", "MAT / SERV - TOMADA", d(3, 7), d(3, 22), 3, nullptr, nullptr, "N", nullptr},
    };
    // STATUS is fixed at '1'. The same statement also writes the benchmark tenders.
    db::Statement insLic(att, tra2,
                         QStringLiteral("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, ENVIOTCE, PROCLIC, DATAE, DTREAL, DTHOM, "
                                        "COMP, MOTIVO, PRAZOEX, DISCR9, DTENV, REGISTROPRECO, EXECUCAO_OBRA, STATUS, DISCR) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?)"));
    // Turns a null pointer into SQL NULL and reads any other text as UTF-8.
    auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const Licitacao& l : licitacoes) {
        // The year comes from the opening date, so 5040 and 5041 are filed under the previous
        // year.
        const int anoLic = l.datae.year();
        // PROCLIC joins number and year. For 5001, DTHOM is its held date plus 3, which is January
        // 28, and PRAZOEX is 30 + 5001 % 60 = 30 + 21 = 51. DTENV is always the opening date plus
        // 15.
        insLic.execute(tra2, {l.numlic, QString::fromUtf8(l.numpro), anoLic, l.empresa, QString::fromUtf8(l.licit), texto(l.enviotce),
                              QStringLiteral("%1/%2").arg(QString::fromUtf8(l.numpro)).arg(anoLic), l.datae, l.dtreal,
                              l.comp == 3 && !l.dtreal.isNull() ? QVariant(l.dtreal.toDate().addDays(3)) : QVariant(), l.comp,
                              texto(l.motivo), l.comp == -1 ? QVariant() : QVariant(30 + l.numlic % 60),
                              QStringLiteral("PAGAMENTO EM ATÉ 30 DIAS APÓS A ENTREGA"), l.datae.addDays(15), texto(l.registropreco),
                              texto(l.execucaoObra), QStringLiteral("AQUISIÇÃO PARA AS SECRETARIAS - PROCESSO %1").arg(l.numlic)});
    }

    // Sessions: the first reverse auction met twice; the second session counts.
    db::Statement insSessao(att, tra2, QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, ?)"));
    // Tenders 5005 to 5008, 5010 and 5051 get no session.
    for (int n : {5001, 5002, 5003, 5004, 5009, 5020, 5030, 5040, 5050, 5060})
        insSessao.execute(tra2, {n, 1});
    // The second session of 5001, which carries most of its participants, proposals and opinions
    // below.
    insSessao.execute(tra2, {5001, 2});

    // Items: (tender, item, lot, quantity in thousandths, product, budget record)
    db::Statement insItem(att, tra2,
                          QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA) VALUES (?, ?, ?, ?, ?, ?)"));
    struct Item {
        int numlic, item;
        const char* lote;
        qint64 quan;
        const char* cadpro;
        int ficha;
    };
    const Item itens[] = {
        {5001, 1, nullptr, 12500, "LIC-001", 7001}, {5001, 2, "2", 0, "LIC-002", 7002},   {5001, 3, "2", 40000, "LIC-004", 7002},
        {5002, 1, nullptr, 100000, "LIC-001", 7001}, {5003, 1, nullptr, 1000, "LIC-003", 0}, {5004, 1, nullptr, 1000, "LIC-003", 7003},
        {5008, 1, nullptr, 5000, "LIC-002", 7001},  {5009, 1, nullptr, 3000, "LIC-001", 7001}, {5020, 1, nullptr, 2000, "LIC-002", 0},
        {5030, 1, nullptr, 8000, "LIC-004", 7004},  {5040, 1, "1", 20000, "LIC-001", 7001},    {5041, 1, nullptr, 1000, "LIC-003", 7003},
        {5050, 1, "1A", 6000, "LIC-001", 7001},      {5050, 2, "12", 9000, "LIC-002", 7001},   {5060, 1, nullptr, 4000, "LIC-004", 7001},
    };
    // A quantity of 0 and a budget record of 0 become NULL. This gives 5001 item 2 no quantity,
    // and the items of 5003 and 5020 no budget record. 12500 is stored as 12.5.
    for (const Item& i : itens)
        insItem.execute(tra2, {i.numlic, i.item, texto(i.lote), i.quan ? valor(i.quan, 3) : QVariant(), QString::fromUtf8(i.cadpro),
                               i.ficha ? QVariant(i.ficha) : QVariant()});

    // Participants of the sessions: (tender, session, supplier, status, qualified)
    db::Statement insPart(att, tra2,
                          QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (?, ?, ?, ?, ?)"));
    struct Part {
        int numlic, sessao, codif;
        const char* status;
        const char* habilitado;
    };
    const Part parts[] = {
        {5001, 1, 31001, "A", "S"}, {5001, 1, 31005, "A", "S"}, {5001, 2, 31001, "A", "S"}, {5001, 2, 31002, "A", "N"},
        {5001, 2, 31003, nullptr, "S"}, {5002, 1, 31001, "A", "S"}, {5002, 1, 31004, "I", "S"}, {5002, 1, 31005, "N", "S"},
        {5003, 1, 31004, "A", "S"}, {5004, 1, 31004, "A", "S"}, {5009, 1, 31001, "A", "S"}, {5009, 1, 31002, "A", "S"},
        {5030, 1, 31005, "A", "S"}, {5040, 1, 31001, "A", "S"}, {5040, 1, 31002, "A", "S"}, {5050, 1, 31001, "A", "S"},
        {5050, 1, 31002, "A", "S"}, {5060, 1, 31004, "A", "S"},
    };
    // A null status, as for 31003 in the second session of 5001, is stored as NULL.
    for (const Part& p : parts)
        insPart.execute(tra2, {p.numlic, p.sessao, p.codif, texto(p.status), texto(p.habilitado)});

    // Proposal items: (tender, session, supplier, item, unit price in ten-thousandths, classification, status)
    // Quantity and product of each item, for the proposals.
    auto quantidade = [&](int numlic, int item) -> const Item* {
        // A linear search over itens that returns a pointer into it. Each entry of props has a
        // matching item, so the result is used unchecked below.
        for (const Item& i : itens)
            if (i.numlic == numlic && i.item == item)
                return &i;
        return nullptr;
    };
    // ITEM and ITEMORCPED receive the same item number.
    db::Statement insProp(att, tra2,
                          QStringLiteral("INSERT INTO CADPRO (NUMLIC, SESSAO, CODIF, ITEM, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, "
                                         "STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Unit price in ten-thousandths times quantity in thousandths, in cents.
    auto total = [](qint64 vaun, qint64 quan) { return valor((vaun * (quan ? quan : 1000) + 50000) / 100000, 2); };
    struct Prop {
        int numlic, sessao, codif, item;
        qint64 vaun;
        int subem;
        const char* status;
    };
    // In the second session of 5001, 31003 bids 0 on item 1 and leaves its item 2 bid without
    // status. 5009's second bid has status 'R'.
    const Prop props[] = {
        {5001, 1, 31001, 1, 260000, 1, "C"}, // first session: ignored by the files
        {5001, 2, 31001, 1, 245000, 1, "C"},   {5001, 2, 31002, 1, 251000, 2, "C"}, {5001, 2, 31003, 1, 0, 3, "C"},
        {5001, 2, 31001, 2, 189900, 2, "C"},   {5001, 2, 31003, 2, 175000, 1, nullptr},
        {5002, 1, 31001, 1, 21000, 1, "C"},    {5002, 1, 31004, 1, 22500, 2, "C"},
        {5004, 1, 31004, 1, 1250000000, 1, "C"}, {5009, 1, 31001, 1, 24000, 1, "C"}, {5009, 1, 31002, 1, 24900, 2, "R"},
        {5030, 1, 31005, 1, 98000, 1, "C"},    {5040, 1, 31001, 1, 23000, 2, "C"},  {5040, 1, 31002, 1, 22000, 1, "C"},
        {5050, 1, 31001, 1, 25000, 1, "C"},    {5050, 1, 31002, 2, 190000, 1, "C"}, {5060, 1, 31004, 1, 150000, 1, "C"},
    };
    // Total example: 245000 ten-thousandths times 12500 thousandths gives (3062500000 + 50000) /
    // 100000 = 30625 cents, which is 306.25. An item without quantity counts as 1000, so 189900
    // gives 1899, which is 18.99.
    for (const Prop& p : props) {
        const Item* i = quantidade(p.numlic, p.item);
        // Quantity and product come from the item, not from the proposal.
        insProp.execute(tra2, {p.numlic, p.sessao, p.codif, p.item, p.item, QString::fromUtf8(i->cadpro),
                               i->quan ? valor(i->quan, 3) : QVariant(), valor(p.vaun, 4), total(p.vaun, i->quan), p.subem,
                               texto(p.status)});
    }
    // A classified proposal without price: written as zero.
    insProp.execute(tra2, {5001, 2, 31002, 3, 3, QStringLiteral("LIC-004"), valor(40000, 3), nulo(), nulo(), 1, QStringLiteral("C")});
    // One proposal status per supplier and item: 'C' for three of them and 'D' for 31002 on 5001.
    db::Statement insProposta(att, tra2,
                              QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEM, STATUS) VALUES (?, ?, ?, ?, ?)"));
    insProposta.execute(tra2, {5001, 2, 31001, 1, QStringLiteral("C")});
    insProposta.execute(tra2, {5001, 2, 31002, 1, QStringLiteral("D")});
    insProposta.execute(tra2, {5009, 1, 31001, 1, QStringLiteral("C")});
    insProposta.execute(tra2, {5009, 1, 31002, 1, QStringLiteral("C")});

    // Opinions: every kind on the first reverse auction, none on some.
    db::Statement insParecer(att, tra2,
                             QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC, "
                                            "PARECERRESP, PARECERRESPTPDOC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Eight letters give one opinion each. CODPARECER runs 1 to 8, the first two fall in session 1
    // and the rest in session 2, dated January 11 to 18. The responsible's document alternates
    // between formatted and bare digits.
    const char* kinds = "TEJDIOCX";
    for (int k = 0; k < 8; ++k)
        insParecer.execute(tra2, {5001, k < 2 ? 1 : 2, k + 1, QString(QChar::fromLatin1(kinds[k])), d(1, 11 + k),
                                  k % 2 ? QStringLiteral("111.444.777-35") : QStringLiteral("52998224725"),
                                  k % 2 ? QStringLiteral("ANA SÓCIA MARTINS") : QStringLiteral("CARLOS PEREIRA DA SILVA"),
                                  QStringLiteral("C")});
    // 5002, 5004 and 5040 get one opinion each, and 5040's is dated in the previous year.
    insParecer.execute(tra2, {5002, 1, 1, QStringLiteral("J"), d(1, 20), QStringLiteral("39053344705"), QStringLiteral("BRUNO"),
                              QStringLiteral("C")});
    insParecer.execute(tra2, {5004, 1, 1, QStringLiteral("T"), d(1, 20), QStringLiteral("39053344705"), QStringLiteral("BRUNO"),
                              QStringLiteral("C")});
    insParecer.execute(tra2, {5040, 1, 1, QStringLiteral("J"), QDate(ano - 1, 11, 30), QStringLiteral("39053344705"),
                              QStringLiteral("BRUNO"), QStringLiteral("C")});
    // After this, 5003, 5010 and 5051 are the tenders left without any opinion.
    for (int n : {5005, 5006, 5007, 5008, 5009, 5020, 5030, 5041, 5050, 5060})
        insParecer.execute(tra2, {n, 1, 1, QStringLiteral("J"), QDate(ano, 1, 5), QStringLiteral("52998224725"),
                                  QStringLiteral("CARLOS"), QStringLiteral("C")});

    // Publications: official bodies, suppliers with and without document,
    // undated, notice board, and one of no kind.
    db::Statement insPub(att, tra2,
                         QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, TIPOPUBL, DTPUB, NOMPUBL, CODIF) VALUES (?, ?, ?, ?, ?)"));
    insPub.execute(tra2, {5001, QStringLiteral("DIÁRIO OFICIAL"), d(1, 10), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), 90001});
    insPub.execute(tra2, {5001, QStringLiteral("JORNAL"), d(1, 11), QStringLiteral("JORNAL DA CIDADE"), 31007});
    // A notice-board publication with no supplier code.
    insPub.execute(tra2, {5001, QStringLiteral("Quadro de avisos"), d(1, 10), QStringLiteral("MURAL DA PREFEITURA"), nulo()});
    insPub.execute(tra2, {5002, QStringLiteral("JORNAL"), d(1, 11), QStringLiteral("JORNAL ALFA"), 31001});
    // The publication by 31006, which has no document.
    insPub.execute(tra2, {5002, QStringLiteral("JORNAL"), d(1, 12), QStringLiteral("GAZETA REGIONAL"), 31006});
    // Both publications of 5003 have no date.
    insPub.execute(tra2, {5003, QStringLiteral("DIÁRIO OFICIAL"), nulo(), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), 90001});
    insPub.execute(tra2, {5003, QStringLiteral("QUADRO MURAL"), nulo(), QStringLiteral("MURAL DA SECRETARIA"), nulo()});
    // A publication with no TIPOPUBL.
    insPub.execute(tra2, {5009, nulo(), d(1, 20), QStringLiteral("PORTAL DE COMPRAS"), 90001});
    insPub.execute(tra2, {5040, QStringLiteral("DIÁRIO OFICIAL"), QDate(ano - 1, 11, 10), QStringLiteral("DIÁRIO OFICIAL"), 90001});
    insPub.execute(tra2, {5050, QStringLiteral("DIÁRIO OFICIAL"), d(2, 6), QStringLiteral("DIÁRIO OFICIAL"), 90001});

    // Commissions of the tenders.
    db::Statement insComiss(att, tra2, QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (?, ?)"));
    // 5001 and 5060 go to commissions 2 and 1, and 5002 to commission 1.
    insComiss.execute(tra2, {5001, 2});
    insComiss.execute(tra2, {5002, 1});
    // 5004 goes to commission 901, which has a designation act, and 5030 to 902, which has none.
    insComiss.execute(tra2, {5004, 901});
    insComiss.execute(tra2, {5030, 902});
    insComiss.execute(tra2, {5060, 1});

    // Volume for the benchmarks: more reverse auctions in January, each with
    // ten items and three bidders.
    for (int k = 0; k < (escala - 1) * 5; ++k) {
        // Numbers from 100000 and NUMPRO from 1000 stay clear of the fixed tenders. The day cycles
        // over 1 to 28, so k = 30 gives January 3 as the opening, held and sending date.
        const int numlic = 100000 + k;
        insLic.execute(tra2, {numlic, QString::number(1000 + k), ano, 1, QStringLiteral("PREGÃO PRESENCIAL"), nulo(),
                              QStringLiteral("%1/%2").arg(1000 + k).arg(ano), d(1, 1 + k % 28), d(1, 1 + k % 28), nulo(), 1, nulo(), 30,
                              QStringLiteral("PAGAMENTO EM 30 DIAS"), d(1, 1 + k % 28), QStringLiteral("N"), nulo(),
                              QStringLiteral("REGISTRO DE PREÇOS %1").arg(k)});
        // One session, with bidders 31001, 31002 and 31003.
        insSessao.execute(tra2, {numlic, 1});
        for (int f = 0; f < 3; ++f)
            insPart.execute(tra2, {numlic, 1, 31001 + f, QStringLiteral("A"), QStringLiteral("S")});
        for (int i = 1; i <= 10; ++i) {
            // Lot 1 + i / 4 puts items 1 to 3 in lot 1, items 4 to 7 in lot 2 and items 8 to 10 in
            // lot 3. The quantity is i units, and the product cycles LIC-002, LIC-003, LIC-001.
            insItem.execute(tra2, {numlic, i, QString::number(1 + i / 4), valor(1000 * i, 3), QStringLiteral("LIC-00%1").arg(1 + i % 3),
                                   7001});
            // Supplier f bids i + f + 1 per unit and ranks f + 1, so 31001 is always cheapest. For
            // i = 2 and f = 0, 30000 times 2000 plus 50000, divided by 100000, gives 600 cents,
            // which is 6.00.
            for (int f = 0; f < 3; ++f)
                insProp.execute(tra2, {numlic, 1, 31001 + f, i, i, QStringLiteral("LIC-00%1").arg(1 + i % 3), valor(1000 * i, 3),
                                       valor(10000 * (i + f + 1), 4), total(10000 * (i + f + 1), 1000 * i), f + 1,
                                       QStringLiteral("C")});
        }
    }
    tra2.commit();
}

} // namespace vestra::demo
