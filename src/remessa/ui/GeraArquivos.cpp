/*
 * Builds and drives a window that generates monthly remittance files for one entity or for all of
 * them, then lets the user package or check the last result. The constructor lays out the widgets,
 * then loads the saved folder settings, the entities and the default file selection. Pressing
 * generate packs the choices into a run request and hands it to a worker thread. That thread
 * reports each file and its progress through the nested bridge, which posts every report back to
 * the window's thread. A queued call to terminarExecucao joins the thread, shows the collected
 * messages and enables packaging only after a clean run.
 */
#include "remessa/ui/GeraArquivos.h"
#include "maintenance/ui/TFrmLicitacaoEnvioMes.h"
#include "shell/ui/PonteThread.h"
#include "remessa/FileRegistry.h"
#include "remessa/Run.h"
#include "remessa/ui/ConferenciaLeiaute.h"
#include "shell/DataModule.h"
#include "shell/IniFile.h"
#include "shell/Process.h"
#include "shell/Settings.h"
#include "shell/ui/Mensagens.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMutex>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using remessa::FileRegistry;
using remessa::FileRow;
using remessa::Remessa;
using remessa::RunMessage;

// ---- icons -----------------------------------------------------------------------

QIcon iconeStatus(int indice)
{
    // The palette and the marks below are parallel arrays indexed like legendasStatus, so index i
    // draws the icon for the i-th legend text.
    static const QColor cores[] = {QColor(200, 30, 30), QColor(30, 150, 50), QColor(220, 170, 0), QColor(30, 90, 200),
                                   QColor(130, 130, 130)};
    static const char* marcas[] = {"!", "\u2713", "0", "\u2026", "\u00d7"};
    // Any index outside 0..4 gets an empty icon rather than reading past the arrays.
    if (indice < 0 || indice > 4)
        return QIcon();
    QPixmap pm(16, 16);
    // The pixmap starts transparent so only the drawn circle shows in list rows and legend labels.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cores[indice]);
    // The outline is a darker shade of the fill, giving the circle a visible edge on light
    // backgrounds.
    p.setPen(cores[indice].darker(140));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(marcas[indice]));
    p.end();
    return QIcon(pm);
}

QStringList legendasStatus()
{
    // Order matters: the legend loop in montar passes each position straight to iconeStatus, and
    // preencherLinha stores that same index on each list row.
    return {QStringLiteral("Arquivo com Erro(s)"), QStringLiteral("Gerado com Sucesso"), QStringLiteral("Arquivo sem Registros"),
            QStringLiteral("Preenchendo Arquivo"), QStringLiteral("Não Gerado")};
}

// ---- the bridge from the worker thread -------------------------------------------

// Runs on the worker thread: forwards every report to the window's thread.
class TFrmGeraArquivos::Ponte : public remessa::RunObserver, private PonteThread<TFrmGeraArquivos> {
public:
    // The hook is optional and is called on the worker thread, before the report is forwarded.
    Ponte(TFrmGeraArquivos* w, std::function<void(const FileRow&)> gancho) : PonteThread(w), m_gancho(std::move(gancho)) {}
    // Every lambda captures its arguments by value, so the copies stay valid after the worker's
    // references are gone.
    void runStarted(int n) override { enviar([w = m_w, n] { w->noInicio(n); }); }
    void fileStarted(const FileRow& r) override
    {
        // The hook sees the row before the window does, still on the worker thread.
        if (m_gancho)
            m_gancho(r);
        // The clock is restarted for each file, so each file's timing starts from its own
        // beginning.
        m_relogio.restart();
        enviar([w = m_w, r] { w->noArquivoIniciado(r); });
    }
    void rowProgress(qint64 done, qint64 total) override
    {
        // Only reports that progressoAgora lets through are posted, so a tight row loop does not
        // flood the window's event queue.
        if (progressoAgora(done, total))
            enviar([w = m_w, done, total] { w->noProgressoLinhas(done, total); });
    }
    void fileClosed(const FileRow& r) override { enviar([w = m_w, r] { w->noArquivoFechado(r); }); }
    void filesWritten() override { enviar([w = m_w] { w->noArquivosEscritos(); }); }
    void overallProgress(int done, int total) override { enviar([w = m_w, done, total] { w->noProgressoGeral(done, total); }); }
    void sqlText(const QString& t) override { enviar([w = m_w, t] { w->noSql(t); }); }
    void message(const RunMessage& m) override { enviar([w = m_w, m] { w->noMensagem(m); }); }

private:
    std::function<void(const FileRow&)> m_gancho;
};

// ---- the window ------------------------------------------------------------------

QStringList TFrmGeraArquivos::itensMes()
{
    // The two leading digits are the month number. gerar and GETPASTA use currentText().left(2),
    // so extra spaces after the digits do no harm.
    return {QStringLiteral("01 - Janeiro "),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março "),
            QStringLiteral("04 - Abril"),     QStringLiteral("05 - Maio "),     QStringLiteral("06 - Junho"),
            QStringLiteral("07 - Julho "),    QStringLiteral("08 -  Agosto"),   QStringLiteral("09 - Setembro "),
            QStringLiteral("10 - Outubro "),  QStringLiteral("11 - Novembro "), QStringLiteral("12 - Dezembro")};
}

