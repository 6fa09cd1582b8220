#include "cli/PessoasCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int pessoasCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: pessoas\n";
    return 2;
}

} // namespace vestra::cli
