#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int seqgerenciaCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaSeqGerencia; // help, beside the command

} // namespace vestra::cli
