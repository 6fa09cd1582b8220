#pragma once
#include "maintenance/TabelasPPA.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QTableWidget;

namespace vestra::shell { class DataModule; }

namespace vestra::ui {

// "  RELACIONAMENTO DE UNIDADE DE MEDIDA DO TCE": the court unit code of each
// unit of measure of the product, held until "&Salvar" and stored in one
// transaction.
class TFrmRelacMedida : public QDialog {
    Q_OBJECT
public:
    enum Coluna { CodTce, Sigla, Descricao, NColunas };

    explicit TFrmRelacMedida(shell::DataModule& dm, QWidget* parent = nullptr);

    QTableWidget* Grade() const { return m_grade; }
    QListWidget* Lista() const { return m_lista; }

    bool salvar();
    void cancelar();

private:
    void ler();

    shell::DataModule& m_dm;
    std::vector<maintenance::UnidadeMedida> m_unidades;
    QTableWidget* m_grade = nullptr;
    QListWidget* m_lista = nullptr;
};

} // namespace vestra::ui
