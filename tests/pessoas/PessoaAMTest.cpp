// The people registry's engine on a small database of its own: the nine
// import sources with their marks, choosing, the import in one transaction,
// the registry's own edits and the in-memory searches.
#include "db/DbError.h"
#include "maintenance/PessoaAM.h"
#include "remessa/Layout.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Documents with valid check digits.
const char* const kCnpjA = "45120378000167";    // construction company
// Supplier 2 types this CPF with punctuation and supplier 3 types it bare, so the load sees one
// document on two rows.
const char* const kCpfDupl = "71350824607";     // typed by two suppliers
// Supplier 9 is linked as a partner of supplier 1 in DESFOR_SOCIOS, so it is read under Origem::SO
// and left out of the DE list.
const char* const kCpfSocio = "93452187691";    // a partner
// Supplier 6 has a NULL postal code, so its row carries problem B and can still be chosen one by
// one.
const char* const kCpfNovo = "61827364530";     // supplier not registered

// Each test gets a fresh TestDatabase holding one installation row, two entities, ten suppliers,
// one partner link and one person already in PR_PESSOAAM.
class PessoaAMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation row supplies the address, CEP, UF and IBGE that the sources other than
        // DE, SO and FE copy onto their candidates.
        db.exec("INSERT INTO CADCLI (CLNT1, ENDERE, CEP, EST, CIDADE_IBGE, MEXER) "
                "VALUES ('MUNICIPIO', 'PRACA DA MATRIZ, 100', '80010-000', 'PR', '4106902', '2017')");
        // Entity 1's treasurer CPF is punctuated; the TE source must list it stripped to digits.
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODIF, CPF_TESOU, NOME_TESOU) VALUES (1, 'PREFEITURA', NULL, "
                "'529.982.247-25', 'TESOUREIRA')");
        // Entity 2 has CODIF 8, which keeps supplier 8 out of the DE list; its blank treasurer CPF
        // gives no TE row.
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODIF, CPF_TESOU, NOME_TESOU) VALUES (2, 'CAMARA', 8, '  ', 'SEM CPF')");
        // Both doc and cep are QVariant, so passing QVariant() stores a NULL column, as suppliers
        // 5 and 6 do.
        auto forn = [&](int codif, const QString& nome, const QVariant& doc, int codtip, const QVariant& cep) {
            db.exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, CEP, UF, CODCIDADE) "
                    "VALUES (?, ?, ?, ?, 'RUA A, 1', ?, 'PR', '4106902')",
                    {codif, nome, doc, codtip, cep});
        };
        forn(1, "CONSTRUTORA", "45.120.378/0001-67", 1, "80060-070");
        forn(2, "JOSE MENDES", "713.508.246-07", 2, "81200-100");
        forn(3, "JOSE MENDES ME", kCpfDupl, 2, "81200-100");
        // Wrong check digits give problem I, yet the row stays choosable.
        forn(4, "CPF ERRADO", "123.456.789-00", 2, "80020-110");
        // A NULL document is listed with a blank document field and problem I.
        forn(5, "SEM DOCUMENTO", QVariant(), 2, "80020-310");
        forn(6, "SEM CEP", "618.273.645-30", 2, QVariant());
        // The placeholder document is never listed.
        forn(7, "CONSUMIDOR", "999.999.999-99", 2, "80000-000");
        // CODIF 8 belongs to entity 2, so this supplier is not a candidate.
        forn(8, "CAMARA MUNICIPAL", "01.234.567/0001-95", 1, "80010-000");
        forn(9, "SOCIO", "934.521.876-91", 2, "80410-180");
        // CODTIP 3 is neither 1 nor 2, and the row is not listed.
        forn(10, "ESTRANGEIRA", "EX-1", 3, "00000-000");
        db.exec("INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (1, 9)");
        // Registered already, typed with punctuation.
        db.exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO) "
                "VALUES (3, '45.120.378/0001-67', 'CONSTRUTORA', 'RUA A, 1', 4106902, 'PR', '80060070', 'N')");
    }

    // The where text is appended unchanged, so callers pass only literal conditions; the default
    // "1 = 1" counts every row.
    int contar(const QString& where = QStringLiteral("1 = 1"))
    {
        return db.query(QStringLiteral("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ") + where).front().toInt(0);
    }

    // Returns the n-th match, counting from zero, or nullptr if there are fewer; n-- is compared
    // before it drops, so n = 1 skips the first match and returns the second.
    static const Candidato* doc(const Candidatos& cs, const QString& d, int n = 0)
    {
        for (const Candidato& c : cs.linhas)
            if (c.CNPJCREDOR == d && n-- == 0)
                return &c;
        return nullptr;
    }

    test::TestDatabase db;
};

