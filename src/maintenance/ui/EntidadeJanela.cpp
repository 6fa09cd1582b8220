/*
 * Builds and runs the entity settings window: one tab of identity boxes plus one tab per person,
 * each box registered by its column name in m_caixas, with a grid of entities below. The grid
 * picks the current row, mostrarLinha copies that row into the boxes, Alterar unlocks them, and
 * Confirmar builds the edited row from the editable boxes and hands old and new rows to
 * gravarEntidade before reloading. m_edicao gates both the grid's row changes and the CPF check
 * that runs when a CPF box loses focus, and m_verificando keeps that check from running again
 * while its own message is shown.
 */
#include "maintenance/ui/EntidadeJanela.h"

#include "db/DbError.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/ModoEdicao.h"

#include <algorithm>

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::EntidadeConfig;
using maintenance::PessoaEntidade;

namespace {

// The state abbreviations offered in the counter's CRC state box, after a blank first item.
const QStringList& estados()
{
    static const QStringList uf = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                   "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return uf;
}

// A column missing from the editable list, such as the read-only EMPRESA or NOME, gets 80.
int largura(const QString& campo)
{
    for (const auto& c : maintenance::camposEditaveisEntidade())
        if (c.nome == campo)
            return c.largura;
    return 80;
}

} // namespace

