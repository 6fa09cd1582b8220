// Demo data of the people registry's sources: suppliers typed the way the
// product's users type them (with dots, dashes and slashes), two sharing one
// document, one with an invalid CPF, one without document, one without postal
// code, the "no document" placeholder 99999999999, the chamber registered as a
// supplier, partners, a supplier of kind 3; authorisers' names, treasurers'
// names, users sharing a CPF, asset sectors sharing a responsible person, an
// opinion signed under another kind of document, payroll creditors, and the
// municipalities of the IBGE list. About half of these people are already in
// the registry, stored with their formatted documents, so an import has both
// new and known people to tell apart.
#include "demo/DemoBuilder.h"
#include "demo/DemoUtil.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>

namespace vestra::demo {

namespace {

QString cnpjFormatado(const QString& c)
{
    return c.left(2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/' + c.mid(8, 4) + u'-' + c.mid(12, 2);
}

QVariant u(const char* s) { return QString::fromUtf8(s); }

} // namespace

void fillPessoas(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };

    // Municipalities of the IBGE list and the installation's own address.
    db::Statement mun(att, tra,
                      QStringLiteral("UPDATE OR INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (?, ?, ?) MATCHING (CODIGO)"));
    const std::tuple<int, const char*, const char*> municipios[] = {
        {4106902, "CURITIBA", "PR"},   {4113700, "LONDRINA", "PR"},       {4115200, "MARINGÁ", "PR"},
        {4119905, "PONTA GROSSA", "PR"}, {4104808, "CASCAVEL", "PR"},     {4125506, "SÃO JOSÉ DOS PINHAIS", "PR"},
        {3550308, "SÃO PAULO", "SP"},  {4205407, "FLORIANÓPOLIS", "SC"},
    };
    for (const auto& [codigo, nome, uf] : municipios)
        mun.execute(tra, {codigo, u(nome), u(uf)});
    exec(QStringLiteral("UPDATE CADCLI SET EST = 'PR', CEP = COALESCE(CEP, '80010-000'), "
                        "CIDADE_IBGE = COALESCE(CIDADE_IBGE, '4106902')"));

    // Suppliers of the registry's import (codes 9000 to 9099).
    const QString cnpjA = cnpjCom(QStringLiteral("451203780001"));
    const QString cnpjB = cnpjCom(QStringLiteral("339876540001"));
    const QString cpfDupl = cpfCom(QStringLiteral("713508246"));
    const QString cpfC = cpfCom(QStringLiteral("618273645"));
    const QString cpfD = cpfCom(QStringLiteral("502718364"));
    const QString cpfE = cpfCom(QStringLiteral("827364519"));
    const QString cpfSocio1 = cpfCom(QStringLiteral("934521876"));
    const QString cpfSocio2 = cpfCom(QStringLiteral("245163987"));
    db::Statement forn(att, tra,
                       QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    struct Fornecedor {
        int codif;
        const char* nome;
        QVariant doc;
        int codtip;
        const char* ender;
        const char* cep;
        const char* uf;
        const char* cidade;
    };
    const Fornecedor fornecedores[] = {
        {9001, "CONSTRUTORA PARANÁ LTDA", cnpjFormatado(cnpjA), 1, "AVENIDA SETE DE SETEMBRO, 1500", "80060-070", "PR", "4106902"},
        {9002, "JOSÉ CARLOS MENDES", cpfFormatado(cpfDupl), 2, "RUA DAS ARAUCÁRIAS, 45", "81200-100", "PR", "4106902"},
        {9003, "JOSE CARLOS MENDES ME", cpfDupl, 2, "RUA DAS ARAUCARIAS, 45 - SALA 2", "81200-100", "PR", "4106902"},
        {9004, "PEDRO DIGITADO ERRADO", QStringLiteral("123.456.789-00"), 2, "RUA DO ROSÁRIO, 12", "80020-110", "PR", "4106902"},
        {9005, "MARIA SEM DOCUMENTO", QVariant(), 2, "RUA XV DE NOVEMBRO, 800", "80020-310", "PR", "4106902"},
        {9006, "LUCIANA SEM CEP", cpfFormatado(cpfC), 2, "RUA MATEUS LEME, 230", nullptr, "PR", "4106902"},
        {9007, "CONSUMIDOR NÃO IDENTIFICADO", QStringLiteral("99999999999"), 2, "SEM ENDEREÇO", "80000-000", "PR", "4106902"},
        {9008, "CÂMARA MUNICIPAL DE SÃO JOÃO DO DEMONSTRATIVO", QStringLiteral("01.234.567/0001-95"), 1, "PRAÇA DA MATRIZ, 200",
         "80010-000", "PR", "4106902"},
        {9009, "ROBERTO SÓCIO FERREIRA", cpfFormatado(cpfSocio1), 2, "RUA CARLOS DE CARVALHO, 77", "80410-180", "PR",
         "4106902"},
        {9010, "HELENA SÓCIA BARBOSA", cpfFormatado(cpfSocio2), 2, "RUA BRIGADEIRO FRANCO, 19", "80430-210", "PR", nullptr},
        {9011, "ASSOCIAÇÃO ESTRANGEIRA DE APOIO", QStringLiteral("EX-000123"), 3, "MAIN STREET, 1", "00000-000", "EX", nullptr},
        {9012, "PAPELARIA CENTRAL LTDA", cnpjFormatado(cnpjB), 1, "RUA MARECHAL DEODORO, 630", "80010-010", "PR", "4106902"},
        {9013, "ANTÔNIO RIBEIRO LIMA", cpfFormatado(cpfD), 2, "AVENIDA PARANÁ, 1020", "86010-390", "PR", "4113700"},
        {9014, "BEATRIZ MORAES", cpfFormatado(cpfE), 2, "RUA SANTOS DUMONT, 58", "87013-050", "PR", "4115200"},
    };
    auto opt = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    for (const Fornecedor& f : fornecedores)
        forn.execute(tra, {f.codif, u(f.nome), f.doc, f.codtip, opt(f.ender), opt(f.cep), opt(f.uf), opt(f.cidade)});
    // The chamber is also a supplier of the executive.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODIF = 9008 WHERE EMPRESA = 2 AND CODIF IS NULL"));
    // The construction company's partners.
    db::Statement socio(att, tra, QStringLiteral("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, CARGOSOCIO) VALUES (?, ?, ?)"));
    socio.execute(tra, {9001, 9009, 1});
    socio.execute(tra, {9001, 9010, 2});

    // About half of them are already registered, with the documents as typed.
    db::Statement pessoa(att, tra,
                         QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO, "
                                        "EXCLUIDO_SIMAM, DTCAD, FOLHA_INCORP) VALUES (?, ?, ?, ?, ?, 'PR', ?, 'N', 'N', ?, 'N')"));
    const QDate cadastro(ano, 1, 2);
    pessoa.execute(tra, {3, cnpjFormatado(cnpjA), u("CONSTRUTORA PARANÁ LTDA"), u("AVENIDA SETE DE SETEMBRO, 1500"), 4106902,
                         QStringLiteral("80060-070"), cadastro});
    pessoa.execute(tra, {2, cpfFormatado(cpfC), u("LUCIANA SEM CEP"), u("RUA MATEUS LEME, 230"), 4106902,
                         QStringLiteral("80420-000"), cadastro});
    pessoa.execute(tra, {2, cpfFormatado(cpfSocio1), u("ROBERTO SÓCIO FERREIRA"), u("RUA CARLOS DE CARVALHO, 77"), 4106902,
                         QStringLiteral("80410-180"), cadastro});
    pessoa.execute(tra, {2, cpfD, u("ANTÔNIO RIBEIRO LIMA"), u("AVENIDA PARANÁ, 1020"), 4113700, QStringLiteral("86010390"),
                         cadastro});

