#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// vestra-cli pacote --entidade NNN --mes MM [--remessa mensal|abertura|encerramento|reenvio-licitacao]
//                   [--pasta DIR] [--mesmo-com-erros]
// Packs the period's files as generated, with their manifest, into one zip
// beside the period folder. Exit 0 written, 2 refused or failed.
int pacoteCommand(CliEnv& env);
extern const ajuda::Ajuda ajudaPacote; // help, beside the command

} // namespace vestra::cli