TFrmEntidade::TFrmEntidade(shell::DataModule& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Configurações da Entidade"));

    m_alterar = new QPushButton(QStringLiteral("Alterar"), this);
    m_alterar->setObjectName(QStringLiteral("BtnAlterar"));
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PcEntidade"));

    // Each tab is a plain widget with a form layout; the layout is returned so rows can be added
    // to it.
    auto novaAba = [this](const QString& titulo) {
        auto* w = new QWidget(m_abas);
        auto* f = new QFormLayout(w);
        m_abas->addTab(w, titulo);
        return f;
    };
    // Every box is named after its column and stored in m_caixas, which is what mostrarLinha and
    // editada walk; the event filter gives it arrow and Return navigation and, for CPF boxes, the
    // focus-out check. A width of 0 or less leaves Qt's default length.
    auto linha = [this](QFormLayout* f, const QString& rotulo, const QString& campo, bool somenteLeitura = false) {
        auto* e = new QLineEdit(f->parentWidget());
        e->setObjectName(campo);
        const int l = largura(campo);
        if (l > 0)
            e->setMaxLength(l);
        e->setReadOnly(somenteLeitura);
        e->installEventFilter(this);
        f->addRow(rotulo, e);
        m_caixas[campo] = e;
        return e;
    };

    QFormLayout* ent = novaAba(QStringLiteral("Dados Entidade"));
    linha(ent, QStringLiteral("Cód."), QStringLiteral("EMPRESA"), true);
    linha(ent, QStringLiteral("Nome da Entidade"), QStringLiteral("NOME"), true);
    linha(ent, QStringLiteral("CNPJ"), QStringLiteral("CGC"));
    linha(ent, QStringLiteral("Endereço"), QStringLiteral("ENDERECO"));
    linha(ent, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"));
    linha(ent, QStringLiteral("CEP"), QStringLiteral("CEP"));
    linha(ent, QStringLiteral("Telefone"), QStringLiteral("FONE"));
    linha(ent, QStringLiteral("FAX"), QStringLiteral("FAX"));
    QLineEdit* cod = linha(ent, QStringLiteral("Código da Entidade TCE"), QStringLiteral("CODAUDESP"));
    // The court code's length is set after linha, so 9 wins over the column's listed width; the
    // validator lets only up to nine digits be typed.
    cod->setMaxLength(9);
    cod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), cod));

    for (PessoaEntidade p : maintenance::pessoasEntidade()) {
        const QString s = maintenance::sufixoPessoa(p);
        QFormLayout* f = novaAba(maintenance::tituloPessoa(p));
        linha(f, QStringLiteral("Nome"), QStringLiteral("NOME_") + s);
        QLineEdit* cpf = linha(f, QStringLiteral("CPF"), QStringLiteral("CPF_") + s);
        // With the mask, an empty CPF shows as the mask's separators with '_' in the digit
        // positions.
        cpf->setInputMask(QStringLiteral("000.000.000-00;_"));
        // Remembers which person each CPF box belongs to, so the focus-out filter knows whose CPF
        // to check.
        m_cpfs[cpf] = p;
        linha(f, QStringLiteral("RG"), QStringLiteral("RG_") + s);
        linha(f, QStringLiteral("Endereço"), QStringLiteral("END_") + s);
        if (p == PessoaEntidade::Autoridade) {
            linha(f, QStringLiteral("Bairro"), QStringLiteral("BAIRRO_AUTORID"));
            linha(f, QStringLiteral("CEP"), QStringLiteral("CEP_AUTORID"));
            linha(f, QStringLiteral("Cidade"), QStringLiteral("CIDADE_AUTORID"));
            QLineEdit* uf = linha(f, QStringLiteral("UF"), QStringLiteral("UF_AUTORID"));
            // textEdited fires only on typing, so the setText here does not feed back into it; the
            // cursor is restored because setText moves it to the end.
            connect(uf, &QLineEdit::textEdited, uf, [uf](const QString& t) {
                const int pos = uf->cursorPosition();
                uf->setText(t.toUpper());
                uf->setCursorPosition(pos);
            });
        }
        linha(f, QStringLiteral("Telefone"), QStringLiteral("FONE_") + s);
        linha(f, QStringLiteral("E-Mail"), QStringLiteral("EMAIL_") + s);
        linha(f, QStringLiteral("Filiação"), QStringLiteral("FILIACAO_") + s);
        if (p != PessoaEntidade::Contador)
            linha(f, QStringLiteral("Cargo"), QStringLiteral("CARGO_") + s);
        // The two mandate boxes share one form row, so they are built here rather than by linha:
        // each takes four characters whatever its column's listed width, but they are still
        // registered and filtered like the others.
        auto* mandato = new QWidget(f->parentWidget());
        auto* ml = new QHBoxLayout(mandato);
        ml->setContentsMargins(0, 0, 0, 0);
        for (const QString& campo : {QStringLiteral("INIMANDATO_") + s, QStringLiteral("FIMMANDATO_") + s}) {
            auto* e = new QLineEdit(mandato);
            e->setObjectName(campo);
            e->setMaxLength(4);
            e->installEventFilter(this);
            ml->addWidget(e);
            m_caixas[campo] = e;
        }
        f->addRow(QStringLiteral("Mandato"), mandato);
        if (p == PessoaEntidade::Contador) {
            linha(f, QStringLiteral("CRC"), QStringLiteral("CRC_CONT"));
            auto* uf = new QComboBox(f->parentWidget());
            uf->setObjectName(QStringLiteral("UF_CRC_CONT"));
            uf->setProperty("dbaware", true);
            // The blank first item is what mostrarLinha falls back to when the stored state is
            // blank or not in the list.
            uf->addItem(QString());
            uf->addItems(estados());
            f->addRow(QStringLiteral("UF CRC"), uf);
            m_caixas[QStringLiteral("UF_CRC_CONT")] = uf;
        }
        if (p == PessoaEntidade::Autorizador)
            linha(f, QStringLiteral("Matricula"), QStringLiteral("MATR_ORDENA"));
    }

    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("GrdEntidade"));
    m_grade->setColumnCount(2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Entidade"), QStringLiteral("Nome da Entidade")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: rgb(247,222,156); selection-color: black; }"));

    m_confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    m_cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_cancelar->setObjectName(QStringLiteral("BTNCANCEL"));
    m_cancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    // No button is auto-default, so Return in a box reaches the event filter's focus move rather
    // than pressing a button.
    for (QPushButton* b : {m_alterar, m_confirmar, m_cancelar})
        b->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(m_alterar);
    topo->addStretch(1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(m_confirmar);
    rodape->addWidget(m_cancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(m_abas, 3);
    lay->addWidget(m_grade, 2);
    lay->addLayout(rodape);

    connect(m_alterar, &QPushButton::clicked, this, &TFrmEntidade::alterar);
    connect(m_confirmar, &QPushButton::clicked, this, &TFrmEntidade::confirmar);
    connect(m_cancelar, &QPushButton::clicked, this, &TFrmEntidade::cancelar);
    // Picking a row shows it only while viewing; during an edit the grid is also disabled.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!m_edicao)
            mostrarLinha(row);
    });

    // The window starts in view mode showing entity 0, or the first row if there is none; Cancel
    // is enabled so it can close the window, which it does while Alterar is enabled.
    modoVisualizacao();
    reabrir(0);
    m_abas->setCurrentIndex(0);
    m_cancelar->setEnabled(true);
}

