#pragma once

namespace vestra::ui { class TFrmPrincipalVestra; }

namespace vestra {

// Each module registers the windows it brings with the main window, under the
// names of the buttons that open them.
void registrarJanelasLeis(ui::TFrmPrincipalVestra& principal);        // laws and acts
void registrarJanelasSequencias(ui::TFrmPrincipalVestra& principal);  // chronological sequences
void registrarJanelasConsistencia(ui::TFrmPrincipalVestra& principal); // inconsistency checker

void registrarJanelasPessoas(ui::TFrmPrincipalVestra& principal); // people registry
void registrarJanelasDiario(ui::TFrmPrincipalVestra& principal); // daily remessa
void registrarJanelasSeqGerencia(ui::TFrmPrincipalVestra& principal); // sequence manager
void registrarJanelasEnvio(ui::TFrmPrincipalVestra& principal); // sent-data control and entities
void registrarJanelasFontes(ui::TFrmPrincipalVestra& principal); // funding sources and search windows
void registrarJanelasBens(ui::TFrmPrincipalVestra& principal); // asset relationships, plan code tables and action review
void registrarJanelasAjustes(ui::TFrmPrincipalVestra& principal); // publication bodies, procurement adjustments, payroll by commitment, document fixes
void registrarJanelasSituacao(ui::TFrmPrincipalVestra& principal); // delivery board

} // namespace vestra
