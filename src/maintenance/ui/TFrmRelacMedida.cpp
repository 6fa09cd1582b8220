/*
 * Runs the dialog that links each unit of measure to a court unit code. ler loads the units into
 * m_unidades and a grid where only the first column is editable, shown beside a fixed reference
 * list from linhasUnidadesTce. salvar compares each row's code with the loaded copy, validates and
 * stores only the units that changed, and on success copies the screen codes into m_unidades.
 * cancelar simply reloads.
 */
#include "maintenance/ui/TFrmRelacMedida.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

namespace {

// The court code: up to four digits.
class DelegadoCodigo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Editor for the code column. The validator accepts zero to four digits, so a letter or a
    // fifth digit cannot be typed, and a cell may be left empty.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
        return e;
    }
};

} // namespace

TFrmRelacMedida::TFrmRelacMedida(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmRelacMedida"));
    setWindowTitle(QStringLiteral("  RELACIONAMENTO DE UNIDADE DE MEDIDA DO TCE"));
    resize(820, 520);

    // Column order follows the Coluna enum; NColunas is the column count.
    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdUnidades"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Cód. TCE"), QStringLiteral("Sigla"), QStringLiteral("Descrição")});
    m_grade->setItemDelegateForColumn(CodTce, new DelegadoCodigo(m_grade));
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("LstUnidadesTce"));
    m_lista->addItems(maintenance::linhasUnidadesTce());
    // Shown for reference only; its items cannot be selected.
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);

    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        // Not auto-default, so pressing Enter while editing a cell does not press one of these
        // buttons.
        b->setAutoDefault(false);
        return b;
    };
    auto* salvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    connect(salvar, &QPushButton::clicked, this, &TFrmRelacMedida::salvar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmRelacMedida::cancelar);
    // Sair rejects the dialog; unsaved codes are dropped without asking.
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* meio = new QHBoxLayout;
    meio->addWidget(m_grade, 3);
    meio->addWidget(m_lista, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(salvar);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(meio, 1);
    lay->addLayout(rodape);
    ler();
}

void TFrmRelacMedida::ler()
{
    try {
        m_unidades = maintenance::listarUnidades(m_dm.conexao());
    } catch (const std::exception& e) {
        m_unidades.clear();
        mostrarErro(this, e);
    }
    // Clearing to zero rows first removes the previous items before the table is grown again.
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(m_unidades.size()));
    const QColor sombra(230, 230, 230);
    for (int r = 0; r < int(m_unidades.size()); ++r) {
        const auto& un = m_unidades[size_t(r)];
        m_grade->setItem(r, CodTce, new QTableWidgetItem(un.TCEMT_COD));
        // Sigla and description are read-only and shaded grey, which marks the code as the only
        // editable column.
        for (const auto& [c, v] : {std::pair{int(Sigla), un.SIGLA}, std::pair{int(Descricao), un.DESCRICAO}}) {
            auto* it = new QTableWidgetItem(v);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            it->setBackground(sombra);
            m_grade->setItem(r, c, it);
        }
    }
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, CodTce);
}

bool TFrmRelacMedida::salvar()
{
    // Moves focus off an open cell editor so the delegate commits what was typed before the rows
    // are read.
    if (QWidget* ed = m_grade->focusWidget(); ed && ed != m_grade)
        m_grade->setFocus();
    std::vector<maintenance::UnidadeMedida> alteradas;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        // Grid row r is m_unidades[r]; this grid is never sorted, so the index match holds.
        maintenance::UnidadeMedida un = m_unidades[size_t(r)];
        const QString cod = m_grade->item(r, CodTce)->text().trimmed();
        // Both sides are trimmed: a stored "12 " and a typed "12" count as unchanged and are not
        // saved.
        if (cod == un.TCEMT_COD.trimmed())
            continue;
        un.TCEMT_COD = cod;
        alteradas.push_back(un);
    }
    // Validates only the changed units, before anything is written; gravarUnidades is skipped when
    // the list is empty.
    if (const QString problema = maintenance::problemaUnidades(alteradas); !problema.isEmpty()) {
        mostrar(this, QStringLiteral("Atenção"), problema, Icone::Aviso);
        return false;
    }
    try {
        if (!alteradas.empty())
            maintenance::gravarUnidades(m_dm.conexao(), alteradas);
    } catch (const std::exception& e) {
        // The whole save was rolled back; the codes typed stay on screen, and
        // the user is told why.
        mostrarErro(this, e);
        return false;
    }
    // After a good save, the loaded copy takes the screen codes, so the next save compares against
    // what was just stored.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        m_unidades[size_t(r)].TCEMT_COD = m_grade->item(r, CodTce)->text().trimmed();
    mostrar(this, tituloAplicacao(), QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

// Discards typed codes by reloading from the database.
void TFrmRelacMedida::cancelar() { ler(); }

} // namespace vestra::ui
