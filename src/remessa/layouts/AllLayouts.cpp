#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"

namespace vestra::remessa {

void registerAllLayouts(LayoutRegistry& registry)
{
    // Families add one line each as their layouts are built.
    (void)registry;
}

} // namespace vestra::remessa
