#include "sequences/TabelasEventos.h"

namespace vestra::sequences {

TabelasEventos tabelasContabeis()
{
    return {};
}

} // namespace vestra::sequences
