#pragma once
// The main window on an in-memory port with a virtual radio on COM1, scripted messages and
// file dialogs, and a placement store (and, when asked, a backups folder) of its own.

#include "app/main_window.h"
#include "files/data_file.h"
#include "link/link_engine.h"
#include "link/manual_clock.h"
#include "link/memory_serial_port.h"
#include "link/virtual_radio.h"
#include "support/qt_app.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vuvaruv::testing {

// One QApplication for the whole test program.
inline QApplication& testApp() {
    return qtApp();
}

struct ScriptedDialogs : FileDialogs {
    std::deque<std::optional<std::string>> answers;
    int asked = 0;
    std::vector<std::string> savePresets; // the name each save dialog suggested
    std::optional<std::string> next() {
        ++asked;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> openFolders; // the folder each open-in dialog started in
    std::optional<std::string> openFileName(const std::string&) override { return next(); }
    std::optional<std::string> openFileNameIn(const std::string& folder,
                                              const std::string&) override {
        openFolders.push_back(folder);
        return next();
    }
    std::optional<std::string> saveFileName(const std::string& preset,
                                            const std::string&) override {
        savePresets.push_back(preset);
        return next();
    }
};

// Runs `act` on the next modal window once it is up (the caller then opens it).
template <typename W> void whenModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "no modal window of the expected kind";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        act(w);
    });
}

struct AppFixture : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    AppContext ctx;
    link::ManualClock clock;
    link::MemorySerialPort port{clock};
    link::VirtualRadio radio;
    std::unique_ptr<QSettings> store;
    WindowFactories factories;          // none: every editor is an empty window
    std::filesystem::path backupFolder; // none: no backups are kept
    std::unique_ptr<MainWindow> frame;

    AppFixture() {
        testApp();
        ctx.paths = ProgramPaths::inFolder(dir.path());
        ctx.messages = &messages;
        ctx.install = {false, 1, 0, 1};
        radio.image = link::defaultRadioImage();
        port.attachRadio(1, radio);
        store = std::make_unique<QSettings>(QString::fromStdString(dir.file("placement.ini")),
                                            QSettings::IniFormat);
    }
    ~AppFixture() override { frame.reset(); }

    // What the frame is given: the fixture's store, dialogs, port, clock and windows.
    FrameServices frameServices() {
        FrameServices services;
        services.placementStore = store.get();
        services.fileDialogs = &dialogs;
        services.port = &port;
        services.linkTimers = &clock;
        services.windowFactories = factories;
        services.backupFolder = backupFolder;
        return services;
    }

    // The frame as start-up leaves it, in the language and mode given.
    MainWindow& openFrame(int language = 1, bool testMode = false) {
        ctx.languageIndex = ctx.startLanguageIndex = ctx.shownLanguageIndex = language;
        ctx.testMode = testMode;
        resetToDefaults(ctx);
        frame = std::make_unique<MainWindow>(ctx, frameServices());
        frame->loadWindow();
        frame->show();
        return *frame;
    }

    bool finishTransfer() {
        return clock.runUntil([&] { return !frame->linkEngine()->busy(); }, 600'000'000);
    }
};

} // namespace vuvaruv::testing
