#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli situacao [--ano AAAA] [--entidade NNN] [--formato texto|csv|json]
// The delivery board: one row per entity and period with what was done and
// its status; with --entidade, what to fix first in the periods with errors.
int situacaoCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaSituacao; // help, beside the command

} // namespace vestra::cli
