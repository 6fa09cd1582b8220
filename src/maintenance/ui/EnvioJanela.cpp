/*
 * Runs the window that marks which records are sent to the SIM AM, one tab per table. Each
 * AbaEnvio loads rows from listarEnvio into a ModeloEnvio, shows them through a FiltroModeloEnvio
 * that filters by the search boxes and paints the stripes, and saves the edited rows with
 * gravarEnvio. Column 0 of the model is the sent mark, toggled by clicks; when the table has a
 * sequence, column 1 is the typed court sequence, and the remaining columns are the row's listed
 * values. Switching tabs reloads a tab only when it holds no unsaved changes.
 */
#include "maintenance/ui/EnvioJanela.h"

#include "db/DbError.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::LinhaEnvio;
using maintenance::TabelaEnvio;

// ---------------------------------------------------------------------------
// ModeloEnvio

ModeloEnvio::ModeloEnvio(TabelaEnvio tabela, QObject* parent) : QAbstractTableModel(parent), m_tabela(tabela) {}

// Flat table: only the root has rows.
int ModeloEnvio::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }

int ModeloEnvio::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(maintenance::titulosColunas(m_tabela).size());
}

// Qt::UserRole is the grid's sort role, so each column returns a sortable value there: the mark as
// 1 or 0, the sequence as a number with -1 for blank, so blanks come first in ascending order.
QVariant ModeloEnvio::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const LinhaEnvio& l = m_linhas[size_t(index.row())];
    const int c = index.column();
    if (c == 0) {
        // The mark shows no text, only its image.
        switch (role) {
        case Qt::CheckStateRole: return l.enviadoSim() ? Qt::Checked : Qt::Unchecked;
        case Qt::UserRole: return l.enviadoSim() ? 1 : 0;
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
        }
    }
    if (temSeq() && c == 1) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return l.seq ? QString::number(*l.seq) : QString();
        if (role == Qt::UserRole)
            return l.seq ? *l.seq : -1;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // The listed values start after the mark and the optional sequence: with a sequence, grid
    // column 3 reads colunas index 1; an index past the row's values yields a default value.
    const int i = c - (temSeq() ? 2 : 1);
    if (role == Qt::DisplayRole || role == Qt::UserRole)
        return l.colunas.value(i);
    return {};
}

// Only an edit of the sequence column is accepted. Input is trimmed: blank clears the sequence, "
// 12 " stores 12, and "-3" or "abc" is refused with false, leaving the row as it was.
bool ModeloEnvio::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !temSeq() || index.column() != 1)
        return false;
    LinhaEnvio& l = m_linhas[size_t(index.row())];
    const QString t = value.toString().trimmed();
    if (t.isEmpty()) {
        l.seq.reset();
    } else {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v < 0)
            return false;
        l.seq = v;
    }
    emit dataChanged(index, index);
    return true;
}

// The sequence column is the only editable one, and only for tables that have it.
Qt::ItemFlags ModeloEnvio::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && temSeq() && index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

// A section past the titles gets an empty title.
QVariant ModeloEnvio::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return maintenance::titulosColunas(m_tabela).value(section);
}

// A model reset, so the views and the proxy drop every index they held.
void ModeloEnvio::carregar(std::vector<LinhaEnvio> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

// Only column 0 is signalled, since toggling changes only the mark.
void ModeloEnvio::alternar(int linha)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    m_linhas[size_t(linha)].alternar();
    emit dataChanged(index(linha, 0), index(linha, 0));
}

// Stores "S" or "N" directly, whatever the mark was.
void ModeloEnvio::definirEnviado(int linha, bool sim)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    m_linhas[size_t(linha)].enviado = sim ? QStringLiteral("S") : QStringLiteral("N");
    emit dataChanged(index(linha, 0), index(linha, 0));
}

