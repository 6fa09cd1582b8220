#pragma once

namespace vestra::remessa {

class LayoutRegistry;

// Every family of layouts registers its layouts here, one call per family.
void registerAllLayouts(LayoutRegistry& registry);

// One function per family, each in its own source under layouts/; it adds the
// family's layouts and its whole-file and month-total checks.
void registerCadastros(LayoutRegistry& registry); // Registry module.
void registerContabil(LayoutRegistry& registry); // Accounting files I: chart, monthly movement, journal and revenue.
void registerContabilEmpenhos(LayoutRegistry& registry); // Accounting files II: commitments, liquidations, payments and per diem.
void registerContabilDivida(LayoutRegistry& registry); // Accounting files III and IV: debt, realizable assets, deposits, transfers, empty files and agreements.
void registerPlanejamentoPPA(LayoutRegistry& registry); // Planning: the plan's programs, indicators, actions, correlations, evaluations and projections.
void registerPlanejamentoLDO(LayoutRegistry& registry); // Planning: guidelines-law annexes, budget structure, forecasts, alterations and schedule.
void registerLicitacoes(LayoutRegistry& registry); // Procurement module, with the resend of selected procurements.
void registerTesouraria(LayoutRegistry& registry); // Treasury module.
void registerObras(LayoutRegistry& registry); // Public works module.
void registerContratos(LayoutRegistry& registry); // Contracts module.
void registerPatrimonio(LayoutRegistry& registry); // Assets, internal control, payroll and tax modules.

} // namespace vestra::remessa
