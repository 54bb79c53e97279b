#include "files/document_flow.h"

#include "files/data_file.h"
#include "shell/captions.h"

namespace vuvaruv {

std::string dataFileFilter(int languageIndex) {
    return text(Msg::DataFile, languageIndex) + " (*.dat)|*.dat";
}

std::string fileNamePart(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string windowTitle(const AppContext& ctx) {
    return "Vuvaruv[" + ctx.model.modelName + ":" + ctx.model.bandText + "][" +
           caption(Cap::FileName, ctx.languageIndex) + ":" + fileNamePart(ctx.doc.documentPath) +
           "]";
}

void loadNewDocument(AppContext& ctx, DocumentFrame& frame) {
    frame.closeAllChildWindows();
    frame.relabel();
    resetToDefaults(ctx);
    frame.openChannelWindow();
    frame.setTitle(windowTitle(ctx));
    frame.cascade();
}

void fileNewAsked(AppContext& ctx, DocumentFrame& frame) {
    if (ctx.say(Msg::ClearAll, Icon::Warning, Buttons::OkCancel) == Answer::Ok)
        loadNewDocument(ctx, frame);
}

namespace {

// After a write or a user open: the title names the file, the untitled flag is cleared by
// the data-file layer.
void afterWrite(AppContext& ctx, DocumentFrame& frame) {
    frame.setTitle(windowTitle(ctx));
}

} // namespace

bool fileOpen(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs) {
    if (!documentUnchanged(ctx)) {
        switch (ctx.say(Msg::SaveChanges, Icon::Warning, Buttons::YesNoCancel)) {
        case Answer::Yes:
            // An untitled document is saved through the save dialog rather than silently
            // into "new.dat" in whatever folder is current; a failed or cancelled save keeps
            // the changes and abandons the open.
            if (ctx.doc.untitled ? !fileSaveAs(ctx, frame, dialogs)
                                 : !writeDocument(ctx, ctx.doc.documentPath))
                return false;
            afterWrite(ctx, frame);
            break;
        case Answer::No:
            break;
        default:
            return false;
        }
    }
    std::optional<std::string> path = dialogs.openFileName(dataFileFilter(ctx.languageIndex));
    if (!path || path->empty()) return false;
    frame.closeAllChildWindows();
    // A file that cannot be read leaves the document and its path as they were, so that a
    // later Save cannot overwrite the unreadable file with the old document.
    if (!openDocument(ctx, *path)) return false;
    frame.openChannelWindow();
    frame.setTitle(windowTitle(ctx));
    frame.relabel();
    frame.cascade();
    return true;
}

bool fileSave(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs) {
    if (ctx.doc.untitled) return fileSaveAs(ctx, frame, dialogs);
    std::string question =
        "\"" + fileNamePart(ctx.doc.documentPath) + "\"" + text(Msg::Overwrite, ctx.languageIndex);
    if (ctx.sayPlain(question, Icon::Question, Buttons::OkCancel) != Answer::Ok) return false;
    if (!writeDocument(ctx, ctx.doc.documentPath)) return false;
    afterWrite(ctx, frame);
    return true;
}

bool fileSaveAs(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs) {
    std::optional<std::string> path =
        dialogs.saveFileName(ctx.doc.documentPath, dataFileFilter(ctx.languageIndex));
    if (!path || path->empty()) return false;
    if (!writeDocument(ctx, *path)) return false;
    afterWrite(ctx, frame);
    return true;
}

} // namespace vuvaruv
