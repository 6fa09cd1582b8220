/*
 * A dialog where the user picks an entity, a month, a kind of remessa and options grouped by
 * module. It runs sequences::executar on a worker thread and shows the progress and messages of
 * the run. On first show, showEvent defers carregar, which fills the entity list and the lock
 * label. executar builds a Pedido and a Ponte, then starts a QThread that opens its own DataModule
 * from the ini path. Ponte forwards each observer call to the window's thread, and
 * terminarExecucao joins the thread, removes the wait window and shows the collected messages.
 * While m_thread is set, executar, reject and closeEvent refuse, so only one run exists and the
 * window stays open until it ends.
 */
#include "sequences/ui/AtualizaViewliq.h"
#include "shell/ui/PonteThread.h"

#include "maintenance/ui/TFrmMovimentosPPA.h"
#include "remessa/ui/GeraArquivos.h"
#include "sequences/JanelaSequencias.h"
#include "sequences/ui/RelAjuda.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Aguarde.h"
#include "shell/ui/Mensagens.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace vestra::ui {

using sequences::Mensagem;
using sequences::Opcao;
using sequences::OpcaoInfo;
using sequences::ResultadoOpcao;
using sequences::Resumo;

namespace {

// One group box: its title and the option ids it holds, in display order.
struct Modulo {
    const char* titulo;
    std::vector<Opcao> opcoes;
};

// The option boxes grouped by module, in the order the window lists them.
const std::vector<Modulo>& modulos()
{
    static const std::vector<Modulo> m = {
        {" MÓDULO CONTÁBIL ",
         {Opcao::Liquidacao, Opcao::EmpenhosAN, Opcao::Pagamentos, Opcao::LiquidacaoAN, Opcao::PagamentosAN, Opcao::Diario,
          Opcao::MovReal, Opcao::DepRestitu, Opcao::TransfRepasse, Opcao::TransfEstorno, Opcao::AditConv, Opcao::BaixaDivida,
          Opcao::BaixaDividaEst, Opcao::ViewliqQuant, Opcao::ViewliqQuantEst, Opcao::DepRestituEst, Opcao::DocFiscalEst}},
        {" MÓDULO PLANEJAMENTO/ORÇAMENTO ", {Opcao::Indicador, Opcao::Acao, Opcao::Acao_NCorr, Opcao::MovimentoProgr}},
        {" MÓDULO TESOURARIA ",
         {Opcao::Diario_Caixa, Opcao::Diario_Banco, Opcao::Diario_BancoEst, Opcao::Diario_CaixaEst, Opcao::Conciliacao}},
        {" MÓDULO OBRAS ", {Opcao::Intervencao}},
        {" MÓDULO PATRIMÔNIO ", {Opcao::MovBem, Opcao::BemEmpenhoEst}},
        {" MÓDULO CADASTROS", {Opcao::Autoriz}},
        {" MÓDULO CONTROLE INTERNO ", {Opcao::ConsComb}},
        {" MÓDULO TRIBUTÁRIO", {Opcao::DiarioArrec, Opcao::DiarioArrecEst}},
    };
    return m;
}

// The return after the switch covers values outside the enumerators.
Icone icone(Mensagem::Icone i)
{
    switch (i) {
    case Mensagem::Icone::Informacao:
        return Icone::Informacao;
    case Mensagem::Icone::Aviso:
        return Icone::Aviso;
    case Mensagem::Icone::Erro:
        return Icone::Erro;
    }
    return Icone::Informacao;
}

} // namespace

// ---- the bridge from the worker thread -------------------------------------------

