/*
 * ListaLicitacoes loads the procurements of one list kind into m_linhas, and all filtering and
 * sorting then works on those rows in memory. pesquisar rebuilds m_visiveis, a list of indexes
 * into m_linhas, and mostrar redraws the grid from it, so grid row r always stands for
 * m_linhas[m_visiveis[r]]; linha and atual go back through that index. TFrmSelecLicitacao puts a
 * selection-kind list in a dialog and loads it when built. On confirm or double click it copies
 * the current row into m_escolhida and accepts.
 */
#include "maintenance/ui/TFrmSelecLicitacao.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vestra::ui {

using namespace maintenance;

ListaLicitacoes::ListaLicitacoes(shell::DataModule& dm, ListaLicitacao tipo, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_tipo(tipo)
{
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    auto rotulo = [&](const QString& t) { filtros->addWidget(new QLabel(t, this)); };
    rotulo(QStringLiteral("Num.Licit."));
    m_numLicit = new QLineEdit(this);
    m_numLicit->setObjectName(QStringLiteral("EdNumLicit"));
    filtros->addWidget(m_numLicit);
    rotulo(QStringLiteral("Ano"));
    m_ano = new QLineEdit(this);
    m_ano->setObjectName(QStringLiteral("EdAno"));
    filtros->addWidget(m_ano);
    rotulo(QStringLiteral("Modalidade"));
    m_modalidade = new QComboBox(this);
    m_modalidade->setObjectName(QStringLiteral("CbModalidade"));
    // The empty first item lets the modality filter be blank; limpar goes back to it with index 0.
    m_modalidade->addItem(QString());
    for (const QString& m : modalidades())
        m_modalidade->addItem(m);
    filtros->addWidget(m_modalidade);
    rotulo(QStringLiteral("Num.Modalidade"));
    m_numModalidade = new QLineEdit(this);
    m_numModalidade->setObjectName(QStringLiteral("EdNumModalidade"));
    filtros->addWidget(m_numModalidade);
    m_pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    filtros->addWidget(m_pesquisar);
    lay->addLayout(filtros);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(NColunas);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Envio TCE"), QStringLiteral("Num.Licit."),
                                        QStringLiteral("Modalidade"), QStringLiteral("Num.Modalidade"),
                                        QStringLiteral("Ano"), QStringLiteral("Situação"), QStringLiteral("Data Edital")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(m_grade);
    m_discr = new QPlainTextEdit(this);
    m_discr->setObjectName(QStringLiteral("MemoDiscr"));
    m_discr->setReadOnly(true);
    m_discr->setMaximumHeight(60);
    lay->addWidget(m_discr);
    connect(m_pesquisar, &QPushButton::clicked, this, &ListaLicitacoes::pesquisar);
    connect(m_grade, &QTableWidget::cellClicked, this, &ListaLicitacoes::celulaClicada);
    // When the current row changes, the read-only box below shows that procurement's DISCR, or is
    // emptied when no row is current.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        const LicitacaoLista* l = atual();
        m_discr->setPlainText(l ? l->DISCR : QString());
    });
    // m_preenchendo is true while mostrar rebuilds the grid, so the items it sets raise no
    // envioEditado. Only a user edit of the "Envio TCE" column reaches listeners, and linha turns
    // its grid row back into a procurement.
    connect(m_grade, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!m_preenchendo && c == cEnvio && m_grade->item(r, c))
            emit envioEditado(r, m_grade->item(r, c)->text());
    });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // Dates compare as ISO text (yyyy-MM-dd), so string order matches date order: 2023-01-05
        // sorts before 2023-12-01, which the shown dd/MM/yyyy form would not guarantee.
        auto chave = [col](const LicitacaoLista& l) -> QString {
            switch (col) {
            case cEnvio: return l.ENVIOTCE;
            case cProclic: return l.PROCLIC;
            case cModalidade: return l.MODALIDADE;
            case cNumpro: return l.NUMPRO;
            case cAno: return l.ANOLIC;
            case cSituacao: return l.COMP;
            default: return l.DATAE.toString(Qt::ISODate);
            }
        };
        // stable_sort keeps rows with equal keys in their earlier order, so clicking one column
        // after another gives a multi-level sort. It reorders m_linhas itself, which m_visiveis
        // indexes, so pesquisar must run afterwards. Each click sorts ascending.
        std::stable_sort(m_linhas.begin(), m_linhas.end(),
                         [&](const LicitacaoLista& a, const LicitacaoLista& b) { return chave(a) < chave(b); });
        pesquisar();
    });
}

