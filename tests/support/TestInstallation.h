#pragma once
#include "demo/DemoBuilder.h"
#include <QString>

namespace vestra::test {

// A complete local installation (KOVA.INI and the three databases with the
// stand-in schema) with no rows at all, in `pasta`. Tests add the rows they
// need. The installation is built once per test program and copied, with its
// paths moved to `pasta`: creating three databases per test would make the
// suite many times slower.
demo::DemoResult instalacaoVazia(const QString& pasta);

// A copy of the installation in folder `raiz` (described by `origem`) in
// `pasta`, with the configuration's paths moved to the copy.
demo::DemoResult copiarInstalacao(const QString& raiz, const demo::DemoResult& origem, const QString& pasta);

} // namespace vestra::test
