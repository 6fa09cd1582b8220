/*
 * Puts the registry's people in a table model and lets the user pick one through a grid that a
 * private proxy filters and sorts. The model keeps rows in the order given. The proxy hides rows
 * that casaPessoa rejects for the chosen field and text and sorts on the model's UserRole keys, so
 * a grid row must be mapped back to a model row before a person is read. The static localizar
 * functions load or take the list, run the dialog modally and return the chosen person, or
 * nothing.
 */
#include "maintenance/ui/LocPessoaAMJanela.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::CampoBusca;
using maintenance::Pessoa;

// ---------------------------------------------------------------------------
// ModeloPessoas

int ModeloPessoas::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_pessoas.size()); }
// A valid parent asks for a child level, which this flat table does not have.
int ModeloPessoas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NColunas; }

QVariant ModeloPessoas::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_pessoas.size()))
        return {};
    const Pessoa& p = m_pessoas[size_t(index.row())];
    const int c = index.column();
    // Sort keys: the numeric columns give their number, with -1 when it is absent, the send date
    // sorts as a date, and every other column sorts by its shown text.
    if (role == Qt::UserRole) { // sort key
        switch (c) {
        case TipoDoc: return p.TIPODOC.value_or(-1);
        case Ibge: return p.IBGE.value_or(-1);
        case DtEnvio: return p.DTENVIO;
        default: return data(index, Qt::DisplayRole);
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case TipoDoc: return p.TIPODOC ? QString::number(*p.TIPODOC) : QString();
    case Doc: return p.DOC;
    case Nome: return p.NOME;
    case Endereco: return p.ENDERECO;
    case Uf: return p.UF;
    case Cep: return p.CEP;
    case Ibge: return p.IBGE ? QString::number(*p.IBGE) : QString();
    // Only the exact text "S" reads as Sim; anything else, blank included, shows Não.
    case Folha: return p.FOLHA_INCORP == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
    case Enviado: return p.ENVIADO;
    case DtEnvio: return p.DTENVIO.isValid() ? p.DTENVIO.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case Excluido: return p.EXCLUIDO_SIMAM;
    }
    return {};
}

QVariant ModeloPessoas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles follow the order of the Coluna enum, so a new column needs its title added here
    // as well.
    static const char* const titulos[NColunas] = {"Tipo Doc.", "Documento", "Nome", "Endereço", "UF", "CEP", "IBGE",
                                                  "Origem Folha", "Gerado p/ TCE", "Data gerado p/ TCE", "Excluído SIM-AM"};
    return section >= 0 && section < NColunas ? QString::fromUtf8(titulos[section]) : QVariant();
}

// The reset around the swap makes attached views and the proxy drop the old rows and indexes.
void ModeloPessoas::carregar(std::vector<Pessoa> pessoas)
{
    beginResetModel();
    m_pessoas = std::move(pessoas);
    endResetModel();
}

// Linear search on document type and document; with duplicates the first match is returned.
int ModeloPessoas::linhaDe(const maintenance::ChavePessoa& chave) const
{
    for (size_t i = 0; i < m_pessoas.size(); ++i)
        if (m_pessoas[i].TIPODOC == chave.TIPODOC && m_pessoas[i].DOC == chave.DOC)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------------------
// TFrmLocPessoaAM

class TFrmLocPessoaAM::Filtro : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void definir(CampoBusca campo, const QString& texto)
    {
        m_campo = campo;
        m_texto = texto;
        invalidateFilter();
    }

protected:
    // Asks the shared matching rule about the source row; the parent is ignored because the model
    // is flat.
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // The cast holds because the constructor gives this proxy a ModeloPessoas as its source.
        const auto* m = static_cast<const ModeloPessoas*>(sourceModel());
        return maintenance::casaPessoa(m->pessoa(row), m_campo, m_texto);
    }

private:
    CampoBusca m_campo = CampoBusca::Documento;
    QString m_texto;
};

