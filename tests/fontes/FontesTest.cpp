// Application codes and the court's funding sources: the relation list, its
// in-memory filter and its save; the association search; the code tree.
#include "maintenance/Fontes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace vestra;
using namespace vestra::maintenance;

namespace {

// Fixture seeding groups, application codes, their uses and the funding-source association tables;
// each test works on the fresh TestDatabase held in db.
class FontesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only groups 01 and 02 get names; the code-list and tree tests rely on codes of group 03
        // existing without a group row.
        db.exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('01', 'PRÓPRIOS')");
        db.exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('02', 'VINCULADOS')");
        // Group 03 has no VINGRUPO row.
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, VINCODIGO_TCE, TIPOREENVIO, "
                "ENVIADO_TCE, VINCULADO) VALUES ('01', '001', 'RECURSOS LIVRES', '1', 'X1', NULL, 'S', 'A')");
        // Code 01 002 carries an apostrophe and a null VINCODIGO_TCE2, so the list must keep nulls
        // apart from empty text and the searches must treat the quote as a letter.
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE2, TIPOREENVIO, ENVIADO_TCE, "
                "VINCULADO) VALUES ('01', '002', 'CAIXA D''ÁGUA', NULL, '2013', 'N', 'B')");
        // Codes 02 011 and 02 020 leave ENVIADO_TCE null; 02 020 appears in no use table, so only
        // the unfiltered tree shows it.
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCULADO) VALUES ('02', '011', 'SAÚDE', 'C')");
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('02', '020', 'EDUCAÇÃO')");
        db.exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('03', '031', 'ÁGUA E ESGOTO')");
        // Code 02 011 is used by a revenue item, 01 002 by an expense item,
        // 03 031 by a bank account (but its group has no row).
        db.exec("INSERT INTO RECDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '02', '011')");
        db.exec("INSERT INTO DESDIS (FICHA, VINGRUPO, VINCODIGO) VALUES (1, '01', '002')");
        db.exec("INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO) VALUES ('1', '03', '031')");

        // Source 100 allows splitting (PERM_DESDOBR 'S') and its name contains D'ÁGUA; source 200
        // spells AGUA without the accent, which the association search cases tell apart.
        db.exec("INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('005', 'TESOURO', 'N')");
        db.exec("INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('100', 'CAIXA D''ÁGUA MUNICIPAL', 'S')");
        db.exec("INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('200', 'ABASTECIMENTO DE AGUA', 'N')");
        db.exec("INSERT INTO PR_ORIGEM (ORIGEM, NOME_ORIGEM) VALUES ('07', 'ORIGEM SETE')");
        db.exec("INSERT INTO PR_APLICACAO (APLICACAO, NOME_APLICACAO) VALUES ('01', 'APLICAÇÃO UM')");
        db.exec("INSERT INTO PR_DESDOBRAMENTO (DESDOBRAMENTO, NOME_DESDOBRAMENTO) VALUES ('00', 'SEM DESDOBRAMENTO')");
        db.exec("INSERT INTO PR_DETALHAMENTO (DETALHAMENTO, NOME_DETALHAMENTO) VALUES ('00', 'SEM DETALHAMENTO')");
        // Associations 1, 2 and 4 point at detail 00, which exists; only association 2 has a
        // DESDOBRO value.
        db.exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO, DESDOBRO) "
                "VALUES (1, '005', '07', '01', '00', '00', NULL)");
        db.exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO, DESDOBRO) "
                "VALUES (2, '100', '07', '01', '00', '00', '00010')");
        db.exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
                "VALUES (4, '200', '07', '01', '00', '00')");
        // Association 3 has no detail row: it is not listed.
        db.exec("INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
                "VALUES (3, '005', '07', '01', '00', '99')");
    }

    // Applies the filter to an already read list and keeps the accepted rows' CODIGO, which joins
    // group and code with a space as in '01 001'.
    QStringList codigos(const std::vector<VinculoFonte>& v, const FiltroVinculoFonte& f)
    {
        QStringList out;
        for (const auto& l : v)
            if (f.aceita(l))
                out << l.CODIGO();
        return out;
    }

    test::TestDatabase db;
};

