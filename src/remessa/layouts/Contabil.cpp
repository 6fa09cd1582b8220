// Accounting files I: chart, monthly movement, journal and revenue.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerContabil(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
