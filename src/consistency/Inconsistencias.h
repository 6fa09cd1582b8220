#pragma once
#include "validation/LogModule.h"
#include "validation/LogRecord.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

namespace vestra::shell { class DataModule; }
namespace vestra::remessa { class LayoutRegistry; }

namespace vestra::consistency {

// The inconsistency checker: before a remessa is generated, runs module by
// module the court's whole-file checks that the generators do not run (or do
// not run every month), writes what they find to each module's error log and
// reports one status per module. It writes nothing to the database.
//
// The checks themselves live in the one check registry of the layouts
// (LayoutRegistry::checks), declared by the family that owns each file. This
// table only says which of them the checker runs, in which order and when; a
// check whose family is not built yet is reported as not implemented.

// When a check of the table runs.
enum class Quando {
    Sempre,
    NaoAbertura,          // not in the opening check ("00")
    Abertura,             // only in the opening check
    Executivo,            // only for an entity of kind "1"
    ExecutivoAbertura,    // kind "1" and opening
    ExecutivoNaoAbertura, // kind "1" and not opening
    Desde2014,            // exercise year 2014 or later
};

struct ItemVerificacao {
    validation::LogModule modulo;
    QString rotina;       // name of the check in the registry
    Quando quando;
};

// The seven modules in the order they run, with the status row's caption.
struct ModuloVerificacao {
    validation::LogModule modulo;
    QString caixa;        // check box caption: "Planejamento", "Cadastrais", ...
    QString legenda;      // status row: "Módulo Planejamento", ...
};
const std::vector<ModuloVerificacao>& modulosVerificacao();
// The thirty checks, module by module, in the order they run.
const std::vector<ItemVerificacao>& tabelaVerificacao();

struct PedidoVerificacao {
    int empresa = 0;                         // local entity code
    QString mes;                             // "00" (opening) or "01".."12"
    std::vector<validation::LogModule> modulos; // empty = all seven
    const remessa::LayoutRegistry* checks = nullptr; // nullptr = every check built into the program
};

enum class StatusCheck { SemErros, ErrosEncontrados, NaoImplementado, NaoSeAplica };

struct ResultadoCheck {
    QString rotina;
    StatusCheck status;
};

struct ResultadoModulo {
    validation::LogModule modulo;
    QString legenda;
    bool erros = false;           // icon 0 "Erros Encontrados", else 1 "Sem Erros"
    std::vector<ResultadoCheck> checks;
};

struct Mensagem {
    enum class Icone { Informacao, Aviso, Erro };
    QString titulo;
    QString texto;
    Icone icone = Icone::Informacao;
};

struct ResultadoVerificacao {
    bool recusado = false;        // refused before any check ran
    bool falhou = false;          // a database error stopped the run
    bool cancelado = false;
    bool erros = false;           // a module whose log was saved found errors
    std::vector<ResultadoModulo> modulos; // modules that finished (log saved), in run order
    std::vector<Mensagem> mensagens;      // what the user is told at the end, in order
};

// Reports while it runs (from the thread that runs it).
class VerificacaoObserver {
public:
    virtual ~VerificacaoObserver() = default;
    virtual void checkIniciado(const QString& /*rotina*/) {}
    virtual void moduloConcluido(const ResultadoModulo& /*modulo*/) {}
    virtual void registro(const validation::LogRecord& /*registro*/) {}
};

// One "&Verificar". Cancel is tested between every two checks; a module left
// unfinished keeps its previous log file.
ResultadoVerificacao verificar(shell::DataModule& dm, const PedidoVerificacao& pedido, VerificacaoObserver& observer,
                               const std::atomic<bool>& cancelar);

} // namespace vestra::consistency
