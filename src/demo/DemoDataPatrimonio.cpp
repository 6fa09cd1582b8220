// Demo data: assets, vehicles, fuel, payroll and tax.
//
// The asset registry of the executive and the health fund (bought in earlier
// years and in January to March), its types and sectors, the fleet with its
// fuel requisitions, the earlier years' asset movements and the January
// opening entries of the asset accounts, and revenue postings that the
// collection options number. A few records are deliberately wrong so that the
// asset, internal-control and tax logs have something to show: a type without
// the court's detail, classes the court's grouping table lacks, a vehicle
// without FIPE code and Renavam, one without its initial reading, an opening
// balance that differs from the assets, an annulment of a posting that does
// not exist. The grouping table itself is written into the installation's
// auxiliary-files folder.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/layouts/Patrimonio.h"
#include "shell/Paths.h"

#include <QDate>
#include <QDir>

namespace vestra::demo {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The auxiliary-files folder of a demo installation, found from the database
// path (".../KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB" gives ".../KOVA_8/TABDEF/");
// empty for a database outside an installation.
QString pastaTabdef(const db::Attachment& att)
{
    const QString base = att.params().database;
    const QString kova8 = shell::cortaAposKova8(base);
    if (kova8 == base)
        return QString();
    return QDir(kova8).filePath(QStringLiteral("TABDEF")) + QLatin1Char('/');
}

struct Bem {
    int codigo;
    const char* descricao;
    int anosAtras; // 0 = the exercise
    int mes, dia;
    int grupo;
    const char* chapa;
    const char* conta;
    const char* origem;
    int tipo;
    int empresa;
    int setor;
};

struct Veiculo {
    int bem;
    int anosAtras; // model year before the exercise
    const char* renavam;
    const char* placa;
    const char* modelo;
    const char* fipe;
    const char* combustivel;
    const char* horimetro;
    int kmInicial; // -1 = not recorded
    const char* baixado;
};

struct Item {
    int requi;
    const char* produto;
    int quantidade;
    const char* placa; // nullptr for stock entries
    int km;
};

} // namespace