// An empty programDir falls back to the executable's folder. That folder is where carregar looks
// for the diagnostic file.
TFrmGeraArquivos::TFrmGeraArquivos(shell::DataModule& dm, QWidget* parent, const QString& programDir)
    : QWidget(parent), m_dm(dm),
      m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    setObjectName(QStringLiteral("FrmGeraArquivos"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos SIM-AM"));
    // montar must run before carregar, because loading fills the combos and the tree that montar
    // creates.
    montar();
    carregar();
}

TFrmGeraArquivos::~TFrmGeraArquivos()
{
    // The worker is told to stop and is waited for before the window goes away. Queued reports
    // bound to this window are then dropped by Qt along with it.
    if (m_thread) {
        m_cancel->store(true);
        m_thread->wait();
        delete m_thread;
    }
}

void TFrmGeraArquivos::montar()
{
    // Zero margins let the banner run to the window's edges.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* banner = new QLabel(QStringLiteral("SIM-AM - MOVIMENTO MENSAL"), this);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setStyleSheet(QStringLiteral("background: #008080; color: white; font-size: 14pt; font-weight: bold; padding: 6px;"));
    raiz->addWidget(banner);

    // The tab bar is hidden by carregar unless diagnostics are on, so the SQL tab is normally
    // unreachable.
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(m_paginas, 1);

    auto* pagina = new QWidget(m_paginas);
    pagina->setObjectName(QStringLiteral("TabGerador"));
    auto* pl = new QHBoxLayout(pagina);

    // Left: the selection panel and the file tree.
    auto* esquerda = new QWidget(pagina);
    auto* el = new QVBoxLayout(esquerda);
    el->setContentsMargins(0, 0, 0, 0);
    m_pnSelecao = new QWidget(esquerda);
    m_pnSelecao->setObjectName(QStringLiteral("PnSelecao"));
    auto* sl = new QGridLayout(m_pnSelecao);
    sl->setContentsMargins(0, 0, 0, 0);
    // r is the running grid row. Each r++ moves the next widget one row down.
    int r = 0;
    sl->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos"), m_pnSelecao), r++, 0, 1, 3);
    m_edPasta = new QLineEdit(m_pnSelecao);
    m_edPasta->setObjectName(QStringLiteral("EdPasta"));
    m_btnPasta = new QPushButton(QStringLiteral("..."), m_pnSelecao);
    m_btnPasta->setObjectName(QStringLiteral("RzBitBtn1"));
    m_btnPasta->setFixedWidth(32);
    sl->addWidget(m_edPasta, r, 0, 1, 2);
    sl->addWidget(m_btnPasta, r++, 2);
    m_ckPastas = new QCheckBox(QStringLiteral("Pastas Automáticas?"), m_pnSelecao);
    m_ckPastas->setObjectName(QStringLiteral("CkPastas"));
    sl->addWidget(m_ckPastas, r++, 0, 1, 3);
    sl->addWidget(new QLabel(QStringLiteral("Entidade"), m_pnSelecao), r++, 0, 1, 3);
    m_cbent = new QComboBox(m_pnSelecao);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    sl->addWidget(m_cbent, r++, 0, 1, 3);
    sl->addWidget(new QLabel(QStringLiteral("Mês de Referência"), m_pnSelecao), r, 0);
    sl->addWidget(new QLabel(QStringLiteral("Tipo de Pacote Mensal"), m_pnSelecao), r++, 1, 1, 2);
    m_cbMes = new QComboBox(m_pnSelecao);
    m_cbMes->setObjectName(QStringLiteral("CbMes"));
    m_cbMes->addItems(itensMes());
    m_cbTipo = new QComboBox(m_pnSelecao);
    m_cbTipo->setObjectName(QStringLiteral("CbTipo"));
    m_cbTipo->addItems({QStringLiteral("ENVIO NORMAL"), QStringLiteral("REENVIO DE LICITAÇÃO")});
    sl->addWidget(m_cbMes, r, 0);
    sl->addWidget(m_cbTipo, r++, 1, 1, 2);
    m_btnLicitacao = new QPushButton(QStringLiteral("&Licitações"), m_pnSelecao);
    m_btnLicitacao->setObjectName(QStringLiteral("btnLicitacao"));
    // The bids button only appears while the package type is a bid resend; see tipoAlterado.
    m_btnLicitacao->setVisible(false);
    sl->addWidget(m_btnLicitacao, r++, 1, 1, 2);

    auto* tipos = new QGroupBox(QStringLiteral("Selecione a Remessa de Envio"), m_pnSelecao);
    tipos->setObjectName(QStringLiteral("GbRemessa"));
    auto* tl = new QGridLayout(tipos);
    m_ckMensal = new QRadioButton(QStringLiteral("Remessa Mensal"), tipos);
    m_ckMensal->setObjectName(QStringLiteral("CkMensal"));
    m_ckAbertura = new QRadioButton(QStringLiteral("Abertura de Exercício"), tipos);
    m_ckAbertura->setObjectName(QStringLiteral("CkAbertura"));
    m_ckEncerramento = new QRadioButton(QStringLiteral("Encerramento de Exercício"), tipos);
    m_ckEncerramento->setObjectName(QStringLiteral("CkEncerramento"));
    m_btnLimpar = new QPushButton(QStringLiteral("Limpar Selec."), tipos);
    m_btnLimpar->setObjectName(QStringLiteral("BtnLimpar"));
    // Monthly is checked from the start, so the three radio buttons never start with none checked.
    m_ckMensal->setChecked(true);
    tl->addWidget(m_ckMensal, 0, 0);
    tl->addWidget(m_ckAbertura, 1, 0);
    tl->addWidget(m_ckEncerramento, 2, 0);
    tl->addWidget(m_btnLimpar, 2, 1);
    sl->addWidget(tipos, r++, 0, 1, 3);
    el->addWidget(m_pnSelecao);

    el->addWidget(new QLabel(QStringLiteral("Selecione os arquivos a serem gerados"), esquerda));
    m_tree = new QTreeWidget(esquerda);
    m_tree->setObjectName(QStringLiteral("CkXML"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // One checkable parent per module. Auto-tristate makes each parent show whether all, some or
    // none of its files are checked.
    for (const remessa::ModuleInfo& m : FileRegistry::instance().modules()) {
        auto* no = new QTreeWidgetItem(m_tree, {m.treeCaption});
        no->setFlags(no->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const QString& nome : m.treeOrder) {
            const remessa::FileInfo* f = FileRegistry::instance().find(nome);
            auto* filho = new QTreeWidgetItem(no, {nome + QStringLiteral(" | ") + (f ? f->description : QString())});
            // The file name is kept in UserRole apart from the caption, so marcar and
            // arquivosMarcados compare names and never the "name | description" text.
            filho->setData(0, Qt::UserRole, nome);
            filho->setFlags(filho->flags() | Qt::ItemIsUserCheckable);
            // Every file starts checked. carregar then replaces this with the default monthly
            // selection.
            filho->setCheckState(0, Qt::Checked);
        }
    }
    el->addWidget(m_tree, 1);
    esquerda->setMinimumWidth(380);
    esquerda->setMaximumWidth(460);
    pl->addWidget(esquerda);

    // Right: the status list, its legend and the bars.
    auto* direita = new QWidget(pagina);
    auto* dl = new QVBoxLayout(direita);
    dl->setContentsMargins(0, 0, 0, 0);
    m_lst = new QTreeWidget(direita);
    m_lst->setObjectName(QStringLiteral("lstArqs"));
    // The status list is flat. Column 2 briefly hosts each file's progress bar, while the file is
    // being filled.
    m_lst->setRootIsDecorated(false);
    m_lst->setUniformRowHeights(true);
    m_lst->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lst->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Status"), QStringLiteral("Tipo de Arquivo"),
                            QStringLiteral("Linhas"), QStringLiteral("Data"), QStringLiteral("Tamanho")});
    const int larguras[] = {250, 120, 130, 80, 100, 100};
    for (int i = 0; i < 6; ++i)
        m_lst->setColumnWidth(i, larguras[i]);
    m_lst->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    m_lst->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
    dl->addWidget(m_lst, 1);

    auto* legenda = new QWidget(direita);
    legenda->setObjectName(QStringLiteral("Legenda"));
    auto* ll = new QHBoxLayout(legenda);
    ll->setContentsMargins(0, 0, 0, 0);
    const QStringList textos = legendasStatus();
    // The index i doubles as the icon index, tying each legend text to its colour.
    for (int i = 0; i < textos.size(); ++i) {
        auto* ic = new QLabel(legenda);
        ic->setPixmap(iconeStatus(i).pixmap(16, 16));
        auto* tx = new QLabel(textos[i], legenda);
        tx->setObjectName(QStringLiteral("LblLegenda%1").arg(i));
        ll->addWidget(ic);
        ll->addWidget(tx);
        ll->addSpacing(12);
    }
    ll->addStretch(1);
    dl->addWidget(legenda);

    auto* lp1 = new QLabel(QStringLiteral("Progresso Geral"), direita);
    lp1->setObjectName(QStringLiteral("LP1"));
    dl->addWidget(lp1);
    m_p1 = new QProgressBar(direita);
    m_p1->setObjectName(QStringLiteral("p1"));
    // A range of 0..1 with value 0 shows an empty bar. A 0..0 range would show Qt's busy animation
    // instead.
    m_p1->setRange(0, 1);
    m_p1->setValue(0);
    dl->addWidget(m_p1);
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    m_btnOk = new QPushButton(QStringLiteral("&Gerar Arquivos"), direita);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancela&r"), direita);
    m_btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    m_btnPacote = new QPushButton(QStringLiteral("Gerar &Pacote"), direita);
    m_btnPacote->setObjectName(QStringLiteral("BtnPacote"));
    m_btnPacote->setToolTip(QStringLiteral("Empacota os arquivos da última geração, com o manifesto, em um arquivo ZIP ao lado da pasta."));
    // Packaging and layout checking stay disabled until a run finishes cleanly and
    // terminarExecucao records its folder.
    m_btnPacote->setEnabled(false);
    bl->addWidget(m_btnPacote);
    m_btnLeiaute = new QPushButton(QStringLiteral("Conferir &Leiaute"), direita);
    m_btnLeiaute->setObjectName(QStringLiteral("BtnConferirLeiaute"));
    m_btnLeiaute->setToolTip(QStringLiteral("Confere cada linha dos arquivos da última geração com o leiaute do TCE."));
    m_btnLeiaute->setEnabled(false);
    bl->addWidget(m_btnLeiaute);
    bl->addWidget(m_btnOk);
    bl->addWidget(m_btnCancel);
    dl->addLayout(bl);
    pl->addWidget(direita, 1);

    m_paginas->addTab(pagina, QStringLiteral("Gerador de Arquivos SIM-AM"));
    m_memo = new QPlainTextEdit(m_paginas);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_paginas->addTab(m_memo, QStringLiteral("SQL"));

    connect(m_btnPasta, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), m_edPasta->text());
        if (!d.isEmpty())
            m_edPasta->setText(QDir::toNativeSeparators(d) + QDir::separator());
    });
    connect(m_ckPastas, &QCheckBox::clicked, this, [this] { GETPASTA(); });
    // activated fires only on user choices, so code that sets the month or entity index does not
    // recompute the folder by itself.
    connect(m_cbent, &QComboBox::activated, this, [this] { GETPASTA(); });
    connect(m_cbMes, &QComboBox::activated, this, [this] { GETPASTA(); });
    connect(m_cbTipo, &QComboBox::activated, this, &TFrmGeraArquivos::tipoAlterado);
    connect(m_ckMensal, &QRadioButton::clicked, this, [this] { selecaoMensal(); });
    connect(m_ckAbertura, &QRadioButton::clicked, this, [this] { selecaoAbertura(false); });
    connect(m_ckEncerramento, &QRadioButton::clicked, this, [this] { selecaoAbertura(true); });
    connect(m_btnLimpar, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    connect(m_btnLicitacao, &QPushButton::clicked, this, [this] {
        // The bids dialog runs modally and is destroyed when the lambda returns.
        TFrmLicitacaoEnvioMes envio(m_dm, this);
        envio.exec();
    });
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmGeraArquivos::gerar);
    connect(m_btnPacote, &QPushButton::clicked, this, &TFrmGeraArquivos::gerarPacote);
    connect(m_btnLeiaute, &QPushButton::clicked, this, &TFrmGeraArquivos::conferirLeiaute);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmGeraArquivos::cancelar);
    connect(m_lst, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { abrirArquivo(it); });
}

