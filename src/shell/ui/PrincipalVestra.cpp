/*
 * Builds the application's main window: a banner with an exit button, a fixed-width tabbed sidebar
 * of collapsible button groups built from static tables, a welcome panel that trades places with
 * an MDI area, and a status bar with a clock. Each sidebar click goes to clicou, which handles a
 * few names itself and otherwise runs the factory registered for the button, opening the result as
 * the single MDI child or as a modal dialog. Startup steps run once, queued after the first show;
 * fatal failures quit through encerrar.
 */
#include "shell/ui/PrincipalVestra.h"
#include "shell/ui/JanelasModulos.h"
#include "db/DbError.h"
#include "remessa/ui/GeraArquivos.h"
#include "sequences/ui/SeqGerencia.h"
#include "shell/DataModule.h"
#include "shell/StartupSteps.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/CaminhoNotas.h"
#include "shell/ui/Dimensionar.h"
#include "shell/ui/Mensagens.h"
#include "validation/ui/MenuLog.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vestra::ui {

// ---- collapsible group ---------------------------------------------------------

GrupoBotoes::GrupoBotoes(const QString& nome, const QString& caption, QWidget* parent) : QWidget(parent)
{
    // The object name is the key the main window files this group under, so a duplicate name
    // replaces the earlier entry in that map.
    setObjectName(nome);
    m_cabecalho = new QToolButton(this);
    m_cabecalho->setObjectName(nome + QStringLiteral("_cabecalho"));
    m_cabecalho->setText(caption);
    // The checked state of the header is the only record of whether the group is open; aberto()
    // reads it and abrir() sets it.
    m_cabecalho->setCheckable(true);
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setArrowType(Qt::RightArrow);
    m_cabecalho->setAutoRaise(false);
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar is 165 pixels wide: the longest caption ("Módulo Planejamento")
    // must fit beside its arrow without being cut.
    m_cabecalho->setStyleSheet(QStringLiteral(
        "QToolButton { background: #006666; color: white; font-weight: bold; font-size: 8pt; border: none; "
        "padding: 4px 1px; text-align: left; }"));
    m_conteudo = new QWidget(this);
    m_lay = new QVBoxLayout(m_conteudo);
    m_lay->setContentsMargins(4, 2, 4, 6);
    m_lay->setSpacing(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 2);
    lay->setSpacing(0);
    lay->addWidget(m_cabecalho);
    lay->addWidget(m_conteudo);
    // Groups start closed; the toggled handler below keeps content visibility and arrow direction
    // in step with the checked state.
    m_conteudo->setVisible(false);
    connect(m_cabecalho, &QToolButton::toggled, this, [this](bool on) {
        m_conteudo->setVisible(on);
        m_cabecalho->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });
}

QString GrupoBotoes::caption() const { return m_cabecalho->text(); }

QToolButton* GrupoBotoes::adicionar(const QString& nome, const QString& caption, const QString& hint)
{
    // Buttons are parented to the content widget, which is what botoes() relies on when it lists
    // direct children.
    auto* b = new QToolButton(m_conteudo);
    b->setObjectName(nome);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true); // flat
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setCursor(Qt::PointingHandCursor);
    m_lay->addWidget(b);
    return b;
}

// Lists only direct children of the content widget, which are the buttons added through adicionar.
QList<QToolButton*> GrupoBotoes::botoes() const { return m_conteudo->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly); }
bool GrupoBotoes::aberto() const { return m_cabecalho->isChecked(); }
// setChecked emits toggled only when the state changes, so opening a group that is already open
// does nothing more.
void GrupoBotoes::abrir(bool sim) { m_cabecalho->setChecked(sim); }

// ---- the main window -----------------------------------------------------------

