/*
 * Shows each entity's daily lock date and lets the user move the lock to a month of the exercise.
 * The data loads on the first show. Choosing a row sets the month box from that row's lock. salvar
 * turns the chosen month into a date, asks or skips as decidirTrava rules, writes the date and
 * reloads the list.
 */
#include "sequences/ui/Trava.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace sequences;

TFrmTrava::TFrmTrava(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmTrava"));
    setWindowTitle(QStringLiteral("Trava Atualização de Sequências"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Trava Atualização de Sequências"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Mês da Trava"), this));
    m_cbMes = new QComboBox(this);
    m_cbMes->setObjectName(QStringLiteral("cbMes"));
    m_cbMes->addItems(mesesTrava());
    linha->addWidget(m_cbMes);
    linha->addStretch();
    raiz->addLayout(linha);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("GridTabela"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Entidade"), QStringLiteral("Nome da Entidade"), QStringLiteral("Trava Diário")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(234,244,234); color: black; }"
                                         "QTableWidget::item:selected { background: rgb(247,222,156); color: black; }"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_grid);
    auto* botoes = new QHBoxLayout;
    m_btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(m_btnSalvar);
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TFrmTrava::salvar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
}

void TFrmTrava::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_carregado makes only the first show load; later shows keep what is already on screen.
    if (!m_carregado) {
        m_carregado = true;
        carregar();
    }
}

void TFrmTrava::carregar()
{
    // The current row is taken before refilling, so a reload after saving stays on the same row,
    // clamped to the new row count. For example, row 5 with 3 rows becomes row 2.
    const int atual = m_grid->currentRow();
    try {
        // The exercise year is the first four characters of the client's text, read as a number;
        // text that does not start with digits gives 0.
        m_ano = m_dm.cliente().mexer.trimmed().left(4).toInt();
        m_travas = listarTravas(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // Signals are blocked while filling, so linhaAtual runs only once, explicitly, after the
    // current row is placed.
    m_grid->blockSignals(true);
    m_grid->setRowCount(int(m_travas.size()));
    for (int i = 0; i < int(m_travas.size()); ++i) {
        const TravaEntidade& t = m_travas[size_t(i)];
        m_grid->setItem(i, 0, new QTableWidgetItem(QString::number(t.empresa)));
        m_grid->setItem(i, 1, new QTableWidgetItem(t.nome));
        // An entity with no lock date shows an empty cell.
        m_grid->setItem(i, 2, new QTableWidgetItem(t.travaDiario.isValid() ? t.travaDiario.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    }
    m_grid->blockSignals(false);
    // With no entities the current row stays -1, and linhaAtual then returns without touching the
    // month box.
    if (!m_travas.empty())
        m_grid->setCurrentCell(qBound(0, atual, int(m_travas.size()) - 1), 0);
    linhaAtual();
}

void TFrmTrava::linhaAtual()
{
    // A row outside m_travas, such as -1 on an empty grid, is ignored.
    const int i = m_grid->currentRow();
    if (i < 0 || i >= int(m_travas.size()))
        return;
    // The lock's month as the guard reads it: an earlier year's lock closes
    // nothing of this exercise, a later year's closes all of it.
    m_cbMes->setCurrentIndex(mesDaTrava(m_travas[size_t(i)].travaDiario, m_ano).toInt());
}

void TFrmTrava::salvar()
{
    const int i = m_grid->currentRow();
    if (i < 0 || i >= int(m_travas.size())) {
        mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Selecione uma entidade da lista para alterar a trava."), Icone::Aviso);
        m_grid->setFocus();
        return;
    }
    // The row is copied because carregar replaces m_travas after the save.
    const TravaEntidade t = m_travas[size_t(i)];
    // The month is the first two characters of the combo text, so each item must start with its
    // two-digit month. dataDaTrava combines that month with the exercise year.
    const QDate nova = dataDaTrava(m_cbMes->currentText().left(2), m_ano);
    // decidirTrava compares the stored lock with the new date. Nada leaves everything as it is,
    // Perguntar writes only after the user confirms, and Gravar writes at once.
    switch (decidirTrava(t.travaDiario, nova)) {
    case DecisaoTrava::Nada:
        return;
    case DecisaoTrava::Perguntar:
        if (!perguntar(this, QStringLiteral("Aviso"), perguntaTrava(nova, t.empresa)))
            return;
        break;
    case DecisaoTrava::Gravar:
        break;
    }
    try {
        gravarTrava(m_dm.conexao(), t.empresa, nova);
    } catch (const std::exception&) {
        // After a failed write the list is not reloaded, so the grid still shows the old lock.
        mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Erro ao tentar gravar"), Icone::Erro);
        return;
    }
    mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Salvo com Sucesso"), Icone::Informacao);
    // The reload shows the written date, and the saved row index keeps the same row current.
    carregar();
}

} // namespace vestra::ui
