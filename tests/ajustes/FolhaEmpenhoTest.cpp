// Payroll by commitment: reading the payroll export, the import into
// DESPES_SERVPUB and PR_PESSOAAM, the hand edits and the deletions, and the
// `folha` command on an installation of its own.
#include "db/Win1252.h"
#include "maintenance/FolhaEmpenho.h"
#include "maintenance/FolhaEmpenhoXml.h"
#include "support/CliRunner.h"
#include "support/TestDatabase.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// A small export: one unit, two commitments of budget line 10 and one of
// line 20; the first has one CPF twice.
QString xmlFolha(const QString& encoding = QStringLiteral("windows-1252"), const QString& cabecalho = {},
                 const QString& trabalhadorExtra = {})
{
    // A default-constructed QString is null, so passing {} keeps the standard header, while any
    // non-null text replaces the whole header. The bad-header cases use this to drop or spoil one
    // of ctrlId, mes or ano. An empty but non-null string would leave the header without any of
    // them.
    const QString cab = cabecalho.isNull()
                          ? QStringLiteral("ctrlId=\"777\" mes=\"03\" ano=\"2017\"")
                          : cabecalho;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                          "<folha versaoNORB=\"4.2\" codigo=\"1\" nome=\"PREFEITURA\" %2 tipo=\"1\">\n"
                          "  <Unidade codigo=\"01\" nome=\"SAUDE\">\n"
                          "    <Empenho valor=\"3000.00\" ficha=\"10\" elemento=\"11\" desdobro=\"01\" "
                          "vinculo-grupo=\"001\" vinculo-codigo=\"100\">\n"
                          "      <Retencao valor=\"10.00\" descricao=\"INSS\"/>\n"
                          "      <trabalhador registro=\"1\" cpf=\"111.111.111-11\" nome=\"JOÃO D'ÁVILA\" valor=\"1000.50\"/>\n"
                          "      <trabalhador registro=\"2\" cpf=\"22222222222\" nome=\"MARIA\" valor=\"500\"/>\n"
                          "      <trabalhador registro=\"1\" cpf=\"11111111111\" nome=\"JOÃO D'ÁVILA\" valor=\"99,5\"/>\n"
                          "%3"
                          "    </Empenho>\n"
                          "    <Empenho ficha=\"20\" elemento=\"13\">\n"
                          "      <trabalhador><registro>3</registro><cpf>33333333333</cpf>"
                          "<nome>' OR 1=1 --</nome><valor>200.25</valor></trabalhador>\n"
                          "    </Empenho>\n"
                          "  </Unidade>\n"
                          "</folha>\n")
        .arg(encoding.isEmpty() ? QStringLiteral("windows-1252") : encoding, cab, trabalhadorExtra);
}

// Produces the bytes that the declared encoding expects. Any name other than UTF-8 or ISO-8859-1
// falls through to windows-1252, which is also the file's default declaration.
QByteArray em(const QString& texto, const QString& encoding)
{
    if (encoding == QLatin1String("UTF-8"))
        return texto.toUtf8();
    if (encoding == QLatin1String("ISO-8859-1"))
        return texto.toLatin1();
    return win1252::encode(texto);
}

