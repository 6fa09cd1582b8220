#pragma once
#include "maintenance/ui/TFrmTransferencia.h"

namespace vestra::ui {

// "CHEQUE DE ORDEM DE PAGAMENTO": types and numbers of the cheques of payment
// orders (discounts, "DESCON", are never listed).
class TFrmChequeOP : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChequeOP(shell::DataModule& dm, QWidget* parent = nullptr);
    GradeDocumentos* grade() const { return m_grade; }
    PainelTiposDoc* painel() const { return m_painel; }

private:
    PainelTiposDoc* m_painel;
    GradeDocumentos* m_grade;
};

} // namespace vestra::ui
