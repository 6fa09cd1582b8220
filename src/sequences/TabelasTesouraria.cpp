#include "sequences/TabelasEventos.h"

namespace vestra::sequences {

TabelasEventos tabelasTesouraria()
{
    return {};
}

} // namespace vestra::sequences
