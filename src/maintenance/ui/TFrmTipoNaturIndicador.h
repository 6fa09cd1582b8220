#pragma once
#include "maintenance/TabelasPPA.h"

#include <QDialog>
#include <optional>
#include <vector>

class QTableWidget;

namespace vestra::ui {

// "Tipos de Indicador X Natureza": picks one of the twelve allowed pairs.
class TFrmTipoNaturIndicador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTipoNaturIndicador(QWidget* parent = nullptr);
    QTableWidget* Grade() const { return m_grade; }
    std::optional<maintenance::TipoNatureza> escolha() const;

private:
    QTableWidget* m_grade = nullptr;
};

} // namespace vestra::ui
