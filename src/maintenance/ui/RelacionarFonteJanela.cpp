/*
 * Edits, for each bond row read by listarVinculosFonte, its court code, its year and its sent
 * mark, and saves only the rows that now differ from what was read. ModeloRelacionarFonte keeps
 * two copies of the rows: the edited ones, and the ones as read or last saved.
 * FiltroRelacionarFonte narrows the rows by the three text boxes and sorts them by the values
 * data() gives for Qt::UserRole, while the delegate limits what the two editable cells accept.
 * Moving the current row, changing the filter or changing a court code reloads the association
 * panel from the connection. salvar posts the open editor, checks and writes the changed rows, and
 * only when that succeeds makes the edited rows the new baseline.
 */
#include "maintenance/ui/RelacionarFonteJanela.h"

#include "maintenance/ui/FontesAssociadasJanela.h"
#include "sequences/ui/RelAjuda.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/FormBack.h"
#include "shell/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::VinculoFonte;

namespace {

// Only this value counts as sent, and it is compared after trimming, so " S" shows checked while
// "N", an empty value or any other text shows unchecked.
const QString kSim = QStringLiteral("S");

// Editors of the grid: "Código TCE" takes digits only (the panel and the court
// file read it as a number); "Ano Vínculo KOVA" picks "2013" or nothing.
class DelegadoRelacionarFonte : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The year editor offers "2013" at index 0 and an empty entry at index 1, the same two
        // values that setData accepts for this column.
        if (index.column() == ModeloRelacionarFonte::Ano) {
            auto* cb = new QComboBox(parent);
            cb->addItems({QStringLiteral("2013"), QString()});
            return cb;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The validator lets through up to seven digits, including none at all; setData checks
        // again that every character is a digit but does not check the length.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && index.column() == ModeloRelacionarFonte::CodigoTce) {
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), e));
        }
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // A stored value that is not "2013" after trimming, whether empty or unknown text,
            // selects the empty entry.
            cb->setCurrentIndex(index.data(Qt::EditRole).toString().trimmed() == QLatin1String("2013") ? 0 : 1);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // Writes either "2013" or an empty string; setData trims it and accepts both.
            model->setData(index, cb->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// The grid, able to post the cell being edited before a save.
class GradeRelacionarFonte : public QTableView {
public:
    using QTableView::QTableView;
    void postarEdicao()
    {
        // Does nothing unless an editor is open, so a save with no cell being edited reads the
        // model as it is.
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            // commitData must come before closeEditor; reversing them would discard the typed text
            // before it reaches setData.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// ModeloRelacionarFonte

int ModeloRelacionarFonte::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }
int ModeloRelacionarFonte::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NColunas; }

QVariant ModeloRelacionarFonte::data(const QModelIndex& index, int role) const
{
    // Rows past the end of m_linhas answer an empty variant instead of being read.
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const VinculoFonte& l = m_linhas[size_t(index.row())];
    if (index.column() == Enviado) {
        const bool sim = l.ENVIADO_TCE.trimmed() == kSim;
        if (role == Qt::CheckStateRole)
            return sim ? Qt::Checked : Qt::Unchecked;
        // The proxy sorts by UserRole, so this column sorts as 0/1, and ascending order puts
        // unsent rows before sent ones.
        if (role == Qt::UserRole)
            return sim ? 1 : 0;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    // The text columns answer UserRole with the same text as they display, so they sort
    // alphabetically; the court code is the one exception.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::UserRole) {
        switch (index.column()) {
        case CodigoTce:
            if (role == Qt::UserRole) { // numbers sort as numbers
                bool ok = false;
                const qint64 v = l.VINCODIGO_TCE2.trimmed().toLongLong(&ok);
                // An empty or non-numeric code sorts as -1, before every valid code. For example
                // "12" sorts after "9" because 12 > 9, where text comparison would put "12" first.
                return ok ? v : qint64(-1);
            }
            return l.VINCODIGO_TCE2;
        case Vinculo: return l.CODIGO();
        case Descricao: return l.DESCRICAO;
        case Ano: return l.TIPOREENVIO;
        }
    }
    return {};
}

QVariant ModeloRelacionarFonte::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        static const char* const titulos[NColunas] = {"Enviado?", "Código TCE", "Vínculo KOVA", " Descrição",
                                                      "Ano Vínculo KOVA"};
        // Sections outside 0..NColunas-1 get no title rather than reading past the array.
        return section >= 0 && section < NColunas ? QString::fromUtf8(titulos[section]) : QVariant();
    }
    // Bold, underlined titles mark the two columns that flags() makes editable.
    if (role == Qt::FontRole && (section == CodigoTce || section == Ano)) {
        QFont f;
        f.setBold(true);
        f.setUnderline(true);
        return f;
    }
    return {};
}