// The same text is encoded three ways, and each must give identical rows. This shows the
// declaration in the prolog decides how the bytes are decoded.
TEST(AjustesFolhaXmlTest, ReadsEveryWorkerWithItsCommitmentInTheThreeEncodings)
{
    for (const QString& enc : {QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1252")}) {
        SCOPED_TRACE(enc.toStdString());
        // Amounts come back as integer cents: "1000.50" gives 100050 and "99,5" gives 9950. The
        // CPF "111.111.111-11" comes back as its 11 digits.
        const ArquivoFolha arq = lerArquivoFolha(em(xmlFolha(enc), enc));
        const auto linhas = linhasCarga(arq);
        // Reading does not merge anything: the CPF that appears twice stays as two rows. Grouping
        // happens only on import.
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[0].nome, QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(linhas[0].cpf, QStringLiteral("11111111111"));
        EXPECT_EQ(linhas[0].valor, 100050);
        EXPECT_EQ(linhas[2].valor, 9950);
        EXPECT_EQ(linhas[0].ficha, QStringLiteral("10"));
        EXPECT_EQ(linhas[0].vingrupo, QStringLiteral("001"));
        EXPECT_EQ(linhas[0].vincodigo, QStringLiteral("100"));
        EXPECT_EQ(linhas[0].ctrlId, 777);
        EXPECT_EQ(linhas[0].mes, QStringLiteral("03"));
        EXPECT_EQ(linhas[0].ano, QStringLiteral("2017"));
        // A freshly read row is not marked and has no commitment, so nothing is imported until the
        // user (or carga below) fills in both.
        EXPECT_FALSE(linhas[0].importar);
        EXPECT_FALSE(linhas[0].pkemp);
        // Fields as child elements read as attributes do.
        EXPECT_EQ(linhas[3].cpf, QStringLiteral("33333333333"));
        // The name is kept exactly as written, quote and dashes included, and is later stored and
        // compared as plain text.
        EXPECT_EQ(linhas[3].nome, QStringLiteral("' OR 1=1 --"));
        EXPECT_EQ(linhas[3].valor, 20025);
        EXPECT_EQ(linhas[3].ficha, QStringLiteral("20"));
    }
}

// A damaged input: a label for the trace, the raw bytes, and a fragment the error text must
// contain.
struct CasoRuim {
    const char* nome;
    QByteArray bytes;
    const char* mensagem;
};

// Shared by the parser test and the command-line test, so both paths must refuse the same bytes
// with the same wording.
std::vector<CasoRuim> casosRuins()
{
    // Encodes the XML as windows-1252, which matches the default declaration in xmlFolha.
    auto w = [](const QString& s) { return win1252::encode(s); };
    auto t = [](const QString& cpf, const QString& nome, const QString& valor) {
        return QStringLiteral("      <trabalhador cpf=\"%1\" nome=\"%2\" valor=\"%3\"/>\n").arg(cpf, nome, valor);
    };
    return {
        {"not xml", QByteArray("isto não é um xml"), "não é um XML válido"},
        {"truncated", w(xmlFolha()).left(300), "não é um XML válido"},
        {"empty", QByteArray(), "não é um XML válido"},
        {"no ctrlId", w(xmlFolha({}, QStringLiteral("mes=\"03\" ano=\"2017\""))), "\"ctrlId\" não informado no cabeçalho"},
        {"no mes", w(xmlFolha({}, QStringLiteral("ctrlId=\"7\" ano=\"2017\""))), "\"mes\" não informado no cabeçalho"},
        {"no ano", w(xmlFolha({}, QStringLiteral("ctrlId=\"7\" mes=\"03\""))), "\"ano\" não informado no cabeçalho"},
        {"month 13", w(xmlFolha({}, QStringLiteral("ctrlId=\"7\" mes=\"13\" ano=\"2017\""))), "Mês \"13\" inválido"},
        {"month 00", w(xmlFolha({}, QStringLiteral("ctrlId=\"7\" mes=\"00\" ano=\"2017\""))), "Mês \"00\" inválido"},
        {"ctrlId text", w(xmlFolha({}, QStringLiteral("ctrlId=\"7A\" mes=\"03\" ano=\"2017\""))), "\"ctrlId\" com valor \"7A\""},
        {"no cpf", w(xmlFolha({}, {}, QStringLiteral("      <trabalhador nome=\"X\" valor=\"1\"/>\n"))),
         "\"cpf\" não informado no trabalhador da linha 9"},
        {"no valor", w(xmlFolha({}, {}, QStringLiteral("      <trabalhador cpf=\"44444444444\"/>\n"))),
         "\"valor\" não informado no trabalhador da linha 9"},
        {"three places", w(xmlFolha({}, {}, t("44444444444", "X", "1.005"))), "Valor \"1.005\" inválido no trabalhador da linha 9"},
        {"thousands", w(xmlFolha({}, {}, t("44444444444", "X", "1.000,00"))), "Valor \"1.000,00\" inválido"},
        {"not a number", w(xmlFolha({}, {}, t("44444444444", "X", "abc"))), "Valor \"abc\" inválido"},
        {"short cpf", w(xmlFolha({}, {}, t("444.444.444-4", "X", "1"))), "CPF \"444.444.444-4\" inválido no trabalhador da linha 9"},
        {"cpf letters", w(xmlFolha({}, {}, t("4444444444A", "X", "1"))), "CPF \"4444444444A\" inválido"},
        {"long name", w(xmlFolha({}, {}, t("44444444444", QString(101, QChar('A')), "1"))),
         "Nome com mais de 100 caracteres no trabalhador da linha 9"},
        {"bad utf-8", xmlFolha(QStringLiteral("UTF-8")).toLatin1(), "bytes inválidos para a codificação UTF-8 (linha 6)"},
        {"undefined cp1252 byte", w(xmlFolha({}, {}, t("44444444444", "X", "1"))).replace("nome=\"X\"", "nome=\"\x81\""),
         "bytes inválidos para a codificação windows-1252 (linha 9)"},
        {"unknown encoding", em(xmlFolha(QStringLiteral("EBCDIC")), "UTF-8"), "codificação \"EBCDIC\""},
    };
}

// Each case must throw ErroArquivoFolha. Returning normally counts as a failure. The check is a
// containment test, so the full message may carry more than the fragment.
TEST(AjustesFolhaXmlTest, EachDamagedFileIsRefusedNamingWhatAndWhere)
{
    for (const CasoRuim& c : casosRuins()) {
        SCOPED_TRACE(c.nome);
        try {
            lerArquivoFolha(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ErroArquivoFolha& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.mensagem))) << e.texto().toStdString();
        }
    }
}

