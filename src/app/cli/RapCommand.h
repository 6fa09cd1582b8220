#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int rapCommand(CliEnv& env);

} // namespace vestra::cli
