// The search windows' engine: commitments with their totals, suppliers,
// budget lines. Typed text is always a value, never SQL.
#include "maintenance/Pesquisa.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Turns dot-decimal text such as "100.10" into a Decimal wrapped in a QVariant so it binds as a
// parameter.
QVariant valor(const char* texto)
{
    db::Decimal d;
    db::Decimal::parse(QString::fromLatin1(texto), d);
    return QVariant::fromValue(d);
}

// Fixture seeding suppliers, budget lines and four commitments whose totals the tests recompute
// with SQL.
class PesquisaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Suppliers 12 and 7 both hold the words POSTO and SILVA, in opposite order. 7's CNPJ
        // fails its check digits. 120 has an apostrophe, an 11-digit AUDESP number and no trade
        // name.
        db.exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, NOM_FANT, AUDESP_NUMERO) VALUES (12, 'POSTO SILVA LTDA', "
                "'11.222.333/0001-81', 'POSTO DO SILVA', NULL)");
        db.exec("INSERT INTO DESFOR (CODIF, NOME, INSMF, NOM_FANT, AUDESP_NUMERO) VALUES (120, 'MARIA D''ÁVILA', "
                "'390.533.447-05', NULL, '39053344705')");
        db.exec("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SILVA POSTO', '11.222.333/0001-00')");
        db.exec("INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (1, 'COMÉRCIO DE COMBUSTÍVEIS')");
        db.exec("INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO) VALUES (2, 'COMBUSTÍVEIS E LUBRIFICANTES')");
        // Supplier 12 has two activities, both containing COMBUST, to show that an activity search
        // lists it once.
        db.exec("INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV, DESCRATIV) VALUES (12, 1, 'COMÉRCIO DE COMBUSTÍVEIS')");
        db.exec("INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV, DESCRATIV) VALUES (12, 2, 'COMBUSTÍVEIS E LUBRIFICANTES')");
        // Supplier 12 has a contract and 120 a convênio, for the contract-only and convênio-only
        // choices.
        db.exec("INSERT INTO CONTRATOS (CODIGO, CODIF) VALUES ('1/2014', 12)");
        db.exec("INSERT INTO CADCONV (CONVENIO, CODIF_CONC) VALUES ('5', 120)");

        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, CATEC, VINGRUPO, VINCODIGO, "
                "DOTAC, EXTRA, BALCO, FONINDUSO, FONGRUPO, FONCODIGO) VALUES (10, 1, '01', '02', '01', '0201001', "
                "'04.122.0002.2001', '3.3.90.30', '01', '001', 1000, 'N', '3319030', '0', '01', '110')");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, CATEC, VINGRUPO, VINCODIGO, DOTAC, EXTRA, BALCO) "
                "VALUES (20, 1, '0301001', '10.301.0003.2002', '3.1.90.11', '02', '011', 500, 'N', '3319011')");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, DOTAC, EXTRA, BALCO) VALUES (30, 1, '0000000', 0, 'S', "
                "'3211001')");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, DOTAC, EXTRA) VALUES (40, 1, '0000000', 0, 'N')");
        // A line without local code.
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA) VALUES (50, 1, 10, 'N')");

        // Inserts one commitment: SUBEMPENHADO repeats VADEM, VAPAG is always 1.00, and a null fri
        // leaves FRI NULL.
        auto emp = [this](int pkemp, int nempg, int ficha, int codif, const char* data, const char* vadem, const char* tpem,
                          const char* produ, const char* fri) {
            db.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEMPENHADO, VAPAG, TPEM, PRODU, FRI) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {pkemp, nempg, ficha, codif, QDate::fromString(QString::fromLatin1(data), Qt::ISODate), valor(vadem),
                     valor(vadem), valor("1.00"), QString::fromLatin1(tpem),
                     QString::fromUtf8(produ), fri ? QVariant(QString::fromLatin1(fri)) : QVariant()});
        };
        // VADEM adds up to 100.10 + 200.20 + 300.30 + 400.40 = 1001.00, the total checked below;
        // commitment 4 has number 11 to show the ordering by number.
        emp(1, 1, 10, 12, "2014-02-03", "100.10", "AD", "Compra de combustível", nullptr);
        emp(2, 2, 10, 120, "2014-02-04", "200.20", "RD", "serviço", "9");
        emp(3, 3, 20, 120, "2014-03-01", "300.30", "OR", "material", nullptr);
        emp(4, 11, 30, 7, "2014-02-03", "400.40", "OR", "extra", nullptr);
        // The commitment's classification comes from its budget line.
        db.exec("UPDATE DESPES P SET CATEC = (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                "VINGRUPO = (SELECT D.VINGRUPO FROM DESDIS D WHERE D.FICHA = P.FICHA), "
                "VINCODIGO = (SELECT D.VINCODIGO FROM DESDIS D WHERE D.FICHA = P.FICHA)");
        // Commitment 1 was accounted for twice: it is still one row.
        db.exec("INSERT INTO DESPESAD (PKEMP, VALOR) VALUES (1, 10)");
        db.exec("INSERT INTO DESPESAD (PKEMP, VALOR) VALUES (1, 20)");
    }

    // Runs the search with the given filter and no server version, returning the PKEMPs in result
    // order; totals go to t when given.
    std::vector<int> pkemps(const FiltroEmpenho& f, TotaisEmpenho* t = nullptr)
    {
        std::vector<int> out;
        for (const auto& e : pesquisarEmpenhos(db.attachment(), f, {}, t))
            out.push_back(e.PKEMP);
        return out;
    }

    test::TestDatabase db;
};