// centavos returns an empty optional when it refuses text. It accepts a sign, surrounding spaces,
// and a point or comma with one or two decimals. It refuses three decimals, exponents, empty text,
// a missing whole or fractional part, and mixed separators. "123456789012.34" becomes
// 12345678901234, which is beyond 32 bits.
TEST(AjustesFolhaXmlTest, AmountsAreExactCents)
{
    const struct {
        const char* texto;
        std::optional<qint64> cents;
    } casos[] = {{"0", 0},           {"7", 700},       {"7.5", 750},    {"7,05", 705}, {"123456789012.34", 12345678901234},
                 {"-1.10", -110},    {" 3.00 ", 300},  {"1.234", {}},   {"1e3", {}},   {"", {}},
                 {".50", {}},        {"1.", {}},       {"1,000.00", {}}};
    // Comparing the optionals directly checks both accepted values and refusals: an empty optional
    // on each side counts as equal.
    for (const auto& c : casos)
        EXPECT_EQ(centavos(QString::fromUtf8(c.texto)), c.cents) << c.texto;
}

// ---------------------------------------------------------------------------

class AjustesFolhaImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Budget line 10 belongs to entity 1 and line 20 to entity 2; the file
        // names line 10 for both of its commitments, but the entity follows the
        // commitment's own line. Commitment 900 has the same number as 901 in
        // another entity.
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, CODLO) VALUES (10, 1, '04.122.0001.2001', '020100')");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (20, 2)");
        // A budget line with no entity. Commitment 902 sits on it and serves as the entity-less
        // failure case.
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (30, NULL)");
        // VADEM 1500 later reads back as 150000 cents. CATEC is stored short and is listed padded.
        db.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC) VALUES (900, 55, 10, '2017-03-02', 1500, 'OR', '3.1.90.11')");
        db.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (901, 55, 20, '2017-03-05', 800)");
        db.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (902, 56, 30, '2017-03-05', 800)");
        // MARIA is already registered under another name. The import must neither rename her nor
        // count her as a new person.
        db.exec("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '22222222222', 'MARIA JÁ CADASTRADA')");
    }

    std::vector<LinhaCarga> carga(int pkPrimeiro, int pkSegundo)
    {
        auto linhas = linhasCarga(lerArquivoFolha(win1252::encode(xmlFolha())));
        for (LinhaCarga& l : linhas) {
            l.importar = true;
            l.pkemp = l.ficha == QLatin1String("10") ? pkPrimeiro : pkSegundo;
        }
        return linhas;
    }

    // Joins each row's trimmed column texts with '|'. The expectations below show NULL columns
    // coming out as empty fields.
    QStringList tabela(const QString& sql)
    {
        QStringList out;
        for (const db::Row& r : db.query(sql)) {
            QStringList c;
            for (int i = 0; i < r.columnCount(); ++i)
                c << r.text(i).trimmed();
            out << c.join('|');
        }
        return out;
    }
    QStringList servpub()
    {
        // Multiplying VALORBRUTO by 100 and casting to BIGINT makes the amounts comparable as
        // integer cents.
        return tabela("SELECT PKEMP, DOC, NOME, EMPRESA, EMPRESA_ORIG, MES, ANO, CAST(VALORBRUTO * 100 AS BIGINT), FOLHA_CTRL_ID "
                      "FROM DESPES_SERVPUB ORDER BY PKEMP, DOC");
    }
    QStringList pessoas() { return tabela("SELECT TIPODOC, DOC, NOME, FOLHA_INCORP FROM PR_PESSOAAM ORDER BY DOC"); }

    // Each test gets its own database, with the SetUp rows inserted before the test body runs.
    test::TestDatabase db;
};