    // Authorisers' names; the last one was registered without it.
    exec(QStringLiteral("UPDATE TABAUTORIZADOR SET NOME = 'SECRETARIO MUNICIPAL ' || SEQ WHERE NOME IS NULL AND SEQ < "
                        "(SELECT MAX(SEQ) FROM TABAUTORIZADOR)"));
    // Treasurers' names (the chamber's treasurer has no CPF on file).
    exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = 'TESOUREIRO ' || EMPRESA WHERE NOME_TESOU IS NULL"));
    // Two logins of one person, her CPF typed once with and once without punctuation.
    exec(QStringLiteral("UPDATE OR INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF, NOME) VALUES (9001, 'CARLA', '390.533.447-05', "
                        "'CARLA COSTA') MATCHING (LOGIN_NUMERO)"));
    exec(QStringLiteral("UPDATE OR INSERT INTO SENHA (LOGIN_NUMERO, LOGIN, CPF, NOME) VALUES (9002, 'CARLA.TESOURARIA', "
                        "'39053344705', 'CARLA C. (TESOURARIA)') MATCHING (LOGIN_NUMERO)"));
    // A second asset sector in the care of the garage's responsible person.
    exec(QStringLiteral("UPDATE OR INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, CPF_SET, RESPONSA_SET) "
                        "VALUES (9001, 'ALMOXARIFADO DA GARAGEM', 701, '52998224725', 'J. DA SILVA') MATCHING (CODIGO_SET)"));
    // An opinion signed by a lawyer under the bar's registration.
    exec(QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC, PARECERRESP, "
                        "PARECERRESPTPDOC) VALUES (5002, 1, 9001, 'J', ?, 'OAB-PR 45.678', 'DRA. FERNANDA ADVOGADA', 'O')"),
         {QDate(ano, 1, 21)});
    // Payroll creditors of a payroll commitment.
    db::Statement folha(att, tra,
                        QStringLiteral("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME, EMPRESA, MES, ANO, EMPRESA_ORIG, VALORBRUTO) "
                                       "VALUES (909001, ?, ?, 1, '01', ?, 1, ?)"));
    folha.execute(tra, {cpfCom(QStringLiteral("135792468")), u("SERVIDOR FOLHA UM"), QString::number(ano), reais(350000)});
    folha.execute(tra, {cpfCom(QStringLiteral("246813579")), u("SERVIDORA FOLHA DOIS"), QString::number(ano), reais(420000)});
    tra.commit();
}

} // namespace vestra::demo
