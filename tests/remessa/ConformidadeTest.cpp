// The structural check of remessa files: each rule of a line broken once on
// a small hand-made file, a conforming file that passes, optional field
// groups, layouts without final "|" or line end, and the command's output and
// exit codes on a real folder.
#include "db/Win1252.h"
#include "remessa/Conformidade.h"
#include "remessa/layouts/LayoutHelpers.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

// Seven fields, one for each kind the cases break; widths are 3, 5, 8, 9, 5, 10 and 2, and the
// last field is built with comoGravado.
Layout layoutTeste()
{
    Layout l;
    l.name = QStringLiteral("Teste");
    l.fields = {coluna("COD", "N", 3),  coluna("NOME", "S", 5),        coluna("VALOR", "V", 8),  coluna("QTD", "Q", 9),
                coluna("KM", "Q_1", 5), coluna("DATA", "DTRACO", 10), comoGravado("TIPO", "S", 2)};
    return l;
}

// A line that conforms to layoutTeste: seven fields and a final bar, but no line end; linha adds
// CR LF where a case needs it.
const char* const kBoa = "012|ABC|00012.50|00001.500|001.5|2017-03-05|X|";

struct Caso {
    const char* nome;
    QByteArray conteudo; // the whole file
    int campo;           // position of the field reported; 0 = the line
    const char* regra;   // how the rule's text begins
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

QByteArray linha(const char* texto) { return QByteArray(texto) + "\r\n"; }

// Each content breaks exactly one rule; "largura", for example, puts "0123" in COD, whose width is
// 3, and is reported on field 1.
const Caso kCasos[] = {
    {"campos_a_menos", linha("012|ABC|"), 0, "2 campo(s) na linha; o leiaute tem 7"},
    {"campos_a_mais", linha("012|ABC|00012.50|00001.500|001.5|2017-03-05|X|Y|"), 0, "8 campo(s) na linha"},
    {"sem_barra_final", linha("012|ABC|00012.50|00001.500|001.5|2017-03-05|X"), 0, "a linha deve terminar com \"|\""},
    {"largura", linha("0123|ABC|00012.50|00001.500|001.5|2017-03-05|X|"), 1, "mais longo que a largura 3"},
    {"largura_texto", linha("012|ABCDEF|00012.50|00001.500|001.5|2017-03-05|X|"), 2, "mais longo que a largura 5"},
    {"n_so_digitos", linha("01A|ABC|00012.50|00001.500|001.5|2017-03-05|X|"), 1, "tipo N: só dígitos"},
    {"valor_virgula", linha("012|ABC|00012,50|00001.500|001.5|2017-03-05|X|"), 3, "tipo V: valor na forma 0.00"},
    {"quantidade_decimais", linha("012|ABC|00012.50|0001.50|001.5|2017-03-05|X|"), 4, "tipo Q: valor na forma 0.000"},
    {"q1_decimais", linha("012|ABC|00012.50|00001.500|01.50|2017-03-05|X|"), 5, "tipo Q_1: valor na forma 0.0"},
    {"data_invalida", linha("012|ABC|00012.50|00001.500|001.5|2017-02-30|X|"), 6, "tipo DTRACO: data válida"},
    {"data_outra_forma", linha("012|ABC|00012.50|00001.500|001.5|05/03/2017|X|"), 6, "tipo DTRACO: data válida"},
    {"cr_no_campo", linha("012|AB\rC|00012.50|00001.500|001.5|2017-03-05|X|"), 2, "CR ou LF dentro do campo"},
    {"lf_no_campo", linha("012|AB\nC|00012.50|00001.500|001.5|2017-03-05|X|"), 2, "CR ou LF dentro do campo"},
    {"fora_do_1252", QByteArray("012|AB\x81|00012.50|00001.500|001.5|2017-03-05|X|\r\n"), 0, "caractere fora do Windows-1252"},
    {"branco_no_codigo", linha("12 |ABC|00012.50|00001.500|001.5|2017-03-05|X|"), 1, "branco no início ou no fim"},
    {"branco_como_gravado", linha("012|ABC|00012.50|00001.500|001.5|2017-03-05|1 |"), 7, "branco no início ou no fim"},
    {"sem_cr_lf_no_fim", QByteArray(kBoa), 0, "a linha deve terminar com CR LF"},
    {"so_lf", QByteArray(kBoa) + "\n", 0, "a linha deve terminar com CR LF"},
};

class ConformidadeRegras : public ::testing::TestWithParam<Caso> {};

TEST_P(ConformidadeRegras, CadaRegraQuebradaUmaVez)
{
    const Caso& c = GetParam();
    const Layout l = layoutTeste();
    // A conforming line first, so the line number is checked too.
    qint64 linhas = 0, total = 0;
    const auto p = verificarConteudo(l, QStringLiteral("Teste.txt"), linha(kBoa) + c.conteudo, &linhas, &total);
    QStringList achados;
    for (const auto& x : p)
        achados << textoProblema(x);
    ASSERT_EQ(p.size(), 1u) << achados.join(u'\n').toStdString();
    EXPECT_EQ(total, 1);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(p[0].arquivo, QStringLiteral("Teste.txt"));
    EXPECT_EQ(p[0].linha, 2);
    EXPECT_EQ(p[0].campo, c.campo);
    if (c.campo > 0) {
        // campo is 1-based, so field 3 is l.fields[2].
        EXPECT_EQ(p[0].nomeCampo, l.fields[size_t(c.campo - 1)].label());
    }
    EXPECT_TRUE(p[0].regra.startsWith(QString::fromUtf8(c.regra))) << p[0].regra.toStdString();
}

// Each instance is named after its case's nome.
INSTANTIATE_TEST_SUITE_P(Linhas, ConformidadeRegras, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Conformidade, ArquivoConformePassa)
{
    const Layout l = layoutTeste();
    // Negative amounts, empty places (a value not informed), Windows-1252
    // letters, an empty file.
    const QByteArray dados = linha(kBoa) + win1252::encode(QStringLiteral("999|ÇÃO|-0012.50|-0001.500|-01.5||XY|\r\n"))
        + linha("|||||||");
    const auto p = verificarConteudo(l, QStringLiteral("Teste.txt"), dados);
    EXPECT_TRUE(p.empty()) << textoProblema(p.front()).toStdString();
    EXPECT_TRUE(verificarConteudo(l, QStringLiteral("Teste.txt"), QByteArray()).empty());
}

TEST(Conformidade, GruposOpcionaisSemBarraFinalESemFimDeLinha)
{
    Layout l;
    l.name = QStringLiteral("Grupos");
    l.fields = {coluna("A", "N", 2)};
    // B and C form optional group 1, so a line has either 2 or 4 fields.
    for (auto& f : opcionais(1, {coluna("B", "V", 6), coluna("C", "V", 6)}))
        l.fields.push_back(f);
    l.fields.push_back(coluna("D", "S", 3));
    l.trailingPipe = false;
    l.lineEnd = false;
    EXPECT_TRUE(verificarConteudo(l, QStringLiteral("G.txt"), "01|001.00|002.00|XYZ").empty());
    EXPECT_TRUE(verificarConteudo(l, QStringLiteral("G.txt"), "01|XYZ").empty());
    // The group chosen must still hold its kinds.
    auto p = verificarConteudo(l, QStringLiteral("G.txt"), "01|001.00|ABC|XYZ");
    ASSERT_EQ(p.size(), 1u);
    // Field positions follow the layout with the group present: A=1, B=2, C=3.
    EXPECT_EQ(p[0].campo, 3);
    EXPECT_EQ(p[0].nomeCampo, QStringLiteral("C"));
    // Three fields fit no choice of groups; a final "|" is one field more.
    p = verificarConteudo(l, QStringLiteral("G.txt"), "01|001.00|XYZ");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].regra, QStringLiteral("3 campo(s) na linha; o leiaute tem de 2 a 4"));
    // With trailingPipe false, the final bar makes a third field, so the line breaks the field
    // count.
    EXPECT_EQ(verificarConteudo(l, QStringLiteral("G.txt"), "01|XYZ|").size(), 1u);
    // A line end where the layout has none.
    p = verificarConteudo(l, QStringLiteral("G.txt"), "01|XYZ\r\n");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].regra, QStringLiteral("este arquivo não tem fim de linha (CR LF)"));
}