TFrmLocPessoaAM::TFrmLocPessoaAM(std::vector<Pessoa> pessoas, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocPessoaAM"));
    setWindowTitle(QStringLiteral("  Localizar Pessoas"));
    resize(760, 460);

    m_modelo = new ModeloPessoas(this);
    m_modelo->carregar(std::move(pessoas));
    m_filtro = new Filtro(this);
    m_filtro->setSourceModel(m_modelo);
    // Sorting by a column uses the UserRole keys of ModeloPessoas instead of the displayed text.
    m_filtro->setSortRole(Qt::UserRole);

    auto* grupo = new QGroupBox(QStringLiteral("Localizar Por"), this);
    m_por = new QComboBox(grupo);
    m_por->setObjectName(QStringLiteral("CbLocalizarPor"));
    // Each choice carries its CampoBusca as an int, which filtrar converts back.
    m_por->addItem(QStringLiteral("Documento Nº"), int(CampoBusca::Documento));
    m_por->addItem(QStringLiteral("Nome"), int(CampoBusca::Nome));
    m_por->addItem(QStringLiteral("Endereço"), int(CampoBusca::Endereco));
    m_por->addItem(QStringLiteral("CEP"), int(CampoBusca::Cep));
    m_texto = new QLineEdit(grupo);
    m_texto->setObjectName(QStringLiteral("EdTexto"));
    auto* busca = new QHBoxLayout(grupo);
    busca->addWidget(m_por);
    busca->addWidget(m_texto, 1);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("GrdPessoas"));
    m_grade->setModel(m_filtro);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSortingEnabled(true);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();

    auto* confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnOk"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(confirmar);
    rodape->addWidget(cancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupo);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);

    connect(m_texto, &QLineEdit::textChanged, this, &TFrmLocPessoaAM::filtrar);
    connect(m_por, &QComboBox::currentIndexChanged, this, &TFrmLocPessoaAM::filtrar);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmLocPessoaAM::confirmar);
    connect(confirmar, &QPushButton::clicked, this, &TFrmLocPessoaAM::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The first row starts as the current row, so Confirmar works without a click.
    if (m_filtro->rowCount() > 0)
        m_grade->selectRow(0);
    m_texto->setFocus();
}

void TFrmLocPessoaAM::filtrar()
{
    m_filtro->definir(CampoBusca(m_por->currentData().toInt()), m_texto->text());
    // A new row is selected only when the current one was lost, for example filtered out; a
    // current row that is still visible is kept.
    if (m_filtro->rowCount() > 0 && !m_grade->currentIndex().isValid())
        m_grade->selectRow(0);
}

int TFrmLocPessoaAM::linhasVisiveis() const { return m_filtro->rowCount(); }

const Pessoa& TFrmLocPessoaAM::pessoaDaGrade(int linha) const
{
    // Grid rows are proxy rows, which after filtering or sorting differ from model rows;
    // mapToSource converts one to the other, so proxy row 0 can be model row 7.
    return m_modelo->pessoa(m_filtro->mapToSource(m_filtro->index(linha, 0)).row());
}

void TFrmLocPessoaAM::confirmar()
{
    const QModelIndex atual = m_grade->currentIndex();
    // With no current row there is nothing to choose, and the dialog stays open.
    if (!atual.isValid())
        return;
    m_escolhida = pessoaDaGrade(atual.row());
    accept();
}

std::optional<Pessoa> TFrmLocPessoaAM::localizar(const std::vector<Pessoa>& pessoas, QWidget* parent)
{
    // An empty list gets a warning before any dialog opens.
    if (pessoas.empty()) {
        mostrar(parent, QStringLiteral("Atenção"), QStringLiteral("Não existe registro para localizar!"), Icone::Aviso);
        return std::nullopt;
    }
    // The constructor takes the list by value, so the dialog works on its own copy.
    TFrmLocPessoaAM janela(pessoas, parent);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.escolhida();
}

std::optional<Pessoa> TFrmLocPessoaAM::localizar(shell::DataModule& dm, QWidget* parent)
{
    std::vector<Pessoa> pessoas;
    try {
        // A read failure is shown and returns nothing, which the caller cannot tell from a cancel.
        pessoas = maintenance::listarPessoas(dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(parent, dm, e);
        return std::nullopt;
    }
    return localizar(pessoas, parent);
}

} // namespace vestra::ui
