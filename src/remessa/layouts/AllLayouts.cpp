#include "remessa/layouts/AllLayouts.h"

#include "remessa/Layout.h"
#include "remessa/layouts/Cadastros.h"

namespace vestra::remessa {

void registerAllLayouts(LayoutRegistry& registry)
{
    // Families add one line each as their layouts are built.
    registerCadastros(registry);
    (void)registry;
}

} // namespace vestra::remessa
