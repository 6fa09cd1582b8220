#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli log --modulo CAD|PLA|CON|LIC|TES|PAT|OBR|CTR|INT|FOL|TRB
//                [--formato texto|csv|json] [--pdf FILE]
// Shows a module's last error log, or writes its report as PDF.
int logCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaLog; // help, beside the command

} // namespace vestra::cli
