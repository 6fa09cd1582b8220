/*
 * Edits a grid of indicator rows kept in one local file that is read when the dialog opens and
 * rewritten whole by salvar. The constructor builds the widgets, creates an empty file when none
 * exists, then loads it through ler. While rows are filled by code, m_carregando mutes the
 * itemChanged handler, so m_modificado tracks only edits made after loading and decides whether
 * cancelar must ask before dropping them. m_legivel records whether the last read failed and
 * blocks saving. linhas turns the cell texts back into records; the grid's key filter adds and
 * deletes rows and opens pickers that write into the current row.
 */
#include "maintenance/ui/TFrmIndicadorExercicioAnterior.h"

#include "maintenance/ui/TFrmTipoNaturIndicador.h"
#include "maintenance/ui/TFrmTipoTodos.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::IndicadorAnterior;

namespace {

// Dates are shown and parsed in this single format, so a date written by texto reads back
// unchanged through lerData.
const QString kData = QStringLiteral("dd/MM/yyyy");

// An empty optional or an invalid date becomes a blank cell, and the ler helpers read a blank cell
// back as "no value".
QString texto(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
QString texto(const std::optional<db::Decimal>& v) { return v ? v->toString() : QString(); }
QString texto(const QDate& d) { return d.isValid() ? d.toString(kData) : QString(); }

// Blank text is accepted as no value: out is reset and true is returned. Otherwise the whole text
// must parse as an integer, so "12" yields 12 and "12a" returns false.
bool lerInteiro(const QString& t, std::optional<int>& out)
{
    out.reset();
    if (t.isEmpty())
        return true;
    bool ok = false;
    out = t.toInt(&ok);
    return ok;
}

// Same rule for decimals; when the parse fails, out stays empty and false is returned.
bool lerDecimal(const QString& t, std::optional<db::Decimal>& out)
{
    out.reset();
    if (t.isEmpty())
        return true;
    db::Decimal d;
    if (!db::Decimal::parse(t, d))
        return false;
    out = d;
    return true;
}

// Slashes are removed only for the blank test, so a cell holding just slashes and spaces counts as
// no date. The parse itself uses the original text, which must match kData exactly.
bool lerData(const QString& t, QDate& out)
{
    QString s = t;
    s.remove(QChar('/'));
    out = QDate();
    if (s.trimmed().isEmpty())
        return true;
    out = QDate::fromString(t, kData);
    return out.isValid();
}

} // namespace

// The file path comes from maintenance::caminhoIndicadorExercicioAnterior applied to the data
// module's "D" path; all other work is left to the path constructor.
TFrmIndicadorExercicioAnterior::TFrmIndicadorExercicioAnterior(shell::DataModule& dm, QWidget* parent)
    : TFrmIndicadorExercicioAnterior(maintenance::caminhoIndicadorExercicioAnterior(dm.CaminhoDB(QStringLiteral("D"))), parent)
{
}

TFrmIndicadorExercicioAnterior::TFrmIndicadorExercicioAnterior(const QString& arquivo, QWidget* parent)
    : QDialog(parent), m_arquivo(arquivo)
{
    // The grid must exist before ler fills it.
    montar();
    // The first opening creates the empty register.
    if (!QFile::exists(m_arquivo)) {
        // If creating the file fails, the error is shown and ler still runs afterwards.
        try {
            maintenance::gravarIndicadoresAnteriores(m_arquivo, {});
        } catch (const maintenance::TabelasPPAError& e) {
            mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
        }
    }
    ler();
}

void TFrmIndicadorExercicioAnterior::montar()
{
    setObjectName(QStringLiteral("FrmIndicadorExercicioAnterior"));
    setWindowTitle(QStringLiteral("  Cadastro de  Indicadores de Exercícios Anteriores"));
    resize(1100, 480);
    m_grade = new QTableWidget(0, NColunas, this);
    m_grade->setObjectName(QStringLiteral("GrdIndicadores"));
    m_grade->setHorizontalHeaderLabels({"EntidadeTCE", "CodigoIndicador", "Descricao", "DataBase", "TipoMovimento", "DataMovimento",
                                        "TipoIndicador (F4)", "NaturezaIndicador (F4)", "TipoPublicoAlvo (F6)", "UnidadeMedida (F7)",
                                        "MedidaInicial", "CtrlLeiAtoMovimento", "NotaExplicativa", "MedidaEsperada",
                                        "Objet_Milenio (F5)", "Programa"});
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->installEventFilter(this);
    // Only changes made outside a load count as edits.
    connect(m_grade, &QTableWidget::itemChanged, this, [this] {
        if (!m_carregando)
            m_modificado = true;
    });

    // With autoDefault off, a focused button does not become the default that Enter would press
    // while typing in the grid.
    auto botao = [this](const QString& nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        return b;
    };
    auto* salvar = botao(QStringLiteral("BtnSalvar"), QStringLiteral("&Salvar"));
    auto* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancela&r"));
    auto* sair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    auto* ajuda = botao(QStringLiteral("BtnAjuda"), QStringLiteral("?"));
    connect(salvar, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::salvar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::cancelar);
    connect(sair, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::sair);
    connect(ajuda, &QPushButton::clicked, this, &TFrmIndicadorExercicioAnterior::ajuda);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(ajuda);
    rodape->addStretch(1);
    rodape->addWidget(salvar);
    rodape->addWidget(cancelar);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grade, 1);
    lay->addLayout(rodape);
}

