// Demo data: publication bodies, procurement adjustments, payroll by commitment and document fixes.
//
// Keys of this area start at 9800 (commitments, budget lines, procurements,
// documents) and 97501 (suppliers).
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vestra::demo {

namespace {

// Turns integer cents into a decimal with two places, e.g. 500000 becomes 5000.00 and 35000
// becomes 350.00.
QVariant reais(qint64 centavos) { return QVariant::fromValue(db::Decimal{centavos, 2}); }

// The payroll product's export of January, as the payroll page reads it: one
// CPF twice on a commitment, a servant the people registry does not know yet
// and a name with an apostrophe and accents.
QString exportacaoFolha(int ano)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
               "<folha versaoNORB=\"4.2\" dataHoraGravacao=\"%1-01-31T18:00:00\" codigo=\"1\" "
               "nome=\"PREFEITURA MUNICIPAL DE SÃO JOÃO DO DEMONSTRATIVO\" id=\"1\" mes=\"01\" ano=\"%1\" tipo=\"1\" "
               "nomeTipo=\"MENSAL\" dataPagamento=\"%1-02-05\" ctrlId=\"%2\" dataHoraGeracao=\"%1-01-31T18:05:00\">\n"
               "  <Unidade codigo=\"02.01\" nome=\"SECRETARIA DE ADMINISTRAÇÃO\" totalEmpenhos=\"3034.56\" "
               "totalRetencoes=\"120.00\" total=\"2914.56\">\n"
               "    <Empenho valor=\"2434.56\" ficha=\"9801\" tipoFicha=\"O\" elemento=\"11\" desdobro=\"01\" "
               "codigoEvento=\"1\" nomeEvento=\"SALÁRIO\" centro-custo-grupo=\"01\" centro-custo-codigo=\"001\" "
               "vinculo-grupo=\"001\" vinculo-codigo=\"100\" subdesdobro=\"00\" Retencoes_total=\"120.00\" "
               "trabalhadores_total=\"3\">\n"
               "      <Retencao valor=\"120.00\" fornecedor=\"0\" ficha=\"9801\" tipoFicha=\"E\" descricao=\"INSS\"/>\n"
               "      <trabalhador registro=\"101\" cpf=\"123.456.789-09\" nome=\"JOÃO D'ÁVILA\" valor=\"1000.00\"/>\n"
               "      <trabalhador registro=\"101\" cpf=\"123.456.789-09\" nome=\"JOÃO D'ÁVILA\" valor=\"234.56\"/>\n"
               "      <trabalhador registro=\"102\" cpf=\"529.982.247-25\" nome=\"MARIA DAS GRAÇAS\" valor=\"700.00\"/>\n"
               "      <trabalhador registro=\"103\" cpf=\"987.654.321-00\" nome=\"ANA BEATRIZ NOVAES\" valor=\"500.00\"/>\n"
               "    </Empenho>\n"
               "    <Empenho valor=\"600.00\" ficha=\"9802\" tipoFicha=\"O\" elemento=\"11\" desdobro=\"01\" "
               "vinculo-grupo=\"001\" vinculo-codigo=\"200\">\n"
               "      <trabalhador registro=\"201\" cpf=\"111.444.777-35\" nome=\"PEDRO ÇAVALCANTE\" valor=\"600.00\"/>\n"
               "    </Empenho>\n"
               "  </Unidade>\n"
               "</folha>\n")
        .arg(QString::number(ano), QString::number(ano * 1000 + 1));
}

