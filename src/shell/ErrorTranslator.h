#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace vestra::db { class DbError; }

namespace vestra::shell {

// Turns errors into the Portuguese messages the users know. Two sets of rules:
// the application exception handler (every error no code caught) and
// Tratar_Erro (errors of maintenance windows while storing rows). Both are pure
// here: they say what to show and what the caller must do next; the caller
// shows the message box (GUI) or prints it (CLI), reconnects, ends the program,
// or reads the database and calls back where a rule depends on database values.

enum class MessageIcon { None, Information, Warning, Error };

enum class ErrorAction {
    Show,                // show the message
    ShowNothing,         // nothing is shown
    Reconnect,           // show, then close and reopen the main connection
    EndProgram,          // show, then end the program
    ReadMaintenanceLock, // read CADCLI's lock columns, then call mensagemBloqueio
    ReadDetailConfig,    // read CONFIG_KOVA's detailing switches, then call mensagemDetalheDesconto
};

struct Translation {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    ErrorAction action = ErrorAction::Show;
};

// ---- application exception handler ----------------------------------------

enum class ErrorKind {
    InterBaseClient, // error of the client library with its error code
    Dataset,         // error of the data-access layer, known by its message
    Conversion,      // text to date or number conversion
    AccessViolation, // memory access violation
    Other,
};

struct AppError {
    ErrorKind kind = ErrorKind::Other;
    QString message;
    long code = 0; // InterBaseClient only
};

Translation traduzirExcecao(const AppError& error);

// Rule 1 alone: the text for a client-library error code, or nothing when the
// code is not one the users get a message for.
std::optional<QString> textoCodigoCliente(long code, const QString& message);

// Database errors met outside the windows (the command line, batch runs). A
// known error code gets its text; any other code is shown as a general error
// ("O seguinte erro ocorreu...") instead of nothing, since a batch run that
// fails must always say why.
Translation traduzirDbError(const db::DbError& error);

struct UserMessage {
    QString caption;
    QString text;
};

UserMessage mensagemUsuario(const db::DbError& error);
// Any exception: database errors as above; others by the general rule.
UserMessage mensagemUsuario(const std::exception& error);

// ---- Tratar_Erro ------------------------------------------------------------

// Upper case as Tratar_Erro compares: only the letters a to z change.
QString maiusculasAscii(const QString& text);

// The messages Tratar_Erro shows for one error, in order. Entries whose action is
// ReadDetailConfig or ReadMaintenanceLock are placeholders for the steps that
// need database values; `concluirTratarErro` replaces them.
struct TratarErroPlano {
    QString mensagem;
    std::vector<Translation> passos;
};

TratarErroPlano planoTratarErro(const QString& mensagem);

// Step 1 once CONFIG_KOVA was read: VALOR of parameters RECEITA_DETALHE and
// CTA_PAG_DESCO of module CONTAS. A message only when either is "N".
std::optional<Translation> mensagemDetalheDesconto(const QString& receitaDetalhe, const QString& ctaPagDesco,
                                                   const QString& mensagem);

// Step 8 once CADCLI was read (BLOQBANCO, BLOQNOME, BLOQMSG).
Translation mensagemBloqueio(const QString& bloqBanco, const QString& bloqNome, const QString& bloqMsg,
                             const QString& mensagem);

struct ConfigDetalhe {
    QString receitaDetalhe;
    QString ctaPagDesco;
};
struct BloqueioBanco {
    QString bloqBanco;
    QString bloqNome;
    QString bloqMsg;
};

// Resolves the placeholders with what the caller read (nothing when the read
// failed: that step then shows nothing) and adds the closing "Ocorreram
// Problemas..." when no step showed a message.
std::vector<Translation> concluirTratarErro(const TratarErroPlano& plano, const std::optional<ConfigDetalhe>& detalhe,
                                            const std::optional<BloqueioBanco>& bloqueio);

// The whole of Tratar_Erro with the two database reads supplied as functions
// (either may be empty, return nothing or throw: the step then shows nothing).
struct TratarErroLeitores {
    std::function<std::optional<ConfigDetalhe>()> lerConfigDetalhe;
    std::function<std::optional<BloqueioBanco>()> lerBloqueio;
};

std::vector<Translation> Tratar_Erro(const QString& mensagem, const TratarErroLeitores& leitores = {});

} // namespace vestra::shell
