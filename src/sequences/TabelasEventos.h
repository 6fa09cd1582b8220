#pragma once
#include "sequences/NumeracaoNoLugar.h"
#include <QString>
#include <functional>
#include <map>

namespace vestra::sequences {

// Options that rebuild one of the program's event tables (an Opcao whose tipo
// is Tabela). Each area keeps its rebuilds in a source of its own and hands
// them over here; an option without a rebuild is reported as not implemented.
//
// A rebuild runs in one transaction, committed at its end together with its
// PR_SEQGERENCIA row; it throws LacunaSequencia on a gap, RecusaOpcao when a
// prerequisite is missing and db::DbError on a database error, and in every
// one of those cases nothing of it stays written.

// A prerequisite of the option is missing: the user gets `texto` in an
// "Aviso"; `abortar` stops the run (the options after it do not run), else
// the run goes on with the next option. Either way the error flag is set.
struct RecusaOpcao {
    QString texto;
    bool abortar = false;
};

using RotinaTabela = std::function<ResultadoOpcao(ContextoNumeracao&)>;
using TabelasEventos = std::map<Opcao, RotinaTabela>;

TabelasEventos tabelasContabeis();    // payments, liquidations, diary, realizable, deposits, debt
TabelasEventos tabelasTesouraria();   // cash and bank movements, transfers, fuel, collection, reconciliation
TabelasEventos tabelasPlanejamento(); // the plan's movement tables

// The rebuild of `opcao`; nullptr when it is not built.
const RotinaTabela* rotinaTabela(Opcao opcao);

} // namespace vestra::sequences
