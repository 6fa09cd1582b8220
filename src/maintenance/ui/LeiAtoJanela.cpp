/*
 * Implements the law-and-act registry window. ModeloLeiAto holds the rows read from the database
 * and keeps, per code, the two marks as last stored, so `pendentes()` can return just the rows the
 * user changed. FiltroModeloLeiAto sits between the model and the grid: it filters with a
 * FiltroLeiAto and sorts on Qt::UserRole keys. TFrmLeiAto builds the filter bar, grid and buttons,
 * toggles marks on clicks and calls the maintenance functions to refresh, delete and store. Every
 * reload goes through `carregar`, which either drops the unsaved marks or lays them back over rows
 * that kept their code; `confirmar` stores them and then reloads with them dropped.
 */
#include "maintenance/ui/LeiAtoJanela.h"

#include "db/Transaction.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace vestra::ui {

using maintenance::LeiAtoLinha;

namespace {

// Marks are compared trimmed against "S", so any other text, including empty, reads as unmarked.
const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");

// An absent code shows as a blank cell rather than as a number.
QString opt(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

} // namespace

// ---------------------------------------------------------------------------
// ModeloLeiAto

int ModeloLeiAto::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }
// The model is a flat table: any valid parent has no rows or columns.
int ModeloLeiAto::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NColunas; }