// True when any row reports itself changed; mostrada uses it to keep unsaved marks.
bool ModeloEnvio::pendente() const
{
    for (const LinhaEnvio& l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// FiltroModeloEnvio

void FiltroModeloEnvio::definir(const maintenance::FiltroEnvio& f)
{
    // invalidateFilter makes the proxy run filterAcceptsRow again over every row.
    m_filtro = f;
    invalidateFilter();
}

bool FiltroModeloEnvio::filterAcceptsRow(int row, const QModelIndex&) const
{
    const auto* m = static_cast<const ModeloEnvio*>(sourceModel());
    // The bound check covers calls made before a reload's reset has reached the proxy.
    return row < m->rowCount() && m_filtro.aceita(m->tabela(), m->linha(row));
}

QVariant FiltroModeloEnvio::data(const QModelIndex& index, int role) const
{
    // Stripes follow the proxy's row, so they stay alternating after filtering or sorting: rows 0,
    // 2, 4... get (218,218,197), the others (249,249,247).
    if (index.isValid() && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        const auto* m = static_cast<const ModeloEnvio*>(sourceModel());
        // The creditors' grid paints only the columns after "Seq. TCE".
        if (m->tabela() == TabelaEnvio::ContasFornecedores && index.column() <= 1)
            return {};
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return (index.row() + 1) % 2 == 1 ? QColor(218, 218, 197) : QColor(249, 249, 247);
    }
    return QSortFilterProxyModel::data(index, role);
}

// ---------------------------------------------------------------------------
// AbaEnvio

AbaEnvio::AbaEnvio(shell::DataModule& dm, TabelaEnvio tabela, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_tabela(tabela)
{
    // The name is what TFrmEnvio::aba searches for to find a table's tab.
    setObjectName(QStringLiteral("Aba_") + maintenance::nomeCli(tabela));
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("EdDescricao"));
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("EdCodigo"));
    if (tabela == TabelaEnvio::Despesas)
        m_codigo->setInputMask(QStringLiteral("0.0.00.00.00; "));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(maintenance::rotuloDescricao(tabela), this));
    busca->addWidget(m_descricao, 3);
    busca->addWidget(new QLabel(maintenance::rotuloCodigo(tabela), this));
    busca->addWidget(m_codigo, 1);

    m_marcarTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviato TCE)"), this);
    m_marcarTodos->setObjectName(QStringLiteral("CkMarcarTodos"));

    m_modelo = new ModeloEnvio(tabela, this);
    m_visao = new FiltroModeloEnvio(this);
    m_visao->setSourceModel(m_modelo);
    // Sorting reads Qt::UserRole, so marks and sequences sort as numbers rather than as text.
    m_visao->setSortRole(Qt::UserRole);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->setModel(m_visao);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255,182,108); selection-color: black; }"));
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    // Only the creditors' court sequence takes typing; the marks change by clicks.
    m_grade->setEditTriggers(tabela == TabelaEnvio::ContasFornecedores
                                 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                       | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // Rows keep the listing's order until a column title is clicked.
    m_grade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The indicator is cleared first so that enabling sorting does not sort at once by column 0.
    m_grade->setSortingEnabled(tabela == TabelaEnvio::ContasFornecedores || tabela == TabelaEnvio::ContasBancarias);

    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    m_confirmar = botao(QStringLiteral("BtnConfirmar"), QStringLiteral("&Confirmar"));
    m_cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    m_fechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(m_confirmar);
    rodape->addWidget(m_cancelar);
    rodape->addWidget(m_fechar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(busca);
    lay->addWidget(m_marcarTodos);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);

    connect(m_descricao, &QLineEdit::textChanged, this, &AbaEnvio::filtrar);
    connect(m_codigo, &QLineEdit::textChanged, this, &AbaEnvio::filtrar);
    connect(m_marcarTodos, &QCheckBox::clicked, this, &AbaEnvio::marcarTodos);
    connect(m_grade, &QTableView::clicked, this, &AbaEnvio::clicouCelula);
    connect(m_confirmar, &QPushButton::clicked, this, &AbaEnvio::confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, &AbaEnvio::cancelar);
    connect(m_fechar, &QPushButton::clicked, this, &AbaEnvio::fecharPedido);
}