// Four lines become three rows. JOÃO's two lines are summed: 1000.50 + 99.50 = 1100.00, stored as
// 110000. The entity comes from each commitment's budget line: 900 gives 1 and 901 gives 2. Two
// people are added and marked 'S' in FOLHA_INCORP. MARIA keeps her registered name and blank flag,
// while DESPES_SERVPUB holds the name from the file.
TEST_F(AjustesFolhaImportTest, ImportsGroupedRowsWithTheCommitmentsEntityAndNewPeople)
{
    const ResultadoImportacaoFolha r = importarFolha(db.attachment(), carga(900, 901));
    EXPECT_EQ(r.importados, 3);
    EXPECT_EQ(r.ignorados, 0);
    EXPECT_EQ(r.pessoasIncluidas, 2);
    EXPECT_EQ(servpub(), (QStringList{"900|11111111111|JOÃO D'ÁVILA|1|1|03|2017|110000|777",
                                      "900|22222222222|MARIA|1|1|03|2017|50000|777",
                                      "901|33333333333|' OR 1=1 --|2|2|03|2017|20025|777"}));
    EXPECT_EQ(pessoas(), (QStringList{"2|11111111111|JOÃO D'ÁVILA|S", "2|22222222222|MARIA JÁ CADASTRADA|",
                                      "2|33333333333|' OR 1=1 --|S"}));
}

// A second run with the same ctrlId skips all three grouped rows instead of summing them again.
// Both tables stay exactly as they were. The closing message still reports a normal end.
TEST_F(AjustesFolhaImportTest, ASecondImportOfTheSameFileChangesNothing)
{
    importarFolha(db.attachment(), carga(900, 901));
    const QStringList antes = servpub();
    const QStringList pessoasAntes = pessoas();
    const ResultadoImportacaoFolha r = importarFolha(db.attachment(), carga(900, 901));
    EXPECT_EQ(r.importados, 0);
    EXPECT_EQ(r.ignorados, 3);
    EXPECT_EQ(r.pessoasIncluidas, 0);
    EXPECT_EQ(servpub(), antes);
    EXPECT_EQ(pessoas(), pessoasAntes);
    EXPECT_TRUE(mensagemFimImportacao(r).startsWith(QStringLiteral("Fim da importação!")));
}

