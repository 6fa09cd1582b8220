#pragma once
#include "maintenance/Bens.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vestra::ui {

// "LISTA": a court code list kept as a data packet, sorted by description,
// filtered as the user types; returns the chosen code.
class TFListaContas : public QDialog {
    Q_OBJECT
public:
    // `arquivo` is the list's full path; `titulo` and `status` the heading and
    // status line shown.
    TFListaContas(const QString& arquivo, const QString& titulo, const QString& status, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    QLineEdit* EdDescricao() const { return m_edDescricao; }
    QLineEdit* EdCodigo() const { return m_edCodigo; }
    bool arquivoEncontrado() const { return m_encontrado; }
    // The code of the current row; nothing when no row is shown.
    std::optional<int> codigoEscolhido() const;
    std::vector<int> codigosVisiveis() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void filtrar();

    std::vector<maintenance::CodigoDescricao> m_lista;
    QTableWidget* m_grade = nullptr;
    QLineEdit* m_edDescricao = nullptr;
    QLineEdit* m_edCodigo = nullptr;
    bool m_encontrado = false;
};

} // namespace vestra::ui
