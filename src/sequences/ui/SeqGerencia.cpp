/*
 * Lets the user view and correct the last sequence number stored for each entity, key and month.
 * criar reads the exercise from the client record and loads the entity list. It then picks the
 * initial entity, fills the key list, runs the update for every key of that entity and reads the
 * rows. The rows live in m_linhas, with m_gravados holding their values as read. filtrar rebuilds
 * the lower grid from m_linhas for the selected entity and key, and each item carries its index in
 * m_linhas. Edits change m_linhas in place. salvar writes only the rows whose value differs from
 * m_gravados, and recarregar drops every unsaved edit.
 */
#include "sequences/ui/SeqGerencia.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace sequences;

namespace {

// Shared message for any failed write or update; the exception's own text is not shown.
const QString kErroGravar = QStringLiteral("Erro ao Gravar o Registro!");

// "Último Seq." takes a whole number, 0 or more.
class DelegadoUltimo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor accepts one to nine digits, with no sign. valorEditado still checks the committed
    // text itself and puts the old value back on anything else.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,9}")), e));
        return e;
    }
};

// Builds a read-only grid with single-row selection, the shared colours, hidden row numbers and
// sorting by column click. Callers change what differs, as the value grid does.
QTableWidget* novaGrade(QWidget* parent, const QString& nome, const QStringList& colunas)
{
    auto* g = new QTableWidget(0, int(colunas.size()), parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(234,244,234); color: black; }"
                                    "QTableWidget::item:selected { background: rgb(247,222,156); color: black; }"));
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    // Sorted only when the user clicks a column title.
    g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    g->setSortingEnabled(true);
    return g;
}

// Items are read-only unless asked otherwise; only the value column of the lower grid asks for
// editable items.
QTableWidgetItem* item(const QString& texto, bool editavel = false)
{
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

TFrmSeqGerencia::TFrmSeqGerencia(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSeqGerencia"));
    setWindowTitle(QStringLiteral("GERENCIAR NÚMERO SEQUENCIAL ARMAZENADO NO SIM-AM"));
    auto* raiz = new QVBoxLayout(this);
    auto* subtitulo = new QLabel(QStringLiteral("GERENCIADOR DE SEQUÊNCIAS DO SIM AM."), this);
    QFont f = subtitulo->font();
    f.setBold(true);
    subtitulo->setFont(f);
    raiz->addWidget(subtitulo);
    m_lblTrava = new QLabel(this);
    m_lblTrava->setObjectName(QStringLiteral("LblTravaDiario"));
    m_lblTrava->setStyleSheet(QStringLiteral("QLabel { color: black; background: yellow; }"));
    raiz->addWidget(m_lblTrava);

    m_gridEnt = novaGrade(this, QStringLiteral("GridEnt"), {QStringLiteral("Empresa"), QStringLiteral("Ent. TCE"), QStringLiteral("Nome da Entidade")});
    raiz->addWidget(m_gridEnt);
    auto* baixo = new QHBoxLayout;
    m_gridTabela = novaGrade(this, QStringLiteral("GridTabela"), {QStringLiteral("Tabela")});
    baixo->addWidget(m_gridTabela, 2);
    m_grid = novaGrade(this, QStringLiteral("Grid"), {QStringLiteral("Último Seq."), QStringLiteral("Mês Ref.")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegateForColumn(0, new DelegadoUltimo(m_grid));
    m_grid->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(234,244,234); color: black; }"
                                         "QTableWidget::item:selected { background: rgb(255,182,108); color: black; }"));
    baixo->addWidget(m_grid, 1);
    raiz->addLayout(baixo);

    auto* botoes = new QHBoxLayout;
    m_btnAtualizar = new QPushButton(QStringLiteral("&Atualizar Dados"), this);
    m_btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(m_btnAtualizar);
    botoes->addStretch();
    botoes->addWidget(m_btnSalvar);
    botoes->addWidget(m_btnCancelar);
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);
    resize(760, 560);

    connect(m_btnAtualizar, &QPushButton::clicked, this, &TFrmSeqGerencia::atualizar);
    connect(m_btnSalvar, &QPushButton::clicked, this, &TFrmSeqGerencia::salvar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmSeqGerencia::cancelar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_gridEnt, &QTableWidget::currentCellChanged, this, [this] { entidadeSelecionada(); });
    connect(m_gridTabela, &QTableWidget::currentCellChanged, this, [this] { chaveSelecionada(); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_preenchendo && i->column() == 0)
            valorEditado(i->row());
    });

    criar();
}

