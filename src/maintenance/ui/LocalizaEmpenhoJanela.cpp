/*
 * Searches commitments and lets the user pick one, loading large results in batches. pesquisar
 * builds a PesquisaEmpenho from the boxes, shows its totals at once, appends the first 200 rows to
 * ModeloLocalizaEmpenho and, if more remain, starts a zero-interval single-shot timer. Each timer
 * tick (proximoLote) appends up to 1000 more rows and restarts the timer until proximos reports
 * nothing left. While m_pesquisa is non-null, rows are still pending. completar drains the rest
 * synchronously, and it runs before a header sort and before a jump to the last row so that both
 * see the whole result. Enter in a box searches, Enter in the grid confirms.
 */
#include "maintenance/ui/LocalizaEmpenhoJanela.h"

#include "maintenance/ui/LocalizaFornecJanela.h"
#include "maintenance/ui/PesquisaVinculoJanela.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vestra::ui {

using maintenance::EmpenhoLinha;

namespace {

// The first batch is small so the grid appears quickly. The later batches are larger, one per
// event-loop turn.
constexpr int kPrimeiroLote = 200;
constexpr int kLote = 1000;

QString num(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
QString dataBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Sort key of a cell: numbers and dates as such, texts as texts.
QVariant chave(const EmpenhoLinha& e, int coluna)
{
    using M = ModeloLocalizaEmpenho;
    // Turns a Decimal into a double by dividing units by ten to the scale. For example, units
    // 12345 with scale 2 gives 123.45.
    auto dec = [](const vestra::db::Decimal& d) { return double(d.units) / double(vestra::db::Decimal::pow10(d.scale)); };
    switch (coluna) {
    // A missing number becomes -1, so rows without a value sort before every non-negative one.
    case M::Empenho: return e.NEMPG.value_or(-1);
    case M::Ficha: return e.FICHA.value_or(-1);
    case M::Fornecedor: return e.CODIF.value_or(-1);
    case M::Convenio: return e.CONVENIO.value_or(-1);
    case M::Data: return e.DATAE;
    case M::DataPagto: return e.DTPAG;
    case M::Empenhado: return dec(e.VADEM);
    case M::Liquidado: return dec(e.VALIQ);
    case M::Anulado: return dec(e.ANULA);
    case M::Pago: return dec(e.VAPAG);
    // Text columns return an invalid QVariant, which tells ordenar to compare the displayed text
    // instead.
    default: return {};
    }
}

QString texto(const EmpenhoLinha& e, int coluna)
{
    using M = ModeloLocalizaEmpenho;
    switch (coluna) {
    case M::Empenho: return num(e.NEMPG);
    case M::Tipo: return e.TPEM;
    case M::Data: return dataBr(e.DATAE);
    case M::Ficha: return num(e.FICHA);
    case M::Fornecedor: return num(e.CODIF);
    case M::Nome: return e.NOME;
    case M::Empenhado: return e.VADEM.toString();
    case M::Liquidado: return e.VALIQ.toString();
    case M::Anulado: return e.ANULA.toString();
    case M::Pago: return e.VAPAG.toString();
    case M::DataPagto: return dataBr(e.DTPAG);
    case M::Local: return e.CODLO;
    case M::Funcional: return e.CFPRO;
    case M::Categoria: return e.CATEC;
    // The parts are joined with single spaces. With all three empty, the cell holds just two
    // spaces.
    case M::Fonte: return e.FONINDUSO + QChar(' ') + e.FONGRUPO + QChar(' ') + e.FONCODIGO;
    case M::Vinculo: return e.VINGRUPO + QChar(' ') + e.VINCODIGO;
    case M::Processo: return e.PROC;
    case M::Licitacao: return e.LICIT;
    case M::Contrato: return e.CONTRATO;
    case M::Convenio: return num(e.CONVENIO);
    case M::Reforco: return e.REFORCO;
    case M::Historico: return e.HISTORICO;
    }
    // Reached only for a column outside the Coluna enum.
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// ModeloLocalizaEmpenho

int ModeloLocalizaEmpenho::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }
int ModeloLocalizaEmpenho::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NColunas; }

QVariant ModeloLocalizaEmpenho::data(const QModelIndex& index, int role) const
{
    // A row past the end yields an empty value instead of indexing m_linhas out of range.
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const EmpenhoLinha& e = m_linhas[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return texto(e, index.column());
    case Qt::ForegroundRole: {
        // Extra-budget rows by their account; accounted advances green;
        // RD purple (the later rule wins).
        QVariant cor;
        // The rules run in this order and each one overwrites cor. For example, an extra-budget
        // row with TPEM "RD" ends purple, not red. With no rule matched, the invalid QVariant
        // leaves the view's default colour.
        if (e.EXTRA.trimmed() == QLatin1String("S"))
            cor = QColor(e.BALCO.startsWith(QLatin1String("3211")) ? Qt::darkBlue : Qt::red);
        if (e.TPEM.trimmed() == QLatin1String("AD") && e.PRESTOU_CONTA)
            cor = QColor(Qt::darkGreen);
        if (e.TPEM.trimmed() == QLatin1String("RD"))
            cor = QColor(128, 0, 128);
        return cor;
    }
    case Qt::FontRole:
        // Any non-blank REFORCO makes the whole row bold.
        if (!e.REFORCO.trimmed().isEmpty()) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        // The numeric and money columns are right-aligned; the rest keep the view's default.
        case Empenho: case Ficha: case Fornecedor: case Empenhado: case Liquidado: case Anulado: case Pago:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant ModeloLocalizaEmpenho::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must stay in Coluna order. The array length is NColunas, so the enum and the
    // titles are counted together.
    static const char* const titulos[NColunas] = {
        "Empenho", "Tipo", "Data", "Ficha", "Fornecedor", "Nome", "Empenhado", "Liquidado", "Anulado", "Pago", "Dt. Pagto",
        "Local", "Funcional", "Categoria", "Fonte", "Vínculo", "Processo", "Licitação", "Contrato", "Convênio", "Reforço",
        "Histórico"};
    return section >= 0 && section < NColunas ? QString::fromUtf8(titulos[section]) : QVariant();
}

void ModeloLocalizaEmpenho::limpar()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void ModeloLocalizaEmpenho::acrescentar(std::vector<EmpenhoLinha> linhas)
{
    // An empty batch returns before beginInsertRows, because an insert whose last row comes before
    // its first is not a valid range.
    if (linhas.empty())
        return;
    // The new rows take the positions after the current end. For example, with 200 rows and a
    // batch of 1000, rows 200 through 1199 are announced.
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + linhas.size()) - 1);
    m_linhas.insert(m_linhas.end(), std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
    endInsertRows();
}

void ModeloLocalizaEmpenho::ordenar(int coluna)
{
    if (coluna < 0 || coluna >= NColunas)
        return;
    beginResetModel();
    // The sort is always ascending and stable, so rows with equal keys keep their previous order.
    // Sorting by Ficha after sorting by Data leaves each ficha's rows in date order.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [coluna](const EmpenhoLinha& a, const EmpenhoLinha& b) {
        const QVariant ka = chave(a, coluna), kb = chave(b, coluna);
        if (ka.isValid())
            return QVariant::compare(ka, kb) == QPartialOrdering::Less;
        return texto(a, coluna) < texto(b, coluna);
    });
    // A model reset drops the view's current index, which is why the header handler calls mover(0)
    // afterwards.
    endResetModel();
}