// A row typed earlier, without FOLHA_CTRL_ID, is not treated as already imported. The file's
// amount is added to it: 10.00 + 500.00 = 510.00, stored as 51000. The row also takes the file's
// name and ctrlId.
TEST_F(AjustesFolhaImportTest, AnotherFileAddsToRowsTypedOrImportedBefore)
{
    db.exec("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, EMPRESA, MES, ANO, EMPRESA_ORIG, VALORBRUTO) VALUES (900, '22222222222', 1, '03', '2017', 1, 10)");
    importarFolha(db.attachment(), carga(900, 901));
    EXPECT_EQ(servpub()[1], QStringLiteral("900|22222222222|MARIA|1|1|03|2017|51000|777"));
}

TEST_F(AjustesFolhaImportTest, UnmarkedLinesAndLinesWithoutCommitmentAreSkipped)
{
    auto linhas = carga(900, 901);
    linhas[1].importar = false;
    linhas[3].pkemp.reset();
    const auto r = importarFolha(db.attachment(), linhas);
    // linhas counts the input lines actually used (two), not the one grouped row they form.
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(servpub(), (QStringList{"900|11111111111|JOÃO D'ÁVILA|1|1|03|2017|110000|777"}));
}

TEST_F(AjustesFolhaImportTest, AFailureOnTheLastPairLeavesBothTablesAsTheyWere)
{
    const QStringList antes = servpub();
    const QStringList pessoasAntes = pessoas();
    for (int ruim : {999 /* no such commitment */, 902 /* budget line without entity */}) {
        try {
            importarFolha(db.attachment(), carga(900, ruim));
            ADD_FAILURE() << "imported";
        } catch (const ErroFolhaEmpenho& e) {
            EXPECT_TRUE(e.texto().contains(QStringLiteral("linha 11"))) << e.texto().toStdString();
        }
        EXPECT_EQ(servpub(), antes);
        EXPECT_EQ(pessoas(), pessoasAntes);
    }
}