namespace {

// One sidebar button: object name, which is also the key for clicks and window registration, then
// caption and tooltip; the name is read as Latin-1, the other two as UTF-8.
struct DefBotao {
    const char* nome;
    const char* caption;
    const char* hint;
};

// One collapsible group and its buttons, listed in the order they appear on screen.
struct DefGrupo {
    const char* nome;
    const char* caption;
    std::vector<DefBotao> botoes;
};

const std::vector<DefGrupo>& gruposAM()
{
    // Built on the first call and kept for the program's life; the order of groups and buttons
    // here is the order on screen.
    static const std::vector<DefGrupo> g = {
        {"GrGerar", "Gerador - SIMAM",
         {{"SmGeraTXT", "Gerador  Mensal",
           "Gerar os arquivos de remessa \"Abertura de Exercício\" e \"Movimento Mensal\""},
          {"SmLogErros", "Log de Erros", "Relatório de erros."},
          {"SbEmp", "Gerador Diário", "Gerar os arquivos de remessa \"Movimento Diário\""},
          {"SbIncons", "Inconsistências",
           "Executa verificação de dados e aponta possíveis problemas que impedem a validação de arquivos."},
          {"SbAtualizaViewliq", "Atu. Sequências",
           "Gerar um número sequencial em ordem cronológica e sem quebra de sequência para atender o layout do SIM AM."}}},
        {"GrConfig", "Configurações",
         {{"SmEntidades", "Entidades", ""},
          {"SbTrava", "Trava Atu. Seq.", "Trava a atualização de sequências até o mês selecionado."},
          {"sbNotas", "Bloco de Notas",
           "Selecione um aplicativo para abrir os arquivos TXT através do formulário Gerador Mensal"},
          {"BtnEnvioTCE", "Dados Enviados", "Controle dos registros que já foram enviados ao TCE."},
          {"SbSeq", "Gerenciar Sequ.",
           "Gerencie o último número sequencial de um determinado arquivo armazenado no SIM-AM.\n"
           "Caso o último número de sequência da base seja diferente do SIM-AM, informe o número do site para o mês "
           "correspondente."}}},
        {"GrCad", "Módulo Cadastros",
         {{"SbPessoaAM", "Pessoas",
           "Cadastro Único de Pessoas do sistema. \n"
           "Importa informações de pessoas do sistema com a finalidade de atender o arquivo PessoaAM.txt."},
          {"SbLeiAto", "Leis e Atos",
           "Cadastro Único de Leis e Atos do sistema.\n"
           "Importa todas as leis e atos do sistema gerando um código sequencial para cada registro com a finalidade de "
           "atender o arquivo LeiAto.txt."},
          {"SbLeiDiaria", "Lei Diária", "Cadastro de Lei de Diária."},
          {"SbLeiDiversa", "Leis Diversas", "Leis que não possuem um cadastro específico."},
          {"SbOrgaoOficial", "Órgão Oficial", "Órgãos Oficiais de publicação da Entidade."}}},
        {"GrPlan", "Módulo Planejamento",
         {{"SbRelacFonte", "Fontes",
           "Relacionar os código de aplicação do KOVA com Fonte de Recurso Padrão do TCE.\n"
           "É necessário para atender o arquivo FonteReceita.txt."},
          {"SbUnidMedida", "Unidade Medida",
           "Relacionamento de Unidade de Medida do KOVA com Unidade de Medida do TCE."},
          {"SbIndExercicioAnterior", "Ind. Exerc. Ant.",
           "Informar os indicadores do PPA anteriores a 2013 caso o SIM AM solicite."},
          {"SbAcao", "Alter. de Ações", "Preencher os dados das ações conforme SIM AM 2012 caso necessário."},
          {"SbAcaoApura", "Meta Física Realiz.",
           "Preencher os valores de apurações das Metas Físicas Realizadas de Dezembro das ações. "
           "(AvaliacaoAcaoAno.TXT)"}}},
        {"GrPat", "Módulo Patrimônio",
         {{"SbTipoBem", "Tipo de Bens", "Relacionamento de Tipo de Bem do KOVA com Detalhamento de Bem do TCE"},
          {"SbAlteraPat", "Alter. Patrimônio",
           "Permite alterar o Tipo de Bem vinculado ao Bem Patrimonial.\n"
           "É necessário vincular um Tipo ao Bem considerando o relacionamento de Detalhamento de Bem do TCE associada "
           "a Conta Contábil do Bem.\n"
           "Observar com atenção o intervalo de código de Detalhamento do TCE"}}},
        {"GrLic", "Módulo Licitações",
         {{"sbAjustes", "Parecer Licitação",
           "Alterar o Númedo de Documento e Tipo de Documento do Responsável pelo Parecer da Licitação."},
          {"SbLicitacaoSitua", "Situa. Licitação",
           "Marque as Licitações que deseja enviar na remessa \"Abertura de Exercício\" conforme solicitado pelo SIM "
           "AM."},
          {"SbLicitacaoFicha", "Ficha Licitação",
           "Informe a Ficha de Despesa para os Itens de Licitações caso necessário."},
          {"SbEnvioLic", "Enviar Licitação",
           "Informe o mês que deseja enviar determinada Licitação. \n"
           "Licitações com campo de \"Mês Envio\" em branco são enviadas conforme Data do Edital."}}},
        {"GrFolha", "Módulo Folha", {{"SbFolhaEmpenho", "Folha x Empenho", ""}}},
        {"GrCont", "Módulo Contábil",
         {{"btnliquidacao", "Liquid. de RAP",
           "Informe o número de sequência de RAP processados conforme a importação do Tribunal em 2013."},
          {"SbTransf", "&Transferência",
           "Manutenção de Transferências Bancárias entre contas.\n"
           "Preencher Nº de Documento e Tipo de Documento Financeiro por Grid."},
          {"SbOP", "&Ord. Pgto.",
           "Manutenção de Cheque de OP.\nPreencher Nº de Documento e Tipo de Documento Financeiro por Grid."},
          {"SbRec", "&Receitas",
           "Manutenção de Receitas.\nPreencher Nº de Documento e Tipo de Documento Financeiro por Grid."}}},
    };
    return g;
}

const std::vector<DefGrupo>& gruposPCA()
{
    // Two of these groups have no buttons and show only their header.
    static const std::vector<DefGrupo> g = {
        {"RzGroup5", "Gerador TXT", {{"SbGeraPCA", "Gerador TXT", ""}, {"SbLogPCA", "Log de Erros", ""}}},
        {"RzGroup6", "Configurações", {{"SbEntPCA", "Entidades", ""}, {"SbTrava2", "Trava   Sistema", ""}}},
        {"RzGroup7", "Relacionamentos", {}},
        {"RzGroup8", "Cadastros", {}},
    };
    return g;
}

// The windows a later part of the program builds are opened as MDI children.
bool ehMdi(const QString& botao)
{
    // Matched against the clicked name itself, not the janelaDe mapping, which is why SbEntPCA is
    // listed separately from SmEntidades.
    static const QStringList mdi = {QStringLiteral("SmGeraTXT"),  QStringLiteral("SmEntidades"),
                                    QStringLiteral("SbEntPCA"),   QStringLiteral("BtnEnvioTCE"),
                                    QStringLiteral("SbPessoaAM"), QStringLiteral("SbOrgaoOficial"),
                                    QStringLiteral("SbFolhaEmpenho")};
    return mdi.contains(botao);
}

// Buttons that open the same window as another button.
QString janelaDe(const QString& botao)
{
    // Example: a click on SbTrava2 looks up the factory registered under SbTrava; any other name
    // maps to itself.
    if (botao == QLatin1String("SbEntPCA"))
        return QStringLiteral("SmEntidades");
    if (botao == QLatin1String("SbTrava2"))
        return QStringLiteral("SbTrava");
    return botao;
}

// Relays the startup steps' progress to a wait window and their warnings to message boxes, both
// parented to the main window.
class ObservadorInicio : public shell::StartupObserver {
public:
    explicit ObservadorInicio(QWidget* dono) : m_dono(dono) {}
    void waitStarted(const QString& aviso, const QString& titulo, int total) override
    {
        // A new wait replaces any previous wait window, which the unique_ptr destroys.
        m_espera = std::make_unique<TFrmAguarde>(m_dono);
        m_espera->definirAviso(aviso);
        m_espera->definirTitulo(titulo);
        m_espera->definirTotal(total);
        m_espera->show();
        // Lets the wait window paint while the steps run on this thread; user input is held back,
        // so no click reaches the windows meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void waitStep() override
    {
        // Steps reported while no wait is running are ignored.
        if (m_espera)
            m_espera->avancar();
    }
    void waitFinished() override { m_espera.reset(); }
    void warning(const QString& caption, const QString& text) override { mostrar(m_dono, caption, text, Icone::Aviso); }

private:
    QWidget* m_dono;
    std::unique_ptr<TFrmAguarde> m_espera;
};

// Watches the form inside a frame (an MDI frame, or the dialog a plain form
// is shown in): once the form has closed itself, the frame (still shown, now
// empty) closes too. Esc that no control of the form took closes the frame.
class FechaMoldura : public QObject {
public:
    // Parented to the frame, so the filter is deleted together with it.
    explicit FechaMoldura(QWidget* moldura) : QObject(moldura), m_sub(moldura) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Events of the frame itself: only Esc without modifiers is consumed, and every other
        // event of the frame passes on unchanged.
        if (obj == m_sub) {
            if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape
                && static_cast<QKeyEvent*>(ev)->modifiers() == Qt::NoModifier) {
                m_sub->close();
                return true;
            }
            return false;
        }
        // A dialog's accept()/reject() hides it without a close event the
        // filter can see; a widget's close() sends one the form may refuse.
        if (ev->type() == QEvent::Close || ev->type() == QEvent::Hide) {
            // Look once the event is done with.
            QPointer<QWidget> form = qobject_cast<QWidget*>(obj);
            // The timer belongs to the frame and both pointers become null when their widgets are
            // deleted, so the check never touches a deleted frame or form. A form that refused to
            // close is still visible, so its frame stays; a minimized frame is also left open.
            QTimer::singleShot(0, m_sub, [sub = m_sub, form] {
                if (sub && form && form->isHidden() && sub->isVisible() && !sub->isMinimized())
                    sub->close();
            });
        }
        // Never consumes the form's events, so a form can still refuse its own close.
        return false;
    }

private:
    QPointer<QWidget> m_sub;
};

} // namespace

