#pragma once
#include <atomic>
#include <stdexcept>

namespace Firebird {
class IAttachment;
}

namespace vestra::db {

// Ctrl+C and SIGTERM for the command-line program. The Firebird client
// library reacts to these signals on its own by shutting every attachment
// down under the running work, which then fails with "connection shutdown"
// instead of stopping cleanly. The program owns the signals instead: the
// library's shutdown on a signal is refused, and the signal only raises the
// interruption flag, which the long commands read as their cancel.
//
// Once the flag is up no transaction commits any more (Transaction::commit
// rolls back and throws Interrompido), so whatever was under way when the
// signal came leaves nothing behind.

// Installs the handlers for SIGINT and SIGTERM and refuses the client
// library's shutdown on a signal. Idempotent. It also starts a watcher that,
// once the flag is up, cancels the statement every open connection is
// running: a long query or update stops at once instead of when it ends.
void instalarInterrupcao();

// The process-wide interruption flag (also usable as a run's cancel flag).
std::atomic<bool>& flagInterrupcao();
inline bool interrompido() { return flagInterrupcao().load(); }

// The open connections the watcher cancels (kept by Attachment).
void registrarConexao(Firebird::IAttachment* att);
void esquecerConexao(Firebird::IAttachment* att);

// Cancels the statement the connection is running now, from any thread (a
// window's cancel button); the statement fails with "operation was
// cancelled". Nothing running on it: nothing happens.
void cancelarOperacao(Firebird::IAttachment* att);

// Thrown by a commit refused because the process was interrupted.
struct Interrompido : std::runtime_error {
    Interrompido() : std::runtime_error("Progresso Cancelado") {}
};

} // namespace vestra::db
