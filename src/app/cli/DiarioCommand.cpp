#include "cli/DiarioCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int diarioCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: diario\n";
    return 2;
}

} // namespace vestra::cli
