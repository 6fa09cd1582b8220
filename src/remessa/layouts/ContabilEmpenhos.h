#pragma once
// Accounting files II (commitments, liquidations, payments and per diem): the
// small rules its files and checks share with the rest of the system.
#include "db/Decimal.h"

#include <QString>
#include <optional>

namespace vestra::remessa {

// An amount as the month-total checks show it: thousands separated by ".",
// decimal comma, two decimals ("1.234.567,80", "-0,50").
QString formatoMoeda(const db::Decimal& valor);

// The registry key of a concession act: the leading digits of the fiscal
// document's number, as the laws refresh stores them ("123/2017" is 123);
// nothing when the number does not begin with a digit.
std::optional<qint64> chaveAto(const QString& numdoc);

// The court's document type of a liquidation sent without documents of its
// own, from its commitment's type, element and economic category and the
// liquidation's document text (first match wins).
QString tipoDocumentoLiquidacao(const QString& tpem, const QString& elemento, const QString& catec, const QString& doc);

// Court tables of liquidation items: the accepted pairs of expense category
// and object, and the accepted units of measure. Codes compare as stored.
bool categoriaObjetoTCE(const QString& categoria, const QString& objeto);

// What the user is told when the per-diem laws file is missing: the first
// line alone is the log's description; the whole text (first line, CR, where
// to fill the laws in) is the message a front end shows.
QString textoSemLeiDiarias();
QString mensagemSemLeiDiarias();

} // namespace vestra::remessa