void fillFolha(db::Attachment& att, db::Transaction& tra, int ano)
{
    // Payroll budget lines of the executive and the chamber; commitment number
    // 980 exists in both, and commitment 9803 is used beyond its value.
    db::Statement desdis(att, tra,
                         QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, ELEMENTO, DESDOBRO, "
                                        "EXTRA, CODLO, CFPRO, CATEC) VALUES (?, ?, ?, '02', '01', '11', '01', 'N', "
                                        "'020100', '04.122.0002.2004', '3.1.90.11.01')"));
    desdis.execute(tra, {9801, 1, QStringLiteral("1")});
    desdis.execute(tra, {9802, 2, QStringLiteral("2")});
    db::Statement despes(att, tra,
                         QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, ELEMENTO, CATEC, "
                                        "SUBDESDOBRO, FICHA) VALUES (?, ?, ?, ?, ?, 'OR', '11', '3.1.90.11', '01', ?)"));
    // Commitments 9801 (5000.00) and 9802 (2000.00) share number 980 but sit on different
    // entities' lines.
    despes.execute(tra, {9801, 980, QDate(ano, 1, 5), reais(500000), QStringLiteral("FOLHA DE PAGAMENTO - JANEIRO"), 9801});
    despes.execute(tra, {9802, 980, QDate(ano, 1, 5), reais(200000), QStringLiteral("FOLHA DA CÂMARA - JANEIRO"), 9802});
    despes.execute(tra, {9803, 981, QDate(ano, 1, 6), reais(30000), QStringLiteral("GRATIFICAÇÃO - JANEIRO"), 9801});

    // MATCHING on document type and number updates a person another area may already have stored,
    // so no duplicate row is inserted.
    db::Statement pessoa(att, tra,
                         QStringLiteral("UPDATE OR INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, ?, ?) "
                                        "MATCHING (TIPODOC, DOC)"));
    pessoa.execute(tra, {QStringLiteral("52998224725"), QStringLiteral("MARIA DAS GRAÇAS")});
    pessoa.execute(tra, {QStringLiteral("11144477735"), QStringLiteral("PEDRO ÇAVALCANTE")});
    // CARLOS ALBERTO appears in no export; he exists only through the December import row below.
    pessoa.execute(tra, {QStringLiteral("38711986072"), QStringLiteral("CARLOS ALBERTO")});

    // Typed by hand (no control id) and imported from December's file.
    db::Statement servpub(att, tra,
                          QStringLiteral("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME, EMPRESA, MES, ANO, EMPRESA_ORIG, "
                                         "VALORBRUTO, FOLHA_CTRL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString a = QString::number(ano);
    // The null FOLHA_CTRL_ID marks a row typed by hand. Its 350.00 is more than commitment 9803's
    // 300.00.
    servpub.execute(tra, {9803, QStringLiteral("52998224725"), QStringLiteral("MARIA DAS GRAÇAS"), 1, QStringLiteral("01"),
                          a, 1, reais(35000), QVariant()});
    // The control id (ano-1)*1000+12, e.g. 2016012 for 2017, follows the export's year*1000+month
    // pattern and so names December of the year before.
    servpub.execute(tra, {9801, QStringLiteral("38711986072"), QStringLiteral("CARLOS ALBERTO"), 1, QStringLiteral("01"),
                          a, 1, reais(80000), (ano - 1) * 1000 + 12});
    // A chamber row: entity 2, month "02", and no control id.
    servpub.execute(tra, {9802, QStringLiteral("11144477735"), QStringLiteral("PEDRO ÇAVALCANTE"), 2,
                          QStringLiteral("02"), a, 2, reais(60000), QVariant()});
}

// Remainders of the year before, each pointing at a liquidation of the
// previous exercise's database: unpaid there, fully paid, a reversal, and one
// that does not exist. The same rows go into every year's database, so the
// database of the year before holds the liquidations the remainders of this
// year point at. Dated in December, away from the January remessa.
void fillRestos(db::Attachment& att, db::Transaction& tra, int ano)
{
    // An ordinary budget line of the year before, holding the commitment the remainders point at.
    db::execute(att, tra,
                QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, RPROC) VALUES "
                               "(9850, 1, '1', '02', '01', 'N', NULL, 'N')"));
    // A line for remainders: EXTRA and RPROC are 'S', and it carries a BALCO account.
    db::execute(att, tra,
                QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, RPROC) VALUES "
                               "(9860, 1, '1', '02', '01', 'S', '321100000000000', 'S')"));
    db::execute(att, tra,
                QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, FICHA) VALUES "
                               "(9850, 985, ?, 40000, 'MATERIAL DE EXPEDIENTE', 'OR', 9850)"),
                {QDate(ano, 12, 1)});
    // Every liquidation here has ANULA 0; a reversal is shown through NUMSUBA instead.
    db::Statement liq(att, tra,
                      QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VAPAG, ANULA, "
                                     "LIQSEQ_ORDCRONOL, NUMSUBR, PRODU) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"));
    const QVariant nulo;
    // 100.00 liquidated and 40.00 paid, so 60.00 is still unpaid.
    liq.execute(tra, {9850, 1, nulo, QDate(ano, 12, 10), reais(10000), reais(4000), 9001, nulo,
                      QStringLiteral("LIQUIDAÇÃO A PAGAR")});
    liq.execute(tra, {9850, 2, nulo, QDate(ano, 12, 11), reais(10000), reais(10000), 9002, nulo,
                      QStringLiteral("LIQUIDAÇÃO PAGA")});
    // NUMSUBA 1 ties this zero-paid row to liquidation 1 as its reversal.
    liq.execute(tra, {9850, 3, 1, QDate(ano, 12, 12), reais(10000), reais(0), 9003, nulo,
                      QStringLiteral("ESTORNO DE LIQUIDAÇÃO")});
    // ANO_RESTO is the year before and PKEMPR is 9850. Because fillRestos writes the same rows
    // into every year's database, the previous year's database holds commitment 9850 and its
    // liquidations.
    db::execute(att, tra,
                QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, PRODU, TPEM, FICHA, ANO_RESTO, PKEMPR, "
                               "CODLO_ANT, CFPRO_ANT, CATEC_ANT) VALUES (9860, 986, ?, 40000, 'RESTO DE MATERIAL', 'OR', "
                               "9860, ?, 9850, '020100', '04.122.0002.2004.0000', '3.3.90.30.00')"),
                {QDate(ano, 12, 1), QString::number(ano - 1)});
    // For n from 1 to 3, NUMSUBR points at liquidations 1 to 3 of 9850. For n = 4 it points at 9,
    // which does not exist, with order 44. The dates run from 16 to 19 December.
    for (int n = 1; n <= 4; ++n)
        liq.execute(tra, {9860, n, nulo, QDate(ano, 12, 15 + n), reais(10000), reais(0),
                          n == 4 ? QVariant(44) : nulo, n == 4 ? 9 : n, QStringLiteral("LIQUIDAÇÃO DE RESTO %1").arg(n)});
}

