#include "cli/SeqGerenciaCommand.h"

#include "cli/Commands.h"

namespace vestra::cli {

int seqgerenciaCommand(CliEnv& env)
{
    env.err << "Comando ainda não implementado: seqgerencia\n";
    return 2;
}

} // namespace vestra::cli