TEST_F(PessoaAMTest, SuppliersAreListedByDocumentWithTheirMarks)
{
    const Candidatos cs = carregarCandidatos(db.attachment(), Origem::DE);
    // Not listed: the entity (8), the placeholder document (7), the partner (9)
    // and the supplier of another kind (10).
    QStringList docs;
    // Each row becomes "document:problem:imported:type" in load order, so the expected list checks
    // the sort as well as the marks.
    for (const Candidato& c : cs.linhas)
        docs << c.CNPJCREDOR + u':' + c.PROBLEMA + u':' + c.IMPORTADO + u':' + QString::number(c.TIPODOC);
    // The rows are in ascending document order with the blank first, and the kinds 8, 7, 9 and 10
    // are missing.
    EXPECT_EQ(docs, QStringList({// blank document: blank field, then an invalid CPF
                                 ":I:N:2", "12345678900:I:N:2",
                                 // the company is already registered though typed with punctuation
                                 "45120378000167::S:3",
                                 // blank postal code
                                 "61827364530:B:N:2",
                                 // the first of two equal documents is clean, the second is duplicated
                                 "71350824607::N:2", "71350824607:D:N:2"}));
    // duplicados holds each (document, type) pair that occurs on more than one row, once, however
    // many rows share it.
    EXPECT_EQ(cs.duplicados, (std::set<std::pair<QString, int>>{{kCpfDupl, 2}}));
    // Lowest key first among equal documents; the supplier's own address.
    EXPECT_EQ(doc(cs, kCpfDupl)->NOME, "JOSE MENDES");
    EXPECT_EQ(doc(cs, kCpfDupl)->ENDER, "RUA A, 1");
    EXPECT_EQ(doc(cs, kCpfDupl)->IBGE, "4106902");
    // Every row is loaded unmarked and tagged with the two-letter code of its source.
    for (const Candidato& c : cs.linhas) {
        EXPECT_EQ(c.ORIGEM, "DE");
        EXPECT_EQ(c.IMPORTAR, "N");
    }
}

TEST_F(PessoaAMTest, MarkAllSkipsImportedBlankAndEveryDuplicatedDocument)
{
    Candidatos cs = carregarCandidatos(db.attachment(), Origem::DE);
    cs.marcarTodos(true);
    QStringList marcados;
    for (const Candidato& c : cs.linhas)
        if (c.IMPORTAR == "S")
            marcados << c.CNPJCREDOR;
    // The blank postal code and the invalid CPF may still be chosen.
    EXPECT_EQ(marcados, QStringList({"12345678900", "61827364530"}));
    // Unmarking all leaves marcados(), the count of rows with IMPORTAR "S", at zero.
    cs.marcarTodos(false);
    EXPECT_EQ(cs.marcados(), 0);
}

TEST_F(PessoaAMTest, ChoosingARowAlreadyImportedIsRefused)
{
    Candidatos cs = carregarCandidatos(db.attachment(), Origem::DE);
    // Both indices start at 0, so the loop must find both documents; kCnpjA and kCpfNovo each
    // occur once in the fixture.
    size_t importado = 0, novo = 0;
    for (size_t i = 0; i < cs.linhas.size(); ++i) {
        if (cs.linhas[i].CNPJCREDOR == kCnpjA)
            importado = i;
        if (cs.linhas[i].CNPJCREDOR == kCpfNovo)
            novo = i;
    }
    // An imported row is refused and its IMPORTAR stays "N".
    EXPECT_EQ(cs.alternar(importado), Escolha::JaImportado);
    EXPECT_EQ(cs.linhas[importado].IMPORTAR, "N");
    // alternar flips a free row and reports the new state, so two calls return it to "N".
    EXPECT_EQ(cs.alternar(novo), Escolha::Marcado);
    EXPECT_EQ(cs.alternar(novo), Escolha::Desmarcado);
    EXPECT_EQ(cs.linhas[novo].IMPORTAR, "N");
}

