/*
 * Loads the liquidations of processed remainders with listarLiqRP, filters them live by five
 * fields, and lets their sequence be typed or filled from the previous exercise's database.
 * m_linhas holds every row read, and m_visiveis holds the indexes of the rows shown, in grid
 * order. A typed sequence is stored at once through gravarSequenciasLiqRP, and the whole list is
 * then reloaded. atualizarSequencias updates only the rows shown, reading the earlier database
 * through conexaoAnterior.
 */
#include "maintenance/ui/TFrmLiqRP.h"

#include "maintenance/FolhaEmpenhoXml.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

namespace vestra::ui {

using namespace maintenance;

namespace {

// Gives blank text for an unset value, otherwise the number's decimal digits.
QString opt(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

} // namespace

TFrmLiqRP::TFrmLiqRP(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLiqRP"));
    setWindowTitle(QStringLiteral("PREENCHIMENTO DE NÚMERO SEQUENCIAL DE LIQUIDAÇÕES DE RAP PROCESSADOS"));
    // This defaults to the data module's previous-exercise connection; as a std::function it can
    // be reassigned before atualizarSequencias runs.
    conexaoAnterior = [this]() -> db::Attachment& { return m_dm.conexaoAnt(); };
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("PREENCHIMENTO DE NÚMERO SEQUENCIAL DE LIQUIDAÇÕES DE RAP PROCESSADOS"), this));
    auto* busca = new QGridLayout;
    // Each field gets its label in row 0 and its edit in row 1 of column col, and every text
    // change refilters the grid.
    auto campo = [&](const QString& rotulo, const QString& nome, const QString& mascara, int col) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(nome);
        if (!mascara.isEmpty())
            ed->setInputMask(mascara);
        busca->addWidget(new QLabel(rotulo, this), 0, col);
        busca->addWidget(ed, 1, col);
        connect(ed, &QLineEdit::textChanged, this, &TFrmLiqRP::filtrar);
        return ed;
    };
    m_local = campo(QStringLiteral("Local"), QStringLiteral("edlocal"), QStringLiteral("999999"), 0);
    m_funcional = campo(QStringLiteral("Funcional"), QStringLiteral("EdFuncional"), QStringLiteral("99.999.9999.9999.9999"), 1);
    m_categoria = campo(QStringLiteral("Categ.Econômica"), QStringLiteral("EdCategoria"), QStringLiteral("9.9.99.99.99"), 2);
    m_ano = campo(QStringLiteral("Ano"), QStringLiteral("EdtAno"), QString(), 3);
    m_nempg = campo(QStringLiteral("Empenho"), QStringLiteral("EdNempg"), QString(), 4);
    m_pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_pesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    busca->addWidget(m_pesquisar, 1, 5);
    lay->addLayout(busca);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(NColunas);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Sequência"), QStringLiteral("Nº Empenho"), QStringLiteral("Nº Liquid."),
                                        QStringLiteral("Ano Empenho"), QStringLiteral("Ficha"), QStringLiteral("Poder"),
                                        QStringLiteral("Órgão"), QStringLiteral("Unidade"), QStringLiteral("Data Liq."),
                                        QStringLiteral("Local RAP"), QStringLiteral("Funcional RAP"),
                                        QStringLiteral("Categoria RAP"), QStringLiteral("Valor Liquidação")});
    lay->addWidget(m_grade);
    m_produ = new QPlainTextEdit(this);
    m_produ->setObjectName(QStringLiteral("MemoProdu"));
    m_produ->setReadOnly(true);
    m_produ->setMaximumHeight(60);
    lay->addWidget(m_produ);
    auto* botoes = new QHBoxLayout;
    m_atualizar = new QPushButton(QStringLiteral("&Atualizar Sequências"), this);
    m_atualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    m_atualizar->setToolTip(QStringLiteral("Atualizar as sequências dos Restos a Pagar Processados conforme Sequencial do "
                                           "exercício anterior."));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(m_atualizar);
    botoes->addStretch();
    botoes->addWidget(fechar);
    lay->addLayout(botoes);

    // Pesquisar runs the same filter that each field already triggers on every change.
    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmLiqRP::filtrar);
    connect(m_atualizar, &QPushButton::clicked, this, &TFrmLiqRP::atualizarSequencias);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grade, &QTableWidget::cellChanged, this, &TFrmLiqRP::celulaEditada);
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        // Shows PRODU of the current row in the memo, or clears it when no row is current.
        m_produ->setPlainText(r >= 0 && r < int(m_visiveis.size()) ? m_linhas[m_visiveis[size_t(r)]].PRODU : QString());
    });
    carregar();
}

