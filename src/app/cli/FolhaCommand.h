#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int folhaCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaFolha; // help, beside the command

} // namespace vestra::cli
