#pragma once
// The printed pages of a document: one routine draws them on a PDF writer or a printer.

#include "print/print_content.h"

#include <string>

class QPagedPaintDevice;

namespace vuvaruv {

// Draws every page of the content on the device, starting new pages as it goes, in the fonts
// of the language; returns the number of pages, 0 when the device cannot be painted on.
int paintPages(QPagedPaintDevice& device, const PrintContent& content, int languageIndex);

// The pages of the document as an A4 PDF, written in one piece: on failure the file is left
// as it was and `error` says why. Works without a window; with no application running it
// starts one on the offscreen platform for the call.
bool writeDocumentPdf(const AppContext& ctx, const std::string& path, std::string& error);

} // namespace vuvaruv