TFrmPrincipalVestra::TFrmPrincipalVestra(shell::DataModule& dm, const QString& programDir, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_programDir(programDir)
{
    setObjectName(QStringLiteral("FrmPrincipalVestra"));
    // Hides the window first and quits from a queued call, so the exit code is delivered after the
    // current handler returns.
    encerrar = [this](int code) {
        hide();
        QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
    };

    auto* central = new QWidget(this);
    auto* vl = new QVBoxLayout(central);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    setCentralWidget(central);

    // The banner goes into the central layout before the body, and m_pc must exist before hl takes
    // it, hence this order.
    montarBanner();
    montarBarraLateral();

    auto* corpo = new QWidget(central);
    auto* hl = new QHBoxLayout(corpo);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    hl->addWidget(m_pc);

    auto* direita = new QWidget(corpo);
    auto* dl = new QVBoxLayout(direita);
    dl->setContentsMargins(0, 0, 0, 0);
    // m_centro holds the welcome panel between two spacer widgets, which ajustarEspacadores sizes
    // to centre the panel.
    m_centro = new QWidget(direita);
    auto* cl = new QHBoxLayout(m_centro);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    m_pleft = new QWidget(m_centro);
    m_pleft->setObjectName(QStringLiteral("PLeft"));
    m_pright = new QWidget(m_centro);
    m_pright->setObjectName(QStringLiteral("PRight"));
    m_pcenter = new QWidget(m_centro);
    m_pcenter->setObjectName(QStringLiteral("PCenter"));
    m_pcenter->setAutoFillBackground(true);
    {
        auto* pl = new QVBoxLayout(m_pcenter);
        auto* titulo = new QLabel(QStringLiteral("SIM-AM"), m_pcenter);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setStyleSheet(QStringLiteral("color: #006666; font-size: 40pt; font-weight: bold;"));
        auto* sub = new QLabel(QStringLiteral("Vestra 2014\n   Layout Versão 2017"), m_pcenter);
        sub->setAlignment(Qt::AlignCenter);
        sub->setStyleSheet(QStringLiteral("color: #335555; font-size: 14pt;"));
        pl->addStretch(1);
        pl->addWidget(titulo);
        pl->addWidget(sub);
        pl->addStretch(2);
    }
    cl->addWidget(m_pleft);
    cl->addWidget(m_pcenter, 1);
    cl->addWidget(m_pright);
    // Hidden at start; abrirMdi and atualizarCentro swap it with m_centro so that only one of the
    // two shows.
    m_mdi = new QMdiArea(direita);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setVisible(false);
    dl->addWidget(m_centro, 1);
    dl->addWidget(m_mdi, 1);
    hl->addWidget(direita, 1);
    vl->addWidget(corpo, 1);

    montarStatus();

    // The menu receives callbacks rather than values: one returns CaminhoDB for "D", the other
    // builds the report header from the client data, which each call reads again.
    m_popLog = criarMenuLog(
        this, [this] { return m_dm.CaminhoDB(QStringLiteral("D")); },
        [this] {
            const shell::CabecalhoCliente c = shell::lerCabecalhoCliente(m_dm);
            return report::LogReportHeader{c.clnt1, c.endere, c.cgc, c.logo};
        });
    m_popLog->setObjectName(QStringLiteral("PopLog"));

    // Empty when the marker file is missing from programDir.
    setWindowTitle(legendaJanela(programDir));
    resize(1280, 800);

    registrarJanelasLeis(*this);
    registrarJanelasSequencias(*this);
    registrarJanelasConsistencia(*this);
    registrarJanelasPessoas(*this);
    registrarJanelasDiario(*this);
    registrarJanelasSeqGerencia(*this);
    registrarJanelasEnvio(*this);
    registrarJanelasFontes(*this);
    registrarJanelasBens(*this);
    registrarJanelasAjustes(*this);
}

TFrmPrincipalVestra::~TFrmPrincipalVestra() = default;

QString TFrmPrincipalVestra::legendaJanela(const QString& programDir)
{
    // The modification time of this file in the program directory is shown as the update date.
    const QFileInfo marca(QDir(programDir).filePath(QStringLiteral("vestra2014.exe")));
    if (!marca.exists())
        return QString();
    // Fixed text, then the file's date in the system locale's short format, then the build
    // information.
    return QStringLiteral("KOVA 8.0 - MÓDULO Vestra - Atualizado dia ")
           + QLocale::system().toString(marca.lastModified(), QLocale::ShortFormat) + QStringLiteral("   Versão : ")
           + shell::GetBuildInfo();
}

void TFrmPrincipalVestra::montarBanner()
{
    auto* banner = new QWidget(centralWidget());
    banner->setObjectName(QStringLiteral("Panel2"));
    banner->setAutoFillBackground(true);
    QPalette pal = banner->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    banner->setPalette(pal);
    banner->setFixedHeight(64);
    auto* hl = new QHBoxLayout(banner);
    auto* figura = new QLabel(banner);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setText(QStringLiteral("Vestra  |  SIM-AM"));
    figura->setStyleSheet(QStringLiteral("color: white; font-size: 20pt; font-weight: bold;"));
    hl->addWidget(figura);
    hl->addStretch(1);
    auto* sair = new QToolButton(banner);
    sair->setObjectName(QStringLiteral("SbSair"));
    sair->setProperty("tag", 99);
    sair->setText(QStringLiteral("Sair"));
    sair->setAutoRaise(true);
    // White on the teal banner, and still readable under the mouse.
    sair->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; font-size: 12pt; "
                                       "background: transparent; border: 1px solid transparent; padding: 2px 8px; }"
                                       "QToolButton:hover { background: #004d4d; border-color: white; }"
                                       "QToolButton:pressed { background: #003333; }"));
    hl->addWidget(sair);
    // sair() closes the MDI child first if there is one and asks before quitting only when there
    // is none.
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalVestra::sair);
    // Relies on the central widget's layout being the QVBoxLayout set in the constructor.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(banner);
}

