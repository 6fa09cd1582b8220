/*
 * Dialog that runs the daily package and shows how each step came out. montar builds the entity,
 * date, folder and package fields, the file tree taken from daily::arvoreDiario and the status
 * list, and FormShow fills them after the first show. BtnOkClick turns the fields into a
 * PedidoDiario, disables the controls and runs daily::gerarDiario on a QThread. The Ponte observer
 * forwards file starts, SQL text and the final summary to the window's thread, where terminar
 * joins the thread, lists each step's state and enables the controls again. While a thread exists,
 * new runs, close and reject are refused, and the destructor raises the cancel flag and waits for
 * the thread.
 */
#include "daily/ui/EmpenhosWeb.h"

#include "remessa/ui/ConferenciaLeiaute.h"
#include "remessa/ui/GeraArquivos.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/PonteThread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vestra::ui {

using daily::EstadoPasso;
using remessa::RunMessage;

namespace {

// Values outside the cases fall back to Informacao.
Icone icone(RunMessage::Icon i)
{
    switch (i) {
    case RunMessage::Icon::Information: return Icone::Informacao;
    case RunMessage::Icon::Warning: return Icone::Aviso;
    case RunMessage::Icon::Error: return Icone::Erro;
    }
    return Icone::Informacao;
}

// Status icons of the list, as the legend shows them.
int indiceIcone(EstadoPasso e)
{
    switch (e) {
    case EstadoPasso::Gerado: return 1;
    case EstadoPasso::ComErros: return 0;
    case EstadoPasso::NaoGerado: break;
    }
    return 4;
}

// A date box that takes a date typed whole at the first try: entering the box
// (by the keyboard or a click) starts the typing at the day, and a slash typed
// right after a part filled up (which already moved on to the next part) is
// not taken as a second move.
class CaixaData : public QDateEdit {
public:
    explicit CaixaData(QWidget* parent) : QDateEdit(parent) {}

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QDateEdit::focusInEvent(e);
        // Reset on entry so a slash typed first in the box is not swallowed.
        m_avancou = false;
        // Focus coming back from the calendar popup or from activating the window keeps the
        // section that was already selected.
        if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
            return;
        // After the click that brought the focus has placed the cursor.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                setSelectedSection(QDateTimeEdit::DaySection);
        });
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Swallows one slash after an automatic move: typing "25" already jumps to the month, so
        // the "/" that follows must not jump again to the year.
        if (m_avancou && e->key() == Qt::Key_Slash) {
            m_avancou = false;
            e->accept();
            return;
        }
        const Section antes = currentSection();
        QDateEdit::keyPressEvent(e);
        // Set only when a digit key moved the cursor to another section.
        m_avancou = !e->text().isEmpty() && e->text().at(0).isDigit() && currentSection() != antes;
    }

private:
    bool m_avancou = false;
};

} // namespace

// Runs on the worker thread: every report goes to the window's thread.
class TFrmEmpenhosWeb::Ponte : public remessa::RunObserver, private PonteThread<TFrmEmpenhosWeb> {
public:
    explicit Ponte(TFrmEmpenhosWeb* w) : PonteThread(w) {}
    void fileStarted(const remessa::FileRow& row) override { enviar([w = m_w, row] { w->noArquivo(row); }); }
    void sqlText(const QString& text) override { enviar([w = m_w, text] { w->noSql(text); }); }
    // Not an observer method; the thread lambda calls it once, after gerarDiario returns.
    void fim(const daily::ResumoDiario& r) { enviar([w = m_w, r] { w->terminar(r); }); }
};

TFrmEmpenhosWeb::TFrmEmpenhosWeb(shell::DataModule& dm, QWidget* parent, const QString& programDir)
    : QDialog(parent), m_dm(dm), m_programDir(programDir)
{
    setObjectName(QStringLiteral("FrmEmpenhosWeb"));
    setWindowTitle(QStringLiteral("SIM-AM - MOVIMENTO DIÁRIO"));
    montar();
}

TFrmEmpenhosWeb::~TFrmEmpenhosWeb()
{
    // Raises the cancel flag and blocks until the worker ends; the worker checks the flag between
    // rows and lines.
    if (m_thread) {
        if (m_cancelar)
            m_cancelar->store(true);
        m_thread->wait();
        delete m_thread;
    }
}

