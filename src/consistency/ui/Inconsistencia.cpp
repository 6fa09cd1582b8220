/*
 * Dialog that collects an entity, a month and the modules to check, then runs
 * consistency::verificar on a worker thread. The worker builds its own DataModule from the same
 * ini path. Ponte relays the observer's check-started and module-finished reports, and the final
 * result, to the window's methods noCheck, noModulo and terminar. While a run is under way the
 * inputs, Verificar and Sair are disabled, closing is refused, and Cancelar sets the shared atomic
 * flag the worker polls. terminar joins the thread, restores the controls and shows the result's
 * messages in order.
 */
#include "consistency/ui/Inconsistencia.h"

#include "remessa/ui/GeraArquivos.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/PonteThread.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace vestra::ui {

using consistency::Mensagem;
using consistency::ResultadoModulo;
using consistency::ResultadoVerificacao;
using validation::LogModule;

namespace {

// Maps the result's icons onto the message box icons one to one, with Informacao as the fallback.
Icone icone(Mensagem::Icone i)
{
    switch (i) {
    case Mensagem::Icone::Informacao: return Icone::Informacao;
    case Mensagem::Icone::Aviso: return Icone::Aviso;
    case Mensagem::Icone::Erro: return Icone::Erro;
    }
    return Icone::Informacao;
}

// The month list as the window spells it; only the first two characters count.
const QStringList& meses()
{
    // Index 0 is the opening entry. left(2) turns every row into the code the checker expects, so
    // "08 -  Agosto" gives "08".
    static const QStringList m = {
        QStringLiteral("00 - Abertura de Exercício"), QStringLiteral("01 - Janeiro "), QStringLiteral("02 - Fevereiro"),
        QStringLiteral("03 - Março "), QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio "), QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho "), QStringLiteral("08 -  Agosto"), QStringLiteral("09 - Setembro "),
        QStringLiteral("10 - Outubro "), QStringLiteral("11 - Novembro "), QStringLiteral("12 - Dezembro"),
    };
    return m;
}

} // namespace

// Runs on the worker thread: forwards every report to the window's thread.
class TFrmInconsistencia::Ponte : public consistency::VerificacaoObserver, private PonteThread<TFrmInconsistencia> {
public:
    // The lambdas capture rotina, m and r by value, so the copies outlive the worker's locals.
    // registro is not overridden, so log records are never relayed to the window.
    explicit Ponte(TFrmInconsistencia* w) : PonteThread(w) {}
    void checkIniciado(const QString& rotina) override { enviar([w = m_w, rotina] { w->noCheck(rotina); }); }
    void moduloConcluido(const ResultadoModulo& m) override { enviar([w = m_w, m] { w->noModulo(m); }); }
    void fim(const ResultadoVerificacao& r) { enviar([w = m_w, r] { w->terminar(r); }); }
};

TFrmInconsistencia::TFrmInconsistencia(shell::DataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmInconsistencia"));
    setWindowTitle(titulo());
    montar();
}

// Raises the cancel flag and then waits, so the QThread object is deleted only after the worker
// has returned.
TFrmInconsistencia::~TFrmInconsistencia()
{
    if (m_thread) {
        if (m_cancelar)
            m_cancelar->store(true);
        m_thread->wait();
        delete m_thread;
    }
}

