#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli trava listar
// vestra-cli trava definir --entidade NNN --mes MM [--confirmar]
// Lists the sequence-update locks, or sets one ("00" clears it). Moving a
// lock later (or setting a first one) asks first: without --confirmar the
// question is printed, nothing changes and the exit code is 2.
int travaCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaTrava; // help, beside the command

} // namespace vestra::cli