QVariant ModeloLeiAto::data(const QModelIndex& index, int role) const
{
    // Rejects indexes left over from before a reset that point past the current rows.
    if (!index.isValid() || index.row() >= int(m_linhas.size()))
        return {};
    const LeiAtoLinha& l = m_linhas[size_t(index.row())];
    const int c = index.column();
    // The two mark columns offer no DisplayRole, so the grid shows only a check box. They give 1/0
    // under UserRole so that sorting by a mark groups marked rows together.
    if (c == Enviado || c == Excluido) {
        const QString& v = c == Enviado ? l.ENVIADO_TCE : l.EXCLUIDO_SIMAM;
        const bool sim = v.trimmed() == kSim;
        switch (role) {
        case Qt::CheckStateRole:
            return sim ? Qt::Checked : Qt::Unchecked;
        case Qt::UserRole:
            return sim ? 1 : 0;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (role == Qt::DisplayRole) {
        switch (c) {
        case Codigo: return QString::number(l.CODIGO);
        case KovaCodigo: return l.KOVA_CODIGO ? QString::number(*l.KOVA_CODIGO) : QString();
        case KovaLeiAto: return l.KOVA_LEIATO;
        case KovaCad: return l.KOVA_CAD;
        case TipoCod: return opt(l.TIPO_COD);
        case Tipo: return l.TIPO;
        case EscopoCod: return opt(l.ESCOPO_COD);
        case Escopo: return l.ESCOPO;
        case DataLei: return l.DTLEI.isValid() ? l.DTLEI.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        case AnoLei: return l.ANOLEI;
        case AnoInicial: return l.ANOINICIAL;
        }
    }
    // The proxy sorts on this role (set in the constructor). Codes therefore sort as numbers,
    // absent codes sort as -1, and DataLei sorts by the date-time itself. Sorting the text instead
    // would put "02/01/2019" after "01/02/2020".
    if (role == Qt::UserRole) { // sort key
        switch (c) {
        case Codigo: return l.CODIGO;
        case KovaCodigo: return l.KOVA_CODIGO ? QVariant(*l.KOVA_CODIGO) : QVariant(qint64(-1));
        case TipoCod: return l.TIPO_COD.value_or(-1);
        case EscopoCod: return l.ESCOPO_COD.value_or(-1);
        case DataLei: return l.DTLEI;
        // Text columns sort by their displayed text.
        default: return data(index, Qt::DisplayRole);
        }
    }
    // Numeric code columns are right-aligned, like numbers.
    if (role == Qt::TextAlignmentRole && (c == Codigo || c == KovaCodigo || c == TipoCod || c == EscopoCod))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLeiAto::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles are indexed by Coluna, so this list must follow the enum's order.
    static const char* const titulos[NColunas] = {
        "Enviado?", "Código", "KOVA Código", "KOVA Lei/Ato", "KOVA Cadastro", "Tipo Cód.", "Tipo Documento",
        "Escopo Cód.", "Escopo", "Data da Lei", "Ano da Lei", "Ano de Início", "Excluir SIMAM"};
    // A section outside the column range gets no title.
    return section >= 0 && section < NColunas ? QString::fromUtf8(titulos[section]) : QVariant();
}

// Example of keeping marks: row 7 is stored as (N,N) and the user toggled it to (S,N). A reload
// with `descartar` false records atuais[7]=(S,N). The new row 7 then gets m_gravado[7]=(N,N) from
// the database but shows (S,N), so `pendentes` still returns it. A pending mark whose code no
// longer comes back is lost.
void ModeloLeiAto::carregar(std::vector<LeiAtoLinha> linhas, bool descartar)
{
    // The pending marks must be taken from the old rows before they are replaced below.
    std::map<int, std::pair<QString, QString>> atuais;
    if (!descartar)
        for (const LeiAtoLinha& l : m_linhas) {
            const auto it = m_gravado.find(l.CODIGO);
            if (it != m_gravado.end() && (it->second.first != l.ENVIADO_TCE || it->second.second != l.EXCLUIDO_SIMAM))
                atuais[l.CODIGO] = {l.ENVIADO_TCE, l.EXCLUIDO_SIMAM};
        }
    // The reset tells the proxy and the grid to drop every index into the old rows.
    beginResetModel();
    m_linhas = std::move(linhas);
    // The stored marks are rebuilt from the fresh rows, so later comparisons are against what the
    // database holds now.
    m_gravado.clear();
    for (LeiAtoLinha& l : m_linhas) {
        m_gravado[l.CODIGO] = {l.ENVIADO_TCE, l.EXCLUIDO_SIMAM};
        const auto it = atuais.find(l.CODIGO);
        if (it != atuais.end()) {
            l.ENVIADO_TCE = it->second.first;
            l.EXCLUIDO_SIMAM = it->second.second;
        }
    }
    endResetModel();
}

void ModeloLeiAto::alternar(int linha, Coluna coluna)
{
    // Out-of-range rows and non-mark columns are ignored.
    if (linha < 0 || linha >= int(m_linhas.size()) || (coluna != Enviado && coluna != Excluido))
        return;
    QString& v = coluna == Enviado ? m_linhas[size_t(linha)].ENVIADO_TCE : m_linhas[size_t(linha)].EXCLUIDO_SIMAM;
    // The mark flips between "S" and "N"; a blank or unexpected value becomes "S".
    v = v.trimmed() == kSim ? kNao : kSim;
    emit dataChanged(index(linha, coluna), index(linha, coluna));
}

void ModeloLeiAto::definirEnviado(int linha, const QString& valor)
{
    // The value is stored as given, with no check; the window passes only "S" or "N".
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    m_linhas[size_t(linha)].ENVIADO_TCE = valor;
    emit dataChanged(index(linha, Enviado), index(linha, Enviado));
}

// Collects each row whose marks differ from the stored ones, or whose code has no stored entry.
// The result is empty when nothing was changed.
std::vector<maintenance::MarcasLeiAto> ModeloLeiAto::pendentes() const
{
    std::vector<maintenance::MarcasLeiAto> out;
    for (const LeiAtoLinha& l : m_linhas) {
        const auto it = m_gravado.find(l.CODIGO);
        if (it == m_gravado.end() || it->second.first != l.ENVIADO_TCE || it->second.second != l.EXCLUIDO_SIMAM)
            out.push_back({l.CODIGO, l.ENVIADO_TCE, l.EXCLUIDO_SIMAM});
    }
    return out;
}

// ---------------------------------------------------------------------------
// FiltroModeloLeiAto

void FiltroModeloLeiAto::definir(const maintenance::FiltroLeiAto& f)
{
    // invalidateFilter makes the proxy run filterAcceptsRow again over every source row.
    m_filtro = f;
    invalidateFilter();
}

bool FiltroModeloLeiAto::filterAcceptsRow(int row, const QModelIndex&) const
{
    // An empty filter lets every row through without looking at it.
    if (m_filtro.vazio())
        return true;
    // The cast relies on the source model being a ModeloLeiAto, as the window's constructor sets
    // it.
    const auto* m = static_cast<const ModeloLeiAto*>(sourceModel());
    // Rows past the source's end are refused rather than read.
    return row < m->rowCount() && m_filtro.aceita(m->linha(row));
}

// ---------------------------------------------------------------------------
// TFrmLeiAto

TFrmLeiAto::TFrmLeiAto(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLeiAto"));
    setWindowTitle(QStringLiteral("CADASTRO DE LEIS E ATOS"));
    resize(1100, 620);

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* gf = new QGridLayout(filtros);
    auto rotulo = [filtros](const QString& t) { return new QLabel(t, filtros); };
    m_tipo = new QComboBox(filtros);
    m_tipo->setObjectName(QStringLiteral("CbTipo"));
    m_escopo = new QComboBox(filtros);
    m_escopo->setObjectName(QStringLiteral("CbEscopo"));
    m_cadastro = new QComboBox(filtros);
    m_cadastro->setObjectName(QStringLiteral("CbCadastro"));
    m_kovaCodigo = new QLineEdit(filtros);
    m_kovaCodigo->setObjectName(QStringLiteral("EdKovaCodigo"));
    // The code filter takes up to ten digits; an empty field is also accepted.
    m_kovaCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_kovaCodigo));
    m_kovaLeiAto = new QLineEdit(filtros);
    m_kovaLeiAto->setObjectName(QStringLiteral("EdKovaLeiAto"));
    m_kovaLeiAto->setMaxLength(20);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), filtros);
    pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    gf->addWidget(rotulo(QStringLiteral("Tipo")), 0, 0);
    gf->addWidget(m_tipo, 1, 0);
    gf->addWidget(rotulo(QStringLiteral("Escopo")), 0, 1);
    gf->addWidget(m_escopo, 1, 1);
    gf->addWidget(rotulo(QStringLiteral("KOVA Cadastro")), 0, 2);
    gf->addWidget(m_cadastro, 1, 2);
    gf->addWidget(rotulo(QStringLiteral("KOVA Código")), 0, 3);
    gf->addWidget(m_kovaCodigo, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("KOVA Lei/Ato")), 0, 4);
    gf->addWidget(m_kovaLeiAto, 1, 4);
    gf->addWidget(pesquisar, 1, 5);
    gf->setColumnStretch(0, 2);
    gf->setColumnStretch(1, 3);
    gf->setColumnStretch(2, 2);

    m_marcarTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviado TCE)"), this);
    m_marcarTodos->setObjectName(QStringLiteral("CkMarcarTodos"));

    // The model and proxy are parented to the dialog, so they are destroyed with it.
    m_modelo = new ModeloLeiAto(this);
    m_visao = new FiltroModeloLeiAto(this);
    m_visao->setSourceModel(m_modelo);
    m_visao->setSortRole(Qt::UserRole);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdLeiAto"));
    m_grade->setModel(m_visao);
    m_grade->setAlternatingRowColors(true);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; marks change only through clicouCelula and marcarTodos.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSortingEnabled(true);
    m_grade->sortByColumn(ModeloLeiAto::Codigo, Qt::AscendingOrder);
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    m_grade->horizontalHeader()->setStretchLastSection(false);
    m_grade->setColumnWidth(ModeloLeiAto::Escopo, 260);
    m_grade->setColumnWidth(ModeloLeiAto::KovaCad, 220);

    // Buttons are made non-auto-default, so no button becomes the dialog's default. Enter in a
    // filter field then only runs the search.
    auto botao = [this](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* atualizar = botao(QStringLiteral("BtnAtualizar"), QStringLiteral("&Atualizar Dados"));
    auto* excluir = botao(QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    auto* confirmar = botao(QStringLiteral("BtnConfirmar"), QStringLiteral("&Confirmar"));
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* fechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    pesquisar->setAutoDefault(false);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(atualizar);
    rodape->addWidget(excluir);
    rodape->addStretch(1);
    rodape->addWidget(confirmar);
    rodape->addWidget(cancelar);
    rodape->addWidget(fechar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filtros);
    lay->addWidget(m_marcarTodos);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);

    connect(pesquisar, &QPushButton::clicked, this, &TFrmLeiAto::pesquisar);
    connect(m_kovaCodigo, &QLineEdit::returnPressed, this, &TFrmLeiAto::pesquisar);
    connect(m_kovaLeiAto, &QLineEdit::returnPressed, this, &TFrmLeiAto::pesquisar);
    // `clicked` fires only on a user click; the window's own setChecked calls are also wrapped in
    // signal blockers.
    connect(m_marcarTodos, &QCheckBox::clicked, this, &TFrmLeiAto::marcarTodos);
    connect(m_grade, &QTableView::clicked, this, &TFrmLeiAto::clicouCelula);
    // A lambda is used because connecting `clicked(bool)` straight to `atualizarDados(bool)` would
    // pass the unchecked state (false) as `avisar` and silence the report.
    connect(atualizar, &QPushButton::clicked, this, [this] { atualizarDados(); });
    connect(excluir, &QPushButton::clicked, this, &TFrmLeiAto::excluir);
    connect(confirmar, &QPushButton::clicked, this, &TFrmLeiAto::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmLeiAto::cancelar);
    // Closing does not store anything; unsaved marks are lost with the window.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // On opening there are no earlier marks to keep, so the load discards.
    reabrir(true);
    // An empty registry is filled from the product's acts on first use.
    if (m_modelo->rowCount() == 0)
        atualizarDados(false);
    else
        montarListas();
}