Qt::ItemFlags ModeloRelacionarFonte::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // "Enviado?" changes by a click only; the code and its name are not ours to change.
    if (index.column() == CodigoTce || index.column() == Ano)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRelacionarFonte::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The delegate and definirCodigoTce both write with EditRole; any other role is refused.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= int(m_linhas.size()))
        return false;
    VinculoFonte& l = m_linhas[size_t(index.row())];
    const QString v = value.toString();
    if (index.column() == CodigoTce) {
        // One non-digit rejects the whole value and leaves the row unchanged; an empty string
        // passes and clears the code.
        for (const QChar ch : v)
            if (!ch.isDigit())
                return false;
        l.VINCODIGO_TCE2 = v;
    } else if (index.column() == Ano) {
        const QString t = v.trimmed();
        // Stores the trimmed value, so " 2013 " becomes "2013"; anything else that is not empty is
        // refused.
        if (!t.isEmpty() && t != QLatin1String("2013"))
            return false;
        l.TIPOREENVIO = t;
    } else {
        return false;
    }
    // For the code column this signal is what makes the constructor's handler reload the
    // association panel.
    emit dataChanged(index, index);
    return true;
}

void ModeloRelacionarFonte::carregar(std::vector<VinculoFonte> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    // The copy is the baseline for alteradas(). Both vectors have the same size and order, so row
    // i of one is compared with row i of the other.
    m_lidas = m_linhas;
    endResetModel();
}

void ModeloRelacionarFonte::alternarEnviado(int linha)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    definirEnviado(linha, maintenance::alternarEnviado(m_linhas[size_t(linha)].ENVIADO_TCE));
}

void ModeloRelacionarFonte::definirEnviado(int linha, const QString& valor)
{
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    m_linhas[size_t(linha)].ENVIADO_TCE = valor;
    // The signal covers only the Enviado column, so the constructor's handler does not reload the
    // panel for a mark change.
    emit dataChanged(index(linha, Enviado), index(linha, Enviado));
}

void ModeloRelacionarFonte::definirCodigoTce(int linha, const QString& valor)
{
    // Goes through setData, so a value with any non-digit character, such as a minus sign, is
    // dropped without notice.
    setData(index(linha, CodigoTce), valor, Qt::EditRole);
}

std::vector<VinculoFonte> ModeloRelacionarFonte::alteradas() const
{
    std::vector<VinculoFonte> out;
    // Relies on m_lidas matching m_linhas in size, which carregar and gravadas keep; nothing shown
    // here adds or removes rows.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (!(m_linhas[i] == m_lidas[i]))
            out.push_back(m_linhas[i]);
    return out;
}

// After a successful save the edited rows become the baseline, so alteradas() is empty until the
// next edit.
void ModeloRelacionarFonte::gravadas() { m_lidas = m_linhas; }

// ---------------------------------------------------------------------------
// FiltroRelacionarFonte

void FiltroRelacionarFonte::definir(const maintenance::FiltroVinculoFonte& f)
{
    m_filtro = f;
    // Re-runs filterAcceptsRow for every source row with the new criteria.
    invalidateFilter();
}

bool FiltroRelacionarFonte::filterAcceptsRow(int row, const QModelIndex&) const
{
    const auto* m = static_cast<const ModeloRelacionarFonte*>(sourceModel());
    // The row is checked against the model's count before the filter reads it.
    return row < m->rowCount() && m_filtro.aceita(m->linha(row));
}

// ---------------------------------------------------------------------------
// TFrmRelacionarFonte

