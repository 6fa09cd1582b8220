/*
 * Registers under "SbSeq" a factory that builds the sequence-management dialog on the main
 * window's data module, outside the MDI area.
 */
#include "sequences/ui/SeqGerencia.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSeqGerencia(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbSeq"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmSeqGerencia(p.dm()); },
        /*mdi*/ false);
}

} // namespace vestra
