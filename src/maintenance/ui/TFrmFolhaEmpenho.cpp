/*
 * Provides two dialogs for payroll rows linked to budget commitments. TFrmLocFolhaEmpenho is a
 * search list filtered in memory by document and name; it returns the chosen row. TFrmFolhaEmpenho
 * has two tabs. The first lists rows by month and edits them in an edit mode. m_alteradas holds
 * the edited row indexes, and m_chaves holds each row's stored (PKEMP, DOC) key, or none for a new
 * row, so gravar can send key and new values together. The import tab reads an XML payroll file
 * into m_carga, and m_cargaVisivel maps grid rows to m_carga indexes after filtering. There the
 * user marks rows and assigns commitments before importarFolha. The optional callbacks
 * localizarEmpenho, localizarPessoa and escolherExclusao drive the F2/F3 searches and the delete
 * choice.
 */
#include "maintenance/ui/TFrmFolhaEmpenho.h"

#include "maintenance/ui/ErroCadastro.h"
#include "shell/DataModule.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vestra::ui {

using namespace maintenance;

namespace {

// Builds a grid item that is read-only unless editavel is true.
QTableWidgetItem* item(const QString& texto, bool editavel)
{
    auto* it = new QTableWidgetItem(texto);
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

QString optTexto(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// Formats an amount held in cents through textoCentavos, passing a comma.
QString dinheiro(qint64 c) { return textoCentavos(c, QChar(',')); }

// Trims the text and reads an integer, giving no value for empty or non-numeric text. For example,
// " 12 " gives 12 and "12a" gives nothing.
std::optional<int> lerInteiro(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------

TFrmLocFolhaEmpenho::TFrmLocFolhaEmpenho(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLocFolhaEmpenho"));
    setWindowTitle(QStringLiteral("LOCALIZAR FOLHA POR EMPENHO"));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Documento Nº"), this));
    m_doc = new QLineEdit(this);
    m_doc->setObjectName(QStringLiteral("EdDoc"));
    filtros->addWidget(m_doc);
    filtros->addWidget(new QLabel(QStringLiteral("Nome"), this));
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("EdNome"));
    filtros->addWidget(m_nome);
    lay->addLayout(filtros);
    m_grade = new QTableWidget(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(8);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Cód. Empenho"), QStringLiteral("Nome"),
                                        QStringLiteral("Documento"), QStringLiteral("Empresa Origem"), QStringLiteral("Mês"),
                                        QStringLiteral("Ano"), QStringLiteral("Valor Bruto")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSortingEnabled(false);
    lay->addWidget(m_grade);
    auto* botoes = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(cancelar);
    lay->addLayout(botoes);
    connect(m_doc, &QLineEdit::textChanged, this, &TFrmLocFolhaEmpenho::filtrar);
    connect(m_nome, &QLineEdit::textChanged, this, &TFrmLocFolhaEmpenho::filtrar);
    connect(m_ok, &QPushButton::clicked, this, &TFrmLocFolhaEmpenho::confirmar);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) { confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // All rows are read once, and each keystroke only refilters them. If the read fails, the list
    // stays empty.
    try {
        m_linhas = listarLocFolha(m_dm.conexao());
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    filtrar();
}

// m_visiveis maps each grid row to its index in m_linhas, so confirmar can find the real row after
// filtering.
void TFrmLocFolhaEmpenho::filtrar()
{
    FiltroLocFolha f{m_doc->text(), m_nome->text()};
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (f.aceita(m_linhas[i]))
            m_visiveis.push_back(i);
    m_grade->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const LinhaFolhaEmpenho& l = m_linhas[m_visiveis[size_t(r)]];
        const QStringList v = {optTexto(l.EMPRESA), QString::number(l.PKEMP), l.NOME_PESSOA, l.DOC,
                               optTexto(l.EMPRESA_ORIG), l.MES, l.ANO, dinheiro(l.VALORBRUTO)};
        for (int c = 0; c < v.size(); ++c)
            m_grade->setItem(r, c, item(v[c], false));
    }
    // Making the first match current lets Confirmar work without a click.
    if (!m_visiveis.empty())
        m_grade->setCurrentCell(0, 0);
}

void TFrmLocFolhaEmpenho::confirmar()
{
    const int r = m_grade->currentRow();
    // Does nothing when no row is current, so the dialog stays open.
    if (r < 0 || r >= int(m_visiveis.size()))
        return;
    m_escolhida = m_linhas[m_visiveis[size_t(r)]];
    accept();
}

// ---------------------------------------------------------------------------

TFrmFolhaEmpenho::TFrmFolhaEmpenho(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmFolhaEmpenho"));
    setWindowTitle(QStringLiteral("CADASTRO DE FOLHA POR EMPENHO"));
    // The default delete choice returns 0 for "Por ID", 1 for "Selecionado", and 2 for Cancelar or
    // closing the box. Because it is a member, it can be replaced.
    escolherExclusao = [](QWidget* pai, const QString& texto) {
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Excluir"), texto, QMessageBox::NoButton, pai);
        auto* porId = caixa.addButton(QStringLiteral("&Por ID"), QMessageBox::YesRole);
        auto* sel = caixa.addButton(QStringLiteral("&Selecionado"), QMessageBox::NoRole);
        caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
        for (QAbstractButton* b : caixa.buttons())
            b->setFixedWidth(80);
        caixa.exec();
        if (caixa.clickedButton() == porId)
            return 0;
        return caixa.clickedButton() == sel ? 1 : 2;
    };

    auto* lay = new QVBoxLayout(this);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    lay->addWidget(m_paginas);

    // --- first page --------------------------------------------------------
    auto* p1 = new QWidget(m_paginas);
    auto* l1 = new QVBoxLayout(p1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Mês"), p1));
    m_mes = new QComboBox(p1);
    m_mes->setObjectName(QStringLiteral("CbMes"));
    for (const QString& m : mesesFolha())
        m_mes->addItem(m);
    topo->addWidget(m_mes);
    topo->addStretch();
    l1->addLayout(topo);
    m_grade = new QTableWidget(p1);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setColumnCount(NColunas);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Cód. Empenho"), QStringLiteral("Nº Empenho"), QStringLiteral("Documento"),
                                        QStringLiteral("Nome"), QStringLiteral("Mês"), QStringLiteral("Ano"),
                                        QStringLiteral("Valor Bruto"), QStringLiteral("ID Folha"), QStringLiteral("Empresa")});
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The event filter on both grids catches F2 and F3 before the grid handles them.
    m_grade->installEventFilter(this);
    l1->addWidget(m_grade);
    auto* paineis = new QHBoxLayout;
    m_painelEmpenho = new QLabel(p1);
    m_painelEmpenho->setObjectName(QStringLiteral("PnlEmpenho"));
    m_painelFicha = new QLabel(p1);
    m_painelFicha->setObjectName(QStringLiteral("PnlFicha"));
    m_utilizado = new QLabel(QStringLiteral("Valor Utilizado"), p1);
    m_utilizado->setObjectName(QStringLiteral("LblUtilizado"));
    m_utilizado->setStyleSheet(QStringLiteral("color: navy"));
    paineis->addWidget(m_painelEmpenho);
    paineis->addWidget(m_painelFicha);
    paineis->addWidget(m_utilizado);
    l1->addLayout(paineis);
    auto* b1 = new QHBoxLayout;
    auto botao = [&](const QString& texto, const QString& nome, QWidget* pai, QHBoxLayout* l) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        l->addWidget(b);
        return b;
    };
    m_inserir = botao(QStringLiteral("&Inserir (F5)"), QStringLiteral("BtnInserir"), p1, b1);
    m_alterar = botao(QStringLiteral("&Alterar"), QStringLiteral("BtnAlterar"), p1, b1);
    m_gravar = botao(QStringLiteral("&Gravar"), QStringLiteral("BtnOk"), p1, b1);
    m_cancelar = botao(QStringLiteral("Cancela&r"), QStringLiteral("BtnCancel"), p1, b1);
    m_excluir = botao(QStringLiteral("&Excluir"), QStringLiteral("BtnExcluir"), p1, b1);
    m_localizar = botao(QStringLiteral("&Localizar"), QStringLiteral("BtnLocalizar"), p1, b1);
    b1->addStretch();
    m_fechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), p1, b1);
    l1->addLayout(b1);
    m_paginas->addTab(p1, QStringLiteral("Cadastro de Folha x Empenho"));

