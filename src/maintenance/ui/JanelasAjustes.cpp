#include "maintenance/ui/TFrmChequeOP.h"
#include "maintenance/ui/TFrmCorrigirParecerLicitacao.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "maintenance/ui/TFrmLicitacaoEnvioMes.h"
#include "maintenance/ui/TFrmLicitacaoItemFicha.h"
#include "maintenance/ui/TFrmLicitacaoSitua.h"
#include "maintenance/ui/TFrmLiqRP.h"
#include "maintenance/ui/TFrmOrgaoOficial.h"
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
    principal.registrarJanela(
        QStringLiteral("SbOrgaoOficial"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmOrgaoOficial(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("sbAjustes"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmCorrigirParecerLicitacao(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLicitacaoSitua"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLicitacaoSitua(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLicitacaoFicha"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLicitacaoItemFicha(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbEnvioLic"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLicitacaoEnvioMes(p.dm(), &p); },
        /*mdi*/ false);
}

} // namespace vestra
