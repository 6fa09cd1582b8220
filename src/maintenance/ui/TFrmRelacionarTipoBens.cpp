/*
 * Runs the dialog that links each asset type to a court detail code taken from an XML code list.
 * The constructor builds the widgets, reads the code list file and loads the types into m_tipos
 * through ler. Every grid item stores its m_tipos index in Qt::UserRole, so rows still map back
 * after a header sort. pintar flags codes that detalheInvalido rejects, mostrarDetalhe shows the
 * current code's description, and filtrar hides rows the filter boxes reject. salvar stores only
 * the changed codes and then updates m_tipos. With transferir set, the dialog can instead be
 * accepted with the current type.
 */
#include "maintenance/ui/TFrmRelacionarTipoBens.h"

#include "maintenance/ui/ErroCadastro.h"
#include "maintenance/ui/TFListaContas.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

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

namespace {

// Row colours for an invalid code: the strong red marks the current row, the light red marks any
// other row.
const QColor kVermelhoClaro(255, 200, 200);
const QColor kVermelho(220, 40, 40);

// Accepts only digits, of any length, empty included.
QLineEdit* digitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

} // namespace

TFrmRelacionarTipoBens::TFrmRelacionarTipoBens(shell::DataModule& dm, bool transferir, QWidget* parent)
    : QDialog(parent), m_dm(dm)
{
    // The code list path is what CaminhoDB returns for "TD" followed by the file name; F2 later
    // passes the same path to the chooser.
    m_arquivoDetalhes = m_dm.CaminhoDB(QStringLiteral("TD")) + maintenance::arquivoTipoDetalhamentoBem();
    montar();
    m_btnTransferir->setVisible(transferir);
    // An empty optional means the list could not be read. The user is warned once, no detail text
    // is shown, and pintar checks codes against an empty list.
    m_detalhes = maintenance::lerListaCodigos(m_arquivoDetalhes);
    if (!m_detalhes)
        mostrar(this, QStringLiteral("ATENÇÃO"), maintenance::mensagemXmlNaoEncontrado(), Icone::Aviso);
    // Default chooser: a modal TFListaContas over the code list; cancelling it gives no code.
    m_escolha = [this](const QString& arquivo, const QString& titulo, const QString& status) -> std::optional<int> {
        TFListaContas lista(arquivo, titulo, status, this);
        if (lista.exec() != QDialog::Accepted)
            return std::nullopt;
        return lista.codigoEscolhido();
    };
    ler();
}

void TFrmRelacionarTipoBens::montar()
{
    setObjectName(QStringLiteral("FrmRelacionarTipoBens"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE TIPO DE BEM DO KOVA COM DETALHAMENTO DO TCE"));
    resize(820, 560);

    m_edDescricao = new QLineEdit(this);
    m_edDescricao->setObjectName(QStringLiteral("EdDescricao"));
    m_edDe = digitos(new QLineEdit(this));
    m_edDe->setObjectName(QStringLiteral("EdDe"));
    m_edAte = digitos(new QLineEdit(this));
    m_edAte->setObjectName(QStringLiteral("EdAte"));
    m_edCodigo = digitos(new QLineEdit(this));
    m_edCodigo->setObjectName(QStringLiteral("EdCodigo"));
    for (QLineEdit* e : {m_edDescricao, m_edDe, m_edAte, m_edCodigo})
        connect(e, &QLineEdit::textChanged, this, &TFrmRelacionarTipoBens::filtrar);
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), this);
    limpar->setObjectName(QStringLiteral("BtnLimpar"));
    limpar->setAutoDefault(false);
    connect(limpar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::limpar);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this));
    filtros->addWidget(m_edDescricao, 3);
    filtros->addWidget(new QLabel(QStringLiteral("De"), this));
    filtros->addWidget(m_edDe);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), this));
    filtros->addWidget(m_edAte);
    filtros->addWidget(new QLabel(QStringLiteral("Código"), this));
    filtros->addWidget(m_edCodigo);
    filtros->addWidget(limpar);

    m_lblDetalhe = new QLabel(this);
    m_lblDetalhe->setObjectName(QStringLiteral("LblDetalhe"));

    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdTipos"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Cód. TCE (F2)"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // The dialog filters the grid's key presses so it can handle F2 and Insert.
    m_grade->installEventFilter(this);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { m_grade->sortItems(c, Qt::AscendingOrder); });
    // The current row uses the strong red, so both the row left and the row entered are repainted.
    // With rows 3 and 5 invalid, moving from 3 to 5 turns row 3 light and row 5 strong.
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int antes, int) {
        mostrarDetalhe();
        if (antes >= 0 && antes != r)
            pintar(antes);
        if (r >= 0)
            pintar(r);
    });
    connect(m_grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Ignores changes made while loading or painting (m_carregando), and changes to cells
        // outside the code column.
        if (m_carregando || !it || it->column() != CodigoTce)
            return;
        pintar(it->row());
        mostrarDetalhe();
    });

    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    m_btnTransferir = botao(QStringLiteral("BtnTransferir"), QStringLiteral("&Transferir Tipo"));
    auto* salvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* voltar = botao(QStringLiteral("BtnVoltar"), QStringLiteral("&Voltar"));
    connect(m_btnTransferir, &QPushButton::clicked, this, [this] {
        // Accepts only when a visible row is current; the caller can then read tipoAtual.
        if (tipoAtual())
            accept();
    });
    connect(salvar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::salvar);
    connect(voltar, &QPushButton::clicked, this, &TFrmRelacionarTipoBens::voltar);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_btnTransferir);
    rodape->addStretch(1);
    rodape->addWidget(salvar);
    rodape->addWidget(voltar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(m_lblDetalhe);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);
}

