// Planning: guidelines-law annexes, budget structure, forecasts, alterations and schedule.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerPlanejamentoLDO(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
