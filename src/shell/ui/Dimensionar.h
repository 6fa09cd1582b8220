#pragma once

class QWidget;

namespace vestra::ui {

// Grows a window that has just been shown so that its grids show their
// columns whole (each sized to its content, none wider than a third of the
// screen) and some ten rows, within the screen's free area, and centres it
// again. A window that already shows all of that is left as it is.
void ajustarAoConteudo(QWidget* janela);

} // namespace vestra::ui
