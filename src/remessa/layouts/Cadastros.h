#pragma once
#include <QString>

namespace vestra::db { class Row; }

namespace vestra::remessa {

class LayoutRegistry;
class RowContext;

// The twelve files of the registry module ("TABELAS CADASTRAIS"): people,
// laws and acts, other documents of people, secretaries and their removal,
// official publication bodies, and the module responsibles with their removal.
void registerCadastros(LayoutRegistry& registry);

// Per-row validation routines of the module. Each logs the court rules the
// row breaks and answers true when it logged anything; the row is written all
// the same.
bool PessoaAM_MSG(const db::Row& row, RowContext& ctx);
bool LeiAto_MSG(const db::Row& row, RowContext& ctx);
bool CadastroSecretario_MSG(const db::Row& row, RowContext& ctx);
bool ResponsavelModulo_MSG(const db::Row& row, RowContext& ctx);

// Whole-registry checks of the inconsistency checker.
bool LeiAto_MSG_2(RowContext& ctx);
bool CadastroSecretario_MSG_2(RowContext& ctx);

} // namespace vestra::remessa
