#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int folhaCommand(CliEnv& env);

} // namespace vestra::cli
