/*
 * Copies the court list named by tipo into m_itens once and shows code and name in a read-only
 * grid, where row r is m_itens[r]. Confirmar and a double click accept only when codigo finds a
 * current row, so an accepted dialog always has a code to return.
 */
#include "maintenance/ui/TFrmTipoTodos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

// m_itens is filled in the initializer, before the grid takes its row count from it.
TFrmTipoTodos::TFrmTipoTodos(const QString& tipo, QWidget* parent) : QDialog(parent), m_itens(maintenance::listaTiposTce(tipo))
{
    setObjectName(QStringLiteral("FrmTipoTodos"));
    setWindowTitle(QStringLiteral("Tipos TCE"));
    resize(460, 420);
    m_grade = new QTableWidget(int(m_itens.size()), 2, this);
    m_grade->setObjectName(QStringLiteral("GrdTipos"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nome")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setToolTip(QStringLiteral("Clique duas vezes para selecionar!"));
    for (int r = 0; r < int(m_itens.size()); ++r) {
        m_grade->setItem(r, 0, new QTableWidgetItem(QString::number(m_itens[size_t(r)].Codigo)));
        m_grade->setItem(r, 1, new QTableWidgetItem(m_itens[size_t(r)].Nome));
    }
    // With an empty list no cell is current, codigo stays empty, and neither Confirmar nor a
    // double click closes the dialog.
    if (!m_itens.empty())
        m_grade->setCurrentCell(0, 0);
    // As the hint says, a double click chooses.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] {
        if (codigo())
            accept();
    });
    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    // Without auto-default, Enter does not close the dialog when Fechar has focus.
    fechar->setAutoDefault(false);
    connect(confirmar, &QPushButton::clicked, this, [this] {
        if (codigo())
            accept();
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(confirmar);
    rodape->addWidget(fechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);
}

std::optional<int> TFrmTipoTodos::codigo() const
{
    const int r = m_grade->currentRow();
    // currentRow is -1 when nothing is current.
    if (r < 0 || r >= int(m_itens.size()))
        return std::nullopt;
    return m_itens[size_t(r)].Codigo;
}

} // namespace vestra::ui