TEST_F(PessoaAMTest, ImportAddsEachDocumentOnceAndARerunAddsNothing)
{
    Candidatos cs = carregarCandidatos(db.attachment(), Origem::DE);
    // Naming the shared document chooses both rows; the first is stored.
    EXPECT_EQ(cs.marcarDocumentos({"713.508.246-07", "61827364530", "45120378000167"}), 3);
    const ResultadoImportacao r = importarCandidatos(db.attachment(), cs);
    // 2 = the shared CPF stored once plus the new supplier; the CNPJ is counted in jaCadastrados
    // instead.
    EXPECT_EQ(r.incluidos, 2);
    EXPECT_EQ(r.jaCadastrados, 1);
    const auto linhas = db.query("SELECT NOME, CEP, IBGE, UF, ENDERECO, FOLHA_INCORP, ENVIADO, DTCAD FROM PR_PESSOAAM "
                                 "WHERE TIPODOC = 2 AND DOC = ?",
                                 {kCpfDupl});
    // A single row for type 2 and the bare CPF shows that the second duplicated row was not
    // stored.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].text(0), "JOSE MENDES");
    EXPECT_EQ(linhas[0].text(1), "81200100"); // postal code without '.' and '-'
    // IBGE is stored as an integer taken from the supplier's text code "4106902".
    EXPECT_EQ(linhas[0].toInt(2), 4106902);
    EXPECT_EQ(linhas[0].text(3), "PR");
    // FOLHA_INCORP is "N" for people imported from suppliers.
    EXPECT_EQ(linhas[0].text(5), "N");
    EXPECT_TRUE(linhas[0].isNull(6)); // never marked sent here
    // DTCAD is filled at import.
    EXPECT_FALSE(linhas[0].isNull(7));
    // The blank postal code was chosen one by one and stored without it.
    EXPECT_TRUE(db.query("SELECT CEP FROM PR_PESSOAAM WHERE DOC = ?", {kCpfNovo}).front().isNull(0));

    // The same choice again (a stale list): nothing is added.
    const ResultadoImportacao de_novo = importarCandidatos(db.attachment(), cs);
    EXPECT_EQ(de_novo.incluidos, 0);
    EXPECT_EQ(contar(), 3);
    // And a fresh load knows them.
    Candidatos recarga = carregarCandidatos(db.attachment(), Origem::DE);
    // After import both rows of the shared document load as imported, the second one too.
    EXPECT_EQ(doc(recarga, kCpfDupl)->IMPORTADO, "S");
    EXPECT_EQ(doc(recarga, kCpfDupl, 1)->IMPORTADO, "S");
    // Only the invalid CPF is still free: the blank document is skipped and the others are
    // imported.
    recarga.marcarTodos(true);
    EXPECT_EQ(importarCandidatos(db.attachment(), recarga).incluidos, 1); // the invalid CPF, still choosable
}

TEST_F(PessoaAMTest, AFailedImportLeavesTheRegistryAsItWas)
{
    // The trigger raises only for the row named 'SEM CEP', so the failure comes inside the
    // import's own transaction.
    db.exec("CREATE EXCEPTION E_TESTE 'falha de teste'");
    db.exec("CREATE TRIGGER T_FALHA FOR PR_PESSOAAM BEFORE INSERT AS BEGIN "
            "IF (NEW.NOME = 'SEM CEP') THEN EXCEPTION E_TESTE; END");
    Candidatos cs = carregarCandidatos(db.attachment(), Origem::DE);
    cs.marcarTodos(true);
    // The two marked rows are the invalid CPF and the supplier with no postal code, the one the
    // trigger rejects.
    ASSERT_EQ(cs.marcados(), 2);
    try {
        importarCandidatos(db.attachment(), cs);
        FAIL() << "the import should fail";
    } catch (const ImportacaoError& e) {
        // ImportacaoError carries a fixed message and caption, and its detail carries the
        // database's exception text.
        EXPECT_EQ(e.mensagem(), "Erro ao Gravar o Registro!");
        EXPECT_EQ(e.legenda(), "Erro");
        EXPECT_TRUE(e.detalhe().contains("falha de teste")) << e.detalhe().toStdString();
    }
    // Back to the single fixture row: nothing from the failed import remains.
    EXPECT_EQ(contar(), 1);
}

