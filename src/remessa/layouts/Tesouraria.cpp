// Treasury module.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerTesouraria(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
