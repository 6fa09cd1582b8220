/*
 * Dialog for recording the achieved value of each action and goal of a program. The constructor
 * builds the widgets, has maintenance::criarApuracoesDezembro create the December rows, then loads
 * the programs. Changing the program row reloads its actions and goals, and changing the row in
 * either of those reloads the matching achieved-value grid. Each edit in an achieved-value grid is
 * parsed, stored through maintenance::gravarApuracao and read back. The m_carregando flag is
 * shared by all handlers: while a grid is filled it keeps currentCellChanged and itemChanged from
 * reloading or storing, so each loader calls the next step itself.
 */
#include "maintenance/ui/TFrmAcaoApura.h"

#include "db/DbError.h"
#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using maintenance::ItemApura;

namespace {

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

// "#,0.00;-#,0.00": thousands separated, two decimals, exact.
QString valor(const db::Decimal& d)
{
    // Never fewer than two decimals: a scale-1 value such as -1234567.5 becomes -1234567.50 before
    // formatting.
    const db::Decimal r = d.rescaled(std::max(d.scale, 2));
    // The sign stays on the integer part, so it is stripped here and put back at the end. This
    // keeps a separator from being placed right after the minus sign.
    QString t = r.toString(QChar(','));
    QString inteira = t.section(QChar(','), 0, 0), frac = t.section(QChar(','), 1);
    const bool neg = inteira.startsWith(QChar('-'));
    if (neg)
        inteira.remove(0, 1);
    // Dots go in from the right every three digits. For "1234567": i=4 gives "1234.567", i=1 gives
    // "1.234.567", and i=-2 stops. The earlier value is shown as "-1.234.567,50".
    for (int i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QChar('.'));
    // Only a four-digit fraction ending in "00" is cut back to two digits, so "2500" shows as
    // "25". "2512" and a three-digit "500" are left as they are.
    if (r.scale > 2 && frac.endsWith(QStringLiteral("00")) && frac.size() == 4)
        frac.chop(2);
    return (neg ? QStringLiteral("-") : QString()) + inteira + QChar(',') + frac;
}

// Cells are read-only unless asked otherwise; only the achieved-value column is created editable.
QTableWidgetItem* celula(const QString& t, bool editavel = false)
{
    auto* it = new QTableWidgetItem(t);
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

void preencherLinha(QTableWidget* g, int r, const QStringList& v)
{
    for (int c = 0; c < v.size(); ++c)
        g->setItem(r, c, celula(v[c]));
}

// Every grid starts with no rows and selects one whole row at a time, so currentRow always names
// the record the handlers index into their lists.
QTableWidget* grade(QWidget* pai, const QString& nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFrmAcaoApura::TFrmAcaoApura(shell::DataModule& dm, const QDate& hoje, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_hoje(hoje)
{
    // The widgets must exist before any loader runs, because every loader writes into them.
    montar();
    // Every action and goal gets its December row before anything is shown.
    try {
        // If creating the December rows fails, only the error is shown and the programs are still
        // loaded.
        maintenance::criarApuracoesDezembro(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    lerProgramas();
    m_paginas->setCurrentIndex(0);
    m_acoesApura->setFocus();
}

void TFrmAcaoApura::montar()
{
    setObjectName(QStringLiteral("FrmAcaoApura"));
    setWindowTitle(QStringLiteral("  APURAÇÃO DE AÇÕES E METAS"));
    resize(1100, 680);

    auto* grupoProg = new QGroupBox(QStringLiteral(" PROGRAMAS"), this);
    m_programas = grade(grupoProg, QStringLiteral("GrdProgramas"),
                        {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Descrição do Programa"),
                         QStringLiteral("Objetivo"), QStringLiteral("Justificativa"), QStringLiteral("Público Alvo")});
    (new QVBoxLayout(grupoProg))->addWidget(m_programas);
    // Only a real row change reloads; moving between columns of the same row does not. During a
    // fill, m_carregando stops the reload, because lerProgramas calls programaMudou itself.
    connect(m_programas, &QTableWidget::currentCellChanged, this, [this](int r, int, int antes, int) {
        if (!m_carregando && r != antes)
            programaMudou();
    });

    QStringList colAcoes = {QStringLiteral("Cód. Ação"), QStringLiteral("Entidade"),  QStringLiteral("Unid.Orçam."),
                            QStringLiteral("Projativ"),  QStringLiteral("Função"),    QStringLiteral("SubFunção"),
                            QStringLiteral("FonGrupo"),  QStringLiteral("FonCódigo"), QStringLiteral("Categoria"),
                            QStringLiteral("Natureza")};
    // The first ten action columns are visible. The 24 hidden ones that follow (4 years ×
    // Meta/Recurso × initial/change/current) must stay in the same order that programaMudou
    // appends values.
    const int visiveisAcoes = int(colAcoes.size());
    for (int i = 1; i <= 4; ++i)
        for (const char* base : {"Meta", "Recurso"})
            colAcoes << QStringLiteral("%1%2 Inicial").arg(QString::fromLatin1(base)).arg(i)
                     << QStringLiteral("Alteração %1%2").arg(QString::fromLatin1(base)).arg(i)
                     << QStringLiteral("%1%2 Atual").arg(QString::fromLatin1(base)).arg(i);
    m_paginas = new QTabWidget(this);
    auto* pagAcoes = new QWidget;
    auto* grupoAcoes = new QGroupBox(QStringLiteral("  AÇÕES DO PROGRAMA"), pagAcoes);
    m_acoes = grade(grupoAcoes, QStringLiteral("GrdAcoes"), colAcoes);
    for (int c = visiveisAcoes; c < colAcoes.size(); ++c)
        m_acoes->setColumnHidden(c, true);
    (new QVBoxLayout(grupoAcoes))->addWidget(m_acoes);
    m_acoesApura = grade(pagAcoes, QStringLiteral("GrdAcoesApura"), {QStringLiteral("Mês Ref."), QStringLiteral("Meta Realizada")});
    auto* layAcoes = new QHBoxLayout(pagAcoes);
    layAcoes->addWidget(grupoAcoes, 3);
    layAcoes->addWidget(m_acoesApura, 1);
    m_paginas->addTab(pagAcoes, QStringLiteral("Ações"));

    auto* pagMetas = new QWidget;
    auto* grupoMetas = new QGroupBox(QStringLiteral("  METAS DO PROGRAMA"), pagMetas);
    m_metas = grade(grupoMetas, QStringLiteral("GrdMetas"),
                    {QStringLiteral("Cód. Meta"),          QStringLiteral("Indicador"),         QStringLiteral("Unidade"),
                     QStringLiteral("Descrição da Unidade de Medida"), QStringLiteral("Ind. Rec. Inicial"),
                     QStringLiteral("Alteração Ind. Rec. "), QStringLiteral("Ind. Rec. Atual"),   QStringLiteral("Ind. Fut. Inicial"),
                     QStringLiteral("Alteração Ind. Fut."),  QStringLiteral("Ind. Fut. Atual"),   QStringLiteral("Ano1"),
                     QStringLiteral("Alteração Ano1"),       QStringLiteral("Ano1 Atual"),        QStringLiteral("Ano2 Inicial"),
                     QStringLiteral("Alteração Ano2"),       QStringLiteral("Ano2 Atual"),        QStringLiteral("Ano3 Inicial"),
                     QStringLiteral("Alteração Ano3"),       QStringLiteral("Ano3 Atual"),        QStringLiteral("Ano4 Inicial"),
                     QStringLiteral("Alteração Ano4"),       QStringLiteral("Ano4 Atual"),        QStringLiteral("Tipo Indicador"),
                     QStringLiteral("Natureza Indicador"),   QStringLiteral("Objetivo Milênio")});
    (new QVBoxLayout(grupoMetas))->addWidget(m_metas);
    m_metasApura = grade(pagMetas, QStringLiteral("GrdMetasApura"), {QStringLiteral("Mês Ref."), QStringLiteral("Meta Realizada")});
    auto* layMetas = new QHBoxLayout(pagMetas);
    layMetas->addWidget(grupoMetas, 3);
    layMetas->addWidget(m_metasApura, 1);
    m_paginas->addTab(pagMetas, QStringLiteral("Metas"));

    // Same guard as for programs. During programaMudou's fill these stay quiet and the achieved
    // grids are loaded explicitly at its end.
    connect(m_acoes, &QTableWidget::currentCellChanged, this, [this](int r, int, int antes, int) {
        if (!m_carregando && r != antes)
            lerApuracoes(ItemApura::Acao);
    });
    connect(m_metas, &QTableWidget::currentCellChanged, this, [this](int r, int, int antes, int) {
        if (!m_carregando && r != antes)
            lerApuracoes(ItemApura::Meta);
    });
    // itemChanged also fires when lerApuracoes calls setItem. apuracaoAlterada ignores those calls
    // through m_carregando.
    connect(m_acoesApura, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { apuracaoAlterada(ItemApura::Acao, it); });
    connect(m_metasApura, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { apuracaoAlterada(ItemApura::Meta, it); });

    auto* sair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    sair->setObjectName(QStringLiteral("BtnSair"));
    sair->setAutoDefault(false);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(sair);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupoProg, 1);
    lay->addWidget(m_paginas, 2);
    lay->addLayout(rodape);
}

void TFrmAcaoApura::lerProgramas()
{
    try {
        // On failure the list is emptied, so the grid shows no programs and the later steps find
        // no current row.
        m_listaProgramas = maintenance::listarProgramasApura(m_dm.conexao(), m_hoje);
    } catch (const std::exception& e) {
        m_listaProgramas.clear();
        mostrarErro(this, e);
    }
    // setCurrentCell below would otherwise fire currentCellChanged and reload a second time. The
    // flag suppresses that, and programaMudou is called once after it is cleared.
    m_carregando = true;
    m_programas->setRowCount(int(m_listaProgramas.size()));
    for (int r = 0; r < int(m_listaProgramas.size()); ++r) {
        const auto& p = m_listaProgramas[size_t(r)];
        preencherLinha(m_programas, r, {QString::number(p.CODPROG), p.PROGRAMA, p.NOME, p.OBJETIVO, p.JUSTIF, p.PUBLICO});
    }
    if (m_programas->rowCount() > 0)
        m_programas->setCurrentCell(0, 0);
    m_carregando = false;
    programaMudou();
}

void TFrmAcaoApura::programaMudou()
{
    // Runs even with no valid row, so the action and goal grids are emptied whenever there is no
    // program to show.
    const int r = m_programas->currentRow();
    m_listaAcoes.clear();
    m_listaMetas.clear();
    if (r >= 0 && r < int(m_listaProgramas.size())) {
        const int codprog = m_listaProgramas[size_t(r)].CODPROG;
        try {
            m_listaAcoes = maintenance::listarAcoesApura(m_dm.conexao(), codprog, m_hoje);
            // If either query throws, the lists keep whatever was read before the error, and the
            // grids show that.
            m_listaMetas = maintenance::listarMetasApura(m_dm.conexao(), codprog, m_hoje);
        } catch (const std::exception& e) {
            mostrarErro(this, e);
        }
    }
    m_carregando = true;
    m_acoes->setRowCount(0);
    // Setting the count to zero first drops all old items, so no cell from the previous program
    // survives in rows that are reused.
    m_acoes->setRowCount(int(m_listaAcoes.size()));
    for (int i = 0; i < int(m_listaAcoes.size()); ++i) {
        const auto& a = m_listaAcoes[size_t(i)];
        QStringList v = {QString::number(a.CODACAO), a.EMPRESA, a.CODLO, a.PROJATIV, a.FUNCAO, a.SUBFUNCAO,
                         a.FONGRUPO, a.FONCODIGO, a.CATEGORIA, a.NATUREZA};
        // For each of the four years, the meta triple comes first and then the ano triple,
        // matching the hidden headers built in montar.
        for (int ano = 0; ano < 4; ++ano)
            for (const auto* va : {&a.meta[size_t(ano)], &a.ano[size_t(ano)]})
                v << valor(va->inicial) << valor(va->alteracao) << valor(va->atual);
        preencherLinha(m_acoes, i, v);
    }
    m_metas->setRowCount(0);
    m_metas->setRowCount(int(m_listaMetas.size()));
    for (int i = 0; i < int(m_listaMetas.size()); ++i) {
        const auto& m = m_listaMetas[size_t(i)];
        QStringList v = {QString::number(m.CODMETA), m.DESCRICAO, m.UNIDADE, m.DESCRICAO_UNIDADE};
        // Six triples (recent index, future index, four years) fill 18 columns between the four
        // leading and three trailing texts, 25 in all, matching the header list.
        for (const auto* va : {&m.indiceRecente, &m.indiceFuturo, &m.ano[0], &m.ano[1], &m.ano[2], &m.ano[3]})
            v << valor(va->inicial) << valor(va->alteracao) << valor(va->atual);
        v << m.TIPOINDIC << m.NATURINDIC << m.OBJET_MILENIO;
        preencherLinha(m_metas, i, v);
    }
    if (m_acoes->rowCount() > 0)
        m_acoes->setCurrentCell(0, 0);
    if (m_metas->rowCount() > 0)
        m_metas->setCurrentCell(0, 0);
    m_carregando = false;
    // Both achieved grids are read here, with the flag cleared, because the suppressed row changes
    // above did not trigger them.
    lerApuracoes(ItemApura::Acao);
    lerApuracoes(ItemApura::Meta);
}

void TFrmAcaoApura::lerApuracoes(ItemApura item)
{
    const bool acao = item == ItemApura::Acao;
    QTableWidget* g = acao ? m_acoesApura : m_metasApura;
    // lista refers to the member itself, so the rows kept for apuracaoAlterada are always the ones
    // last shown in g.
    auto& lista = acao ? m_apuraAcao : m_apuraMeta;
    const int r = (acao ? m_acoes : m_metas)->currentRow();
    lista.clear();
    if (r >= 0) {
        // The row index is used directly in the list because each grid row was filled from the
        // list element with the same index.
        const int codigo = acao ? m_listaAcoes[size_t(r)].CODACAO : m_listaMetas[size_t(r)].CODMETA;
        try {
            lista = maintenance::listarApuracoes(m_dm.conexao(), item, codigo);
        } catch (const std::exception& e) {
            mostrarErro(this, e);
        }
    }
    // The previous flag value is restored instead of cleared, so a call made during another fill
    // does not re-enable the handlers early.
    const bool antes = m_carregando;
    m_carregando = true;
    g->setRowCount(0);
    g->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        g->setItem(i, 0, celula(lista[size_t(i)].MES));
        // A missing achieved value is shown as an empty cell, not as zero.
        g->setItem(i, 1, celula(lista[size_t(i)].METAREALIZADA ? valor(*lista[size_t(i)].METAREALIZADA) : QString(), true));
    }
    m_carregando = antes;
}

void TFrmAcaoApura::apuracaoAlterada(ItemApura item, QTableWidgetItem* it)
{
    // Only user edits of the value column are handled; fills, null items and the month column are
    // ignored.
    if (m_carregando || !it || it->column() != 1)
        return;
    const bool acao = item == ItemApura::Acao;
    const auto& lista = acao ? m_apuraAcao : m_apuraMeta;
    const int linhaItem = (acao ? m_acoes : m_metas)->currentRow();
    // A row beyond the kept list, or no selected action or goal, means nothing can be matched, so
    // the edit is dropped.
    if (it->row() >= int(lista.size()) || linhaItem < 0)
        return;
    const int codigo = acao ? m_listaAcoes[size_t(linhaItem)].CODACAO : m_listaMetas[size_t(linhaItem)].CODMETA;
    // A copy of the row as it was read. lista is rebuilt by lerApuracoes before the queued store
    // runs, so a reference would be lost.
    const maintenance::Apuracao lida = lista[size_t(it->row())];
    QString t = it->text().trimmed();
    // The shown format uses dots for thousands, so "1.234,50" reaches the parser as "1234,50".
    t.remove(QChar('.')); // thousands separators as shown
    std::optional<db::Decimal> novo;
    // Empty text leaves novo empty, and that empty value is what gets stored for the month.
    if (!t.isEmpty()) {
        db::Decimal d;
        if (!db::Decimal::parse(t, d)) {
            mostrar(this, QStringLiteral("Erro"), QStringLiteral("'%1' não é um valor válido.").arg(it->text()), Icone::Erro);
            // On bad input the grid is reread from the database, restoring the stored value. It is
            // queued so the grid is not rebuilt while the edited item's itemChanged is still being
            // handled.
            QMetaObject::invokeMethod(this, [this, item] { lerApuracoes(item); }, Qt::QueuedConnection);
            return;
        }
        novo = d;
    }
    // Stored at once, then the achieved list is read again.
    QMetaObject::invokeMethod(
        this,
        [this, item, codigo, lida, novo] {
            try {
                maintenance::gravarApuracao(m_dm.conexao(), item, codigo, lida, novo);
            } catch (const db::DbError& e) {
                // Database errors go to mostrarErroCadastro with the data module; any other
                // failure gets the generic message. Either way the grid is reread below.
                mostrarErroCadastro(this, m_dm, e);
            } catch (const std::exception& e) {
                mostrarErro(this, e);
            }
            lerApuracoes(item);
        },
        Qt::QueuedConnection);
}

} // namespace vestra::ui
