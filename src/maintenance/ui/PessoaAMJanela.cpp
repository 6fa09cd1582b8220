/*
 * Builds a two-tab window for the person registry: one tab views and edits persons, the other
 * imports candidate persons from a chosen source. ModeloCandidatos holds the loaded Candidatos,
 * colours each row by its problem and draws the IMPORTAR check, and FiltroCandidatos narrows the
 * rows by document and name through casaCandidato. On the registry tab, modoVisao and modoEdicao
 * switch between browsing the grid and editing the fields. inserir or alterar enters edit mode,
 * and confirmar or cancelar leaves it, reloading the list with reabrir and finding the row again
 * by its (TIPODOC, DOC) key. m_editando decides which actions run and whether the grid and the UF
 * box update the fields.
 */
#include "maintenance/ui/PessoaAMJanela.h"

#include "maintenance/ui/ErroCadastro.h"
#include "maintenance/ui/LocPessoaAMJanela.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/Mensagens.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::Candidato;
using maintenance::ChavePessoa;
using maintenance::Escolha;
using maintenance::Origem;
using maintenance::Pessoa;

namespace {

// "S" is the yes value, compared against IMPORTAR and FOLHA_INCORP and stored as the Sim choice of
// Origem Folha.
const QString kSim = QStringLiteral("S");
const QString kAtencao = QStringLiteral("Atenção");

// Row colours of the candidates' problems, shown in the legend too.
QColor corProblema(const QString& problema)
{
    if (problema == QLatin1String("D"))
        return QColor(255, 182, 182);
    if (problema == QLatin1String("B"))
        return QColor(255, 240, 150);
    if (problema == QLatin1String("I"))
        return QColor(190, 215, 255);
    return {};
}

Icone iconeDaLegenda(const QString& legenda)
{
    // The exception's legend becomes the dialog title; only "Erro" gets the error icon, and every
    // other legend gets the warning icon.
    return legenda == QLatin1String("Erro") ? Icone::Erro : Icone::Aviso;
}

} // namespace

// ---------------------------------------------------------------------------
// ModeloCandidatos

int ModeloCandidatos::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cs.linhas.size()); }
// The model is a flat table, so a valid parent has no rows or columns.
int ModeloCandidatos::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NColunas; }

QVariant ModeloCandidatos::data(const QModelIndex& index, int role) const
{
    // Guards against a view asking for a row after the list has shrunk.
    if (!index.isValid() || index.row() >= int(m_cs.linhas.size()))
        return {};
    const Candidato& c = m_cs.linhas[size_t(index.row())];
    if (role == Qt::BackgroundRole) {
        const QColor cor = corProblema(c.PROBLEMA);
        // An invalid colour returns an empty variant, so the view's default background shows.
        return cor.isValid() ? QVariant(QBrush(cor)) : QVariant();
    }
    // The check is only drawn here. Toggling goes through clicarCandidato, which the grid's
    // clicked signal calls.
    if (role == Qt::CheckStateRole && index.column() == Importar)
        return c.IMPORTAR == kSim ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    // The Documento column shows CNPJCREDOR.
    switch (index.column()) {
    case Importar: return c.IMPORTAR;
    case Origem: return c.ORIGEM;
    case Problema: return c.PROBLEMA;
    case Importado: return c.IMPORTADO;
    case Documento: return c.CNPJCREDOR;
    case Nome: return c.NOME;
    case Ender: return c.ENDER;
    case Cep: return c.CEP;
    case Uf: return c.UF;
    case Ibge: return c.IBGE;
    case TipoDoc: return c.TIPODOC;
    }
    return {};
}

QVariant ModeloCandidatos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles are listed in the order of the column enum, so a new column needs an entry at the
    // same position. UTF-8 keeps the Ç of ENDEREÇO.
    static const char* const titulos[NColunas] = {"IMPORTAR", "ORIGEM", "PROBLEMA", "IMPORTADO", "DOCUMENTO", "NOME",
                                                  "ENDEREÇO", "CEP", "UF", "IBGE", "TIPODOC"};
    return section >= 0 && section < NColunas ? QString::fromUtf8(titulos[section]) : QVariant();
}

void ModeloCandidatos::carregar(maintenance::Candidatos candidatos)
{
    // A reset makes the view and the proxy filter drop every row at once, so none of them keeps an
    // index into the old list.
    beginResetModel();
    m_cs = std::move(candidatos);
    endResetModel();
}