const LeiAtoLinha& TFrmLeiAto::linhaDaGrade(int row) const
{
    // The grid row is a proxy row: it is mapped to the source row before the model is read.
    return m_modelo->linha(m_visao->mapToSource(m_visao->index(row, 0)).row());
}

void TFrmLeiAto::reabrir(bool descartar)
{
    try {
        // A failed read leaves the model as it was and shows the error.
        db::Transaction tra(m_dm.conexao(), db::Transaction::Mode::ReadOnly);
        m_modelo->carregar(maintenance::listarLeiAto(m_dm.conexao(), tra), descartar);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
}

void TFrmLeiAto::montarListas()
{
    // Each combo is cleared and refilled with its options' text and data, then set to its first
    // entry. Its signals stay blocked while this happens.
    auto encher = [](QComboBox* cb, const std::vector<maintenance::OpcaoFiltro>& itens) {
        const QSignalBlocker b(cb);
        cb->clear();
        for (const auto& o : itens)
            cb->addItem(o.texto, o.valor);
        cb->setCurrentIndex(0);
    };
    encher(m_tipo, maintenance::opcoesTipo(m_modelo->linhas()));
    encher(m_escopo, maintenance::opcoesEscopo(m_modelo->linhas()));
    encher(m_cadastro, maintenance::opcoesCadastro(m_modelo->linhas()));
}

void TFrmLeiAto::pesquisar()
{
    maintenance::FiltroLeiAto f;
    // The selected item's data is parsed as an int. Data that does not parse, such as empty text,
    // gives no code, so that criterion is left unset. For example, "12" gives 12 and "" gives
    // nothing.
    auto codigo = [](QComboBox* cb) -> std::optional<int> {
        bool ok = false;
        const int v = cb->currentData().toString().toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    f.tipoCod = codigo(m_tipo);
    f.escopoCod = codigo(m_escopo);
    f.tb = m_cadastro->currentData().toString();
    f.kovaCodigo = m_kovaCodigo->text().trimmed();
    f.kovaLeiAto = m_kovaLeiAto->text().trimmed();
    // Filtering happens only here, so changing a combo alone does not re-filter the grid.
    m_visao->definir(f);
}

void TFrmLeiAto::clicouCelula(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int coluna = index.column();
    if (coluna != ModeloLeiAto::Enviado && coluna != ModeloLeiAto::Excluido)
        return;
    // The clicked index belongs to the proxy and is mapped to the source row, since sorting and
    // filtering reorder rows.
    m_modelo->alternar(m_visao->mapToSource(index).row(), ModeloLeiAto::Coluna(coluna));
}

void TFrmLeiAto::marcarTodos(bool marcado)
{
    // With no rows shown there is nothing to change, so the user is not asked.
    if (m_visao->rowCount() == 0)
        return;
    if (!perguntar(this, QStringLiteral("IMPORTANTE"),
                   QStringLiteral("Você está prestes a modificar a condição de envio dos registros para o SIM AM")
                       + QStringLiteral("\n") + QStringLiteral("Deseja realmente executar o procedimento?"))) {
        // The click has already flipped the box; on refusal it is put back quietly.
        const QSignalBlocker b(m_marcarTodos);
        m_marcarTodos->setChecked(!marcado);
        return;
    }
    // The rows the user is looking at: those of the current search.
    std::vector<int> linhas;
    // Source rows are gathered before any change. Each change emits dataChanged and the proxy may
    // re-sort, which could shift proxy rows under the loop. Only rows passing the current filter
    // are set.
    for (int r = 0; r < m_visao->rowCount(); ++r)
        linhas.push_back(m_visao->mapToSource(m_visao->index(r, 0)).row());
    for (int r : linhas)
        m_modelo->definirEnviado(r, marcado ? kSim : kNao);
}

void TFrmLeiAto::atualizarDados(bool avisar)
{
    std::optional<maintenance::AtualizacaoLeiAto> feito;
    try {
        // The refresh gets the path of the per-diem laws file, derived from the shell's path for
        // "D". If it fails, the error is shown and the window still reloads below.
        feito = maintenance::atualizarLeiAto(m_dm.conexao(),
                                             maintenance::caminhoLeiDiarias(m_dm.CaminhoDB(QStringLiteral("D"))));
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // Codes survive a refresh, so marks not yet stored stay on their acts.
    m_kovaCodigo->clear();
    m_kovaLeiAto->clear();
    // The text fields and the proxy filter are cleared; montarListas resets the combos to their
    // first entry.
    m_visao->definir({});
    // Pending marks are kept, because codes survive the refresh.
    reabrir(false);
    montarListas();
    if (feito && avisar) {
        // Example: 2 included, 0 changed and 0 removed gives "2 ato(s) incluído(s), 0 ato(s)
        // alterado(s)." With only 3 removed, the counts line reads 0 and 0 and the removed line is
        // appended.
        QString texto = feito->incluidos == 0 && feito->atualizados == 0 && feito->removidos == 0
                            ? QStringLiteral("Dados atualizados: nenhum ato novo ou alterado nos cadastros do KOVA.")
                            : QStringLiteral("Dados atualizados: %1 ato(s) incluído(s), %2 ato(s) alterado(s).")
                                  .arg(feito->incluidos)
                                  .arg(feito->atualizados);
        if (feito->removidos > 0)
            texto += QStringLiteral("\n%1 lei(s) do PPA removida(s).").arg(feito->removidos);
        mostrar(this, tituloAplicacao(), texto, Icone::Informacao);
    }
}

void TFrmLeiAto::excluir()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    // The code is read before the question, from the grid's current row mapped through the proxy.
    const int codigo = linhaDaGrade(atual.row()).CODIGO;
    if (!perguntar(this, QStringLiteral("Excluir"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?")))
        return;
    try {
        maintenance::excluirLeiAto(m_dm.conexao(), codigo);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        return;
    }
    // After deletion the grid reloads but keeps the other rows' unsaved marks.
    reabrir(false);
    mostrar(this, QStringLiteral("Excluir"), QStringLiteral("Registro Excluído com Sucesso"));
}

bool TFrmLeiAto::confirmar()
{
    bool ok = true;
    try {
        // Only the changed rows are sent; an empty list is passed when nothing changed. Any
        // exception is reduced to one generic message.
        maintenance::gravarMarcasLeiAto(m_dm.conexao(), m_modelo->pendentes());
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        // Nothing was stored; the marks stay on screen for another try.
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return false;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Salvo com sucesso!"));
    // After a store, cancelar reloads with marks discarded, so the stored marks become the new
    // baseline and nothing stays pending.
    cancelar();
    return true;
}

void TFrmLeiAto::cancelar()
{
    // Unsaved marks are dropped by reloading with `descartar`. The mark-all box is then cleared
    // without triggering marcarTodos.
    reabrir(true);
    const QSignalBlocker b(m_marcarTodos);
    m_marcarTodos->setChecked(false);
}

} // namespace vestra::ui
