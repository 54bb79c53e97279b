/*
 * Sends the shared page painter to a printer, either directly or through Qt's preview dialog; both
 * paths read the document with printContent and draw with paintPages, the same routine the PDF
 * export uses.
 */
#include "print/print_preview.h"

#include "print/print_pages.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vuvaruv {

int printDocument(QPrinter& printer, const AppContext& ctx) {
    return paintPages(printer, printContent(ctx), ctx.languageIndex);
}

void execPrintPreview(QWidget* parent, const AppContext& ctx, const QString& objectName,
                      const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!objectName.isEmpty()) dialog.setObjectName(objectName);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    // The content is read once: the preview redraws often while the user zooms.
    const PrintContent content = printContent(ctx);
    const int languageIndex = ctx.languageIndex;
    // Capturing content by reference holds because exec() blocks until the dialog closes, so
    // content outlives every paint request.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&content, languageIndex](QPrinter* target) {
                         paintPages(*target, content, languageIndex);
                     });
    dialog.exec();
}

} // namespace vuvaruv
