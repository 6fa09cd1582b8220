#include "sequences/TabelasEventos.h"

namespace vestra::sequences {

TabelasEventos tabelasPlanejamento()
{
    return {};
}

} // namespace vestra::sequences
