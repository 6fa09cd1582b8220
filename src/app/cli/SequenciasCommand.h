#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli sequencias --entidade NNN --mes MM [--remessa mensal|abertura|encerramento]
//                       (--opcoes NOME,NOME... | --todas)
// Runs the chronological sequence updater for one entity and month. Exit 0 when
// every selected option ran, 2 on a refusal, a gap or a database error.
int sequenciasCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaSequencias; // help, beside the command

} // namespace vestra::cli