TEST_F(AjustesFolhaImportTest, HandEditsAreCheckedInOrderAndStoredAllOrNothing)
{
    // VALORBRUTO is in cents, so 12345 means 123.45.
    LinhaFolhaEmpenho boa;
    boa.PKEMP = 900;
    boa.DOC = QStringLiteral("22222222222");
    boa.MES = QStringLiteral("03");
    boa.ANO = QStringLiteral("2017");
    boa.VALORBRUTO = 12345;
    // An existing pair that the "pair stored" case collides with. Its MES, ANO and entity are
    // NULL.
    db.exec("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, VALORBRUTO) VALUES (901, '44444444444', 1)");

    // Messages are compared exactly. An unknown commitment and one on an entity-less budget line
    // give the same message, because the entity is looked up through the commitment's budget line.
    const struct {
        const char* nome;
        int pkemp;
        const char* doc;
        const char* mensagem;
    } casos[] = {{"no commitment", 0, "1", "Empenho não pode ser vazio"},
                 {"no document", 900, "  ", "Documento não pode ser vazio"},
                 {"line without entity", 902, "1", "Empresa não pode ser vazio"},
                 {"unknown commitment", 999, "1", "Empresa não pode ser vazio"},
                 {"pair stored", 901, "44444444444", "Empenho e Nº de documento já existe na base de dados!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaFolhaEmpenho ruim = boa;
        ruim.PKEMP = c.pkemp;
        ruim.DOC = QString::fromUtf8(c.doc);
        // The good row goes first: a refusal of the second leaves nothing.
        try {
            // An empty first member of EdicaoFolha marks an insert. A non-empty one gives the key
            // of the row being replaced.
            gravarFolhaEmpenho(db.attachment(), {EdicaoFolha{{}, boa}, EdicaoFolha{{}, ruim}});
            ADD_FAILURE() << "stored";
        } catch (const ErroFolhaEmpenho& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem));
        }
        // After each refusal only the pre-existing row remains, so the good row sent first in the
        // same call was not kept. Its NULL columns show as empty fields and its value of 1 as 100.
        EXPECT_EQ(servpub(), (QStringList{"901|44444444444||||||100|"}));
    }

    gravarFolhaEmpenho(db.attachment(), {EdicaoFolha{{}, boa}});
    // The "03" argument restricts the list to that month. The pre-existing row has no month and is
    // not returned.
    const auto lidas = listarFolhaEmpenho(db.attachment(), QStringLiteral("03"));
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].EMPRESA, 1);
    EXPECT_EQ(lidas[0].EMPRESA_ORIG, 1);
    EXPECT_EQ(lidas[0].NOME_PESSOA, QStringLiteral("MARIA JÁ CADASTRADA"));
    EXPECT_EQ(lidas[0].NEMPG, 55);
    EXPECT_EQ(lidas[0].CATEC, QStringLiteral("3.1.90.11.00"));
    EXPECT_EQ(lidas[0].CFPRO, QStringLiteral("04.122.0001.2001"));
    EXPECT_EQ(lidas[0].VADEM, 150000);
    EXPECT_EQ(lidas[0].VADEM_UTILIZ, 12345);

    // An edit moves the row onto another document; the old key goes away.
    LinhaFolhaEmpenho mudada = lidas[0];
    mudada.DOC = QStringLiteral("55555555555");
    mudada.VALORBRUTO = 200000;
    // The old key (900, MARIA's document) names the row to replace. The row is rewritten under the
    // new document, so the old pair no longer exists.
    gravarFolhaEmpenho(db.attachment(), {EdicaoFolha{std::make_pair(900, QStringLiteral("22222222222")), mudada}});
    // A null month lists every row, which here means the moved row and the 901 row.
    const auto depois = listarFolhaEmpenho(db.attachment(), QString());
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_EQ(depois[0].DOC, QStringLiteral("55555555555"));
    // 2000.00 now exceeds the commitment's 1500.00, so the row reports itself as over the limit.
    EXPECT_TRUE(depois[0].excedido());
}

TEST_F(AjustesFolhaImportTest, DeletesByIdOfOneMonthOrAllAndByRow)
{
    importarFolha(db.attachment(), carga(900, 901));
    // Moving 901's row to month 04 lets the month filter be told apart from the id-only delete.
    db.exec("UPDATE DESPES_SERVPUB SET MES = '04' WHERE PKEMP = 901");
    // A row without FOLHA_CTRL_ID, in month 03, which the delete by id must leave alone.
    db.exec("INSERT INTO DESPES_SERVPUB (PKEMP, DOC, MES, VALORBRUTO) VALUES (901, '44444444444', '03', 1)");
    // Only rows carrying ctrlId 777 in month 03 go: JOÃO's and MARIA's. Then the same id with no
    // month removes the remaining month-04 row.
    EXPECT_EQ(excluirFolhaPorId(db.attachment(), 777, QStringLiteral("03")), 2);
    EXPECT_EQ(excluirFolhaPorId(db.attachment(), 777), 1);
    EXPECT_TRUE(excluirLinhaFolha(db.attachment(), 901, QStringLiteral("44444444444")));
    // A document made of SQL-like text matches no row, so the call reports false and deletes
    // nothing.
    EXPECT_FALSE(excluirLinhaFolha(db.attachment(), 901, QStringLiteral("' OR 1=1 --")));
    EXPECT_TRUE(servpub().isEmpty());
}

