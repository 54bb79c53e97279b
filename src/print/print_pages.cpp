/*
 * Turns a PrintContent into painted pages. layoutLines flattens the content into typed lines of
 * equal height, splitPages cuts them into pages of a fixed number of line slots, and paintPages
 * works out that number from the device's height before drawing a header, the page's lines and a
 * page-number footer on each page. writeDocumentPdf runs paintPages on a PDF writer backed by an
 * in-memory buffer and hands the finished bytes to the file writer in one call.
 */
#include "print/print_pages.h"

#include "shell/file_io.h"
#include "shell/qt/qt_text.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace vuvaruv {
namespace {

// Relative widths of the channel table's columns: number, receive, transmit, decode, encode,
// power, scan add, spacing.
constexpr double kColumnWeights[] = {0.7, 1.2, 1.2, 1.5, 1.5, 0.9, 0.9, 1.4};
// Where the value of a label-value line starts, as a share of the page width.
constexpr double kValueColumn = 0.5;

// Gap draws nothing but still takes a slot; one comes before each section title, and it is dropped
// when it falls on a page break.
enum class LineKind { SectionTitle, TableHead, TableRow, Pair, Gap };

struct Line {
    LineKind kind;
    std::vector<std::string> cells;
};

// The table head wraps its long column names onto a second line.
int lineSpan(const Line& line) {
    // The page split and the painter both measure in these slots, so the head takes the room of
    // two rows on paper just as in the count.
    return line.kind == LineKind::TableHead ? 2 : 1;
}

// Language 2 (Chinese) gets its own font family; every other index, English included, gets the
// other one.
QFont pageFont(int languageIndex, double points, bool bold) {
    QFont font(languageIndex == 2 ? QStringLiteral("WenQuanYi Micro Hei")
                                  : QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures, so that text taken from the PDF reads as typed ("Off", not "Oﬀ").
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The content as a run of lines of equal height; the table head comes again at the top of
// every page the table continues on.
std::vector<Line> layoutLines(const PrintContent& c) {
    // The table head is always the first line, even with no channel rows, because splitPages takes
    // lines.front() as the head to repeat.
    std::vector<Line> lines;
    lines.push_back({LineKind::TableHead, c.channels.headings});
    for (const auto& row : c.channels.rows)
        lines.push_back({LineKind::TableRow, row});
    for (const PrintSection& s : c.sections) {
        lines.push_back({LineKind::Gap, {}});
        lines.push_back({LineKind::SectionTitle, {s.title}});
        for (const auto& [label, value] : s.items)
            lines.push_back({LineKind::Pair, {label, value}});
    }
    return lines;
}

// Greedy fill: each line goes on the current page if its slots fit, otherwise a new page starts.
// The list begins with one empty page so the first line has a place.
std::vector<std::vector<Line>> splitPages(const std::vector<Line>& lines, int perPage) {
    std::vector<std::vector<Line>> pages(1);
    const Line& tableHead = lines.front();
    int used = 0;
    for (const Line& line : lines) {
        // A section title never ends a page, a gap never starts one.
        int needed = line.kind == LineKind::SectionTitle ? 2 : lineSpan(line);
        // A section title asks for two slots but uses one, so it moves to a new page unless its
        // first item fits beneath it. With perPage 5, the head (2) and three rows fill page 1; the
        // fourth row opens page 2, which starts with the head again, leaving 3 slots used.
        if (used + needed > perPage) {
            pages.emplace_back();
            used = 0;
            // A gap at a page break is dropped and used stays at 0.
            if (line.kind == LineKind::Gap) continue;
            if (line.kind == LineKind::TableRow) {
                pages.back().push_back(tableHead);
                used += lineSpan(tableHead);
            }
        }
        pages.back().push_back(line);
        used += lineSpan(line);
    }
    return pages;
}

} // namespace

int paintPages(QPagedPaintDevice& device, const PrintContent& content, int languageIndex) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QFont body = pageFont(languageIndex, 9, false);
    const QFont bold = pageFont(languageIndex, 9, true);
    const QFont title = pageFont(languageIndex, 14, true);
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    // Heights come from the point sizes, not from the metrics of the device's resolution, so
    // that a printer breaks the pages where the PDF does.
    const double pixelsPerPoint = device.logicalDpiY() / 72.0;
    const double lineHeight = 9 * 1.6 * pixelsPerPoint;
    const double titleHeight = 14 * 1.5 * pixelsPerPoint;
    const double headerHeight = titleHeight + lineHeight * 1.5;
    const double footerHeight = lineHeight * 1.5;
    // At least 3 slots, so a repeated head (2) and one row always fit, however short the page.
    const int perPage =
        std::max(3, static_cast<int>((page.height() - headerHeight - footerHeight) / lineHeight));

    auto pages = splitPages(layoutLines(content), perPage);
    const int pageCount = static_cast<int>(pages.size());

    // The weights sum to 9.3, so the number column gets 0.7 / 9.3, about 7.5%, of the width.
    double weightSum = 0;
    for (double w : kColumnWeights)
        weightSum += w;

    for (int p = 0; p < pageCount; ++p) {
        if (p > 0) device.newPage();
        // Header: the model as the title, then model, band and file name on one line.
        painter.setFont(title);
        painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, qs(content.title));
        // Joined as "Model: X    Band: Y    File Name: Z", with four spaces between facts.
        std::string facts;
        for (const auto& [label, value] : content.facts)
            facts += (facts.empty() ? "" : "    ") + label + ": " + value;
        painter.setFont(body);
        painter.drawText(QRectF(page.left(), page.top() + titleHeight, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, qs(facts));
        const double ruleY = page.top() + headerHeight - lineHeight * 0.25;
        painter.drawLine(QPointF(page.left(), ruleY), QPointF(page.right(), ruleY));

        double y = page.top() + headerHeight;
        for (const Line& line : pages[static_cast<std::size_t>(p)]) {
            // A head line is two line heights tall, the room its wrapped headings need.
            const double height = lineHeight * lineSpan(line);
            QRectF band(page.left(), y, page.width(), height);
            switch (line.kind) {
            case LineKind::Gap:
                break;
            case LineKind::SectionTitle:
                painter.setFont(bold);
                painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, qs(line.cells[0]));
                break;
            case LineKind::Pair:
                painter.setFont(body);
                // The label takes the left half of the width and the value starts at kValueColumn,
                // half way across.
                painter.drawText(QRectF(band.left(), y, band.width() * kValueColumn, lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, qs(line.cells[0]));
                painter.drawText(QRectF(band.left() + band.width() * kValueColumn, y,
                                        band.width() * (1 - kValueColumn), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, qs(line.cells[1]));
                break;
            case LineKind::TableHead:
            case LineKind::TableRow: {
                painter.setFont(line.kind == LineKind::TableHead ? bold : body);
                double x = band.left();
                // Only as many cells as there are weights are drawn; a row with fewer cells leaves
                // its last columns empty.
                for (std::size_t col = 0;
                     col < line.cells.size() && col < std::size(kColumnWeights); ++col) {
                    double width = band.width() * kColumnWeights[col] / weightSum;
                    // Each cell keeps 95% of its column, leaving a gap before the next one.
                    painter.drawText(QRectF(x, y, width * 0.95, height),
                                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                     qs(line.cells[col]));
                    x += width;
                }
                if (line.kind == LineKind::TableHead)
                    painter.drawLine(QPointF(band.left(), y + height),
                                     QPointF(band.right(), y + height));
                break;
            }
            }
            y += height;
        }
        painter.setFont(body);
        // The footer fills the last line height of the page; pages count from 1 here.
        painter.drawText(QRectF(page.left(), page.bottom() - lineHeight, page.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         qs(pageNumberText(p + 1, pageCount, languageIndex)));
    }
    painter.end();
    return pageCount;
}

bool writeDocumentPdf(const AppContext& ctx, const std::string& path, std::string& error) {
    // Holds the application only when this call created it; it is destroyed on return.
    std::unique_ptr<QGuiApplication> ownApp;
    if (!QGuiApplication::instance()) {
        // The offscreen platform is set only when the environment names no platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because the application keeps argc and argv by reference, so they must outlive
        // it.
        static int argc = 1;
        static char name[] = "vuvaruv";
        static char* argv[] = {name, nullptr};
        ownApp = std::make_unique<QGuiApplication>(argc, argv);
    }

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(qs(ctx.model.modelName + " - " + ctx.doc.documentPath));
        writer.setCreator(QStringLiteral("Vuvaruv"));
        if (paintPages(writer, printContent(ctx), ctx.languageIndex) == 0) {
            error = "could not draw the pages";
            return false;
        }
    }
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size()));
    if (!writeFileAtomically(path, data)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace vuvaruv
