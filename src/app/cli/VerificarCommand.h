#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli verificar --entidade NNN --mes MM [--modulos PLA,CAD,...]
// Runs the inconsistency checker ("00" is the opening check): one line per
// check and per module, then the closing message. Exit 0 without errors, 1
// with errors, 2 refused or failed, 130 interrupted.
int verificarCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaVerificar; // help, beside the command

} // namespace vestra::cli