void TFrmPrincipalVestra::montarBarraLateral()
{
    m_pc = new QTabWidget(centralWidget());
    m_pc->setObjectName(QStringLiteral("PC"));
    // Fixed at 165 pixels; the group header style is sized for this width.
    m_pc->setFixedWidth(165);
    // Builds one tab: a scroll area without horizontal scrolling that stacks the groups top to
    // bottom, with a trailing stretch so they stay at the top.
    auto montar = [this](const char* nomeAba, const QString& caption, const std::vector<DefGrupo>& grupos) {
        auto* scroll = new QScrollArea(m_pc);
        scroll->setObjectName(QString::fromLatin1(nomeAba));
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* barra = new QWidget(scroll);
        auto* lay = new QVBoxLayout(barra);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(2);
        for (const DefGrupo& g : grupos) {
            auto* grupo = new GrupoBotoes(QString::fromLatin1(g.nome), QString::fromUtf8(g.caption), barra);
            // Groups and buttons of both tabs share these maps keyed by object name; a name
            // repeated in the tables replaces the earlier entry.
            m_grupos[grupo->objectName()] = grupo;
            for (const DefBotao& b : g.botoes) {
                const QString nome = QString::fromLatin1(b.nome);
                QToolButton* tb = grupo->adicionar(nome, QString::fromUtf8(b.caption), QString::fromUtf8(b.hint));
                m_botoes[nome] = tb;
                // The name is captured by value, so each button reports its own name to clicou.
                connect(tb, &QToolButton::clicked, this, [this, nome] { clicou(nome); });
            }
            lay->addWidget(grupo);
        }
        lay->addStretch(1);
        scroll->setWidget(barra);
        m_pc->addTab(scroll, caption);
    };
    montar("TS_AM", QStringLiteral("SIM-AM"), gruposAM());
    montar("TS_PCA", QStringLiteral("SIM-PCA"), gruposPCA());
    m_pc->setCurrentIndex(0);
}

