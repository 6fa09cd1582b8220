#pragma once
#include "maintenance/ui/TFrmTransferencia.h"

class QTabWidget;

namespace vestra::ui {

// "LANÇAMENTOS DE RECEITAS": types of the revenues made by discounts of
// payment orders (first page) and types and numbers of manual revenues. One
// type picker serves both pages and gives its code to the grid of the page
// shown.
class TFrmReceitas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReceitas(shell::DataModule& dm, QWidget* parent = nullptr);
    QTabWidget* Paginas() const { return m_paginas; }
    GradeDocumentos* descontos() const { return m_descontos; }
    GradeDocumentos* manuais() const { return m_manuais; }
    PainelTiposDoc* painel() const { return m_painel; }

private:
    QTabWidget* m_paginas;
    PainelTiposDoc* m_painel;
    GradeDocumentos* m_descontos;
    GradeDocumentos* m_manuais;
};

} // namespace vestra::ui
