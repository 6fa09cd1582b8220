#pragma once
#include "demo/DemoBuilder.h"
#include <QString>

namespace vestra::test {

// A complete local installation (KOVA.INI and the three databases with the
// stand-in schema) with no rows at all, in `pasta`. Tests add the rows they need.
inline demo::DemoResult instalacaoVazia(const QString& pasta)
{
    demo::DemoOptions o;
    o.pasta = pasta;
    o.semDados = true;
    return demo::buildDemo(o);
}

} // namespace vestra::test
