/*
 * Shows the remessa situation board in a grid with a detail pane below it. The constructor builds
 * the year box, refresh button, notice label and the split grid and detail, then queues the first
 * atualizar. atualizar reads the board on a worker thread with a DataModule of its own and posts
 * the result to mostrar on the window's thread. mostrar joins and deletes that thread, fills the
 * grid with each status's colour, keeps the board for abrirLinha and emits atualizado. A non-null
 * m_thread blocks a second read and is what the destructor waits for.
 */
#include "remessa/ui/SituacaoRemessas.h"

#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "validation/LogResumo.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace vestra::ui {

using remessa::StatusSituacao;

TFrmSituacaoRemessas::TFrmSituacaoRemessas(shell::DataModule& dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSituacaoRemessas"));
    setWindowTitle(titulo());
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Exercício:"), this));
    m_ano = new QSpinBox(this);
    m_ano->setObjectName(QStringLiteral("EdAno"));
    // Years outside 2000 to 2999 are clamped by the spin box, including a board year that mostrar
    // sets.
    m_ano->setRange(2000, 2999);
    // This is the current year until the first board arrives; mostrar then puts in the board's own
    // year.
    m_ano->setValue(QDate::currentDate().year());
    barra->addWidget(m_ano);
    m_btnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    m_btnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    barra->addWidget(m_btnAtualizar);
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("LbAviso"));
    barra->addWidget(m_aviso, 1);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    barra->addWidget(fechar);
    raiz->addLayout(barra);

    auto* divisor = new QSplitter(Qt::Vertical, this);
    m_grade = new QTableWidget(divisor);
    m_grade->setObjectName(QStringLiteral("GradeSituacao"));
    // The columns come from the engine's list, so they line up with the cells that celulasSituacao
    // gives for each row.
    m_grade->setColumnCount(int(remessa::colunasSituacao().size()));
    m_grade->setHorizontalHeaderLabels(remessa::colunasSituacao());
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_detalhe = new QPlainTextEdit(divisor);
    m_detalhe->setObjectName(QStringLiteral("MemoDetalhe"));
    m_detalhe->setReadOnly(true);
    m_detalhe->setPlaceholderText(
        QStringLiteral("Dê um duplo clique em um período com erros para ver o que corrigir primeiro, ou em outro período gerado para abrir a sua pasta."));
    // Of the splitter's height, the grid gets three parts and the detail pane gets one.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    raiz->addWidget(divisor, 1);

    connect(m_btnAtualizar, &QPushButton::clicked, this, &TFrmSituacaoRemessas::atualizar);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { abrirLinha(linha); });
    // The call is queued, so the first read starts after the constructor has returned rather than
    // inside it.
    QMetaObject::invokeMethod(this, &TFrmSituacaoRemessas::atualizar, Qt::QueuedConnection);
}

