/*
 * A dialog that searches the budget lines of the expense plan with five text filters and lets the
 * user pick one row. The constructor builds the filter boxes and a sortable QStandardItemModel
 * grid, copies the initial filter into the boxes and records whether any part of it was filled.
 * The first showEvent then loads the list once. mostrarLista calls pesquisarDespesas, keeps the
 * result in m_lista and rebuilds the grid from it, tagging each row with its position in m_lista.
 * escolhido maps the grid's current row back to m_lista through registroDaLinha, and confirmar
 * closes the dialog only when that lookup yields a row.
 */
#include "maintenance/ui/LocalizaDespesaJanela.h"
#include "maintenance/ui/LinhaEscolhida.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::DespesaLinha;

namespace {
}

TFrmLocalizaDespesa::TFrmLocalizaDespesa(shell::DataModule& dm, QWidget* parent, const maintenance::FiltroDespesa& inicial)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLocalizaDespesa"));
    setWindowTitle(QStringLiteral("Pesquisa Ficha de Despesa"));
    resize(900, 600);

    // Builds one filter box. An empty pattern means no validator is set. Enter in any box runs
    // pesquisar through returnPressed.
    auto caixa = [this](const char* nome, const QString& padrao, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (!padrao.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
        e->setMaxLength(tamanho);
        connect(e, &QLineEdit::returnPressed, this, &TFrmLocalizaDespesa::pesquisar);
        return e;
    };
    // Local, funcional and categoria accept only digits, dots and spaces. The two vínculo boxes
    // take any text, capped at 3 and 10 characters.
    m_local = caixa("EdLocal", QStringLiteral("[0-9. ]*"), 12);
    m_funcional = caixa("EdFuncional", QStringLiteral("[0-9. ]*"), 20);
    m_categoria = caixa("EdCategoria", QStringLiteral("[0-9. ]*"), 20);
    m_vingrupo = caixa("EdVinGrupo", {}, 3);
    m_vincodigo = caixa("EdVinCodigo", {}, 10);
    auto* pesquisarB = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisarB->setObjectName(QStringLiteral("BtnPesquisar"));
    // Every button has autoDefault off, so Enter pressed in a filter box only runs the search and
    // does not also click a dialog button.
    pesquisarB->setAutoDefault(false);

    auto* g = new QGridLayout;
    const std::pair<const char*, QLineEdit*> caixas[] = {{"Local", m_local},
                                                         {"Funcional Programática", m_funcional},
                                                         {"Categoria Econômica", m_categoria},
                                                         {"Vínculo Grupo", m_vingrupo},
                                                         {"Vínculo Código", m_vincodigo}};
    int col = 0;
    // Each label goes in row 0 above its box in row 1, one column per filter. After the five
    // passes col is 5, so Pesquisar sits to the right of the last box.
    for (const auto& [titulo, e] : caixas) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), this), 0, col);
        g->addWidget(e, 1, col);
        ++col;
    }
    g->addWidget(pesquisarB, 1, col);

    // Ten columns. The header order here must match the item order appended in mostrarLista.
    m_modelo = new QStandardItemModel(0, 10, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Ficha"), QStringLiteral("Poder"),
                                         QStringLiteral("Órgão"), QStringLiteral("Unidade"), QStringLiteral("Funcional"),
                                         QStringLiteral("Vínculo Grupo"), QStringLiteral("Vínculo Código"),
                                         QStringLiteral("Categoria"), QStringLiteral("Dotação")});
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdDespesas"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks sort the QStandardItemModel itself. Because rows can move, each row carries
    // its index into m_lista (set in mostrarLista).
    m_grade->setSortingEnabled(true);
    m_grade->verticalHeader()->setDefaultSectionSize(22);

    auto* confirmarB = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmarB->setObjectName(QStringLiteral("BtnConfirmar"));
    confirmarB->setAutoDefault(false);
    auto* cancelarB = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelarB->setObjectName(QStringLiteral("BtnCancelar"));
    cancelarB->setAutoDefault(false);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(confirmarB);
    rodape->addWidget(cancelarB);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);

    connect(pesquisarB, &QPushButton::clicked, this, &TFrmLocalizaDespesa::pesquisar);
    // A double-click and the Confirmar button both go through confirmar, so neither closes the
    // dialog without a current row.
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmLocalizaDespesa::confirmar);
    connect(confirmarB, &QPushButton::clicked, this, &TFrmLocalizaDespesa::confirmar);
    connect(cancelarB, &QPushButton::clicked, this, &QDialog::reject);

    m_local->setText(inicial.local);
    m_funcional->setText(inicial.funcional);
    m_categoria->setText(inicial.categoria);
    m_vingrupo->setText(inicial.vingrupo);
    m_vincodigo->setText(inicial.vincodigo);
    // The flag comes from the initial filter, not from the boxes. Funcional and categoria count as
    // filled only when codigoMascarado returns non-empty text for them; the other three count when
    // they are not blank after trimming.
    m_prefixado = !inicial.local.trimmed().isEmpty() || !maintenance::codigoMascarado(inicial.funcional).isEmpty()
        || !maintenance::codigoMascarado(inicial.categoria).isEmpty() || !inicial.vingrupo.trimmed().isEmpty()
        || !inicial.vincodigo.trimmed().isEmpty();
}

