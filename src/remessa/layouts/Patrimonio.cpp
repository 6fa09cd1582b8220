// Assets, internal control, payroll and tax modules.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerPatrimonio(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