void TFrmRelacionarTipoBens::ler()
{
    try {
        m_tipos = maintenance::listarTiposBem(m_dm.conexao());
    } catch (const std::exception& e) {
        m_tipos.clear();
        mostrarErro(this, e);
    }
    // Set while the items are created, so itemChanged does not run for each one.
    m_carregando = true;
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(m_tipos.size()));
    for (int r = 0; r < int(m_tipos.size()); ++r) {
        const auto& t = m_tipos[size_t(r)];
        auto* tce = new QTableWidgetItem(t.CODIGO_TCE_TIP);
        // Each item in the row carries the row's index in m_tipos.
        tce->setData(Qt::UserRole, r);
        m_grade->setItem(r, CodigoTce, tce);
        for (const auto& [c, v] : {std::pair{int(Codigo), QString::number(t.CODIGO_TIP)}, std::pair{int(Descricao), t.DESCRICAO_TIP}}) {
            auto* it = new QTableWidgetItem(v);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            it->setData(Qt::UserRole, r);
            m_grade->setItem(r, c, it);
        }
    }
    // Painting waits until all items exist.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        pintar(r);
    m_carregando = false;
    filtrar();
}

void TFrmRelacionarTipoBens::filtrar()
{
    // filtrar is wired to the filter boxes; it returns while the grid does not exist yet.
    if (!m_grade)
        return;
    const maintenance::FiltroTipoBem f{m_edDescricao->text(), m_edDe->text(), m_edAte->text(), m_edCodigo->text()};
    int primeira = -1;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        // The filter sees the code as typed, saved or not.
        maintenance::TipoBem t = m_tipos[size_t(m_grade->item(r, CodigoTce)->data(Qt::UserRole).toInt())];
        t.CODIGO_TCE_TIP = m_grade->item(r, CodigoTce)->text();
        const bool mostra = f.aceita(t);
        m_grade->setRowHidden(r, !mostra);
        if (mostra && primeira < 0)
            primeira = r;
    }
    // If there is no current row or it is now hidden, the first visible row becomes current. When
    // every row is hidden, the current row is left as it is.
    if (primeira >= 0 && (m_grade->currentRow() < 0 || m_grade->isRowHidden(m_grade->currentRow())))
        m_grade->setCurrentCell(primeira, CodigoTce);
    mostrarDetalhe();
}

// Each setText emits textChanged, so filtrar runs once per box.
void TFrmRelacionarTipoBens::definirFaixa(const QString& de, const QString& ate)
{
    m_edDe->setText(de);
    m_edAte->setText(ate);
}

void TFrmRelacionarTipoBens::limpar()
{
    for (QLineEdit* e : {m_edDescricao, m_edDe, m_edAte, m_edCodigo})
        e->clear();
}

// Returns the type codes of the visible rows in grid order, so after a header sort they follow the
// sorted order.
std::vector<int> TFrmRelacionarTipoBens::tiposVisiveis() const
{
    std::vector<int> out;
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r))
            out.push_back(m_grade->item(r, Codigo)->text().toInt());
    return out;
}

bool TFrmRelacionarTipoBens::selecionarTipo(int codigoTip)
{
    for (int r = 0; r < m_grade->rowCount(); ++r)
        if (!m_grade->isRowHidden(r) && m_grade->item(r, Codigo)->text().toInt() == codigoTip) {
            m_grade->setCurrentCell(r, CodigoTce);
            return true;
        }
    return false;
}

