// Accounting files III and IV: debt, realizable assets, deposits, transfers, empty files and agreements.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerContabilDivida(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