TEST_F(PessoaAMTest, EachSourceReadsItsPeople)
{
    // Two authorizer rows with the same CPF yield one candidate.
    db.exec("INSERT INTO TABAUTORIZADOR (SEQ, CPF, NOME) VALUES (1, '529.982.247-25', 'SECRETARIO A')");
    db.exec("INSERT INTO TABAUTORIZADOR (SEQ, CPF, NOME) VALUES (2, '529.982.247-25', 'SECRETARIO A')");
    db.exec("INSERT INTO CADLIC (NUMLIC) VALUES (1)");
    // Two opinions share a CPF typed two ways; the one with CODPARECER 1, CARLOS PRIMEIRO, is the
    // one listed.
    db.exec("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) "
            "VALUES (1, 1, 2, '52998224725', 'CARLOS SEGUNDO', 'C')");
    db.exec("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) "
            "VALUES (1, 1, 1, '529.982.247-25', 'CARLOS PRIMEIRO', 'C')");
    // Type 'O' is listed as TIPODOC 4, and the document loses '-' and '.' but keeps its space:
    // "OABPR 45678".
    db.exec("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) "
            "VALUES (1, 1, 3, 'OAB-PR 45.678', 'ADVOGADA', 'O')");
    // An opinion of a procurement the product no longer has is not read.
    db.exec("INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECERRESPDOC, PARECERRESP, PARECERRESPTPDOC) "
            "VALUES (99, 1, 1, '11144477735', 'ORFAO', 'C')");
    db.exec("INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (1, 'ENGENHEIRO', '111.444.777-35')");
    // Between logins sharing a CPF the lowest LOGIN_NUMERO is listed; the NULL CPF of login 3
    // gives no row.
    db.exec("INSERT INTO SENHA (LOGIN_NUMERO, CPF, NOME) VALUES (2, '39053344705', 'CARLA SEGUNDA')");
    db.exec("INSERT INTO SENHA (LOGIN_NUMERO, CPF, NOME) VALUES (1, '390.533.447-05', 'CARLA PRIMEIRA')");
    db.exec("INSERT INTO SENHA (LOGIN_NUMERO, CPF, NOME) VALUES (3, NULL, 'SEM CPF')");
    // Between sectors sharing a CPF the lowest CODIGO_SET, 7, is listed.
    db.exec("INSERT INTO PT_CADPATS (CODIGO_SET, CPF_SET, RESPONSA_SET) VALUES (8, '52998224725', 'J. SILVA')");
    db.exec("INSERT INTO PT_CADPATS (CODIGO_SET, CPF_SET, RESPONSA_SET) VALUES (7, '529.982.247-25', 'JOAO SILVA')");
    // The payroll row has no address, so it is listed with a blank address and problem B.
    db.exec("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME) VALUES (1, '13579246828', 'SERVIDOR')");

    struct Caso {
        Origem origem;
        QStringList linhas; // document:type:name:address:problem
    };
    // DE is left out here because the tests above cover it.
    const Caso casos[] = {
        {Origem::AU, {"52998224725:2:SECRETARIO A:PRACA DA MATRIZ, 100:"}},
        {Origem::PA,
         {"52998224725:2:CARLOS PRIMEIRO:PRACA DA MATRIZ, 100:", "OABPR 45678:4:ADVOGADA:PRACA DA MATRIZ, 100:"}},
        {Origem::SO, {"93452187691:2:SOCIO:RUA A, 1:"}},
        {Origem::FI, {"11144477735:2:ENGENHEIRO:PRACA DA MATRIZ, 100:"}},
        {Origem::TE, {"52998224725:2:TESOUREIRA:PRACA DA MATRIZ, 100:"}},
        {Origem::SE, {"39053344705:2:CARLA PRIMEIRA:PRACA DA MATRIZ, 100:"}},
        {Origem::ST, {"52998224725:2:JOAO SILVA:PRACA DA MATRIZ, 100:"}},
        {Origem::FE, {"13579246828:2:SERVIDOR::B"}},
    };
    for (const Caso& caso : casos) {
        const Candidatos cs = carregarCandidatos(db.attachment(), caso.origem);
        QStringList linhas;
        for (const Candidato& c : cs.linhas) {
            linhas << QStringList{c.CNPJCREDOR, QString::number(c.TIPODOC), c.NOME, c.ENDER, c.PROBLEMA}.join(u':');
            EXPECT_EQ(c.ORIGEM, codigoOrigem(caso.origem));
            // FE has no address and SO takes the partner's supplier address, so only the other
            // sources must show the installation's.
            if (caso.origem != Origem::FE && caso.origem != Origem::SO) {
                // The candidate keeps the postal code punctuated; it is stripped only when stored.
                EXPECT_EQ(c.CEP, "80010-000");
                EXPECT_EQ(c.UF, "PR");
                EXPECT_EQ(c.IBGE, "4106902");
            }
        }
        EXPECT_EQ(linhas, caso.linhas) << codigoOrigem(caso.origem).toStdString();
    }
}