// A failed read leaves linhas empty, so the grid ends up blank and m_legivel false until the next
// successful read.
void TFrmIndicadorExercicioAnterior::ler()
{
    std::vector<IndicadorAnterior> linhas;
    m_legivel = true;
    try {
        linhas = maintenance::lerIndicadoresAnteriores(m_arquivo);
    } catch (const maintenance::TabelasPPAError& e) {
        m_legivel = false;
        mostrar(this, QStringLiteral("Erro"),
                e.message() + QStringLiteral("\n\nO arquivo não será alterado por este cadastro até ser corrigido."), Icone::Erro);
    }
    m_carregando = true;
    // Clearing to zero rows first discards the old items before the new row count is set.
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const IndicadorAnterior& i = linhas[size_t(r)];
        // The order here must follow the Coluna enum, because index c places each text in column
        // c.
        const QString v[NColunas] = {i.EntidadeTCE,     i.CodigoIndicador,   i.Descricao,           texto(i.DataBase),
                                     texto(i.TipoMovimento), texto(i.DataMovimento), texto(i.TipoIndicador), i.NaturezaIndicador,
                                     i.TipoPublicoAlvo, texto(i.UnidadeMedida), texto(i.MedidaInicial), texto(i.CtrlLeiAtoMovimento),
                                     i.NotaExplicativa, texto(i.MedidaEsperada), texto(i.Objet_Milenio), i.Programa};
        for (int c = 0; c < NColunas; ++c)
            m_grade->setItem(r, c, new QTableWidgetItem(v[c]));
    }
    m_carregando = false;
    // Loading is not an edit, so the register starts unmodified.
    m_modificado = false;
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, 0);
}

// Every cell receives an item, so aplicarTipoNatureza and aplicarCodigo can call setText without
// finding a null item.
void TFrmIndicadorExercicioAnterior::novaLinha()
{
    const int r = m_grade->rowCount();
    m_carregando = true;
    m_grade->insertRow(r);
    for (int c = 0; c < NColunas; ++c)
        m_grade->setItem(r, c, new QTableWidgetItem);
    m_carregando = false;
    // The itemChanged handler was muted while the row was built, so the flag is set here.
    m_modificado = true;
    m_grade->setCurrentCell(r, 0);
}

// With no rows, a new one is added so the pickers always have a target; with rows but no current
// cell, row 0 is used.
int TFrmIndicadorExercicioAnterior::linhaAtual()
{
    if (m_grade->rowCount() == 0)
        novaLinha();
    return m_grade->currentRow() < 0 ? 0 : m_grade->currentRow();
}

