#pragma once
// Printing through the system's printers: the same pages as the PDF, on a printer or in the
// print preview window.

#include "shell/app_context.h"

#include <QString>

class QPrinter;
class QWidget;

namespace vuvaruv {

// Draws the document's pages on the printer; returns the number of pages, 0 on failure.
int printDocument(QPrinter& printer, const AppContext& ctx);

// The print preview window over `parent`, printing through the printer the user picks there;
// `objectName` and `title` name the window. Returns when the window closes.
void execPrintPreview(QWidget* parent, const AppContext& ctx, const QString& objectName = {},
                      const QString& title = {});

} // namespace vuvaruv