TFrmRelacionarFonte::TFrmRelacionarFonte(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE VÍNCULOS DE APLICAÇÃO COM AS FONTES DO TCE"));
    resize(900, 640);

    auto* filtros = new QGridLayout;
    m_grupo = new QLineEdit(this);
    m_grupo->setObjectName(QStringLiteral("EdGrupo"));
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("EdCodigo"));
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("EdDescricao"));
    filtros->addWidget(new QLabel(QStringLiteral("Vínculo Gr. KOVA"), this), 0, 0);
    filtros->addWidget(m_grupo, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Vínculo Cód. KOVA"), this), 0, 1);
    filtros->addWidget(m_codigo, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 2);
    filtros->addWidget(m_descricao, 1, 2);
    filtros->setColumnStretch(2, 1);

    m_marcarTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviato TCE)"), this);
    m_marcarTodos->setObjectName(QStringLiteral("CkMarcarTodos"));

    m_modelo = new ModeloRelacionarFonte(this);
    m_visao = new FiltroRelacionarFonte(this);
    m_visao->setSourceModel(m_modelo);
    // Clicking a header sorts by the UserRole values from data(): numbers for the court code and
    // 0/1 for the sent mark.
    m_visao->setSortRole(Qt::UserRole);
    m_grade = new GradeRelacionarFonte(this);
    m_grade->setObjectName(QStringLiteral("GrdVinculos"));
    m_grade->setModel(m_visao);
    m_grade->setItemDelegate(new DelegadoRelacionarFonte(m_grade));
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_grade->setSortingEnabled(true);
    // Column -1 means the proxy applies no column sort and keeps the order in which the rows were
    // loaded.
    m_grade->sortByColumn(-1, Qt::AscendingOrder); // as read: by group and code
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    m_grade->setColumnWidth(ModeloRelacionarFonte::Descricao, 360);
    // The filter handles F2 and blocks typing in the "Enviado?" column; see eventFilter.
    m_grade->installEventFilter(this);

    m_painel = new PainelAssociacao(this);

    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        // With autoDefault off, Enter in the grid or in a filter box does not press Salvar.
        b->setAutoDefault(false);
        return b;
    };
    auto* salvarB = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* voltarB = botao(QStringLiteral("BtnVoltar"), QStringLiteral("&Voltar"));
    auto* ajudaB = botao(QStringLiteral("BtnAjuda"), QStringLiteral("?"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addStretch(1);
    rodape->addWidget(ajudaB);
    rodape->addWidget(salvarB);
    rodape->addWidget(voltarB);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(m_marcarTodos);
    lay->addWidget(m_grade, 1);
    lay->addWidget(m_painel);
    lay->addLayout(rodape);

    connect(m_grupo, &QLineEdit::textChanged, this, &TFrmRelacionarFonte::filtrar);
    connect(m_codigo, &QLineEdit::textChanged, this, &TFrmRelacionarFonte::filtrar);
    // The description filter forces upper case. The blocker stops setText from re-entering this
    // handler, and the cursor is put back because setText moves it to the end; filtrar then runs
    // once per keystroke.
    connect(m_descricao, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            const int pos = m_descricao->cursorPosition();
            const QSignalBlocker b(m_descricao);
            m_descricao->setText(maiusculo);
            m_descricao->setCursorPosition(pos);
        }
        filtrar();
    });
    // clicked fires only on user action and passes the box's new state, which marcarTodos maps to
    // "S" or "N".
    connect(m_marcarTodos, &QCheckBox::clicked, this, &TFrmRelacionarFonte::marcarTodos);
    connect(m_grade, &QTableView::clicked, this, &TFrmRelacionarFonte::clicouCelula);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmRelacionarFonte::atualizarPainel);
    // Only a new court code changes what the panel shows.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& de, const QModelIndex& ate) {
        if (de.column() <= ModeloRelacionarFonte::CodigoTce && ate.column() >= ModeloRelacionarFonte::CodigoTce)
            atualizarPainel();
    });
    connect(salvarB, &QPushButton::clicked, this, &TFrmRelacionarFonte::salvar);
    connect(voltarB, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajudaB, &QPushButton::clicked, this, &TFrmRelacionarFonte::ajuda);

    try {
        // If loading fails, the error is shown and the dialog opens with an empty grid.
        m_modelo->carregar(maintenance::listarVinculosFonte(m_dm.conexao()));
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    if (m_visao->rowCount() > 0)
        m_grade->setCurrentIndex(m_visao->index(0, ModeloRelacionarFonte::CodigoTce));
    // Runs even with no rows, so the panel is set to empty instead of being left unset.
    atualizarPainel();
}

const VinculoFonte& TFrmRelacionarFonte::linhaDaGrade(int row) const
{
    // Maps a row as shown, after filtering and sorting, back to its source row; the row must exist
    // in the proxy.
    return m_modelo->linha(m_visao->mapToSource(m_visao->index(row, 0)).row());
}

void TFrmRelacionarFonte::filtrar()
{
    // The criteria are passed in the order group, code, description, matching the three boxes.
    m_visao->definir({m_grupo->text(), m_codigo->text(), m_descricao->text()});
    // Filtering can hide or move the current row, so the panel is reloaded for whatever is current
    // now.
    atualizarPainel();
}