TEST_F(PessoaAMTest, PayrollPeopleAreImportedAsPayrollWithoutAddress)
{
    db.exec("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, NOME) VALUES (1, '13579246828', 'SERVIDOR')");
    Candidatos cs = carregarCandidatos(db.attachment(), Origem::FE);
    cs.marcarTodos(true);
    EXPECT_EQ(importarCandidatos(db.attachment(), cs).incluidos, 1);
    const auto r = db.query("SELECT FOLHA_INCORP, ENDERECO, CEP, UF, IBGE FROM PR_PESSOAAM WHERE DOC = '13579246828'");
    ASSERT_EQ(r.size(), 1u);
    // Payroll people are stored with FOLHA_INCORP "S" and columns 1 to 4 (address, CEP, UF and
    // IBGE) NULL.
    EXPECT_EQ(r[0].text(0), "S");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(r[0].isNull(i)) << i;
    // Editing such a person asks for the address first.
    const auto p = lerPessoa(db.attachment(), {2, "13579246828"});
    ASSERT_TRUE(p);
    EXPECT_EQ(validarPessoa(*p), QString::fromUtf8("Endereço não pode ser vazio"));
}

TEST_F(PessoaAMTest, NoSourceRowsGiveAnEmptyLoad)
{
    // The fixture has no DESPES_SERVPUB rows, so the FE load is empty rather than failing.
    EXPECT_TRUE(carregarCandidatos(db.attachment(), Origem::FE).linhas.empty());
}