TEST_F(PesquisaTest, SemFiltroListaTodosComTotaisDasSomas)
{
    TotaisEmpenho t;
    const auto linhas = pesquisarEmpenhos(db.attachment(), {}, {}, &t);
    // Four rows although commitment 1 has two DESPESAD rows; PRESTOU_CONTA is 1 only for that
    // commitment.
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].PKEMP, 1);
    EXPECT_EQ(linhas[0].PRESTOU_CONTA, 1);
    EXPECT_FALSE(linhas[1].PRESTOU_CONTA);
    EXPECT_EQ(linhas[3].NEMPG, 11); // by number
    EXPECT_EQ(t.QUANT, 4);
    const auto s = db.query("SELECT SUM(VADEM), SUM(SUBEMPENHADO), SUM(VAPAG) FROM DESPES");
    // Each total equals the SQL sum over DESPES, with VALIQ matching the sum of SUBEMPENHADO.
    EXPECT_EQ(t.VADEM.rescaled(2).toString(), s[0].decimal(0).rescaled(2).toString());
    EXPECT_EQ(t.VALIQ.rescaled(2).toString(), s[0].decimal(1).rescaled(2).toString());
    EXPECT_EQ(t.VAPAG.rescaled(2).toString(), s[0].decimal(2).rescaled(2).toString());
    // toString formats with a decimal comma and two decimals.
    EXPECT_EQ(t.VADEM.toString(), QStringLiteral("1001,00"));
}

TEST_F(PesquisaTest, ColunasDaLinha)
{
    const auto l = pesquisarEmpenhos(db.attachment(), {});
    // The commitment's own source, else the budget line's.
    EXPECT_EQ(l[0].FONINDUSO, QStringLiteral("0"));
    EXPECT_EQ(l[0].FONCODIGO, QStringLiteral("110"));
    // Commitment 2 has FRI '9', which replaces its line's '0'.
    EXPECT_EQ(l[1].FONINDUSO, QStringLiteral("9"));
    EXPECT_EQ(l[0].NOME, QStringLiteral("POSTO SILVA LTDA"));
    EXPECT_EQ(l[0].CODIF, 12);
    EXPECT_EQ(l[0].VALIQ.toString(), QStringLiteral("100,10"));
    EXPECT_EQ(l[0].CODLO, QStringLiteral("0201001"));
    EXPECT_EQ(l[3].EXTRA, QStringLiteral("S"));
    EXPECT_EQ(l[3].BALCO, QStringLiteral("3211001"));
    // HISTORICO is PRODU upper-cased, accented letters included.
    EXPECT_EQ(l[0].HISTORICO, QStringLiteral("COMPRA DE COMBUSTÍVEL"));
    // Under the older server the history keeps its case.
    const auto antigo = pesquisarEmpenhos(db.attachment(), {}, QStringLiteral("FireBird 1.5"));
    EXPECT_EQ(antigo[0].HISTORICO, QStringLiteral("Compra de combustível"));
}

// A named filter case, the PKEMPs it should return in order and the count the totals should
// report.
struct CasoEmpenho {
    const char* nome;
    FiltroEmpenho filtro;
    std::vector<int> esperado;
    qint64 quant;
};

void PrintTo(const CasoEmpenho& c, std::ostream* os) { *os << c.nome; }

class FiltrosEmpenho : public PesquisaTest, public ::testing::WithParamInterface<CasoEmpenho> {};

TEST_P(FiltrosEmpenho, FiltraOsEmpenhosEOsTotais)
{
    TotaisEmpenho t;
    EXPECT_EQ(pkemps(GetParam().filtro, &t), GetParam().esperado) << GetParam().nome;
    EXPECT_EQ(t.QUANT, GetParam().quant) << GetParam().nome;
}

