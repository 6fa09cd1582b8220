#include "shell/ui/JanelasModulos.h"
#include "maintenance/ui/EntidadeJanela.h"
#include "maintenance/ui/EnvioJanela.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasEnvio(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("BtnEnvioTCE"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmEnvio(p.dm()); },
        /*mdi*/ true);
    // "Entidades" of the menu and of the second tab open the same window.
    principal.registrarJanela(
        QStringLiteral("SmEntidades"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmEntidade(p.dm()); },
        /*mdi*/ true);
}

} // namespace vestra
