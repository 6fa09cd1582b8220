// Demo data: the daily remessa's days: commitments, budget movements and processes of fixed January days.
//
// Keys start at 98001 (budget lines, creditors, commitment numbers, decrees,
// processes) and 980001 (commitment rows), away from the other areas. Every
// case the daily package's logs report is here once: creditors sharing a
// document, an invalid CPF, a blank document, the "99999999999" of unknown
// people, an entity as creditor, a foreigner; a unit without authoriser; a
// balance never recorded; a movement without value; an authorisation without
// percentage; processes of every modality breaking the notice rules, one
// configured from December, one cancelled, one of the fund, one discarded.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "demo/DemoUtil.h"

#include <QDate>

namespace vestra::demo {

// escala is ignored, so the data is the same at every scale. All keys sit in the 98001 and 980001
// ranges described above.
void fillDiario(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    // Builds dates in the demo year, so d(1, 3) is January 3 of ano.
    auto d = [ano](int mes, int dia) { return QDate(ano, mes, dia); };
    // Binds the shared attachment and transaction for one-off statements, decoding the SQL as
    // UTF-8 because several literals carry accented text.
    auto exec = [&](const char* sql, const QVariantList& params) { db::execute(att, tra, QString::fromUtf8(sql), params); };

    // --- Application code sent in the daily package ---------------------------
    exec("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, TIPOREENVIO) "
         "VALUES ('9D', '981', 'DIÁRIO - RECURSOS LIVRES', '1', '2013') MATCHING (VINGRUPO, VINCODIGO)", {});

    // --- Budget lines: the office has its authoriser, the workshop none ------
    db::Statement ficha(att, tra, QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, VINGRUPO, VINCODIGO, "
        "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, EXTRA, CREDITO, REABERTURA) "
        "VALUES (?, 1, '01', '98', ?, '04', '122', 9801, ?, '9D', '981', ?, ?, '90', ?, ?, ?, 'N', 'OR', ?)"));
    ficha.execute(tra, {98001, QStringLiteral("001"), 9801, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("30"),
                        QStringLiteral("339030"), reais(5000000), QStringLiteral("N")});
    ficha.execute(tra, {98002, QStringLiteral("002"), 9802, QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("52"),
                        QStringLiteral("449052"), reais(2000000), QStringLiteral("S")});
    // The shared lookup tables use UPDATE OR INSERT ... MATCHING, so an existing row is updated
    // instead of duplicated. The two units are plain inserts with codes only used here.
    exec("UPDATE OR INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '98', 'SECRETARIA DE SERVIÇOS URBANOS') "
         "MATCHING (PODER, ORGAO)", {});
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '98', '001', 'GABINETE DE SERVIÇOS URBANOS')", {});
    exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '98', '002', 'OFICINA MUNICIPAL')", {});
    exec("UPDATE OR INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (9801, 'SERVIÇOS URBANOS') MATCHING (PROGRAMA)", {});
    exec("UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (9801, 'MANUTENÇÃO DOS SERVIÇOS URBANOS') MATCHING (PROJATIV)", {});
    exec("UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (9802, 'EQUIPAMENTOS DA OFICINA') MATCHING (PROJATIV)", {});
    // Two authorisers of the office: the lowest SEQ signs.
    exec("INSERT INTO TABAUTORIZADOR (SEQ, PODER, ORGAO, UNIDADE, CODLO, CPF, DTINI) VALUES (98002, '01', '98', '001', '0198001', ?, ?)",
         {cpfFormatado(cpfCom(QStringLiteral("980000002"))), d(1, 1)});
    // Both authorisers cover unit 001 from January 1. SEQ 98001 is inserted after 98002, so
    // picking by insertion order would not give the lowest SEQ. Unit 002 gets no authoriser row.
    exec("INSERT INTO TABAUTORIZADOR (SEQ, PODER, ORGAO, UNIDADE, CODLO, CPF, DTINI) VALUES (98001, '01', '98', '001', '0198001', ?, ?)",
         {cpfFormatado(cpfCom(QStringLiteral("980000001"))), d(1, 1)});

    // --- Creditors, as the product keeps them (formatted) ----------------------
    db::Statement credor(att, tra, QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, UF, CEP, CODCIDADE) VALUES (?, ?, ?, ?, ?, 'PR', ?, '4106902')"));
    // One formatted document (2.3.3/4-2 slicing, as in the contracts data) is shared by creditors
    // 98001 and 98002.
    const QString cnpjPapelaria = cnpjCom(QStringLiteral("980000010001"));
    const QString cnpjFormatado = cnpjPapelaria.left(2) + u'.' + cnpjPapelaria.mid(2, 3) + u'.' + cnpjPapelaria.mid(5, 3) + u'/'
        + cnpjPapelaria.mid(8, 4) + u'-' + cnpjPapelaria.mid(12, 2);
    struct Credor { int codif; const char* nome; QString doc; int codtip; const char* cep; };
    // 98004 has an empty document. 98005 and 98008 have no CEP, which is bound as NULL. 98007 is
    // an entity with a literal document. 98008 has CODTIP 3 and a non-numeric document.
    const Credor credores[] = {
        {98001, "PAPELARIA CENTRAL LTDA", cnpjFormatado, 1, "80010-000"},
        {98002, "PAPELARIA CENTRAL LTDA - FILIAL", cnpjFormatado, 1, "80010-000"},
        {98003, "JOÃO DIGITADO ERRADO", QStringLiteral("111.111.111-12"), 2, "80020-000"},
        {98004, "PRESTADOR SEM DOCUMENTO", QString(), 2, "80030-000"},
        {98005, "MARIA SEM CEP", cpfFormatado(cpfCom(QStringLiteral("980000005"))), 2, nullptr},
        {98006, "PESSOA NÃO IDENTIFICADA", QStringLiteral("999.999.999-99"), 2, "80040-000"},
        {98007, "FUNDO MUNICIPAL DE SAÚDE", QStringLiteral("12.345.678/0001-95"), 1, "80050-000"},
        {98008, "FOREIGN SUPPLIER INC", QStringLiteral("EX-98008"), 3, nullptr},
    };
    // The street text is made unique per creditor, e.g. "RUA DO COMÉRCIO, 98003".
    for (const Credor& c : credores)
        credor.execute(tra, {c.codif, QString::fromUtf8(c.nome), c.doc, c.codtip, QStringLiteral("RUA DO COMÉRCIO, %1").arg(c.codif),
                             c.cep ? QVariant(QString::fromLatin1(c.cep)) : QVariant()});

    // --- Commitments of fixed January days --------------------------------------
    db::Statement empenho(att, tra, QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, SUBDESDOBRO, PRODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '90', ?, '00', '00', ?)"));
    // valor and saldo are in centavos. semSaldo binds NULL to SATUA instead of a zero balance.
    struct Empenho { int nempg; int dia; qint64 valor; qint64 saldo; bool semSaldo; int ficha; int codif; const char* tpem; const char* produ; };
    // Days 3, 10, 17 and 24 of January. 98004 has no recorded balance. 98005 is a global
    // commitment whose balance (120000) is higher than its value (90000).
    const Empenho empenhos[] = {
        {98001, 3, 125000, 0, false, 98001, 98001, "OR", "MATERIAL DE EXPEDIENTE PARA A SECRETARIA"},
        {98002, 3, 48050, 0, false, 98001, 98002, "OR", "CARTUCHOS DE IMPRESSORA"},
        {98003, 3, 30000, 0, false, 98001, 98003, "ES", "SERVIÇO DE CHAVEIRO"},
        {98004, 10, 15000, 0, true, 98001, 98004, "OR", "FRETE SEM DOCUMENTO DO PRESTADOR"},
        {98005, 10, 90000, 120000, false, 98002, 98005, "GL", "LOCAÇÃO DE MÁQUINAS - GLOBAL"},
        {98006, 17, 5000, 0, false, 98001, 98006, "OR", "DESPESA MIÚDA"},
        {98007, 17, 1000000, 0, false, 98002, 98007, "OR", "REPASSE AO FUNDO"},
        {98008, 24, 250000, 0, false, 98002, 98008, "OR", "EQUIPAMENTO IMPORTADO"},
    };
    // PKEMP is a running counter, separate from NEMPG. The annulment after the loop reuses NEMPG
    // 98001 with the next key, 980009, and a value of -25000 centavos.
    int pk = 980001;
    for (const Empenho& e : empenhos) {
        const bool equipamento = e.ficha == 98002;
        empenho.execute(tra, {pk++, e.nempg, d(1, e.dia), reais(e.valor), e.semSaldo ? QVariant() : reais(e.saldo), e.ficha, e.codif,
                              QString::fromLatin1(e.tpem), equipamento ? QStringLiteral("4") : QStringLiteral("3"),
                              equipamento ? QStringLiteral("4") : QStringLiteral("3"),
                              equipamento ? QStringLiteral("52") : QStringLiteral("30"), QString::fromUtf8(e.produ)});
    }
    // An annulment the daily package leaves out.
    empenho.execute(tra, {pk++, 98001, d(1, 4), reais(-25000), reais(0), 98001, 98001, QStringLiteral("OR"), QStringLiteral("3"),
                          QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("ANULAÇÃO PARCIAL")});

    // --- Budget movements and decrees ----------------------------------------------
    exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (98001, '9801', ?)", {d(1, 12)});
    // Each decree's DTLAN equals the date of the movements bound to it.
    exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (98002, '9801', ?)", {d(1, 26)});
    // EXCECAO_JUST is always NULL here.
    db::Statement mov(att, tra, QStringLiteral("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN, EXCECAO_JUST) VALUES (?, ?, ?, ?, ?, NULL)"));
    mov.execute(tra, {98001, 98001, 1, reais(300000), d(1, 12)});
    mov.execute(tra, {98002, 98001, 1, reais(-300000), d(1, 12)});
    mov.execute(tra, {98002, 98002, 6, reais(150000), d(1, 26)});
    mov.execute(tra, {98001, 98002, 1, QVariant(), d(1, 26)});
    // AUTPERC is NULL, while the other columns are filled.
    exec("INSERT INTO AUTORCAM (CODIGO, TIPOEXCLU, TIPOLEI, TIPOCREDITO, ARTIGO, AUTPERC, JUSTIFICATIVA) VALUES "
         "('9801', 98, 'LOA', '1', 'ART. 9', NULL, 'AUTORIZAÇÃO SEM PERCENTUAL INFORMADO')", {});

    // --- Procurement processes of the daily package ---------------------------------
    db::Statement lic(att, tra, QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE, DTENV, STATUS, DISCR, DISCR7, VALOR, OBRA, "
        "EXECUCAO_OBRA, REGISTROPRECO, CHAMADAPUB, PROCESSO, ENVIOTCE, COMP, MOTIVO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Nullable columns are QVariant, and dtenv is a QDate that is turned into NULL when invalid.
    struct Processo {
        int numlic; int empresa; const char* licit; QDate datae, dtenv; const char* status; const char* discr7;
        QVariant valor; const char* obra; const char* execucao; const char* rp; const char* chamada; QVariant processo;
        QVariant enviotce; QVariant comp; QVariant motivo;
    };
    // A null QVariant for every absent value. nada.toDate() gives an invalid QDate, which the loop
    // binds as NULL.
    const QVariant nada;
    // 98003 is sent a day before it opens. 98004's process number has no year. 98005 has no value.
    // 98009 is dated in the previous year with ENVIOTCE "01". 98010 has STATUS 2. 98011 belongs to
    // company 3. 98012 has STATUS 3, no send date, COMP -1 and a reason.
    const Processo processos[] = {
        // Invitation without process number.
        {98001, 1, "CONVITE", d(1, 3), d(1, 13), "1", "MENOR PRECO POR ITEM", reais(1500000), "N", "", "N", "N", nada, nada, nada, nada},
        // Price-taking for a work without execution kind.
        {98002, 1, "TOMADA DE PREÇOS", d(1, 5), d(1, 25), "1", "MENOR PRECO GLOBAL", reais(25000000), "S", "", "N", "N",
         QStringLiteral("98002/%1").arg(ano), nada, nada, nada},
        // Competition opened before its notice.
        {98003, 1, "CONCORRÊNCIA PÚBLICA", d(1, 10), d(1, 9), "1", "TECNICA E PRECO", reais(90000000), "S", "3", "N", "N",
         QStringLiteral("98003/%1").arg(ano), nada, nada, nada},
        {98004, 1, "CONCURSO", d(1, 11), d(1, 30), "1", "MELHOR TECNICA", reais(2000000), "N", "10", "N", "N",
         QStringLiteral("98004"), nada, nada, nada},
        {98005, 1, "LEILÃO", d(1, 12), d(1, 28), "1", "MAIOR LANCE", nada, "N", "11", "N", "N", QStringLiteral("98005/%1").arg(ano),
         nada, nada, nada},
        // Electronic auction, not of price registration, with public call.
        {98006, 1, "PREGÃO ELETRÔNICO", d(1, 16), d(1, 30), "1", "MENOR PRECO POR LOTE", reais(3000000), "N", "8", "N", "S",
         QStringLiteral("98006/%1").arg(ano), nada, nada, nada},
        {98007, 1, "DISPENSA DE LICITAÇÃO", d(1, 18), d(1, 18), "1", "MENOR PRECO", reais(800000), "N", "1", "S", "N",
         QStringLiteral("98007/%1").arg(ano), nada, nada, nada},
        {98008, 1, "INEXIGIBILIDADE", d(1, 19), d(1, 19), "1", "", reais(1200000), "N", "6", "N", "N",
         QStringLiteral("98008/%1").arg(ano), nada, nada, nada},
        // Configured for January, opened in December.
        {98009, 1, "PREGÃO PRESENCIAL", QDate(ano - 1, 12, 20), QDate(ano - 1, 12, 30), "1", "MENOR PRECO", reais(400000), "N", "2", "S",
         "N", QStringLiteral("98009/%1").arg(ano - 1), QStringLiteral("01"), nada, nada},
        // Cancelled (STATUS 2), also configured: never sent.
        {98010, 1, "CONVITE", d(1, 20), d(1, 27), "2", "MENOR PRECO", reais(100000), "N", "2", "N", "N",
         QStringLiteral("98010/%1").arg(ano), QStringLiteral("01"), nada, nada},
        // The fund's own process.
        {98011, 3, "DISPENSA DE LICITAÇÃO", d(1, 20), d(1, 20), "1", "MENOR PRECO", reais(300000), "N", "2", "N", "N",
         QStringLiteral("98011/%1").arg(ano), nada, nada, nada},
        // Discarded number.
        {98012, 1, "TOMADA DE PREÇOS", d(1, 23), nada.toDate(), "3", "", nada, "N", "", "N", "N", nada, nada, -1,
         QStringLiteral("NÚMERO DESCARTADO POR ERRO DE DIGITAÇÃO")},
    };
    for (const Processo& p : processos) {
        // Zero-pads the offset from 98000 to four digits, so 98001 gives "0001" and 98012 gives
        // "0012".
        const QString numpro = QStringLiteral("%1").arg(p.numlic - 98000, 4, 10, QLatin1Char('0'));
        // ANO and the PROCLIC suffix come from datae's year, so 98009 is filed under ano - 1. The
        // "" text fields (execution kind, criterion) become empty strings, not NULL. DISCR is
        // generated from the process number.
        lic.execute(tra, {p.numlic, numpro, p.datae.year(), p.empresa, QString::fromUtf8(p.licit),
                          numpro + u'/' + QString::number(p.datae.year()), p.datae,
                          p.dtenv.isValid() ? QVariant(p.dtenv) : QVariant(), QString::fromLatin1(p.status),
                          QStringLiteral("OBJETO DO PROCESSO %1").arg(p.numlic), QString::fromUtf8(p.discr7), p.valor,
                          QString::fromLatin1(p.obra), QString::fromLatin1(p.execucao), QString::fromLatin1(p.rp),
                          QString::fromLatin1(p.chamada), p.processo, p.enviotce, p.comp, p.motivo});
    }
    // Process 98001 gets item 2 with lot "1" before item 1, which has a NULL lot. Process 98006
    // gets one item in lot "1".
    db::Statement item(att, tra, QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES (?, ?, ?)"));
    item.execute(tra, {98001, 2, QStringLiteral("1")});
    item.execute(tra, {98001, 1, QVariant()});
    item.execute(tra, {98006, 1, QStringLiteral("1")});
    // Commits all the daily rows together.
    tra.commit();
}

} // namespace vestra::demo
