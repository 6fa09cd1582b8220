#pragma once
#include "maintenance/ui/TFrmSelecLicitacao.h"

namespace vestra::ui {

// "ENVIAR LICITAÇÕES EM MÊS DIFERENTE DA DATA DO EDITAL": the send month
// typed in ENVIOTCE, checked and stored at once ("00" sends the procurement
// in the opening remessa).
class TFrmLicitacaoEnvioMes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacaoEnvioMes(shell::DataModule& dm, QWidget* parent = nullptr);
    ListaLicitacoes* lista() const { return m_lista; }
    void definirEnvio(int row, const QString& valor);

private:
    shell::DataModule& m_dm;
    ListaLicitacoes* m_lista;
};

} // namespace vestra::ui
