/*
 * Registers the key "SbRelacFonte" with the main window, with a factory that builds the
 * source-relating window on the shell's data module.
 */
#include "maintenance/ui/RelacionarFonteJanela.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasFontes(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbRelacFonte"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmRelacionarFonte(p.dm(), &p); }, /*mdi*/ false);
}

} // namespace vestra