void ModeloCandidatos::limpar() { carregar({}); }

Escolha ModeloCandidatos::alternar(int linha)
{
    // Candidatos::alternar decides the outcome. The whole row is repainted because the toggle can
    // change more than the check column.
    const Escolha e = m_cs.alternar(size_t(linha));
    emit dataChanged(index(linha, 0), index(linha, NColunas - 1));
    return e;
}

void ModeloCandidatos::marcarTodos(bool marcar)
{
    m_cs.marcarTodos(marcar);
    // An empty list is skipped because index(-1, …) would give an invalid range.
    if (!m_cs.linhas.empty())
        emit dataChanged(index(0, 0), index(int(m_cs.linhas.size()) - 1, NColunas - 1));
}

// ---------------------------------------------------------------------------
// TFrmPessoaAM

class TFrmPessoaAM::FiltroCandidatos : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Changing the texts reruns filterAcceptsRow on every source row.
    void definir(const QString& documento, const QString& nome)
    {
        m_documento = documento;
        m_nome = nome;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // The source model is always the ModeloCandidatos set in montarImportacao, which is what
        // the static_cast relies on.
        const auto* m = static_cast<const ModeloCandidatos*>(sourceModel());
        return maintenance::casaCandidato(m->candidatos().linhas[size_t(row)], m_documento, m_nome);
    }

private:
    QString m_documento, m_nome;
};

TFrmPessoaAM::TFrmPessoaAM(shell::DataModule& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    // localizador is a replaceable hook. By default it opens TFrmLocPessoaAM over the current
    // list, and localizar calls it.
    localizador = [](const std::vector<Pessoa>& pessoas, QWidget* pai) { return TFrmLocPessoaAM::localizar(pessoas, pai); };
    // The widgets must exist before reabrir fills the grid and modoVisao disables the fields and
    // sets the buttons.
    montar();
    reabrir(std::nullopt);
    modoVisao();
    m_paginas->setCurrentIndex(0);
}

