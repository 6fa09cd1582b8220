/*
 * Registers the three law windows with the main window. Each key ("SbLeiAto", "SbLeiDiaria",
 * "SbLeiDiversa") is paired with a factory lambda, and the `mdi` flag is passed as false for all
 * three. Each lambda builds its dialog on the main window's data module and parents it to the main
 * window.
 */
#include "shell/ui/JanelasModulos.h"
#include "maintenance/ui/LeiAtoJanela.h"
#include "maintenance/ui/LeiDiariasJanela.h"
#include "maintenance/ui/LeisDiversasJanela.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasLeis(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbLeiAto"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLeiAto(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLeiDiaria"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLeiDiarias(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLeiDiversa"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLeisDiversas(p.dm(), &p); }, /*mdi*/ false);
}

} // namespace vestra