TEST(Conformidade, ListaLimitadaContaTodos)
{
    const Layout l = layoutTeste();
    QByteArray dados;
    // Each "X" line has one field where seven are expected, so it gives one problem; the list
    // stops at kMaxProblemasListados while total counts all of them.
    for (int i = 0; i < kMaxProblemasListados + 5; ++i)
        dados += linha("X");
    qint64 total = 0;
    EXPECT_EQ(verificarConteudo(l, QStringLiteral("Teste.txt"), dados, nullptr, &total).size(), size_t(kMaxProblemasListados));
    EXPECT_EQ(total, kMaxProblemasListados + 5);
}

TEST(Conformidade, CanceladaNaoConfereNada)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("LeiAto.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("X\r\n");
    f.close();
    // The flag is set before the call, so the folder's file is never checked.
    const CancelFlag cancel{true};
    const ResultadoEstrutura r = verificarPasta(dir.path(), LayoutRegistry::instance(), {}, &cancel);
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.conforme());
    EXPECT_TRUE(r.problemas.empty());
}

void gravar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The command on a folder with one file of a real layout: conforming (0),
// with a problem (1, listed as text and as JSON), unreadable (2).
TEST(Conformidade, ComandoValidarSaidaECodigos)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("remessa"));
    QDir().mkpath(pasta);
    // A conforming LeiAto line of eleven fields; field 8 is DTLEI.
    const QByteArray lei = "1701|12|1701|101|1|7|2017|2017-01-01||2017|\r\n";
    gravar(pasta + QStringLiteral("/LeiAto.txt"), lei);
    // These files are not reported as checked: the output counts only LeiAto.txt.
    gravar(pasta + QStringLiteral("/MANIFESTO.TXT"), "qualquer coisa");
    gravar(pasta + QStringLiteral("/Anotacoes.txt"), "sem leiaute");

    auto r = test::runCli({QStringLiteral("validar"), QStringLiteral("--pasta"), pasta});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("LeiAto.txt: 1 linha(s), conforme\n"
                                    "1 arquivo(s) verificado(s): todos conformes ao leiaute.\n"));

    gravar(pasta + QStringLiteral("/LeiAto.txt"), lei + "1701|13|1701|101|1|7|2017|2017-13-01||2017|\r\n");
    r = test::runCli({QStringLiteral("validar"), QStringLiteral("--pasta"), pasta});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("LeiAto.txt, linha 2, campo 8 (DTLEI): '2017-13-01' - tipo DTRACO: data válida na forma "
                                    "YYYY-MM-DD\n"
                                    "LeiAto.txt: 2 linha(s), 1 problema(s)\n"
                                    "1 arquivo(s) verificado(s): 1 problema(s) em 1 arquivo(s).\n"));

    // The same problem as JSON: PROBLEMAS lists each problem, and ARQUIVOS gives each file its
    // count.
    r = test::runCli({QStringLiteral("validar"), QStringLiteral("--pasta"), pasta, QStringLiteral("--formato"), QStringLiteral("json")});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonObject p = json.value(QStringLiteral("PROBLEMAS")).toArray().at(0).toObject();
    EXPECT_EQ(p.value(QStringLiteral("ARQUIVO")).toString(), QStringLiteral("LeiAto.txt"));
    EXPECT_EQ(p.value(QStringLiteral("LINHA")).toInt(), 2);
    EXPECT_EQ(p.value(QStringLiteral("CAMPO")).toInt(), 8);
    EXPECT_EQ(p.value(QStringLiteral("NOME")).toString(), QStringLiteral("DTLEI"));
    EXPECT_EQ(p.value(QStringLiteral("VALOR")).toString(), QStringLiteral("2017-13-01"));
    EXPECT_EQ(json.value(QStringLiteral("ARQUIVOS")).toArray().at(0).toObject().value(QStringLiteral("PROBLEMAS")).toInt(), 1);

    // A folder that does not exist and an unknown format both end with exit code 2.
    r = test::runCli({QStringLiteral("validar"), QStringLiteral("--pasta"), dir.filePath(QStringLiteral("nao-existe"))});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("A pasta não existe ou não pode ser lida"))) << r.err.toStdString();
    r = test::runCli({QStringLiteral("validar"), QStringLiteral("--pasta"), pasta, QStringLiteral("--formato"), QStringLiteral("xml")});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
