#pragma once
#include "shell/ui/Mensagens.h"
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace vestra::test {

// The demo installation made once per test program with the real CLI.
// Returns the path of its KOVA.INI.
QString demoIni();
QString demoDir();

// A copy of the demo in folder `alvo`, its KOVA.INI pointing at the copy, for
// a test that changes the database or the workstation folder. Returns the
// copy's KOVA.INI, or an empty text when it could not be made.
QString copiaDoDemo(const QString& alvo);

// Records every message box and answers questions from a queue (Yes when the
// queue is empty) for as long as it lives.
struct Caixas {
    struct Msg {
        QString caption, text;
        ui::Icone icone;
    };
    std::vector<Msg> mensagens;
    std::vector<QString> perguntas;
    std::deque<bool> respostas;

    Caixas();
    ~Caixas();
    bool contem(const QString& text) const;
    QStringList textos() const;

private:
    ui::Mostrador m_antigoM;
    ui::Perguntador m_antigoP;
};

} // namespace vestra::test