std::optional<int> TFrmRelacionarTipoBens::tipoAtual() const
{
    const int r = m_grade->currentRow();
    // A current row hidden by the filter counts as no selection.
    if (r < 0 || m_grade->isRowHidden(r))
        return std::nullopt;
    return m_grade->item(r, Codigo)->text().toInt();
}

bool TFrmRelacionarTipoBens::pintadoErrado(int linha) const
{
    // Reads the flag that pintar stores in Qt::UserRole + 1; true means the code failed
    // detalheInvalido.
    return m_grade->item(linha, CodigoTce)->data(Qt::UserRole + 1).toBool();
}

void TFrmRelacionarTipoBens::pintar(int linha)
{
    QTableWidgetItem* it = m_grade->item(linha, CodigoTce);
    if (!it)
        return;
    // A blank TipoBem with only the typed code set, because only the code is checked.
    maintenance::TipoBem t;
    t.CODIGO_TCE_TIP = it->text();
    const bool errado = maintenance::detalheInvalido(t, m_detalhes ? *m_detalhes : std::vector<maintenance::CodigoDescricao>{});
    // setData and setBackground emit itemChanged, whose handler would call pintar again. Setting
    // m_carregando blocks that, and restoring the earlier value keeps it set when pintar is called
    // from ler.
    const bool antes = m_carregando;
    m_carregando = true;
    it->setData(Qt::UserRole + 1, errado);
    it->setBackground(errado ? (linha == m_grade->currentRow() ? kVermelho : kVermelhoClaro) : QBrush());
    m_carregando = antes;
}

void TFrmRelacionarTipoBens::mostrarDetalhe()
{
    const int r = m_grade->currentRow();
    // With no row, no code cell or no code list, the label is left empty.
    if (r < 0 || !m_grade->item(r, CodigoTce) || !m_detalhes) {
        m_lblDetalhe->clear();
        return;
    }
    m_lblDetalhe->setText(maintenance::descricaoDetalhe(m_grade->item(r, CodigoTce)->text(), *m_detalhes));
}

void TFrmRelacionarTipoBens::escolherDetalhe()
{
    const int r = m_grade->currentRow();
    if (r < 0 || !m_escolha)
        return;
    // The chooser's status line is the current row's type code, " - " and its description.
    const QString status = m_grade->item(r, Codigo)->text() + QStringLiteral(" - ") + m_grade->item(r, Descricao)->text();
    const auto codigo = m_escolha(m_arquivoDetalhes, QStringLiteral("Tipos de Bens"), status);
    // setText emits itemChanged, which repaints the row and refreshes the detail label; nothing is
    // stored until salvar.
    if (codigo)
        m_grade->item(r, CodigoTce)->setText(QString::number(*codigo));
}

bool TFrmRelacionarTipoBens::salvar()
{
    // Moves focus off an open cell editor so its text is committed before the rows are read.
    if (QWidget* ed = m_grade->focusWidget(); ed && ed != m_grade)
        m_grade->setFocus();
    std::vector<maintenance::DetalheTipo> alterados;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        // Finds the loaded type through the Qt::UserRole index, because the rows may have been
        // sorted.
        const auto& t = m_tipos[size_t(m_grade->item(r, CodigoTce)->data(Qt::UserRole).toInt())];
        const QString cod = m_grade->item(r, CodigoTce)->text().trimmed();
        // Both sides are trimmed, so only real code changes are sent.
        if (cod != t.CODIGO_TCE_TIP.trimmed())
            alterados.push_back({t.CODIGO_TIP, cod});
    }
    try {
        if (!alterados.empty())
            maintenance::gravarDetalhesTipo(m_dm.conexao(), alterados);
    } catch (const std::exception& e) {
        // Nothing was stored; what was typed stays on screen.
        mostrarErroCadastro(this, m_dm, e);
        return false;
    }
    // After storing, m_tipos takes the new codes, so a second save does not send them again.
    for (const auto& a : alterados)
        for (auto& t : m_tipos)
            if (t.CODIGO_TIP == a.CODIGO_TIP)
                t.CODIGO_TCE_TIP = a.CODIGO_TCE_TIP;
    mostrar(this, tituloAplicacao(), QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

// Leaves without saving; typed codes are lost.
void TFrmRelacionarTipoBens::voltar() { reject(); }

bool TFrmRelacionarTipoBens::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_grade && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // F2 on the grid opens the detail chooser for the current row.
        if (k->key() == Qt::Key_F2) {
            escolherDetalhe();
            return true;
        }
        // New types are made in the product: no row is added here.
        if (k->key() == Qt::Key_Insert)
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
