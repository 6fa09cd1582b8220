/*
 * Registers six windows with the main window by button name. Every factory parents the new window
 * to the main window and registers it with mdi set to false.
 */
#include "maintenance/ui/TFrmAcao.h"
#include "maintenance/ui/TFrmAcaoApura.h"
#include "maintenance/ui/TFrmAlteraPat.h"
#include "maintenance/ui/TFrmIndicadorExercicioAnterior.h"
#include "maintenance/ui/TFrmRelacMedida.h"
#include "maintenance/ui/TFrmRelacionarTipoBens.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

#include <QDate>

namespace vestra {

void registrarJanelasBens(ui::TFrmPrincipalVestra& principal)
{
    using ui::TFrmPrincipalVestra;
    // The type-of-goods window is built with transferir set to false.
    principal.registrarJanela(
        QStringLiteral("SbTipoBem"),
        [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmRelacionarTipoBens(p.dm(), /*transferir*/ false, &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbAlteraPat"), [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmAlteraPat(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbUnidMedida"), [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmRelacMedida(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbIndExercicioAnterior"),
        [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmIndicadorExercicioAnterior(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbAcao"), [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmAcao(p.dm(), &p); }, /*mdi*/ false);
    // QDate::currentDate() is evaluated inside the factory, so the window gets the date at the
    // moment it is built, not the date of registration.
    principal.registrarJanela(
        QStringLiteral("SbAcaoApura"),
        [](TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmAcaoApura(p.dm(), QDate::currentDate(), &p); },
        /*mdi*/ false);
}

} // namespace vestra
