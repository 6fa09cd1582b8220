#include "cli/FolhaCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int folhaCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: folha\n";
    return 2;
}

} // namespace vestra::cli