void TFrmGeraArquivos::carregarParametros()
{
    const shell::IniFile ini(m_dm.iniPath());
    // A missing key defaults to "S", so automatic folders are on unless the ini says otherwise.
    const QString automatica = ini.value(shell::ini::kSectionVestra, shell::ini::kPastaAutomatica, QStringLiteral("S"));
    if (automatica != QLatin1String("S")) {
        m_ckPastas->setChecked(false);
        // The stored path is read only in manual mode. In automatic mode GETPASTA rebuilds the
        // folder each time.
        m_edPasta->setText(ini.value(shell::ini::kSectionVestra, shell::ini::kPastaCaminho));
    } else {
        m_ckPastas->setChecked(true);
    }
}

void TFrmGeraArquivos::salvarParametros()
{
    shell::IniFile ini(m_dm.iniPath());
    // Only a manual folder is saved. An automatic one is derived again from entity and month on
    // the next load.
    if (m_ckPastas->isChecked()) {
        ini.setValue(shell::ini::kSectionVestra, shell::ini::kPastaAutomatica, QStringLiteral("S"));
    } else {
        ini.setValue(shell::ini::kSectionVestra, shell::ini::kPastaAutomatica, QStringLiteral("N"));
        ini.setValue(shell::ini::kSectionVestra, shell::ini::kPastaCaminho, m_edPasta->text());
    }
}