// ---------------------------------------------------------------------------
// TfrmlocalizaEmpenho

TfrmlocalizaEmpenho::TfrmlocalizaEmpenho(shell::DataModule& dm, QWidget* parent, const maintenance::FiltroEmpenho& inicial)
    : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmlocalizaEmpenho"));
    setWindowTitle(QStringLiteral("PESQUISA EMPENHO"));
    resize(1100, 680);

    auto caixa = [this](const char* nome, const QString& padrao, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (!padrao.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
        // A size of 0 skips setMaxLength. The data box uses 0 because its input mask already fixes
        // the length.
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        // Every box is filtered so that Enter runs pesquisar (see eventFilter).
        e->installEventFilter(this);
        return e;
    };
    m_vingrupo = caixa("EdVinGrupo", {}, 3);
    m_vincodigo = caixa("EdVinCodigo", {}, 10);
    m_empenho = caixa("EdEmpenho", QStringLiteral("[0-9-]*"), 12);
    m_ficha = caixa("EdFicha", QStringLiteral("[0-9]*"), 9);
    m_local = caixa("EdLocal", QStringLiteral("[0-9. ]*"), 12);
    m_funcional = caixa("EdFuncional", QStringLiteral("[0-9. ]*"), 20);
    m_categoria = caixa("EdCategoria", QStringLiteral("[0-9. ]*"), 20);
    m_fornecedor = caixa("EdFornecedor", QStringLiteral("[0-9]*"), 9);
    m_nomeFornecedor = caixa("EdNomeFornecedor", {}, 100);
    // The supplier name and the CNPJ/CPF box are read-only here. localizarFornecedor fills them
    // from the supplier search.
    m_nomeFornecedor->setReadOnly(true);
    m_cnpj = caixa("EdCnpj", QStringLiteral("[0-9./-]*"), 20);
    m_cnpj->setReadOnly(true);
    m_data = caixa("EdData", {}, 0);
    // The mask takes only digits. filtro() parses the text as dd/MM/yyyy, so an empty or partly
    // typed date gives an invalid QDate.
    m_data->setInputMask(QStringLiteral("99/99/9999;_"));

    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // autoDefault is off so that Enter is left to eventFilter and never clicks a button.
        b->setAutoDefault(false);
        return b;
    };
    auto* btVinculo = botao("BtnVinculo", QStringLiteral("..."));
    auto* btFornecedor = botao("BtnFornecedor", QStringLiteral("..."));
    auto* pesquisarB = botao("BtnPesquisar", QStringLiteral("&Pesquisar"));

    auto* g = new QGridLayout;
    auto rot = [this](const QString& t) { return new QLabel(t, this); };
    g->addWidget(rot(QStringLiteral("Empenho")), 0, 0);
    g->addWidget(m_empenho, 1, 0);
    g->addWidget(rot(QStringLiteral("Ficha")), 0, 1);
    g->addWidget(m_ficha, 1, 1);
    g->addWidget(rot(QStringLiteral("Data")), 0, 2);
    g->addWidget(m_data, 1, 2);
    g->addWidget(rot(QStringLiteral("Local")), 0, 3);
    g->addWidget(m_local, 1, 3);
    g->addWidget(rot(QStringLiteral("Funcional Programática")), 0, 4);
    g->addWidget(m_funcional, 1, 4);
    g->addWidget(rot(QStringLiteral("Categoria Econômica")), 0, 5);
    g->addWidget(m_categoria, 1, 5);
    g->addWidget(rot(QStringLiteral("Vínculo")), 2, 0);
    auto* vin = new QHBoxLayout;
    vin->addWidget(m_vingrupo);
    vin->addWidget(m_vincodigo);
    vin->addWidget(btVinculo);
    g->addLayout(vin, 3, 0, 1, 2);
    g->addWidget(rot(QStringLiteral("Fornecedor")), 2, 2);
    auto* forn = new QHBoxLayout;
    forn->addWidget(m_fornecedor);
    forn->addWidget(btFornecedor);
    forn->addWidget(m_nomeFornecedor, 3);
    g->addLayout(forn, 3, 2, 1, 3);
    g->addWidget(rot(QStringLiteral("CNPJ/CPF")), 2, 5);
    g->addWidget(m_cnpj, 3, 5);
    g->addWidget(pesquisarB, 3, 6);

    m_modelo = new ModeloLocalizaEmpenho(this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdEmpenhos"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    // The view's own sorting stays off. Header clicks are routed to ordenar through sectionClicked
    // instead.
    m_grade->horizontalHeader()->setSectionsClickable(true);
    m_grade->setColumnWidth(ModeloLocalizaEmpenho::Nome, 240);
    m_grade->setColumnWidth(ModeloLocalizaEmpenho::Historico, 360);
    // The grid is filtered too, so that Enter on a row confirms it.
    m_grade->installEventFilter(this);

    m_encontrados = new QLabel(this);
    m_encontrados->setObjectName(QStringLiteral("LblEncontrados"));
    m_empenhado = new QLabel(this);
    m_empenhado->setObjectName(QStringLiteral("LblEmpenhado"));
    m_liquidado = new QLabel(this);
    m_liquidado->setObjectName(QStringLiteral("LblLiquidado"));
    m_pago = new QLabel(this);
    m_pago->setObjectName(QStringLiteral("LblPago"));
    auto* totais = new QHBoxLayout;
    totais->addWidget(rot(QStringLiteral("Encontrados")));
    totais->addWidget(m_encontrados);
    totais->addSpacing(20);
    totais->addWidget(rot(QStringLiteral("Valor Empenhado:")));
    totais->addWidget(m_empenhado);
    totais->addSpacing(20);
    totais->addWidget(rot(QStringLiteral("Valor Liquidado")));
    totais->addWidget(m_liquidado);
    totais->addSpacing(20);
    totais->addWidget(rot(QStringLiteral("Valor Pago:")));
    totais->addWidget(m_pago);
    totais->addStretch(1);

    auto* primeiro = botao("BtnPrimeiro", QStringLiteral("|<"));
    auto* anterior = botao("BtnAnterior", QStringLiteral("<"));
    auto* proximo = botao("BtnProximo", QStringLiteral(">"));
    auto* ultimo = botao("BtnUltimo", QStringLiteral(">|"));
    auto* confirmarB = botao("BtnConfirmar", QStringLiteral("&Confirmar"));
    auto* cancelarB = botao("BtnCancelar", QStringLiteral("Cancela&r"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(primeiro);
    rodape->addWidget(anterior);
    rodape->addWidget(proximo);
    rodape->addWidget(ultimo);
    rodape->addStretch(1);
    rodape->addWidget(confirmarB);
    rodape->addWidget(cancelarB);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(m_grade, 1);
    lay->addLayout(totais);
    lay->addLayout(rodape);

    // A single-shot timer with interval 0 fires on the next event-loop turn. Loading one batch per
    // turn keeps the window responsive between batches.
    m_lote = new QTimer(this);
    m_lote->setSingleShot(true);
    m_lote->setInterval(0);
    connect(m_lote, &QTimer::timeout, this, &TfrmlocalizaEmpenho::proximoLote);

    connect(pesquisarB, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::pesquisar);
    connect(btVinculo, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::localizarVinculo);
    connect(btFornecedor, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::localizarFornecedor);
    connect(m_grade, &QTableView::doubleClicked, this, &TfrmlocalizaEmpenho::confirmar);
    // completar runs first so that the sort covers every row of the result, not only those loaded
    // so far. mover(0) then restores a current row after the model reset.
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        completar();
        m_modelo->ordenar(col);
        mover(0);
    });
    // The codes passed to mover are 0 for first, 1 for previous, 2 for next and 3 for last.
    connect(primeiro, &QPushButton::clicked, this, [this] { mover(0); });
    connect(anterior, &QPushButton::clicked, this, [this] { mover(1); });
    connect(proximo, &QPushButton::clicked, this, [this] { mover(2); });
    connect(ultimo, &QPushButton::clicked, this, [this] { mover(3); });
    connect(confirmarB, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::confirmar);
    connect(cancelarB, &QPushButton::clicked, this, &QDialog::reject);

    m_vingrupo->setText(inicial.vingrupo);
    m_vincodigo->setText(inicial.vincodigo);
    m_empenho->setText(inicial.empenho);
    m_ficha->setText(inicial.ficha);
    m_local->setText(inicial.local);
    m_funcional->setText(inicial.funcional);
    m_categoria->setText(inicial.categoria);
    m_fornecedor->setText(inicial.fornecedor);
    // Only a valid date is written into the masked box; otherwise the box stays blank.
    if (inicial.data.isValid())
        m_data->setText(inicial.data.toString(QStringLiteral("dd/MM/yyyy")));
}

