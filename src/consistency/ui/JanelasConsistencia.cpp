/*
 * Registers the inconsistency-check dialog under key SbIncons, built on the main window's data
 * module and opened outside the MDI area.
 */
#include "consistency/ui/Inconsistencia.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasConsistencia(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbIncons"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmInconsistencia(p.dm()); },
        /*mdi*/ false);
}

} // namespace vestra
