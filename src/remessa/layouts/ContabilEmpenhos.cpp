// Accounting files II: commitments, liquidations, payments and per diem.
#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

namespace vestra::remessa {

void registerContabilEmpenhos(LayoutRegistry& registry)
{
    (void)registry;
}

} // namespace vestra::remessa
