/*
 * Lets the user edit three marks per action (the month it is sent, its movement type and its
 * various-law code) and stores each change on its own, then reads the whole action list again.
 * m_acoes holds the rows as read, and every grid cell carries its index into m_acoes in
 * Qt::UserRole, so header sorting and the four filter boxes never break the link from a row to its
 * action. Changes arrive by three paths: typing in the first three columns (celulaAlterada),
 * double clicking a movement type in the panel opened with F2, and double clicking a law in the
 * lower grid. All three end in gravar, which stores the marks and calls ler. m_carregando is
 * raised while the grid is filled, so the cell-change signal does not treat loading as an edit.
 */
#include "maintenance/ui/TFrmAcao.h"
#include "maintenance/CampoDigitado.h"

#include "db/DbError.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::AcaoLinha;
using maintenance::MarcasAcao;

namespace {

// A missing value becomes empty text, which inteiroDigitado reads back as nothing.
QString texto(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// New items are editable by default, so only read-only cells need their flag cleared.
QTableWidgetItem* celula(const QString& t, bool editavel)
{
    auto* it = new QTableWidgetItem(t);
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// A whole number typed in a grid cell: nothing for an empty cell, false
// for text that is not a number.
bool inteiroDigitado(const QString& t, std::optional<int>& out)
{
    // The text is trimmed and out is cleared first, so a failed parse leaves no value behind. For
    // example, "" gives nothing and true, " 7 " gives 7 and true, and "7a" gives nothing and
    // false.
    const QString s = t.trimmed();
    out.reset();
    if (s.isEmpty())
        return true;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

} // namespace

TFrmAcao::TFrmAcao(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    montar();
    // If the laws cannot be read, an error is shown and the law grid stays empty, but the dialog
    // still opens and reads the actions.
    try {
        m_leis = maintenance::listarLeisAcao(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    m_carregando = true;
    m_gradeLeis->setRowCount(int(m_leis.size()));
    for (int r = 0; r < int(m_leis.size()); ++r) {
        const auto& l = m_leis[size_t(r)];
        // The values follow the header order. An invalid date shows blank, and JUSTIFICA fills the
        // hidden sixth column.
        const QString v[] = {QString::number(l.CODLEI), l.LEI, l.DTLEI.isValid() ? l.DTLEI.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                             l.MODULO, l.DESCR_ANEXO, l.JUSTIFICA};
        for (int c = 0; c < 6; ++c)
            m_gradeLeis->setItem(r, c, celula(v[c], false));
    }
    m_carregando = false;
    ler();
    m_grade->setFocus();
}

void TFrmAcao::montar()
{
    setObjectName(QStringLiteral("FrmAcao"));
    setWindowTitle(QStringLiteral("  ALTERAÇÃO DE AÇÕES"));
    resize(1000, 640);

    auto caixa = [this](const QString& nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        connect(e, &QLineEdit::textChanged, this, &TFrmAcao::filtrar);
        return e;
    };
    m_edPrograma = caixa(QStringLiteral("EdPrograma"));
    m_edNome = caixa(QStringLiteral("EdNome"));
    m_edFuncao = caixa(QStringLiteral("EdFuncao"));
    m_edSubFuncao = caixa(QStringLiteral("EdSubFuncao"));
    // Only user typing fires textEdited, so the setText below does not call this handler again,
    // though its textChanged still runs the filter. The cursor is put back because setText moves
    // it to the end.
    connect(m_edNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = m_edNome->cursorPosition();
            m_edNome->setText(t.toUpper());
            m_edNome->setCursorPosition(pos);
        }
    });
    auto* filtros = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> rotulos[] = {
        {"Programa", m_edPrograma}, {"Nome da Ação", m_edNome}, {"Função", m_edFuncao}, {"SubFunção", m_edSubFuncao}};
    for (const auto& [rotulo, ed] : rotulos) {
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        filtros->addWidget(ed, ed == m_edNome ? 3 : 1);
    }

    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdAcao"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Envio Mês"), QStringLiteral("Tipo Mov. (F2)"), QStringLiteral("Cód. Lei Diversa"),
                                        QStringLiteral("Código Ação"), QStringLiteral("Programa"), QStringLiteral("Função"),
                                        QStringLiteral("SubFunção"), QStringLiteral("Natureza"), QStringLiteral("Nome da Ação"),
                                        QStringLiteral("CODLEI")});
    m_grade->setColumnHidden(CodLei, true);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    m_grade->installEventFilter(this);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { m_grade->sortItems(c, Qt::AscendingOrder); });
    // setItem and setBackground during a fill also emit itemChanged, which is why celulaAlterada
    // checks m_carregando.
    connect(m_grade, &QTableWidget::itemChanged, this, &TFrmAcao::celulaAlterada);

    // Movement types, shown with F2 and kept open until closed.
    m_painelTipos = new QWidget(this);
    m_painelTipos->setObjectName(QStringLiteral("PnlTipoMov"));
    m_gradeTipos = new QTableWidget(0, 2, m_painelTipos);
    m_gradeTipos->setObjectName(QStringLiteral("GrdTipoMov"));
    m_gradeTipos->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Descrição")});
    m_gradeTipos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gradeTipos->horizontalHeader()->setStretchLastSection(true);
    const auto& tipos = maintenance::tiposMovimentoAcao();
    m_gradeTipos->setRowCount(int(tipos.size()));
    for (int r = 0; r < int(tipos.size()); ++r) {
        m_gradeTipos->setItem(r, 0, celula(QString::number(tipos[size_t(r)].numero), false));
        m_gradeTipos->setItem(r, 1, celula(tipos[size_t(r)].descricao, false));
    }
    auto* fechaTipos = new QPushButton(QStringLiteral("X"), m_painelTipos);
    fechaTipos->setObjectName(QStringLiteral("BtnFechaTipos"));
    fechaTipos->setAutoDefault(false);
    auto* layTipos = new QVBoxLayout(m_painelTipos);
    auto* topoTipos = new QHBoxLayout;
    topoTipos->addWidget(new QLabel(QStringLiteral("Duplo Clique --> Transfere Código"), m_painelTipos), 1);
    topoTipos->addWidget(fechaTipos);
    layTipos->addLayout(topoTipos);
    layTipos->addWidget(m_gradeTipos);
    m_painelTipos->setVisible(false);
    m_gradeTipos->installEventFilter(this);
    connect(fechaTipos, &QPushButton::clicked, this, [this] {
        m_painelTipos->hide();
        m_grade->setFocus();
    });
    connect(m_gradeTipos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { escolherTipo(r); });

    auto* grupoLeis = new QGroupBox(QStringLiteral(" LEIS DIVERSAS - PMS ou ECA/FMDCA"), this);
    m_gradeLeis = new QTableWidget(0, 6, grupoLeis);
    m_gradeLeis->setObjectName(QStringLiteral("GrdLeis"));
    m_gradeLeis->setHorizontalHeaderLabels({QStringLiteral("Cód. Lei"), QStringLiteral("Nº Lei"), QStringLiteral("Data da Lei"),
                                            QStringLiteral("Escopo"), QStringLiteral("Descrição"), QStringLiteral("JUSTIFICA")});
    m_gradeLeis->setColumnHidden(5, true);
    m_gradeLeis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeLeis->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gradeLeis->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(grupoLeis))->addWidget(m_gradeLeis);
    connect(m_gradeLeis, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { escolherLei(r); });

    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    connect(cancelar, &QPushButton::clicked, this, &TFrmAcao::cancelar);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    auto* meio = new QHBoxLayout;
    meio->addWidget(m_grade, 3);
    meio->addWidget(m_painelTipos, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addLayout(meio, 3);
    lay->addWidget(grupoLeis, 1);
    lay->addLayout(rodape);
}

