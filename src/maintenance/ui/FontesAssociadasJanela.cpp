/*
 * Lets the user search the standardized source associations and pick one. Seven filter boxes feed
 * pesquisarAssociacoes. carregar copies the result into m_lista and into a sortable grid, and
 * PainelAssociacao shows the record of the current grid row. Each grid row keeps its index into
 * m_lista, so escolhida can reach the record again after a header click has re-sorted the grid.
 * The dialog is accepted by the Confirm button or a double click, and Cancel rejects it.
 */
#include "maintenance/ui/FontesAssociadasJanela.h"
#include "maintenance/ui/LinhaEscolhida.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vestra::ui {

using maintenance::AssociacaoFonte;

namespace {
}

// ---------------------------------------------------------------------------
// PainelAssociacao

PainelAssociacao::PainelAssociacao(QWidget* parent) : QWidget(parent)
{
    // Each of the five label rows gets two value labels, the code in column 1 and the name in
    // column 2. A last row then gets one label for the breakdown mark, so m_valores holds 11
    // labels in the order mostrar fills them.
    auto* caixa = new QGroupBox(QStringLiteral("Dados Detalhados"), this);
    auto* g = new QGridLayout(caixa);
    const char* const rotulos[] = {"Fonte: ", "Origem: ", "Aplicação: ", "Desdobramento: ", "Detalhamento:"};
    int linha = 0;
    for (const char* r : rotulos) {
        g->addWidget(new QLabel(QString::fromUtf8(r), caixa), linha, 0);
        for (int c = 1; c <= 2; ++c) {
            auto* v = new QLabel(caixa);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_valores.push_back(v);
            g->addWidget(v, linha, c);
        }
        ++linha;
    }
    g->addWidget(new QLabel(QStringLiteral("Permite Desdobrar: "), caixa), linha, 0);
    auto* v = new QLabel(caixa);
    m_valores.push_back(v);
    g->addWidget(v, linha, 1);
    // Column 2, the names, takes the spare width.
    g->setColumnStretch(2, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(caixa);
}

void PainelAssociacao::mostrar(const std::optional<AssociacaoFonte>& a)
{
    // The 11 strings line up with m_valores by position: index 0 is FONTE, 1 is NOME_FONTE and 10
    // is PERM_DESDOBR. With no association the list is empty, so every label is cleared.
    const QStringList t = a ? QStringList{a->FONTE,        a->NOME_FONTE,    a->ORIGEM,       a->NOME_ORIGEM,
                                          a->APLICACAO,    a->NOME_APLICACAO, a->DESDOBRAMENTO, a->NOME_DESDOBRAMENTO,
                                          a->DETALHAMENTO, a->NOME_DETALHAMENTO, a->PERM_DESDOBR}
                            : QStringList();
    for (size_t i = 0; i < m_valores.size(); ++i)
        m_valores[i]->setText(int(i) < t.size() ? t[int(i)] : QString());
}

QStringList PainelAssociacao::textos() const
{
    QStringList out;
    for (QLabel* l : m_valores)
        out << l->text();
    return out;
}

// ---------------------------------------------------------------------------
// TFrmPR_FontesAssociadas

TFrmPR_FontesAssociadas::TFrmPR_FontesAssociadas(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmPR_FontesAssociadas"));
    setWindowTitle(QStringLiteral("   TABELA ASSOCIATIVA DE FONTES PADRONIZADAS"));
    resize(900, 600);

    auto* busca = new QGroupBox(this);
    auto* gb = new QGridLayout(busca);
    const char* const titulos[] = {"Descrição da Fonte", "Código", "Fonte", "Origem", "Aplicação", "Desdobramento",
                                   "Detalhamento"};
    const char* const nomes[] = {"EdDescricao", "EdCodigo", "EdFonte", "EdOrigem", "EdAplicacao", "EdDesdobramento",
                                 "EdDetalhamento"};
    // Box 0 is the free-text description and boxes 1 to 6 take numeric codes. All seven go through
    // eventFilter for Enter and arrow navigation.
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLineEdit(busca);
        e->setObjectName(QString::fromLatin1(nomes[i]));
        if (i > 0) // code boxes: digits only
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->installEventFilter(this);
        m_caixas.push_back(e);
        const int col = i == 0 ? 0 : i;
        gb->addWidget(new QLabel(QString::fromUtf8(titulos[i]), busca), 0, col);
        gb->addWidget(e, 1, col);
    }
    gb->setColumnStretch(0, 4);
    // Length limits by box: code 9, source 5, and origin, application, breakdown and detail 2
    // each.
    m_caixas[1]->setMaxLength(9);
    m_caixas[2]->setMaxLength(5);
    for (int i = 3; i < 7; ++i)
        m_caixas[size_t(i)]->setMaxLength(2);
    auto* pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), busca);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    pesquisar->setAutoDefault(false);
    gb->addWidget(pesquisar, 1, 7);

    // Leaving a code box writes it with its leading zeros.
    connect(m_caixas[2], &QLineEdit::editingFinished, this,
            [this] { m_caixas[2]->setText(maintenance::completarCodigo(m_caixas[2]->text(), 3)); });
    // Origin through detail are padded to 2 digits when editing ends, while the source box above
    // is padded to 3.
    for (int i = 3; i < 7; ++i) {
        QLineEdit* e = m_caixas[size_t(i)];
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(maintenance::completarCodigo(e->text(), 2)); });
    }

    m_modelo = new QStandardItemModel(0, 7, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Fonte"), QStringLiteral("Origem"),
                                         QStringLiteral("Aplicação"), QStringLiteral("Desdobramento"),
                                         QStringLiteral("Detalhamento"), QStringLiteral("Permite Desdobro?")});
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdFontes"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    // The clicked column becomes m_ordem so later searches keep this sort, and the first row is
    // made current after sorting.
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        m_ordem = col;
        m_modelo->sort(col);
        if (m_modelo->rowCount() > 0)
            m_grade->setCurrentIndex(m_modelo->index(0, 0));
    });
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmPR_FontesAssociadas::confirmar);

    m_painel = new PainelAssociacao(this);

    auto* confirmarB = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmarB->setObjectName(QStringLiteral("BtnConfirmar"));
    confirmarB->setAutoDefault(false);
    auto* cancelarB = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelarB->setObjectName(QStringLiteral("BtnCancelar"));
    cancelarB->setAutoDefault(false);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("F3 - para digitar o Desdobro"), this));
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addStretch(1);
    rodape->addWidget(confirmarB);
    rodape->addWidget(cancelarB);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(busca);
    lay->addWidget(m_grade, 1);
    lay->addWidget(m_painel);
    lay->addLayout(rodape);

    connect(pesquisar, &QPushButton::clicked, this, &TFrmPR_FontesAssociadas::pesquisar);
    connect(confirmarB, &QPushButton::clicked, this, &TFrmPR_FontesAssociadas::confirmar);
    connect(cancelarB, &QPushButton::clicked, this, &QDialog::reject);

    // A failed initial read shows the error and leaves the grid with no rows, but the dialog still
    // opens.
    try {
        carregar(maintenance::pesquisarAssociacoes(m_dm.conexao()));
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    // Shown by source.
    m_modelo->sort(m_ordem);
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TFrmPR_FontesAssociadas::carregar(const std::vector<AssociacaoFonte>& lista)
{
    // m_lista is replaced as a whole, and the grid rows are rebuilt from it in list order before
    // any sort is applied.
    m_lista = lista;
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (size_t i = 0; i < m_lista.size(); ++i) {
        const AssociacaoFonte& a = m_lista[i];
        QList<QStandardItem*> itens;
        auto* codigo = new QStandardItem;
        codigo->setData(a.CODIGO, Qt::DisplayRole);
        // The code cell carries the row's index into m_lista under kIndiceLinha, because sorting
        // moves grid rows but not m_lista entries.
        codigo->setData(int(i), kIndiceLinha);
        itens << codigo;
        for (const QString& t : {a.FONTE, a.ORIGEM, a.APLICACAO, a.DESDOBRAMENTO, a.DETALHAMENTO, a.PERM_DESDOBR})
            itens << new QStandardItem(t);
        m_modelo->appendRow(itens);
    }
    // carregar runs on every search. UniqueConnection keeps a single currentRowChanged link, so
    // linhaAtual is not called once per past search.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmPR_FontesAssociadas::linhaAtual, Qt::UniqueConnection);
    // Refreshes the panel for the new rows even when no current-row change is signalled, for
    // example after a search that returns no rows.
    linhaAtual();
}

void TFrmPR_FontesAssociadas::linhaAtual() { m_painel->mostrar(escolhida()); }

std::optional<AssociacaoFonte> TFrmPR_FontesAssociadas::escolhida() const
{
    QModelIndex atual = m_grade->currentIndex();
    // With no current index the first grid row is used. With an empty grid the invalid index goes
    // to registroDaLinha as it is.
    if (!atual.isValid() && m_modelo->rowCount() > 0)
        atual = m_modelo->index(0, 0);
    return registroDaLinha(m_modelo, atual, m_lista);
}

void TFrmPR_FontesAssociadas::pesquisar()
{
    // The description search keeps a ";" in front of the text, as typed again.
    QLineEdit* descricao = m_caixas[0];
    // A blank description is left as it is. Otherwise ';' is put in front of the box text, so
    // 'agua' becomes ';agua', and the filter below reads the box after this change.
    if (!descricao->text().trimmed().isEmpty())
        descricao->setText(QChar(';') + descricao->text());
    maintenance::FiltroAssociacao f{descricao->text(), m_caixas[1]->text(), m_caixas[2]->text(), m_caixas[3]->text(),
                                    m_caixas[4]->text(), m_caixas[5]->text(), m_caixas[6]->text()};
    // On a failed search the error is shown, and the previous rows, m_lista and the current sort
    // are kept.
    try {
        carregar(maintenance::pesquisarAssociacoes(m_dm.conexao(), f));
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // The current sort stays.
    m_modelo->sort(m_ordem);
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TFrmPR_FontesAssociadas::confirmar() { accept(); }

bool TFrmPR_FontesAssociadas::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const auto it = std::find(m_caixas.begin(), m_caixas.end(), obj);
        if (it != m_caixas.end()) {
            // Return, Enter and Down move to the next box and Up moves to the previous one,
            // wrapping around the seven. From box 6, Down goes to box 0; from box 0, Up goes to
            // box 6, since (0 + 6) % 7 = 6. Returning true keeps the key from reaching the box.
            const int k = static_cast<QKeyEvent*>(ev)->key();
            const int i = int(it - m_caixas.begin());
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                m_caixas[size_t((i + 1) % 7)]->setFocus();
                return true;
            }
            if (k == Qt::Key_Up) {
                m_caixas[size_t((i + 6) % 7)]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