TEST_F(FontesTest, ListaCadaCodigoComoLido)
{
    const auto v = listarVinculosFonte(db.attachment());
    // All five codes come back, 03 031 included, so the list does not need a group row; they
    // arrive by group then code.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].CODIGO(), QStringLiteral("01 001"));
    EXPECT_EQ(v[0].VINCODIGO_TCE, QStringLiteral("X1"));
    EXPECT_EQ(v[1].DESCRICAO, QStringLiteral("CAIXA D'ÁGUA"));
    EXPECT_EQ(v[1].TIPOREENVIO, QStringLiteral("2013"));
    // v[1] is 01 002: its unset VINCODIGO_TCE2 stays a null string rather than an empty one.
    EXPECT_TRUE(v[1].VINCODIGO_TCE2.isNull());
    EXPECT_TRUE(v[2].ENVIADO_TCE.isNull());
}

// Typed group, code and description boxes, and the comma-joined codes the filter should accept.
struct CasoFiltro {
    const char* grupo;
    const char* codigo;
    const char* descricao;
    const char* esperado;
};

// Lets gtest print each row as group|code|description instead of raw bytes.
void PrintTo(const CasoFiltro& c, std::ostream* os) { *os << c.grupo << "|" << c.codigo << "|" << c.descricao; }

class FiltroVinculos : public FontesTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroVinculos, FiltraALista)
{
    const CasoFiltro& c = GetParam();
    const FiltroVinculoFonte f{QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao)};
    EXPECT_EQ(codigos(listarVinculosFonte(db.attachment()), f).join(QChar(',')), QString::fromUtf8(c.esperado));
}

// The group box acts as a prefix ('0' keeps every group). The description is a case-insensitive
// contains: 'água' finds both CAIXA D'ÁGUA and ÁGUA E ESGOTO. Quotes count as letters, and text
// that looks like SQL matches nothing. In the last row only RECURSOS LIVRES has a C with an S
// after it.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroVinculos,
    ::testing::Values(CasoFiltro{"", "", "", "01 001,01 002,02 011,02 020,03 031"},
                      CasoFiltro{"0", "", "", "01 001,01 002,02 011,02 020,03 031"},
                      CasoFiltro{"02", "", "", "02 011,02 020"},
                      CasoFiltro{"", "1", "", "01 001,02 011,03 031"},        // code ends with 1
                      CasoFiltro{"01", "1", "", "01 001"},
                      CasoFiltro{"", "", "D'ÁGUA", "01 002"},
                      CasoFiltro{"", "", "água", "01 002,03 031"},
                      CasoFiltro{"", "", "' OR 1=1 --", ""},
                      CasoFiltro{"' OR 1=1 --", "", "", ""},
                      CasoFiltro{"", "", "C%S", "01 001"}));          // '%' typed as a wildcard

TEST_F(FontesTest, AlternaEnviado)
{
    // 'S' flips to 'N'; every other input, null and blank included, becomes 'S'.
    EXPECT_EQ(alternarEnviado(QStringLiteral("S")), QStringLiteral("N"));
    EXPECT_EQ(alternarEnviado(QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(alternarEnviado(QString()), QStringLiteral("S"));
    EXPECT_EQ(alternarEnviado(QStringLiteral(" ")), QStringLiteral("S"));
}

// Saving 01 002 touches only the columns it writes, matched by group and code. The new description
// is not stored, and the null VINCODIGO_TCE and VINCULADO 'B' stay as they were.
TEST_F(FontesTest, GravaSoAsQuatroColunasPelaChave)
{
    auto v = listarVinculosFonte(db.attachment());
    v[1].VINCODIGO_TCE2 = QStringLiteral("2");
    v[1].ENVIADO_TCE = QStringLiteral("S");
    // An empty TIPOREENVIO is written as empty text, not NULL, as the checks on column 3 show.
    v[1].TIPOREENVIO = QStringLiteral("");
    v[1].DESCRICAO = QStringLiteral("OUTRO NOME"); // not a column of the save
    gravarVinculosFonte(db.attachment(), {v[1]});
    const auto r = db.query("SELECT VINCODIGONOME, VINCODIGO_TCE2, VINCODIGO_TCE, TIPOREENVIO, ENVIADO_TCE, VINCULADO "
                            "FROM VINCODIGO WHERE VINGRUPO = '01' AND VINCODIGO = '002'");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), QStringLiteral("CAIXA D'ÁGUA"));
    EXPECT_EQ(r[0].text(1), QStringLiteral("2"));
    EXPECT_TRUE(r[0].isNull(2));
    EXPECT_EQ(r[0].text(3), QString());
    EXPECT_FALSE(r[0].isNull(3));
    EXPECT_EQ(r[0].text(4), QStringLiteral("S"));
    EXPECT_EQ(r[0].text(5), QStringLiteral("B"));
    // The other rows are untouched.
    EXPECT_EQ(db.query("SELECT ENVIADO_TCE FROM VINCODIGO WHERE VINCODIGO = '001'")[0].text(0), QStringLiteral("S"));
    EXPECT_TRUE(db.query("SELECT ENVIADO_TCE FROM VINCODIGO WHERE VINCODIGO = '011'")[0].isNull(0));
}