void TFrmSeqGerencia::criar()
{
    // cliente is declared outside the try because its cgc is still needed after the loads, to pick
    // the initial entity.
    shell::Cliente cliente;
    try {
        cliente = m_dm.cliente();
        // m_ano holds the client's exercise text. When it is empty, recarregar shows no rows and
        // executarAtualizacao does nothing.
        m_ano = cliente.mexer.trimmed();
        m_entidades = entidadesGerencia(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // The grid is filled before the code check below, so the entities are on screen even when the
    // window stops there.
    preencherEntidades();
    // One entity without a court code is enough to stop. The warning names it, no entity is
    // selected, the key list stays empty, and nothing is updated or read.
    for (const EntidadeGerencia& e : m_entidades)
        if (e.idpessoa.isEmpty()) {
            mostrar(this, QStringLiteral("Atenção"), avisoSemCodigo(e.nome), Icone::Aviso);
            return;
        }
    // A negative index means no initial entity. m_idpessoa then stays empty, and filtrar keeps the
    // rows of every entity.
    const int inicial = entidadeInicial(m_entidades, cliente.cgc);
    if (inicial >= 0) {
        m_idpessoa = m_entidades[size_t(inicial)].idpessoa;
        m_lblTrava->setText(rotuloTrava(m_entidades[size_t(inicial)].travaDiario));
        // The row is found by the index stored in column 0's UserRole, because sorting may have
        // reordered the grid. Signals are blocked so that entidadeSelecionada does not filter
        // before the rows have been read.
        for (int r = 0; r < m_gridEnt->rowCount(); ++r)
            if (m_gridEnt->item(r, 0)->data(Qt::UserRole).toInt() == inicial) {
                m_gridEnt->blockSignals(true);
                m_gridEnt->setCurrentCell(r, 0);
                m_gridEnt->blockSignals(false);
            }
    }
    // Filling the keys sets m_chave to the first key in sorted order, so the first filtrar already
    // narrows the grid to one key.
    preencherTabelas();
    // Creating the window brings every key of the entity up to date.
    if (inicial >= 0)
        executarAtualizacao({});
    // The rows are read after the update, so the grid shows the refreshed numbers. This read also
    // runs when no entity was chosen.
    recarregar();
}

void TFrmSeqGerencia::preencherEntidades()
{
    // Sorting is off while filling; otherwise the grid could re-sort after each setItem and place
    // later items in the wrong row. UserRole keeps each row's index into m_entidades for use after
    // the user sorts.
    m_gridEnt->blockSignals(true);
    m_gridEnt->setSortingEnabled(false);
    m_gridEnt->setRowCount(int(m_entidades.size()));
    for (int i = 0; i < int(m_entidades.size()); ++i) {
        const EntidadeGerencia& e = m_entidades[size_t(i)];
        auto* emp = item(QString::number(e.empresa));
        emp->setData(Qt::UserRole, i);
        m_gridEnt->setItem(i, 0, emp);
        m_gridEnt->setItem(i, 1, item(e.idpessoa));
        m_gridEnt->setItem(i, 2, item(e.nome));
    }
    m_gridEnt->setSortingEnabled(true);
    m_gridEnt->blockSignals(false);
}

void TFrmSeqGerencia::preencherTabelas()
{
    m_gridTabela->blockSignals(true);
    m_gridTabela->setSortingEnabled(false);
    // The key list comes from chavesGerencia, not from the rows read from the database.
    m_gridTabela->setRowCount(int(chavesGerencia().size()));
    int r = 0;
    for (const ChaveGerencia& c : chavesGerencia())
        m_gridTabela->setItem(r++, 0, item(c.chave));
    m_gridTabela->setSortingEnabled(true);
    // The keys are sorted by name and the first row is made current while signals are blocked, so
    // chaveSelecionada does not run. m_chave is set directly below instead.
    m_gridTabela->sortItems(0);
    m_gridTabela->setCurrentCell(0, 0);
    m_gridTabela->blockSignals(false);
    // An empty key list leaves m_chave empty, and filtrar reads that as no key filter.
    m_chave = m_gridTabela->rowCount() > 0 ? m_gridTabela->item(0, 0)->text() : QString();
}

bool TFrmSeqGerencia::alterado() const
{
    // recarregar builds m_gravados in step with m_linhas, so the same index compares a row with
    // its value as read.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].ultseq != m_gravados[i])
            return true;
    return false;
}

void TFrmSeqGerencia::recarregar()
{
    try {
        // A failed read leaves no rows and no read values, so alterado is false and salvar finds
        // nothing to write.
        m_linhas = m_ano.isEmpty() ? std::vector<LinhaGerencia>{} : listarGerencia(m_dm.conexao(), m_ano);
    } catch (const std::exception& e) {
        m_linhas.clear();
        mostrarErro(this, e);
    }
    m_gravados.clear();
    for (const LinhaGerencia& l : m_linhas)
        m_gravados.push_back(l.ultseq);
    filtrar();
}

void TFrmSeqGerencia::filtrar()
{
    // m_preenchendo makes the itemChanged handler ignore the items set here, since they are not
    // user edits.
    m_preenchendo = true;
    m_grid->setSortingEnabled(false);
    m_grid->setRowCount(0);
    // The entity filter applies only when a code is chosen; a code that is not a number converts
    // to 0.
    const int id = m_idpessoa.toInt();
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        const LinhaGerencia& l = m_linhas[i];
        if (!m_idpessoa.isEmpty() && l.idpessoa != id)
            continue;
        if (!m_chave.isEmpty() && l.tabela != m_chave)
            continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* ult = item(QString::number(l.ultseq), true);
        // Each row's index in m_linhas travels on its item, so an edit finds its row even after
        // the user re-sorts the grid.
        ult->setData(Qt::UserRole, qulonglong(i));
        m_grid->setItem(r, 0, ult);
        m_grid->setItem(r, 1, item(l.mes));
    }
    m_grid->setSortingEnabled(true);
    m_preenchendo = false;
}

void TFrmSeqGerencia::entidadeSelecionada()
{
    // A cleared current cell gives row -1. That, and a row without an item, are ignored.
    const int r = m_gridEnt->currentRow();
    if (r < 0 || !m_gridEnt->item(r, 0))
        return;
    // The UserRole index, not the visual row, picks the entity, because the grid may be sorted.
    const EntidadeGerencia& e = m_entidades[size_t(m_gridEnt->item(r, 0)->data(Qt::UserRole).toInt())];
    m_idpessoa = e.idpessoa;
    m_lblTrava->setText(rotuloTrava(e.travaDiario));
    filtrar();
}

void TFrmSeqGerencia::chaveSelecionada()
{
    const int r = m_gridTabela->currentRow();
    // With no current key, m_chave is cleared and filtrar then shows the rows of every key.
    m_chave = r >= 0 && m_gridTabela->item(r, 0) ? m_gridTabela->item(r, 0)->text() : QString();
    filtrar();
}

void TFrmSeqGerencia::valorEditado(int linhaGrid)
{
    QTableWidgetItem* it = m_grid->item(linhaGrid, 0);
    if (!it)
        return;
    // This is the index that filtrar stored; an index past the end of m_linhas is ignored.
    const size_t i = size_t(it->data(Qt::UserRole).toULongLong());
    if (i >= m_linhas.size())
        return;
    LinhaGerencia& l = m_linhas[i];
    // Puts the held value back into the cell with m_preenchendo set, so the restore does not call
    // this method again.
    auto voltar = [&] {
        m_preenchendo = true;
        it->setText(QString::number(l.ultseq));
        m_preenchendo = false;
    };
    bool ok = false;
    const QString texto = it->text().trimmed();
    const qint64 novo = texto.toLongLong(&ok);
    // toLongLong accepts a sign, so a leading + or - is refused here by looking at the text. The
    // upper bound keeps the value within a 32-bit int. For example, "007" gives 7 and is kept,
    // while "2147483648" is refused.
    if (!ok || texto.startsWith(QChar('+')) || texto.startsWith(QChar('-')) || novo < 0 || novo > 2147483647) {
        mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Informe um número inteiro maior ou igual a zero."), Icone::Aviso);
        voltar();
        return;
    }
    // An unchanged value needs no permission check.
    if (novo == l.ultseq)
        return;
    try {
        // recusaAlteracao returns a reason when the change is refused, and the cell then reverts.
        // The check runs before the row changes, so a refusal or an error leaves m_linhas
        // untouched.
        if (const auto recusa = recusaAlteracao(m_dm, l)) {
            mostrar(this, QStringLiteral("Procedimento Bloqueado"), *recusa, Icone::Erro);
            voltar();
            return;
        }
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        voltar();
        return;
    }
    // Only the in-memory row changes. Nothing is written until salvar, and recarregar (which
    // cancelar calls) discards the change.
    l.ultseq = novo;
}

bool TFrmSeqGerencia::executarAtualizacao(const std::vector<QString>& chaves)
{
    // Finds the entity for m_idpessoa. With no entity chosen or no exercise, nothing runs and the
    // method returns false. An empty key list is how criar asks for every key.
    const EntidadeGerencia* ent = nullptr;
    for (const EntidadeGerencia& e : m_entidades)
        if (e.idpessoa == m_idpessoa)
            ent = &e;
    if (!ent || m_ano.isEmpty())
        return false;
    try {
        // Any exception becomes the generic write error, and its detail is not shown.
        atualizarGerencia(m_dm.conexao(), *ent, m_ano, chaves);
    } catch (const std::exception&) {
        mostrar(this, QStringLiteral("Erro"), kErroGravar, Icone::Erro);
        return false;
    }
    return true;
}

void TFrmSeqGerencia::atualizar()
{
    // With no key selected, there is nothing to refresh.
    if (m_chave.isEmpty())
        return;
    // The grid is reread whether or not the update succeeded, so unsaved edits are lost either
    // way.
    executarAtualizacao({m_chave});
    recarregar();
}

void TFrmSeqGerencia::salvar()
{
    std::vector<LinhaGerencia> alteradas;
    // Uses the same comparison as alterado to collect the rows whose value differs from the one
    // read.
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].ultseq != m_gravados[i])
            alteradas.push_back(m_linhas[i]);
    try {
        // With no changes nothing is written, but the success message still shows and the rows are
        // reread.
        if (!alteradas.empty())
            gravarGerencia(m_dm.conexao(), alteradas);
    } catch (const std::exception&) {
        // Nothing was written; the edits stay on screen to be saved again.
        mostrar(this, QStringLiteral("Erro"), kErroGravar, Icone::Erro);
        return;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Salvo com sucesso!"), Icone::Informacao);
    recarregar();
}

void TFrmSeqGerencia::cancelar()
{
    // Cancelling is a reread: the stored values replace every unsaved edit.
    recarregar();
}

void TFrmSeqGerencia::atualizarInicio(QWidget* parent, shell::DataModule& dm)
{
    try {
        // Warnings from the update arrive through the callback and are shown over parent. An
        // exception shows the generic write error instead.
        atualizarGerenciaInicio(dm, [parent](const QString& caption, const QString& texto) {
            mostrar(parent, caption, texto, Icone::Aviso);
        });
    } catch (const std::exception&) {
        mostrar(parent, QStringLiteral("Erro"), kErroGravar, Icone::Erro);
    }
}

} // namespace vestra::ui
