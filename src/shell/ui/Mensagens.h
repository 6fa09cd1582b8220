#pragma once
#include "shell/ErrorTranslator.h"
#include <QString>
#include <functional>

class QWidget;

namespace vestra::ui {

enum class Icone { Informacao, Aviso, Erro, Nenhum };

// Every message box and Yes/No question of the desktop goes through these two
// functions, so that a window never blocks on a box its caller cannot answer
// (batch checks of the windows replace them to record and answer).
using Mostrador = std::function<void(QWidget* parent, const QString& caption, const QString& text, Icone icone)>;
// Answers true for Yes. `simPadrao` tells whether Yes is the default button.
using Perguntador = std::function<bool(QWidget* parent, const QString& caption, const QString& text, bool simPadrao)>;

void mostrar(QWidget* parent, const QString& caption, const QString& text, Icone icone = Icone::Informacao);
bool perguntar(QWidget* parent, const QString& caption, const QString& text, bool simPadrao = true);

// Replaces the message box or the question; an empty function restores the
// standard boxes. Returns the previous one.
Mostrador definirMostrador(Mostrador m);
Perguntador definirPerguntador(Perguntador p);

// The application title, also the caption of plain messages.
inline QString tituloAplicacao() { return QStringLiteral("Vestra 2014"); }
inline QString emDesenvolvimento() { return QStringLiteral("Em Desenvolvimento!"); }

Icone iconeDe(shell::MessageIcon icon);
// Shows any exception as the user's message (database errors translated).
void mostrarErro(QWidget* parent, const std::exception& e);

} // namespace vestra::ui