// The save runs as one unit: when any row fails, the rows before it are rolled back as well.
TEST_F(FontesTest, UmaLinhaQueFalhaDesfazTodas)
{
    auto v = listarVinculosFonte(db.attachment());
    v[0].ENVIADO_TCE = QStringLiteral("N");
    v[2].VINCODIGO_TCE2 = QStringLiteral("12345678"); // longer than the column
    EXPECT_ANY_THROW(gravarVinculosFonte(db.attachment(), {v[0], v[2]}));
    // v[0]'s change to 'N' did not survive the failed save.
    EXPECT_EQ(db.query("SELECT ENVIADO_TCE FROM VINCODIGO WHERE VINCODIGO = '001'")[0].text(0), QStringLiteral("S"));

    // A code removed meanwhile fails the save too.
    auto sumido = v[0];
    // Code 01 999 has no VINCODIGO row; the save still throws and v[0] is left untouched.
    sumido.VINCODIGO = QStringLiteral("999");
    EXPECT_ANY_THROW(gravarVinculosFonte(db.attachment(), {v[0], sumido}));
    EXPECT_EQ(db.query("SELECT ENVIADO_TCE FROM VINCODIGO WHERE VINCODIGO = '001'")[0].text(0), QStringLiteral("S"));
}

TEST_F(FontesTest, PainelDaAssociacao)
{
    // The code text is trimmed before lookup, and the result carries the source, origin and detail
    // names and the source's PERM_DESDOBR.
    const auto a = associacaoDoCodigo(db.attachment(), QStringLiteral(" 2 "));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->FONTE, QStringLiteral("100"));
    EXPECT_EQ(a->NOME_ORIGEM, QStringLiteral("ORIGEM SETE"));
    EXPECT_EQ(a->NOME_DETALHAMENTO, QStringLiteral("SEM DETALHAMENTO"));
    EXPECT_EQ(a->PERM_DESDOBR, QStringLiteral("S"));
    // Blank, non-numeric and SQL-like texts give nothing, as do 3, whose detail 99 has no row, and
    // 42, which does not exist.
    for (const char* t : {"", "  ", "abc", "1 OR 1=1", "3", "42"})
        EXPECT_FALSE(associacaoDoCodigo(db.attachment(), QString::fromUtf8(t))) << t;
}

// A search filter and the association CODIGOs it should return, in order.
struct CasoAssociacao {
    FiltroAssociacao filtro;
    std::vector<int> esperado;
};

void PrintTo(const CasoAssociacao& c, std::ostream* os) { *os << c.filtro.descricao.toStdString() << "|" << c.filtro.codigo.toStdString(); }

class PesquisaAssociacao : public FontesTest, public ::testing::WithParamInterface<CasoAssociacao> {};

TEST_P(PesquisaAssociacao, Encontra)
{
    std::vector<int> achados;
    for (const auto& a : pesquisarAssociacoes(db.attachment(), GetParam().filtro))
        achados.push_back(a.CODIGO);
    EXPECT_EQ(achados, GetParam().esperado);
}

// Each helper fills one box of FiltroAssociacao by position, leaving the other six default.
FiltroAssociacao porDescricao(const char* t) { return {QString::fromUtf8(t), {}, {}, {}, {}, {}, {}}; }
FiltroAssociacao porCodigo(const char* t) { return {{}, QString::fromUtf8(t), {}, {}, {}, {}, {}}; }
FiltroAssociacao porFonte(const char* t) { return {{}, {}, QString::fromUtf8(t), {}, {}, {}, {}}; }
FiltroAssociacao porOrigem(const char* t) { return {{}, {}, {}, QString::fromUtf8(t), {}, {}, {}}; }