void TFrmGeraArquivos::carregar()
{
    // The tab bar is hidden before anything can fail, so an early return below still leaves only
    // the generator page reachable.
    m_paginas->tabBar()->setVisible(false);
    carregarParametros();
    try {
        // Only the first four characters of the client's value are kept for building automatic
        // folder names.
        m_mexer = m_dm.cliente().mexer.left(4);
        m_varLocalServidor = m_dm.varLocalServidor();
        for (const shell::Entidade& e : m_dm.entidades()) {
            // An entity without this code stops loading at once. Later entities, the month index,
            // the diagnostic check and the initial selection are not reached.
            if (e.codaudesp.trimmed().isEmpty()) {
                mostrar(this, QStringLiteral("Atenção"),
                        QStringLiteral("A entidade ") + e.nome
                            + QStringLiteral(" não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, "
                                             "Config. da Entidade!"),
                        Icone::Aviso);
                return;
            }
            // m_entidades and the combo are filled in step, so a combo index is also an index into
            // m_entidades.
            m_entidades.push_back({e.empresa, e.tipo});
            // The company number is zero-padded to three digits: company 7 named "Prefeitura"
            // shows as "007 - Prefeitura".
            m_cbent->addItem(QStringLiteral("%1 - %2").arg(e.empresa, 3, 10, QLatin1Char('0')).arg(e.nome));
        }
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // The "all entities" item is added only when there is more than one entity. It sits one past
    // the last entity index.
    if (m_entidades.size() > 1)
        m_cbent->addItem(todasEntidades());
    m_cbent->setCurrentIndex(m_cbent->count() > 0 ? 0 : -1);
    m_cbMes->setCurrentIndex(0);
    const QString debug = QStringLiteral("tce_debug.config");
    // Diagnostics are on if either marker file exists. They reveal the SQL tab and are passed to
    // each run request.
    m_diagnostico = QFileInfo::exists(QDir(m_programDir).filePath(debug))
                    || QFileInfo::exists(QStringLiteral("C:\\DRAVONI\\KOVA_8\\tce_debug.config"));
    m_paginas->tabBar()->setVisible(m_diagnostico);
    m_paginas->setCurrentIndex(0);
    // The folder is computed only after the entity and month are set, since it depends on both.
    GETPASTA();
    m_ckMensal->setChecked(true);
    selecaoMensal();
}

int TFrmGeraArquivos::empresaEscolhida() const
{
    const int i = m_cbent->currentIndex();
    // Any index outside m_entidades gives -1. With three entities, index 3 is the "all entities"
    // item, so -1 is returned there as well.
    return i >= 0 && i < int(m_entidades.size()) ? m_entidades[size_t(i)].empresa : -1;
}

QString TFrmGeraArquivos::tipoEntidade() const
{
    const int i = m_cbent->currentIndex();
    return i >= 0 && i < int(m_entidades.size()) ? m_entidades[size_t(i)].tipo : QString();
}

void TFrmGeraArquivos::GETPASTA()
{
    const int empresa = empresaEscolhida();
    // There is nothing to compute without a single entity, including when "all entities" is
    // chosen, or without the server path.
    if (empresa < 0 || m_varLocalServidor.isEmpty())
        return;
    // The month argument is the two digits from the month caption, for example "03".
    QString pasta = remessa::pastaAutomatica(m_varLocalServidor, empresa, m_mexer, m_cbMes->currentText().left(2));
    pasta = QDir::toNativeSeparators(pasta);
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    // In manual mode the path is still computed but the field is left alone. In automatic mode the
    // folder is also created on disk.
    if (m_ckPastas->isChecked()) {
        QDir().mkpath(pasta);
        m_edPasta->setText(pasta);
    }
}

void TFrmGeraArquivos::marcarTodos(bool sim)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* no = m_tree->topLevelItem(i);
        for (int j = 0; j < no->childCount(); ++j)
            no->child(j)->setCheckState(0, sim ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrmGeraArquivos::marcar(const QStringList& arquivos)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* no = m_tree->topLevelItem(i);
        for (int j = 0; j < no->childCount(); ++j) {
            QTreeWidgetItem* f = no->child(j);
            // Each file is checked exactly when its stored name is in the list, so names not in
            // the tree are ignored and every other file is cleared.
            f->setCheckState(0, arquivos.contains(f->data(0, Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

QStringList TFrmGeraArquivos::arquivosMarcados() const
{
    QStringList r;
    // Only checked children count. Parent nodes carry no file name.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* no = m_tree->topLevelItem(i);
        for (int j = 0; j < no->childCount(); ++j)
            if (no->child(j)->checkState(0) == Qt::Checked)
                r << no->child(j)->data(0, Qt::UserRole).toString();
    }
    return r;
}

void TFrmGeraArquivos::selecaoMensal()
{
    // Month and package type are unlocked again after abertura or encerramento disabled them.
    m_cbMes->setEnabled(true);
    m_cbTipo->setEnabled(true);
    if (m_ckMensal->isChecked())
        marcar(remessa::selecaoPadrao(Remessa::Mensal, tipoEntidade()));
    else
        marcarTodos(false);
}

void TFrmGeraArquivos::selecaoAbertura(bool encerramento)
{
    const QString nome = encerramento ? QStringLiteral("Encerramento de Exercício") : QStringLiteral("Abertura de Exercício");
    if (!perguntar(this, QStringLiteral("Aviso"),
                   QStringLiteral("Deseja marcar somente os arquivos da remessa \"") + nome + QStringLiteral("\"?"))) {
        m_ckMensal->setChecked(true);
        selecaoMensal();
        return;
    }
    marcar(remessa::selecaoPadrao(encerramento ? Remessa::Encerramento : Remessa::Abertura, tipoEntidade()));
    // Opening and closing runs force the normal package type. Closing uses month index 11 ("12")
    // and opening uses index 0 ("01"). Setting these indexes in code does not fire activated, so
    // the folder is not recomputed here.
    m_cbTipo->setCurrentIndex(0);
    m_cbTipo->setEnabled(false);
    m_cbMes->setCurrentIndex(encerramento ? 11 : 0);
    m_cbMes->setEnabled(false);
}

void TFrmGeraArquivos::tipoAlterado(int indice)
{
    // Index 1 is the bid-resend package, the second item added in montar.
    if (indice == 1) {
        m_reenvio = true;
        m_btnLicitacao->setVisible(true);
        m_ckAbertura->setEnabled(false);
        m_ckEncerramento->setEnabled(false);
        // An auto-exclusive checked radio button cannot be unchecked directly. Exclusivity is
        // switched off for a moment so that no remittance radio stays checked during a resend.
        m_ckMensal->setAutoExclusive(false);
        m_ckMensal->setChecked(false);
        m_ckMensal->setAutoExclusive(true);
        m_ckMensal->setEnabled(false);
        marcar(remessa::selecaoPadrao(Remessa::ReenvioLicitacao, tipoEntidade()));
    } else {
        m_reenvio = false;
        m_btnLicitacao->setVisible(false);
        m_ckMensal->setEnabled(true);
        m_ckAbertura->setEnabled(true);
        m_ckEncerramento->setEnabled(true);
        // Leaving resend restores the monthly default. The radio button may still be unchecked
        // from the step above.
        selecaoMensal();
    }
}

void TFrmGeraArquivos::definirPainelHabilitado(bool sim)
{
    m_pnSelecao->setEnabled(sim);
    m_tree->setEnabled(sim);
    m_btnOk->setEnabled(sim);
}

void TFrmGeraArquivos::gerar()
{
    // Only one run at a time. A second click while the worker exists does nothing.
    if (m_thread)
        return;
    // A run needs either one entity or the "all entities" item.
    if (empresaEscolhida() < 0 && !todasEscolhidas()) {
        mostrar(this, QStringLiteral("Atenção"), QStringLiteral("Selecione uma Entidade."), Icone::Aviso);
        return;
    }
    remessa::RunRequest req;
    req.iniPath = m_dm.iniPath();
    req.empresa = empresaEscolhida();
    req.mes = m_cbMes->currentText().left(2);
    // The resend flag wins over the radio buttons. In resend mode none of them is checked, so the
    // order also matches what the user sees.
    req.remessa = m_reenvio                        ? Remessa::ReenvioLicitacao
                  : m_ckAbertura->isChecked()      ? Remessa::Abertura
                  : m_ckEncerramento->isChecked()  ? Remessa::Encerramento
                                                   : Remessa::Mensal;
    req.pasta = m_edPasta->text();
    req.diagnostico = m_diagnostico;
    m_btnPacote->setEnabled(false);
    m_btnLeiaute->setEnabled(false);
    // The package request is reset and its folder left empty until terminarExecucao confirms a
    // clean run. Until then gerarPacote and conferirLeiaute return at once.
    m_pedidoPacote = {};
    m_pedidoPacote.iniPath = req.iniPath;
    m_pedidoPacote.empresa = req.empresa;
    m_pedidoPacote.mes = req.mes;
    m_pedidoPacote.remessa = req.remessa;
    // A file without a node of its own follows the file generated before it
    // (the engine adds it).
    const QStringList marcados = arquivosMarcados();
    req.arquivos = marcados;
    // Nothing checked: every file is listed as not generated.
    req.narrowOnly = marcados.isEmpty();

    // All traces of the previous run are cleared before the new one can report anything.
    m_lst->clear();
    m_linhaAtual = nullptr;
    m_pb = nullptr;
    m_p1->setRange(0, 1);
    m_p1->setValue(0);
    m_memo->clear();
    m_mensagensMostradas.clear();
    m_pendentes.clear();
    m_cancelou = false;
    definirPainelHabilitado(false);
    // Listeners learn that a run is under way before the work begins.
    emit execucao(true);

    // A new cancel flag and bridge for each run. The worker holds its own shared copies, so both
    // stay alive even after m_ponte is reset.
    m_cancel = std::make_shared<remessa::CancelFlag>(false);
    m_ponte = std::make_shared<Ponte>(this, ganchoArquivoIniciado);
    // With all entities, gerarTodas takes over, and no worker thread is started here.
    if (todasEscolhidas()) {
        gerarTodas(req, m_ponte);
        return;
    }
    auto cancel = m_cancel;
    auto ponte = m_ponte;
    QPointer<TFrmGeraArquivos> self(this);
    // The worker holds the request by value. Its only way back to the window is through the bridge
    // and the queued call at the end.
    m_thread = QThread::create([req, cancel, ponte, this] {
        remessa::RunSummary resumo;
        try {
            resumo = remessa::gerarRemessa(req, *ponte, *cancel);
        } catch (const std::exception& e) {
            // Any exception becomes a failed summary, and its message also goes through the
            // bridge, so the user sees it with the other reports.
            const shell::UserMessage m = shell::mensagemUsuario(e);
            resumo.failed = true;
            resumo.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
            ponte->message(resumo.finalMessage);
        }
        // terminarExecucao is queued onto the window's thread. It runs after the reports posted
        // before it and joins this thread there.
        QMetaObject::invokeMethod(this, [this, resumo] { terminarExecucao(resumo); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("GeracaoRemessa"));
    m_thread->start();
}

void TFrmGeraArquivos::cancelar()
{
    if (!m_thread) {
        // With no run under way the button simply closes the window.
        close();
        return;
    }
    // A second click while the stop is pending does nothing. The button is disabled below as well.
    if (m_cancelou)
        return;
    // The run stops the statement under way at once; what it stopped (or
    // that it had already finished) is told once, when it has ended.
    m_cancelou = true;
    m_cancel->store(true);
    m_btnCancel->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

void TFrmGeraArquivos::gerarPacote()
{
    if (m_thread || m_pedidoPacote.pasta.isEmpty())
        return;
    remessa::PedidoPacote pedido = m_pedidoPacote;
    pedido.agora = QDateTime::currentDateTime();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Packaging runs on the window's thread under a wait cursor, so the window does not respond
    // until it returns.
    remessa::ResultadoPacote r = remessa::gerarPacote(pedido);
    QApplication::restoreOverrideCursor();
    // When the only errors are in the log, the user may accept them, and the package is built once
    // more with mesmoComErros set.
    if (!r.ok && r.soErrosDeLog
        && perguntar(this, QStringLiteral("Atenção"),
                     r.mensagem + QStringLiteral("\n\nGerar o pacote mesmo com erros no log?"), false)) {
        pedido.mesmoComErros = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = remessa::gerarPacote(pedido);
        QApplication::restoreOverrideCursor();
    } else if (!r.ok && r.soErrosDeLog) {
        return;
    }
    // Success and every other failure end in one box, with the result's own message.
    mostrar(this, r.ok ? tituloAplicacao() : QStringLiteral("Atenção"), r.mensagem, r.ok ? Icone::Informacao : Icone::Aviso);
}

void TFrmGeraArquivos::conferirLeiaute()
{
    // The check works on the folder of the last clean run only.
    if (m_thread || m_pedidoPacote.pasta.isEmpty())
        return;
    remessa::conferirLeiaute(m_pedidoPacote.pasta, remessa::LayoutRegistry::instance(), this);
}

void TFrmGeraArquivos::terminarExecucao(const remessa::RunSummary& resumo)
{
    if (m_thread) {
        // This call was queued by the worker's last statement, so wait returns once that thread
        // function has exited.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_ponte.reset();
    // The all-entities flag is cleared before the messages below, so noMensagem shows them instead
    // of collecting them.
    if (m_execTodas) {
        m_execTodas = false;
        m_p1->resetFormat();
    }
    retirarBarras();
    // A cancelled, failed or refused run leaves the overall bar where it stopped.
    if (!resumo.cancelled && !resumo.failed && !resumo.refused)
        m_p1->setValue(m_p1->maximum()); // parts no file fills (files without a generator) included
    if (m_lst->topLevelItemCount() > 0)
        m_lst->scrollToItem(m_lst->topLevelItem(m_lst->topLevelItemCount() - 1));
    m_lst->viewport()->update();
    m_btnCancel->setEnabled(true);
    definirPainelHabilitado(true);

    // One box at a time. A cancel that stopped the run is its summary; one
    // that came after the last file stopped nothing, and the run's own
    // summary tells what was done.
    QList<RunMessage> mensagens = m_pendentes;
    m_pendentes.clear();
    // The final message is added only if it is not already shown and not already queued. A run
    // that reported its summary through the bridge would otherwise show it twice.
    if (!resumo.finalMessage.text.isEmpty() && !m_mensagensMostradas.contains(resumo.finalMessage.text)) {
        bool jaNaFila = false;
        for (const RunMessage& m : mensagens)
            jaNaFila = jaNaFila || m.text == resumo.finalMessage.text;
        if (!jaNaFila)
            mensagens << resumo.finalMessage;
    }
    if (resumo.cancelled) {
        // When cancelled, the run's own summary is dropped and "Progresso Cancelado" comes first.
        // Any other queued messages still follow it.
        mensagens.removeIf([&](const RunMessage& m) { return m.text == resumo.finalMessage.text; });
        mensagens.prepend({tituloAplicacao(), QStringLiteral("Progresso Cancelado"), RunMessage::Icon::Information});
    }
    for (const RunMessage& m : mensagens)
        noMensagem(m);
    if (!resumo.refused && !resumo.failed && !resumo.cancelled && !resumo.pasta.isEmpty()) {
        // Only here does the package request get a folder, which enables packaging and the layout
        // check for this run's files.
        m_pedidoPacote.pasta = resumo.pasta;
        m_btnPacote->setEnabled(true);
        m_btnLeiaute->setEnabled(true);
    }
    emit execucao(false);
    emit execucaoTerminada();
    // A close that was put off by closeEvent during the run happens now. closeEvent then sees no
    // thread and saves the settings.
    if (m_fecharAoTerminar)
        close();
}

void TFrmGeraArquivos::noInicio(int total)
{
    // A zero total still gives a 0..1 range, so the bar never turns into a busy indicator.
    m_p1->setRange(0, qMax(1, total));
    m_p1->setValue(0);
}

namespace {
void preencherLinha(QTreeWidgetItem* it, const FileRow& row)
{
    it->setText(0, row.arquivo);
    it->setText(1, row.statusColumn);
    it->setTextAlignment(1, Qt::AlignCenter);
    it->setText(2, row.tipo);
    // Negative counts, size and an invalid date leave their cells blank, so a file not yet
    // generated shows only name, status and type.
    it->setText(3, row.linhas >= 0 ? QString::number(row.linhas) : QString());
    it->setText(4, row.data.isValid() ? row.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()); // the Brazilian short date
    it->setText(5, row.tamanhoKb >= 0 ? QString::number(row.tamanhoKb) + QStringLiteral(" Kb") : QString());
    it->setIcon(0, iconeStatus(remessa::statusIcon(row.status)));
    // The list row keeps its icon index in UserRole. In the file tree the same role holds file
    // names instead.
    it->setData(0, Qt::UserRole, remessa::statusIcon(row.status));
}
} // namespace

void TFrmGeraArquivos::noArquivoIniciado(const FileRow& row)
{
    // The new row becomes the current file. noArquivoFechado pairs the close with this row by its
    // name.
    m_linhaAtual = new QTreeWidgetItem(m_lst);
    preencherLinha(m_linhaAtual, row);
    // The bar is created without a parent. setItemWidget places it over column 2, which hides the
    // type text until it is removed.
    m_pb = new QProgressBar;
    m_pb->setObjectName(QStringLiteral("PB"));
    m_pb->setRange(0, 1);
    m_pb->setValue(0);
    m_pb->setTextVisible(true);
    m_pb->setMaximumHeight(16);
    m_pb->setStyleSheet(QStringLiteral(
        "QProgressBar { background: black; color: lime; font-family: Tahoma; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 black, stop:1 green); }"));
    m_lst->setItemWidget(m_linhaAtual, 2, m_pb);
    m_lst->scrollToItem(m_linhaAtual);
    m_lst->setCurrentItem(m_linhaAtual);
}

void TFrmGeraArquivos::noProgressoLinhas(qint64 feito, qint64 total)
{
    // Row progress that arrives after the bar was removed is ignored.
    if (!m_pb)
        return;
    // Progress bars count in int; very large files are scaled down.
    const qint64 escala = total > 1000000 ? total / 1000000 + 1 : 1;
    m_pb->setRange(0, int(qMax<qint64>(1, total / escala)));
    // Progress past the total is clamped, so the bar never exceeds its range.
    m_pb->setValue(int(qMin(feito, total) / escala));
}

void TFrmGeraArquivos::noArquivoFechado(const FileRow& row)
{
    QTreeWidgetItem* it = nullptr;
    // The row is matched by file name. A file closed without a matching start gets a row of its
    // own below.
    if (m_linhaAtual && m_linhaAtual->text(0) == row.arquivo) {
        it = m_linhaAtual;
        if (m_pb) {
            // Removing the item widget lets the view drop the bar, so the cell shows the type text
            // again.
            m_lst->removeItemWidget(it, 2);
            m_pb = nullptr;
            m_lst->viewport()->update(); // the bar's place shows the file's type again at once
        }
        m_linhaAtual = nullptr;
    } else {
        it = new QTreeWidgetItem(m_lst);
    }
    preencherLinha(it, row);
    m_lst->scrollToItem(it);
}

// The files are written: the bars say so at once, not when the run's
// bookkeeping after them is done. With every entity in turn the bar counts
// entities, and stays with them.
void TFrmGeraArquivos::noArquivosEscritos()
{
    // In an all-entities run the overall bar counts entities, so one entity's files being written
    // must not fill it.
    if (m_execTodas)
        return;
    retirarBarras();
    m_p1->setValue(m_p1->maximum());
    m_lst->viewport()->update();
}

// No bar outlives its file (a file cut short by a failure never closed).
void TFrmGeraArquivos::retirarBarras()
{
    // A file cut short leaves its bar in place. Every row is checked, not just the current one.
    for (int i = 0; i < m_lst->topLevelItemCount(); ++i)
        if (m_lst->itemWidget(m_lst->topLevelItem(i), 2))
            m_lst->removeItemWidget(m_lst->topLevelItem(i), 2);
    m_pb = nullptr;
    m_linhaAtual = nullptr;
}

void TFrmGeraArquivos::noProgressoGeral(int feito, int total)
{
    m_p1->setRange(0, qMax(1, total));
    // The value is clamped to the range: a report of 7 of 5 shows as full, and a zero total as 0
    // of 1.
    m_p1->setValue(qMin(feito, qMax(1, total)));
}

void TFrmGeraArquivos::noSql(const QString& texto)
{
    // The SQL page is only reachable in diagnostic mode, but the text is collected in every run.
    m_memo->appendPlainText(texto);
}

void TFrmGeraArquivos::noMensagem(const RunMessage& msg)
{
    // During an all-entities run messages become "caption: text" lines in m_avisosTodas rather
    // than boxes.
    if (m_execTodas) {
        m_avisosTodas << msg.caption + QStringLiteral(": ") + msg.text;
        return;
    }
    // During a single run messages wait in m_pendentes, and terminarExecucao shows them one box at
    // a time after the thread is joined.
    if (m_thread) {
        m_pendentes << msg;
        return;
    }
    // The text is remembered so terminarExecucao does not show the same final message twice.
    m_mensagensMostradas << msg.text;
    const Icone icone = msg.icon == RunMessage::Icon::Error     ? Icone::Erro
                        : msg.icon == RunMessage::Icon::Warning ? Icone::Aviso
                                                                : Icone::Informacao;
    mostrar(this, msg.caption, msg.text, icone);
}

bool TFrmGeraArquivos::abrirArquivo(QTreeWidgetItem* item)
{
    if (!item || item->text(0).trimmed().isEmpty())
        return false;
    // Opening a file is a convenience, but a double click always gets an
    // answer: the file opens, or the user is told why it did not.
    QString porque;
    try {
        const shell::IniFile ini(m_dm.iniPath());
        const QString editor = ini.value(shell::ini::kSectionVestra, shell::ini::kBlocoNotas);
        // The file is looked for in the folder field as it is now, which may no longer be the
        // folder the run wrote to.
        const QString arquivo = QDir(m_edPasta->text()).filePath(item->text(0));
        // The checks run in order: the file exists, an editor is set, the editor exists. The first
        // one that fails gives the reason shown.
        if (!QFileInfo::exists(arquivo))
            porque = QStringLiteral("O arquivo %1 não está na pasta %2.")
                         .arg(item->text(0), QDir::toNativeSeparators(m_edPasta->text()));
        else if (editor.trimmed().isEmpty())
            porque = QStringLiteral("Nenhum aplicativo foi escolhido para abrir os arquivos.\n"
                                    "Escolha um em Configurações > Bloco de Notas.");
        else if (!QFileInfo(editor).isFile())
            porque = QStringLiteral("O aplicativo escolhido para abrir os arquivos não foi encontrado:\n%1\n"
                                    "Escolha outro em Configurações > Bloco de Notas.")
                         .arg(QDir::toNativeSeparators(editor));
        else if (shell::AbreModulo(editor, {QDir::toNativeSeparators(arquivo)}))
            return true;
        else
            porque = QStringLiteral("Não foi possível abrir o arquivo com o aplicativo %1.").arg(QDir::toNativeSeparators(editor));
    } catch (const std::exception& e) {
        // Errors from reading the ini or launching become the reason text instead of leaving the
        // window.
        porque = QStringLiteral("Não foi possível abrir o arquivo: ") + QString::fromLocal8Bit(e.what());
    }
    mostrar(this, QStringLiteral("Atenção"), porque, Icone::Aviso);
    return false;
}

void TFrmGeraArquivos::closeEvent(QCloseEvent* e)
{
    if (m_thread) {
        // Closing during a run cancels it; the window closes when the run has stopped.
        m_fecharAoTerminar = true;
        // Closing during a run is also a cancel. It is sent only once, even if the user closes
        // repeatedly.
        if (!m_cancelou) {
            m_cancelou = true;
            m_cancel->store(true);
            m_btnCancel->setEnabled(false);
        }
        // The window stays open. terminarExecucao closes it once m_fecharAoTerminar is set and the
        // run has ended.
        e->ignore();
        return;
    }
    // The folder settings are saved only on a close that is accepted, never while a run is under
    // way.
    salvarParametros();
    e->accept();
}

} // namespace vestra::ui
