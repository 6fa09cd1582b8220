// Demo data: contracts, parties and addenda. January carries contracts of the
// executive and of the fund with every kind of guarantee, a price
// registration, and the deliberate faults of the contracts log: a blank and a
// "/" detailed number, a blank execution regime, a contract without value or
// publication body, a partner missing from the people registry, an addendum
// without value and one without publication body. Addenda cover every
// history code (1 to 11, the combined 98 and the other 99), and one of March
// belongs to a January contract.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Decimal.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>
#include <QDateTime>

namespace vestra::demo {

namespace {

// Turns an optional C string into a bind value: nullptr becomes a null QVariant and anything else
// is decoded as UTF-8. An empty string is not null, so contract 2's "" regime is stored as empty
// text, while the nullptr fields of other rows are stored as NULL.
QVariant texto(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

} // namespace

// Writes every row through the one transaction opened below and commits only at the end. ano fixes
// every date and key suffix. escala only controls how many extra generic contracts are added.
void fillContratos(db::Attachment& att, int ano, int escala)
{
    // Clamps the scale to at least 1, so 10 * (n - 1) is never negative. Scale 0 or 1 adds no
    // extra contracts, and scale 3 adds 20.
    const int n = qMax(escala, 1);
    // Every Statement and db::execute call below binds to this transaction, and nothing is visible
    // until the commit at the end of the function.
    db::Transaction tra(att);

    // Contractors: a building company with two partners (the second is
    // not in the people registry) and a supplier who is a person.
    const QString cnpjConstrutora = cnpjCom(QStringLiteral("445566770001"));
    // The two partners and the supplier get documents from different nine-digit bases. Only the
    // first partner and the supplier are added to the people registry further down.
    const QString cpfSocio1 = cpfCom(QStringLiteral("510620730"));
    const QString cpfSocio2 = cpfCom(QStringLiteral("510620741"));
    const QString cpfFornecedor = cpfCom(QStringLiteral("510620752"));
    // The same prepared insert is reused for four creditors, all with the same fixed UF and city
    // code. CODTIP is 1 for the company and 2 for the three people.
    db::Statement fornecedor(att, tra,
                             QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF, CODCIDADE) VALUES (?, ?, ?, ?, 'PR', "
                                            "'4106902')"));
    // Formats the company document by hand from its characters as 2.3.3/4-2 groups: positions 0-1,
    // 2-4, 5-7, 8-11 and 12-13. This assumes cnpjCom returns at least 14 characters.
    fornecedor.execute(tra, {95001, QStringLiteral("CONSTRUTORA HORIZONTE LTDA"),
                             cnpjConstrutora.left(2) + u'.' + cnpjConstrutora.mid(2, 3) + u'.' + cnpjConstrutora.mid(5, 3) + u'/'
                                 + cnpjConstrutora.mid(8, 4) + u'-' + cnpjConstrutora.mid(12, 2),
                             1});
    fornecedor.execute(tra, {95002, QStringLiteral("MÁRCIO HORIZONTE"), cpfFormatado(cpfSocio1), 2});
    fornecedor.execute(tra, {95003, QStringLiteral("LÚCIA HORIZONTE"), cpfFormatado(cpfSocio2), 2});
    fornecedor.execute(tra, {95004, QStringLiteral("JOSÉ DOS REPAROS"), cpfFormatado(cpfFornecedor), 2});
    // Links both people to company 95001 with different CARGOSOCIO values. Partner 95003's CPF
    // (cpfSocio2) never reaches PR_PESSOAAM.
    db::execute(att, tra, QStringLiteral("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO) VALUES (95001, 95002, 1)"));
    db::execute(att, tra, QStringLiteral("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO) VALUES (95001, 95003, 2)"));

