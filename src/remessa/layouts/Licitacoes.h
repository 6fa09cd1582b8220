#pragma once
#include <QString>

namespace vestra::db { class Row; }

namespace vestra::remessa {

class RowContext;

// Per-row validation routines of the procurement module. Each logs the court
// rules the row breaks and answers true when it logged anything; the row is
// written all the same.
bool SituacaoLicitacao_MSG(const db::Row& row, RowContext& ctx);
bool LicitacaoXFuncionalProgramatica_MSG(const db::Row& row, RowContext& ctx);
bool MapaEditalLicitacao_MSG(const db::Row& row, RowContext& ctx);
bool PublicacaoEditalLicitacao_MSG(const db::Row& row, RowContext& ctx);
bool PublicacaoEditalLicitacaoMural_MSG(const db::Row& row, RowContext& ctx);

// The procurement notice of the daily remessa ("Licitacao"): a row with
// NUM_PROCESSO, CLASSIF_OBJETO, REGIME_EXEC, MODALI, NATUREZA, DTEDITAL,
// DTABERTURA, PROCLIC and LICIT.
bool Licitacao_MSG(const db::Row& row, RowContext& ctx);

// Whole-file check of the winners: every lot number of the classified
// proposals the winners' file would carry must be a whole number (the file
// casts it). Logs each offending lot; true when it logged. Registered in the
// check registry for "VencedorLicitacao" (the file then stays empty).
bool VencedorLicitacao_INCON(RowContext& ctx);

// The court's units of measure ("1".."13" and "999").

} // namespace vestra::remessa