// Transfers, cheques and revenues with types of the court's table, types 4
// and 12 (outside it) and none; one cheque is a discount ("DESCON").
void fillDocumentos(db::Attachment& att, db::Transaction& tra, int ano)
{
    // The product's own document types (4 and 12 are not in the court's table).
    db::Statement tipo(att, tra,
                       QStringLiteral("UPDATE OR INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR, REGPADRAO) VALUES (?, ?, ?) "
                                      "MATCHING (CODIGO)"));
    // Codes 4 and 12 are the product's own types outside the court's table. REGPADRAO is 'S' only
    // for code 1.
    const std::pair<int, const char*> tipos[] = {{1, "CHEQUE"}, {2, "ORDEM BANCÁRIA"}, {3, "TRANSFERÊNCIA ELETRÔNICA"},
                                                 {4, "DINHEIRO"}, {5, "DÉBITO EM CONTA"}, {12, "OUTROS (PRODUTO)"},
                                                 {13, "BOLETO"}};
    for (const auto& [codigo, descr] : tipos)
        tipo.execute(tra, {codigo, QString::fromUtf8(descr), codigo == 1 ? QStringLiteral("S") : QStringLiteral("N")});
    // Every transfer goes from account 9802 to account 9801.
    db::Statement transf(att, tra,
                         QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTADESTINO, CONTAORIGEM, DTLAN, CHEQN, TIPO, "
                                        "NOME, VALOR, TIPODOCFINAN) VALUES (?, '9801', '9802', ?, ?, 'TR', ?, ?, ?)"));
    const QVariant nulo;
    transf.execute(tra, {9801, QDate(ano, 12, 3), QStringLiteral("1001"), QStringLiteral("APLICAÇÃO"), reais(50000), 1});
    transf.execute(tra, {9802, QDate(ano, 12, 4), QStringLiteral("1002"), QStringLiteral("RESGATE"), reais(20000), 4});
    // No cheque number and no document type, and a name with an apostrophe.
    transf.execute(tra, {9803, QDate(ano, 12, 5), nulo, QStringLiteral("D'OESTE"), reais(1000), nulo});
    db::Statement cheque(att, tra,
                         QStringLiteral("INSERT INTO CHEQORD (ORDPG, CHEQORD, CONTA, CHEQN, DTLAN, VALOR, COMP, TIPODOCFINAN) "
                                        "VALUES (?, ?, '9801', ?, ?, ?, 'S', ?)"));
    cheque.execute(tra, {9801, 1, QStringLiteral("555"), QDate(ano, 12, 6), reais(30000), 2});
    // The discount cheque: its number is the text "DESCON", for 10.00, with type 12.
    cheque.execute(tra, {9801, 2, QStringLiteral("DESCON"), QDate(ano, 12, 6), reais(1000), 12});
    cheque.execute(tra, {9802, 1, QStringLiteral("556"), QDate(ano, 12, 7), reais(45000), 12});
    db::Statement receita(att, tra,
                          QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, PKEMP, HISTO, CHEQUE, "
                                         "CONTA, TIPODOCFINAN) VALUES (?, 9801, ?, ?, ?, ?, ?, ?, '9801', ?)"));
    // A revenue of 10.00 tied to commitment 9801 on 6 December, matching the DESCON cheque of the
    // same day and value.
    receita.execute(tra, {9801, QDate(ano, 12, 6), QDate(ano, 12, 6), reais(1000), 9801,
                          QStringLiteral("DESCONTO INSS DA OP 9801"), nulo, 12});
    // The remaining revenues cover type 4 with cheque 77, no type at all, and type 1 with an
    // apostrophe in the history.
    receita.execute(tra, {9802, QDate(ano, 12, 8), QDate(ano, 12, 8), reais(2500), nulo,
                          QStringLiteral("RECEITA MANUAL"), QStringLiteral("77"), 4});
    receita.execute(tra, {9803, QDate(ano, 12, 9), QDate(ano, 12, 9), reais(2600), nulo,
                          QStringLiteral("RECEITA MANUAL SEM TIPO"), nulo, nulo});
    receita.execute(tra, {9804, QDate(ano, 12, 9), QDate(ano, 12, 9), reais(2700), nulo,
                          QStringLiteral("RECEITA MANUAL DE D'ÁVILA"), QStringLiteral("78"), 1});
}

