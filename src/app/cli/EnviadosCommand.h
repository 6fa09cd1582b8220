#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int enviadosCommand(CliEnv& env);

} // namespace vestra::cli
