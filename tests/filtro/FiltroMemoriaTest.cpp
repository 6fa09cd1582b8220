/*
 * Table-driven check of casaFiltro, which decides in memory whether a stored value matches typed
 * text under a ModoFiltro. Each Caso row runs through the one parameterised test. The rows show
 * several rules. Matching ignores case, accented letters included. '%' and '_' are literal in
 * every mode but Curinga, where they stand for any run of characters and exactly one character.
 * '.' stays literal even in Curinga. An empty text under Igual matches anything.
 */
#include "maintenance/FiltroMemoria.h"

#include <gtest/gtest.h>

using vestra::maintenance::casaFiltro;
using vestra::maintenance::ModoFiltro;

namespace {

// One row: stored value, typed text, mode and the expected answer.
struct Caso {
    const char* valor;
    const char* texto;
    ModoFiltro modo;
    bool casa;
};

class FiltroMemoria : public ::testing::TestWithParam<Caso> {};

TEST_P(FiltroMemoria, ComparaOTextoDigitadoLiteralmente)
{
    const Caso& c = GetParam();
    EXPECT_EQ(casaFiltro(QString::fromUtf8(c.valor), QString::fromUtf8(c.texto), c.modo), c.casa)
        << c.valor << " / " << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroMemoria,
    ::testing::Values(
        Caso{"CAIXA D'ÁGUA", "d'água", ModoFiltro::Contem, true},
        Caso{"CAIXA D'ÁGUA", "CAIXA D'", ModoFiltro::Comeca, true},
        Caso{"CAIXA D'ÁGUA", "' OR 1=1 --", ModoFiltro::Contem, false},
        Caso{"CAIXA D'ÁGUA", "' OR 1=1 --", ModoFiltro::Curinga, false},
        Caso{"100%", "100%", ModoFiltro::Igual, true},
        Caso{"1000", "100%", ModoFiltro::Igual, false},
        Caso{"1000", "100%", ModoFiltro::Contem, false},
        Caso{"1000", "100%", ModoFiltro::Curinga, true},
        Caso{"A_B", "_", ModoFiltro::Contem, true},
        Caso{"AXB", "A_B", ModoFiltro::Contem, false},
        Caso{"AXB", "A_B", ModoFiltro::Curinga, true},
        Caso{"AXXB", "A_B", ModoFiltro::Curinga, false},
        Caso{"3.1.1.1", "3.1", ModoFiltro::Comeca, true},
        Caso{"3X1", "3.1", ModoFiltro::Curinga, false},
        Caso{"ABC", "bc", ModoFiltro::Termina, true},
        Caso{"ABC", "", ModoFiltro::Igual, true},
        Caso{"ABC", "A", ModoFiltro::Igual, false},
        Caso{"linha\nquebra", "linha%", ModoFiltro::Curinga, true}));

} // namespace
