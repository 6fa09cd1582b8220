/*
 * Registers the remessa situation board with the main window under the key "SbSituacao", as an MDI
 * window built by a factory from the main window's data module.
 */
#include "remessa/ui/SituacaoRemessas.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSituacao(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbSituacao"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmSituacaoRemessas(p.dm()); },
        /*mdi*/ true);
}

} // namespace vestra
