/*
 * A supplier search dialog that filters by five text boxes plus a contract/agreement choice and
 * lets the user pick one row. pesquisar calls pesquisarFornecedores, keeps the result in m_lista
 * and rebuilds a sortable QStandardItemModel, tagging each row with its index into m_lista and
 * marking bad documents in red. Whenever the current row changes, linhaAtual reloads the chosen
 * supplier's activities into a second grid. The CNPJ/CPF box is reduced to digits on focus-in and
 * reformatted, with an optional warning, when editing finishes. The first showEvent searches only
 * when the initial filter had text in it.
 */
#include "maintenance/ui/LocalizaFornecJanela.h"
#include "maintenance/ui/LinhaEscolhida.h"

#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::FornecedorLinha;

namespace {
}

TFrmLocalizaFornec::TFrmLocalizaFornec(shell::DataModule& dm, QWidget* parent, const maintenance::FiltroFornecedor& inicial)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLocalizaFornec"));
    setWindowTitle(QStringLiteral("Pesquisa Fornecedor"));
    resize(1000, 640);

    auto caixa = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        // Every box is filtered so that Enter runs pesquisar (see eventFilter), and the CNPJ/CPF
        // box also gets its focus-in handling there.
        e->installEventFilter(this);
        return e;
    };
    m_nome = caixa("EdNome", 100);
    m_cnpj = caixa("EdCnpj", 20);
    m_cnpj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]*")), m_cnpj));
    m_codigo = caixa("EdCodigo", 9);
    m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codigo));
    m_fantasia = caixa("EdFantasia", 100);
    m_atividade = caixa("EdAtividade", 100);

    m_todos = new QRadioButton(QStringLiteral("Todos"), this);
    m_todos->setObjectName(QStringLiteral("RbTodos"));
    m_contrato = new QRadioButton(QStringLiteral("Apenas com Contrato"), this);
    m_contrato->setObjectName(QStringLiteral("RbContrato"));
    m_convenio = new QRadioButton(QStringLiteral("Apenas com Convênio"), this);
    m_convenio->setObjectName(QStringLiteral("RbConvenio"));
    auto* escolha = new QButtonGroup(this);
    escolha->addButton(m_todos);
    escolha->addButton(m_contrato);
    escolha->addButton(m_convenio);
    // The radio buttons start from the initial filter's choice. They are exclusive through the
    // button group below.
    m_todos->setChecked(inicial.escolha == maintenance::FiltroFornecedor::Escolha::Todos);
    m_contrato->setChecked(inicial.escolha == maintenance::FiltroFornecedor::Escolha::ApenasContrato);
    m_convenio->setChecked(inicial.escolha == maintenance::FiltroFornecedor::Escolha::ApenasConvenio);

    auto* pesquisarB = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisarB->setObjectName(QStringLiteral("BtnPesquisar"));
    pesquisarB->setAutoDefault(false);

    auto* g = new QGridLayout;
    auto rot = [this](const QString& t) { return new QLabel(t, this); };
    g->addWidget(rot(QStringLiteral("Nome")), 0, 0);
    g->addWidget(m_nome, 1, 0);
    g->addWidget(rot(QStringLiteral("CNPJ/CPF")), 0, 1);
    g->addWidget(m_cnpj, 1, 1);
    g->addWidget(rot(QStringLiteral("Código")), 0, 2);
    g->addWidget(m_codigo, 1, 2);
    g->addWidget(rot(QStringLiteral("Nome Fantasia")), 2, 0);
    g->addWidget(m_fantasia, 3, 0);
    g->addWidget(rot(QStringLiteral("Atividade")), 2, 1);
    g->addWidget(m_atividade, 3, 1, 1, 2);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_todos);
    radios->addWidget(m_contrato);
    radios->addWidget(m_convenio);
    radios->addStretch(1);
    radios->addWidget(pesquisarB);
    // The first column, holding Nome and Nome Fantasia, gets the largest share of the width.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);

    m_modelo = new QStandardItemModel(0, 10, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CNPJ/CPF"),
                                         QStringLiteral("Endereço"), QStringLiteral("Complemento"), QStringLiteral("Cidade"),
                                         QStringLiteral("UF"), QStringLiteral("CEP"), QStringLiteral("Nome Fantasia"),
                                         QStringLiteral("E-mail")});
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdFornecedores"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSortingEnabled(true);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    // Column 1 is Nome.
    m_grade->setColumnWidth(1, 280);
    m_grade->installEventFilter(this);

    // This grid holds the activities of the current supplier only; linhaAtual refills it.
    m_atividades = new QStandardItemModel(0, 2, this);
    m_atividades->setHorizontalHeaderLabels({QStringLiteral("Atividade"), QStringLiteral("Descrição")});
    m_gradeAtividades = new QTableView(this);
    m_gradeAtividades->setObjectName(QStringLiteral("GrdAtividades"));
    m_gradeAtividades->setModel(m_atividades);
    m_gradeAtividades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeAtividades->horizontalHeader()->setStretchLastSection(true);
    m_gradeAtividades->setMaximumHeight(130);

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
    lay->addLayout(radios);
    lay->addWidget(m_grade, 1);
    lay->addWidget(m_gradeAtividades);
    lay->addLayout(rodape);

    connect(pesquisarB, &QPushButton::clicked, this, &TFrmLocalizaFornec::pesquisar);
    // Clicking any radio button reruns the search at once with the new choice.
    connect(escolha, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) { pesquisar(); });
    connect(m_cnpj, &QLineEdit::editingFinished, this, &TFrmLocalizaFornec::saiuDocumento);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmLocalizaFornec::confirmar);
    // This connection must follow setModel, because setModel gives the view a new selection model.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmLocalizaFornec::linhaAtual);
    connect(confirmarB, &QPushButton::clicked, this, &TFrmLocalizaFornec::confirmar);
    connect(cancelarB, &QPushButton::clicked, this, &QDialog::reject);

    m_nome->setText(inicial.nome);
    m_cnpj->setText(inicial.documento);
    m_codigo->setText(inicial.codigo);
    m_fantasia->setText(inicial.fantasia);
    m_atividade->setText(inicial.atividade);
    // Only the five text fields count toward the flag. A contract or agreement choice on its own
    // does not trigger a search on opening.
    m_prefixado = !inicial.nome.trimmed().isEmpty() || !inicial.documento.trimmed().isEmpty()
        || !inicial.codigo.trimmed().isEmpty() || !inicial.fantasia.trimmed().isEmpty()
        || !inicial.atividade.trimmed().isEmpty();
    m_nome->setFocus();
}