void TFrmRelacionarFonte::atualizarPainel()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid()) {
        m_painel->mostrar(std::nullopt);
        return;
    }
    // The code is read from the source row, since the current index is a proxy index.
    const QString codigo = linhaDaGrade(atual.row()).VINCODIGO_TCE2;
    try {
        m_painel->mostrar(maintenance::associacaoDoCodigo(m_dm.conexao(), codigo));
    } catch (const std::exception&) {
        m_painel->mostrar(std::nullopt);
    }
}

void TFrmRelacionarFonte::clicouCelula(const QModelIndex& index)
{
    // Only clicks on the sent column toggle, and the proxy row is mapped first because the view
    // may be sorted or filtered.
    if (index.isValid() && index.column() == ModeloRelacionarFonte::Enviado)
        m_modelo->alternarEnviado(m_visao->mapToSource(index).row());
}

void TFrmRelacionarFonte::marcarTodos(bool marcado)
{
    // With no rows shown, the question is not asked at all.
    if (m_visao->rowCount() == 0)
        return;
    if (!perguntar(this, QStringLiteral("IMPORTANTE"),
                   QStringLiteral("Você está prestes a modificar a condição de envio dos registros para o SIM AM")
                       + QChar('\r') + QStringLiteral("Deseja realmente executar o procedimento?"))) {
        return;
    }
    TFrmAguarde aguarde(this);
    aguarde.definirTitulo(QStringLiteral("Aguarde!"));
    aguarde.definirAviso(QStringLiteral("Marcando/Desmarcando Registros."));
    aguarde.show();
    // Lets the wait window paint before the loop; user input is excluded so clicks are not handled
    // in the middle of the loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The rows that pass the current filter, and only those.
    std::vector<int> linhas;
    // Collecting the source rows before changing any keeps the set fixed, even if the proxy
    // re-sorts as each dataChanged arrives, for example when the grid is sorted by the sent
    // column.
    for (int r = 0; r < m_visao->rowCount(); ++r)
        linhas.push_back(m_visao->mapToSource(m_visao->index(r, 0)).row());
    for (int r : linhas)
        m_modelo->definirEnviado(r, marcado ? kSim : QStringLiteral("N"));
    aguarde.hide();
}

void TFrmRelacionarFonte::localizarAssociacao()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    // The source row is taken before the modal window opens, so it still names the same row when
    // the chosen code comes back.
    const int linha = m_visao->mapToSource(atual).row();
    TFrmPR_FontesAssociadas janela(m_dm, this);
    // Only an accepted search window goes on to set a code.
    if (FormBackShowModal(&janela) != QDialog::Accepted)
        return;
    if (const auto a = janela.escolhida())
        m_modelo->definirCodigoTce(linha, QString::number(a->CODIGO));
}

bool TFrmRelacionarFonte::salvar()
{
    // A pending cell edit is posted first.
    static_cast<GradeRelacionarFonte*>(m_grade)->postarEdicao();
    try {
        const auto alteradas = m_modelo->alteradas();
        // Any non-empty problem text stops the save before anything is written; an empty string
        // means the rows may be written.
        if (const QString problema = maintenance::problemaVinculosFonte(m_dm.conexao(), alteradas); !problema.isEmpty()) {
            mostrar(this, QStringLiteral("Atenção"), problema, Icone::Aviso);
            return false;
        }
        // Only the rows that differ from the baseline are passed to the writer.
        maintenance::gravarVinculosFonte(m_dm.conexao(), alteradas);
    } catch (const std::exception& e) {
        // Nothing was stored; the edits stay on screen for another try, and
        // the user is told why.
        mostrarErro(this, e);
        return false;
    }
    // The baseline moves only after a successful write; an early return leaves the rows still
    // counted as changed.
    m_modelo->gravadas();
    mostrar(this, tituloAplicacao(), QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

void TFrmRelacionarFonte::ajuda()
{
    // The help window takes its title and lines from the maintenance functions and runs modally.
    TFrmRelAjuda rel(maintenance::tituloAjudaRelacionarFonte(), maintenance::linhasAjudaRelacionarFonte(), this);
    rel.exec();
}

bool TFrmRelacionarFonte::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_grade && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // F2 opens the association search for the current row and is consumed so the grid does not
        // also handle it.
        if (k->key() == Qt::Key_F2) {
            localizarAssociacao();
            return true;
        }
        // Typing in "Enviado?" does nothing.
        if (m_grade->currentIndex().column() == ModeloRelacionarFonte::Enviado && !k->text().isEmpty()
            && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return true;
    }
    // Every other event, and every key not handled above, goes on to the default handling.
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
