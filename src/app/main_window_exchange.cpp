// The main window's exchange commands: the channel table to and from CSV, the printed pages
// as a PDF file.

#include "app/csv_import_dialog.h"
#include "app/main_window.h"
#include "exchange/channel_csv.h"
#include "print/print_pages.h"
#include "shell/captions.h"
#include "shell/file_io.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_placement.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace vuvaruv {

namespace {

// The path as the user's platform writes it, for messages.
std::string shownPath(const std::string& path) {
    return ss(QDir::toNativeSeparators(qs(path)));
}

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Where an export of the document suggests writing: the document's name with `suffix`.
std::string exportPathFor(const AppContext& ctx, const char* suffix) {
    if (ctx.doc.untitled) return {};
    return std::filesystem::path(ctx.doc.documentPath).replace_extension(suffix).string();
}

} // namespace

bool MainWindow::importChannelsFile(const QString& path) {
    importPath_ = path;
    importApplied_ = false;
    run(CommandId::ImportChannels);
    importPath_.clear();
    return importApplied_;
}

void MainWindow::importChannels() {
    const int lang = ctx_.languageIndex;
    std::string path = ss(importPath_);
    importPath_.clear();
    importApplied_ = false;
    if (path.empty()) {
        std::optional<std::string> chosen =
            services_.fileDialogs->openFileName(caption(Cap::CsvFileFilter, lang));
        if (!chosen) return;
        path = *chosen;
    }
    // What an editor still holds is part of the document the preview compares with; it is a
    // step of its own, so that Undo takes back the import alone.
    windows_->storePendingInput();
    recordChange();

    const std::optional<std::vector<uint8_t>> bytes = readFileBytes(path);
    if (!bytes) {
        ctx_.sayPlain(caption(Cap::CsvReadFailed, lang) + shownPath(path), Icon::Critical);
        return;
    }
    ImportResult result = importChannelsCsv(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), ctx_);
    for (const ReportedRow& row : result.reported)
        if (row.problem == CsvProblem::MissingColumn) {
            ctx_.sayPlain(caption(Cap::CsvNoChannelList, lang) + shownPath(path), Icon::Warning);
            return;
        }

    CsvImportDialog preview(ctx_, std::move(result), QFileInfo(qs(path)).fileName(), this);
    centreOn(preview, *this);
    if (preview.exec() != QDialog::Accepted) return;
    applyImport(ctx_, preview.result(), preview.mode());
    // Every open window shows the new channels and what follows them (the scan priority).
    documentReplaced();
    recordChange(false, "mnuFileImportCsv");
    importApplied_ = true;
}

void MainWindow::exportChannels() {
    const int lang = ctx_.languageIndex;
    windows_->storePendingInput();
    const ChannelExport exported = exportChannelsCsv(ctx_.doc.working);
    if (!exported.unreadable.empty()) {
        // A file without some channels would pass for the whole table.
        std::string numbers;
        for (int number : exported.unreadable)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
        ctx_.sayPlain(caption(Cap::CsvUnreadableChannels, lang) + numbers, Icon::Warning);
        return;
    }
    const std::optional<std::string> path = services_.fileDialogs->saveFileName(
        exportPathFor(ctx_, ".csv"), caption(Cap::CsvFileFilter, lang));
    if (!path) return;
    if (!writeFileAtomically(*path, bytesOf(exported.text)))
        ctx_.sayPlain(caption(Cap::CsvWriteFailed, lang) + shownPath(*path), Icon::Critical);
}

void MainWindow::exportPdf() {
    const int lang = ctx_.languageIndex;
    windows_->storePendingInput();
    const std::optional<std::string> path = services_.fileDialogs->saveFileName(
        exportPathFor(ctx_, ".pdf"), caption(Cap::PdfFileFilter, lang));
    if (!path) return;
    std::string error;
    if (!writeDocumentPdf(ctx_, *path, error))
        ctx_.sayPlain(caption(Cap::PdfWriteFailed, lang) + shownPath(*path), Icon::Critical);
}

} // namespace vuvaruv
