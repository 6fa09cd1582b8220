#pragma once
// Building blocks of the daily package's layouts (inside src/daily only).
#include "daily/Diario.h"
#include "maintenance/LeiAtoIndex.h"
#include "remessa/Layout.h"
#include "remessa/layouts/LayoutHelpers.h"

#include <functional>

namespace vestra::daily {

using Consulta = std::function<remessa::LayoutQuery(const remessa::RunContext&, const ContextoDiario&)>;

// A daily layout: the common loop over a query that reads the range of days.
remessa::Layout layoutDiario(const char* nome, Consulta consulta, std::vector<remessa::FieldSpec> campos);

// A constant field, written as is.
remessa::FieldSpec constante(const char* texto);
// The exercise year ("N", 4).
remessa::FieldSpec exercicio();

// The law-and-act registry of the run, read once.
const maintenance::LeiAtoChaves& leis(remessa::RowContext& c);

// The range of days on a date column, and the year of the date equal to the
// exercise: " AND <col> >= ? AND <col> <= ? AND EXTRACT(YEAR FROM <col>) = ?"
// with its three values appended to `params`.
QString intervaloDoAno(const char* coluna, const remessa::RunContext& run, const ContextoDiario& d, QVariantList& params);

void registrarPlanejamentoDiario(remessa::LayoutRegistry& registry);

} // namespace vestra::daily
