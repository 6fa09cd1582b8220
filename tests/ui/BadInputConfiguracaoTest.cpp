// The one window box that writes the workstation's configuration (the text
// editor of the generated files) fed with apostrophes, injection text,
// wildcards, very long and unencodable text and nothing: what is written is
// read back as typed, or the window says why not and the file is as it was.
#include "BadInputCasos.h"
#include "UiSupport.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/ui/CaminhoNotas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using test::TextoRuim;

namespace {

class BadInputConfiguracao : public ::testing::TestWithParam<TextoRuim> {};

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

TEST_P(BadInputConfiguracao, EditorPathIsWrittenAsTypedOrRefusedWithTheFileUnchanged)
{
    const TextoRuim& caso = GetParam();
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("KOVA.INI"));
    const QByteArray antes("[Vestra2013]\r\nBLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n[KOVA]\r\nAno=2017\r\n");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    test::Caixas caixas;
    ui::TfrmCaminhoNotas w(ini);
    test::colar(w.edCaminho(), caso.texto);
    const bool salvou = w.salvar();
    ASSERT_EQ(caixas.mensagens.size(), 1u);
    if (caso.tipo == TextoRuim::ForaDoCodigo) {
        EXPECT_FALSE(salvou);
        EXPECT_EQ(caixas.mensagens[0].caption, QString::fromUtf8("Atenção"));
        EXPECT_TRUE(caixas.mensagens[0].text.contains(QString::fromUtf8("Caracteres não suportados"))) << caixas.mensagens[0].text.toStdString();
        EXPECT_EQ(ler(ini), antes);
    } else {
        EXPECT_TRUE(salvou) << caixas.mensagens[0].text.toStdString();
        const shell::IniFile lido(ini);
        EXPECT_EQ(lido.value(shell::ini::kSectionVestra, shell::ini::kBlocoNotas).toStdString(), caso.texto.toStdString());
        EXPECT_EQ(lido.value(QStringLiteral("KOVA"), QStringLiteral("Ano")), "2017") << "the other keys are kept";
    }
}

BAD_INPUT_CASOS(BadInputConfiguracao);

} // namespace
