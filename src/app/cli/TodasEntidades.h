#pragma once
#include "cli/CliCommand.h"

namespace vestra::cli {

// "--entidade todas": true when the arguments ask for every entity.
bool pedeTodasEntidades(const QStringList& args);

// Runs `fn` once per entity with a court code, one after the other, each with
// the arguments it would get run alone (--entidade NNN), and prints one
// summary table at the end (entity, outcome, files, errors, time). An entity
// without a court code is skipped and listed; a refused or failed entity does
// not stop the others; Ctrl+C stops after the entity under way has been
// cancelled, the earlier ones kept. Returns the worst exit code of them.
int executarTodasEntidades(CliEnv& env, CommandFn fn, const QString& comando);

} // namespace vestra::cli
