#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int diarioCommand(CliEnv& env);

} // namespace vestra::cli