TfrmlocalizaEmpenho::~TfrmlocalizaEmpenho() = default;

void TfrmlocalizaEmpenho::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The automatic search runs on the first show only.
    if (m_abriu)
        return;
    m_abriu = true;
    // A caller that names a commitment or a supplier sees it at once.
    if (!m_empenho->text().trimmed().isEmpty() || !m_fornecedor->text().trimmed().isEmpty())
        pesquisar();
}

maintenance::FiltroEmpenho TfrmlocalizaEmpenho::filtro() const
{
    maintenance::FiltroEmpenho f;
    f.vincodigo = m_vincodigo->text();
    f.vingrupo = m_vingrupo->text();
    f.empenho = m_empenho->text();
    f.ficha = m_ficha->text();
    f.local = m_local->text();
    f.funcional = m_funcional->text();
    f.categoria = m_categoria->text();
    f.fornecedor = m_fornecedor->text();
    f.data = QDate::fromString(m_data->text(), QStringLiteral("dd/MM/yyyy"));
    return f;
}

void TfrmlocalizaEmpenho::pesquisar()
{
    // The timer is stopped and the old search dropped before the model is cleared, so a pending
    // batch of the previous search cannot land in the new list.
    m_lote->stop();
    m_pesquisa.reset();
    m_modelo->limpar();
    m_encontrados->clear();
    m_empenhado->clear();
    m_liquidado->clear();
    m_pago->clear();
    try {
        m_pesquisa = std::make_unique<maintenance::PesquisaEmpenho>(m_dm.conexao(), filtro(), m_dm.VERSAO_FIREBIRD());
        // The totals come from PesquisaEmpenho before any row is fetched, so the labels show the
        // full result while rows are still loading.
        const maintenance::TotaisEmpenho& t = m_pesquisa->totais();
        m_encontrados->setText(QString::number(t.QUANT));
        m_empenhado->setText(t.VADEM.toString());
        m_liquidado->setText(t.VALIQ.toString());
        m_pago->setText(t.VAPAG.toString());
        std::vector<EmpenhoLinha> lote;
        const bool resta = m_pesquisa->proximos(lote, kPrimeiroLote);
        m_modelo->acrescentar(std::move(lote));
        // When the first batch is also the last, m_pesquisa is released at once and completo()
        // returns true.
        if (resta)
            m_lote->start();
        else
            m_pesquisa.reset();
    } catch (const std::exception& e) {
        // On failure the grid and the totals stay empty, and mover is not called.
        m_pesquisa.reset();
        mostrarErro(this, e);
        return;
    }
    mover(0);
    m_grade->setFocus();
}

