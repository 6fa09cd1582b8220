#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli leis atualizar
//     Refreshes the laws-and-acts registry from the accounting product and the
//     per-diem laws file; prints how many acts were added and updated.
// vestra-cli leis listar [--enviados S|N]
//     Lists the registry, optionally only the acts sent (S) or not sent (N).
int leisCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaLeis; // help, beside the command

} // namespace vestra::cli
