#pragma once
// Everything a run of the program holds, in three parts by owner: the document (records,
// path, model and band), the link (port settings, password, the image and what the radio
// told about itself) and the window state (language, selections, editor switches). A
// function that needs one part takes that part; the context joins them with the program
// folder and the message and refresh seams. The GUI's main creates one; every test creates
// its own.

#include "model/document.h"
#include "model/embedded_info.h"
#include "model/model_state.h"
#include "shell/messages.h"
#include "shell/program_paths.h"
#include "shell/settings_files.h"
#include "shell/window_hooks.h"

#include <array>
#include <cstdint>
#include <string>

namespace vuvaruv {

constexpr std::size_t kImageSize = 4096;
using MemoryImage = std::array<uint8_t, kImageSize>;

// The document being edited: what New, Open, Save and a read replace or write.
struct DocumentState {
    Document doc;
    ModelState model;
};

// The link to the radio and what the last transfer brought.
struct LinkSettings {
    InstallSettings install; // port, handshaking, stop bits (mysetup.ini)
    // The programming password last typed in the password window; kept for the whole run.
    std::string enteredPassword;
    MemoryImage image{};
    EmbeddedInfo embeddedInfo;
    FeatureFlags flags; // raised by the radio's capability byte (Setting.ini)
};

// What the windows remember between them.
struct WindowState {
    int languageIndex = 1;      // 1 English, 2 Chinese
    int startLanguageIndex = 1; // chosen at start-up, fixed for the run
    int shownLanguageIndex = 1; // the language the main window was last labelled in
    bool testMode = false;      // factory test mode, decided at start-up
    // The channel table's selected row (channel number + 1; row 1 is the VFO), which the
    // detail editor follows.
    int selectedChannelRow = 2;
    // The channel table keeps its original cell-entry rules instead of editing like a
    // spreadsheet (View menu, kept with the window placement).
    bool classicTableNavigation = false;
    // The batch editor's edit-item switches (BatchFun.ini), loaded on first use.
    std::array<uint8_t, 21> batchItems{};
    bool batchItemsLoaded = false;
};

struct AppContext : DocumentState, LinkSettings, WindowState {
    ProgramPaths paths;

    MessageSink* messages = &silentMessages;
    WindowHooks* windows = &noWindows;

    // Shows a message from the message table in the current language.
    Answer say(Msg id, Icon icon = Icon::None, Buttons buttons = Buttons::Ok) {
        return messages->show({text(id, languageIndex), icon, buttons, {}});
    }
    Answer sayPlain(const std::string& textUtf8, Icon icon = Icon::None,
                    Buttons buttons = Buttons::Ok) {
        return messages->show({textUtf8, icon, buttons, {}});
    }

    // A copy that can neither ask nor open anything, for reading a document as its editors
    // show it without touching the program's windows.
    AppContext quietCopy() const {
        AppContext c = *this;
        c.messages = &silentMessages;
        c.windows = &noWindows;
        return c;
    }

  private:
    inline static SilentMessages silentMessages;
    inline static WindowHooks noWindows;
};

} // namespace vuvaruv
