/*
 * Finds an option's rebuild in a map merged once, on first use, from the three areas; emplace
 * keeps the earlier area's entry for a duplicate option.
 */
#include "sequences/TabelasEventos.h"

namespace vestra::sequences {

const RotinaTabela* rotinaTabela(Opcao opcao)
{
    static const TabelasEventos todas = [] {
        TabelasEventos t;
        for (auto&& area : {tabelasContabeis(), tabelasTesouraria(), tabelasPlanejamento()})
            for (const auto& [id, rotina] : area)
                t.emplace(id, rotina);
        return t;
    }();
    const auto it = todas.find(opcao);
    return it == todas.end() ? nullptr : &it->second;
}

} // namespace vestra::sequences
