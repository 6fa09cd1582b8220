#pragma once
#include "report/LogReport.h"
#include <QDialog>
#include <functional>
#include <memory>

class QMenu;
class QPrintPreviewWidget;
class QPrinter;

namespace vestra::ui {

// Where the module logs are (folder of path code "D") and the client's data
// for the report header; both are asked for when an item is chosen.
using PastaLogs = std::function<QString()>;
using CabecalhoLog = std::function<report::LogReportHeader()>;

// The main window's log menu: one item per module that has one, in module
// order. An item loads the module's last log and previews its report, or says
// that the file is missing or holds no error.
QMenu* criarMenuLog(QWidget* parent, PastaLogs pasta, CabecalhoLog cabecalho);

// What choosing an item does, without the menu. Returns the preview window it
// opened (shown maximised, owned by `parent`), or nullptr after a message.
class TFrmPreviewLog;
TFrmPreviewLog* abrirLogModulo(QWidget* parent, const QString& codigoModulo, const QString& pasta,
                               const CabecalhoLog& cabecalho);

// Screen preview of the log report at 80 % zoom, with printing and PDF export.
class TFrmPreviewLog : public QDialog {
    Q_OBJECT
public:
    TFrmPreviewLog(std::unique_ptr<report::LogReport> relatorio, QWidget* parent = nullptr);
    ~TFrmPreviewLog() override;

    const report::LogReport& relatorio() const { return *m_relatorio; }
    QPrintPreviewWidget* preview() const { return m_preview; }
    bool exportarPdf(const QString& caminho);

private:
    void imprimir();
    void exportar();
    std::unique_ptr<report::LogReport> m_relatorio;
    QPrintPreviewWidget* m_preview;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vestra::ui