// The check boxes are laid out four per row: with seven boxes, i / 4 and i % 4 give a first row of
// four and a second row of three. m_caixas keys each box by its module, and verificar later reads
// the modules to check from it.
void TFrmInconsistencia::montar()
{
    auto* raiz = new QVBoxLayout(this);
    m_painel = new QWidget(this);
    auto* painel = new QVBoxLayout(m_painel);
    painel->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Entidade"), m_painel), 0, 0);
    m_cbent = new QComboBox(m_painel);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    grade->addWidget(m_cbent, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Mês de Referência"), m_painel), 1, 0);
    m_cbMes = new QComboBox(m_painel);
    m_cbMes->setObjectName(QStringLiteral("CbMes"));
    m_cbMes->addItems(meses());
    grade->addWidget(m_cbMes, 1, 1);
    painel->addLayout(grade);

    auto* grupo = new QGroupBox(QStringLiteral("Selecione os módulos a serem analisados"), m_painel);
    auto* caixas = new QGridLayout(grupo);
    struct Caixa { LogModule m; const char* nome; const char* texto; };
    const Caixa lista[] = {
        {LogModule::CAD, "CkCad", "Cadastrais"}, {LogModule::PLA, "CkPla", "Planejamento"},
        {LogModule::CON, "CkCon", "Contábil"},   {LogModule::PAT, "CkPat", "Patrimônio"},
        {LogModule::OBR, "CkObr", "Obras"},      {LogModule::LIC, "CkLic", "Licitação"},
        {LogModule::TES, "CkTes", "Tesouraria"},
    };
    int i = 0;
    for (const Caixa& c : lista) {
        auto* ck = new QCheckBox(QString::fromUtf8(c.texto), grupo);
        ck->setObjectName(QString::fromLatin1(c.nome));
        ck->setChecked(true);
        caixas->addWidget(ck, i / 4, i % 4);
        m_caixas[c.m] = ck;
        ++i;
    }
    painel->addWidget(grupo);
    raiz->addWidget(m_painel);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("Lista"));
    raiz->addWidget(m_lista);
    auto* legenda = new QHBoxLayout;
    // Index 1 means "Sem Erros" and 0 means "Erros Encontrados", the same values noModulo stores
    // on each row.
    for (int indice : {1, 0}) {
        auto* ic = new QLabel(this);
        ic->setPixmap(iconeStatus(indice).pixmap(16, 16));
        legenda->addWidget(ic);
        legenda->addWidget(new QLabel(indice == 1 ? QStringLiteral("Sem Erros") : QStringLiteral("Erros Encontrados"), this));
    }
    legenda->addStretch();
    raiz->addLayout(legenda);

    auto* botoes = new QHBoxLayout;
    m_btnVerificar = new QPushButton(QStringLiteral("&Verificar"), this);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    m_btnCancelar->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(m_btnVerificar);
    botoes->addWidget(m_btnCancelar);
    botoes->addWidget(m_btnSair);
    raiz->addLayout(botoes);
    connect(m_btnVerificar, &QPushButton::clicked, this, &TFrmInconsistencia::verificar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmInconsistencia::cancelar);
    connect(m_btnSair, &QPushButton::clicked, this, &TFrmInconsistencia::reject);
}

// The load runs through a zero-delay timer, so it starts only after the dialog has been shown.
// m_carregado limits it to the first show.
void TFrmInconsistencia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_carregado) {
        m_carregado = true;
        QTimer::singleShot(0, this, [this] { carregar(); });
    }
}

// m_empresas runs parallel to the combo rows: row i selects m_empresas[i]. Entities without a
// court code get one warning each and no row.
void TFrmInconsistencia::carregar()
{
    m_cbent->clear();
    m_empresas.clear();
    try {
        for (const shell::Entidade& e : m_dm.entidades()) {
            // An entity without court code cannot be checked: it is left out
            // and the others are still offered.
            if (e.codaudesp.trimmed().isEmpty()) {
                mostrar(this, QStringLiteral("Atenção"),
                        QStringLiteral("A entidade ") + e.nome
                            + QStringLiteral(" não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, "
                                             "Config. da Entidade!"),
                        Icone::Aviso);
                continue;
            }
            m_empresas.push_back(e.empresa);
            m_cbent->addItem(QStringLiteral("%1 - %2").arg(e.empresa, 3, 10, QLatin1Char('0')).arg(e.nome));
        }
    } catch (const std::exception& e) {
        mostrarErro(this, e);
        return;
    }
    // With no eligible entity the combo is left with no selection, and verificar then refuses to
    // start.
    m_cbent->setCurrentIndex(m_cbent->count() > 0 ? 0 : -1);
    m_cbMes->setCurrentIndex(0);
}

