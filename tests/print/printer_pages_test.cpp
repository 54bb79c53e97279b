#include "pdf_text.h"
#include "print/print_pages.h"
#include "print/print_preview.h"
#include "support/qt_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <iterator>
#include <sstream>
#include <vector>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// The words of a page: the two resolutions may space the columns a little differently.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

} // namespace

// A printer gets the very pages of the PDF export: the same count and the same text.
TEST(PrinterPages, PrinterAndPdfShowTheSamePages) {
    qtApp();
    TempDir dir;
    AppContext ctx;
    ctx.languageIndex = 2;
    for (int n = 1; n <= 60; ++n)
        appendChannel(ctx.doc.working, n, "44600000", "44600000");

    std::string exported = dir.file("export.pdf");
    std::string error;
    ASSERT_TRUE(writeDocumentPdf(ctx, exported, error)) << error;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    std::string printed = dir.file("printed.pdf");
    printer.setOutputFileName(QString::fromStdString(printed));
    int pages = printDocument(printer, ctx);

    ASSERT_GE(pages, 2);
    EXPECT_EQ(pdfPageCount(printed), pages);
    EXPECT_EQ(pdfPageCount(exported), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(words(pageText(printed, page)), words(pageText(exported, page)))
            << "page " << page;
}
