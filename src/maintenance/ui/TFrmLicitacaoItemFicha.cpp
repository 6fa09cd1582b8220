/*
 * Lists procurement items read by listarItensLicitacao, filters them by four text fields, and lets
 * the budget line, element and breakdown columns be edited. m_linhas holds every row read, and
 * m_visiveis holds indexes into it for the rows shown, so grid row r is m_linhas[m_visiveis[r]].
 * Each cell edit is queued to editar, which stores the one changed field through
 * gravarItemLicitacao and rebuilds the grid with pesquisar. F2 on the grid opens the optional
 * localizarDespesa search and sends its answer through editar as a FICHA value.
 */
#include "maintenance/ui/TFrmLicitacaoItemFicha.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using namespace maintenance;

TFrmLicitacaoItemFicha::TFrmLicitacaoItemFicha(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLicitacaoItemFicha"));
    setWindowTitle(QStringLiteral("ITENS DE LICITAÇÕES (CORREÇÃO DE FICHA DE DESPESA)."));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    // Adds a label and a line edit side by side to the filter row and returns the edit.
    auto edit = [&](const QString& rotulo, const QString& nome) {
        filtros->addWidget(new QLabel(rotulo, this));
        auto* ed = new QLineEdit(this);
        ed->setObjectName(nome);
        filtros->addWidget(ed);
        return ed;
    };
    m_numLicit = edit(QStringLiteral("Num.Licit."), QStringLiteral("EdNumLicit"));
    m_ano = edit(QStringLiteral("Ano"), QStringLiteral("EdAno"));
    m_modalidade = edit(QStringLiteral("Modalidade"), QStringLiteral("EdModalidade"));
    m_numModalidade = edit(QStringLiteral("Num.Modalidade"), QStringLiteral("EdNumModalidade"));
    m_pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    filtros->addWidget(m_pesquisar);
    lay->addLayout(filtros);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(NColunas);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Num.Licit."), QStringLiteral("Ano"), QStringLiteral("Modalidade"),
                                        QStringLiteral("Num.Modalidade"), QStringLiteral("Lote"), QStringLiteral("Item"),
                                        QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Ficha"),
                                        QStringLiteral("Elemento"), QStringLiteral("Desdobro")});
    // The dialog filters the grid's events so that eventFilter can catch F2.
    m_grade->installEventFilter(this);
    lay->addWidget(m_grade);
    m_discr = new QPlainTextEdit(this);
    m_discr->setObjectName(QStringLiteral("MemoDiscr"));
    m_discr->setReadOnly(true);
    m_discr->setMaximumHeight(60);
    lay->addWidget(m_discr);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    lay->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmLicitacaoItemFicha::pesquisar);
    connect(m_grade, &QTableWidget::cellChanged, this, [this](int r, int c) {
        // m_preenchendo is set while pesquisar fills the grid, so the cells it creates are not
        // taken as edits.
        if (m_preenchendo || !m_grade->item(r, c))
            return;
        const QString t = m_grade->item(r, c)->text();
        // The text is copied now and editar runs later from the event loop, because editar
        // rebuilds the grid through pesquisar and would otherwise replace the items during the
        // signal that reported the change.
        QMetaObject::invokeMethod(this, [this, r, c, t] { editar(r, c, t); }, Qt::QueuedConnection);
    });
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        // Shows DISCR of the current row, or clears the memo when no row is current (r is -1).
        m_discr->setPlainText(r >= 0 && r < int(m_visiveis.size()) ? m_linhas[m_visiveis[size_t(r)]].DISCR : QString());
    });
    carregar();
}

void TFrmLicitacaoItemFicha::carregar()
{
    try {
        m_linhas = listarItensLicitacao(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        // After a failed read the list is left empty, so pesquisar shows no rows.
        m_linhas.clear();
    }
    pesquisar();
}

void TFrmLicitacaoItemFicha::pesquisar()
{
    const FiltroLicitacao f{m_numLicit->text(), m_ano->text(), m_modalidade->text(), m_numModalidade->text()};
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (f.vazio() || itemAceito(f, m_linhas[i]))
            m_visiveis.push_back(i);
    m_preenchendo = true;
    m_grade->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const LinhaItemLicitacao& l = m_linhas[m_visiveis[size_t(r)]];
        // The order matches the Coluna enum; ITEM and FICHA show blank when unset.
        const QStringList v = {l.PROCLIC, l.ANO, l.LICIT, l.NUMPRO, l.LOTELIC, l.ITEM ? QString::number(*l.ITEM) : QString(),
                               l.CADPRO, l.DISC1, l.FICHA ? QString::number(*l.FICHA) : QString(), l.ELEMENTO, l.DESDOBRO};
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v[c]);
            // Columns before cFicha are read-only, which leaves only cFicha, cElemento and
            // cDesdobro editable.
            if (c < cFicha)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            m_grade->setItem(r, c, it);
        }
    }
    m_preenchendo = false;
}

void TFrmLicitacaoItemFicha::editar(int row, int col, const QString& valor)
{
    // This also guards calls that do not come from a grid edit, such as the F2 path or outside
    // callers of the public editar.
    if (row < 0 || row >= int(m_visiveis.size()) || col < cFicha)
        return;
    LinhaItemLicitacao& lido = m_linhas[m_visiveis[size_t(row)]];
    // novo is a copy, so lido keeps the values as read until the store succeeds;
    // gravarItemLicitacao receives both.
    LinhaItemLicitacao novo = lido;
    const QString t = valor.trimmed();
    if (col == cFicha) {
        bool ok = false;
        const int f = t.toInt(&ok);
        // A blank ficha clears FICHA; text that is not an integer, such as "12a", is refused, and
        // pesquisar puts the shown value back.
        if (!t.isEmpty() && !ok) {
            mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Número de Ficha não Existe"), Icone::Aviso);
            pesquisar();
            return;
        }
        novo.FICHA = t.isEmpty() ? std::nullopt : std::optional<int>(f);
    } else if (col == cElemento) {
        novo.ELEMENTO = t;
    } else {
        novo.DESDOBRO = t;
    }
    try {
        gravarItemLicitacao(m_dm.conexao(), lido, novo);
        // The in-memory row changes only after a successful store; on either exception lido keeps
        // its old values, and the pesquisar call below shows them again.
        lido = novo;
    } catch (const ErroAjusteLicitacao& e) {
        mostrar(this, QStringLiteral("Aviso"), e.texto(), Icone::Aviso);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    pesquisar();
}

bool TFrmLicitacaoItemFicha::eventFilter(QObject* obj, QEvent* e)
{
    // F2 is consumed (true is returned) whether or not a search runs.
    if (obj == m_grade && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        if (m_visiveis.empty()) {
            mostrar(this, tituloAplicacao(), QStringLiteral("Não existe registro para localizar!"));
        } else if (localizarDespesa && m_grade->currentRow() >= 0) {
            // A search that returns no value leaves the row unchanged; a chosen ficha such as 305
            // goes through editar as the text "305".
            if (auto f = localizarDespesa(this, QString()))
                editar(m_grade->currentRow(), cFicha, QString::number(*f));
        }
        return true;
    }
    return QDialog::eventFilter(obj, e);
}

} // namespace vestra::ui