void TFrmPrincipalVestra::montarStatus()
{
    auto* sb = statusBar();
    sb->setObjectName(QStringLiteral("StsMain"));
    auto pane = [sb](const QString& nome, const QString& texto, int stretch) {
        auto* l = new QLabel(texto, sb);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::StyledPanel);
        // The stretching pane gets a minimum of 200 pixels and the fixed ones get 120; only the
        // client pane stretches.
        l->setMinimumWidth(stretch ? 200 : 120);
        sb->addPermanentWidget(l, stretch);
        return l;
    };
    m_exerc = pane(QStringLiteral("Exerc"), QStringLiteral("EXERC:"), 0);
    m_relogio = pane(QStringLiteral("RzClockStatus1"), QString(), 0);
    m_vrs = pane(QStringLiteral("vrs"), QStringLiteral("VRS: "), 0);
    m_layout = pane(QStringLiteral("RzStatusPane1"), QStringLiteral("   Layout Versão 2017"), 0);
    m_cli = pane(QStringLiteral("CLI"), QString(), 1);
    auto tique = [this] { m_relogio->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))); };
    // Called once now so the clock is not blank until the first timeout a second later.
    tique();
    auto* t = new QTimer(this);
    t->setObjectName(QStringLiteral("relogio"));
    connect(t, &QTimer::timeout, this, tique);
    t->start(1000);
}