// Runs on the worker thread: forwards every report to the window's thread.
class TFrmAtualizaViewliq::Ponte : public sequences::SequenciasObserver, private PonteThread<TFrmAtualizaViewliq> {
public:
    // The optional hook is called on the worker thread for each option that starts; it is not
    // forwarded.
    Ponte(TFrmAtualizaViewliq* w, std::function<void(const OpcaoInfo&)> gancho) : PonteThread(w), m_gancho(std::move(gancho)) {}
    void opcaoIniciada(const OpcaoInfo& o) override
    {
        m_relogio.invalidate();
        // The legend is copied into the lambda because the lambda runs later on the window's
        // thread, after this call has returned.
        enviar([w = m_w, t = o.legenda] { w->noOpcaoIniciada(t); });
        if (m_gancho)
            m_gancho(o);
    }
    void progresso(qint64 feitos, qint64 total) override
    {
        // progressoAgora filters the reports, so not every progress call reaches the window.
        if (progressoAgora(feitos, total))
            enviar([w = m_w, feitos, total] { w->noProgresso(feitos, total); });
    }
    void opcaoConcluida(const ResultadoOpcao& r) override { enviar([w = m_w, r] { w->noOpcaoConcluida(r); }); }
    void mensagem(const Mensagem& m) override { enviar([w = m_w, m] { w->noMensagem(m); }); }
    void sqlMemo(const QString& t) override { enviar([w = m_w, t] { w->noSql(t); }); }
    // Not an override: the thread body calls it exactly once, after executar returns or throws.
    void fim(const Resumo& r) { enviar([w = m_w, r] { w->terminarExecucao(r); }); }

private:
    std::function<void(const OpcaoInfo&)> m_gancho;
};

// ---- the window ------------------------------------------------------------------

TFrmAtualizaViewliq::TFrmAtualizaViewliq(shell::DataModule& dm, QWidget* parent, const QString& programDir)
    : QDialog(parent), m_dm(dm), m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    setObjectName(QStringLiteral("FrmAtualizaViewliq"));
    setWindowTitle(titulo());
    montar();
}