// Rows whose cells are all blank after trimming are skipped. Typed fields are checked in column
// order, and the first unreadable one selects its cell, shows a message and rejects the whole
// list. For example, "x" in TipoMovimento gives ruim = TipoMovimento.
std::optional<std::vector<IndicadorAnterior>> TFrmIndicadorExercicioAnterior::linhas()
{
    std::vector<IndicadorAnterior> out;
    for (int r = 0; r < m_grade->rowCount(); ++r) {
        QString v[NColunas];
        bool vazia = true;
        for (int c = 0; c < NColunas; ++c) {
            v[c] = m_grade->item(r, c) ? m_grade->item(r, c)->text().trimmed() : QString();
            vazia = vazia && v[c].isEmpty();
        }
        if (vazia)
            continue;
        IndicadorAnterior i;
        i.EntidadeTCE = v[EntidadeTCE];
        i.CodigoIndicador = v[CodigoIndicador];
        i.Descricao = v[Descricao];
        i.NaturezaIndicador = v[NaturezaIndicador];
        i.TipoPublicoAlvo = v[TipoPublicoAlvo];
        i.NotaExplicativa = v[NotaExplicativa];
        i.Programa = v[Programa];
        // -1 means every typed field was read.
        int ruim = -1;
        if (!lerData(v[DataBase], i.DataBase))
            ruim = DataBase;
        else if (!lerInteiro(v[TipoMovimento], i.TipoMovimento))
            ruim = TipoMovimento;
        else if (!lerData(v[DataMovimento], i.DataMovimento))
            ruim = DataMovimento;
        else if (!lerInteiro(v[TipoIndicador], i.TipoIndicador))
            ruim = TipoIndicador;
        else if (!lerInteiro(v[UnidadeMedida], i.UnidadeMedida))
            ruim = UnidadeMedida;
        else if (!lerDecimal(v[MedidaInicial], i.MedidaInicial))
            ruim = MedidaInicial;
        else if (!lerInteiro(v[CtrlLeiAtoMovimento], i.CtrlLeiAtoMovimento))
            ruim = CtrlLeiAtoMovimento;
        else if (!lerDecimal(v[MedidaEsperada], i.MedidaEsperada))
            ruim = MedidaEsperada;
        else if (!lerInteiro(v[Objet_Milenio], i.Objet_Milenio))
            ruim = Objet_Milenio;
        if (ruim >= 0) {
            m_grade->setCurrentCell(r, ruim);
            mostrar(this, QStringLiteral("Erro"), QStringLiteral("'%1' não é um valor válido para o campo %2.")
                                                      .arg(v[ruim], m_grade->horizontalHeaderItem(ruim)->text()),
                    Icone::Erro);
            return std::nullopt;
        }
        out.push_back(i);
    }
    return out;
}

bool TFrmIndicadorExercicioAnterior::salvar()
{
    // Moving focus back to the grid ends any open cell editor, so its text reaches the item before
    // the rows are read.
    if (QWidget* ed = m_grade->focusWidget(); ed && ed != m_grade)
        m_grade->setFocus();
    // After a failed read, saving is refused so the file is not replaced by the rows now in the
    // grid.
    if (!m_legivel) {
        mostrar(this, QStringLiteral("Erro"),
                QStringLiteral("O arquivo ") + m_arquivo + QStringLiteral(" não pôde ser lido e não será substituído."), Icone::Erro);
        return false;
    }
    const auto l = linhas();
    if (!l)
        return false;
    try {
        // Written beside the old file and put in its place only when whole.
        maintenance::gravarIndicadoresAnteriores(m_arquivo, *l);
    } catch (const maintenance::TabelasPPAError& e) {
        mostrar(this, QStringLiteral("Erro"), e.message(), Icone::Erro);
        return false;
    }
    // The modified flag is cleared only after the write has succeeded.
    m_modificado = false;
    mostrar(this, QStringLiteral("OK"), QStringLiteral("Dados Salvos com Sucesso"), Icone::Informacao);
    return true;
}

// True means there is nothing left to lose: either nothing was edited, or the user agreed and ler
// reloaded the file over the edits.
bool TFrmIndicadorExercicioAnterior::cancelar()
{
    if (!m_modificado)
        return true;
    if (!perguntar(this, QStringLiteral("Deseja Cancelar?"), QStringLiteral("Deseja realmente cancelar a digitação sem salvar")))
        return false;
    ler();
    return true;
}

