#pragma once
// Accounting files III and IV: the agreement files are declared in their own
// source and registered with the debt family.

namespace vestra::remessa {

class LayoutRegistry;

// Agreements (Convênios): their files and the check the inconsistency checker
// runs for them. Called by registerContabilDivida.
void registerContabilConvenio(LayoutRegistry& registry);

} // namespace vestra::remessa
