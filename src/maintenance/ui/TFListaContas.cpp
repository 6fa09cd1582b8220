/*
 * Reads a code list from a file, sorts it by description and shows it in a two-column grid that
 * the description and code boxes filter as the user types. Row r of the grid is always m_lista[r]:
 * the grid is never sorted, and filtering only hides rows, so each lookup goes from the current
 * row straight into the vector. Double click, OK and Enter all go through codigoEscolhido, so the
 * dialog is accepted only while a shown row is current. When the file cannot be read, the list
 * stays empty and arquivoEncontrado reports false.
 */
#include "maintenance/ui/TFListaContas.h"

#include "shell/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vestra::ui {

TFListaContas::TFListaContas(const QString& arquivo, const QString& titulo, const QString& status, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FListaContas"));
    setWindowTitle(QStringLiteral("LISTA"));
    resize(640, 480);

    // On a failed read nothing is assigned, so m_lista stays empty and the grid gets zero rows.
    if (auto lista = maintenance::lerListaCodigos(arquivo)) {
        m_lista = std::move(*lista);
        m_encontrado = true;
    }
    // Sorted before the grid is filled because grid rows and vector indices must match; the stable
    // sort keeps the file's order among equal descriptions.
    std::stable_sort(m_lista.begin(), m_lista.end(),
                     [](const maintenance::CodigoDescricao& a, const maintenance::CodigoDescricao& b) { return a.Descr < b.Descr; });

    auto* lblTitulo = new QLabel(titulo, this);
    lblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    m_edDescricao = new QLineEdit(this);
    m_edDescricao->setObjectName(QStringLiteral("EdDescricao"));
    m_edCodigo = new QLineEdit(this);
    m_edCodigo->setObjectName(QStringLiteral("EdCodigo"));
    m_edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edCodigo));
    connect(m_edDescricao, &QLineEdit::textChanged, this, &TFListaContas::filtrar);
    connect(m_edCodigo, &QLineEdit::textChanged, this, &TFListaContas::filtrar);

    m_grade = new QTableWidget(int(m_lista.size()), 2, this);
    m_grade->setObjectName(QStringLiteral("GrdLista"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descr")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(m_lista.size()); ++r) {
        m_grade->setItem(r, 0, new QTableWidgetItem(QString::number(m_lista[size_t(r)].Codigo)));
        m_grade->setItem(r, 1, new QTableWidgetItem(m_lista[size_t(r)].Descr));
    }
    // Making row 0 current lets Enter or OK choose a code straight away; an empty list leaves no
    // current row.
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, 0);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] {
        if (codigoEscolhido())
            accept();
    });

    auto* status_ = new QLabel(status, this);
    status_->setObjectName(QStringLiteral("LblStatus"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // With auto-default off on both buttons, Enter is handled by keyPressEvent and is not taken as
    // a press of the focused button.
    ok->setAutoDefault(false);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("BtnVoltar"));
    voltar->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (codigoEscolhido())
            accept();
    });
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);

    auto* filtros = new QHBoxLayout;
    // The lists it shows are the court's asset details, not funding sources.
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    filtros->addWidget(m_edDescricao, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Código"), this));
    filtros->addWidget(m_edCodigo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(status_, 1);
    rodape->addWidget(ok);
    rodape->addWidget(voltar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblTitulo);
    lay->addLayout(filtros);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);
    m_edDescricao->setFocus();
}

void TFListaContas::filtrar()
{
    // The filter is rebuilt from both boxes on every keystroke in either box.
    const maintenance::FiltroListaCodigos f{m_edDescricao->text(), m_edCodigo->text()};
    int primeira = -1;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const bool mostra = f.aceita(m_lista[size_t(r)]);
        m_grade->setRowHidden(r, !mostra);
        if (mostra && primeira < 0)
            primeira = r;
    }
    // The current row moves only when there is none or it was just hidden, and then to the first
    // shown row. When every row is hidden it stays where it is, and codigoEscolhido returns
    // nothing.
    if (primeira >= 0 && (m_grade->currentRow() < 0 || m_grade->isRowHidden(m_grade->currentRow())))
        m_grade->setCurrentCell(primeira, 0);
}

std::optional<int> TFListaContas::codigoEscolhido() const
{
    const int r = m_grade->currentRow();
    // Besides a missing current row, a current row that the filter has hidden also counts as no
    // choice.
    if (r < 0 || r >= int(m_lista.size()) || m_grade->isRowHidden(r))
        return std::nullopt;
    return m_lista[size_t(r)].Codigo;
}

std::vector<int> TFListaContas::codigosVisiveis() const
{
    std::vector<int> out;
    // The codes come out in grid order, which is description order, with hidden rows skipped.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r))
            out.push_back(m_lista[size_t(r)].Codigo);
    return out;
}

void TFListaContas::keyPressEvent(QKeyEvent* e)
{
    // Enter never reaches QDialog's default handling, so with no row shown it does nothing and the
    // dialog stays open; other keys, Escape among them, still go to the base class.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (codigoEscolhido())
            accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vestra::ui
