// Planning: the plan's programs, indicators, actions, correlations, evaluations and projections.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerPlanejamentoPPA(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
