#include "sequences/ui/AtualizaViewliq.h"
#include "sequences/ui/Trava.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSequencias(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbAtualizaViewliq"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmAtualizaViewliq(p.dm()); },
        /*mdi*/ false);
    // "Trava Atu. Seq." and "Trava   Sistema" open the same window.
    principal.registrarJanela(
        QStringLiteral("SbTrava"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmTrava(p.dm()); },
        /*mdi*/ false);
}

} // namespace vestra