TEST_F(AjustesFolhaImportTest, ACommitmentNumberMayNameSeveralCommitments)
{
    // Number 55 finds 900 and 901, one per entity. 902 has number 56 and is not returned.
    const auto achados = empenhosPorNumero(db.attachment(), 55);
    ASSERT_EQ(achados.size(), 2u);
    EXPECT_EQ(achados[0].empresa, 1);
    EXPECT_EQ(achados[1].empresa, 2);
    EXPECT_TRUE(empenhosPorNumero(db.attachment(), 12345).empty());
}

TEST(AjustesFolhaFiltroTest, ListFiltersTakeTypedTextAsText)
{
    LinhaCarga l;
    l.cpf = QStringLiteral("11111111111");
    l.nome = QStringLiteral("JOÃO D'ÁVILA");
    l.ficha = QStringLiteral("10");
    FiltroCarga f;
    // A default filter is empty. f = {} below returns it to that state between checks.
    EXPECT_TRUE(f.vazio());
    f.nome = QStringLiteral("d'áv");
    // A lower-case fragment matches the upper-case name, quote and accent included.
    EXPECT_TRUE(f.aceita(l));
    f.ficha = QStringLiteral("1");
    // A budget-line filter of "1" does not accept line "10", so a leading fragment alone is not
    // enough.
    EXPECT_FALSE(f.aceita(l));
    f = {};
    f.nome = QStringLiteral("' OR 1=1 --");
    // Text shaped like SQL is only matched as text against the name, so it accepts nothing here.
    EXPECT_FALSE(f.aceita(l));
    // A path inside a folder named NORB is accepted. One where NORB appears only inside the file
    // name is refused.
    EXPECT_TRUE(nomeArquivoFolhaValido(QStringLiteral("/dados/NORB/folha.xml")));
    EXPECT_FALSE(nomeArquivoFolhaValido(QStringLiteral("/dados/norb_folha.xml")));
}

// ---------------------------------------------------------------------------
// The command line on an empty installation.

class AjustesFolhaCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test runs against a fresh installation inside its own temporary directory.
        inst = test::instalacaoVazia(dir.filePath("inst"));
        exec("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (10, 1)");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (20, 2)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (900, 55, 10)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (901, 55, 20)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA) VALUES (903, 55, 10)");
        // The name has the form the CLI is given. Each test rewrites this file's contents through
        // escrever.
        arquivo = dir.filePath("NORB_FOLHA_201703.XML");
        escrever(win1252::encode(xmlFolha()));
    }
    // The embedded engine lets one process at a time open the database: the
    // test attaches only while it reads or writes, never while the CLI runs.
    std::unique_ptr<db::Attachment> conectar()
    {
        // Opens the installation's current database as SYSDBA. The returned attachment must be
        // released before the CLI is started.
        db::ConnectionParams p;
        p.database = inst.baseAtual;
        p.user = QStringLiteral("SYSDBA");
        return std::make_unique<db::Attachment>(p);
    }
    // Runs one statement in its own attachment and committed transaction, both released when the
    // function returns.
    void exec(const QString& sql)
    {
        auto att = conectar();
        db::Transaction tra(*att);
        db::execute(*att, tra, sql);
        tra.commit();
    }
    // Gives each DESPES_SERVPUB row as PKEMP|DOC|cents, followed by the number of PR_PESSOAAM rows
    // as the last element.
    QStringList linhas()
    {
        auto att = conectar();
        db::Transaction tra(*att, db::Transaction::Mode::ReadOnly);
        QStringList out;
        for (const db::Row& r : db::queryAll(*att, tra,
                                             "SELECT PKEMP, DOC, CAST(VALORBRUTO * 100 AS BIGINT) FROM DESPES_SERVPUB ORDER BY 1, 2"))
            out << QStringLiteral("%1|%2|%3").arg(r.text(0), r.text(1), r.text(2));
        out << db::queryAll(*att, tra, "SELECT COUNT(*) FROM PR_PESSOAAM").front().text(0);
        return out;
    }
    void escrever(const QByteArray& b)
    {
        QFile f(arquivo);
        // ASSERT in a void helper only returns from the helper. The calling test keeps going, but
        // it is already marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    // The two prepends leave "--ini <path>" in front of the caller's arguments.
    test::CliResult cli(QStringList args)
    {
        args.prepend(inst.iniPath);
        args.prepend("--ini");
        return test::runCli(args);
    }

    QTemporaryDir dir;
    demo::DemoResult inst;
    QString arquivo;
};