void TFrmLiqRP::carregar()
{
    try {
        m_linhas = listarLiqRP(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        // After a failed read the list is empty, so filtrar shows no rows.
        m_linhas.clear();
    }
    filtrar();
}

void TFrmLiqRP::filtrar()
{
    // displayText keeps the blanks of the places not filled.
    FiltroLiqRP f{m_local->displayText(), m_funcional->displayText(), m_categoria->displayText(), m_ano->text(),
                  m_nempg->text()};
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (f.aceita(m_linhas[i]))
            m_visiveis.push_back(i);
    // While this flag is set, celulaEditada ignores the cells created below.
    m_preenchendo = true;
    m_grade->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const LinhaLiqRP& l = m_linhas[m_visiveis[size_t(r)]];
        // The order follows the Coluna enum; VALIQ is formatted by textoCentavos, given a comma.
        const QStringList v = {opt(l.LIQSEQ_ORDCRONOL), opt(l.NEMPG),  QString::number(l.NUMSUB), l.ANO_RESTO,
                               opt(l.FICHA),            l.PODER,       l.ORGAO,                    l.UNIDADE,
                               l.DATAE.toString(QStringLiteral("dd/MM/yyyy")), l.CODLO_ANT, l.CFPRO_ANT, l.CATEC_ANT,
                               textoCentavos(l.VALIQ, QChar(','))};
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v[c]);
            // Only the sequence column can be edited.
            if (c != cSequencia)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            m_grade->setItem(r, c, it);
        }
    }
    m_preenchendo = false;
}

std::vector<LinhaLiqRP> TFrmLiqRP::mostradas() const
{
    std::vector<LinhaLiqRP> out;
    for (size_t i : m_visiveis)
        out.push_back(m_linhas[i]);
    return out;
}

void TFrmLiqRP::celulaEditada(int row, int col)
{
    // Edits in other columns and rows out of range are also dropped.
    if (m_preenchendo || col != cSequencia || row < 0 || row >= int(m_visiveis.size()))
        return;
    LinhaLiqRP& l = m_linhas[m_visiveis[size_t(row)]];
    const QString t = m_grade->item(row, col)->text().trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // A blank sequence is stored as unset (nullopt); text such as "3x" is refused with a warning,
    // and nothing is stored.
    if (!t.isEmpty() && !ok) {
        mostrar(this, QStringLiteral("Aviso"), QStringLiteral("Informe um número inteiro para a sequência."), Icone::Aviso);
    } else {
        try {
            // A single entry, keyed by PKEMP and NUMSUB.
            gravarSequenciasLiqRP(m_dm.conexao(), {{l.PKEMP, l.NUMSUB, t.isEmpty() ? std::nullopt : std::optional<int>(v)}});
        } catch (const std::exception& e) {
            mostrarErroCadastro(this, m_dm, e);
        }
    }
    // The reload is queued on every path, so the grid is rebuilt after the cellChanged emission
    // has finished, and refused or failed text is replaced by what is stored.
    QMetaObject::invokeMethod(this, [this] { carregar(); }, Qt::QueuedConnection);
}

void TFrmLiqRP::atualizarSequencias()
{
    // Nothing happens unless perguntar returns true.
    if (!perguntar(this, QStringLiteral("Aviso"),
                   QStringLiteral("Deseja realmente atualizar as sequências conforme a base de dados do exercício "
                                  "anterior?\rAs sequências já configuradas serão também atualizadas!"),
                   false))
        return;
    // The rows are taken before the update, so only those the current filter shows are updated.
    const std::vector<LinhaLiqRP> linhas = mostradas();
    std::optional<ResultadoAtualizaRP> feito;
    {
        TFrmAguarde espera(this);
        espera.definirTitulo(QStringLiteral("Aguarde: Atualizando sequência de dados..."));
        espera.definirAviso(QStringLiteral("Restos a Pagar Processados."));
        // The total is one step per shown row, and the callback passed to atualizarSequenciasRP
        // advances it.
        espera.definirTotal(int(linhas.size()));
        espera.show();
        // The wait window closes on every way out of this block.
        try {
            // The previous exercise's liquidations are read first. A failure here or in the update
            // hides the wait window, shows the error and leaves feito empty.
            const LiquidacoesAnteriores anteriores = lerLiquidacoesAnteriores(conexaoAnterior());
            feito = atualizarSequenciasRP(m_dm.conexao(), linhas, anteriores, [&] { espera.avancar(); });
        } catch (const std::exception& e) {
            espera.hide();
            mostrarErro(this, e);
        }
    }
    // The list is reloaded whether or not the update succeeded, after the wait window has been
    // destroyed.
    carregar();
    // The summary appears only when the update returned a result.
    if (feito)
        mostrar(this, tituloAplicacao(), textoAtualizacaoRP(*feito), Icone::Informacao);
}

} // namespace vestra::ui
