#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasSequencias(ui::TFrmPrincipalVestra&) {}

} // namespace vestra
