#pragma once
#include "sequences/Trava.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "Trava Atualização de Sequências": the entities with their lock dates; the
// user picks an entity and a month and saves the lock, one entity at a time.
class TFrmTrava : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTrava(shell::DataModule& dm, QWidget* parent = nullptr);

    QComboBox* cbMes() const { return m_cbMes; }
    QTableWidget* GridTabela() const { return m_grid; }
    QPushButton* BtnSalvar() const { return m_btnSalvar; }

    void carregar();   // reopens the installation record and the entities
    void salvar();     // "&Salvar"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void linhaAtual();
    shell::DataModule& m_dm;
    int m_ano = 0;
    std::vector<sequences::TravaEntidade> m_travas;
    QComboBox* m_cbMes = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_btnSalvar = nullptr;
    bool m_carregado = false;
};

} // namespace vestra::ui
