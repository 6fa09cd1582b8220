#include "maintenance/ui/TFrmChequeOP.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "maintenance/ui/TFrmLiqRP.h"
#include "maintenance/ui/TFrmReceitas.h"
#include "maintenance/ui/TFrmTransferencia.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

// The searches these windows open (commitments, suppliers, budget lines,
// people) are left unset here: their keys and buttons do nothing until the
// search windows are plugged in.
void registrarJanelasAjustes(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbFolhaEmpenho"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmFolhaEmpenho(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("btnliquidacao"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLiqRP(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbTransf"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmTransferencia(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbOP"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmChequeOP(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbRec"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmReceitas(p.dm(), &p); }, /*mdi*/ false);
}

} // namespace vestra
