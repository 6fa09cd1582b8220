/*
 * Shows the fixed type/nature pairs from paresTipoNatureza in a read-only single-selection grid,
 * beside two lists of indicator types and natures that are only for reading. A double click or
 * Confirmar accepts the dialog. escolha then maps the current grid row back to the pair at the
 * same index, since the rows are filled in list order.
 */
#include "maintenance/ui/TFrmTipoNaturIndicador.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmTipoNaturIndicador::TFrmTipoNaturIndicador(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTipoNaturIndicador"));
    setWindowTitle(QStringLiteral("Tipos de Indicador X Natureza"));
    resize(900, 460);
    // Row r of the grid is filled from pares[r]; escolha relies on this same order.
    const auto& pares = maintenance::paresTipoNatureza();
    m_grade = new QTableWidget(int(pares.size()), 2, this);
    m_grade->setObjectName(QStringLiteral("GrdTipoNatureza"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Natureza")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setToolTip(QStringLiteral("Clique duas vezes para selecionar!"));
    for (int r = 0; r < int(pares.size()); ++r) {
        m_grade->setItem(r, 0, new QTableWidgetItem(pares[size_t(r)].IdTipo));
        m_grade->setItem(r, 1, new QTableWidgetItem(pares[size_t(r)].IdNatur));
    }
    // The first pair starts as current, so Confirmar without a click chooses row 0.
    m_grade->setCurrentCell(0, 0);
    // Unlike Confirmar elsewhere, this accepts without checking the row; the double-clicked row is
    // already current.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto lista = [this](const QString& nome, const QStringList& linhas) {
        auto* l = new QListWidget(this);
        l->setObjectName(nome);
        l->addItems(linhas);
        // NoSelection keeps clicks in the side lists from looking like a choice; only the grid
        // decides.
        l->setSelectionMode(QAbstractItemView::NoSelection);
        return l;
    };
    auto* tipos = lista(QStringLiteral("LstTipos"), maintenance::linhasTiposIndicador());
    auto* naturezas = lista(QStringLiteral("LstNaturezas"), maintenance::linhasNaturezasIndicador());

    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    // Without auto-default, Enter does not close the dialog when Fechar has focus.
    fechar->setAutoDefault(false);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* meio = new QHBoxLayout;
    meio->addWidget(m_grade, 1);
    auto* listas = new QVBoxLayout;
    listas->addWidget(tipos, 2);
    listas->addWidget(naturezas, 1);
    meio->addLayout(listas, 3);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(confirmar);
    rodape->addWidget(fechar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(meio, 1);
    lay->addLayout(rodape);
}

std::optional<maintenance::TipoNatureza> TFrmTipoNaturIndicador::escolha() const
{
    const int r = m_grade->currentRow();
    const auto& pares = maintenance::paresTipoNatureza();
    // currentRow is -1 when no row is current, which gives no pair.
    if (r < 0 || r >= int(pares.size()))
        return std::nullopt;
    return pares[size_t(r)];
}

} // namespace vestra::ui