    // --- import page -------------------------------------------------------
    auto* p2 = new QWidget(m_paginas);
    auto* l2 = new QVBoxLayout(p2);
    auto* arq = new QHBoxLayout;
    arq->addWidget(new QLabel(QStringLiteral("Arquivo"), p2));
    m_arquivo = new QLineEdit(p2);
    m_arquivo->setObjectName(QStringLiteral("EdArquivo"));
    arq->addWidget(m_arquivo);
    m_escolher = botao(QStringLiteral("..."), QStringLiteral("BtnArquivo"), p2, arq);
    m_carregar = botao(QStringLiteral("Carregar &Arquivo"), QStringLiteral("BtnCarregar"), p2, arq);
    arq->addWidget(new QLabel(QStringLiteral("ID do Arquivo"), p2));
    m_idArquivo = new QLineEdit(p2);
    m_idArquivo->setObjectName(QStringLiteral("EdIdArquivo"));
    m_idArquivo->setReadOnly(true);
    arq->addWidget(m_idArquivo);
    l2->addLayout(arq);
    auto* fl = new QGridLayout;
    const QStringList rotulos = {QStringLiteral("Vinc. Grupo"),   QStringLiteral("Vinc. Código"),  QStringLiteral("Centro Grupo"),
                                 QStringLiteral("Centro Código"), QStringLiteral("Elemento"),      QStringLiteral("Desdobro"),
                                 QStringLiteral("Subdesdobro"),   QStringLiteral("Ficha"),         QStringLiteral("CPF"),
                                 QStringLiteral("Nome")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* ed = new QLineEdit(p2);
        ed->setObjectName(QStringLiteral("EdFiltro%1").arg(i));
        fl->addWidget(new QLabel(rotulos[i], p2), 0, i);
        fl->addWidget(ed, 1, i);
        m_filtros.emplace_back(rotulos[i], ed);
    }
    l2->addLayout(fl);
    auto* b2 = new QHBoxLayout;
    m_pesquisar = botao(QStringLiteral("Pesquisar"), QStringLiteral("BtnPesquisar"), p2, b2);
    m_marcarTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), p2);
    m_marcarTodos->setObjectName(QStringLiteral("CkMarcarTodos"));
    b2->addWidget(m_marcarTodos);
    b2->addStretch();
    m_importar = botao(QStringLiteral("&Importar"), QStringLiteral("BtnImportar"), p2, b2);
    l2->addLayout(b2);
    m_gradeCarga = new QTableWidget(p2);
    m_gradeCarga->setObjectName(QStringLiteral("GridCarrega"));
    m_gradeCarga->setColumnCount(NColunasCarga);
    m_gradeCarga->setHorizontalHeaderLabels(
        {QStringLiteral("Importar"), QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Valor Bruto"),
         QStringLiteral("Ficha"), QStringLiteral("Elemento"), QStringLiteral("Desdobro"), QStringLiteral("Subdesdobro"),
         QStringLiteral("Cód. Empenho"), QStringLiteral("Nº Empenho"), QStringLiteral("Vinc. Grupo"), QStringLiteral("Vinc. Código"),
         QStringLiteral("Centro Grupo"), QStringLiteral("Centro Código"), QStringLiteral("Cód. Evento"),
         QStringLiteral("Evento")});
    m_gradeCarga->installEventFilter(this);
    l2->addWidget(m_gradeCarga);
    m_paginas->addTab(p2, QStringLiteral("Importar Funcionários da Folha"));

    m_timer = new QTimer(this);
    m_timer->setInterval(400);
    // Every 400 ms piscar updates the colour of the "Valor Utilizado" label.
    connect(m_timer, &QTimer::timeout, this, &TFrmFolhaEmpenho::piscar);

    connect(m_mes, &QComboBox::currentIndexChanged, this, [this](int) { carregar(); });
    connect(m_inserir, &QPushButton::clicked, this, &TFrmFolhaEmpenho::inserir);
    connect(m_alterar, &QPushButton::clicked, this, [this] { modoEdicao(true); });
    connect(m_gravar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::gravar);
    connect(m_cancelar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::cancelar);
    connect(m_excluir, &QPushButton::clicked, this, &TFrmFolhaEmpenho::excluir);
    connect(m_localizar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::localizar);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grade, &QTableWidget::cellChanged, this, &TFrmFolhaEmpenho::celulaEditada);
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { atualizarPainel(); });
    // Clicking the name header sorts the rows by name, keeping equal names in order. This is
    // ignored in edit mode. m_chaves is rebuilt from the sorted rows so each key still sits at its
    // row's index. Outside edit mode no row lacks a stored key.
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col != cNOME_PESSOA || m_edicao)
            return;
        std::stable_sort(m_linhas.begin(), m_linhas.end(),
                         [](const LinhaFolhaEmpenho& a, const LinhaFolhaEmpenho& b) { return a.NOME_PESSOA < b.NOME_PESSOA; });
        m_chaves.clear();
        for (const auto& l : m_linhas)
            m_chaves.emplace_back(std::make_pair(l.PKEMP, l.DOC));
        mostrarLinhas();
    });
    // Returning to the first tab reloads it with the first month entry. If that entry is already
    // current, no index signal fires, so carregar is called directly.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0) {
            if (m_mes->currentIndex() != 0)
                m_mes->setCurrentIndex(0);
            else
                carregar();
        }
    });

    connect(m_escolher, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo da folha"),
                                                       m_dm.CaminhoDB(QStringLiteral("D")), QStringLiteral("*.xml"));
        if (!f.isEmpty())
            escolherArquivo(f);
    });
    connect(m_carregar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::carregarArquivo);
    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::filtrarCarga);
    connect(m_importar, &QPushButton::clicked, this, &TFrmFolhaEmpenho::importar);
    connect(m_marcarTodos, &QCheckBox::toggled, this, &TFrmFolhaEmpenho::marcarTodos);
    // The mark item is not user-checkable, so a click on column kIMPORTAR is what toggles the
    // import flag.
    connect(m_gradeCarga, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c != kIMPORTAR || r < 0 || r >= int(m_cargaVisivel.size()))
            return;
        LinhaCarga& l = m_carga[m_cargaVisivel[size_t(r)]];
        l.importar = !l.importar;
        mostrarCarga();
    });
    connect(m_gradeCarga, &QTableWidget::cellChanged, this, &TFrmFolhaEmpenho::cargaEditada);

    // The path box starts with the payroll folder the payroll product keeps.
    const QString corfoco = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corfoco.ini"));
    if (QFileInfo::exists(corfoco)) {
        QSettings ini(corfoco, QSettings::IniFormat);
        // Fills the path box only when the ini file exists and holds a non-blank FOLHA/CAMINHO,
        // which is upper-cased.
        const QString caminho = ini.value(QStringLiteral("FOLHA/CAMINHO")).toString();
        if (!caminho.trimmed().isEmpty())
            m_arquivo->setText(caminho.toUpper());
    }

    // The form starts outside edit mode, with the first month's rows loaded and the label blinking
    // active.
    modoEdicao(false);
    carregar();
    m_timer->start();
}

