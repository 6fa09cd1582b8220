#pragma once
#include "validation/LogRecord.h"
#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vestra::report {

// What the page header shows about the client (installation record and logo).
struct LogReportHeader {
    QString clnt1;    // client name
    QString endere;   // address
    QString cgc;      // CNPJ
    QByteArray logo;  // image bytes of the client's logo; empty for none
};

// The report "SIM-AM - Log de Erros": page header with the client's data and
// logo, the log's records grouped by file, line and description in record
// order (never sorted), optionally preceded by a summary page, and a footer with the print date and time.
//
// Pages are laid out once, in device-independent units, when the report is
// built; any QPainter can then paint any page into any rectangle, so the same
// object serves the PDF export, printing and an on-screen preview. Measuring
// text needs the GUI application object (QGuiApplication) to exist.
class LogReport {
public:
    // With `resumo` the report opens with the summary: per file and rule, the
    // count of records, most frequent first, and the screen where they are
    // fixed; the records follow from a new page.
    LogReport(std::vector<validation::LogRecord> records, LogReportHeader header,
              QDateTime printedAt = QDateTime::currentDateTime(), bool resumo = false);
    ~LogReport();
    LogReport(const LogReport&) = delete;
    LogReport& operator=(const LogReport&) = delete;

    static QString title() { return QStringLiteral("SIM-AM - Log de Erros"); }
    // A4 portrait with 6.35 mm margins on every side.
    static QPageLayout pageLayout();

    int pageCount() const;

    // Paints page `index` (0-based) scaled into `target`, the printable area
    // inside the margins in the painter's coordinates.
    void paintPage(QPainter& painter, int index, const QRectF& target) const;

    // Paints every page on a paged device (printer or PDF writer), which gets
    // the report's page layout. Returns false when the device cannot be painted.
    bool render(QPagedPaintDevice& device) const;

    // Writes the report as a PDF file, replacing `path` only when complete.
    bool exportPdf(const QString& path, QString* error = nullptr) const;

    struct Layout;

private:
    std::vector<validation::LogRecord> m_records;
    LogReportHeader m_header;
    QDateTime m_printedAt;
    std::unique_ptr<Layout> d;
};

} // namespace vestra::report