void TfrmlocalizaEmpenho::proximoLote()
{
    // This guard covers a tick that arrives after the search has finished or been replaced.
    if (!m_pesquisa)
        return;
    try {
        std::vector<EmpenhoLinha> lote;
        const bool resta = m_pesquisa->proximos(lote, kLote);
        m_modelo->acrescentar(std::move(lote));
        if (resta) {
            m_lote->start();
            return;
        }
    } catch (const std::exception& e) {
        // After an error the rows loaded so far stay in the grid. The search is dropped, so no
        // further batches come.
        mostrarErro(this, e);
    }
    m_pesquisa.reset();
}

void TfrmlocalizaEmpenho::completar()
{
    m_lote->stop();
    try {
        // The loop fetches 1000-row batches until proximos reports nothing left, which releases
        // m_pesquisa and ends the loop.
        while (m_pesquisa) {
            std::vector<EmpenhoLinha> lote;
            const bool resta = m_pesquisa->proximos(lote, kLote);
            m_modelo->acrescentar(std::move(lote));
            if (!resta)
                m_pesquisa.reset();
        }
    } catch (const std::exception& e) {
        m_pesquisa.reset();
        mostrarErro(this, e);
    }
}

void TfrmlocalizaEmpenho::mover(int onde)
{
    const int n = m_modelo->rowCount();
    // With an empty grid there is nothing to move to. This check runs before completar, so a
    // search whose first batch was empty is not drained here.
    if (n == 0)
        return;
    // Jumping to the last row first loads the rest of the rows, so "last" means the last row of
    // the whole result.
    if (onde == 3)
        completar();
    // Without a current row the position counts as 0. For example, "next" then goes to row 1 and
    // "previous" stays on row 0, since max(0, -1) is 0.
    const int atual = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0;
    int alvo = 0;
    switch (onde) {
    case 1: alvo = std::max(0, atual - 1); break;
    // rowCount is read again because completar may have added rows since n was taken.
    case 2: alvo = std::min(m_modelo->rowCount() - 1, atual + 1); break;
    case 3: alvo = m_modelo->rowCount() - 1; break;
    default: alvo = 0;
    }
    m_grade->setCurrentIndex(m_modelo->index(alvo, 0));
}