void TFrmIndicadorExercicioAnterior::sair()
{
    // The dialog closes only when cancelar reports that the edits were dropped or that there were
    // none.
    if (cancelar())
        reject();
}

void TFrmIndicadorExercicioAnterior::excluirLinha()
{
    // Does nothing without a current row. The row leaves only the grid; the file changes at the
    // next salvar.
    const int r = m_grade->currentRow();
    if (r < 0)
        return;
    if (!perguntar(this, QStringLiteral("Deseja Excluir:"), QStringLiteral("Deseja realmente excluir esse registro")))
        return;
    m_grade->removeRow(r);
    m_modificado = true;
}

void TFrmIndicadorExercicioAnterior::aplicarTipoNatureza(const maintenance::TipoNatureza& par)
{
    // linhaAtual returns a row that ler or novaLinha filled with items in every column.
    const int r = linhaAtual();
    m_grade->item(r, TipoIndicador)->setText(par.IdTipo);
    m_grade->item(r, NaturezaIndicador)->setText(par.IdNatur);
}

void TFrmIndicadorExercicioAnterior::aplicarCodigo(Coluna coluna, int codigo)
{
    const int r = linhaAtual();
    m_grade->item(r, coluna)->setText(QString::number(codigo));
}

void TFrmIndicadorExercicioAnterior::ajuda()
{
    mostrar(this, QStringLiteral("Indicadores de Exercícios Anteriores (PPA)"),
            QStringLiteral("Esse formulário tem a finalidade de preencher os arquivos Indicador e MovimentoIndicador para resolver os "
                           "seguintes erros: \n\n< Regra: 5010 >\nErro: O Indicador nº XXXX do Escopo = 1 - PPA, existe na última "
                           "versão do SIM-AM 2012 e não foi declarado na tabela (Indicador).\n\n< Regra: 5013 >\nErro: O "
                           "(cdIndicador) nº 9999  do (cdControleLeiAtoIndicador) nº 9999999 foi declarado na tabela "
                           "(MovimentoIndicador) \n  com valor do campo ( dtBase)  diferente do (dtBase) existente para o mesmo "
                           "indicador na última versão do Plano PPA declarada em 2012.\n\nEste cadastro será utilizado somente na "
                           "remessa de \"Abertura do Exercício\" exclusiva para 2013.\n"),
            Icone::Informacao);
}

bool TFrmIndicadorExercicioAnterior::eventFilter(QObject* obj, QEvent* ev)
{
    // Only key presses on the grid are handled. The handled keys are consumed by returning true;
    // all other events go to the base filter.
    if (obj == m_grade && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        switch (k->key()) {
        case Qt::Key_Delete:
            excluirLinha();
            return true;
        case Qt::Key_Insert:
            novaLinha();
            return true;
        case Qt::Key_F4: {
            TFrmTipoNaturIndicador picker(this);
            if (picker.exec() == QDialog::Accepted)
                if (const auto par = picker.escolha())
                    aplicarTipoNatureza(*par);
            return true;
        }
        case Qt::Key_F5:
        case Qt::Key_F6:
        case Qt::Key_F7: {
            // F5, F6 and F7 share one picker, and the key chooses both the list type and the
            // column that receives the code.
            const QString tipo = k->key() == Qt::Key_F5 ? QStringLiteral("OBJETIVO_MILENIO")
                : k->key() == Qt::Key_F6                ? QStringLiteral("PUBLICO_ALVO")
                                                        : QStringLiteral("UNIDADE_MEDIDA");
            const Coluna col = k->key() == Qt::Key_F5 ? Objet_Milenio : k->key() == Qt::Key_F6 ? TipoPublicoAlvo : UnidadeMedida;
            TFrmTipoTodos picker(tipo, this);
            if (picker.exec() == QDialog::Accepted)
                if (const auto cod = picker.codigo())
                    aplicarCodigo(col, *cod);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace vestra::ui
