#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSeqGerencia(ui::TFrmPrincipalVestra& principal)
{
    (void)principal;
}

} // namespace vestra
