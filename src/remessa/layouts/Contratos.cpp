// Contracts module.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerContratos(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
