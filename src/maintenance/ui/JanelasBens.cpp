#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasBens(ui::TFrmPrincipalVestra& principal)
{
    (void)principal;
}

} // namespace vestra