GrupoBotoes* TFrmPrincipalVestra::grupo(const QString& nome) const
{
    auto it = m_grupos.find(nome);
    // Null for an unknown name.
    return it == m_grupos.end() ? nullptr : it->second;
}

QToolButton* TFrmPrincipalVestra::botao(const QString& nome) const
{
    auto it = m_botoes.find(nome);
    return it == m_botoes.end() ? nullptr : it->second;
}

void TFrmPrincipalVestra::registrarJanela(const QString& botao, Fabrica fabrica, bool mdi)
{
    // A second registration under the same button name replaces the first.
    m_janelas[botao] = Registro{std::move(fabrica), mdi};
}

bool TFrmPrincipalVestra::temJanela(const QString& botao) const
{
    // Goes through janelaDe, so SbEntPCA counts as having a window when SmEntidades is registered.
    return m_janelas.count(janelaDe(botao)) > 0;
}

void TFrmPrincipalVestra::emDesenvolvimento()
{
    mostrar(this, tituloAplicacao(), ui::emDesenvolvimento(), Icone::Informacao);
}

// Dispatch order: names with fixed behaviour first, then the factory registered for the button
// after janelaDe, else the in-development notice. Any std::exception thrown while building or
// showing a window goes to mostrarErro instead of leaving the slot.
void TFrmPrincipalVestra::clicou(const QString& nome)
{
    try {
        if (nome == QLatin1String("SmLogErros")) {
            QToolButton* b = botao(nome);
            // Pops up 100 pixels right of the button's left edge, just below its bottom.
            m_popLog->popup(b->mapToGlobal(QPoint(100, b->height())));
            return;
        }
        if (nome == QLatin1String("SbGeraPCA") || nome == QLatin1String("SbLogPCA")) {
            emDesenvolvimento();
            return;
        }
        if (nome == QLatin1String("SmGeraTXT")) {
            auto* w = new TFrmGeraArquivos(m_dm);
            // The sidebar is disabled while the form reports emAndamento as true and enabled again
            // when it reports false.
            connect(w, &TFrmGeraArquivos::execucao, this, [this](bool emAndamento) { m_pc->setEnabled(!emAndamento); });
            abrirMdi(w);
            return;
        }
        if (nome == QLatin1String("sbNotas")) {
            abrirModal(new TfrmCaminhoNotas(m_dm.iniPath(), this));
            return;
        }
        if (nome == QLatin1String("SbAcaoApura")) {
            // m_mexer comes from the client data at startup. Example: "2015" gives 2015 > 2014 and
            // shows the notice; "2014", or text that does not parse (0), falls through to the
            // normal lookup.
            if (m_mexer.toInt() > 2014) {
                mostrar(this, tituloAplicacao(),
                        QStringLiteral("A partir de 2015, a avalidação de metas e ações deve ser informado no módulo PPA.")
                            + QStringLiteral("\n\n")
                            + QStringLiteral("Formulário: Módulo PPA >> Menu LDO >> Evolução dos Indicadores e Ações "
                                             "(Acumulado). ")
                            + QStringLiteral("\n\n")
                            + QStringLiteral("OBS: Configurar este formulário como Tipo de Execução da LDO = \"ANUAL\". "),
                        Icone::Informacao);
                return;
            }
        }
        auto it = m_janelas.find(janelaDe(nome));
        // A registration with an empty factory counts the same as no registration.
        if (it == m_janelas.end() || !it->second.fabrica) {
            emDesenvolvimento();
            return;
        }
        QWidget* w = it->second.fabrica(*this);
        // A factory may return null to open nothing.
        if (!w)
            return;
        // Either the registration's flag or the fixed list in ehMdi can make the window an MDI
        // child.
        if (it->second.mdi || ehMdi(nome))
            abrirMdi(w);
        else
            abrirModal(w);
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
}

namespace {
// Once shown, a modal window grows to show its grids' columns and rows.
class AjustaAoMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Sizing is queued so it runs after the show completes, and the filter removes itself so
        // this happens only on the first show.
        if (ev->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(obj);
            QTimer::singleShot(0, w, [w] { ajustarAoConteudo(w); });
            obj->removeEventFilter(this);
        }
        return false;
    }
};
} // namespace

