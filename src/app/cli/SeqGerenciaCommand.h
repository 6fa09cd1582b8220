#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int seqgerenciaCommand(CliEnv& env);

} // namespace vestra::cli