void TFrmLocalizaDespesa::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The list is loaded on the first show only. Hiding and showing the dialog again keeps the
    // current results and selection.
    if (m_abriu)
        return;
    m_abriu = true;
    // With no prefilled value, nullopt is passed rather than an empty FiltroDespesa, so
    // pesquisarDespesas receives no filter at all.
    mostrarLista(m_prefixado ? std::optional<maintenance::FiltroDespesa>(filtro()) : std::nullopt);
}

maintenance::FiltroDespesa TFrmLocalizaDespesa::filtro() const
{
    return {m_local->text(), m_funcional->text(), m_categoria->text(), m_vingrupo->text(), m_vincodigo->text()};
}

void TFrmLocalizaDespesa::pesquisar() { mostrarLista(filtro()); }

void TFrmLocalizaDespesa::mostrarLista(const std::optional<maintenance::FiltroDespesa>& f)
{
    try {
        // If the query throws, the error is shown and both m_lista and the grid keep their
        // previous contents.
        m_lista = maintenance::pesquisarDespesas(m_dm.conexao(), f);
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // Sorting is switched off while rows are replaced. Switching it back on sorts the new rows
    // once by the column the header currently indicates.
    m_grade->setSortingEnabled(false);
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (size_t i = 0; i < m_lista.size(); ++i) {
        const DespesaLinha& d = m_lista[i];
        auto* empresa = new QStandardItem(d.EMPRESA ? QString::number(*d.EMPRESA) : QString());
        // The row's position in m_lista is stored on the first cell. The grid's row number stops
        // matching m_lista after a sort, so this index is what ties the two together.
        empresa->setData(int(i), kIndiceLinha);
        auto* ficha = new QStandardItem;
        // FICHA is set as display data rather than converted to text, so sorting compares the
        // value in its own type.
        ficha->setData(d.FICHA, Qt::DisplayRole);
        auto* dotac = new QStandardItem(d.DOTAC.toString());
        dotac->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({empresa, ficha, new QStandardItem(d.PODER), new QStandardItem(d.ORGAO),
                             new QStandardItem(d.UNIDADE), new QStandardItem(d.CFPRO), new QStandardItem(d.VINGRUPO),
                             new QStandardItem(d.VINCODIGO), new QStandardItem(d.CATEC), dotac});
    }
    m_grade->setSortingEnabled(true);
    // The first row is made current so that Confirmar or Enter can accept without a click. When
    // the result is empty, there is no current row and confirmar does nothing.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

std::optional<DespesaLinha> TFrmLocalizaDespesa::escolhido() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return registroDaLinha(m_modelo, atual, m_lista);
}

void TFrmLocalizaDespesa::confirmar()
{
    // With no current row the dialog simply stays open.
    if (escolhido())
        accept();
}

} // namespace vestra::ui