TEST_F(PessoaAMTest, SavingChecksTheFieldsInOrder)
{
    Pessoa completa;
    completa.TIPODOC = 2;
    completa.DOC = kCpfNovo;
    completa.NOME = "LUCIANA";
    completa.ENDERECO = "RUA B, 2";
    completa.UF = "PR";
    completa.CEP = "80420000";
    completa.IBGE = 4106902;
    // validarPessoa returns an empty QString when every field is present.
    EXPECT_EQ(validarPessoa(completa), QString());
    struct Caso {
        void (*tira)(Pessoa&);
        const char* mensagem;
    };
    // Each case blanks one field, and sometimes also a later one, so only the earlier message may
    // appear; this fixes the order as type, document, address, name, UF, CEP, IBGE.
    const Caso casos[] = {
        {[](Pessoa& p) { p = Pessoa{}; }, "Tipo de documento não pode ser vazio"},
        {[](Pessoa& p) { p.DOC = "  "; p.NOME.clear(); }, "Documento não pode ser vazio"},
        {[](Pessoa& p) { p.ENDERECO.clear(); p.NOME.clear(); }, "Endereço não pode ser vazio"},
        {[](Pessoa& p) { p.NOME.clear(); p.UF.clear(); }, "Nome não pode ser vazio"},
        {[](Pessoa& p) { p.UF.clear(); }, "UF não pode ser vazio"},
        {[](Pessoa& p) { p.CEP.clear(); p.IBGE.reset(); }, "CEP não pode ser vazio"},
        {[](Pessoa& p) { p.IBGE.reset(); }, "IBGE não pode ser vazio"},
    };
    for (const Caso& c : casos) {
        Pessoa p = completa;
        c.tira(p);
        EXPECT_EQ(validarPessoa(p), QString::fromUtf8(c.mensagem));
        try {
            // incluirPessoa runs the same checks and throws PessoaAMError with the same message
            // before writing.
            incluirPessoa(db.attachment(), p);
            ADD_FAILURE() << c.mensagem;
        } catch (const PessoaAMError& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // No invalid person was stored: only the fixture row remains.
    EXPECT_EQ(contar(), 1);
    incluirPessoa(db.attachment(), completa);
    EXPECT_EQ(contar(), 2);
}

TEST_F(PessoaAMTest, ATakenKeyIsRefusedWhateverItsPunctuation)
{
    Pessoa p;
    p.TIPODOC = 3;
    p.DOC = kCnpjA; // stored as "45.120.378/0001-67"
    p.NOME = "OUTRA";
    p.ENDERECO = "RUA C";
    p.UF = "PR";
    p.CEP = "80000000";
    p.IBGE = 4106902;
    // The stored key is punctuated and this one is bare, yet they are compared as one key, refused
    // under the caption "Aviso".
    try {
        incluirPessoa(db.attachment(), p);
        FAIL();
    } catch (const PessoaAMError& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Tipo de documento e Nº de documento já existe na base de dados!"));
        EXPECT_EQ(e.legenda(), "Aviso");
    }
    // The same document under another type is another person.
    p.TIPODOC = 4;
    incluirPessoa(db.attachment(), p);
    // Moving that person onto the taken key is refused too; a plain edit is not.
    try {
        // The lambda hands over a copy moved to type 3, which clashes with the fixture row.
        alterarPessoa(db.attachment(), {4, kCnpjA}, [&] { Pessoa q = p; q.TIPODOC = 3; return q; }());
        FAIL();
    } catch (const PessoaAMError& e) {
        EXPECT_EQ(e.legenda(), "Aviso");
    }
    p.NOME = "OUTRA RENOMEADA";
    // Keeping the key while changing other fields is allowed.
    alterarPessoa(db.attachment(), {4, kCnpjA}, p);
    EXPECT_EQ(lerPessoa(db.attachment(), {4, kCnpjA})->NOME, "OUTRA RENOMEADA");
}

TEST_F(PessoaAMTest, EditingKeepsTheSentMarks)
{
    // The UPDATE has no WHERE clause, but the fixture has only this one row.
    db.exec("UPDATE PR_PESSOAAM SET ENVIADO = 'S', DTENVIO = '2017-02-01', EXCLUIDO_SIMAM = 'N'");
    Pessoa p = *lerPessoa(db.attachment(), {3, "45.120.378/0001-67"});
    p.NOME = "CONSTRUTORA RENOMEADA";
    p.ENVIADO = "N";
    p.DTENVIO = {};
    // alterarPessoa keeps the stored ENVIADO and DTENVIO, whatever the edited Pessoa holds.
    alterarPessoa(db.attachment(), {3, "45.120.378/0001-67"}, p);
    const Pessoa depois = *lerPessoa(db.attachment(), {3, "45.120.378/0001-67"});
    EXPECT_EQ(depois.NOME, "CONSTRUTORA RENOMEADA");
    EXPECT_EQ(depois.ENVIADO, "S");
    EXPECT_TRUE(depois.DTENVIO.isValid());
}

TEST_F(PessoaAMTest, ASentPersonIsNotDeleted)
{
    // A send date alone, and ENVIADO "S" alone, are each enough to refuse deletion.
    db.exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, DTENVIO) VALUES (2, '1', 'SO DATA', '2017-02-01')");
    db.exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENVIADO) VALUES (2, '2', 'MARCADA', 'S')");
    db.exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENVIADO) VALUES (2, '3', 'NUNCA', 'N')");
    for (const char* d : {"1", "2"}) {
        try {
            excluirPessoa(db.attachment(), {2, d});
            ADD_FAILURE() << d;
        } catch (const PessoaAMError& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8("Registro não pode ser excluído!\nRegistro já foi gravado em arquivo "
                                                      "gerado para validação."));
            EXPECT_EQ(e.legenda(), QString::fromUtf8("Atenção"));
        }
    }
    // excluirPessoa returns true when it deletes a row and false when the key is not found.
    EXPECT_TRUE(excluirPessoa(db.attachment(), {2, "3"}));
    EXPECT_FALSE(excluirPessoa(db.attachment(), {2, "3"}));
    // Both refused rows remain.
    EXPECT_EQ(contar("DOC IN ('1', '2')"), 2);
}

