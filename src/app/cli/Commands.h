#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

int infoCommand(CliEnv& env);
int demoCommand(CliEnv& env);
int gerarCommand(CliEnv& env);
int fetchCommand(CliEnv& env); // benchmark baseline, not listed in the usage

// Each command's help, defined beside the command.
extern const ajuda::Ajuda ajudaInfo;
extern const ajuda::Ajuda ajudaDemo;
extern const ajuda::Ajuda ajudaGerar;

// Opens the INI named by --ini for a command that needs the database: prints
// the system's message and answers false when it is missing or unusable.
bool checkIni(CliEnv& env);

} // namespace vestra::cli

#if __has_include("cli/LogCommand.h")
#include "cli/LogCommand.h"
#endif

#include "cli/SequenciasCommand.h"
#include "cli/LeisCommand.h"
#include "cli/VerificarCommand.h"
#include "cli/TravaCommand.h"
#include "cli/PessoasCommand.h"
#include "cli/DiarioCommand.h"
#include "cli/SeqGerenciaCommand.h"
#include "cli/EnviadosCommand.h"
#include "cli/FolhaCommand.h"
#include "cli/RapCommand.h"
#include "cli/PacoteCommand.h"
