/*
 * Builds an A4 report of validation log records and paints it onto any paged device or into a PDF.
 * The constructor does all the layout once. It groups the records by file, line and description,
 * wraps the texts with the same font used to paint them, optionally puts a summary by file and
 * rule first, and splits everything into pages of items with fixed positions. paintPage then only
 * draws the header, that page's items and the footer, scaling one fixed unit space to the target.
 * render and exportPdf run paintPage over every page.
 */
#include "report/LogReport.h"
#include "validation/LogResumo.h"
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QDir>

namespace vestra::report {

using validation::LogRecord;

namespace {

// Layout units: tenths of a point (720 per inch). Fonts are given in pixels of
// these units, so the measured layout is the same on every device.
constexpr double kUnitsPerMm = 720.0 / 25.4;
// A margin of 6.35 mm on each side leaves a content area of 197.3 by 284.3 mm, which is about
// 5592.8 by 8058.9 units.
constexpr double kMarginMm = 6.35;
const double kContentW = (210.0 - 2 * kMarginMm) * kUnitsPerMm;
const double kContentH = (297.0 - 2 * kMarginMm) * kUnitsPerMm;

// These heights and offsets are in layout units. The body starts below the 1000-unit header and
// ends 300 units above the content bottom, at about 7758.9.
constexpr double kHeaderH = 1000;
constexpr double kFooterH = 300;
constexpr double kArqH = 420;
constexpr double kLinH = 170;
constexpr double kDetailPadTop = 30;
constexpr double kDetailPadBottom = 70;
constexpr double kLogoW = 1100;
constexpr double kLogoH = 650;
constexpr double kDescX = 300;
constexpr double kColGap = 100;
// Summary page: title and headings, then one line per file and rule.
constexpr double kResumoTituloH = 520;
constexpr double kResumoLinH = 150;
constexpr double kResQtdR = 700;   // right edge of the count
constexpr double kResArqX = 800;
constexpr double kResRegraX = 2300;
constexpr double kResTelaX = 3900;

const double kBodyTop = kHeaderH;
const double kBodyBottom = kContentH - kFooterH;
// With a width of 5592.8, the description and how-to-fix columns are each about 2546.4 units wide.
// The how-to-fix column starts at about 2946.4, and its width drops 20 to about 2526.4 to keep
// clear of the right edge.
const double kDescW = (kContentW - kDescX) / 2 - kColGap;
const double kResX = kDescX + kDescW + kColGap;
const double kResW = kContentW - kResX - 20;

QFont reportFont(int tenthsOfPoint, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // The pixel size is given in layout units, so text measured in the constructor has the same
    // size once paintPage scales the painter.
    f.setPixelSize(tenthsOfPoint);
    f.setBold(bold);
    f.setKerning(false);
    return f;
}

// An invalid date or time prints as empty text rather than as a placeholder.
QString dateBr(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString timeText(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

// Breaks a logged text into printed lines: its own line breaks (CR, LF or
// CR LF) first, then word wrap to the column width.
QStringList wrapText(const QString& text, const QFont& font, double width)
{
    QString t = text;
    // CR LF is replaced before lone CR, so "a\r\nb" becomes two lines and not three with an empty
    // one between.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : t.split(u'\n')) {
        // An empty paragraph is kept as a blank printed line, so consecutive breaks keep their
        // spacing.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each QTextLine takes as much text as fits the width. A word breaks in the middle only
        // when it is wider than the whole column.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace

// The precomputed pagination. Each page is a list of items at fixed y positions, and painting only
// reads it.
struct LogReport::Layout {
    enum class Kind { Arquivo, Linha, Detail, ResumoTitulo, ResumoLinha };
    struct Item {
        Kind kind;
        double y;
        int record;        // record whose values the item shows
        int detail = -1;   // index into details for Kind::Detail, into resumo for Kind::ResumoLinha
        int firstRow = 0;  // rows [firstRow, lastRow) of the detail on this page
        int lastRow = 0;
        bool rule = false; // the detail ends here: draw its closing rule
    };
    struct Detail {
        QStringList desc;
        QStringList res;
        int record = 0;
        // A detail needs as many rows as its longer column: 3 description lines and 5 how-to-fix
        // lines give 5 rows.
        int rows() const { return int(std::max(desc.size(), res.size())); }
    };
    std::vector<std::vector<Item>> pages;
    std::vector<Detail> details;
    std::vector<validation::ItemResumo> resumo;
    // The summary's rule and how-to-fix texts, wrapped to their columns.
    std::vector<std::pair<QStringList, QStringList>> resumoLinhas;
    double lineH = 0;
    double ascent = 0;
};

LogReport::LogReport(std::vector<LogRecord> records, LogReportHeader header, QDateTime printedAt, bool resumo)
    : m_records(std::move(records))
    , m_header(std::move(header))
    , m_printedAt(std::move(printedAt))
    , d(std::make_unique<Layout>())
{
    // The line height and ascent are measured once from the 80-unit body font and used both here
    // and when painting detail rows.
    const QFont body = reportFont(80);
    const QFontMetricsF fm(body);
    d->lineH = fm.lineSpacing();
    d->ascent = fm.ascent();
    const double lh = d->lineH;

    // Groups break on a change of ARQUIVO, then LINHA, then DESCRICAO, in
    // record order. A record repeating the previous description of the same
    // line prints once, unless its how-to-fix text differs.
    struct LinGroup { int record; std::vector<int> details; };
    struct ArqGroup { int record; std::vector<LinGroup> lines; };
    std::vector<ArqGroup> groups;
    // Groups depend on adjacency: two records of the same file and line that are not consecutive
    // start new groups.
    for (int i = 0; i < int(m_records.size()); ++i) {
        const LogRecord& r = m_records[size_t(i)];
        const LogRecord* prev = i > 0 ? &m_records[size_t(i - 1)] : nullptr;
        const bool newArq = !prev || prev->ARQUIVO != r.ARQUIVO;
        const bool newLin = newArq || prev->LINHA != r.LINHA;
        // A change in RESOLVER alone also starts a new detail, so the same description prints
        // again with its other fix.
        const bool newDesc = newLin || prev->DESCRICAO != r.DESCRICAO || prev->RESOLVER != r.RESOLVER;
        if (newArq)
            groups.push_back({i, {}});
        if (newLin)
            groups.back().lines.push_back({i, {}});
        if (newDesc) {
            d->details.push_back({wrapText(r.DESCRICAO, body, kDescW), wrapText(r.RESOLVER, body, kResW), i});
            groups.back().lines.back().details.push_back(int(d->details.size()) - 1);
        }
    }

    // A detail's height is 30 + rows × line height + 70; a line group adds its details to its
    // 170-unit header, and a file group adds its lines to its 420-unit header.
    auto detailH = [&](int k) { return kDetailPadTop + d->details[size_t(k)].rows() * lh + kDetailPadBottom; };
    auto linH = [&](const LinGroup& g) {
        double h = kLinH;
        for (int k : g.details)
            h += detailH(k);
        return h;
    };
    auto arqH = [&](const ArqGroup& g) {
        double h = kArqH;
        for (const auto& l : g.lines)
            h += linH(l);
        return h;
    };
    const double bodyH = kBodyBottom - kBodyTop;
    // The smallest detail piece worth placing on a page: its top padding plus a single row.
    const double minDetail = kDetailPadTop + lh;

    double y = kBodyTop;
    int currentArq = -1;
    // A continuation page repeats the current file's header only when currentArq is set, and the
    // body y moves below it.
    auto newPage = [&](bool repeatArq) {
        d->pages.emplace_back();
        y = kBodyTop;
        if (repeatArq && currentArq >= 0) {
            d->pages.back().push_back({Layout::Kind::Arquivo, y, currentArq});
            y += kArqH;
        }
    };
    // "At top" means no content yet below the (possibly repeated) file header; the 0.5 allows for
    // floating-point error.
    auto atTop = [&](bool repeated) { return y <= kBodyTop + (repeated ? kArqH : 0) + 0.5; };
    auto remaining = [&] { return kBodyBottom - y; };

    // The summary pages come before the detailed body and are laid out only when asked for and
    // when there are records.
    if (resumo && !m_records.empty()) {
        // The summary: a title with the column headings on each of its pages,
        // one row per file and rule.
        d->resumo = validation::resumirLog(m_records);
        bool primeira = true;
        for (size_t i = 0; i < d->resumo.size(); ++i) {
            // Long rules and how-to-fix texts wrap rather than being cut.
            d->resumoLinhas.emplace_back(wrapText(d->resumo[i].regra, body, kResTelaX - kResRegraX - 80),
                                         wrapText(d->resumo[i].tela, body, kContentW - kResTelaX));
            // At least one row is counted even when both texts are empty. A row of 3 wrapped lines
            // takes 150 + 2 × line height.
            const qsizetype linhas =
                std::max<qsizetype>(1, std::max(d->resumoLinhas.back().first.size(), d->resumoLinhas.back().second.size()));
            const double altura = kResumoLinH + double(linhas - 1) * lh;
            // Every summary page, the first and each one a row overflows into, starts with the
            // title and column headings.
            if (primeira || remaining() < altura) {
                newPage(false);
                d->pages.back().push_back({Layout::Kind::ResumoTitulo, y, 0});
                y += kResumoTituloH;
                primeira = false;
            }
            Layout::Item item{Layout::Kind::ResumoLinha, y, 0};
            item.detail = int(i);
            d->pages.back().push_back(item);
            y += altura;
        }
    }
    // The body always opens on a new page, so a report with no records still has one page with its
    // header and footer.
    newPage(false);
    for (const ArqGroup& g : groups) {
        // This is reset so a page break before this file's header does not repeat the previous
        // file's header.
        currentArq = -1;
        const double gh = arqH(g);
        // A whole file group moves to a fresh page only if it would then fit on one; a group
        // taller than a body starts where it is.
        if (!atTop(false) && (gh > remaining() && gh <= bodyH))
            newPage(false);
        // The file header is not left alone at a page foot: it needs room for itself, a line
        // header and one detail row.
        if (!atTop(false) && kArqH + kLinH + minDetail > remaining())
            newPage(false);
        d->pages.back().push_back({Layout::Kind::Arquivo, y, g.record});
        y += kArqH;
        currentArq = g.record;
        // The height usable on a continuation page, since that page repeats the file header.
        const double inner = bodyH - kArqH; // a continuation page repeats the file header
        for (const LinGroup& l : g.lines) {
            const double lgh = linH(l);
            // Line groups follow the same two rules as file groups, measured against the
            // continuation page's height.
            if (!atTop(true) && lgh > remaining() && lgh <= inner)
                newPage(true);
            if (!atTop(true) && kLinH + minDetail > remaining())
                newPage(true);
            d->pages.back().push_back({Layout::Kind::Linha, y, l.record});
            y += kLinH;
            for (int k : l.details) {
                const double dh = detailH(k);
                // A detail that fits on a continuation page moves there whole rather than being
                // split.
                if (!atTop(true) && dh > remaining() && dh <= inner)
                    newPage(true);
                const int rows = d->details[size_t(k)].rows();
                int row = 0;
                for (;;) {
                    if (remaining() < minDetail)
                        newPage(true);
                    // With 500 units left and a line height of 100, (500 − 30) / 100 gives 4 rows
                    // on this page; the rest continue on the next.
                    int fit = int((remaining() - kDetailPadTop) / lh);
                    // At least one row per piece, so the loop always moves forward even when
                    // rounding leaves less than a line.
                    fit = std::max(1, fit);
                    const int last = std::min(rows, row + fit);
                    // Only the last piece of a detail carries its closing rule and the bottom
                    // padding.
                    const bool ends = last == rows;
                    Layout::Item item{Layout::Kind::Detail, y, d->details[size_t(k)].record, k, row, last, ends};
                    d->pages.back().push_back(item);
                    y += kDetailPadTop + (last - row) * lh;
                    row = last;
                    if (ends) {
                        y += kDetailPadBottom;
                        break;
                    }
                    // Rows are left over, so they continue on a new page under the repeated file
                    // header.
                    newPage(true);
                }
            }
        }
    }
}

LogReport::~LogReport() = default;

QPageLayout LogReport::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

int LogReport::pageCount() const { return int(d->pages.size()); }

void LogReport::paintPage(QPainter& p, int index, const QRectF& target) const
{
    // An index out of range paints nothing.
    if (index < 0 || index >= pageCount())
        return;
    p.save();
    // The scale is uniform and set by the tighter ratio, so the layout keeps its proportions. At
    // 600 dpi the content is about 4660 pixels wide, and 4660 / 5592.8 gives about 0.833, which is
    // 600/720.
    const double scale = std::min(target.width() / kContentW, target.height() / kContentH);
    p.translate(target.topLeft());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPen thin(Qt::black);
    // 6 units equal 0.6 point at any scale.
    thin.setWidthF(6);
    p.setPen(thin);
    p.setBrush(Qt::NoBrush);

    auto text = [&](const QFont& f, double x, double top, const QString& s) {
        p.setFont(f);
        // Callers give the top of the text, and the baseline is placed one ascent below it.
        p.drawText(QPointF(x, top + QFontMetricsF(f).ascent()), s);
    };
    auto textRight = [&](const QFont& f, double right, double top, const QString& s) {
        text(f, right - QFontMetricsF(f).horizontalAdvance(s), top, s);
    };
    auto textCentre = [&](const QFont& f, double top, const QString& s) {
        text(f, (kContentW - QFontMetricsF(f).horizontalAdvance(s)) / 2, top, s);
    };

    // Page header.
    double textX = 0;
    // Without logo data, or with data that does not decode, the header text starts at the left
    // edge instead of beside the logo.
    const QImage logo = m_header.logo.isEmpty() ? QImage() : QImage::fromData(m_header.logo);
    if (!logo.isNull()) {
        const QSizeF size = QSizeF(logo.size()).scaled(QSizeF(kLogoW, kLogoH), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(0, 0), size), logo);
        textX = kLogoW + 100;
    }
    const QFont f140 = reportFont(140, true), f120 = reportFont(120, true), f90 = reportFont(90);
    const QFont f80 = reportFont(80), f80b = reportFont(80, true), f90b = reportFont(90, true), f70 = reportFont(70);
    const QString pagina = QStringLiteral("Página: %1").arg(index + 1);
    // The page label's width plus 100 is kept free, and the name and address are cut with an
    // ellipsis to fit the rest.
    const double pageW = QFontMetricsF(f80).horizontalAdvance(pagina) + 100;
    const double headW = kContentW - textX - pageW;
    text(f140, textX, 0, QFontMetricsF(f140).elidedText(m_header.clnt1, Qt::ElideRight, headW));
    textRight(f80, kContentW, 40, pagina);
    text(f90, textX, 200, QFontMetricsF(f90).elidedText(m_header.endere, Qt::ElideRight, headW));
    text(f90, textX, 330, QStringLiteral("CNPJ: ") + m_header.cgc);
    textCentre(f120, 680, title());
    // The generation date and time come from the first record only; with no records only the
    // caption prints.
    const LogRecord* first = m_records.empty() ? nullptr : &m_records.front();
    text(f80b, 0, 850, QStringLiteral("DATA/HORA DA GERAÇÃO:"));
    if (first)
        text(f80, QFontMetricsF(f80b).horizontalAdvance(QStringLiteral("DATA/HORA DA GERAÇÃO: ")), 850,
             dateBr(first->DATA) + u' ' + timeText(first->HORA));
    p.drawLine(QPointF(0, 970), QPointF(kContentW, 970));

    // Body.
    for (const Layout::Item& item : d->pages[size_t(index)]) {
        // item.record is used for every kind; summary items store 0, which is valid because the
        // summary is built only when there are records.
        const LogRecord& r = m_records[size_t(item.record)];
        switch (item.kind) {
        case Layout::Kind::Arquivo: {
            p.drawRect(QRectF(0, item.y, kContentW, kArqH - 30));
            text(f90b, 60, item.y + 40, QStringLiteral("Arquivo: ") + r.ARQUIVO);
            text(f80b, kDescX, item.y + 230, QStringLiteral("Descrição do Erro:"));
            text(f80b, kResX, item.y + 230, QStringLiteral("Como Resolver:"));
            break;
        }
        case Layout::Kind::Linha: {
            const QString caption = QStringLiteral("Linha: ");
            text(f80b, 60, item.y + 40, caption);
            text(f80, 60 + QFontMetricsF(f80b).horizontalAdvance(caption), item.y + 40, QString::number(r.LINHA));
            break;
        }
        case Layout::Kind::ResumoTitulo: {
            p.drawRect(QRectF(0, item.y, kContentW, kResumoTituloH - 60));
            text(f90b, 60, item.y + 40, QStringLiteral("Resumo: registros por arquivo e regra"));
            textRight(f80b, kResQtdR, item.y + 300, QStringLiteral("Registros"));
            text(f80b, kResArqX, item.y + 300, QStringLiteral("Arquivo"));
            text(f80b, kResRegraX, item.y + 300, QStringLiteral("Regra"));
            text(f80b, kResTelaX, item.y + 300, QStringLiteral("Como Resolver:"));
            break;
        }
        case Layout::Kind::ResumoLinha: {
            const validation::ItemResumo& it = d->resumo[size_t(item.detail)];
            const QFontMetricsF fm(f80);
            textRight(f80, kResQtdR, item.y, QString::number(it.quantidade));
            text(f80, kResArqX, item.y, fm.elidedText(it.arquivo, Qt::ElideRight, kResRegraX - kResArqX - 80));
            const auto& [regra, tela] = d->resumoLinhas[size_t(item.detail)];
            for (qsizetype k = 0; k < regra.size(); ++k)
                text(f80, kResRegraX, item.y + double(k) * d->lineH, regra.at(k));
            for (qsizetype k = 0; k < tela.size(); ++k)
                text(f80, kResTelaX, item.y + double(k) * d->lineH, tela.at(k));
            break;
        }
        case Layout::Kind::Detail: {
            const Layout::Detail& det = d->details[size_t(item.detail)];
            double top = item.y + kDetailPadTop;
            p.setFont(f80);
            for (int row = item.firstRow; row < item.lastRow; ++row) {
                // The two columns can differ in length, so each draws only the rows it has.
                if (row < det.desc.size())
                    p.drawText(QPointF(kDescX, top + d->ascent), det.desc.at(row));
                if (row < det.res.size())
                    p.drawText(QPointF(kResX, top + d->ascent), det.res.at(row));
                top += d->lineH;
            }
            // The rule sits 35 units below the last row, inside the 70-unit bottom padding the
            // layout reserved.
            if (item.rule)
                p.drawLine(QPointF(kDescX, top + 35), QPointF(kContentW, top + 35));
            break;
        }
        }
    }

    // Page footer.
    const double fy = kBodyBottom + 60;
    // The footer starts 60 units below the body's bottom, in the space kFooterH reserves.
    p.drawLine(QPointF(0, fy), QPointF(kContentW, fy));
    text(f70, 0, fy + 80, QStringLiteral("Data: ") + dateBr(m_printedAt.date()));
    textCentre(f70, fy + 80, QStringLiteral("Dravoni SC Ltda - Software "));
    textRight(f70, kContentW, fy + 80, QStringLiteral("Hora: ") + timeText(m_printedAt.time()));
    p.restore();
}

bool LogReport::render(QPagedPaintDevice& device) const
{
    // The page layout is set before the painter begins, so the first page already has A4 size and
    // margins.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The target is the device's paintable area in pixels, and paintPage scales the layout units
    // to it.
    const QRectF target(0, 0, device.width(), device.height());
    for (int i = 0; i < pageCount(); ++i) {
        // Each page after the first needs a new page on the device; the painter's begin already
        // opened the first.
        if (i > 0)
            device.newPage();
        paintPage(painter, i, target);
    }
    // A painter that fails to finish makes the render report failure.
    return painter.end();
}

bool LogReport::exportPdf(const QString& path, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Não foi possível gerar o PDF \"%1\": %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    // QPdfWriter needs a QGuiApplication; a process with only a core application gets this message
    // instead.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("o programa foi iniciado sem suporte a impressão."));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        // The writer is scoped so it is destroyed before the file is committed.
        QPdfWriter writer(&file);
        // At 600 dpi the painter scale is about 0.833, as traced in paintPage.
        writer.setResolution(600);
        writer.setTitle(title());
        writer.setCreator(QStringLiteral("Vestra"));
        if (!render(writer)) {
            // The temporary output is discarded, and nothing is written to the path.
            file.cancelWriting();
            return fail(QStringLiteral("falha ao desenhar o relatório."));
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace vestra::report