// Null for a name that has no box.
QWidget* TFrmEntidade::caixa(const QString& campo) const
{
    const auto it = m_caixas.find(campo);
    return it == m_caixas.end() ? nullptr : it->second;
}

// Null also when the box is the combo box.
QLineEdit* TFrmEntidade::edit(const QString& campo) const { return qobject_cast<QLineEdit*>(caixa(campo)); }

// A failed load shows the error and empties the grid. Signals are blocked while refilling so
// currentCellChanged does not redraw the boxes once per row; mostrarLinha is called once at the
// end instead. The row of `empresa` is selected, else row 0: for example reabrir(0) with entities
// 1 and 5 selects entity 1. Rows 0, 2, 4... are green, the others white.
void TFrmEntidade::reabrir(int empresa)
{
    try {
        m_entidades = maintenance::listarEntidadesConfig(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        m_entidades.clear();
    }
    const QSignalBlocker b(m_grade);
    m_grade->setRowCount(int(m_entidades.size()));
    int atual = 0;
    for (int i = 0; i < int(m_entidades.size()); ++i) {
        const EntidadeConfig& e = m_entidades[size_t(i)];
        auto* c0 = new QTableWidgetItem(QString::number(e.empresa));
        auto* c1 = new QTableWidgetItem(e.texto(QStringLiteral("NOME")));
        const QColor fundo = (i + 1) % 2 == 1 ? QColor(234, 244, 234) : QColor(Qt::white);
        for (QTableWidgetItem* it : {c0, c1}) {
            it->setBackground(fundo);
            it->setForeground(QColor(Qt::black));
        }
        m_grade->setItem(i, 0, c0);
        m_grade->setItem(i, 1, c1);
        if (e.empresa == empresa)
            atual = i;
    }
    if (!m_entidades.empty())
        m_grade->setCurrentCell(atual, 0);
    mostrarLinha(m_entidades.empty() ? -1 : atual);
}

// An index outside the list shows a default-constructed entity, which clears the boxes, and leaves
// m_atual as given, so -1 makes alterar do nothing.
void TFrmEntidade::mostrarLinha(int i)
{
    m_atual = i;
    const EntidadeConfig vazio;
    const EntidadeConfig& e = (i >= 0 && i < int(m_entidades.size())) ? m_entidades[size_t(i)] : vazio;
    for (const auto& [campo, w] : m_caixas) {
        const QString v = e.texto(campo);
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setText(v.trimmed().isEmpty() && !le->inputMask().isEmpty() ? QString() : v);
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(std::max(0, cb->findText(v.trimmed())));
    }
}

void TFrmEntidade::modoVisualizacao()
{
    m_edicao = false;
    desabilita(this);
    m_grade->setEnabled(true);
    m_alterar->setEnabled(true);
}

// Without a current row there is nothing to edit. Focus goes to CGC, the first editable box of the
// first tab.
void TFrmEntidade::alterar()
{
    if (m_atual < 0)
        return;
    abilita(this);
    m_edicao = true;
    m_grade->setEnabled(false);
    m_alterar->setEnabled(false);
    m_cancelar->setText(QStringLiteral("Cancelar"));
    m_cancelar->setEnabled(true);
    m_confirmar->setEnabled(true);
    m_abas->setCurrentIndex(0);
    caixa(QStringLiteral("CGC"))->setFocus();
}

// Starts from the stored row so columns whose boxes are not editable keep their stored values;
// only boxes for which campoEditavel holds are copied. Requires m_atual to be a valid row.
EntidadeConfig TFrmEntidade::editada() const
{
    EntidadeConfig e = m_entidades[size_t(m_atual)];
    for (const auto& [campo, w] : m_caixas) {
        if (!maintenance::campoEditavel(campo))
            continue;
        if (auto* le = qobject_cast<QLineEdit*>(w))
            e.valores[campo] = le->text();
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            e.valores[campo] = cb->currentText();
    }
    return e;
}

// Outside an edit this only returns to view mode. On a failed save database errors are shown
// through mostrarErroCadastro and others as a warning, followed by the general error, and false is
// returned with the window still in edit.
bool TFrmEntidade::confirmar()
{
    if (m_edicao && m_atual >= 0) {
        // Taken before saving because reabrir replaces m_entidades; it reselects the same entity
        // afterwards.
        const int empresa = m_entidades[size_t(m_atual)].empresa;
        try {
            maintenance::gravarEntidade(m_dm.conexao(), m_entidades[size_t(m_atual)], editada());
        } catch (const std::exception& e) {
            // Nothing was stored: the window stays in edit with what was typed.
            if (dynamic_cast<const db::DbError*>(&e))
                mostrarErroCadastro(this, m_dm, e);
            else
                mostrar(this, QStringLiteral("Atenção"), QString::fromStdString(e.what()), Icone::Aviso);
            mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
            return false;
        }
        modoVisualizacao();
        reabrir(empresa);
    } else {
        modoVisualizacao();
    }
    m_cancelar->setText(QStringLiteral("Fechar"));
    m_cancelar->setEnabled(true);
    m_confirmar->setEnabled(false);
    return true;
}

// Alterar is enabled only in view mode, so there Cancel closes the window.
void TFrmEntidade::cancelar()
{
    if (m_alterar->isEnabled()) {
        close();
        return;
    }
    // Only what this window typed is dropped: the stored row is shown again.
    modoVisualizacao();
    m_cancelar->setText(QStringLiteral("Fechar"));
    m_cancelar->setEnabled(true);
    mostrarLinha(m_atual);
}

// Returns true when the person has no CPF box or the CPF passes. m_verificando is raised while the
// warning is up, because the message box taking focus would otherwise trigger the same check
// again.
bool TFrmEntidade::verificarCpfCaixa(PessoaEntidade p)
{
    QLineEdit* e = edit(QStringLiteral("CPF_") + maintenance::sufixoPessoa(p));
    if (!e)
        return true;
    const QString msg = maintenance::verificarCpf(p, e->text());
    if (msg.isEmpty())
        return true;
    m_verificando = true;
    mostrar(this, QStringLiteral("Atenção"), msg, Icone::Aviso);
    m_verificando = false;
    // Deferred to the event loop so focus returns to the box after the message box's own focus
    // changes are done.
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
    return false;
}

// Return, Enter and Down move to the next box and Up to the previous one, and these keys are
// consumed. A CPF is checked on leaving its box only during an edit, and not when focus leaves
// because another window or a popup became active.
bool TFrmEntidade::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    } else if (ev->type() == QEvent::FocusOut && m_edicao && !m_verificando) {
        const auto reason = static_cast<QFocusEvent*>(ev)->reason();
        const auto it = m_cpfs.find(static_cast<QWidget*>(obj));
        if (it != m_cpfs.end() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            verificarCpfCaixa(it->second);
    }
    return QWidget::eventFilter(obj, ev);
}

} // namespace vestra::ui
