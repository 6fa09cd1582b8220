/*
 * Registers the key "SbPessoaAM" with the main window, with a factory for the person window; this
 * is the one registration here passing `mdi` as true.
 */
#include "shell/ui/JanelasModulos.h"
#include "maintenance/ui/PessoaAMJanela.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasPessoas(ui::TFrmPrincipalVestra& principal)
{
    principal.registrarJanela(
        QStringLiteral("SbPessoaAM"), [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmPessoaAM(p.dm(), &p); },
        /*mdi*/ true);
}

} // namespace vestra
