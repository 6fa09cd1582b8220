/*
 * Message-box wrappers whose work can be taken over by a replaceable callable. When one is set,
 * mostrar and perguntar call it instead of opening a QMessageBox, which lets a test answer without
 * a window. The definir functions swap in a new callable and return the old one so the caller can
 * put it back.
 */
#include "shell/ui/Mensagens.h"
#include <QMessageBox>
#include <QPushButton>

namespace vestra::ui {

namespace {

Mostrador& mostradorAtual()
{
    // Starts default-constructed, and mostrar treats that as unset.
    static Mostrador m;
    return m;
}

Perguntador& perguntadorAtual()
{
    static Perguntador p;
    return p;
}

QMessageBox::Icon iconeQt(Icone i)
{
    switch (i) {
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Aviso: return QMessageBox::Warning;
    case Icone::Erro: return QMessageBox::Critical;
    case Icone::Nenhum: break;
    }
    // Nenhum maps to no icon.
    return QMessageBox::NoIcon;
}

} // namespace

void mostrar(QWidget* parent, const QString& caption, const QString& text, Icone icone)
{
    if (mostradorAtual()) {
        mostradorAtual()(parent, caption, text, icone);
        return;
    }
    QMessageBox box(iconeQt(icone), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool perguntar(QWidget* parent, const QString& caption, const QString& text, bool simPadrao)
{
    if (perguntadorAtual())
        return perguntadorAtual()(parent, caption, text, simPadrao);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    // simPadrao picks which button Enter activates.
    box.setDefaultButton(simPadrao ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Mostrador definirMostrador(Mostrador m)
{
    // Returning the previous callable lets a caller restore it when done.
    Mostrador antigo = mostradorAtual();
    mostradorAtual() = std::move(m);
    return antigo;
}

Perguntador definirPerguntador(Perguntador p)
{
    Perguntador antigo = perguntadorAtual();
    perguntadorAtual() = std::move(p);
    return antigo;
}

Icone iconeDe(shell::MessageIcon icon)
{
    switch (icon) {
    case shell::MessageIcon::Information: return Icone::Informacao;
    case shell::MessageIcon::Warning: return Icone::Aviso;
    case shell::MessageIcon::Error: return Icone::Erro;
    case shell::MessageIcon::None: break;
    }
    return Icone::Nenhum;
}

void mostrarErro(QWidget* parent, const std::exception& e)
{
    // Every exception is shown with the error icon, whatever caption and text mensagemUsuario
    // gives.
    const shell::UserMessage m = shell::mensagemUsuario(e);
    mostrar(parent, m.caption, m.text, Icone::Erro);
}

} // namespace vestra::ui
