/*
 * Shows a dialog for picking an application code from a two-level tree, with bold group nodes and
 * code children beneath them. carregar reads the codes that match the search text through
 * pesquisarVinculos, groups them with montarArvoreVinculos and rebuilds the tree. It runs on every
 * show, on the search button, on Enter in the text box and on a checkbox click. Group and code
 * values are kept in item data roles, and escolhido reads them back from child nodes only.
 * confirmar, reached by the button, a double-click or Enter in the tree, moves a group to its
 * first child and accepts only when a code is current.
 */
#include "maintenance/ui/PesquisaVinculoJanela.h"

#include "shell/DataModule.h"
#include "shell/StartupSteps.h"
#include "shell/ui/Mensagens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vestra::ui {

namespace {
// kGrupo holds the group on both kinds of node, kCodigo is set only on children, and kEhCodigo
// tells children (true) from group nodes (false).
constexpr int kGrupo = Qt::UserRole;
constexpr int kCodigo = Qt::UserRole + 1;
constexpr int kEhCodigo = Qt::UserRole + 2;
} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"));
    resize(620, 560);

    m_texto = new QLineEdit(this);
    m_texto->setObjectName(QStringLiteral("EdPesquisa"));
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    // Buttons are not auto-default, so Enter reaches the text box's returnPressed and the tree's
    // event filter instead of pressing a button.
    pesquisar->setAutoDefault(false);
    m_somenteUsados = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    m_somenteUsados->setObjectName(QStringLiteral("CkSomenteComFicha"));
    // The checkbox starts checked and hidden, so each search passes true as the third argument to
    // pesquisarVinculos unless a caller shows it and unchecks it.
    m_somenteUsados->setChecked(true);
    m_somenteUsados->setVisible(false);

    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("TvVinculos"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_arvore->setSelectionMode(QAbstractItemView::SingleSelection);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets Enter in the tree confirm the choice; see eventFilter.
    m_arvore->installEventFilter(this);

    auto* confirmarB = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmarB->setObjectName(QStringLiteral("BtnConfirmar"));
    confirmarB->setAutoDefault(false);
    auto* cancelarB = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelarB->setObjectName(QStringLiteral("BtnCancelar"));
    cancelarB->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    topo->addWidget(m_texto, 1);
    topo->addWidget(pesquisar);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_somenteUsados);
    rodape->addStretch(1);
    rodape->addWidget(confirmarB);
    rodape->addWidget(cancelarB);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(m_arvore, 1);
    lay->addLayout(rodape);

    connect(pesquisar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::carregar);
    connect(m_texto, &QLineEdit::returnPressed, this, &TFrmPesquisaVinculo::carregar);
    connect(m_somenteUsados, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::carregar);
    connect(m_arvore, &QTreeWidget::itemSelectionChanged, this, &TFrmPesquisaVinculo::selecionou);
    connect(m_arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { clicou(item); });
    connect(m_arvore, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { confirmar(); });
    connect(confirmarB, &QPushButton::clicked, this, &TFrmPesquisaVinculo::confirmar);
    connect(cancelarB, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // This replaces the constructor's title on every show, and the following carregar reloads the
    // tree each time the dialog opens.
    setWindowTitle(QStringLiteral("Contas (") + shell::GetBuildInfo() + QChar(')'));
    carregar();
}

void TFrmPesquisaVinculo::carregar()
{
    std::vector<maintenance::GrupoArvoreVinculo> arvore;
    try {
        arvore = maintenance::montarArvoreVinculos(
            maintenance::pesquisarVinculos(m_dm.conexao(), m_texto->text(), m_somenteUsados->isChecked()));
    } catch (const std::exception& e) {
        // On a failed read the error is shown and the tree keeps its previous contents.
        mostrarErro(this, e);
        return;
    }
    // No warning about an empty selection while the tree is rebuilt.
    m_carregando = true;
    // Repainting is held off until every node is added and expanded.
    m_arvore->setUpdatesEnabled(false);
    m_arvore->clear();
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    for (const auto& g : arvore) {
        auto* no = new QTreeWidgetItem(m_arvore, {g.texto});
        no->setData(0, kGrupo, g.VINGRUPO);
        no->setData(0, kEhCodigo, false);
        no->setFont(0, negrito);
        no->setForeground(0, QBrush(Qt::white));
        no->setBackground(0, QBrush(QColor(0, 0, 96)));
        for (const auto& i : g.itens) {
            auto* filho = new QTreeWidgetItem(no, {i.texto});
            filho->setData(0, kGrupo, i.VINGRUPO);
            filho->setData(0, kCodigo, i.VINCODIGO);
            filho->setData(0, kEhCodigo, true);
        }
    }
    // Expanding every group makes the codes visible without opening each group by hand.
    m_arvore->expandAll();
    m_arvore->setUpdatesEnabled(true);
    m_carregando = false;
    // Focus moves to the tree so arrow keys and Enter act on the results right away.
    m_arvore->setFocus();
}

std::optional<maintenance::ItemArvoreVinculo> TFrmPesquisaVinculo::escolhido() const
{
    const QTreeWidgetItem* item = m_arvore->currentItem();
    // Group nodes carry no kCodigo, so they yield no choice.
    if (!item || !item->data(0, kEhCodigo).toBool())
        return std::nullopt;
    return maintenance::ItemArvoreVinculo{item->text(0), item->data(0, kGrupo).toString(), item->data(0, kCodigo).toString()};
}

void TFrmPesquisaVinculo::selecionou()
{
    // clear() empties the selection and fires itemSelectionChanged; the flag stops that from
    // raising the warning.
    if (m_carregando)
        return;
    if (m_arvore->selectedItems().isEmpty()) {
        mostrar(this, QStringLiteral("Atenção"), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        m_arvore->setFocus();
    }
}

// Runs on single clicks and from confirmar; child nodes and empty groups are left as they are.
void TFrmPesquisaVinculo::clicou(QTreeWidgetItem* item)
{
    // A group node stands for its first code.
    if (item && !item->data(0, kEhCodigo).toBool() && item->childCount() > 0)
        m_arvore->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::confirmar()
{
    // Enter or a double-click on a group selects its first code before the check; an empty group
    // stays current and leads to the warning.
    if (QTreeWidgetItem* item = m_arvore->currentItem(); item && !item->data(0, kEhCodigo).toBool()) {
        clicou(item);
    }
    if (!escolhido()) {
        mostrar(this, QStringLiteral("Atenção"), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        return;
    }
    accept();
}

bool TFrmPesquisaVinculo::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_arvore && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        // Return and the keypad Enter both confirm, and returning true consumes the key so nothing
        // else handles it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            confirmar();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