// Procurements of the twelve modalities: the earlier year's in every status
// (a finished one, one marked for the opening remessa, one cancelled that
// the lists leave out), this year's in November (one sent in May). Opinions
// over several bimesters with documents of 11, 14 and 9 characters and both
// types; items with a budget line that exists and one that does not.
void fillLicitacoesAjustes(db::Attachment& att, db::Transaction& tra, int ano)
{
    // comp is stored as COMP. envio becomes ENVIOTCE, or NULL when it is nullptr.
    struct Lic {
        int numlic;
        const char* modlic;
        const char* licit;
        int anoLic;
        int mes;
        int comp;
        const char* envio;
    };
    // Rows of the year before run from March to October; this year's rows are all dated in
    // November. Envio "00" is the one marked for the opening remessa, and "05" is the one sent in
    // May.
    const Lic lics[] = {
        {9801, "PP01", "PREGÃO PRESENCIAL", ano - 1, 3, 3, nullptr},
        {9802, "PE01", "PREGÃO ELETRÔNICO", ano - 1, 5, 0, "00"},
        {9803, "CON4", "CONCORRÊNCIA", ano - 1, 6, 1, nullptr},
        {9804, "DI01", "DISPENSA", ano - 1, 9, 2, nullptr},
        {9805, "CCO2", "CONVITE", ano - 1, 10, 4, nullptr},
        {9806, "TOM3", "TOMADA DE PREÇOS", ano, 11, 3, "05"},
        {9807, "DI02", "DISPENSA DE OBRA", ano, 11, 1, nullptr},
        {9808, "CCO5", "CONVITE DE OBRA", ano, 11, 0, nullptr},
        {9809, "TOM6", "TOMADA DE OBRA", ano, 11, 2, nullptr},
        {9810, "CON7", "CONCORRÊNCIA DE OBRA", ano, 11, 3, nullptr},
        {9811, "IN01", "INEXIGIBILIDADE", ano, 11, 1, nullptr},
        {9812, "LEIL", "LEILÃO", ano, 11, 3, nullptr},
    };
    db::Statement cadlic(att, tra,
                         QStringLiteral("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, ENVIOTCE, PROCLIC, DATAE, "
                                        "COMP, MODLIC, REGISTROPRECO, DISCR) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 'N', ?)"));
    // NUMPRO is numlic minus 9800, e.g. 9806 gives "6". PROCLIC is "9806/<year>", and DATAE is the
    // 10th of the row's month.
    for (const Lic& l : lics)
        cadlic.execute(tra, {l.numlic, QString::number(l.numlic - 9800), l.anoLic, QString::fromUtf8(l.licit),
                             l.envio ? QVariant(QString::fromUtf8(l.envio)) : QVariant(),
                             QStringLiteral("%1/%2").arg(l.numlic).arg(l.anoLic), QDate(l.anoLic, l.mes, 10), l.comp,
                             QString::fromUtf8(l.modlic),
                             QStringLiteral("AQUISIÇÃO DE %1 D'ÁGUA").arg(QString::fromUtf8(l.licit))});
    db::Statement parecer(att, tra,
                          QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, "
                                         "PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) VALUES (?, 1, ?, 'F', ?, ?, ?, ?)"));
    // Document lengths differ on purpose: 11 characters for a CPF, 14 for a CNPJ, and 9 for the
    // other rows. Both responsible types, C and O, appear.
    parecer.execute(tra, {9801, 1, QDate(ano - 1, 3, 12), QStringLiteral("52998224725"), QStringLiteral("ANA JURÍDICA"),
                          QStringLiteral("C")});
    parecer.execute(tra, {9801, 2, QDate(ano - 1, 3, 13), QStringLiteral("12345678000195"),
                          QStringLiteral("ASSESSORIA D'ALMEIDA LTDA"), QStringLiteral("C")});
    parecer.execute(tra, {9803, 1, QDate(ano - 1, 6, 12), QStringLiteral("123456789"), QStringLiteral("PARECERISTA"),
                          QStringLiteral("O")});
    parecer.execute(tra, {9804, 1, QDate(ano - 1, 9, 12), QStringLiteral("11144477735"), QStringLiteral("PEDRO"),
                          QStringLiteral("O")});
    parecer.execute(tra, {9806, 1, QDate(ano, 11, 12), QStringLiteral("52998224725"), QStringLiteral("ANA JURÍDICA"),
                          QStringLiteral("C")});
    // A 9-character document with type C.
    parecer.execute(tra, {9807, 1, QDate(ano, 11, 13), QStringLiteral("987654321"), QStringLiteral("SEM DOCUMENTO"),
                          QStringLiteral("C")});
    db::Statement item(att, tra,
                       QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, QUAN1, CADPRO, FICHA, ELEMENTO, "
                                      "DESDOBRO) VALUES (?, ?, '1', 10, ?, ?, '30', '01')"));
    item.execute(tra, {9806, 1, QStringLiteral("9801"), 9801});
    item.execute(tra, {9806, 2, QStringLiteral("9802"), 9999});
    item.execute(tra, {9810, 1, QStringLiteral("9803"), QVariant()});
}