void TFrmInconsistencia::verificar()
{
    // Only one run at a time: the button is ignored while a thread exists.
    if (m_thread)
        return;
    const int i = m_cbent->currentIndex();
    if (i < 0 || i >= int(m_empresas.size())) {
        mostrar(this, QStringLiteral("Atenção"), QStringLiteral("Selecione uma Entidade."), Icone::Aviso);
        return;
    }
    consistency::PedidoVerificacao pedido;
    pedido.empresa = m_empresas[size_t(i)];
    pedido.mes = m_cbMes->currentText().left(2);
    for (const auto& [modulo, caixa] : m_caixas)
        if (caixa->isChecked())
            pedido.modulos.push_back(modulo);
    m_lista->clear();
    // This guard is needed because an empty module list would mean all seven modules to the
    // checker. Here it ends with the clean message and starts no thread.
    if (pedido.modulos.empty()) {
        // Nothing to check: the list stays empty and the check is clean.
        mostrar(this, QStringLiteral("Atenção"), QStringLiteral("Verificação concluída sem erros."), Icone::Informacao);
        return;
    }
    m_painel->setEnabled(false);
    m_btnVerificar->setEnabled(false);
    m_btnSair->setEnabled(false);
    m_btnCancelar->setEnabled(true);
    // The wait form is created hidden and appears on the first noCheck.
    m_aguarde = new TFrmAguarde(this);
    m_aguarde->definirTitulo(QStringLiteral("Aguarde: Verificando Inconsistências."));
    m_aguarde->definirTotal(1);

    // A new flag and bridge are made for each run. The lambda's own shared_ptr copies keep them
    // alive even after terminar resets the members.
    m_cancelar = std::make_shared<std::atomic<bool>>(false);
    m_ponte = std::make_shared<Ponte>(this);
    auto ponte = m_ponte;
    auto cancelarFlag = m_cancelar;
    const QString ini = m_dm.iniPath();
    m_thread = QThread::create([pedido, ponte, cancelarFlag, ini] {
        ResultadoVerificacao r;
        try {
            // The worker never touches m_dm and uses only this instance.
            shell::DataModule dm(ini);
            r = consistency::verificar(dm, pedido, *ponte, *cancelarFlag);
        } catch (const std::exception& e) {
            const shell::UserMessage m = shell::mensagemUsuario(e);
            r.falhou = true;
            r.mensagens.push_back({m.caption, m.text, Mensagem::Icone::Erro});
        }
        // Reached both after success and after an exception, so the window always receives
        // terminar.
        ponte->fim(r);
    });
    m_thread->setObjectName(QStringLiteral("Inconsistencias"));
    m_thread->start();
}

void TFrmInconsistencia::cancelar()
{
    if (m_cancelar)
        m_cancelar->store(true);
}

void TFrmInconsistencia::noCheck(const QString& rotina)
{
    if (!m_aguarde)
        return;
    m_aguarde->definirAviso(rotina);
    if (!m_aguarde->isVisible())
        m_aguarde->show();
}

void TFrmInconsistencia::noModulo(const ResultadoModulo& m)
{
    // The row's icon and its UserRole data use the same 0/1 encoding as the legend.
    auto* item = new QListWidgetItem(iconeStatus(m.erros ? 0 : 1), m.legenda, m_lista);
    item->setData(Qt::UserRole, m.erros ? 0 : 1);
    m_lista->setFocus();
}

// fim is the worker's last statement, so this wait returns once the lambda has finished.
void TFrmInconsistencia::terminar(const ResultadoVerificacao& r)
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_ponte.reset();
    m_cancelar.reset();
    if (m_aguarde) {
        m_aguarde->hide();
        delete m_aguarde;
    }
    m_painel->setEnabled(true);
    m_btnVerificar->setEnabled(true);
    m_btnSair->setEnabled(true);
    m_btnCancelar->setEnabled(false);
    // The messages are shown one after another in the result's order, and the signal is emitted
    // only after all of them.
    for (const Mensagem& m : r.mensagens)
        mostrar(this, m.titulo, m.texto, icone(m.icone));
    emit verificacaoTerminada();
}

// The close is ignored while a thread exists. reject below does the same, so Esc and Sair also do
// nothing during a run.
void TFrmInconsistencia::closeEvent(QCloseEvent* e)
{
    if (m_thread) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmInconsistencia::reject()
{
    if (m_thread)
        return;
    QDialog::reject();
}

} // namespace vestra::ui