// Builds a filter by setting each listed QString member through its pointer-to-member, then the
// date.
FiltroEmpenho fe(std::initializer_list<std::pair<QString FiltroEmpenho::*, const char*>> campos, QDate data = {})
{
    FiltroEmpenho f;
    for (const auto& [campo, valor] : campos)
        f.*campo = QString::fromUtf8(valor);
    f.data = data;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FiltrosEmpenho,
    ::testing::Values(
        CasoEmpenho{"fornecedor 12", fe({{&FiltroEmpenho::fornecedor, "12"}}), {1}, 1},
        CasoEmpenho{"fornecedor 120", fe({{&FiltroEmpenho::fornecedor, "120"}}), {2, 3}, 2},
        CasoEmpenho{"fornecedor 1", fe({{&FiltroEmpenho::fornecedor, "1"}}), {}, 0},
        CasoEmpenho{"empenho 1", fe({{&FiltroEmpenho::empenho, "1"}}), {1}, 1},
        CasoEmpenho{"empenho 1-1", fe({{&FiltroEmpenho::empenho, "1-1"}}), {}, 0},
        CasoEmpenho{"empenho injetado", fe({{&FiltroEmpenho::empenho, "1 OR 1=1"}}), {}, 0},
        CasoEmpenho{"ficha", fe({{&FiltroEmpenho::ficha, "10"}}), {1, 2}, 2},
        CasoEmpenho{"grupo", fe({{&FiltroEmpenho::vingrupo, "0"}}), {1, 2, 3}, 3},
        CasoEmpenho{"grupo injetado", fe({{&FiltroEmpenho::vingrupo, "' OR 1=1 --"}}), {}, 0},
        CasoEmpenho{"código", fe({{&FiltroEmpenho::vincodigo, "01"}}), {3}, 1},
        CasoEmpenho{"local", fe({{&FiltroEmpenho::local, "03 01"}}), {3}, 1},
        CasoEmpenho{"funcional", fe({{&FiltroEmpenho::funcional, "04.122.    .    "}}), {1, 2}, 2},
        CasoEmpenho{"funcional vazia", fe({{&FiltroEmpenho::funcional, ".   .    .    ."}}), {1, 2, 3, 4}, 4},
        CasoEmpenho{"categoria com branco", fe({{&FiltroEmpenho::categoria, "3. .90.30"}}), {1, 2}, 2},
        CasoEmpenho{"data", fe({}, QDate(2014, 2, 3)), {1, 4}, 2},
        CasoEmpenho{"data e fornecedor", fe({{&FiltroEmpenho::fornecedor, "7"}}, QDate(2014, 2, 3)), {4}, 1}));

TEST_F(PesquisaTest, LeEmLotes)
{
    // Reads in batches: each proximos call appends up to n rows to l and returns true while more
    // may follow. The second call adds the last row and returns false, a third adds nothing, and
    // the totals count all four rows.
    PesquisaEmpenho p(db.attachment(), {}, {});
    std::vector<EmpenhoLinha> l;
    EXPECT_TRUE(p.proximos(l, 3));
    EXPECT_EQ(l.size(), 3u);
    EXPECT_FALSE(p.proximos(l, 3));
    EXPECT_EQ(l.size(), 4u);
    EXPECT_FALSE(p.proximos(l, 3));
    EXPECT_EQ(p.totais().QUANT, 4);
}

QList<int> codifs(const std::vector<FornecedorLinha>& v)
{
    QList<int> out;
    for (const auto& f : v)
        out << f.CODIF;
    return out;
}

