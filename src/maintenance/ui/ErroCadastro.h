#pragma once
#include <exception>

class QWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// Errors met while storing rows of a maintenance window: database errors go
// through Tratar_Erro (with the reads it needs from the current database);
// anything else is shown as the user's message.
void mostrarErroCadastro(QWidget* parent, shell::DataModule& dm, const std::exception& e);

} // namespace vestra::ui