    // The people registry knows the company, its first partner, the
    // supplier, the executive's accountant and one contract inspector.
    const QString cpfGestor = cpfCom(QStringLiteral("510620763"));
    // This inspector's CPF is reused for the contract CPF row of contract 1, so that inspector is
    // also in the registry.
    const QString cpfFiscal = cpfCom(QStringLiteral("510620774"));
    // The registry keeps raw documents from cnpjCom/cpfCom, while DESFOR and CPFCONTRATOS get the
    // formatted form. TIPODOC is 3 for the company and 2 for people. Address, city, UF, CEP and
    // the two 'N' flags are fixed for every row.
    db::Statement pessoa(att, tra,
                         QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO, EXCLUIDO_SIMAM, "
                                        "DTCAD) VALUES (?, ?, ?, 'RUA DAS OBRAS, 1', 4106902, 'PR', '80010000', 'N', 'N', ?)"));
    // Every registry row is dated January 2 of ano at midnight, before the earliest contract
    // signature on January 10.
    const QDateTime cadastro(QDate(ano, 1, 2), QTime(0, 0));
    pessoa.execute(tra, {3, cnpjConstrutora, QStringLiteral("CONSTRUTORA HORIZONTE LTDA"), cadastro});
    pessoa.execute(tra, {2, cpfSocio1, QStringLiteral("MÁRCIO HORIZONTE"), cadastro});
    pessoa.execute(tra, {2, cpfFornecedor, QStringLiteral("JOSÉ DOS REPAROS"), cadastro});
    // This accountant's document is built from its own base and is not referenced again in this
    // function.
    pessoa.execute(tra, {2, cpfCom(QStringLiteral("123456789")), QStringLiteral("CONTADOR DA PREFEITURA"), cadastro});
    pessoa.execute(tra, {2, cpfFiscal, QStringLiteral("FISCAL DE CONTRATOS"), cadastro});