// Finds a filter box by its label text and returns nullptr when no label matches.
QLineEdit* TFrmFolhaEmpenho::EdFiltro(const QString& nome) const
{
    for (const auto& [n, ed] : m_filtros)
        if (n == nome)
            return ed;
    return nullptr;
}

void TFrmFolhaEmpenho::carregar()
{
    TFrmAguarde espera(this);
    espera.definirAviso(QStringLiteral("Carregando dados."));
    espera.show();
    QString mes = m_mes->currentText().left(2);
    if (m_mes->currentText() == QLatin1String("TODOS"))
        mes.clear();
    try {
        m_linhas = listarFolhaEmpenho(m_dm.conexao(), mes);
    } catch (const std::exception& e) {
        // The wait box is hidden before the error so it does not cover the message. The grid is
        // then shown empty.
        espera.hide();
        mostrarErroCadastro(this, m_dm, e);
        m_linhas.clear();
    }
    // After each load, the keys, change set and edit mode are reset so they match the freshly read
    // rows.
    m_chaves.clear();
    for (const auto& l : m_linhas)
        m_chaves.emplace_back(std::make_pair(l.PKEMP, l.DOC));
    m_alteradas.clear();
    modoEdicao(false);
    mostrarLinhas();
}

void TFrmFolhaEmpenho::mostrarLinhas()
{
    m_preenchendo = true;
    // The current row is kept across redraws and clamped to the new size. For example, row 7 with
    // 5 rows becomes row 4.
    const int atual = m_grade->currentRow();
    m_grade->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const LinhaFolhaEmpenho& l = m_linhas[size_t(r)];
        const bool ed = m_edicao;
        // A zero PKEMP, as in a new row, is shown blank. Name, payroll ID and company are never
        // editable, and the other columns are editable only in edit mode.
        m_grade->setItem(r, cPKEMP, item(l.PKEMP ? QString::number(l.PKEMP) : QString(), ed));
        m_grade->setItem(r, cNEMPG, item(optTexto(l.NEMPG), ed));
        m_grade->setItem(r, cDOC, item(l.DOC, ed));
        m_grade->setItem(r, cNOME_PESSOA, item(l.NOME_PESSOA, false));
        m_grade->setItem(r, cMES, item(l.MES, ed));
        m_grade->setItem(r, cANO, item(l.ANO, ed));
        m_grade->setItem(r, cVALORBRUTO, item(dinheiro(l.VALORBRUTO), ed));
        m_grade->setItem(r, cFOLHA_CTRL_ID, item(optTexto(l.FOLHA_CTRL_ID), false));
        m_grade->setItem(r, cEMPRESA, item(optTexto(l.EMPRESA), false));
    }
    if (!m_linhas.empty())
        m_grade->setCurrentCell(std::clamp(atual, 0, int(m_linhas.size()) - 1), cPKEMP);
    m_preenchendo = false;
    // The panels are refreshed here because the currentCellChanged signal can fire while the grid
    // is still being filled.
    atualizarPainel();
}

