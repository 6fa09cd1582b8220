/*
 * PainelTiposDoc is a hidden panel listing financial document types; a double click emits the
 * chosen type number. GradeDocumentos loads the rows of one document kind into m_linhas, shows the
 * columns that have a title, filters them by reference month and writes each accepted edit to the
 * database at once through gravarDoc. F2 in its grid opens the panel, and the panel's choice goes
 * to definirTipo for the current row. TFrmTransferencia joins one panel with a transfer grid and
 * loads both when it is built.
 */
#include "maintenance/ui/TFrmTransferencia.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace maintenance;

namespace {

// Marks a type code missing from the court's table; it matches the legend square's colour set in
// the GradeDocumentos constructor.
const QColor kVermelho(255, 85, 85);
// Light green for odd rows of the first, editable columns; the two teal tones alternate for the
// other columns.
const QColor kVerdeClaro(234, 244, 234);
const QColor kImparOutras(107, 182, 182);
const QColor kParOutras(152, 203, 203);

} // namespace

PainelTiposDoc::PainelTiposDoc(shell::DataModule& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PnlTipoDoc"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Duplo Clique --> Transfere Código"), this));
    topo->addStretch();
    m_fechar = new QToolButton(this);
    m_fechar->setObjectName(QStringLiteral("BtnFecharTipos"));
    m_fechar->setText(QStringLiteral("x"));
    topo->addWidget(m_fechar);
    lay->addLayout(topo);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("GridTipoDoc"));
    m_grade->setColumnCount(3);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Descrição"), QStringLiteral("Opção Padrão")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(m_grade);
    // Column 0 holds the type number; toInt gives 0 for text that is not a number.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (auto* it = m_grade->item(r, 0))
            emit escolhido(it->text().toInt());
    });
    // Hides the panel and emits fechado so the owner can give focus back to its grid.
    connect(m_fechar, &QToolButton::clicked, this, [this] {
        hide();
        emit fechado();
    });
    // The panel stays hidden until F2 is pressed in a grid.
    hide();
}

void PainelTiposDoc::carregar()
{
    std::vector<TipoDocFinanceiro> tipos;
    try {
        // On error tipos stays empty, so the grid below is emptied rather than left stale.
        tipos = listarTiposDoc(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    m_grade->setRowCount(int(tipos.size()));
    for (int r = 0; r < int(tipos.size()); ++r) {
        m_grade->setItem(r, 0, new QTableWidgetItem(QString::number(tipos[size_t(r)].codigo)));
        m_grade->setItem(r, 1, new QTableWidgetItem(tipos[size_t(r)].descr));
        m_grade->setItem(r, 2, new QTableWidgetItem(tipos[size_t(r)].regpadrao));
    }
}

// ---------------------------------------------------------------------------

GradeDocumentos::GradeDocumentos(shell::DataModule& dm, GradeDoc tipo, const QString& nomeGrade, const QString& nomeMes,
                                 const QString& colunaTexto, PainelTiposDoc* painel, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_tipo(tipo), m_colunaTexto(colunaTexto), m_painel(painel)
{
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Mês de Referência"), this));
    m_mes = new QComboBox(this);
    m_mes->setObjectName(nomeMes);
    for (const QString& m : mesesDoc())
        m_mes->addItem(m);
    topo->addWidget(m_mes);
    topo->addStretch();
    lay->addLayout(topo);
    const auto& cols = colunasDoc(tipo);
    int mostradas = 0;
    QStringList titulos;
    // Columns without a title are loaded but not shown, so mostradas counts grid columns.
    // m_indiceTexto is the index in cols of the column named colunaTexto, found even if it has no
    // title, so the text box can show a hidden column.
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!cols[i].titulo.isEmpty()) {
            ++mostradas;
            titulos << cols[i].titulo;
        }
        if (cols[i].nome == colunaTexto)
            m_indiceTexto = int(i);
    }
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(nomeGrade);
    m_grade->setColumnCount(mostradas);
    m_grade->setHorizontalHeaderLabels(titulos);
    // The filter catches F2 on the grid (see eventFilter).
    m_grade->installEventFilter(this);
    lay->addWidget(m_grade);
    if (m_indiceTexto >= 0) {
        m_texto = new QPlainTextEdit(this);
        m_texto->setObjectName(QStringLiteral("Memo") + colunaTexto);
        m_texto->setReadOnly(true);
        m_texto->setMaximumHeight(60);
        lay->addWidget(m_texto);
    } else {
        m_texto = nullptr;
    }
    auto* legenda = new QHBoxLayout;
    auto* quadro = new QLabel(this);
    quadro->setFixedSize(14, 14);
    quadro->setStyleSheet(QStringLiteral("background-color: rgb(255, 85, 85)"));
    legenda->addWidget(quadro);
    legenda->addWidget(new QLabel(QStringLiteral("Tipo Inexistente na Tabela do TCE"), this));
    legenda->addStretch();
    lay->addLayout(legenda);

    connect(m_mes, &QComboBox::currentIndexChanged, this, [this](int) { filtrar(); });
    connect(m_grade, &QTableWidget::cellChanged, this, &GradeDocumentos::celulaEditada);
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { atualizarTexto(); });
    // Sorting moves rows, but each item keeps its index into m_linhas in UserRole, so linhaDaGrade
    // still finds the right row.
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { m_grade->sortItems(col); });
}

