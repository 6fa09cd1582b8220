#pragma once
#include "maintenance/Pesquisa.h"
#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// The budget-line ("ficha") search of the expense plan. Opens listing every
// line with an appropriation (or, when constructed with `inicial` holding any
// value, the lines that match it). After exec() returns QDialog::Accepted,
// escolhido() holds the line (FICHA and the rest of its row).
class TFrmLocalizaDespesa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizaDespesa(shell::DataModule& dm, QWidget* parent = nullptr,
                                 const maintenance::FiltroDespesa& inicial = {});

    QLineEdit* EdLocal() const { return m_local; }
    QLineEdit* EdFuncional() const { return m_funcional; }
    QLineEdit* EdCategoria() const { return m_categoria; }
    QLineEdit* EdVinGrupo() const { return m_vingrupo; }
    QLineEdit* EdVinCodigo() const { return m_vincodigo; }
    QTableView* Grade() const { return m_grade; }

    maintenance::FiltroDespesa filtro() const;
    void pesquisar();
    void confirmar();
    std::optional<maintenance::DespesaLinha> escolhido() const;

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void mostrarLista(const std::optional<maintenance::FiltroDespesa>& f);

    shell::DataModule& m_dm;
    QLineEdit* m_local;
    QLineEdit* m_funcional;
    QLineEdit* m_categoria;
    QLineEdit* m_vingrupo;
    QLineEdit* m_vincodigo;
    QTableView* m_grade;
    QStandardItemModel* m_modelo;
    std::vector<maintenance::DespesaLinha> m_lista;
    bool m_abriu = false;
    bool m_prefixado = false;
};

} // namespace vestra::ui
