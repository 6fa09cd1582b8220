#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasDiario(ui::TFrmPrincipalVestra& principal)
{
    (void)principal;
}

} // namespace vestra
