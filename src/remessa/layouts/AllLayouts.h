#pragma once

namespace vestra::remessa {

class LayoutRegistry;

// Every family of layouts registers its layouts here, one call per family.
void registerAllLayouts(LayoutRegistry& registry);

} // namespace vestra::remessa
