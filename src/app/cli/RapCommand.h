#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int rapCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaRap; // help, beside the command

} // namespace vestra::cli
