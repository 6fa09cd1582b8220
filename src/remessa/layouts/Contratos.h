#pragma once
#include <QString>

namespace vestra::db { class Row; }

namespace vestra::remessa {

class RowContext;

// Validation routines of the contracts module. Each logs the court rules the
// line breaks and answers true when it logged anything; the line is written
// all the same.
bool Contrato_MSG(const db::Row& row, RowContext& ctx);
// A party whose (document kind, document) the people registry does not hold.
bool ParteContrato_MSG(const db::Row& row, RowContext& ctx);
// Logged under "AditivoContrato" for all the addendum files.
bool AditivoContrato_MSG(const db::Row& row, RowContext& ctx);
bool PublicacaoContrato_MSG(const db::Row& row, RowContext& ctx);
bool PublicacaoAditivoContrato_MSG(const db::Row& row, RowContext& ctx);

// TIPO of an ordinary addendum (history code other than '98'): the first
// pattern of the upper-cased history text that matches, else the history
// code itself when the court knows it ('1' to '11', '99'), else '99'.
QString tipoAditivoPorHistorico(const QString& historico, const QString& codigo);

} // namespace vestra::remessa
