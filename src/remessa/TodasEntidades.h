#pragma once
#include "remessa/Run.h"
#include <functional>
#include <vector>

namespace vestra::remessa {

// One entity's part in a generation of every entity.
struct ResultadoEntidade {
    int empresa = 0;
    QString nome;
    bool ignorada = false;      // no court code: not generated, not a failure
    bool naoExecutada = false;  // the run was cancelled before its turn
    RunSummary resumo;
    qint64 duracaoMs = 0;
};

// Generates the remessa of `base` (its kind, month and options; its entity,
// folder and file choice are ignored) for every entity with a court code,
// one after the other, each exactly as if run alone: its own automatic
// folder, its kind's own selection, logs, marks and history record. A
// refused or failed entity does not stop the others; a cancel stops after
// the entity under way, the earlier ones kept. `inicio` is told each
// entity's turn (index from 0, total with a court code, caption).
std::vector<ResultadoEntidade> gerarTodasEntidades(const RunRequest& base, RunObserver& observer, const CancelFlag& cancel,
                                                   const std::function<void(int, int, const QString&)>& inicio = {});

// The summary table shown at the end (entity, outcome, files, errors, time).
QString resumoTodasEntidades(const std::vector<ResultadoEntidade>& resultados);

} // namespace vestra::remessa