void TFrmFolhaEmpenho::modoEdicao(bool edicao)
{
    m_edicao = edicao;
    m_inserir->setEnabled(!edicao);
    m_alterar->setEnabled(!edicao);
    m_excluir->setEnabled(!edicao);
    m_localizar->setEnabled(!edicao);
    m_gravar->setEnabled(edicao);
    m_cancelar->setEnabled(edicao);
    m_mes->setEnabled(!edicao);
    // The items are rebuilt so their editable flags follow the mode. Inside a redraw this is
    // skipped, because that redraw already uses the new m_edicao.
    m_grade->setEditTriggers(edicao ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    if (!m_preenchendo)
        mostrarLinhas();
}

void TFrmFolhaEmpenho::inserir()
{
    if (!m_edicao)
        modoEdicao(true);
    // A new row gets no stored key, which tells gravar it is an insert. Its index is marked as
    // changed at once.
    m_linhas.emplace_back();
    m_chaves.emplace_back(std::nullopt);
    m_alteradas.insert(int(m_linhas.size()) - 1);
    mostrarLinhas();
    m_grade->setCurrentCell(int(m_linhas.size()) - 1, cNEMPG);
}

void TFrmFolhaEmpenho::celulaEditada(int row, int col)
{
    // Ignores signals raised by a redraw and any edit made outside edit mode.
    if (m_preenchendo || !m_edicao || row < 0 || row >= int(m_linhas.size()))
        return;
    LinhaFolhaEmpenho& l = m_linhas[size_t(row)];
    const QString t = m_grade->item(row, col) ? m_grade->item(row, col)->text().trimmed() : QString();
    m_alteradas.insert(row);
    // Binds the row to a commitment. The company is copied to both company fields, and the month
    // is zero-padded from the commitment date, so March gives "03".
    auto preencher = [&](const EmpenhoFolhaDados& e) {
        l.PKEMP = e.pkemp;
        l.NEMPG = e.nempg;
        l.EMPRESA = e.empresa;
        l.EMPRESA_ORIG = e.empresa;
        if (e.datae.isValid()) {
            l.MES = QStringLiteral("%1").arg(e.datae.month(), 2, 10, QChar('0'));
            l.ANO = QString::number(e.datae.year());
        }
    };
    try {
        switch (col) {
        case cNEMPG: {
            l.NEMPG = lerInteiro(t);
            // The lookup by number runs only while the row has no commitment key. One match fills
            // the row. Several matches go to empenhoDoNumero. No match leaves only the number.
            if (l.PKEMP == 0 && l.NEMPG) {
                const auto achados = empenhosPorNumero(m_dm.conexao(), *l.NEMPG);
                if (achados.size() == 1) {
                    preencher(achados.front());
                } else if (achados.size() > 1) {
                    // The number repeats across entities: the user picks one.
                    if (auto e = empenhoDoNumero(*l.NEMPG))
                        if (auto d = empenhoPorChave(m_dm.conexao(), e->pkemp))
                            preencher(*d);
                }
            }
            break;
        }
        case cPKEMP: {
            // Non-numeric text sets the key to 0. The row is filled from the key only when no
            // commitment number was typed.
            l.PKEMP = lerInteiro(t).value_or(0);
            if (l.PKEMP != 0 && !l.NEMPG)
                if (auto d = empenhoPorChave(m_dm.conexao(), l.PKEMP))
                    preencher(*d);
            break;
        }
        case cDOC:
            l.DOC = t;
            // Changing the document also reloads the person's name shown in the read-only column.
            l.NOME_PESSOA = nomePessoa(m_dm.conexao(), t);
            break;
        case cMES:
            l.MES = t;
            break;
        case cANO:
            l.ANO = t;
            break;
        case cVALORBRUTO:
            // Text that does not parse as an amount keeps the old value, and the redraw restores
            // it in the cell.
            if (auto c = centavos(t))
                l.VALORBRUTO = *c;
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // The redraw is deferred to the event loop so the grid is not rebuilt while it is still
    // emitting cellChanged.
    QTimer::singleShot(0, this, [this] { mostrarLinhas(); });
}

std::optional<EmpenhoEscolhido> TFrmFolhaEmpenho::empenhoDoNumero(int nempg)
{
    // Without a search callback, the user is told to use F2 and the number stays unresolved.
    if (!localizarEmpenho) {
        mostrar(this, QStringLiteral("Aviso"),
                QStringLiteral("Há mais de um empenho com o número %1: escolha-o pela pesquisa de empenhos (F2).").arg(nempg),
                Icone::Aviso);
        return std::nullopt;
    }
    return localizarEmpenho(this, QString::number(nempg));
}

void TFrmFolhaEmpenho::atualizarPainel()
{
    const int r = m_grade->currentRow();
    if (r < 0 || r >= int(m_linhas.size())) {
        m_painelEmpenho->clear();
        m_painelFicha->clear();
        return;
    }
    const LinhaFolhaEmpenho& l = m_linhas[size_t(r)];
    // Shows the current row's commitment and ficha details. With no current row, both panels are
    // cleared.
    m_painelEmpenho->setText(QStringLiteral("EMPENHO %1  Tipo %2  Data %3  Valor %4  Utilizado %5")
                                 .arg(optTexto(l.NEMPG), l.TPEM, l.DATAE.toString(QStringLiteral("dd/MM/yyyy")),
                                      dinheiro(l.VADEM), dinheiro(l.VADEM_UTILIZ)));
    m_painelFicha->setText(QStringLiteral("FICHA %1  %2  %3  %4").arg(optTexto(l.FICHA), l.CATEC, l.CODLO, l.CFPRO));
}

void TFrmFolhaEmpenho::piscar()
{
    const int r = m_grade->currentRow();
    const bool excedido = r >= 0 && r < int(m_linhas.size()) && m_linhas[size_t(r)].excedido();
    // While the current row is excedido, each tick flips the label between red and navy. Otherwise
    // it is forced back to navy.
    m_vermelho = excedido && !m_vermelho;
    m_utilizado->setStyleSheet(m_vermelho ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
}

void TFrmFolhaEmpenho::gravar()
{
    std::vector<EdicaoFolha> edicoes;
    // Each changed row is sent with its stored key, which is empty for a new row, plus its current
    // values.
    for (int r : m_alteradas)
        if (r < int(m_linhas.size()))
            edicoes.push_back({m_chaves[size_t(r)], m_linhas[size_t(r)]});
    try {
        // With nothing changed, no write is made, but the form still reloads and leaves edit mode.
        if (!edicoes.empty())
            gravarFolhaEmpenho(m_dm.conexao(), edicoes);
    } catch (const ErroFolhaEmpenho& e) {
        mostrar(this, QStringLiteral("Aviso"), e.texto(), Icone::Aviso);
        return;
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
        return;
    }
    carregar();
}

// Cancelling rereads the month, which drops every unsaved edit and leaves edit mode.
void TFrmFolhaEmpenho::cancelar() { carregar(); }

void TFrmFolhaEmpenho::excluir()
{
    const int r = m_grade->currentRow();
    // A row with no stored key has never been saved, so there is nothing to delete.
    if (r < 0 || r >= int(m_linhas.size()) || !m_chaves[size_t(r)])
        return;
    const LinhaFolhaEmpenho l = m_linhas[size_t(r)];
    const auto chave = *m_chaves[size_t(r)];
    // Without a payroll ID the choice stays 1, meaning a single-row delete. Choice 2 deletes
    // nothing.
    int escolha = 1;
    if (l.FOLHA_CTRL_ID) {
        const QString id = QString::number(*l.FOLHA_CTRL_ID);
        escolha = escolherExclusao(this, QStringLiteral("Excluir todos os registros do ID ") + id
                                             + QStringLiteral(" ou somente o registro selecionado?") + "\r\n\r\n"
                                             + QStringLiteral("Por ID - Todos os registros com o mesmo ID serão excluídos.")
                                             + "\r\n\r\n"
                                             + QStringLiteral("Selecionado - Somente o registro selecionado será excluído."));
    }
    try {
        if (escolha == 0) {
            const QString id = QString::number(*l.FOLHA_CTRL_ID);
            if (perguntar(this, QStringLiteral("Excluir"),
                          QStringLiteral("Confirma a Exclusão de todos os Registros do ID ") + id + QStringLiteral("?"))) {
                const QString mes = m_mes->currentText() == QLatin1String("TODOS") ? QString() : m_mes->currentText().left(2);
                excluirFolhaPorId(m_dm.conexao(), *l.FOLHA_CTRL_ID, mes);
                mostrar(this, QStringLiteral("ID") + id, QStringLiteral("Registros Excluídos com Sucesso"));
            }
        } else if (escolha == 1) {
            if (perguntar(this, QStringLiteral("Excluir"), QStringLiteral("Confirma a Exclusão do Registro Selecionado?"))) {
                excluirLinhaFolha(m_dm.conexao(), chave.first, chave.second);
                mostrar(this, tituloAplicacao(), QStringLiteral("Registro Excluído com Sucesso"));
            }
        }
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // The form reloads after every outcome, including a cancel or an error.
    carregar();
}

void TFrmFolhaEmpenho::localizar()
{
    TFrmLocFolhaEmpenho loc(m_dm, this);
    // Moves to the first row whose document matches the search result. If the month list lacks
    // that document, nothing happens.
    if (loc.exec() == QDialog::Accepted && loc.escolhida())
        posicionarDoc(loc.escolhida()->DOC);
}

void TFrmFolhaEmpenho::posicionarDoc(const QString& doc)
{
    for (int r = 0; r < int(m_linhas.size()); ++r)
        if (m_linhas[size_t(r)].DOC == doc.trimmed()) {
            m_grade->setCurrentCell(r, cDOC);
            return;
        }
}

void TFrmFolhaEmpenho::escolherEmpenhoLinha(int row)
{
    // F2 handler. A cancelled search shows a notice and changes nothing.
    if (!localizarEmpenho || row < 0)
        return;
    const auto e = localizarEmpenho(this, QString());
    if (!e) {
        mostrar(this, tituloAplicacao(), QStringLiteral("Número de Empenho não foi selecionado!"));
        return;
    }
    if (m_paginas->currentIndex() == 0) {
        // On the first tab the chosen commitment is applied only in edit mode. Company and
        // month/year are then filled from the stored commitment.
        if (!m_edicao || row >= int(m_linhas.size()))
            return;
        LinhaFolhaEmpenho& l = m_linhas[size_t(row)];
        l.PKEMP = e->pkemp;
        l.NEMPG = e->nempg;
        if (auto d = empenhoPorChave(m_dm.conexao(), e->pkemp)) {
            l.EMPRESA = d->empresa;
            l.EMPRESA_ORIG = d->empresa;
            if (d->datae.isValid()) {
                l.MES = QStringLiteral("%1").arg(d->datae.month(), 2, 10, QChar('0'));
                l.ANO = QString::number(d->datae.year());
            }
        }
        m_alteradas.insert(row);
        mostrarLinhas();
    } else if (row < int(m_cargaVisivel.size())) {
        LinhaCarga& l = m_carga[m_cargaVisivel[size_t(row)]];
        l.pkemp = e->pkemp;
        l.nempg = e->nempg;
        mostrarCarga();
    }
}

bool TFrmFolhaEmpenho::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (obj == m_grade || obj == m_gradeCarga) {
            auto* g = static_cast<QTableWidget*>(obj);
            if (k->key() == Qt::Key_F2) {
                escolherEmpenhoLinha(g->currentRow());
                return true;
            }
            // F3 fills the current row's document and name from the person search. The key is
            // consumed even when edit mode or the callback is missing.
            if (obj == m_grade && k->key() == Qt::Key_F3) {
                if (m_edicao && localizarPessoa && m_grade->currentRow() >= 0
                    && m_grade->currentRow() < int(m_linhas.size())) {
                    if (auto doc = localizarPessoa(this, QString())) {
                        LinhaFolhaEmpenho& l = m_linhas[size_t(m_grade->currentRow())];
                        l.DOC = *doc;
                        l.NOME_PESSOA = nomePessoa(m_dm.conexao(), *doc);
                        m_alteradas.insert(m_grade->currentRow());
                        mostrarLinhas();
                    }
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TFrmFolhaEmpenho::keyPressEvent(QKeyEvent* e)
{
    // F9 reaches here from either tab and sets the chosen commitment on every visible import row.
    if (e->key() == Qt::Key_F9) {
        atribuirEmpenhoATodos();
        return;
    }
    if (e->key() == Qt::Key_F5 && m_paginas->currentIndex() == 0 && !m_edicao) {
        inserir();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Import page

bool TFrmFolhaEmpenho::escolherArquivo(const QString& caminho)
{
    // A rejected file name leaves the path box unchanged and returns false.
    if (!nomeArquivoFolhaValido(caminho)) {
        mostrar(this, QStringLiteral("ATENÇÃO"), mensagemNomeArquivoFolhaInvalido(), Icone::Aviso);
        return false;
    }
    m_arquivo->setText(caminho);
    return true;
}

void TFrmFolhaEmpenho::carregarArquivo()
{
    m_carregar->setEnabled(false);
    const QString caminho = m_arquivo->text().trimmed();
    try {
        // A file that cannot be used leaves the list as it was.
        const ArquivoFolha arq = lerArquivoFolha(caminho);
        TFrmAguarde espera(this);
        espera.definirAviso(QStringLiteral("Carregando dados do arquivo XML."));
        espera.definirTotal(int(arq.unidades.size()));
        espera.show();
        m_carga = linhasCarga(arq);
        // The progress bar is stepped once per unit after linhasCarga has already built all rows.
        for (size_t i = 0; i < arq.unidades.size(); ++i)
            espera.avancar();
        m_idArquivo->setText(arq.campo(QStringLiteral("ctrlId")).trimmed());
    } catch (const ErroArquivoFolha& e) {
        mostrar(this, QStringLiteral("Atenção"), e.texto(), Icone::Erro);
    }
    m_carregar->setEnabled(true);
    // The filters are always reapplied, so the grid shows the new rows, or the kept ones after an
    // error.
    filtrarCarga();
}

void TFrmFolhaEmpenho::filtrarCarga()
{
    FiltroCarga f;
    // This order matches the labels in rotulos, which is the order m_filtros was filled in, so
    // index i pairs each box with its field.
    QString* campos[] = {&f.vingrupo, &f.vincodigo, &f.centrocGrupo, &f.centrocCodigo, &f.elemento,
                         &f.desdobro, &f.subdesdobro, &f.ficha,       &f.cpf,           &f.nome};
    for (size_t i = 0; i < m_filtros.size(); ++i)
        *campos[i] = m_filtros[i].second->text();
    m_filtro = f;
    m_cargaVisivel.clear();
    for (size_t i = 0; i < m_carga.size(); ++i)
        if (m_filtro.vazio() || m_filtro.aceita(m_carga[i]))
            m_cargaVisivel.push_back(i);
    mostrarCarga();
}

void TFrmFolhaEmpenho::mostrarCarga()
{
    m_preenchendo = true;
    m_gradeCarga->setRowCount(int(m_cargaVisivel.size()));
    for (int r = 0; r < int(m_cargaVisivel.size()); ++r) {
        const LinhaCarga& l = m_carga[m_cargaVisivel[size_t(r)]];
        auto* marca = item(QString(), false);
        marca->setFlags(marca->flags() & ~Qt::ItemIsUserCheckable);
        marca->setData(Qt::CheckStateRole, l.importar ? Qt::Checked : Qt::Unchecked);
        // The Qt::UserRole data mirrors the import flag as "S" or "N".
        marca->setData(Qt::UserRole, l.importar ? QStringLiteral("S") : QStringLiteral("N"));
        m_gradeCarga->setItem(r, kIMPORTAR, marca);
        const QStringList v = {l.cpf,        l.nome,       dinheiro(l.valor), l.ficha,        l.elemento,
                               l.desdobro,   l.subdesdobro, l.pkemp ? QString::number(*l.pkemp) : QString(),
                               optTexto(l.nempg), l.vingrupo, l.vincodigo, l.centrocGrupo, l.centrocCodigo,
                               l.codigoEvento, l.nomeEvento};
        for (int c = 0; c < v.size(); ++c)
            m_gradeCarga->setItem(r, c + 1, item(v[c], c + 1 == kPKEMP || c + 1 == kNEMPG));
    }
    m_preenchendo = false;
}

void TFrmFolhaEmpenho::cargaEditada(int row, int col)
{
    if (m_preenchendo || row < 0 || row >= int(m_cargaVisivel.size()) || (col != kPKEMP && col != kNEMPG))
        return;
    LinhaCarga& l = m_carga[m_cargaVisivel[size_t(row)]];
    const QString t = m_gradeCarga->item(row, col)->text().trimmed();
    try {
        if (col == kNEMPG) {
            l.nempg = lerInteiro(t);
            // As on the first tab, a number is looked up only while no key is set, and a key is
            // looked up only while no number is set.
            if (!l.pkemp && l.nempg) {
                const auto achados = empenhosPorNumero(m_dm.conexao(), *l.nempg);
                if (achados.size() == 1)
                    l.pkemp = achados.front().pkemp;
                else if (achados.size() > 1)
                    if (auto e = empenhoDoNumero(*l.nempg))
                        l.pkemp = e->pkemp;
            }
        } else {
            l.pkemp = lerInteiro(t);
            if (l.pkemp && !l.nempg)
                if (auto d = empenhoPorChave(m_dm.conexao(), *l.pkemp))
                    l.nempg = d->nempg;
        }
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
    // The redraw is deferred so the import grid is not rebuilt while it is still emitting
    // cellChanged.
    QTimer::singleShot(0, this, [this] { mostrarCarga(); });
}

void TFrmFolhaEmpenho::marcarTodos(bool marcar)
{
    // Only rows that pass the current filter change. Hidden rows keep their mark.
    for (size_t i : m_cargaVisivel)
        m_carga[i].importar = marcar;
    mostrarCarga();
}

void TFrmFolhaEmpenho::atribuirEmpenhoATodos()
{
    if (!localizarEmpenho)
        return;
    const auto e = localizarEmpenho(this, QString());
    if (!e) {
        mostrar(this, tituloAplicacao(), QStringLiteral("Número de Empenho não foi selecionado!"));
        return;
    }
    if (!perguntar(this, tituloAplicacao(),
                   QStringLiteral("Deseja realmente atualizar os registros da lista com o empenho selecionado?")))
        return;
    TFrmAguarde espera(this);
    espera.definirAviso(QStringLiteral("Atualizando registros com o número de empenho."));
    espera.definirTotal(int(m_cargaVisivel.size()));
    espera.show();
    // Every visible row gets the commitment, whether or not it is marked for import.
    for (size_t i : m_cargaVisivel) {
        m_carga[i].pkemp = e->pkemp;
        m_carga[i].nempg = e->nempg;
        espera.avancar();
    }
    mostrarCarga();
}

void TFrmFolhaEmpenho::importar()
{
    if (m_carga.empty())
        return;
    try {
        TFrmAguarde espera(this);
        espera.definirAviso(QStringLiteral("Importando Registros."));
        espera.definirTotal(int(m_carga.size()));
        espera.show();
        // All loaded rows are passed, including those hidden by the filter. The callback steps the
        // progress bar.
        const ResultadoImportacaoFolha r = importarFolha(m_dm.conexao(), m_carga, [&] { espera.avancar(); });
        espera.hide();
        mostrar(this, tituloAplicacao(), mensagemFimImportacao(r));
    } catch (const ErroFolhaEmpenho& e) {
        mostrar(this, QStringLiteral("Atenção"), e.texto(), Icone::Aviso);
    } catch (const std::exception& e) {
        mostrarErroCadastro(this, m_dm, e);
    }
}

} // namespace vestra::ui