void TFrmEmpenhosWeb::montar()
{
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("SIM-AM - MOVIMENTO DIÁRIO"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    raiz->addWidget(titulo);
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageGeral"));
    auto* gerar = new QWidget(m_paginas);
    gerar->setObjectName(QStringLiteral("TsGerar"));
    auto* layout = new QVBoxLayout(gerar);
    m_painel = new QWidget(gerar);
    auto* grade = new QGridLayout(m_painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Entidade"), m_painel), 0, 0);
    m_cbent = new QComboBox(m_painel);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    grade->addWidget(m_cbent, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial"), m_painel), 1, 0);
    m_ini = new CaixaData(m_painel);
    m_ini->setObjectName(QStringLiteral("INI"));
    m_ini->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_ini->setCalendarPopup(true);
    grade->addWidget(m_ini, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final"), m_painel), 1, 2);
    m_fim = new CaixaData(m_painel);
    m_fim->setObjectName(QStringLiteral("FIM"));
    m_fim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_fim->setCalendarPopup(true);
    grade->addWidget(m_fim, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Pasta onde os arquivos serão salvos"), m_painel), 2, 0);
    m_edPasta = new QLineEdit(m_painel);
    m_edPasta->setObjectName(QStringLiteral("EdPasta"));
    grade->addWidget(m_edPasta, 2, 1, 1, 2);
    auto* pasta = new QPushButton(QStringLiteral("..."), m_painel);
    pasta->setObjectName(QStringLiteral("RzBitBtn1"));
    grade->addWidget(pasta, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Pacote Diário"), m_painel), 3, 0);
    m_cbTipo = new QComboBox(m_painel);
    m_cbTipo->setObjectName(QStringLiteral("CbTipo"));
    m_cbTipo->addItems({QStringLiteral("ENVIO NORMAL"), QStringLiteral("REENVIO DE LICITAÇÃO")});
    grade->addWidget(m_cbTipo, 3, 1, 1, 3);
    layout->addWidget(m_painel);

    m_tree = new QTreeWidget(gerar);
    m_tree->setObjectName(QStringLiteral("CkXML"));
    m_tree->setHeaderLabel(QStringLiteral("Selecione os arquivos a serem gerados"));
    QTreeWidgetItem* modulo = nullptr;
    for (const daily::NoDiario& n : daily::arvoreDiario()) {
        // The tree is built from a flat list: a module node starts a top-level item and the nodes
        // after it become its children.
        auto* item = n.modulo ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(modulo);
        if (n.modulo)
            modulo = item;
        item->setText(0, n.texto());
        // The node name stored here is what BtnOkClick sends as unchecked. Every node starts
        // checked, and parent and child checks are independent because no auto-tristate flag is
        // set.
        item->setData(0, Qt::UserRole, n.nome);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        m_nos.push_back(item);
    }
    m_tree->expandAll();
    layout->addWidget(m_tree);

    m_lista = new QListWidget(gerar);
    m_lista->setObjectName(QStringLiteral("Lista"));
    layout->addWidget(m_lista);
    auto* legenda = new QHBoxLayout;
    // Legend order: success, errors, not generated, with the same indices that indiceIcone
    // returns.
    for (int indice : {1, 0, 4}) {
        auto* ic = new QLabel(gerar);
        ic->setPixmap(iconeStatus(indice).pixmap(16, 16));
        legenda->addWidget(ic);
        legenda->addWidget(new QLabel(indice == 1   ? QStringLiteral("Gerado com Sucesso")
                                      : indice == 0 ? QStringLiteral("Erros Encontrados")
                                                    : QStringLiteral("Não Gerado"),
                                      gerar));
    }
    legenda->addStretch();
    layout->addLayout(legenda);
    m_paginas->addTab(gerar, QStringLiteral("Gerador"));

    auto* sql = new QWidget(m_paginas);
    sql->setObjectName(QStringLiteral("TsMemo"));
    auto* sqlLayout = new QVBoxLayout(sql);
    m_memo = new QPlainTextEdit(sql);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    sqlLayout->addWidget(m_memo);
    m_paginas->addTab(sql, QStringLiteral("SQL"));
    raiz->addWidget(m_paginas);

    auto* botoes = new QHBoxLayout;
    m_btnOk = new QPushButton(QStringLiteral("&Gerar Arquivos"), this);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    m_btnLeiaute = new QPushButton(QStringLiteral("Conferir &Leiaute"), this);
    m_btnLeiaute->setObjectName(QStringLiteral("BtnConferirLeiaute"));
    m_btnLeiaute->setToolTip(QStringLiteral("Confere cada linha dos arquivos da última geração com o leiaute do TCE."));
    // Stays disabled until a run ends with a usable folder; see terminar.
    m_btnLeiaute->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(m_btnLeiaute);
    botoes->addWidget(m_btnOk);
    botoes->addWidget(m_btnCancel);
    raiz->addLayout(botoes);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmEmpenhosWeb::BtnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmEmpenhosWeb::reject);
    connect(pasta, &QPushButton::clicked, this, &TFrmEmpenhosWeb::escolherPasta);
    connect(m_btnLeiaute, &QPushButton::clicked, this, [this] {
        // Works only when no run is in progress and the last run left a folder.
        if (!m_thread && !m_pastaGerada.isEmpty())
            remessa::conferirLeiaute(m_pastaGerada, daily::layoutsDiarios(), this);
    });
}

void TFrmEmpenhosWeb::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_carregado makes FormShow run once, deferred so the dialog is on screen before any message
    // box opens.
    if (!m_carregado) {
        m_carregado = true;
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFrmEmpenhosWeb::FormShow()
{
    // The tab bar stays hidden until the diagnostics check below decides whether to show it.
    m_paginas->tabBar()->setVisible(false);
    try {
        for (const RunMessage& m : daily::avisosAbertura(m_dm.iniPath()))
            mostrar(this, m.caption, m.text, icone(m.icon));
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    // Today, within the exercise: a workstation opening an earlier exercise
    // starts on the same day and month of that year rather than outside it.
    QDate dia = QDate::currentDate();
    try {
        // The year comes from mexer; the day is clamped to that month's length, e.g. today
        // 29/02/2024 with exercise 2023 gives 28/02/2023.
        const int exercicio = m_dm.cliente().mexer.trimmed().left(4).toInt();
        if (exercicio > 0 && exercicio != dia.year())
            dia = QDate(exercicio, dia.month(), std::min(dia.day(), QDate(exercicio, dia.month(), 1).daysInMonth()));
    } catch (const std::exception&) {
        // No exercise to read: today stands (the error shows when generating).
    }
    m_ini->setDate(dia);
    m_fim->setDate(dia);
    m_edPasta->setText(daily::pastaPadrao(m_dm.iniPath()));
    m_cbent->clear();
    m_empresas.clear();
    try {
        // Every entity is listed; one without court code is refused when the
        // package is asked for it.
        for (const shell::Entidade& e : m_dm.entidades()) {
            if (e.codaudesp.trimmed().isEmpty())
                mostrar(this, QStringLiteral("Atenção"),
                        QStringLiteral("A entidade ") + e.nome
                            + QStringLiteral(" não possui código do TCE informado em seu cadastro. \n Verifique em Parâmetros, "
                                             "Config. da Entidade!"),
                        Icone::Aviso);
            // m_empresas follows the combo's order, so a combo index picks the entity code in
            // BtnOkClick.
            m_empresas.push_back(e.empresa);
            // Entity code padded to three digits, e.g. 7 gives "007 - NAME".
            m_cbent->addItem(QStringLiteral("%1 - %2").arg(e.empresa, 3, 10, QLatin1Char('0')).arg(e.nome.toUpper()));
        }
    } catch (const std::exception& e) {
        mostrarErro(this, e);
    }
    m_cbent->setCurrentIndex(m_cbent->count() > 0 ? 0 : -1);
    // The SQL tab is shown only when a diagnostics config file exists in the program folder or at
    // a fixed path.
    const bool diagnostico = QFileInfo::exists(QDir(m_programDir).filePath(QStringLiteral("tce_debug.config")))
        || QFileInfo::exists(QStringLiteral("C:\\DRAVONI\\KOVA_8\\tce_debug.config"));
    m_paginas->tabBar()->setVisible(diagnostico);
    m_paginas->setCurrentIndex(0);
}

void TFrmEmpenhosWeb::escolherPasta()
{
    const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta"), m_edPasta->text());
    // A trailing separator is added to the chosen folder.
    if (!d.isEmpty())
        m_edPasta->setText(QDir::toNativeSeparators(d) + QDir::separator());
}

void TFrmEmpenhosWeb::BtnOkClick()
{
    // Only one run at a time.
    if (m_thread)
        return;
    const int i = m_cbent->currentIndex();
    daily::PedidoDiario pedido;
    pedido.iniPath = m_dm.iniPath();
    // With no entity selected, the code is 0, which preparar refuses as no entity chosen.
    pedido.empresa = (i >= 0 && i < int(m_empresas.size())) ? m_empresas[size_t(i)] : 0;
    pedido.ini = m_ini->date();
    pedido.fim = m_fim->date();
    pedido.pacote = m_cbTipo->currentIndex() == 0 ? daily::PacoteDiario::Normal : daily::PacoteDiario::ReenvioLicitacao;
    pedido.pasta = m_edPasta->text();
    // Diagnostics are always on here, so SQL text reaches the memo even while the SQL tab is
    // hidden.
    pedido.diagnostico = true;
    for (QTreeWidgetItem* item : m_nos)
        if (item->checkState(0) != Qt::Checked)
            pedido.desmarcados << item->data(0, Qt::UserRole).toString();
    m_memo->clear();
    m_lista->clear();
    m_painel->setEnabled(false);
    m_tree->setEnabled(false);
    m_btnOk->setEnabled(false);
    m_btnLeiaute->setEnabled(false);
    m_btnCancel->setEnabled(false);
    m_aguarde = new TFrmAguarde(this);
    m_aguarde->definirTotal(1);

    // The flag and the bridge are captured by value in the thread lambda, so they live as long as
    // the thread runs, even after terminar resets the members.
    m_cancelar = std::make_shared<std::atomic<bool>>(false);
    m_ponte = std::make_shared<Ponte>(this);
    auto ponte = m_ponte;
    auto cancelar = m_cancelar;
    m_thread = QThread::create([pedido, ponte, cancelar] {
        const daily::ResumoDiario r = daily::gerarDiario(pedido, *ponte, *cancelar);
        ponte->fim(r);
    });
    m_thread->setObjectName(QStringLiteral("EmpenhosWeb"));
    m_thread->start();
}

void TFrmEmpenhosWeb::noArquivo(const remessa::FileRow& row)
{
    // Reports arriving after terminar, or with no wait window, are ignored.
    if (!m_aguarde)
        return;
    m_aguarde->definirTitulo(QStringLiteral("Aguarde: Gerando arquivo ") + row.arquivo);
    m_aguarde->definirAviso(QString());
    if (!m_aguarde->isVisible())
        m_aguarde->show();
}

void TFrmEmpenhosWeb::noSql(const QString& texto)
{
    m_memo->appendPlainText(texto);
}

// Runs on the window's thread after the worker's last report; wait returns quickly because fim is
// the worker's last action.
void TFrmEmpenhosWeb::terminar(const daily::ResumoDiario& r)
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
    for (const daily::ResultadoPasso& p : r.passos) {
        auto* item = new QListWidgetItem(iconeStatus(indiceIcone(p.estado)), p.legenda, m_lista);
        item->setData(Qt::UserRole, indiceIcone(p.estado));
        item->setToolTip(daily::textoEstado(p.estado));
    }
    if (!r.passos.empty())
        m_lista->setFocus();
    m_painel->setEnabled(true);
    m_tree->setEnabled(true);
    m_btnOk->setEnabled(true);
    m_btnCancel->setEnabled(true);
    // The folder is kept for layout checking only when the run was not refused, failed or
    // cancelled; runs with errors still keep it.
    m_pastaGerada = !r.refused && !r.failed && !r.cancelled ? r.pasta : QString();
    m_btnLeiaute->setEnabled(!m_pastaGerada.isEmpty());
    if (!r.finalMessage.text.isEmpty())
        mostrar(this, r.finalMessage.caption, r.finalMessage.text, icone(r.finalMessage.icon));
    // Emitted after the final message box is closed.
    emit geracaoTerminada();
}

void TFrmEmpenhosWeb::closeEvent(QCloseEvent* e)
{
    // Closing is ignored while a run is in progress; reject does the same.
    if (m_thread) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFrmEmpenhosWeb::reject()
{
    if (m_thread)
        return;
    QDialog::reject();
}

} // namespace vestra::ui
