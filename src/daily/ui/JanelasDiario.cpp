/*
 * Registers with the main window a factory, under the key "SbEmp", that builds a TFrmEmpenhosWeb
 * as a non-MDI window.
 */
#include "daily/ui/EmpenhosWeb.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

#include <QCoreApplication>

namespace vestra {

void registrarJanelasDiario(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbEmp"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* {
            // The application directory becomes programDir, where the window looks for its
            // diagnostic switch file.
            return new ui::TFrmEmpenhosWeb(p.dm(), nullptr, QCoreApplication::applicationDirPath());
        },
        /*mdi*/ false);
}

} // namespace vestra
