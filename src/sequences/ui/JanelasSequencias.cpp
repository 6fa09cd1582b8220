#include "sequences/ui/AtualizaViewliq.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSequencias(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbAtualizaViewliq"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmAtualizaViewliq(p.dm()); },
        /*mdi*/ false);
}

} // namespace vestra