    // Tenders the contracts came from (not sent this month).
    db::Statement licitacao(att, tra,
                            QStringLiteral("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, PROCLIC, DATAE) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Both tenders belong to the previous year. 9501 is under company 1 and 9502 under company 3;
    // the contract rows point at them through NUMLIC. PROCLIC is the number plus the year, e.g.
    // "95/" followed by ano - 1.
    licitacao.execute(tra, {9501, QStringLiteral("95"), ano - 1, 1, QStringLiteral("CONCORRÊNCIA PÚBLICA"),
                            QStringLiteral("95/%1").arg(ano - 1), QDate(ano - 1, 10, 1)});
    licitacao.execute(tra, {9502, QStringLiteral("12"), ano - 1, 3, QStringLiteral("PREGÃO PRESENCIAL"),
                            QStringLiteral("12/%1").arg(ano - 1), QDate(ano - 1, 11, 5)});
    // CADLICITACAO maps each tender to itself, using the same number on both columns.
    db::execute(att, tra, QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (9501, 9501)"));
    db::execute(att, tra, QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (9502, 9502)"));

    // Contracts signed in January; the last two are the fund's.
    db::Statement contrato(att, tra,
                           QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, ATAREGPRECO, EMPRESA, DTASSI, VALCON, OBJETO, "
                                          "VIGENI, VIGENF, REGEXE, SUBCON, TIPOCO, TIPOFORPAG, MULTA_RESCISORIA, "
                                          "MULTA_INADIMPLENCIA, GARANT, NUMLIC, CODIF, DTPUBL, TCE_CODORGAOOFICIAL) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, '1', ?, ?, ?, ?, ?, ?, ?)"));
    // One row per contract. A nullptr text field becomes NULL through texto, numlic 0 means no
    // tender, and codigo/numero are decoded as Latin-1, so they must stay ASCII.
    struct Contrato {
        const char* codigo;
        const char* numero;
        const char* ata;
        int empresa;
        int dia;
        qint64 valor; // centavos; negative = not informed
        const char* objeto;
        const char* regime;
        const char* tipoco;
        const char* multaRescisoria;
        const char* multaInadimplencia;
        const char* garantia;
        int numlic;
        int codif;
        const char* orgao;
    };
    // Contract 2 has a blank number and a blank regime. Contract 3 has number "3/2017", no value
    // (-1), no tender and no publication body. Contracts 6 and F1 are price registrations (ata
    // "S"). F1 and F2 belong to company 3, and the guarantee codes vary from row to row, with F1
    // having none.
    const Contrato contratos[] = {
        {"1/%1", "1", "N", 1, 10, 185000000, "CONSTRUÇÃO DA ESCOLA MUNICIPAL DO BAIRRO ALTO", "01", "1", "10% DO VALOR", nullptr,
         "CA", 9501, 95001, "1"},
        {"2/%1", "", "N", 1, 12, 42000000, "CONSTRUÇÃO DE CENTRO COMUNITÁRIO", "", "1", nullptr, "2% AO DIA", "TI", 9501, 95001,
         "1"},
        {"3/%1", "3/2017", "N", 1, 16, -1, "FORNECIMENTO DE MATERIAL DE CONSTRUÇÃO", "02", "3", nullptr, nullptr, "XX", 0, 95004,
         nullptr},
        {"4/%1", "4", "N", 1, 18, 9800000, "REFORMA DA PRAÇA CENTRAL", "01", "1", nullptr, nullptr, "SE", 0, 95004, "1"},
        {"5/%1", "5", "N", 1, 20, 1200000, "MANUTENÇÃO DE VIAS", "01", "2", nullptr, nullptr, "FI", 0, 95001, "1"},
        {"6/%1", "6", "S", 1, 24, 3300000, "REGISTRO DE PREÇOS DE ASFALTO", "01", "3", nullptr, nullptr, "SG", 9501, 95001, "1"},
        {"F1/%1", "1", "S", 3, 11, 61000000, "REGISTRO DE PREÇOS DE OBRAS DE SAÚDE", "01", "1", nullptr, nullptr, nullptr, 9502,
         95001, "1"},
        {"F2/%1", "2", "N", 3, 14, 500000, "LOCAÇÃO DE EQUIPAMENTOS", "01", "2", nullptr, nullptr, "CA", 0, 95004, "1"},
    };
    // Each row's CODIGO is its pattern with ano, e.g. "F1/%1" becomes "F1/" plus ano. Validity
    // runs from the signature to one year later, and publication is three days after signing. A
    // negative value becomes NULL; any other value goes through reais.
    for (const Contrato& c : contratos) {
        const QDate assinatura(ano, 1, c.dia);
        contrato.execute(tra, {QString::fromLatin1(c.codigo).arg(ano), QString::fromLatin1(c.numero), ano,
                               QString::fromLatin1(c.ata), c.empresa, assinatura, c.valor < 0 ? QVariant() : reais(c.valor),
                               QString::fromUtf8(c.objeto), assinatura, assinatura.addYears(1), texto(c.regime),
                               QString::fromLatin1(c.tipoco), texto(c.multaRescisoria), texto(c.multaInadimplencia),
                               texto(c.garantia), c.numlic ? QVariant(c.numlic) : QVariant(), c.codif, assinatura.addDays(3),
                               texto(c.orgao)});
    }
    // More contracts at larger scales.
    for (int i = 0; i < 10 * (n - 1); ++i) {
        // Extra contracts cycle the signature day through 1..28, so the date is always valid in
        // January (i = 30 gives day 3). Numbering starts at 100 to stay clear of the named
        // contracts. Each has value 1000000 + i centavos, supplier 95004, no tender, and
        // publication two days after signing.
        const QDate assinatura(ano, 1, 1 + i % 28);
        contrato.execute(tra, {QStringLiteral("%1/%2").arg(100 + i).arg(ano), QString::number(100 + i), ano, QStringLiteral("N"), 1,
                               assinatura, reais(1000000 + i), QStringLiteral("SERVIÇOS DIVERSOS %1").arg(i + 1), assinatura,
                               assinatura.addYears(1), QStringLiteral("01"), QStringLiteral("2"), QVariant(), QVariant(),
                               QStringLiteral("CA"), QVariant(), 95004, assinatura.addDays(2), QStringLiteral("1")});
    }
    const QString c1 = QStringLiteral("1/%1").arg(ano), c2 = QStringLiteral("2/%1").arg(ano), c3 = QStringLiteral("3/%1").arg(ano),
                  c4 = QStringLiteral("4/%1").arg(ano), f1 = QStringLiteral("F1/%1").arg(ano);

    // The works executed through these contracts.
    db::Statement contratoObra(att, tra, QStringLiteral("INSERT INTO CONTRATOS_OBRA (CODOBRA, CONTRATO) VALUES (?, ?)"));
    // Work 102 is linked to two contracts (2 and F1), and F1 to two works (102 and 106).
    contratoObra.execute(tra, {101, c1});
    contratoObra.execute(tra, {102, c2});
    contratoObra.execute(tra, {102, f1});
    contratoObra.execute(tra, {104, c4});
    contratoObra.execute(tra, {106, f1});

    // Budget allocations: two on the same budget line (summed), one
    // without value.
    db::Statement dotacao(att, tra,
                          QStringLiteral("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) "
                                         "VALUES (?, (SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N'), ?, ?, ?, ?)"));
    // FICHA is resolved by the subquery: the lowest non-extra DESDIS line of the given company, or
    // NULL if there is none. These two contract 1 rows share every key, and their values add up to
    // 185000000 centavos, which is contract 1's value.
    dotacao.execute(tra, {c1, 1, QStringLiteral("4.4.90.51.01.00"), QStringLiteral("0102030"), QStringLiteral("12.361.0004.1010"),
                          reais(100000000)});
    dotacao.execute(tra, {c1, 1, QStringLiteral("4.4.90.51.01.00"), QStringLiteral("0102030"), QStringLiteral("12.361.0004.1010"),
                          reais(85000000)});
    // Contract 3 gets an allocation with a NULL value, matching its contract row, which also has
    // no value.
    dotacao.execute(tra, {c3, 1, QStringLiteral("3.3.90.30.24.00"), QStringLiteral("0104010"), QStringLiteral("15.451.0008.2020"),
                          QVariant()});
    // F1 takes its budget line from company 3, and its value equals F1's contract value.
    dotacao.execute(tra, {f1, 3, QStringLiteral("4.4.90.51.02.00"), QStringLiteral("0301010"), QStringLiteral("10.301.0010.1030"),
                          reais(61000000)});

    // CPFs registered for contracts (inspectors of the contract).
    db::Statement cpf(att, tra, QStringLiteral("INSERT INTO CPFCONTRATOS (CONTRATO, CPF, NOME) VALUES (?, ?, ?)"));
    // Stores formatted CPFs. The substitute on contract 4 uses a base that never enters
    // PR_PESSOAAM.
    cpf.execute(tra, {c1, cpfFormatado(cpfFiscal), QStringLiteral("FISCAL DE CONTRATOS")});
    cpf.execute(tra, {c4, cpfFormatado(cpfCom(QStringLiteral("510620785"))), QStringLiteral("FISCAL SUBSTITUTO")});

    // Agreements funding two contracts: one federal, one of the state's
    // transfer system (SIT code).
    db::Statement convenio(att, tra,
                           QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMTERMO, ANO, DATA, DTVENC, TIPOESFERA, TIPO, ESPECIF, VALOR, "
                                          "VALORCONTRAPARTIDA, EMPRESA, NUMERO, SEQ_ORDCRO, PR_CODSIT) "
                                          "VALUES (?, ?, ?, ?, ?, 'F', '01', ?, ?, ?, 1, ?, ?, ?)"));
    // The agreement code uses the last two digits of ano. NUMERO receives the contract key (c1
    // here, c2 below). TIPOESFERA, TIPO and EMPRESA are fixed in the SQL. Only the second row
    // fills PR_CODSIT; the first leaves it NULL.
    convenio.execute(tra, {QStringLiteral("K01/%1").arg(ano % 100), QStringLiteral("801"), ano - 1, QDate(ano - 1, 6, 1),
                           QDate(ano + 1, 6, 1), QStringLiteral("CONVÊNIO PARA CONSTRUÇÃO DE ESCOLA"), reais(150000000),
                           reais(35000000), c1, 7, QVariant()});
    convenio.execute(tra, {QStringLiteral("K02/%1").arg(ano % 100), QStringLiteral("802"), ano - 1, QDate(ano - 1, 8, 1),
                           QDate(ano + 1, 8, 1), QStringLiteral("TRANSFERÊNCIA PARA CENTRO COMUNITÁRIO"), reais(40000000),
                           reais(2000000), c2, 8, QStringLiteral("20170045")});

    // Addenda: every history code, the lower-case text of code 2, a value
    // addendum without value, an addendum without publication body, and a
    // March addendum of a January contract.
    db::Statement aditivo(att, tra,
                          QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, VALOR, TERMO, DTLAN, TIPOHIST, DATAENCERRAMENTO, "
                                         "DESCRICAO, DTPUBLICACAO, TCE_CODORGAOOFICIAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    struct Aditivo {
        const QString* contrato;
        const char* termo;
        int mes;
        int dia;
        const char* historico;
        qint64 valor; // negative = not informed
        const char* orgao;
    };
    // TERMO numbering restarts per contract. Value -1 becomes NULL, while 0 is stored as a real
    // zero. Contract 3's first addendum has no body. The last row is dated March 10 and still
    // belongs to contract 1.
    const Aditivo aditivos[] = {
        {&c1, "1/%1", 1, 25, "1 - ACRÉSCIMO DE VALOR", 5000000, "1"},
        {&c1, "2/%1", 1, 26, "2 - acréscimo de serviços", 2500000, "1"},
        {&c1, "3/%1", 1, 27, "3 - REAJUSTE", -1, "1"},
        {&c2, "1/%1", 1, 28, "4 - APOSTILAMENTO", 0, "1"},
        {&c2, "2/%1", 1, 28, "5 - PRORROGAÇÃO DE PRAZO", 0, "1"},
        {&c2, "3/%1", 1, 29, "6 - REDUÇÃO DE PRAZO", 0, "1"},
        {&c4, "1/%1", 1, 29, "7 - CESSÃO", 0, "1"},
        {&c4, "2/%1", 1, 30, "8 - SUBCONTRATAÇÃO", 0, "1"},
        {&c4, "3/%1", 1, 30, "9 - RESCISÃO AMIGÁVEL", 0, "1"},
        {&c4, "4/%1", 1, 30, "10 - DIMINUIÇÃO DO OBJETO", 0, "1"},
        {&c4, "5/%1", 1, 31, "11 - REEQUILÍBRIO ECONÔMICO", 750000, "1"},
        {&c3, "1/%1", 1, 31, "98 - PRAZO E VALOR", 1500000, nullptr},
        {&c3, "2/%1", 1, 31, "99 - OUTROS", 0, "1"},
        {&c1, "4/%1", 3, 10, "5 - PRORROGAÇÃO DE PRAZO", 0, "1"},
    };
    // DTLAN comes from each row's month and day, all valid dates (January up to the 31st, March
    // 10). Closing is one year later and publication two days after. DESCRICAO repeats the history
    // text behind a fixed prefix.
    for (const Aditivo& a : aditivos) {
        const QDate data(ano, a.mes, a.dia);
        aditivo.execute(tra, {*a.contrato, a.valor < 0 ? QVariant() : reais(a.valor), QString::fromLatin1(a.termo).arg(ano), data,
                              QString::fromUtf8(a.historico), data.addYears(1),
                              QStringLiteral("TERMO ADITIVO: ") + QString::fromUtf8(a.historico), data.addDays(2), texto(a.orgao)});
    }
    // Commits everything written above at once.
    tra.commit();
}

} // namespace vestra::demo