// Waits for a running worker before deleting the QThread, since Qt does not allow destroying a
// running thread.
TFrmAtualizaViewliq::~TFrmAtualizaViewliq()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void TFrmAtualizaViewliq::montar()
{
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("paginas"));
    m_painel = new QWidget;
    m_painel->setObjectName(QStringLiteral("TabAtualizacao"));
    m_paginas->addTab(m_painel, QStringLiteral("Atualização"));
    auto* sql = new QWidget;
    sql->setObjectName(QStringLiteral("TabSQL"));
    m_memo = new QPlainTextEdit(sql);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* laySql = new QVBoxLayout(sql);
    laySql->addWidget(m_memo);
    m_paginas->addTab(sql, QStringLiteral("SQL"));
    // The tab bar stays hidden; carregar shows it, exposing the SQL tab, only in diagnostic mode.
    m_paginas->tabBar()->setVisible(false);

    // Entity, month and kind of remessa.
    m_cbent = new QComboBox;
    m_cbent->setObjectName(QStringLiteral("cbent"));
    m_cbMes = new QComboBox;
    m_cbMes->setObjectName(QStringLiteral("CbMes"));
    // The item order matters: executar sends the first two characters, and remessaAlterada selects
    // indexes 0 and 11 as January and December.
    m_cbMes->addItems(TFrmGeraArquivos::itensMes());
    m_lblTrava = new QLabel;
    m_lblTrava->setObjectName(QStringLiteral("LblTravaDiario"));
    QFont negrito = m_lblTrava->font();
    negrito.setBold(true);
    m_lblTrava->setFont(negrito);
    m_lblTrava->setStyleSheet(QStringLiteral("color: maroon;"));

    auto* grRemessa = new QGroupBox(QStringLiteral("Selecione a Remessa para Atualização de Sequências"));
    grRemessa->setObjectName(QStringLiteral("GrRemessa"));
    m_ckMensal = new QRadioButton(QStringLiteral("Remessa Mensal"));
    m_ckMensal->setObjectName(QStringLiteral("CkMensal"));
    m_ckAbertura = new QRadioButton(QStringLiteral("Abertura de Exercício"));
    m_ckAbertura->setObjectName(QStringLiteral("CkAbertura"));
    m_ckEncerramento = new QRadioButton(QStringLiteral("Encerramento de Exercício"));
    m_ckEncerramento->setObjectName(QStringLiteral("CkEncerramento"));
    m_ckMensal->setChecked(true);
    auto* layRemessa = new QHBoxLayout(grRemessa);
    layRemessa->addWidget(m_ckMensal);
    layRemessa->addWidget(m_ckAbertura);
    layRemessa->addWidget(m_ckEncerramento);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Entidade")), 0, 0);
    topo->addWidget(m_cbent, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Mês")), 1, 0);
    topo->addWidget(m_cbMes, 1, 1);
    topo->addWidget(m_lblTrava, 1, 2);
    topo->setColumnStretch(1, 1);

    // Options by module.
    auto* grade = new QGridLayout;
    int i = 0;
    for (const Modulo& m : modulos()) {
        auto* gb = new QGroupBox(QString::fromUtf8(m.titulo));
        auto* lay = new QVBoxLayout(gb);
        for (Opcao id : m.opcoes) {
            const OpcaoInfo& o = sequences::info(id);
            QString rotulo = o.rotulo;
            // Carriage returns in labels become newlines, so multi-line labels wrap inside the
            // check box.
            rotulo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            auto* ck = new QCheckBox(rotulo, gb);
            ck->setObjectName(o.checkBox);
            lay->addWidget(ck);
            // Every later read or write of the selection goes through this map from option id to
            // box.
            m_opcoes[id] = ck;
        }
        lay->addStretch();
        // The accounting module takes the first column on its own.
        if (i == 0)
            grade->addWidget(gb, 0, 0, 4, 1);
        else
            grade->addWidget(gb, (i - 1) % 4, 1 + (i - 1) / 4);
        ++i;
    }

    m_ckTodos = new QCheckBox(QStringLiteral("Todos"));
    m_ckTodos->setObjectName(QStringLiteral("CkTodos"));
    m_btnOk = new QPushButton(QStringLiteral("&Executar"));
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Sair"));
    m_btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    m_btnAjuda = new QPushButton(QStringLiteral("Ajuda"));
    m_btnAjuda->setObjectName(QStringLiteral("BtnAjuda"));
    m_btnMovPPA = new QPushButton(QStringLiteral("Mov. PPA"));
    m_btnMovPPA->setObjectName(QStringLiteral("BtnMovPPA"));
    m_btnMovPPA->setVisible(false);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_ckTodos);
    rodape->addStretch();
    rodape->addWidget(m_btnMovPPA);
    rodape->addWidget(m_btnAjuda);
    rodape->addWidget(m_btnOk);
    rodape->addWidget(m_btnCancel);

    auto* layPainel = new QVBoxLayout(m_painel);
    layPainel->addLayout(topo);
    layPainel->addWidget(grRemessa);
    layPainel->addLayout(grade, 1);
    layPainel->addLayout(rodape);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_paginas);

    connect(m_cbent, &QComboBox::currentIndexChanged, this, [this] { PREENCHE_TRAVA(); });
    // toggled fires for the button turning off and for the one turning on. Only the one turning on
    // acts, so remessaAlterada runs once per change.
    connect(m_ckMensal, &QRadioButton::toggled, this, [this](bool sim) { if (sim) remessaAlterada(); });
    connect(m_ckAbertura, &QRadioButton::toggled, this, [this](bool sim) { if (sim) remessaAlterada(); });
    connect(m_ckEncerramento, &QRadioButton::toggled, this, [this](bool sim) { if (sim) remessaAlterada(); });
    connect(m_ckTodos, &QCheckBox::clicked, this,
            [this](bool sim) { MARCAR_CHECK(sim ? QStringLiteral("MARCAR") : QString()); });
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmAtualizaViewliq::executar);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmAtualizaViewliq::reject);
    connect(m_btnAjuda, &QPushButton::clicked, this, &TFrmAtualizaViewliq::ajuda);
    connect(m_btnMovPPA, &QPushButton::clicked, this, [this] {
        TFrmMovimentosPPA movimentos(m_dm, this);
        movimentos.exec();
    });
}

