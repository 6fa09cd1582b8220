/*
 * Builds the log menu and the preview window behind it. Each menu action keeps the module code and
 * the two callbacks, asks for the folder only when triggered, and hands off to abrirLogModulo.
 * abrirLogModulo checks the file, loads it, and then either shows a message or opens a
 * TFrmPreviewLog. The window owns the report and renders it into the on-screen preview, into a
 * printer the user picks, or into a PDF file.
 */
#include "validation/ui/MenuLog.h"
#include "shell/ui/Mensagens.h"
#include "validation/LogFile.h"
#include "validation/LogModule.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace vestra::ui {

QMenu* criarMenuLog(QWidget* parent, PastaLogs pasta, CabecalhoLog cabecalho)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopLog"));
    for (const validation::LogModuleInfo& m : validation::logModules()) {
        // Modules whose caption is empty, FOL and TRB in the table, get no item.
        if (m.menuItem.isEmpty())
            continue;
        QAction* a = menu->addAction(m.menuItem);
        a->setObjectName(QStringLiteral("Log") + m.code);
        const QString codigo = m.code;
        // With parent as context, the connection ends when parent is destroyed; the lambda holds
        // copies of the code and both callbacks, so the folder is asked for anew on each choice.
        QObject::connect(a, &QAction::triggered, parent, [parent, codigo, pasta, cabecalho] {
            QString folder;
            try {
                // A missing folder callback gives an empty folder; a std::exception thrown by it
                // is shown and nothing opens.
                folder = pasta ? pasta() : QString();
            } catch (const std::exception& e) {
                mostrarErro(parent, e);
                return;
            }
            abrirLogModulo(parent, codigo, folder, cabecalho);
        });
    }
    return menu;
}

TFrmPreviewLog* abrirLogModulo(QWidget* parent, const QString& codigoModulo, const QString& pasta,
                               const CabecalhoLog& cabecalho)
{
    const validation::LogModuleInfo* m = validation::findLogModule(codigoModulo);
    // An unknown code returns without any message.
    if (!m)
        return nullptr;
    const QString caminho = validation::logFilePath(pasta, m->module);
    // Checked first so that a missing file gets its own message rather than a load error.
    if (!QFileInfo::exists(caminho)) {
        mostrar(parent, QStringLiteral("Atenção"), validation::logNaoEncontradoMensagem(), Icone::Erro);
        return nullptr;
    }
    std::vector<validation::LogRecord> registros;
    try {
        registros = validation::loadLogFile(caminho);
    } catch (const validation::LogFileError& e) {
        mostrar(parent, QStringLiteral("Atenção"), e.message(), Icone::Erro);
        return nullptr;
    }
    // An empty log is not an error: the message puts the module's phrase on a second line, e.g.
    // "...arquivos\ndas Tabelas Cadastrais."
    if (registros.empty()) {
        mostrar(parent, QStringLiteral("Aviso"), validation::semErrosMensagem() + QStringLiteral("\n") + m->phrase,
                Icone::Informacao);
        return nullptr;
    }
    // Without a header callback the report gets a default-constructed header.
    report::LogReportHeader cab = cabecalho ? cabecalho() : report::LogReportHeader{};
    auto rel = std::make_unique<report::LogReport>(std::move(registros), std::move(cab), QDateTime::currentDateTime(),
                                                    /*resumo*/ true);
    auto* w = new TFrmPreviewLog(std::move(rel), parent);
    // The window deletes itself, and with it the report, when closed, so the returned pointer is
    // only good until then.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
    return w;
}

TFrmPreviewLog::TFrmPreviewLog(std::unique_ptr<report::LogReport> relatorio, QWidget* parent)
    : QDialog(parent), m_relatorio(std::move(relatorio))
{
    setObjectName(QStringLiteral("RelLogErros"));
    setWindowTitle(report::LogReport::title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(report::LogReport::pageLayout());
    // The preview draws into m_printer; the paintRequested connection below makes the report
    // render into it each time the preview refreshes.
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { m_relatorio->render(*p); });

    auto* barra = new QToolBar(this);
    QAction* imprimir = barra->addAction(QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("acImprimir"));
    QAction* pdf = barra->addAction(QStringLiteral("Exportar &PDF"));
    pdf->setObjectName(QStringLiteral("acPdf"));
    barra->addSeparator();
    QAction* menos = barra->addAction(QStringLiteral("Zoom -"));
    QAction* mais = barra->addAction(QStringLiteral("Zoom +"));
    barra->addSeparator();
    QAction* fechar = barra->addAction(QStringLiteral("&Fechar"));
    connect(imprimir, &QAction::triggered, this, &TFrmPreviewLog::imprimir);
    connect(pdf, &QAction::triggered, this, &TFrmPreviewLog::exportar);
    connect(menos, &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(mais, &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(fechar, &QAction::triggered, this, &QDialog::close);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(barra);
    lay->addWidget(m_preview, 1);
    m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_preview->setZoomFactor(0.8);
    resize(1000, 800);
}

TFrmPreviewLog::~TFrmPreviewLog() = default;

void TFrmPreviewLog::imprimir()
{
    // A fresh printer for each print, so choices made in the dialog leave the preview's printer
    // unchanged; it starts with the report's page layout.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report::LogReport::pageLayout());
    QPrintDialog d(&printer, this);
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (d.exec() == QDialog::Accepted)
        m_relatorio->render(printer);
}

bool TFrmPreviewLog::exportarPdf(const QString& caminho)
{
    QString erro;
    // On failure the report's error text is shown and false is returned; on success the path is
    // shown with native separators.
    if (!m_relatorio->exportPdf(caminho, &erro)) {
        mostrar(this, QStringLiteral("Atenção"), erro, Icone::Erro);
        return false;
    }
    mostrar(this, tituloAplicacao(), QStringLiteral("Relatório exportado em PDF:\n") + QDir::toNativeSeparators(caminho),
            Icone::Informacao);
    return true;
}

void TFrmPreviewLog::exportar()
{
    // An empty name means the dialog was cancelled, and nothing is written.
    const QString f = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("LogErros.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!f.isEmpty())
        exportarPdf(f);
}

} // namespace vestra::ui
