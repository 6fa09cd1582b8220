#include "cli/EnviadosCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int enviadosCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: enviados\n";
    return 2;
}

} // namespace vestra::cli