// Publication bodies: for "GAZETA D'OESTE" one stopped and one active (type 1,
// hired through a finished procurement); a type 4 body without law.
void fillOrgaos(db::Attachment& att, db::Transaction& tra, int ano)
{
    // Both suppliers are stored with CODTIP 1 and UF 'PR'.
    db::Statement fornecedor(att, tra,
                             QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (?, ?, ?, 1, 'PR')"));
    fornecedor.execute(tra, {97501, QStringLiteral("GAZETA D'OESTE"), QStringLiteral("11.222.333/0001-81")});
    fornecedor.execute(tra, {97502, QStringLiteral("RÁDIO COMUNITÁRIA DO VALE"), QStringLiteral("22.333.444/0001-05")});
    // Bodies stored with explicit codes by the other areas leave the code
    // generator behind: move it past them, so bodies stored with code 0 (these
    // and the window's) take free codes.
    db::queryAll(att, tra,
                 QStringLiteral("SELECT GEN_ID(GEN_PR_ORGAOOFICIAL_ID, MAXVALUE(0, (SELECT COALESCE(MAX(CODIGO), 0) "
                                "FROM PR_ORGAOOFICIAL) - GEN_ID(GEN_PR_ORGAOOFICIAL_ID, 0))) FROM RDB$DATABASE"));
    // Every body is stored with CODIGO 0 and IDPESSOA 1701, so it takes its code from the
    // generator moved above.
    db::Statement orgao(att, tra,
                        QStringLiteral("INSERT INTO PR_ORGAOOFICIAL (IDPESSOA, CODIGO, CODIF, DTINI, TIPOORGAO, NUMLIC, "
                                       "PROCLIC, LEI, DTLEI, ANOLEI, OBS, DTBAIXA, MOTIVOBAIXA) "
                                       "VALUES (1701, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant nulo;
    // The stopped body: type 2, law 1500 of four years before, closed on 31 March of the year
    // before.
    orgao.execute(tra, {97501, QDateTime(QDate(ano - 3, 2, 1), QTime()), 2, nulo, nulo, 1500,
                        QDateTime(QDate(ano - 4, 12, 1), QTime()), QString::number(ano - 4),
                        QStringLiteral("JORNAL PRÓPRIO ANTERIOR"), QDateTime(QDate(ano - 1, 3, 31), QTime()),
                        QStringLiteral("SUBSTITUÍDO PELA CONTRATAÇÃO")});
    // The active body starts on 1 April, the day after the stopped one closed. It is hired through
    // procurement 9801, which has its own CADLIC row in this area.
    orgao.execute(tra, {97501, QDateTime(QDate(ano - 1, 4, 1), QTime()), 1, 9801,
                        QStringLiteral("9801/%1").arg(ano - 1), 1600, QDateTime(QDate(ano - 1, 2, 1), QTime()),
                        QString::number(ano - 1), QStringLiteral("CONTRATADA POR PREGÃO"), nulo, nulo});
    // The type 4 body: no procurement, no law and no closing date.
    orgao.execute(tra, {97502, QDateTime(QDate(ano - 1, 6, 1), QTime()), 4, nulo, nulo, nulo, nulo, nulo,
                        QStringLiteral("VEÍCULO NÃO OFICIAL"), nulo, nulo});
}

} // namespace

// escala is not used, so this area's rows are the same at every scale.
void fillAjustes(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    // One transaction covers all five groups. The helpers run in this fixed order and are
    // committed together.
    db::Transaction tra(att);
    fillFolha(att, tra, ano);
    fillRestos(att, tra, ano);
    fillDocumentos(att, tra, ano);
    fillLicitacoesAjustes(att, tra, ano);
    fillOrgaos(att, tra, ano);
    tra.commit();

    // The payroll export sits in the workstation folder of the year, which in
    // a local installation is the database's own folder.
    const QString banco = att.params().database;
    // The export is written only for a local path: one without a colon, or an absolute one such as
    // a Windows drive path. A "host:path" database gets no file.
    if (!banco.contains(QChar(':')) || QFileInfo(banco).isAbsolute()) {
        // The file is named from the year and month, e.g. NORB_FOLHA_201701.XML, and sits beside
        // the database file.
        QFile f(QDir(QFileInfo(banco).absolutePath()).filePath(QStringLiteral("NORB_FOLHA_%1%2.XML").arg(ano).arg(QStringLiteral("01"))));
        // If the file cannot be opened, nothing is written and no error is raised. Truncate
        // replaces an earlier export.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(win1252::encode(exportacaoFolha(ano)));
    }
}

} // namespace vestra::demo