QCheckBox* TFrmAtualizaViewliq::opcao(Opcao id) const
{
    const auto it = m_opcoes.find(id);
    // Returns null for an id not placed in any module.
    return it == m_opcoes.end() ? nullptr : it->second;
}

std::set<Opcao> TFrmAtualizaViewliq::marcadas() const
{
    std::set<Opcao> r;
    for (const auto& [id, ck] : m_opcoes)
        if (ck->isChecked())
            r.insert(id);
    return r;
}

void TFrmAtualizaViewliq::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag makes the load happen only on the first show, not each time the window reappears.
    if (!m_carregado) {
        m_carregado = true;
        // After the window is on screen, so that its boxes and the warning
        // report come above it.
        QTimer::singleShot(0, this, [this] { carregar(); });
    }
}

void TFrmAtualizaViewliq::carregar()
{
    m_paginas->tabBar()->setVisible(false);
    m_paginas->setCurrentIndex(0);
    // Signals are blocked while the list refills, so PREENCHE_TRAVA does not run for each added
    // item; it is called once afterwards.
    m_cbent->blockSignals(true);
    m_cbent->clear();
    m_empresas.clear();
    try {
        // Read once here and reused by PREENCHE_TRAVA for every entity change.
        m_mexer = m_dm.cliente().mexer.trimmed();
        for (const shell::Entidade& e : m_dm.entidades()) {
            // An entity without court code cannot be numbered: it is left out
            // of the list, and the others are still offered.
            if (e.codaudesp.trimmed().isEmpty()) {
                mostrar(this, QStringLiteral("Atenção"),
                        QStringLiteral("A entidade ") + e.nome
                            + QStringLiteral(" não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, "
                                             "Config. da Entidade!"),
                        Icone::Aviso);
                continue;
            }
            // m_empresas runs parallel to the combo items, so combo index i stands for
            // m_empresas[i].
            m_empresas.push_back(e.empresa);
            // Entity 7 named "Prefeitura" shows as "007 - Prefeitura".
            m_cbent->addItem(QStringLiteral("%1 - %2").arg(e.empresa, 3, 10, QLatin1Char('0')).arg(e.nome));
        }
    } catch (const std::exception& e) {
        // On failure the list may be partial, and neither the lock label nor diagnostic mode is
        // refreshed.
        m_cbent->blockSignals(false);
        mostrarErro(this, e);
        return;
    }
    m_cbent->setCurrentIndex(m_cbent->count() > 0 ? 0 : -1);
    m_cbent->blockSignals(false);
    PREENCHE_TRAVA();
    const QString debug = QStringLiteral("tce_debug.config");
    // Diagnostic mode is on when either config file exists; it then reveals the SQL tab.
    m_diagnostico = QFileInfo::exists(QDir(m_programDir).filePath(debug))
                    || QFileInfo::exists(QStringLiteral("C:\\DRAVONI\\KOVA_8\\tce_debug.config"));
    m_paginas->tabBar()->setVisible(m_diagnostico);
    // The report opens only when the check returns rows.
    VERIFICA_RATEIO_PAGAMENTO_DESCONTO();
}

int TFrmAtualizaViewliq::empresaEscolhida() const
{
    const int i = m_cbent->currentIndex();
    // No selection, or an index beyond m_empresas, gives 0, which PREENCHE_TRAVA treats as no
    // entity.
    return i >= 0 && i < int(m_empresas.size()) ? m_empresas[size_t(i)] : 0;
}

void TFrmAtualizaViewliq::PREENCHE_TRAVA()
{
    const int empresa = empresaEscolhida();
    if (empresa == 0) {
        m_lblTrava->clear();
        return;
    }
    try {
        m_lblTrava->setText(sequences::PREENCHE_TRAVA(m_dm.conexao(), empresa, m_mexer));
    } catch (const std::exception& e) {
        m_lblTrava->clear();
        mostrarErro(this, e);
    }
}

