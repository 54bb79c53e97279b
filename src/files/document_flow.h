#pragma once
// The document commands of the main window: New, Open, Save, Save As, and the window title.
// The window and the file dialogs are reached through two small interfaces, so that the
// flows run and are tested without a screen.

#include "shell/app_context.h"

#include <optional>
#include <string>

namespace vuvaruv {

// The file dialogs. The filter is "<description> (*.ext)|*.ext". nullopt: the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFileName(const std::string& filter) = 0;
    // Open, starting in `folder` (the backups); by default as openFileName.
    virtual std::optional<std::string> openFileNameIn(const std::string& /*folder*/,
                                                      const std::string& filter) {
        return openFileName(filter);
    }
    virtual std::optional<std::string> saveFileName(const std::string& presetPath,
                                                    const std::string& filter) = 0;
};

// What the flows ask of the main window.
class DocumentFrame {
  public:
    virtual ~DocumentFrame() = default;
    virtual void closeAllChildWindows() = 0;
    // Menus, tool tips, status bar, file-dialog filter, title and tree in the current language.
    virtual void relabel() = 0;
    virtual void openChannelWindow() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void cascade() = 0;
};

// "Data File (*.dat)|*.dat" in the language.
std::string dataFileFilter(int languageIndex);
// The part of the path after its last "\" or "/" (the whole path when it has neither).
std::string fileNamePart(const std::string& path);
// Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]
std::string windowTitle(const AppContext& ctx);

// Load new document: close the editors, re-label, reset to the defaults and the model default
// file, open the channel window, set the title, cascade.
void loadNewDocument(AppContext& ctx, DocumentFrame& frame);
// The File menu's New asks "All data will be cleared." first; the toolbar button does not.
void fileNewAsked(AppContext& ctx, DocumentFrame& frame);

// Each returns true when the document was read or written.
bool fileOpen(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs);
bool fileSave(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs);
bool fileSaveAs(AppContext& ctx, DocumentFrame& frame, FileDialogs& dialogs);

} // namespace vuvaruv