// verificar only reports. Its total is 1000.50 + 500 + 99.50 + 200.25 = 1800.25, printed with a
// comma.
TEST_F(AjustesFolhaCliTest, VerifiesImportsOnceAndDeletes)
{
    auto r = cli({"folha", "verificar", "--arquivo", arquivo});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Unidades: 1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Empenhos: 2"));
    EXPECT_TRUE(r.out.contains("Trabalhadores: 4"));
    EXPECT_TRUE(r.out.contains("Total: 1800,25"));

    r = cli({"folha", "importar", "--arquivo", arquivo, "--entidade", "1", "--pkemp", "900", "--ficha", "10",
             "--vinculo", "001.100"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Importados: 2")) << r.out.toStdString();
    EXPECT_EQ(linhas(), (QStringList{"900|11111111111|110000", "900|22222222222|50000", "2"}));

    // The repeat run, here without --vinculo, skips both rows from this ctrlId.
    r = cli({"folha", "importar", "--arquivo", arquivo, "--entidade", "1", "--pkemp", "900", "--ficha", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Importados: 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Ignorados (já importados deste arquivo): 2"));
    EXPECT_EQ(linhas(), (QStringList{"900|11111111111|110000", "900|22222222222|50000", "2"}));

    // Month "3" is given without a leading zero and still removes the two month-03 rows.
    r = cli({"folha", "excluir", "--id", "777", "--mes", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Registros excluídos: 2"));
}

// Every damaged file must stop both verificar and importar with exit code 2 and the same message
// on stderr. The loop stops at the first failing case so the failures do not repeat.
TEST_F(AjustesFolhaCliTest, RefusesDamagedFilesAndUnknownOrAmbiguousCommitmentsChangingNothing)
{
    for (const CasoRuim& c : casosRuins()) {
        SCOPED_TRACE(c.nome);
        escrever(c.bytes);
        for (const char* acao : {"verificar", "importar"}) {
            QStringList args = {"folha", acao, "--arquivo", arquivo};
            if (QByteArray(acao) == "importar")
                args << QStringList{"--entidade", "2", "--empenho", "55"};
            const auto r = cli(args);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensagem))) << r.err.toStdString();
        }
        if (::testing::Test::HasFailure())
            break;
    }
    // No damaged file left a row or a person behind.
    EXPECT_EQ(linhas(), QStringList{"0"});

    escrever(win1252::encode(xmlFolha()));
    const struct {
        QStringList args;
        const char* mensagem;
    } casos[] = {{{"--entidade", "1", "--empenho", "55"}, "ambíguo"},
                 {{"--entidade", "3", "--empenho", "55"}, "não encontrado"},
                 {{"--entidade", "1", "--pkemp", "901"}, "não pertence à entidade 1"},
                 {{"--entidade", "1", "--pkemp", "1234"}, "não encontrado"}};
    for (const auto& c : casos) {
        const auto r = cli(QStringList{"folha", "importar", "--arquivo", arquivo} + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.mensagem;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mensagem))) << r.err.toStdString();
    }
    // One commitment of number 55 in entity 2: taken.
    const auto r = cli({"folha", "importar", "--arquivo", arquivo, "--entidade", "2", "--empenho", "55", "--ficha", "20"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(linhas(), (QStringList{"901|33333333333|20025", "1"}));
}

} // namespace
