#pragma once

namespace vestra::db { class Row; }

namespace vestra::remessa {

class RowContext;

// Validation routines of the public works module. Each logs the court rules
// broken and answers true when it logged anything; the line is written all
// the same.
bool AssociacaoIntervencaoAnterior_MSG(const db::Row& row, RowContext& ctx);
bool Intervencao_MSG(const db::Row& row, RowContext& ctx);
bool Acompanhamento_MSG(const db::Row& row, RowContext& ctx);

// Whole-month check of the technical responsible: every construction work of
// the month (entity `run.IDPESSOA`, month `run.mes`, year `run.Mexer`) needs
// an inspector with CPF and CREA. Its answer is the error mark of the
// ResponsabilidadeTecnica file, whatever the file's own lines; the
// inconsistency checker runs it through the check registry.
bool ResponsabilidadeTecnica_MSG(RowContext& ctx);

} // namespace vestra::remessa