// Buttons are found by object name, so the names used in modoVisao and modoEdicao must match the
// ones set in montarCadastro.
QPushButton* TFrmPessoaAM::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void TFrmPessoaAM::montar()
{
    setObjectName(QStringLiteral("FrmPessoaAM"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PgPessoas"));
    m_paginas->addTab(montarCadastro(), QStringLiteral("Cadastro de Pessoas"));
    m_paginas->addTab(montarImportacao(), QStringLiteral("Opções de Importação"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_paginas);
}

QWidget* TFrmPessoaAM::montarCadastro()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("TsCadastro"));

    m_tipoDoc = new QComboBox(pagina);
    m_tipoDoc->setObjectName(QStringLiteral("CbTipoDoc"));
    // The item data holds the numeric TIPODOC, which mostrarAtual finds with findData and
    // confirmar reads with currentData.
    m_tipoDoc->addItem(QStringLiteral("2 - CPF"), 2);
    m_tipoDoc->addItem(QStringLiteral("3 - CNPJ"), 3);
    m_tipoDoc->addItem(QStringLiteral("4 - Outros"), 4);
    m_doc = new QLineEdit(pagina);
    m_doc->setObjectName(QStringLiteral("EdDoc"));
    m_doc->setMaxLength(20);
    // Only digits are accepted, up to 20 of them.
    m_doc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_doc));
    m_nome = new QLineEdit(pagina);
    m_nome->setObjectName(QStringLiteral("EdNome"));
    m_nome->setMaxLength(100);
    m_endereco = new QLineEdit(pagina);
    m_endereco->setObjectName(QStringLiteral("EdEndereco"));
    m_endereco->setMaxLength(250);
    m_uf = new QComboBox(pagina);
    m_uf->setObjectName(QStringLiteral("CbUF"));
    // The empty first entry stands for "no state"; mostrarAtual falls back to it when the stored
    // UF is not in the list.
    m_uf->addItem(QString());
    m_uf->addItems(maintenance::ufs());
    m_cep = new QLineEdit(pagina);
    m_cep->setObjectName(QStringLiteral("EdCEP"));
    m_cep->setMaxLength(10);
    m_ibge = new QComboBox(pagina);
    m_ibge->setObjectName(QStringLiteral("CbIBGE"));
    m_folha = new QComboBox(pagina);
    m_folha->setObjectName(QStringLiteral("CbFolha"));
    m_folha->addItem(QStringLiteral("Sim"), kSim);
    m_folha->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    // This order is the Enter and arrow-key navigation order in eventFilter and the set of fields
    // that edit mode enables. It has eight entries.
    m_campos = {m_tipoDoc, m_doc, m_nome, m_endereco, m_uf, m_cep, m_ibge, m_folha};
    for (QWidget* w : m_campos)
        w->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo Doc."), m_tipoDoc);
    form->addRow(QStringLiteral("Documento"), m_doc);
    form->addRow(QStringLiteral("Nome"), m_nome);
    form->addRow(QStringLiteral("Endereço"), m_endereco);
    form->addRow(QStringLiteral("UF"), m_uf);
    form->addRow(QStringLiteral("CEP"), m_cep);
    form->addRow(QStringLiteral("Selecione o Código da Cidade de Acordo com a Tabela do IBGE "), m_ibge);
    form->addRow(QStringLiteral("Origem Folha"), m_folha);

    // The sent marks: set by the generators, never edited here.
    auto* geracao = new QGroupBox(QStringLiteral(" Geração de Arquivos "), pagina);
    // The marks are read-only and disabled; confirmar keeps their stored values because it starts
    // from the stored row.
    auto marca = [geracao](const QString& nome) {
        auto* e = new QLineEdit(geracao);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };
    m_enviado = marca(QStringLiteral("EdEnviado"));
    m_dtEnvio = marca(QStringLiteral("EdDtEnvio"));
    m_excluido = marca(QStringLiteral("EdExcluido"));
    auto* fg = new QFormLayout(geracao);
    fg->addRow(QStringLiteral("Gerado p/ TCE"), m_enviado);
    fg->addRow(QStringLiteral("Data gerado p/ TCE"), m_dtEnvio);
    fg->addRow(QStringLiteral("Excluído SIM-AM"), m_excluido);

    m_modelo = new ModeloPessoas(this);
    m_ordem = new QSortFilterProxyModel(this);
    m_ordem->setSourceModel(m_modelo);
    // Sorting uses each cell's Qt::UserRole value rather than its shown text.
    m_ordem->setSortRole(Qt::UserRole);
    m_grade = new QTableView(pagina);
    m_grade->setObjectName(QStringLiteral("GrdPessoas"));
    m_grade->setModel(m_ordem);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSortingEnabled(true);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->verticalHeader()->hide();

    auto botao = [pagina](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, pagina);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* inserir = botao(QStringLiteral("BtnInserir"), QStringLiteral("&Inserir"));
    auto* alterar = botao(QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    auto* excluir = botao(QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    auto* localizar = botao(QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"));
    auto* imprimir = botao(QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"));
    auto* confirmar = botao(QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    auto* cancelar = botao(QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"));
    auto* fechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {inserir, alterar, excluir, localizar, imprimir, confirmar, cancelar})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(fechar);

    auto* topo = new QHBoxLayout;
    topo->addLayout(form, 2);
    topo->addWidget(geracao, 1, Qt::AlignTop);
    auto* lay = new QVBoxLayout(pagina);
    lay->addLayout(barra);
    lay->addLayout(topo);
    lay->addWidget(m_grade, 1);

    connect(inserir, &QPushButton::clicked, this, &TFrmPessoaAM::inserir);
    connect(alterar, &QPushButton::clicked, this, &TFrmPessoaAM::alterar);
    connect(excluir, &QPushButton::clicked, this, &TFrmPessoaAM::excluir);
    connect(localizar, &QPushButton::clicked, this, &TFrmPessoaAM::localizar);
    connect(confirmar, &QPushButton::clicked, this, &TFrmPessoaAM::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmPessoaAM::cancelar);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // "Im&primir" has no report behind it.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_editando)
            mostrarAtual();
    });
    // While editing, a new UF reloads the city list and keeps the chosen IBGE code. If that code
    // is not in the new state's list, atualizarCidades appends it.
    connect(m_uf, &QComboBox::currentTextChanged, this, [this](const QString& uf) {
        if (m_editando)
            atualizarCidades(uf, m_ibge->currentData().isValid() ? std::optional<int>(m_ibge->currentData().toInt())
                                                                 : std::nullopt);
    });
    return pagina;
}

QWidget* TFrmPessoaAM::montarImportacao()
{
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("TsImportacao"));

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Cadastros do KOVA "), pagina);
    opcoes->setObjectName(QStringLiteral("RgOpcoes"));
    auto* lo = new QGridLayout(opcoes);
    int i = 0;
    // There is one radio per source, three per row: the fifth source (i = 4) goes to row 1, column
    // 1. The "origem" property holds the enum value that origemEscolhida and origem read back.
    for (const maintenance::OrigemInfo& o : maintenance::origens()) {
        auto* rb = new QRadioButton(o.item, opcoes);
        rb->setObjectName(QStringLiteral("Rb") + o.codigo);
        rb->setProperty("origem", int(o.origem));
        lo->addWidget(rb, i / 3, i % 3);
        m_origens << rb;
        ++i;
        // Picking a source loads its candidates at once. The toggled(false) of the radio being
        // switched off is ignored, so each change loads only once.
        connect(rb, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                carregarDados();
        });
    }

    auto* carregar = new QPushButton(QStringLiteral("&Carregar Dados"), pagina);
    carregar->setObjectName(QStringLiteral("BtnCarregar"));
    m_marcarTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), pagina);
    m_marcarTodos->setObjectName(QStringLiteral("CkMarcarTodos"));

    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa de Pessoas"), pagina);
    m_pesqDoc = new QLineEdit(pesquisa);
    m_pesqDoc->setObjectName(QStringLiteral("EdPesqDoc"));
    m_pesqNome = new QLineEdit(pesquisa);
    m_pesqNome->setObjectName(QStringLiteral("EdPesqNome"));
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), pesquisa);
    limpar->setObjectName(QStringLiteral("BtnLimpar"));
    auto* lp = new QHBoxLayout(pesquisa);
    lp->addWidget(new QLabel(QStringLiteral("Documento"), pesquisa));
    lp->addWidget(m_pesqDoc);
    lp->addWidget(new QLabel(QStringLiteral("Nome"), pesquisa));
    lp->addWidget(m_pesqNome, 1);
    lp->addWidget(limpar);

    m_modeloCad = new ModeloCandidatos(this);
    m_filtroCad = new FiltroCandidatos(this);
    m_filtroCad->setSourceModel(m_modeloCad);
    m_gradeCad = new QTableView(pagina);
    m_gradeCad->setObjectName(QStringLiteral("GrdCandidatos"));
    m_gradeCad->setModel(m_filtroCad);
    m_gradeCad->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gradeCad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeCad->verticalHeader()->hide();
    m_gradeCad->horizontalHeader()->setStretchLastSection(true);

    // Legend labels use the same colours as the grid rows.
    auto legenda = [pagina](const QString& problema, const QString& texto) {
        auto* l = new QLabel(texto, pagina);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, corProblema(problema));
        l->setPalette(p);
        return l;
    };
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(QStringLiteral("D"), QStringLiteral("Tipo e Documento duplicados.")));
    legendas->addWidget(legenda(QStringLiteral("B"), QStringLiteral("Registro com campo em branco.")));
    legendas->addWidget(legenda(QStringLiteral("I"), QStringLiteral("Registro com CPF/CNPJ inválido.")));
    legendas->addStretch(1);

    auto* importar = new QPushButton(QStringLiteral("&Importar"), pagina);
    importar->setObjectName(QStringLiteral("BtnImportar"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), pagina);
    fechar->setObjectName(QStringLiteral("BtnFecharImportacao"));
    auto* rodape = new QHBoxLayout;
    rodape->addLayout(legendas, 1);
    rodape->addWidget(importar);
    rodape->addWidget(fechar);

    auto* acoes = new QHBoxLayout;
    acoes->addWidget(carregar);
    acoes->addWidget(m_marcarTodos);
    acoes->addStretch(1);

    auto* lay = new QVBoxLayout(pagina);
    lay->addWidget(opcoes);
    lay->addLayout(acoes);
    lay->addWidget(pesquisa);
    lay->addWidget(m_gradeCad, 1);
    lay->addLayout(rodape);

    connect(carregar, &QPushButton::clicked, this, &TFrmPessoaAM::carregarDados);
    connect(m_marcarTodos, &QCheckBox::toggled, this, &TFrmPessoaAM::marcarTodos);
    connect(m_pesqDoc, &QLineEdit::textChanged, this, &TFrmPessoaAM::filtrarCandidatos);
    connect(m_pesqNome, &QLineEdit::textChanged, this, &TFrmPessoaAM::filtrarCandidatos);
    connect(limpar, &QPushButton::clicked, this, &TFrmPessoaAM::limparPesquisa);
    connect(importar, &QPushButton::clicked, this, &TFrmPessoaAM::importar);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Only clicks in the IMPORTAR column toggle a candidate. The row passed is a proxy row, which
    // clicarCandidato maps to the model.
    connect(m_gradeCad, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == ModeloCandidatos::Importar)
            clicarCandidato(i.row());
    });
    return pagina;
}