std::optional<EmpenhoLinha> TfrmlocalizaEmpenho::escolhido() const
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid() || atual.row() >= m_modelo->rowCount())
        return std::nullopt;
    // Returns a copy of the row at the current index.
    return m_modelo->linhas()[size_t(atual.row())];
}

void TfrmlocalizaEmpenho::confirmar()
{
    // With no current row the dialog stays open.
    if (escolhido())
        accept();
}

void TfrmlocalizaEmpenho::localizarFornecedor()
{
    TFrmLocalizaFornec janela(m_dm, this);
    // Cancelling the supplier search leaves the three supplier boxes unchanged. Choosing a
    // supplier fills them but does not start a search.
    if (janela.exec() != QDialog::Accepted)
        return;
    if (const auto f = janela.escolhido()) {
        m_fornecedor->setText(QString::number(f->CODIF));
        m_nomeFornecedor->setText(f->NOME);
        m_cnpj->setText(f->INSMF);
    }
}

void TfrmlocalizaEmpenho::localizarVinculo()
{
    TFrmPesquisaVinculo janela(m_dm, this);
    if (janela.exec() != QDialog::Accepted)
        return;
    // The vínculo group and code are replaced together from the chosen row.
    if (const auto v = janela.escolhido()) {
        m_vingrupo->setText(v->VINGRUPO);
        m_vincodigo->setText(v->VINCODIGO);
    }
}

bool TfrmlocalizaEmpenho::eventFilter(QObject* obj, QEvent* ev)
{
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