void TFrmAcao::ler()
{
    // The current action by its code: the grid's rows still point into the
    // list about to be replaced, which may come back shorter.
    const int atual = acaoAtual();
    // The action is kept by its code and not by its row, and is -1 when no action is current.
    const int codAtual = atual >= 0 && atual < int(m_acoes.size()) ? m_acoes[size_t(atual)].CODACAO : -1;
    try {
        m_acoes = maintenance::listarAcoes(m_dm.conexao());
    } catch (const std::exception& e) {
        // A failed read empties the list, so the grid that is shown afterwards is empty too.
        m_acoes.clear();
        mostrarErro(this, e);
    }
    preencher(codAtual);
}

void TFrmAcao::preencher(int codAtual)
{
    if (codAtual < 0) {
        const int atual = acaoAtual();
        codAtual = atual >= 0 && atual < int(m_acoes.size()) ? m_acoes[size_t(atual)].CODACAO : -1;
    }
    m_carregando = true;
    m_grade->setSortingEnabled(false);
    // Clearing to zero rows first drops every old item, so no cell keeps an index into the list
    // that was replaced.
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(m_acoes.size()));
    const QColor marcas(255, 255, 204);
    for (int r = 0; r < int(m_acoes.size()); ++r) {
        const AcaoLinha& a = m_acoes[size_t(r)];
        const QString v[NColunas] = {a.ENVIOTCE,  texto(a.TIPOMOVTCE), texto(a.CODLEI_DIVERSAS), QString::number(a.CODACAO),
                                     a.PROGRAMA,  a.FUNCAO,            a.SUBFUNCAO,              texto(a.NATUREZA),
                                     a.NOME,      texto(a.CODLEI)};
        for (int c = 0; c < NColunas; ++c) {
            // Only the three mark columns (those up to CodLeiDiversa) are editable, and they are
            // shaded to stand out.
            auto* it = celula(v[c], c <= CodLeiDiversa);
            it->setData(Qt::UserRole, r);
            if (c <= CodLeiDiversa)
                it->setBackground(marcas);
            m_grade->setItem(r, c, it);
        }
    }
    m_carregando = false;
    filtrar();
    // If the remembered action is gone or filtered out, the first shown row becomes current; if
    // every row is hidden, no row is made current.
    if (codAtual < 0 || !selecionarAcao(codAtual)) {
        for (int r = 0; r < m_grade->rowCount(); ++r)
            if (!m_grade->isRowHidden(r)) {
                m_grade->setCurrentCell(r, 0);
                break;
            }
    }
}

