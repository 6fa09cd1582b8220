#pragma once

namespace vestra::ui { class TFrmPrincipalVestra; }

namespace vestra {

// Each module registers the windows it brings with the main window, under the
// names of the buttons that open them.
void registrarJanelasLeis(ui::TFrmPrincipalVestra& principal);        // laws and acts
void registrarJanelasSequencias(ui::TFrmPrincipalVestra& principal);  // chronological sequences
void registrarJanelasConsistencia(ui::TFrmPrincipalVestra& principal); // inconsistency checker

} // namespace vestra