void TFrmPrincipalVestra::abrirModal(QWidget* janela)
{
    // Owns the window throughout: a dialog is deleted after exec returns, while a plain widget is
    // handed to the wrapper dialog and dies with it at the end of this function.
    std::unique_ptr<QWidget> dono(janela);
    if (auto* d = qobject_cast<QDialog*>(janela)) {
        if (!d->parentWidget())
            d->setParent(this, d->windowFlags() | Qt::Dialog);
        d->installEventFilter(new AjustaAoMostrar(d));
        d->exec();
        return;
    }
    // A plain widget is shown as a dialog of its own.
    QDialog d(this);
    auto* l = new QVBoxLayout(&d);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(dono.release());
    // The filter watches the form: when the form hides or closes itself, the wrapper dialog is
    // closed, which ends exec.
    janela->installEventFilter(new FechaMoldura(&d));
    d.setWindowTitle(janela->windowTitle());
    d.installEventFilter(new AjustaAoMostrar(&d));
    d.exec();
}

QWidget* TFrmPrincipalVestra::filhoMdi() const
{
    const auto lista = m_mdi->subWindowList();
    // abrirMdi closes the other children before adding one, so the first entry is the current
    // form.
    return lista.isEmpty() ? nullptr : lista.first()->widget();
}

bool TFrmPrincipalVestra::abrirMdi(QWidget* janela)
{
    // If an existing child refuses to close, this unique_ptr deletes the new window when false is
    // returned.
    std::unique_ptr<QWidget> nova(janela);
    m_centro->setVisible(false);
    m_pcenter->setVisible(false);
    m_mdi->setVisible(true);
    // Each child that closes is deleted at once, so it no longer appears in the sub-window list.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->close()) { // the child refused (a generation is running)
            atualizarCentro();
            return false;
        }
        delete sub;
    }
    // Updates are suspended while the child is added and maximized, so the swap paints once.
    setUpdatesEnabled(false);
    QMdiSubWindow* sub = m_mdi->addSubWindow(nova.release());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(janela->windowTitle());
    // The welcome panel returns once the last child is gone; the call is queued because the list
    // still holds the sub-window during destroyed.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &TFrmPrincipalVestra::atualizarCentro); });
    // A form that closes itself (its own "Fechar" or "Cancelar") takes its
    // frame with it; Esc closes the frame as its X does.
    auto* vigia = new FechaMoldura(sub);
    // One filter serves both the form, for its own close or hide, and the frame, for Esc.
    janela->installEventFilter(vigia);
    sub->installEventFilter(vigia);
    sub->showMaximized();
    setUpdatesEnabled(true);
    return true;
}

void TFrmPrincipalVestra::atualizarCentro()
{
    // Example: after the last child is deleted, semFilho is true, so the MDI area hides and the
    // welcome panel shows.
    const bool semFilho = m_mdi->subWindowList().isEmpty();
    m_mdi->setVisible(!semFilho);
    m_centro->setVisible(semFilho);
    m_pcenter->setVisible(semFilho);
}

