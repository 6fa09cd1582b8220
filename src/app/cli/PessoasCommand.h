#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int pessoasCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaPessoas; // help, beside the command

} // namespace vestra::cli
