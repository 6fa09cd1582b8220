#pragma once
#include "maintenance/ui/TFrmSelecLicitacao.h"

namespace vestra::ui {

// "LICITAÇÕES DE EXERCÍCIOS ANTERIORES PARA "ABERTURA DE EXERCÍCIO"": a click
// on the send mark switches it between "00" (ticked) and empty and stores it.
class TFrmLicitacaoSitua : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacaoSitua(shell::DataModule& dm, QWidget* parent = nullptr);
    ListaLicitacoes* lista() const { return m_lista; }
    void alternar(int row);

private:
    shell::DataModule& m_dm;
    ListaLicitacoes* m_lista;
};

} // namespace vestra::ui
