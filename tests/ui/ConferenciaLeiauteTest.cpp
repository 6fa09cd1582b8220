// The list of lines out of their layout that the generator window shows
// after the check: one row per problem, and the same rows on the printed page.
#include "remessa/ui/ConferenciaLeiaute.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace vestra::remessa;

// The window is built straight from a hand-made ResultadoEstrutura, so no file is read. The test
// checks the grid columns, the print button and the page text.
TEST(ConferenciaLeiaute, ListaEImpressaoTrazemCadaProblema)
{
    ResultadoEstrutura r;
    r.arquivos = {{QStringLiteral("DiarioContabilidade.txt"), 3, 1}, {QStringLiteral("Orgao.txt"), 2, 1}};
    // There are two kinds of problem. One is a field rule with position 26 and a field name. The
    // other is a line rule with position 0 and an empty field name, and its value carries < and >
    // so the page escaping can be seen.
    r.problemas = {{QStringLiteral("DiarioContabilidade.txt"), 2, 26, QStringLiteral("TIPOVARIA"), QStringLiteral("1 "),
                    QStringLiteral("branco no início ou no fim de um código (N)")},
                   {QStringLiteral("Orgao.txt"), 1, 0, QString(), QStringLiteral("1701|<01>"),
                    QStringLiteral("2 campo(s) na linha; o leiaute tem 4")}};
    TFrmConferenciaLeiaute janela(r, QStringLiteral("/remessas/001/201701"));
    QTableWidget* lista = janela.lista();
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(0, 0)->text(), QStringLiteral("DiarioContabilidade.txt"));
    EXPECT_EQ(lista->item(0, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(lista->item(0, 2)->text(), QStringLiteral("26"));
    EXPECT_EQ(lista->item(0, 3)->text(), QStringLiteral("TIPOVARIA"));
    EXPECT_EQ(lista->item(0, 4)->text(), QStringLiteral("1 "));
    // The line rule's position 0 shows as an empty cell, not as "0".
    EXPECT_EQ(lista->item(1, 2)->text(), QString()) << "a line rule names no field";
    EXPECT_TRUE(janela.BtnImprimir()->isEnabled());
    const QString pagina = janela.textoImpressao();
    EXPECT_TRUE(pagina.contains(QStringLiteral("<td>TIPOVARIA</td>")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("1701|&lt;01&gt;"))) << "values are escaped on the page";
    // The counts in this summary come from the two entries in r.arquivos and the two in
    // r.problemas.
    EXPECT_TRUE(pagina.contains(QStringLiteral("2 arquivo(s) verificado(s): 2 problema(s) em 2 arquivo(s).")));
}