void TFrmAtualizaViewliq::VERIFICA_RATEIO_PAGAMENTO_DESCONTO()
{
    try {
        const auto linhas = sequences::VERIFICA_RATEIO_PAGAMENTO_DESCONTO(m_dm.conexao());
        if (!linhas.empty())
            abrirRelatorio(sequences::relatorioRateioDesconto(linhas));
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
}

void TFrmAtualizaViewliq::ajuda()
{
    abrirRelatorio(sequences::ajudaAtualizaViewliq());
}

void TFrmAtualizaViewliq::abrirRelatorio(const sequences::RelatorioAjuda& r)
{
    // Modal to this window only: the window stays where it was underneath.
    auto* rel = new TFrmRelAjuda(r.titulo, r.linhas, this);
    rel->setAttribute(Qt::WA_DeleteOnClose);
    // open() makes it window-modal without blocking here, and WA_DeleteOnClose frees it when it
    // closes.
    rel->open();
}

void TFrmAtualizaViewliq::MARCAR_CHECK(const QString& marcar)
{
    // Any string other than "MARCAR", including an empty one, unchecks every option.
    const bool sim = marcar == QLatin1String("MARCAR");
    for (const auto& [id, ck] : m_opcoes)
        ck->setChecked(sim);
    m_ckTodos->setChecked(sim);
}

void TFrmAtualizaViewliq::remessaAlterada()
{
    if (m_ckMensal->isChecked()) {
        m_cbMes->setEnabled(true);
        m_ckTodos->setEnabled(true);
        return;
    }
    // The opening and closing remessas number the diary of January or
    // December only: every other option is cleared, whatever "Todos" held.
    m_cbMes->setCurrentIndex(m_ckAbertura->isChecked() ? 0 : 11);
    m_cbMes->setEnabled(false);
    MARCAR_CHECK(QString());
    m_ckTodos->setEnabled(false);
    // Diario is in the accounting module, so it is always in the map.
    m_opcoes.at(Opcao::Diario)->setChecked(true);
}

void TFrmAtualizaViewliq::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+F10 toggles the hidden button. Other keys go to QDialog, whose Esc calls reject, and
    // reject refuses during a run.
    if (e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ControlModifier)) {
        m_btnMovPPA->setVisible(!m_btnMovPPA->isVisible());
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmAtualizaViewliq::habilitarPainel(bool sim)
{
    m_painel->setEnabled(sim);
    if (sim) {
        // The month list and "Todos" stay as the kind of remessa leaves them.
        const bool mensal = m_ckMensal->isChecked();
        m_cbMes->setEnabled(mensal);
        m_ckTodos->setEnabled(mensal);
    }
}

void TFrmAtualizaViewliq::executar()
{
    // A second click while a run is in progress is ignored.
    if (m_thread)
        return;
    sequences::Pedido pedido;
    pedido.empresa = empresaEscolhida();
    // The two-digit month, for example "03".
    pedido.mes = m_cbMes->currentText().left(2);
    pedido.remessa = m_ckAbertura->isChecked()       ? sequences::Remessa::Abertura
                     : m_ckEncerramento->isChecked() ? sequences::Remessa::Encerramento
                                                     : sequences::Remessa::Mensal;
    pedido.selecionadas = marcadas();

    m_memo->clear();
    m_mensagens.clear();
    m_naoDisponiveis.clear();
    habilitarPainel(false);

    m_aguarde = new TFrmAguarde(this);
    m_aguarde->definirTitulo(tituloAguarde());
    // The total stays 1 until the first option reports.
    m_aguarde->definirTotal(1);

    // The shared pointer is also captured by the thread's lambda, so the Ponte lives until the
    // thread exits, even after m_ponte is reset.
    m_ponte = std::make_shared<Ponte>(this, ganchoOpcaoIniciada);
    auto ponte = m_ponte;
    const QString ini = m_dm.iniPath();
    // pedido and ini are copied into the lambda. The worker opens its own DataModule rather than
    // using m_dm, so no connection is shared between threads.
    m_thread = QThread::create([pedido, ponte, ini] {
        Resumo r;
        try {
            shell::DataModule dm(ini);
            r = sequences::executar(dm, pedido, *ponte);
        } catch (const std::exception& e) {
            const shell::UserMessage m = shell::mensagemUsuario(e);
            r.recusado = true;
            r.Erros = 1;
            r.mensagemFinal = {m.caption, m.text, Mensagem::Icone::Erro};
            ponte->mensagem(r.mensagemFinal);
        }
        // fim is posted on both paths, so terminarExecucao runs once per run.
        ponte->fim(r);
    });
    m_thread->setObjectName(QStringLiteral("AtualizaSequencias"));
    m_thread->start();
}

void TFrmAtualizaViewliq::noOpcaoIniciada(const QString& legenda)
{
    // Reports arriving after the wait window is gone are dropped.
    if (!m_aguarde)
        return;
    m_aguarde->definirAviso(legenda);
    m_aguarde->definirTotal(1);
    if (!m_aguarde->isVisible())
        m_aguarde->show();
}

void TFrmAtualizaViewliq::noProgresso(qint64 feitos, qint64 total)
{
    if (!m_aguarde)
        return;
    QProgressBar* p = m_aguarde->progresso();
    // The bar counts in int: very long months are scaled down.
    const qint64 escala = total > 1000000 ? total / 1000000 + 1 : 1;
    p->setRange(0, int(qMax<qint64>(1, total / escala)));
    p->setValue(int(qMin(feitos, total) / escala));
}

void TFrmAtualizaViewliq::noOpcaoConcluida(const ResultadoOpcao& r)
{
    // Labels of options this version does not implement are collected for the warning at the end.
    if (r.status == sequences::StatusOpcao::NaoImplementada)
        m_naoDisponiveis << sequences::info(r.opcao).rotulo;
}

void TFrmAtualizaViewliq::noMensagem(const Mensagem& m)
{
    // Every message of a run ends it; they are shown once the wait window is
    // gone, in the order they came.
    m_mensagens.push_back(m);
}

void TFrmAtualizaViewliq::noSql(const QString& texto)
{
    m_memo->appendPlainText(texto);
}

void TFrmAtualizaViewliq::terminarExecucao(const Resumo& resumo)
{
    if (m_thread) {
        // fim is the thread's last action, so this join returns promptly.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_ponte.reset();
    if (m_aguarde) {
        m_aguarde->hide();
        delete m_aguarde;
    }
    habilitarPainel(true);

    std::vector<Mensagem> mensagens = std::move(m_mensagens);
    m_mensagens.clear();
    // The final message is added unless it is empty or repeats the text of the last collected
    // message.
    if (!resumo.mensagemFinal.texto.isEmpty()
        && (mensagens.empty() || mensagens.back().texto != resumo.mensagemFinal.texto))
        mensagens.push_back(resumo.mensagemFinal);
    // Options that rebuild event tables not built by this version are told
    // before the closing message, so that a success is never read as covering them.
    if (!resumo.recusado && !m_naoDisponiveis.isEmpty()) {
        const Mensagem aviso{QStringLiteral("Aviso"), avisoNaoDisponiveis() + QStringLiteral("\n\n") + m_naoDisponiveis.join(QLatin1Char('\n')),
                             Mensagem::Icone::Aviso};
        // The warning goes before the last message, so the closing message stays last. An empty
        // list simply gets the warning.
        mensagens.insert(mensagens.empty() ? mensagens.end() : mensagens.end() - 1, aviso);
    }
    for (const Mensagem& m : mensagens)
        mostrar(this, m.titulo, m.texto, icone(m.icone));
    // Emitted only after every message has been passed to mostrar.
    emit execucaoTerminada();
}

void TFrmAtualizaViewliq::closeEvent(QCloseEvent* e)
{
    if (m_thread) {
        // Closing is refused while the worker runs, since the Ponte still posts to this window.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmAtualizaViewliq::reject()
{
    if (m_thread)
        return;
    QDialog::reject();
}

} // namespace vestra::ui
