// Procurement module, with the resend of selected procurements.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerLicitacoes(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