void TFrmLocalizaFornec::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    if (m_abriu)
        return;
    m_abriu = true;
    // A prefilled search moves focus to the grid when it finds rows; otherwise the name box gets
    // focus.
    if (m_prefixado)
        pesquisar();
    else
        m_nome->setFocus();
}

maintenance::FiltroFornecedor TFrmLocalizaFornec::filtro() const
{
    using E = maintenance::FiltroFornecedor::Escolha;
    return {m_nome->text(), m_cnpj->text(), m_codigo->text(), m_fantasia->text(), m_atividade->text(),
            m_contrato->isChecked() ? E::ApenasContrato : m_convenio->isChecked() ? E::ApenasConvenio : E::Todos};
}

void TFrmLocalizaFornec::pesquisar()
{
    try {
        // If the query throws, the error is shown and both m_lista and the grid keep their
        // previous rows.
        m_lista = maintenance::pesquisarFornecedores(m_dm.conexao(), filtro());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // Sorting is switched off while rows are replaced. Switching it back on re-sorts the new rows
    // once by the header's current sort column.
    m_grade->setSortingEnabled(false);
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (size_t i = 0; i < m_lista.size(); ++i) {
        const FornecedorLinha& f = m_lista[i];
        auto* codigo = new QStandardItem;
        // CODIF is set as display data so the column sorts by its own type rather than as text.
        codigo->setData(f.CODIF, Qt::DisplayRole);
        // The position in m_lista is stored on the first cell, so escolhido can find the record
        // after the grid has been re-sorted.
        codigo->setData(int(i), kIndiceLinha);
        auto* insmf = new QStandardItem(f.INSMF);
        // A document that documentoErrado rejects is shown in red and underlined; the row is still
        // listed.
        if (maintenance::documentoErrado(f.INSMF)) {
            insmf->setForeground(QBrush(Qt::red));
            QFont fonte;
            fonte.setUnderline(true);
            insmf->setFont(fonte);
        }
        m_modelo->appendRow({codigo, new QStandardItem(f.NOME), insmf, new QStandardItem(f.ENDER),
                             new QStandardItem(f.COMPL), new QStandardItem(f.CEPCI), new QStandardItem(f.UF),
                             new QStandardItem(f.CEP), new QStandardItem(f.NOM_FANT), new QStandardItem(f.EMAIL)});
    }
    m_grade->setSortingEnabled(true);
    if (m_modelo->rowCount() > 0) {
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
        m_grade->setFocus();
    }
    // The explicit call also covers an empty result. Then there is no current row and no
    // row-change signal, and the activities grid must still be cleared.
    linhaAtual();
}

void TFrmLocalizaFornec::linhaAtual()
{
    // The activities grid is cleared first, so no current row or a failed query never leaves the
    // previous supplier's activities on screen.
    m_atividades->removeRows(0, m_atividades->rowCount());
    const auto f = escolhido();
    if (!f)
        return;
    try {
        for (const auto& a : maintenance::atividadesFornecedor(m_dm.conexao(), f->CODIF))
            m_atividades->appendRow(
                {new QStandardItem(a.CODATIV ? QString::number(*a.CODATIV) : QString()), new QStandardItem(a.DESCRATIV)});
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
}

std::optional<FornecedorLinha> TFrmLocalizaFornec::escolhido() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return registroDaLinha(m_modelo, atual, m_lista);
}

void TFrmLocalizaFornec::confirmar()
{
    // With no current row the dialog stays open.
    if (escolhido())
        accept();
}

void TFrmLocalizaFornec::saiuDocumento()
{
    const QString t = m_cnpj->text();
    // A box with no digits is left exactly as typed.
    if (maintenance::digitosDocumento(t).isEmpty())
        return;
    // The warning is computed from the text as typed, before it is replaced by the formatted
    // version.
    const QString aviso = maintenance::avisoDocumento(t);
    m_cnpj->setText(maintenance::formatarDocumento(t));
    // A warning only: the search may still use the number.
    if (!aviso.isEmpty())
        mostrar(this, tituloAplicacao(), aviso, Icone::Aviso);
}

bool TFrmLocalizaFornec::eventFilter(QObject* obj, QEvent* ev)
{
    // On entering the box, eventFilter strips it to digits, and saiuDocumento formats it again
    // when editing ends. The event still goes on to QDialog::eventFilter.
    if (obj == m_cnpj && ev->type() == QEvent::FocusIn) {
        // Typing starts over from the digits alone.
        m_cnpj->setText(maintenance::digitosDocumento(m_cnpj->text()));
    }
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (obj == m_grade)
                confirmar();
            else
                pesquisar();
            // The key event is consumed so that nothing else also acts on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
