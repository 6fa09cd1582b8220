/*
 * Fills the given layout registry by calling each family's registration once, in the order listed,
 * starting with the registry module and ending with the assets family.
 */
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"

namespace vestra::remessa {

void registerAllLayouts(LayoutRegistry& registry)
{
    registerCadastros(registry);
    registerContabil(registry);
    registerContabilEmpenhos(registry);
    registerContabilDivida(registry);
    registerPlanejamentoPPA(registry);
    registerPlanejamentoLDO(registry);
    registerLicitacoes(registry);
    registerTesouraria(registry);
    registerObras(registry);
    registerContratos(registry);
    registerPatrimonio(registry);
}

} // namespace vestra::remessa