void TFrmAcao::filtrar()
{
    const maintenance::FiltroAcao f{m_edPrograma->text(), m_edNome->text(), m_edFuncao->text(), m_edSubFuncao->text()};
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        // The index is read from the cell and not taken from r, because a header sort may have
        // reordered the rows.
        const int i = m_grade->item(r, 0)->data(Qt::UserRole).toInt();
        m_grade->setRowHidden(r, !f.aceita(m_acoes[size_t(i)]));
    }
}

std::vector<int> TFrmAcao::acoesVisiveis() const
{
    std::vector<int> out;
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r))
            out.push_back(m_acoes[size_t(m_grade->item(r, 0)->data(Qt::UserRole).toInt())].CODACAO);
    return out;
}

bool TFrmAcao::selecionarAcao(int codacao)
{
    // The action is matched by the text of its code column, so rows hidden by the filter are never
    // selected.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r) && m_grade->item(r, CodigoAcao)->text() == QString::number(codacao)) {
            m_grade->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

int TFrmAcao::acaoAtual() const
{
    const int r = m_grade->currentRow();
    if (r < 0 || !m_grade->item(r, 0))
        return -1;
    return m_grade->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFrmAcao::gravar(const MarcasAcao& marcas)
{
    try {
        maintenance::gravarMarcasAcao(m_dm.conexao(), {marcas});
    } catch (const db::DbError& e) {
        mostrarErroCadastro(this, m_dm, e);
    } catch (const maintenance::AcaoRevisaoError& e) {
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu:") + e.message(), Icone::Erro);
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    // The list is read again after every store: what the grid shows is what
    // the database holds.
    ler();
}

void TFrmAcao::celulaAlterada(QTableWidgetItem* item)
{
    // The other columns are read-only, so a change there can only come from loading.
    if (m_carregando || !item || item->column() > CodLeiDiversa)
        return;
    const int i = item->data(Qt::UserRole).toInt();
    const AcaoLinha& a = m_acoes[size_t(i)];
    // The marks start as they were read, so the edit changes only the column that was typed in.
    MarcasAcao m{a.CODACAO, a.CODLEI_DIVERSAS, a.ENVIOTCE, a.TIPOMOVTCE};
    const QString t = item->text().trimmed();
    // The month goes out as two digits; the codes are whole numbers.
    QString problema;
    if (item->column() == EnvioMes) {
        problema = maintenance::problemaMes(QStringLiteral("Envio Mês"), t);
        m.ENVIOTCE = t;
    } else if (item->column() == TipoMov) {
        if (!inteiroDigitado(t, m.TIPOMOVTCE))
            problema = maintenance::problemaInteiro(QStringLiteral("Tipo Mov."), t);
    } else {
        if (!inteiroDigitado(t, m.CODLEI_DIVERSAS))
            problema = maintenance::problemaInteiro(QStringLiteral("Cód. Lei Diversa"), t);
    }
    if (!problema.isEmpty()) {
        mostrar(this, QStringLiteral("Erro"), problema, Icone::Erro);
        // A bad value rebuilds the grid from m_acoes, which puts back the old text. The rebuild is
        // queued because doing it inside itemChanged would delete the item still being handled.
        QMetaObject::invokeMethod(this, [this] { preencher(); }, Qt::QueuedConnection);
        return;
    }
    // Stored after the grid has finished with the edited cell.
    QMetaObject::invokeMethod(this, [this, m] { gravar(m); }, Qt::QueuedConnection);
}

void TFrmAcao::mostrarTipos()
{
    m_painelTipos->show();
    m_gradeTipos->setFocus();
}

void TFrmAcao::escolherTipo(int linhaTipo)
{
    const int i = acaoAtual();
    // Nothing is stored when no action is current or the panel row is outside the list of movement
    // types.
    if (i < 0 || linhaTipo < 0 || linhaTipo >= int(maintenance::tiposMovimentoAcao().size()))
        return;
    const AcaoLinha& a = m_acoes[size_t(i)];
    // Only the movement type is replaced; the action's other marks are stored as they were read.
    gravar({a.CODACAO, a.CODLEI_DIVERSAS, a.ENVIOTCE, maintenance::tiposMovimentoAcao()[size_t(linhaTipo)].numero});
}

void TFrmAcao::escolherLei(int linhaLei)
{
    const int i = acaoAtual();
    if (i < 0 || linhaLei < 0 || linhaLei >= int(m_leis.size()))
        return;
    const AcaoLinha& a = m_acoes[size_t(i)];
    // Only the law code is replaced, taken from the chosen row of m_leis.
    gravar({a.CODACAO, m_leis[size_t(linhaLei)].CODLEI, a.ENVIOTCE, a.TIPOMOVTCE});
}

void TFrmAcao::cancelar()
{
    // The list shows every action again; the boxes keep what was typed.
    ler();
    // ler has already applied the filter boxes, so the rows are shown again afterwards; the next
    // keystroke in a box filters them anew.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        m_grade->setRowHidden(r, false);
}

bool TFrmAcao::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // F2 opens the types panel only from the action grid, and Escape closes it only from the
        // types grid; every other event goes on to QDialog.
        if (obj == m_grade && k->key() == Qt::Key_F2) {
            mostrarTipos();
            return true;
        }
        if (obj == m_gradeTipos && k->key() == Qt::Key_Escape) {
            m_painelTipos->hide();
            m_grade->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
