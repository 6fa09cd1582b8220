#pragma once
// Validation routines of the guidelines-law and budget files, for the daily
// remessa and the tests; whole-file checks and reconciliations are reached
// through the check registry.
#include "db/Decimal.h"
#include "db/Row.h"
#include "remessa/Layout.h"

#include <QString>

namespace vestra::remessa {

// An amount on Brazilian settings with thousands separators and two
// decimals: 1234567.8 gives "1.234.567,80", -12.3 "-12,30", 0 "0,00".
QString formatarValorBR(const db::Decimal& valor);

bool RiscosFiscaisLDO_MSG(const db::Row& r, RowContext& c);
bool RenunciaReceitaLDO_MSG(const db::Row& r, const db::Decimal& valor, RowContext& c);
bool PlanoDespOrcamentaria_MSG(const db::Row& r, RowContext& c);
bool ConsolidacaoLOA_MSG(const db::Row& r, RowContext& c);
bool PrevisaoInicialDespesa_MSG(const db::Row& r, RowContext& c);
bool AtoAlteracaoOrcamentaria_MSG(const db::Row& r, RowContext& c);
bool LeiCreditoAdicional_MSG(const db::Row& r, RowContext& c);
bool PrevisaoAtualizadaReceita_MSG(const db::Row& r, RowContext& c);
bool ProgramacaoFinanceira_MSG_2(const QString& fonte, RowContext& c);
bool ProgramacaoFinanceira_MSG_2(const db::Row& r, RowContext& c);

} // namespace vestra::remessa
