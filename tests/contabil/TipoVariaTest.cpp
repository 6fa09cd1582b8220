// The kind of variation of each journal row (TIPOVARIA), computed by the
// journal rebuild from the account, the economic category and the revenue
// code, is stored without padding and reaches the opening files exactly as
// the court's table gives it: "1", "2", "3" or "99".
#include "db/Win1252.h"
#include "remessa/Conformidade.h"
#include "remessa/Layout.h"
#include "remessa/Run.h"
#include "sequences/SequenciasFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace vestra;
using vestra::test::SequenciasFixture;

namespace {

class TipoVariaTest : public SequenciasFixture {
protected:
    void conta(const char* balco, const char* isf)
    {
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES (?, 'CONTA', 'A', ?)", {balco, isf});
    }
    // An opening entry of the executive.
    void abertura(int seq, const char* balco, const QVariant& debito, const QVariant& credito, const QVariant& cdcatec,
                  const QVariant& codre)
    {
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, EVENTO, DISCRI, SEQUENCIA, CDCATEC, CODRE) "
             "VALUES (1, ?, ?, ?, ?, 1, '0.I.001.1', 'SALDO', ?, ?, ?)",
             {balco, QDate(2017, 1, 1), debito, credito, seq, cdcatec, codre});
    }
    QStringList campo(const QByteArray& arquivo, int posicao)
    {
        QStringList out;
        for (const QString& linha : win1252::decode(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << linha.split(u'|').value(posicao - 1);
        out.sort();
        return out;
    }
};

TEST_F(TipoVariaTest, CadaValorSemBrancosNaTabelaENosArquivosDeAbertura)
{
    conta("1231101000000000000", "P");
    conta("2121101010000000000", "P");
    conta("1111102010000000000", "F");
    // "1": a permanent asset bought with a capital category (90.51).
    abertura(1, "1231101000000000000", 40, QVariant(), "4.4.90.51.00", QVariant());
    // "2": the operations of credit account with a 4.6 category.
    abertura(2, "2121101010000000000", QVariant(), 10, "4.6.90.71.00", QVariant());
    // "3": the same account against a credit-operation revenue (21...).
    abertura(3, "2121101010000000000", QVariant(), 20, QVariant(), "2111.01.00.00.00");
    // "99": anything else.
    abertura(4, "1111102010000000000", QVariant(), 10, QVariant(), QVariant());

    const auto r = rodar("01", {}, 1, sequences::Remessa::Abertura);
    ASSERT_EQ(r.Erros, 0) << r.mensagemFinal.texto.toStdString();
    QStringList tabela;
    for (const auto& row : query("SELECT '[' || TIPOVARIA || ']' FROM PR_DIARIOCONTABILIDADE WHERE MES = '00' ORDER BY CODIGO"))
        tabela << row.text(0);
    EXPECT_EQ(tabela, (QStringList{"[1]", "[2]", "[3]", "[99]"}));

    remessa::RunRequest pedido;
    pedido.iniPath = m_demo.iniPath;
    pedido.empresa = 1;
    pedido.mes = QStringLiteral("01");
    pedido.remessa = remessa::Remessa::Abertura;
    pedido.pasta = m_dir.filePath(QStringLiteral("saida/"));
    pedido.arquivos = QStringList{QStringLiteral("DiarioContabilidade"), QStringLiteral("MovimentoContabilMensal")};
    pedido.narrowOnly = true;
    remessa::RunObserver obs;
    remessa::CancelFlag cancel{false};
    const remessa::RunSummary s = remessa::gerarRemessa(pedido, obs, cancel);
    ASSERT_FALSE(s.failed) << s.finalMessage.text.toStdString();

    auto ler = [&](const char* nome) {
        QFile f(QDir(pedido.pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QStringList esperado{"1", "2", "3", "99"};
    EXPECT_EQ(campo(ler("DiarioContabilidade"), 26), esperado);
    EXPECT_EQ(campo(ler("MovimentoContabilMensal"), 18), esperado);
    // And both files read back as their layouts declare them.
    const auto estrutura = remessa::verificarPasta(pedido.pasta, remessa::LayoutRegistry::instance());
    EXPECT_TRUE(estrutura.conforme()) << remessa::relatorioEstrutura(estrutura).toStdString();
    EXPECT_EQ(estrutura.arquivos.size(), 2u);
}

} // namespace
