#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int diarioCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaDiario; // help, beside the command

} // namespace vestra::cli
