#pragma once
// The texts users and pasted documents put in a window's boxes, shared by the
// bad-input tests of every window.
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vestra::test {

struct TextoRuim {
    enum Tipo { Apostrofo, Injecao, Porcento, Sublinhado, Longo, ForaDoCodigo, Vazio };
    Tipo tipo;
    std::string nome;
    QString texto;

    // Plain text a database column holds as typed (given its width).
    bool gravavel(int largura) const { return tipo != ForaDoCodigo && tipo != Vazio && texto.size() <= largura; }
    // Whether a row holding `valor` may be shown for this text typed in a
    // filter that searches for it anywhere in the value: only a row that
    // holds the text literally (case aside). The empty text filters nothing.
    bool casaLiteral(const QString& valor) const { return texto.isEmpty() || valor.contains(texto, Qt::CaseInsensitive); }
};

inline const std::vector<TextoRuim>& textosRuins()
{
    static const std::vector<TextoRuim> t = {
        {TextoRuim::Apostrofo, "Apostrofo", QString::fromUtf8("D'Ávila")},
        {TextoRuim::Injecao, "Injecao", QStringLiteral("' OR 1=1 --")},
        {TextoRuim::Porcento, "Porcento", QStringLiteral("%")},
        {TextoRuim::Sublinhado, "Sublinhado", QStringLiteral("_")},
        {TextoRuim::Longo, "Trezentos", QString(300, QChar('Z'))},
        {TextoRuim::ForaDoCodigo, "ForaDoWin1252", QString::fromUtf8("Conferido ✓ 漢字")},
        {TextoRuim::Vazio, "Vazio", QString()},
    };
    return t;
}

inline std::string nomeDoCaso(const ::testing::TestParamInfo<TextoRuim>& info) { return info.param.nome; }

inline void PrintTo(const TextoRuim& t, std::ostream* os) { *os << t.nome; }

// Puts a text in a box as pasting it does: the box's validator, input mask
// and length limit apply, as they do for the user.
inline void colar(QLineEdit* caixa, const QString& texto)
{
    caixa->clear();
    caixa->insert(texto);
}

// The message a window shows for a text it cannot store as typed.
inline bool falaDoCaractere(const QStringList& textos)
{
    for (const QString& t : textos)
        if (t.contains(QStringLiteral("não podem ser gravados")))
            return true;
    return false;
}

} // namespace vestra::test

#define BAD_INPUT_CASOS(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Textos, Suite, ::testing::ValuesIn(::vestra::test::textosRuins()),                    \
                             ::vestra::test::nomeDoCaso)