TFrmSituacaoRemessas::~TFrmSituacaoRemessas()
{
    // A read still under way is joined before the window goes, so its thread object is never
    // destroyed while it runs.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

// An unlisted status falls through to a default QColor, which is invalid.
QColor TFrmSituacaoRemessas::corDoStatus(StatusSituacao s)
{
    switch (s) {
    case StatusSituacao::Pendente: return QColor(0xFF, 0xFF, 0xFF);
    case StatusSituacao::GeradoComErros: return QColor(0xF8, 0xC8, 0xC8);
    case StatusSituacao::Gerado: return QColor(0xFF, 0xEE, 0xB0);
    case StatusSituacao::Empacotado: return QColor(0xC8, 0xEC, 0xC8);
    case StatusSituacao::NaoEntregavel: return QColor(0xD8, 0xD8, 0xD8);
    }
    return {};
}

void TFrmSituacaoRemessas::atualizar()
{
    // While a read is under way a new request is ignored; mostrar clears m_thread and enables the
    // button again.
    if (m_thread)
        return;
    m_btnAtualizar->setEnabled(false);
    m_aviso->setText(QStringLiteral("Lendo a situação das remessas..."));
    const QString ini = m_dm.iniPath();
    // The first reading shows the exercise year of the database.
    const QString ano = m_quadro.ano.isEmpty() && m_grade->rowCount() == 0 ? QString() : QString::number(m_ano->value());
    // The QPointer becomes null if the window is destroyed, and the posted call checks it before
    // calling mostrar.
    QPointer<TFrmSituacaoRemessas> janela(this);
    m_thread = QThread::create([ini, ano, janela] {
        remessa::QuadroSituacao q;
        QString erro;
        try {
            // A DataModule opened from the same ini path keeps the worker off the window's own
            // connection.
            shell::DataModule dm(ini);
            q = remessa::montarSituacao(dm, ano, 0, false);
        } catch (const std::exception& e) {
            // Only the user-facing text of the error is kept; mostrar shows it and leaves the grid
            // and the stored board as they were.
            erro = shell::mensagemUsuario(e).text;
        }
        // The window waits for this thread before it goes, so it is alive here.
        QMetaObject::invokeMethod(janela.data(), [janela, q, erro] {
            if (janela)
                janela->mostrar(q, erro);
        }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("SituacaoRemessas"));
    m_thread->start();
}

void TFrmSituacaoRemessas::mostrar(const remessa::QuadroSituacao& q, const QString& erro)
{
    // Posting this call is the thread's last step, so wait returns promptly. Clearing m_thread
    // makes emExecucao false and lets atualizar run again.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_btnAtualizar->setEnabled(true);
    // On error the button is re-enabled and the previous board stays in place.
    if (!erro.isEmpty()) {
        m_aviso->setText(erro);
        return;
    }
    // The board is stored so that abrirLinha indexes the same rows the grid shows.
    m_quadro = q;
    // A year that is not a number converts to 0, which the spin box raises to 2000.
    m_ano->setValue(q.ano.toInt());
    // Extra old rows are dropped; the setItem calls below replace the items of reused rows.
    m_grade->setRowCount(int(q.linhas.size()));
    for (int i = 0; i < int(q.linhas.size()); ++i) {
        const remessa::LinhaSituacao& l = q.linhas[size_t(i)];
        const QStringList celulas = remessa::celulasSituacao(l);
        const QColor cor = corDoStatus(l.status);
        for (int c = 0; c < int(celulas.size()); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            item->setBackground(cor);
            m_grade->setItem(i, c, item);
        }
    }
    m_grade->resizeColumnsToContents();
    // Joining an empty list would give the same empty text; either way this also replaces the
    // "Lendo..." notice.
    m_aviso->setText(q.avisos.isEmpty() ? QString() : q.avisos.join(QChar('\n')));
    emit atualizado();
}

void TFrmSituacaoRemessas::abrirLinha(int linha)
{
    // Rows outside the stored board, such as -1, are ignored.
    if (linha < 0 || linha >= int(m_quadro.linhas.size()))
        return;
    const remessa::LinhaSituacao& l = m_quadro.linhas[size_t(linha)];
    // A period with no generation shows the engine's reason when it cannot be delivered, and
    // otherwise says it has not been generated yet.
    if (!l.geracao) {
        m_detalhe->setPlainText(l.status == StatusSituacao::NaoEntregavel ? l.motivo
                                                                         : QStringLiteral("Período ainda não gerado."));
        return;
    }
    if (l.geracao->totalErros() > 0) {
        QStringList avisos;
        const std::vector<remessa::ItemCorrigir> itens = remessa::corrigirPrimeiro(l, &avisos);
        // The entity code is padded to three digits with zeros, so empresa 7 prints as 007.
        QString texto = QStringLiteral("Corrigir primeiro - entidade %1, período %2 (na ordem de validação do TCE):\n\n")
                            .arg(l.empresa, 3, 10, QChar('0'))
                            .arg(l.periodo);
        QString modulo;
        std::vector<validation::ItemResumo> doModulo;
        // Writes the current module's heading and summary, if that module has items, then empties
        // the group. It is called when the module changes and once more after the loop to write
        // the last group. A module that appears in two separate runs of items gets two headings.
        auto fecharModulo = [&] {
            if (!doModulo.empty())
                texto += QStringLiteral("Módulo %1\n").arg(modulo) + validation::resumoEmTexto(doModulo) + u'\n';
            doModulo.clear();
        };
        for (const remessa::ItemCorrigir& i : itens) {
            if (i.modulo != modulo) {
                fecharModulo();
                modulo = i.modulo;
            }
            doModulo.push_back(i.item);
        }
        fecharModulo();
        // No items means the period's logs were not found, even though errors were counted.
        if (itens.empty())
            texto += QStringLiteral("Os logs da geração deste período não foram encontrados na pasta dele.\n");
        for (const QString& a : avisos)
            texto += QStringLiteral("Aviso: ") + a + u'\n';
        m_detalhe->setPlainText(texto);
        return;
    }
    const QString pasta = QDir::fromNativeSeparators(l.geracao->pasta);
    // When anything is connected to abrirPasta, the signal alone handles the folder; only with no
    // listener is it opened by the desktop's handler for local files.
    if (isSignalConnected(QMetaMethod::fromSignal(&TFrmSituacaoRemessas::abrirPasta)))
        emit abrirPasta(pasta);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

} // namespace vestra::ui
