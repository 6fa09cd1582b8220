#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli validar --pasta DIR [--formato texto|json] [--diario]
// Reads every file of a remessa folder back against its layout's declared
// fields. Exit code 0 when every line conforms, 1 when some does not, 2 when
// the folder cannot be read.
int validarCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaValidar; // help, beside the command

} // namespace vestra::cli