TEST_F(PesquisaTest, Fornecedores)
{
    auto& att = db.attachment();
    using E = FiltroFornecedor::Escolha;
    // Builds a supplier filter from the name, document, code, trade-name and activity boxes plus
    // the contract/convênio choice.
    auto f = [](const char* nome, const char* doc, const char* cod, const char* fant, const char* ativ, E e = E::Todos) {
        return FiltroFornecedor{QString::fromUtf8(nome), QString::fromUtf8(doc), QString::fromUtf8(cod),
                                QString::fromUtf8(fant), QString::fromUtf8(ativ), e};
    };
    // With no filter, suppliers come ordered by name: MARIA D'ÁVILA, POSTO SILVA LTDA, SILVA
    // POSTO.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, {})), (QList<int>{120, 12, 7}));
    // Two ';'-led words must both appear anywhere in the name, so both word orders match; a bare
    // POSTO finds only the name starting with it.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f(";POSTO ;SILVA", "", "", "", ""))), (QList<int>{12, 7}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("POSTO", "", "", "", ""))), (QList<int>{12}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("maria d'á", "", "", "", ""))), (QList<int>{120}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("' OR 1=1 --", "", "", "", ""))), (QList<int>{}));
    // The code matches exactly: 12 does not find 120, and SQL-like text finds nothing.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "12", "", ""))), (QList<int>{12}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "1 OR 1=1", "", ""))), (QList<int>{}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "11.222.333/0001-81", "", "", ""))), (QList<int>{12}));
    // Digits typed without punctuation still find supplier 120.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "390533", "", "", ""))), (QList<int>{120}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "", ";DO SILVA", ""))), (QList<int>{12}));
    // Two activities match: the supplier is listed once.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "", "", ";COMBUST"))), (QList<int>{12}));
    // ApenasContrato keeps the supplier with a CONTRATOS row, ApenasConvenio the one named as
    // CODIF_CONC of a convênio.
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "", "", "", E::ApenasContrato))), (QList<int>{12}));
    EXPECT_EQ(codifs(pesquisarFornecedores(att, f("", "", "", "", "", E::ApenasConvenio))), (QList<int>{120}));

    // Supplier 12's two activities both come back; the second entry is activity 2.
    const auto ativ = atividadesFornecedor(att, 12);
    ASSERT_EQ(ativ.size(), 2u);
    EXPECT_EQ(ativ[1].DESCRATIV, QStringLiteral("COMBUSTÍVEIS E LUBRIFICANTES"));
}

TEST(DocumentoFornecedor, FormataEValida)
{
    // An 11-digit document gets the CPF mask, a 14-digit one the CNPJ mask. avisoDocumento returns
    // empty text for a valid or empty document and a warning naming its type otherwise.
    // documentoErrado is false for '1234', which has neither length.
    EXPECT_EQ(formatarDocumento(QStringLiteral("39053344705")), QStringLiteral("390.533.447-05"));
    EXPECT_EQ(formatarDocumento(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(avisoDocumento(QStringLiteral("390.533.447-05")), QString());
    EXPECT_EQ(avisoDocumento(QStringLiteral("390.533.447-06")), QStringLiteral("CPF Inválido !!!"));
    EXPECT_EQ(avisoDocumento(QStringLiteral("11.222.333/0001-81")), QString());
    EXPECT_EQ(avisoDocumento(QStringLiteral("11.222.333/0001-00")), QStringLiteral("CNPJ Inválido !!!"));
    EXPECT_EQ(avisoDocumento(QString()), QString());
    EXPECT_TRUE(documentoErrado(QStringLiteral("11.222.333/0001-00")));
    EXPECT_FALSE(documentoErrado(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(documentoErrado(QStringLiteral("390.533.447-06")));
    EXPECT_FALSE(documentoErrado(QStringLiteral("1234")));
}

TEST_F(PesquisaTest, Fichas)
{
    // Collects the FICHA of each line pesquisarDespesas returns for the optional filter.
    auto fichas = [&](const std::optional<FiltroDespesa>& f) {
        QList<int> out;
        for (const auto& d : pesquisarDespesas(db.attachment(), f))
            out << d.FICHA;
        return out;
    };
    // Extra-budget lines and lines without appropriation are left out.
    EXPECT_EQ(fichas(std::nullopt), (QList<int>{10, 20, 50}));
    // Empty boxes filter nothing, not even the lines without local code.
    EXPECT_EQ(fichas(FiltroDespesa{}), (QList<int>{10, 20, 50}));
    EXPECT_EQ(fichas(FiltroDespesa{QStringLiteral("02"), {}, {}, {}, {}}), (QList<int>{10}));
    EXPECT_EQ(fichas(FiltroDespesa{{}, QStringLiteral("10.301"), {}, {}, {}}), (QList<int>{20}));
    EXPECT_EQ(fichas(FiltroDespesa{{}, {}, QStringLiteral("3. .90"), {}, {}}), (QList<int>{10, 20}));
    EXPECT_EQ(fichas(FiltroDespesa{{}, {}, {}, QStringLiteral("02"), {}}), (QList<int>{20}));
    EXPECT_EQ(fichas(FiltroDespesa{{}, {}, {}, {}, QStringLiteral("' OR 1=1 --")}), (QList<int>{}));
    const auto l = pesquisarDespesas(db.attachment());
    // DOTAC is read as a decimal and formatted with a decimal comma.
    EXPECT_EQ(l[0].DOTAC.toString(), QStringLiteral("1000,00"));
    EXPECT_EQ(l[0].CFPRO, QStringLiteral("04.122.0002.2001"));
}

} // namespace