// Reads that index from the column-0 item; -1 when there is no item, as for row -1.
int GradeDocumentos::linhaDaGrade(int row) const
{
    const QTableWidgetItem* it = m_grade->item(row, 0);
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

void GradeDocumentos::carregar()
{
    try {
        m_linhas = listarDocs(m_dm.conexao(), m_tipo);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        m_linhas.clear();
    }
    mostrar();
}

void GradeDocumentos::mostrar()
{
    m_preenchendo = true;
    const auto& cols = colunasDoc(m_tipo);
    // c counts shown columns and i counts all columns. The first shown column (ReceitaDesconto) or
    // first two (others) get the green/base colours, the rest the teal ones.
    const int editaveis = m_tipo == GradeDoc::ReceitaDesconto ? 1 : 2;
    m_grade->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const LinhaDoc& l = m_linhas[size_t(r)];
        int c = 0;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].titulo.isEmpty())
                continue;
            auto* it = new QTableWidgetItem(l.texto(int(i)));
            it->setData(Qt::UserRole, r);
            if (!cols[i].editavel)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // Parity is 1-based: data row 0 is row 1, odd, so it gets the green or teal odd
            // colour.
            const bool impar = (r + 1) % 2 == 1;
            it->setForeground(Qt::black);
            if (c < editaveis)
                it->setBackground(impar ? kVerdeClaro : palette().color(QPalette::Base));
            else
                it->setBackground(impar ? kImparOutras : kParOutras);
            // A code not in the court's table turns the first cell red, overriding the row colour.
            if (c == 0 && !tipoDocDoTce(l.texto(0)))
                it->setBackground(kVermelho);
            m_grade->setItem(r, c, it);
            ++c;
        }
    }
    m_preenchendo = false;
    // New rows are all visible, so the month filter must be applied again.
    filtrar();
}

void GradeDocumentos::filtrar()
{
    const QString item = m_mes->currentText();
    const QString mes = item == QLatin1String("TODOS") ? QString() : item.left(2);
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        const int l = linhaDaGrade(r);
        // A row with no index (-1) is hidden whenever a month is chosen.
        m_grade->setRowHidden(r, !mes.isEmpty() && (l < 0 || m_linhas[size_t(l)].mes() != mes));
    }
    atualizarTexto();
}

void GradeDocumentos::atualizarTexto()
{
    if (!m_texto)
        return;
    const int l = linhaDaGrade(m_grade->currentRow());
    m_texto->setPlainText(l >= 0 ? m_linhas[size_t(l)].texto(m_indiceTexto) : QString());
}

