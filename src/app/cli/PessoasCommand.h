#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int pessoasCommand(CliEnv& env);

} // namespace vestra::cli
