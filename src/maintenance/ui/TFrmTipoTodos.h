#pragma once
#include "maintenance/TabelasPPA.h"

#include <QDialog>
#include <optional>
#include <vector>

class QTableWidget;

namespace vestra::ui {

// "Tipos TCE": a read-only picker of one of the court's lists
// ("OBJETIVO_MILENIO", "PUBLICO_ALVO", "UNIDADE_MEDIDA").
class TFrmTipoTodos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTipoTodos(const QString& tipo, QWidget* parent = nullptr);
    QTableWidget* Grade() const { return m_grade; }
    // CODIGO of the current row; nothing when the list is empty.
    std::optional<int> codigo() const;

private:
    std::vector<maintenance::CodigoNomeTce> m_itens;
    QTableWidget* m_grade = nullptr;
};

} // namespace vestra::ui