// An empty filter lists 1, 2 and 4. A leading ';' lets the word match anywhere in the name, and
// accents count: ';agua' finds ABASTECIMENTO DE AGUA but not CAIXA D'ÁGUA MUNICIPAL. Origin '7'
// finds nothing, so origin codes are compared as text, not as numbers.
INSTANTIATE_TEST_SUITE_P(Casos, PesquisaAssociacao,
                         ::testing::Values(CasoAssociacao{{}, {1, 2, 4}},
                                           CasoAssociacao{porDescricao(";agua"), {4}},
                                           CasoAssociacao{porDescricao("abast"), {4}},
                                           CasoAssociacao{porDescricao(";;d'água"), {2}},
                                           CasoAssociacao{porDescricao("' OR 1=1 --"), {}},
                                           CasoAssociacao{porCodigo("2"), {2}},
                                           CasoAssociacao{porCodigo("3"), {}},
                                           CasoAssociacao{porCodigo("' OR 1=1 --"), {}},
                                           CasoAssociacao{porFonte("005"), {1}},
                                           CasoAssociacao{porFonte("' OR 1=1 --"), {}},
                                           CasoAssociacao{porOrigem("07"), {1, 2, 4}},
                                           CasoAssociacao{porOrigem("7"), {}}));

// A numeric code is left-padded with zeros to the given width. Codes already that long, empty text
// and text with a letter come back unchanged.
TEST(CompletarCodigo, PreencheComZeros)
{
    struct {
        const char* texto;
        int digitos;
        const char* esperado;
    } casos[] = {{"5", 3, "005"}, {"99", 3, "099"}, {"123", 3, "123"}, {"100", 3, "100"}, {"7", 2, "07"},
                 {"10", 2, "10"}, {"0", 2, "00"},   {"", 3, ""},       {"12a", 3, "12a"}};
    for (const auto& c : casos)
        EXPECT_EQ(completarCodigo(QString::fromUtf8(c.texto), c.digitos), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST_F(FontesTest, ArvoreSemTextoSoCodigosUsados)
{
    // Null text with the default flag keeps only codes that appear in RECDIS, DESDIS or DESCON, so
    // the unused 02 020 is absent.
    const auto linhas = pesquisarVinculos(db.attachment(), QString());
    QStringList achados;
    for (const auto& l : linhas)
        achados << l.VINGRUPO + QChar(' ') + l.VINCODIGO;
    // 03 031 is used but its group has no row, so the group join drops it.
    EXPECT_EQ(achados.join(QChar(',')), QStringLiteral("01 002,02 011"));

    // Passing false drops the used-codes condition and all five codes come back, 03 031 included.
    const auto todos = pesquisarVinculos(db.attachment(), QString(), false);
    EXPECT_EQ(todos.size(), 5u);
}

TEST_F(FontesTest, ArvoreComTextoIncluiGrupoSemCadastro)
{
    // With search text the group-less 03 031 is found too. Group nodes read group, three spaces,
    // name, so its node ends in the separator. Items read group code, three spaces, description.
    const auto arvore = montarArvoreVinculos(pesquisarVinculos(db.attachment(), QStringLiteral(";ÁGUA")));
    ASSERT_EQ(arvore.size(), 2u);
    EXPECT_EQ(arvore[0].texto, QStringLiteral("01   PRÓPRIOS"));
    ASSERT_EQ(arvore[0].itens.size(), 1u);
    EXPECT_EQ(arvore[0].itens[0].texto, QStringLiteral("01 002   CAIXA D'ÁGUA"));
    EXPECT_EQ(arvore[0].itens[0].VINCODIGO, QStringLiteral("002"));
    EXPECT_EQ(arvore[1].texto, QStringLiteral("03   "));
    EXPECT_EQ(arvore[1].itens[0].texto, QStringLiteral("03 031   ÁGUA E ESGOTO"));

    // SQL-like text matches nothing, and the quote in 'CAIXA D'' is taken literally, finding
    // exactly one code.
    EXPECT_TRUE(pesquisarVinculos(db.attachment(), QStringLiteral("' OR 1=1 --")).empty());
    EXPECT_EQ(pesquisarVinculos(db.attachment(), QStringLiteral("CAIXA D'")).size(), 1u);
}

TEST_F(FontesTest, ArvoreAgrupaPorGrupo)
{
    // Three group nodes, 01 and 02 with two codes each; the second item under 02 is 02 020, so
    // items stay under the group they came with.
    const auto arvore = montarArvoreVinculos(pesquisarVinculos(db.attachment(), QString(), false));
    ASSERT_EQ(arvore.size(), 3u);
    EXPECT_EQ(arvore[0].itens.size(), 2u);
    EXPECT_EQ(arvore[1].itens.size(), 2u);
    EXPECT_EQ(arvore[1].itens[1].VINGRUPO, QStringLiteral("02"));
}

} // namespace