// In a field, Enter moves focus to the next field and wraps from the last to the first. Down does
// the same, and Up goes back: from index 0, (0 + 8 − 1) % 8 = 7, which is Origem Folha. Combo
// boxes keep their arrow keys for changing the selection.
bool TFrmPessoaAM::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* campo = qobject_cast<QWidget*>(alvo);
        const int i = m_campos.indexOf(campo);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool lista = qobject_cast<QComboBox*>(campo) != nullptr;
        if (i >= 0 && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || (!lista && tecla == Qt::Key_Down))) {
            m_campos[(i + 1) % m_campos.size()]->setFocus();
            return true;
        }
        if (i >= 0 && !lista && tecla == Qt::Key_Up) {
            m_campos[(i + m_campos.size() - 1) % m_campos.size()]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

// ---------------------------------------------------------------------------
// Registry tab

void TFrmPessoaAM::reabrir(const std::optional<ChavePessoa>& posicao)
{
    // When the read fails, the error is shown and the empty vector is loaded, so the grid goes
    // blank.
    std::vector<Pessoa> pessoas;
    try {
        pessoas = maintenance::listarPessoas(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    m_modelo->carregar(std::move(pessoas));
    // The given key is tried first, then the first row. mostrarAtual then fills the fields, or
    // blanks them when there are no rows.
    if (!posicao || !posicionar(*posicao)) {
        if (m_ordem->rowCount() > 0)
            m_grade->selectRow(0);
    }
    mostrarAtual();
}

int TFrmPessoaAM::linhasDaGrade() const { return m_ordem->rowCount(); }

std::optional<Pessoa> TFrmPessoaAM::atual() const
{
    const QModelIndex i = m_grade->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    // The grid shows the sort proxy, so its row must be mapped back to the model row.
    return m_modelo->pessoa(m_ordem->mapToSource(i).row());
}

bool TFrmPessoaAM::posicionar(const ChavePessoa& chave)
{
    const int linha = m_modelo->linhaDe(chave);
    if (linha < 0)
        return false;
    // The model row is mapped through the sort proxy to find where it sits in the grid.
    const QModelIndex i = m_ordem->mapFromSource(m_modelo->index(linha, 0));
    m_grade->setCurrentIndex(i);
    m_grade->selectRow(i.row());
    return true;
}

void TFrmPessoaAM::atualizarCidades(const QString& uf, std::optional<int> escolhida)
{
    // Signals are blocked so that clearing and refilling the box emits no change signals.
    QSignalBlocker b(m_ibge);
    m_ibge->clear();
    std::vector<maintenance::Municipio> lista;
    try {
        // When the read fails, the list stays empty and only a kept code can appear.
        lista = maintenance::municipios(m_dm.conexao(), uf);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    for (const maintenance::Municipio& m : lista)
        m_ibge->addItem(QStringLiteral("%1 - %2").arg(m.codigo).arg(m.nome), m.codigo);
    // findData gives -1 when there is no code or it is not found, and index -1 leaves the box
    // blank. A code such as 123 that is missing from the list is added with the text "123" and
    // selected.
    int i = escolhida ? m_ibge->findData(*escolhida) : -1;
    if (escolhida && i < 0) {
        // A code outside the list is kept as stored.
        m_ibge->addItem(QString::number(*escolhida), *escolhida);
        i = m_ibge->count() - 1;
    }
    m_ibge->setCurrentIndex(i);
}

void TFrmPessoaAM::mostrarAtual()
{
    // With no current row a default Pessoa is used, so every field is blanked.
    const Pessoa p = atual().value_or(Pessoa{});
    m_tipoDoc->setCurrentIndex(p.TIPODOC ? m_tipoDoc->findData(*p.TIPODOC) : -1);
    m_doc->setText(p.DOC);
    m_nome->setText(p.NOME);
    m_endereco->setText(p.ENDERECO);
    {
        // Blocking m_uf stops its change handler; the stored IBGE code is applied by the
        // atualizarCidades call at the end.
        QSignalBlocker b(m_uf);
        m_uf->setCurrentIndex(std::max(0, m_uf->findText(p.UF)));
    }
    m_cep->setText(p.CEP);
    // Any value other than "S" shows Não.
    m_folha->setCurrentIndex(p.FOLHA_INCORP == kSim ? 0 : 1);
    m_enviado->setText(p.ENVIADO);
    m_dtEnvio->setText(p.DTENVIO.isValid() ? p.DTENVIO.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    m_excluido->setText(p.EXCLUIDO_SIMAM);
    atualizarCidades(p.UF, p.IBGE);
}

void TFrmPessoaAM::modoVisao()
{
    m_editando = false;
    m_novo = false;
    // Leaving edit mode also forgets whether the record was new and which key was being edited.
    m_chaveEditada.reset();
    for (QWidget* w : m_campos)
        w->setEnabled(false);
    for (const char* nome : {"BtnInserir", "BtnAlterar", "BtnExcluir", "BtnLocalizar", "BtnImprimir", "BtnFechar"})
        botao(QString::fromLatin1(nome))->setEnabled(true);
    botao(QStringLiteral("BtnOk"))->setEnabled(false);
    botao(QStringLiteral("BtnCancel"))->setEnabled(false);
    m_grade->setEnabled(true);
}

void TFrmPessoaAM::modoEdicao()
{
    m_editando = true;
    for (QWidget* w : m_campos)
        w->setEnabled(true);
    for (const char* nome : {"BtnInserir", "BtnAlterar", "BtnExcluir", "BtnLocalizar", "BtnImprimir"})
        botao(QString::fromLatin1(nome))->setEnabled(false);
    botao(QStringLiteral("BtnOk"))->setEnabled(true);
    botao(QStringLiteral("BtnCancel"))->setEnabled(true);
    // The grid is disabled so the current row cannot change during an edit.
    m_grade->setEnabled(false);
    m_tipoDoc->setFocus();
}

void TFrmPessoaAM::inserir()
{
    if (m_editando)
        return;
    m_paginas->setCurrentIndex(0);
    modoEdicao();
    // Set after modoEdicao, which does not touch m_novo.
    m_novo = true;
    m_tipoDoc->setCurrentIndex(-1);
    for (QLineEdit* e : {m_doc, m_nome, m_endereco, m_cep, m_enviado, m_dtEnvio, m_excluido})
        e->clear();
    {
        QSignalBlocker b(m_uf);
        m_uf->setCurrentIndex(0);
    }
    // New records start with Origem Folha set to Não (index 1).
    m_folha->setCurrentIndex(1);
    atualizarCidades(QString(), std::nullopt);
}

void TFrmPessoaAM::alterar()
{
    if (m_editando)
        return;
    const auto p = atual();
    if (!p) {
        mostrar(this, kAtencao, QStringLiteral("Não há Registros para Alterar!"), Icone::Aviso);
        return;
    }
    m_paginas->setCurrentIndex(0);
    modoEdicao();
    m_novo = false;
    // The key from before the edit is kept, so alterarPessoa can find the row even if TIPODOC or
    // DOC change. A missing TIPODOC becomes 0.
    m_chaveEditada = ChavePessoa{p->TIPODOC.value_or(0), p->DOC};
}

bool TFrmPessoaAM::confirmar()
{
    if (!m_editando)
        return false;
    Pessoa p;
    // Starting from the stored row keeps the fields the form does not edit, such as the sent
    // marks.
    if (!m_novo) {
        const int linha = m_chaveEditada ? m_modelo->linhaDe(*m_chaveEditada) : -1;
        if (linha >= 0)
            p = m_modelo->pessoa(linha);
    }
    // Index -1 means no document type was picked.
    p.TIPODOC = m_tipoDoc->currentIndex() >= 0 ? std::optional<int>(m_tipoDoc->currentData().toInt()) : std::nullopt;
    p.DOC = m_doc->text().trimmed();
    p.NOME = m_nome->text().trimmed();
    p.ENDERECO = m_endereco->text().trimmed();
    p.UF = m_uf->currentText().trimmed();
    p.CEP = m_cep->text().trimmed();
    p.IBGE = m_ibge->currentIndex() >= 0 ? std::optional<int>(m_ibge->currentData().toInt()) : std::nullopt;
    p.FOLHA_INCORP = m_folha->currentData().toString();
    // An empty string means the person is valid; otherwise it is the message shown.
    const QString falta = maintenance::validarPessoa(p);
    if (!falta.isEmpty()) {
        mostrar(this, kAtencao, falta, Icone::Aviso);
        return false;
    }
    try {
        if (m_novo)
            maintenance::incluirPessoa(m_dm.conexao(), p);
        else
            maintenance::alterarPessoa(m_dm.conexao(), *m_chaveEditada, p);
    } catch (const maintenance::PessoaAMError& e) {
        // A PessoaAMError carries its own title and message; other failures are logged, and then a
        // generic error is shown.
        mostrar(this, e.legenda(), e.mensagem(), iconeDaLegenda(e.legenda()));
        return false;
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        return false;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Salvo com sucesso!"));
    modoVisao();
    // The list is reread and the saved person is selected by its new key. The candidate grid is
    // emptied, so it must be loaded again before importing.
    reabrir(ChavePessoa{*p.TIPODOC, p.DOC});
    m_modeloCad->limpar();
    return true;
}

void TFrmPessoaAM::cancelar()
{
    // The current row is read before modoVisao. reabrir then reloads from the table and refills
    // the fields, which drops any unsaved edits.
    const auto p = atual();
    modoVisao();
    reabrir(p ? std::optional<ChavePessoa>(ChavePessoa{p->TIPODOC.value_or(0), p->DOC}) : std::nullopt);
    m_modeloCad->limpar();
    QSignalBlocker b(m_marcarTodos);
    m_marcarTodos->setChecked(false);
}

void TFrmPessoaAM::excluir()
{
    if (m_editando)
        return;
    const auto p = atual();
    if (!p) {
        mostrar(this, kAtencao, QStringLiteral("Não há Registros para Excluir!"), Icone::Aviso);
        return;
    }
    const QString enviado = QStringLiteral("Registro não pode ser excluído!\nRegistro já foi gravado em arquivo gerado para "
                                           "validação.");
    // Persons already marked as sent are refused before asking.
    if (p->enviado()) {
        mostrar(this, kAtencao, enviado, Icone::Aviso);
        return;
    }
    if (!perguntar(this, QStringLiteral("Estornar"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?"), false))
        return;
    try {
        // The table decides: a person sent since the list was read stays.
        maintenance::excluirPessoa(m_dm.conexao(), ChavePessoa{p->TIPODOC.value_or(0), p->DOC});
    } catch (const maintenance::PessoaAMError& e) {
        mostrar(this, e.legenda(), e.mensagem(), iconeDaLegenda(e.legenda()));
        // After a refusal from the table the list is reread so the grid shows the person's current
        // state, and the row stays selected.
        reabrir(ChavePessoa{p->TIPODOC.value_or(0), p->DOC});
        return;
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        return;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Registro Excluído com Sucesso"));
    reabrir(std::nullopt);
}

void TFrmPessoaAM::localizar()
{
    if (m_editando)
        return;
    // The finder receives the full list in model order.
    if (m_modelo->pessoas().empty()) {
        mostrar(this, kAtencao, QStringLiteral("Não existe registro para localizar!"), Icone::Aviso);
        return;
    }
    const auto p = localizador(m_modelo->pessoas(), this);
    // Nothing happens when the finder returns no person.
    if (p)
        posicionar(ChavePessoa{p->TIPODOC.value_or(0), p->DOC});
}

// ---------------------------------------------------------------------------
// Import tab

std::optional<Origem> TFrmPessoaAM::origemEscolhida() const
{
    // Returns the source of the first checked radio.
    for (QRadioButton* rb : m_origens)
        if (rb->isChecked())
            return Origem(rb->property("origem").toInt());
    return std::nullopt;
}

// Returns null when no radio carries that source.
QRadioButton* TFrmPessoaAM::origem(Origem o) const
{
    for (QRadioButton* rb : m_origens)
        if (Origem(rb->property("origem").toInt()) == o)
            return rb;
    return nullptr;
}

void TFrmPessoaAM::carregarDados()
{
    const auto o = origemEscolhida();
    if (!o) {
        mostrar(this, kAtencao, QStringLiteral("Selecione uma das opções de cadastros do KOVA."), Icone::Aviso);
        return;
    }
    {
        // Blocked so that unchecking the box does not run marcarTodos on the old candidates.
        QSignalBlocker b(m_marcarTodos);
        m_marcarTodos->setChecked(false);
    }
    reabrir(std::nullopt);
    maintenance::Candidatos cs;
    try {
        cs = maintenance::carregarCandidatos(m_dm.conexao(), *o);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        m_modeloCad->limpar();
        return;
    }
    // An empty result clears the grid and shows a warning.
    if (cs.linhas.empty()) {
        mostrar(this, kAtencao, QStringLiteral("Não existe registro para importação."), Icone::Aviso);
        m_modeloCad->limpar();
        return;
    }
    m_modeloCad->carregar(std::move(cs));
}

int TFrmPessoaAM::candidatosVisiveis() const { return m_filtroCad->rowCount(); }

int TFrmPessoaAM::linhaCandidato(int linhaDaGrade) const
{
    // A grid row outside the filtered range maps to an invalid index, which has row -1, and
    // clicarCandidato rejects it.
    return m_filtroCad->mapToSource(m_filtroCad->index(linhaDaGrade, 0)).row();
}

void TFrmPessoaAM::clicarCandidato(int linhaDaGrade)
{
    const int linha = linhaCandidato(linhaDaGrade);
    if (linha < 0)
        return;
    // When alternar reports JaImportado, the user is told to change that person by hand on the
    // registry tab.
    if (m_modeloCad->alternar(linha) == Escolha::JaImportado)
        mostrar(this, QStringLiteral("IMPORTANTE!"),
                QStringLiteral("Cadastro de Pessoa já importado.\nAcesse a página do cadastro da pessoa e altere os dados "
                               "manualmente."),
                Icone::Aviso);
}

void TFrmPessoaAM::marcarTodos(bool marcar)
{
    // Every candidate in the model is marked, including rows hidden by the filter.
    m_modeloCad->marcarTodos(marcar);
    // This keeps the checkbox in step when the method is called directly; the blocker stops
    // toggled from calling back into it.
    if (m_marcarTodos->isChecked() != marcar) {
        QSignalBlocker b(m_marcarTodos);
        m_marcarTodos->setChecked(marcar);
    }
}

void TFrmPessoaAM::filtrarCandidatos() { m_filtroCad->definir(m_pesqDoc->text(), m_pesqNome->text()); }

void TFrmPessoaAM::limparPesquisa()
{
    {
        // Both boxes are cleared with signals off, so the filter runs only once, in the explicit
        // call below.
        QSignalBlocker a(m_pesqDoc), b(m_pesqNome);
        m_pesqDoc->clear();
        m_pesqNome->clear();
    }
    filtrarCandidatos();
}

void TFrmPessoaAM::importar()
{
    // This checks the total number of candidates loaded, not how many are marked.
    if (m_modeloCad->candidatos().linhas.empty()) {
        mostrar(this, kAtencao, QStringLiteral("Não existe registro para importação."), Icone::Aviso);
        return;
    }
    bool ok = false;
    {
        // The wait window lives only inside this block, so it is gone before the success message
        // appears.
        TFrmAguarde aguarde(this);
        aguarde.definirTitulo(QStringLiteral("Aguarde!"));
        aguarde.definirAviso(QStringLiteral("Importando Registros."));
        aguarde.show();
        try {
            maintenance::importarCandidatos(m_dm.conexao(), m_modeloCad->candidatos());
            ok = true;
        } catch (const maintenance::ImportacaoError& e) {
            aguarde.hide();
            try {
                // The wrapped cause is rethrown so it can be logged as a std::exception. The
                // wrapper's own title and message are shown after it.
                std::rethrow_exception(e.causa());
            } catch (const std::exception& causa) {
                mostrarErroCadastro(this, m_dm, causa);
            }
            mostrar(this, e.legenda(), e.mensagem(), Icone::Erro);
        } catch (const std::exception& e) {
            aguarde.hide();
            mostrarErroCadastro(this, m_dm, e);
            mostrar(this, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"), Icone::Erro);
        }
    }
    if (ok)
        mostrar(this, tituloAplicacao(), QStringLiteral("Salvo com sucesso!"));
    cancelar();
    // The search boxes are enabled and cleared, so the next load starts unfiltered.
    m_pesqDoc->setEnabled(true);
    m_pesqNome->setEnabled(true);
    limparPesquisa();
}

} // namespace vestra::ui