void fillPatrimonio(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto data = [ano](int anosAtras, int mes, int dia) { return QDate(ano - anosAtras, mes, dia); };

    db::Statement tipo(att, tra, QStringLiteral("INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (?, ?, ?)"));
    tipo.execute(tra, {701, u("VEÍCULOS"), QStringLiteral("55")});
    tipo.execute(tra, {702, u("MÓVEIS E UTENSÍLIOS"), QStringLiteral("12")});
    tipo.execute(tra, {703, u("TERRENOS"), QStringLiteral("7")});
    tipo.execute(tra, {704, u("EQUIPAMENTOS DE INFORMÁTICA"), QVariant()}); // no court detail, in use
    tipo.execute(tra, {705, u("MÁQUINAS PESADAS"), QStringLiteral("60")});
    tipo.execute(tra, {706, u("SEMOVENTES"), QVariant()});                  // no court detail, unused

    db::Statement dep(att, tra, QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES) VALUES (?, ?, ?)"));
    dep.execute(tra, {701, u("SECRETARIA DE OBRAS"), 1});
    dep.execute(tra, {702, u("SECRETARIA DE ADMINISTRAÇÃO"), 1});
    dep.execute(tra, {703, u("FUNDO MUNICIPAL DE SAÚDE"), 3});
    db::Statement setor(att, tra, QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, CPF_SET, RESPONSA_SET) "
                                                 "VALUES (?, ?, ?, ?, ?)"));
    setor.execute(tra, {701, u("GARAGEM MUNICIPAL"), 701, u("529.982.247-25"), u("JOÃO DA SILVA")});
    setor.execute(tra, {702, u("PAÇO MUNICIPAL"), 702, u("111.444.777-35"), u("ANA SOUZA")});
    setor.execute(tra, {703, u("UNIDADE BÁSICA DE SAÚDE"), 703, u("390.533.447-05"), u("CARLA COSTA")});

    // The backhoe had another code in last year's registry (same group and
    // tag): its court identifier is the old code.
    const int retro = 7900 + ano % 10;
    const Bem bens[] = {
        {7001, "CAMINHÃO BASCULANTE", 2, 3, 15, 5, "1001", "1231101020000000000", "C", 701, 1, 701},
        {7002, "TRATOR AGRÍCOLA", 1, 6, 10, 5, "1002", "1231101020000000000", "C", 705, 1, 701},
        {7003, "AMBULÂNCIA", 0, 1, 12, 5, "1003", "1231101020000000000", "C", 701, 3, 703},
        {7004, "AUTOMÓVEL SEDAN", 0, 1, 20, 5, "1004", "1231101020000000000", "C", 701, 1, 701},
        {7005, "CAMIONETE CABINE DUPLA", 0, 2, 8, 5, "1005", "1231101020000000000", "E", 701, 1, 701},
        {7006, "MOTONIVELADORA", 0, 3, 3, 5, "1006", "1231101020000000000", "C", 705, 1, 701},
        {7007, "CAMINHÃO BAIXADO", 3, 5, 5, 5, "1007", "1231101020000000000", "C", 701, 1, 701},
        {7008, "UTILITÁRIO DE ENTREGAS", 1, 9, 9, 5, "1008", "1231101020000000000", "C", 701, 1, 701},
        {7009, "CAMINHÃO PIPA", 2, 11, 11, 5, "1009", "1231101020000000000", "C", 701, 1, 701},
        {7010, "MESA DE REUNIÃO", 0, 1, 25, 12, "2001", "1231101010000000000", "O", 702, 1, 702},
        {7011, "COMPUTADOR DESKTOP", 0, 1, 26, 12, "2002", "1231101030000000000", "C", 704, 1, 702},
        {7012, "ARMÁRIO DE AÇO", 0, 2, 14, 12, "2003", "1231101030000000000", "C", 702, 1, 702},
        {7013, "TERRENO DA ESCOLA RURAL", 1, 4, 1, 3, "3001", "1232101010000000000", "C", 703, 1, 702},
        {7014, "SISTEMA DE GESTÃO", 0, 1, 30, 20, "4001", "1241100000000000000", "C", 702, 1, 702},
        {7015, "BEM FORA DO IMOBILIZADO", 0, 3, 20, 20, "4002", "1233000000000000000", "C", 702, 1, 702},
        {7016, "AUTOCLAVE", 2, 7, 7, 12, "2004", "1231101040000000000", "C", 705, 3, 703},
        {retro, "RETROESCAVADEIRA", 0, 1, 18, 9, "9001", "1231101020000000000", "C", 705, 1, 701},
    };
    db::Statement bem(att, tra, QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, "
                                               "CHAPA_PAT, CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT) "
                                               "VALUES (?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Bem& b : bens)
        bem.execute(tra, {b.codigo, u(b.descricao), data(b.anosAtras, b.mes, b.dia), b.grupo, u(b.chapa), u(b.conta), u(b.origem),
                          b.tipo, b.empresa, b.setor});

    const Veiculo veiculos[] = {
        {7001, 3, "00123456789", "AAA1001", "VW 24.280 BASCULANTE", "005340-6", "D", "N", 45000, "N"},
        {7002, 2, "00223344556", "TRA1002", "TRATOR MF 4275", "999001-1", "D", "S", 1200, nullptr},
        {7003, 0, "33333333333", "SAU1003", "FIAT DUCATO AMBULÂNCIA", "001234-5", "D", "N", 0, "N"},
        {7004, 1, "44444444444", "AUT1004", "VW VOYAGE 1.6", "005111-1", "F", "N", 15000, "N"},
        {7005, 0, "55555555555", "CAM1005", "FORD RANGER XLS", "003200-2", "G", "N", 10, "N"},
        {7006, 5, "66666666666", "MOT1006", "CATERPILLAR 120K", "999002-2", "X", "S", 3400, "N"},
        {7007, 10, "77777777777", "BXA1007", "GM D-20", "004000-1", "D", "N", 300000, "S"},
        {7008, 1, "", "UTL1008", "FIAT FIORINO", "", "G", "N", 20000, "N"},
        {7009, 2, "99999999999", "PIP1009", "MB ATEGO PIPA", "005555-5", "D", "N", -1, "N"},
        {retro, 4, "12121212121", "RET1900", "JCB 3CX", "999003-3", "D", "S", 5000, "N"},
    };
    db::Statement veiculo(att, tra, QStringLiteral("INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, RENAVAM, PLACA, MODELO, FIPE_CODMODELO, "
                                                   "COMBUSTIVEL, HORIMETRO, KMINICIAL, BAIXADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Veiculo& v : veiculos)
        veiculo.execute(tra, {v.bem, ano - v.anosAtras, u(v.renavam), u(v.placa), u(v.modelo), u(v.fipe), u(v.combustivel),
                              u(v.horimetro), v.kmInicial < 0 ? QVariant() : QVariant(v.kmInicial),
                              v.baixado ? QVariant(u(v.baixado)) : QVariant()});

    // Fuel products: two kinds of petrol, diesel, ethanol and a product of
    // another letter; and one product that is not fuel.
    db::Statement produto(att, tra, QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO, TIPOCOMB) VALUES (?, ?, 'LT', ?, ?)"));
    produto.execute(tra, {u("901.000.001"), u("GASOLINA COMUM"), u("C"), u("G")});
    produto.execute(tra, {u("901.000.002"), u("GASOLINA ADITIVADA"), u("C"), u("G")});
    produto.execute(tra, {u("901.000.003"), u("ÓLEO DIESEL S10"), u("C"), u("D")});
    produto.execute(tra, {u("901.000.004"), u("ETANOL HIDRATADO"), u("C"), u("A")});
    produto.execute(tra, {u("901.000.005"), u("ARLA 32"), u("C"), u("X")});
    produto.execute(tra, {u("901.000.009"), u("PAPEL A4"), u("M"), QVariant()});

    struct Requisicao {
        int codigo;
        bool saida;
        int anosAtras, mes, dia;
        int empresa;
    };
    const Requisicao requisicoes[] = {
        {79001, false, 1, 12, 15, 1}, {79002, false, 0, 1, 5, 1},  {79003, false, 0, 1, 5, 3},
        {79010, true, 0, 1, 10, 1},   {79011, true, 0, 1, 24, 1},  {79012, true, 0, 1, 31, 1},
        {79013, true, 0, 2, 7, 1},    {79014, true, 0, 2, 21, 1},  {79015, true, 0, 3, 9, 1},
        {79016, true, 0, 1, 15, 3},   {79017, true, 0, 3, 12, 1},
    };
    db::Statement requi(att, tra, QStringLiteral("INSERT INTO REQUI (REQUI, SAID, ENTR, DTPAG, EMPRESA, COMP) VALUES (?, ?, ?, ?, ?, 'N')"));
    for (const Requisicao& r : requisicoes)
        requi.execute(tra, {r.codigo, r.saida ? u("S") : u("N"), r.saida ? u("N") : u("S"), data(r.anosAtras, r.mes, r.dia), r.empresa});
    const Item itens[] = {
        {79001, "901.000.001", 2000, nullptr, 0}, {79001, "901.000.002", 500, nullptr, 0},
        {79001, "901.000.003", 5000, nullptr, 0}, {79001, "901.000.004", 300, nullptr, 0},
        {79001, "901.000.005", 100, nullptr, 0},
        {79002, "901.000.001", 1000, nullptr, 0}, {79002, "901.000.003", 2000, nullptr, 0},
        {79003, "901.000.003", 400, nullptr, 0},
        {79010, "901.000.003", 200, "AAA1001", 45800}, {79010, "901.000.001", 40, "AUT1004", 15500},
        {79011, "901.000.003", 180, "AAA1001", 46500}, {79011, "901.000.003", 150, "TRA1002", 1260},
        {79011, "901.000.002", 30, "AUT1004", 16100},  {79011, "901.000.001", 45, "UTL1008", 20800},
        {79012, "901.000.003", 90, "RET1900", 5150},
        {79013, "901.000.003", 210, "AAA1001", 47300}, {79013, "901.000.001", 40, "CAM1005", 350},
        {79014, "901.000.003", 120, "TRA1002", 1330},  {79014, "901.000.004", 25, "AUT1004", 16900},
        {79015, "901.000.003", 190, "AAA1001", 48100}, {79015, "901.000.001", 38, "CAM1005", 900},
        {79016, "901.000.003", 60, "SAU1003", 1200},
        {79017, "901.000.003", 100, "MOT1006", 3480},  {79017, "901.000.005", 20, "MOT1006", 3480},
    };
    db::Statement item(att, tra, QStringLiteral("INSERT INTO ICADREQ (REQUI, ITEM, CADPRO, QUAN1, PLACA, KM, QUAN2) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    int n = 0;
    for (const Item& i : itens)
        item.execute(tra, {i.requi, ++n, u(i.produto), i.quantidade, i.placa ? QVariant(u(i.placa)) : QVariant(),
                           i.placa ? QVariant(i.km) : QVariant(), i.quantidade});

    // Earlier years' asset movements, and the January opening entries of the
    // asset accounts: the vehicles' account matches, the land's does not, and
    // a depreciation account has a balance no asset carries.
    struct Movimento {
        int bem;
        int anosAtras, mes, dia;
        const char* valor;
    };
    const Movimento movimentos[] = {
        {7001, 2, 3, 15, "350000.00"}, {7002, 1, 6, 10, "180000.00"}, {7007, 3, 5, 5, "85000.00"},
        {7008, 1, 9, 9, "62000.00"},   {7009, 2, 11, 11, "290000.00"}, {7013, 1, 4, 1, "120000.00"},
        {7016, 2, 7, 7, "45000.00"},   {7004, 0, 1, 20, "98000.00"},
    };
    db::Statement mov(att, tra, QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, CAST(? AS NUMERIC(18,2)))"));
    for (const Movimento& m : movimentos)
        mov.execute(tra, {m.bem, data(m.anosAtras, m.mes, m.dia), u(m.valor)});
    db::Statement abertura(att, tra, QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, DISCRI) "
                                                    "VALUES (?, ?, ?, CAST(? AS NUMERIC(18,2)), CAST(? AS NUMERIC(18,2)), ?, ?)"));
    abertura.execute(tra, {1, u("1231101020000000000"), data(0, 1, 1), u("967000.00"), u("0"), 0, u("SALDO DE ABERTURA - VEÍCULOS")});
    abertura.execute(tra, {1, u("1232101010000000000"), data(0, 1, 1), u("125000.00"), u("0"), 0, u("SALDO DE ABERTURA - TERRENOS")});
    abertura.execute(tra, {1, u("1238101020000000000"), data(0, 1, 1), u("0"), u("45500.75"), 1,
                           u("SALDO DE ABERTURA - DEPRECIAÇÃO ACUMULADA")});

    // Revenue postings the collection options number: collections of the
    // executive and of the fund, a deduction, an annulment of a collection
    // and one whose collection is not on record.
    db::Statement rectab(att, tra, QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO) VALUES (?, ?, ?, ?, 'S') MATCHING (CODRE)"));
    rectab.execute(tra, {u("1112.02.00.00.00"), u("1112.02.00.00.00"), u("IPTU"), u("A")});
    rectab.execute(tra, {u("1121.01.00.00.00"), u("1121.01.00.00.00"), u("TAXA DE LICENÇA"), u("A")});
    rectab.execute(tra, {u("9511.12.00.00.00"), u("9511.12.00.00.00"), u("DEDUÇÃO DO IPTU"), u("A")});
    db::Statement recdis(att, tra, QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINCODIGO, VINGRUPO, EXTRA, EMPRESA, BALCO) "
                                                  "VALUES (?, ?, '1000', '001', 'N', ?, '4112501000000000000')"));
    recdis.execute(tra, {7901, u("1112.02.00.00.00"), 1});
    recdis.execute(tra, {7902, u("1121.01.00.00.00"), 3});
    recdis.execute(tra, {7903, u("9511.12.00.00.00"), 1});
    struct Lancamento {
        int nlanc, ficha;
        QVariant deduz;
        int mes, dia;
        const char* valor;
        QVariant anula;
        const char* historico;
    };
    const Lancamento lancamentos[] = {
        {79001, 7901, QVariant(), 1, 5, "1500.50", QVariant(), "IPTU - COTA ÚNICA"},
        {79002, 7902, QVariant(), 1, 7, "320.00", QVariant(), "TAXA DE LICENÇA SANITÁRIA"},
        {79003, 7903, QVariant(7901), 1, 10, "-300.10", QVariant(), "DEDUÇÃO DE DESCONTO DO IPTU"},
        {79004, 7901, QVariant(), 1, 20, "-100.00", QVariant(79001), "ANULAÇÃO PARCIAL DO IPTU"},
        {79005, 7901, QVariant(), 1, 21, "-5.00", QVariant(79999), "ANULAÇÃO SEM ARRECADAÇÃO"},
        {79006, 7901, QVariant(), 2, 6, "880.00", QVariant(), "IPTU - PARCELA 1"},
    };
    db::Statement receit(att, tra, QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC, NLANC_ANULA, HISTO) "
                                                  "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(18,2)), ?, ?)"));
    for (const Lancamento& l : lancamentos)
        receit.execute(tra, {l.nlanc, l.ficha, l.deduz, data(0, l.mes, l.dia), u(l.valor), l.anula, u(l.historico)});
    tra.commit();

    // The court's grouping table of the installation. The computers' and the
    // cabinets' classes (category 4) and the software's are not in it.
    const QString tabdef = pastaTabdef(att);
    if (!tabdef.isEmpty() && QDir().mkpath(tabdef))
        remessa::AgrupamentoBem::gravar(tabdef + remessa::AgrupamentoBem::nomeArquivo(),
                                        {
                                            {1, QStringLiteral("2"), 12, 1},
                                            {1, QStringLiteral("3"), 55, 1},
                                            {1, QStringLiteral("3"), 60, 1},
                                            {1, QStringLiteral("5"), 60, 1},
                                            {1, QStringLiteral("14"), 12, 1},
                                            {2, QStringLiteral("41"), 7, 3},
                                            {2, QStringLiteral("40"), 7, 3},
                                        });
}

} // namespace vestra::demo