void GradeDocumentos::celulaEditada(int row, int col)
{
    // Changes made by mostrar itself are not edits.
    if (m_preenchendo)
        return;
    const int l = linhaDaGrade(row);
    if (l < 0)
        return;
    const QString t = m_grade->item(row, col)->text().trimmed();
    LinhaDoc& linha = m_linhas[size_t(l)];
    if (col == 0) {
        // A rejected code is not copied into the row; the queued redraw puts the stored value
        // back. It is queued because this runs inside the grid's cellChanged, and rebuilding the
        // items at once would replace the item being handled.
        if (!tipoDocAceito(t)) {
            ui::mostrar(this, QStringLiteral("Aviso"), mensagemTipoDocInvalido(), Icone::Aviso);
            QMetaObject::invokeMethod(this, [this] { mostrar(); }, Qt::QueuedConnection);
            return;
        }
        // An empty cell stores a null value.
        linha.valores[0] = t.isEmpty() ? QVariant() : QVariant(t.toInt());
    } else if (col == 1 && colunasDoc(m_tipo)[1].editavel) {
        linha.valores[1] = t.isEmpty() ? QVariant() : QVariant(t);
    } else {
        // Other columns are not written.
        return;
    }
    // Writes first, then redraws after this signal returns, so the grid shows what was stored,
    // including a rollback made by gravar.
    gravar(l);
    QMetaObject::invokeMethod(this, [this] { mostrar(); }, Qt::QueuedConnection);
}

// Each accepted edit is written at once; there is no separate save step.
void GradeDocumentos::gravar(int l)
{
    LinhaDoc& linha = m_linhas[size_t(l)];
    try {
        gravarDoc(m_dm.conexao(), m_tipo, linha);
    } catch (const std::exception& e) {
        // The change the database refused is not kept.
        linha.valores = linha.lidos;
        mostrarErroCadastro(this, m_dm, e);
    }
}

void GradeDocumentos::definirTipo(int codigo)
{
    // A panel choice is ignored when no row is current.
    const int l = linhaDaGrade(m_grade->currentRow());
    if (l < 0)
        return;
    // The same check as for typed codes, so the panel cannot set a rejected code.
    if (!tipoDocAceito(QString::number(codigo))) {
        ui::mostrar(this, QStringLiteral("Aviso"), mensagemTipoDocInvalido(), Icone::Aviso);
        return;
    }
    m_linhas[size_t(l)].valores[0] = codigo;
    gravar(l);
    // Redrawn directly here, because this runs from the panel's signal and not from inside the
    // grid's cellChanged.
    mostrar();
}

bool GradeDocumentos::eventFilter(QObject* obj, QEvent* e)
{
    // F2 is swallowed only when a panel exists; otherwise the key goes on as usual.
    if (obj == m_grade && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2
        && m_painel) {
        m_painel->show();
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------

TFrmTransferencia::TFrmTransferencia(shell::DataModule& dm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTransferencia"));
    setWindowTitle(QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"), this));
    m_painel = new PainelTiposDoc(dm, this);
    // "NOME" is the column shown in the text box under the grid.
    m_grade = new GradeDocumentos(dm, GradeDoc::Transferencia, QStringLiteral("DBGrid1"), QStringLiteral("CbMes"),
                                  QStringLiteral("NOME"), m_painel, this);
    lay->addWidget(m_grade);
    lay->addWidget(m_painel);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    // A double click in the panel sets the type of the grid's current row.
    connect(m_painel, &PainelTiposDoc::escolhido, m_grade, &GradeDocumentos::definirTipo);
    connect(m_painel, &PainelTiposDoc::fechado, this, [this] { m_grade->Grade()->setFocus(); });
    // Both are loaded during construction, so the dialog opens already filled.
    m_painel->carregar();
    m_grade->carregar();
}

} // namespace vestra::ui
