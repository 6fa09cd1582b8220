#include "cli/RapCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int rapCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: rap\n";
    return 2;
}

} // namespace vestra::cli