// m_aberta is set only after a successful load; on failure the previous rows stay and the error is
// shown.
void AbaEnvio::reabrir()
{
    try {
        m_modelo->carregar(maintenance::listarEnvio(m_dm.conexao(), m_tabela));
        m_aberta = true;
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
}

void AbaEnvio::mostrada()
{
    // Marks not yet stored are never dropped silently by moving between tabs.
    if (!m_aberta || !m_modelo->pendente())
        reabrir();
}

void AbaEnvio::filtrar()
{
    maintenance::FiltroEnvio f;
    f.descricao = m_descricao->text();
    // The masked category box: blank positions count as such.
    f.codigo = m_tabela == TabelaEnvio::Despesas ? m_codigo->displayText() : m_codigo->text();
    m_visao->definir(f);
}

// Only the mark column toggles. The proxy row is mapped to the model row because filtering and
// sorting change row numbers.
void AbaEnvio::clicouCelula(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    m_modelo->alternar(m_visao->mapToSource(index).row());
}

// Acts only on the rows the filter shows. If the user declines, the box is put back with its
// signals blocked so this slot is not run again.
void AbaEnvio::marcarTodos(bool marcado)
{
    if (m_visao->rowCount() == 0)
        return;
    if (!perguntar(this, QStringLiteral("IMPORTANTE"),
                   QStringLiteral("Você está prestes a modificar a condição de envio dos registros para o SIM AM")
                       + QStringLiteral("\n") + QStringLiteral("Deseja realmente executar o procedimento?"))) {
        // Nothing changed, so the box says so too.
        const QSignalBlocker b(m_marcarTodos);
        m_marcarTodos->setChecked(!marcado);
        return;
    }
    // Model rows are gathered before any change because, with the grid sorted by the mark, each
    // change can reorder the proxy's rows.
    std::vector<int> linhas;
    for (int r = 0; r < m_visao->rowCount(); ++r)
        linhas.push_back(m_visao->mapToSource(m_visao->index(r, 0)).row());
    TFrmAguarde espera(this);
    espera.definirTitulo(QStringLiteral("Aguarde!"));
    espera.definirAviso(QStringLiteral("Marcando/Desmarcando Registros."));
    espera.definirTotal(int(linhas.size()));
    espera.show();
    // Repaints are held off until every visible row has been changed.
    m_grade->setUpdatesEnabled(false);
    for (int r : linhas) {
        m_modelo->definirEnviado(r, marcado);
        espera.avancar();
    }
    m_grade->setUpdatesEnabled(true);
}

// Moving focus to the grid takes it away from an open sequence editor, which commits the typed
// value to the model before saving.
bool AbaEnvio::confirmar()
{
    // A court sequence still being typed counts.
    if (QWidget* f = QApplication::focusWidget(); f && m_grade->isAncestorOf(f))
        m_grade->setFocus();
    int n = 0;
    try {
        // gravarEnvio returns how many records it changed; that count goes into the success
        // message.
        n = maintenance::gravarEnvio(m_dm.conexao(), m_tabela, m_modelo->linhas());
    } catch (const std::exception& e) {
        // Nothing was stored; the rows keep their marks for another try.
        if (m_tabela == TabelaEnvio::ContasFornecedores && dynamic_cast<const db::DbError*>(&e))
            mostrarErroCadastro(this, m_dm, e);
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return false;
    }
    mostrar(this, QStringLiteral("Aviso"),
            QStringLiteral("Alteração Salva Com Sucesso!") + QStringLiteral("\n") + QString::number(n)
                + QStringLiteral(" registro(s) alterado(s)."),
            Icone::Informacao);
    reabrir();
    return true;
}

// The focus move commits an open editor first, so the reload below also discards what it was
// typing.
void AbaEnvio::cancelar()
{
    // A court sequence being typed is dropped with the rest.
    if (QWidget* f = QApplication::focusWidget(); f && m_grade->isAncestorOf(f))
        m_grade->setFocus();
    reabrir();
    const QSignalBlocker b(m_marcarTodos);
    // Blocked so resetting the box does not ask to mark or unmark every row.
    m_marcarTodos->setChecked(false);
}

// ---------------------------------------------------------------------------
// TFrmEnvio

TFrmEnvio::TFrmEnvio(shell::DataModule& dm, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEnvio"));
    setWindowTitle(QStringLiteral("  GERENCIAMENTO DE ENVIO DE DADOS PARA O SIM AM."));
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PcEnvio"));
    // One tab per table from tabelasEnvio; each tab's Fechar button closes the whole window.
    for (TabelaEnvio t : maintenance::tabelasEnvio()) {
        auto* a = new AbaEnvio(dm, t, m_abas);
        m_abas->addTab(a, maintenance::tituloAba(t));
        connect(a, &AbaEnvio::fecharPedido, this, &QWidget::close);
        m_lista.push_back(a);
    }
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(m_abas);
    m_abas->setCurrentIndex(0);
    // The first tab became current while tabs were added, before currentChanged was connected, so
    // its first load is started here.
    m_lista.front()->mostrada();
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && i < int(m_lista.size()))
            m_lista[size_t(i)]->mostrada();
    });
}

// Found by object name; null when no tab has that table.
AbaEnvio* TFrmEnvio::aba(TabelaEnvio t) const
{
    for (AbaEnvio* a : m_lista)
        if (a->objectName() == QStringLiteral("Aba_") + maintenance::nomeCli(t))
            return a;
    return nullptr;
}

} // namespace vestra::ui
