/*
 * Builds a cheque dialog with a documents grid in Cheque mode above a document-type panel.
 * Choosing a type in the panel sets it on the grid, and closing the panel returns focus to the
 * grid.
 */
#include "maintenance/ui/TFrmChequeOP.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmChequeOP::TFrmChequeOP(shell::DataModule& dm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChequeOP"));
    setWindowTitle(QStringLiteral("CHEQUE DE ORDEM DE PAGAMENTO"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("CHEQUE DE ORDEM DE PAGAMENTO"), this));
    m_painel = new PainelTiposDoc(dm, this);
    m_grade = new GradeDocumentos(dm, maintenance::GradeDoc::Cheque, QStringLiteral("DBGrid1"), QStringLiteral("CbMes"),
                                  QString(), m_painel, this);
    lay->addWidget(m_grade);
    lay->addWidget(m_painel);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_painel, &PainelTiposDoc::escolhido, m_grade, &GradeDocumentos::definirTipo);
    connect(m_painel, &PainelTiposDoc::fechado, this, [this] { m_grade->Grade()->setFocus(); });
    // The panel is loaded before the grid, and both load only after the signals are connected.
    m_painel->carregar();
    m_grade->carregar();
}

} // namespace vestra::ui