void TFrmPrincipalVestra::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    // Catches an emptied MDI area whose welcome panel is still hidden; the update is queued rather
    // than done while painting.
    if (m_mdi->subWindowList().isEmpty() && !m_pcenter->isVisible())
        QTimer::singleShot(0, this, &TFrmPrincipalVestra::atualizarCentro);
}

void TFrmPrincipalVestra::ajustarEspacadores()
{
    // Centres the panel on screens wider than 1024 pixels; never negative.
    const int w = std::max(0, int(std::lround((width() - 1024) / 2.0)));
    // Example: a width of 1280 gives (1280 - 1024) / 2 = 128 pixels on each side, while a width of
    // 900 gives 0.
    m_pleft->setFixedWidth(w);
    m_pright->setFixedWidth(w);
}

void TFrmPrincipalVestra::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Recomputed on every resize so the panel stays centred.
    ajustarEspacadores();
}

void TFrmPrincipalVestra::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show schedules the startup, and it is queued so the window is already on
    // screen when it runs.
    if (!m_inicioAgendado) {
        m_inicioAgendado = true;
        QTimer::singleShot(0, this, [this] { executarInicio(); });
    }
}

bool TFrmPrincipalVestra::executarInicio()
{
    // Later calls return true at once, so the startup never runs twice.
    if (m_inicioExecutado)
        return true;
    m_inicioExecutado = true;
    try {
        // A failure here always ends the program with code 1; only the message differs: FatalError
        // brings its own caption and text, DbError is translated, and anything else goes through
        // mostrarErro.
        const shell::Cliente c = m_dm.cliente();
        m_mexer = c.mexer;
        m_cli->setText(c.clnt1);
        m_exerc->setText(QStringLiteral("EXERC:") + c.mexer);
        m_vrs->setText(QStringLiteral("VRS: ") + shell::GetBuildInfo());
    } catch (const shell::FatalError& e) {
        mostrar(this, e.caption(), e.text(), Icone::Erro);
        encerrar(1);
        return false;
    } catch (const db::DbError& e) {
        const shell::Translation t = shell::traduzirDbError(e);
        mostrar(this, t.caption, t.text, Icone::Erro);
        encerrar(1);
        return false;
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        encerrar(1);
        return false;
    }

    // Opens the first group and sets two-line captions, only after the client data has loaded.
    grupo(QStringLiteral("GrGerar"))->abrir();
    botao(QStringLiteral("SbRelacFonte"))->setText(QStringLiteral("Relacionar             \n  Fontes               "));
    botao(QStringLiteral("SbAtualizaViewliq"))->setText(QStringLiteral("  Atualizar Seq.  \n  Arquivos     "));

    try {
        // Failures in these steps are softer: a DbError ends the program only when its translation
        // asks for EndProgram, other exceptions are only shown, and true is returned in those
        // cases.
        shell::StartupSteps passos(m_dm.conexao());
        // The sequence manager refreshes the sequence-control data of the
        // installation's own entity.
        passos.atualizarGerenciaSequencias = [this] { TFrmSeqGerencia::atualizarInicio(this, m_dm); };
        // Lives while the steps run; if they throw, its wait window is destroyed with it.
        ObservadorInicio obs(this);
        passos.executar(obs);
    } catch (const db::DbError& e) {
        const shell::Translation t = shell::traduzirDbError(e);
        if (t.action != shell::ErrorAction::ShowNothing)
            mostrar(this, t.caption, t.text, iconeDe(t.icon));
        if (t.action == shell::ErrorAction::EndProgram) {
            encerrar(1);
            return false;
        }
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    return true;
}

void TFrmPrincipalVestra::sair()
{
    // Falls back to the first child when none is active.
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->subWindowList().first();
    if (sub) {
        // A refused close leaves the child and the welcome panel as they are.
        if (sub->close()) {
            delete sub;
            atualizarCentro();
        }
        return;
    }
    // The question defaults to No; only Yes closes the main window, whose closeEvent asks the
    // children to close again.
    if (perguntar(this, QStringLiteral("Atenção"), QStringLiteral("Deseja sair do Sistema?"), false))
        close();
}

void TFrmPrincipalVestra::closeEvent(QCloseEvent* e)
{
    // A child that refuses to close cancels the whole shutdown, and the children closed before it
    // stay closed.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (!sub->close()) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

} // namespace vestra::ui
