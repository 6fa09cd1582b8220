#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

namespace vestra {

void registrarJanelasLeis(ui::TFrmPrincipalVestra&) {}

} // namespace vestra
