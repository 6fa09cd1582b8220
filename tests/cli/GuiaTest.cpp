#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra::test;

namespace {

// A command line the user guide shows in a ```sh block, with where it is.
struct LinhaDoGuia {
    QString pagina;
    int numero = 0;
    QString texto;
    QStringList args;     // after "vestra-cli"
    int saidaEsperada = -1; // from a trailing "(saída N)" comment; -1: 0 or 1
};

// Splits a command line as the shell would for the plain forms the guide
// uses: blanks, single and double quotes.
QStringList separar(const QString& linha)
{
    QStringList args;
    QString atual;
    bool tem = false;
    QChar aspas;
    for (const QChar c : linha) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                atual += c;
        } else if (c == '"' || c == '\'') {
            aspas = c;
            tem = true;
        } else if (c.isSpace()) {
            if (tem || !atual.isEmpty())
                args << atual;
            atual.clear();
            tem = false;
        } else {
            atual += c;
        }
    }
    if (tem || !atual.isEmpty())
        args << atual;
    return args;
}

// The guide's pages in the order of its index, and the ```sh lines of each.
std::vector<LinhaDoGuia> linhasDoGuia(const QDir& guia, QStringList& problemas)
{
    QFile indice(guia.filePath("README.md"));
    if (!indice.open(QIODevice::ReadOnly)) {
        problemas << "sem README.md em " + guia.path();
        return {};
    }
    QStringList paginas{"README.md"};
    static const QRegularExpression link(QStringLiteral("\\]\\(([a-z0-9-]+\\.md)[)#]"));
    for (auto it = link.globalMatch(QString::fromUtf8(indice.readAll())); it.hasNext();) {
        const QString p = it.next().captured(1);
        if (!paginas.contains(p))
            paginas << p;
    }
    for (const QString& p : guia.entryList({"*.md"}, QDir::Files))
        if (!paginas.contains(p))
            problemas << p + ": página fora do índice (README.md)";

    static const QRegularExpression saida(QStringLiteral("\\(saída (\\d+)\\)"));
    std::vector<LinhaDoGuia> linhas;
    for (const QString& p : paginas) {
        QFile f(guia.filePath(p));
        if (!f.open(QIODevice::ReadOnly)) {
            problemas << p + ": página do índice não encontrada";
            continue;
        }
        bool emBloco = false;
        int n = 0;
        for (const QString& l : QString::fromUtf8(f.readAll()).split('\n')) {
            ++n;
            if (l.startsWith("```")) {
                emBloco = !emBloco && l == QLatin1String("```sh");
                continue;
            }
            if (!emBloco || l.trimmed().isEmpty())
                continue;
            LinhaDoGuia linha;
            linha.pagina = p;
            linha.numero = n;
            linha.texto = l;
            QString comando = l;
            if (const qsizetype c = l.indexOf(" #"); c >= 0) {
                comando = l.left(c);
                if (const auto m = saida.match(l.mid(c)); m.hasMatch())
                    linha.saidaEsperada = m.captured(1).toInt();
            }
            const QStringList partes = separar(comando);
            if (partes.value(0) != QLatin1String("vestra-cli")) {
                problemas << QStringLiteral("%1:%2: um bloco ```sh só leva linhas do vestra-cli: %3").arg(p).arg(n).arg(l);
                continue;
            }
            linha.args = partes.mid(1);
            linhas.push_back(linha);
        }
    }
    return linhas;
}

// Every command line of the guide, in order, against one demo made by the
// guide's own first command: each must still be accepted and do its work.
TEST(Guia, EveryCommandLineTheGuideShowsStillWorks)
{
    QStringList problemas;
    const std::vector<LinhaDoGuia> linhas = linhasDoGuia(QDir(QStringLiteral(VESTRA_GUIA_DIR)), problemas);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();
    ASSERT_GE(linhas.size(), 20u);
    ASSERT_EQ(linhas.front().args.value(0), "demo") << "the guide's first command makes the demo";

    QTemporaryDir dir;
    for (const LinhaDoGuia& l : linhas) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(cliPath(), l.args);
        ASSERT_TRUE(p.waitForFinished(300000)) << l.texto.toStdString();
        const int rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const bool ok = l.saidaEsperada >= 0 ? rc == l.saidaEsperada : (rc == 0 || rc == 1);
        EXPECT_TRUE(ok) << l.pagina.toStdString() << ":" << l.numero << ": " << l.texto.toStdString() << "\nsaída " << rc
                        << "\n" << err.toStdString();
    }
}

} // namespace
