#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int enviadosCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaEnviados; // help, beside the command

} // namespace vestra::cli