void ListaLicitacoes::carregar()
{
    // The wait window is hidden before the error message so it does not cover it, and it closes
    // when espera leaves scope.
    TFrmAguarde espera(this);
    espera.definirAviso(QStringLiteral("Carregando dados."));
    espera.show();
    try {
        m_linhas = listarLicitacoes(m_dm.conexao(), m_tipo);
    } catch (const std::exception& e) {
        espera.hide();
        mostrarErroCadastro(this, m_dm, e);
        // A failed load leaves an empty list, not old or partial rows.
        m_linhas.clear();
    }
    pesquisar();
}

void ListaLicitacoes::pesquisar()
{
    // The filter is read from the boxes each time, so both the button and a header sort use what
    // is typed now.
    m_filtro = FiltroLicitacao{m_numLicit->text(), m_ano->text(), m_modalidade->currentText(), m_numModalidade->text()};
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_filtro.vazio() || m_filtro.aceita(m_linhas[i]))
            m_visiveis.push_back(i);
    mostrar();
}

void ListaLicitacoes::limpar()
{
    m_numLicit->clear();
    m_ano->clear();
    m_modalidade->setCurrentIndex(0);
    m_numModalidade->clear();
    carregar();
}

void ListaLicitacoes::mostrar()
{
    m_preenchendo = true;
    // The current row is kept and clamped into the new range: row 7 with 3 visible rows becomes
    // row 2, and -1 (none) becomes 0.
    const int atualRow = m_grade->currentRow();
    m_grade->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const LicitacaoLista& l = m_linhas[m_visiveis[size_t(r)]];
        const QStringList v = {l.ENVIOTCE, l.PROCLIC, l.MODALIDADE, l.NUMPRO, l.ANOLIC, l.COMP,
                               l.DATAE.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v[c]);
            // Only the Envio column of the EnvioMes list stays editable.
            if (c != cEnvio || m_tipo != ListaLicitacao::EnvioMes)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // In the Anteriores list the Envio column shows a check box instead of text, checked
            // when ENVIOTCE is "00".
            if (c == cEnvio && m_tipo == ListaLicitacao::Anteriores) {
                it->setText(QString());
                it->setData(Qt::CheckStateRole, l.ENVIOTCE == QLatin1String("00") ? Qt::Checked : Qt::Unchecked);
            }
            m_grade->setItem(r, c, it);
        }
    }
    if (!m_visiveis.empty())
        m_grade->setCurrentCell(std::clamp(atualRow, 0, int(m_visiveis.size()) - 1), cProclic);
    m_preenchendo = false;
}

LicitacaoLista* ListaLicitacoes::linha(int row)
{
    // Returns nullptr outside the visible rows, including -1 when nothing is current. The pointer
    // is into m_linhas, so a later carregar or header sort can move what it points to.
    if (row < 0 || row >= int(m_visiveis.size()))
        return nullptr;
    return &m_linhas[m_visiveis[size_t(row)]];
}

LicitacaoLista* ListaLicitacoes::atual() { return linha(m_grade->currentRow()); }

// ---------------------------------------------------------------------------

TFrmSelecLicitacao::TFrmSelecLicitacao(shell::DataModule& dm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelecLicitacao"));
    setWindowTitle(QStringLiteral("Licitações"));
    auto* lay = new QVBoxLayout(this);
    m_lista = new ListaLicitacoes(dm, ListaLicitacao::Selecao, this);
    lay->addWidget(m_lista);
    auto* botoes = new QHBoxLayout;
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), this);
    limpar->setObjectName(QStringLiteral("BtnLimpar"));
    m_ok = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    botoes->addWidget(limpar);
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(cancelar);
    lay->addLayout(botoes);
    connect(limpar, &QPushButton::clicked, m_lista, &ListaLicitacoes::limpar);
    connect(m_ok, &QPushButton::clicked, this, &TFrmSelecLicitacao::confirmar);
    // A double click does the same as Confirmar.
    connect(m_lista->Grade(), &QTableWidget::cellDoubleClicked, this, [this](int, int) { confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_lista->carregar();
}

void TFrmSelecLicitacao::confirmar()
{
    // With no current row nothing happens, the dialog stays open and escolhida stays empty.
    if (const LicitacaoLista* l = m_lista->atual()) {
        m_escolhida = *l;
        accept();
    }
}

} // namespace vestra::ui