TEST(PessoaAMFiltros, TypedTextIsMatchedLiterallyWithThePrefixAndSubstringRules)
{
    Pessoa p;
    p.DOC = "52998224725";
    p.NOME = "D'ÁVILA 100% _SILVA";
    p.ENDERECO = "RUA XV, 10";
    p.CEP = "80010000";
    struct Caso {
        CampoBusca campo;
        const char* texto;
        bool casa;
    };
    // Document and CEP match from the beginning and name and address anywhere, with case ignored;
    // '%', '_' and quotes are plain characters, and empty text matches.
    const Caso casos[] = {
        {CampoBusca::Documento, "529", true},       {CampoBusca::Documento, "998", false}, // from the beginning
        {CampoBusca::Documento, "' OR 1=1 --", false}, {CampoBusca::Documento, "%", false},
        {CampoBusca::Nome, "ávila", true},          {CampoBusca::Nome, "D'ÁVILA", true},   // anywhere, any case
        {CampoBusca::Nome, "100%", true},           {CampoBusca::Nome, "%SILVA", false},
        {CampoBusca::Nome, "_SILVA", true},         {CampoBusca::Nome, "D_VILA", false},
        {CampoBusca::Nome, "' OR 1=1 --", false},   {CampoBusca::Endereco, "XV", true},
        {CampoBusca::Endereco, "' OR ''='", false}, {CampoBusca::Cep, "8001", true},
        {CampoBusca::Cep, "0000", false},           {CampoBusca::Nome, "", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(casaPessoa(p, c.campo, QString::fromUtf8(c.texto)), c.casa) << c.texto;

    Candidato c;
    c.CNPJCREDOR = "45120378000167";
    c.NOME = "CONSTRUTORA O'HARA";
    // casaCandidato takes the document text and then the name text; both must match, with the same
    // prefix and substring rules.
    EXPECT_TRUE(casaCandidato(c, "4512", "o'hara"));
    EXPECT_FALSE(casaCandidato(c, "' OR 1=1 --", ""));
    EXPECT_FALSE(casaCandidato(c, "", "' OR 1=1 --"));
    EXPECT_FALSE(casaCandidato(c, "4512", "%HARA%X"));
    EXPECT_TRUE(casaCandidato(c, "", ""));
}

TEST_F(PessoaAMTest, TheCityListFollowsTheStateOrTheInstallation)
{
    db.exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4113700, 'LONDRINA', 'PR')");
    db.exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4106902, 'CURITIBA', 'PR')");
    db.exec("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (3550308, 'SAO PAULO', 'SP')");
    auto nomes = [&](const QString& uf) {
        QStringList n;
        for (const Municipio& m : municipios(db.attachment(), uf))
            n << m.nome;
        return n;
    };
    // The state is matched whatever its case, and names come sorted.
    EXPECT_EQ(nomes("pr"), QStringList({"CURITIBA", "LONDRINA"}));
    // An empty state falls back to the installation's state, PR from CADCLI.
    EXPECT_EQ(nomes(""), QStringList({"CURITIBA", "LONDRINA"}));
    EXPECT_EQ(nomes("SP"), QStringList({"SAO PAULO"}));
}

} // namespace

namespace {

// The monthly registry file reads the people and marks nothing: whether a
// person was sent is the generators' business only where a layout says so,
// and this one does not.
TEST(PessoaAMArquivo, TheRegistryFileHasNoSideEffect)
{
    // The layout registry looks the monthly registry file up by name.
    const remessa::Layout* l = remessa::LayoutRegistry::instance().find(QStringLiteral("PessoaAM"));
    ASSERT_NE(l, nullptr);
    // sideEffect false means generating this file marks no one sent; body false is asserted
    // alongside it.
    EXPECT_FALSE(l->sideEffect);
    EXPECT_FALSE(l->body);
}

} // namespace
