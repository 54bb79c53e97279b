// Unsaved work is never dropped without a question, and the program's state is stored however
// it ends.
#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "shell/settings_files.h"

#include <QFileDialog>
#include <QTest>

#include <filesystem>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// The expected text of the save-changes question; each test that changes the document queues an
// answer for it with messages.expect before the action that should ask.
const std::string kSaveChanges = text(Msg::SaveChanges, 1);

// The main window is already open, and flagFile is the stored feature-flag file, which tests
// remove and then check to learn whether the program's state was stored.
struct UnsavedChanges : AppFixture {
    MainWindow& f = openFrame();
    std::filesystem::path flagFile = ctx.paths.writable(kFeatureFlagFile);

    // Adds channel 5 to the working document so that it counts as changed; after loadNewDocument
    // the used-channel count is then 1, which the Cancel checks rely on.
    void changeDocument() { appendChannel(ctx.doc.working, 5, "45000000", "45000000"); }
};

// Each way of leaving the document, with each answer to the question.
TEST_F(UnsavedChanges, EveryWayOutAsksAndCancelKeepsEverything) {
    // leave tries to leave the document, and left says whether that worked: for Exit and close the
    // window is hidden, and for New the working document has no used channels again.
    struct Way {
        const char* name;
        std::function<void(MainWindow&)> leave;
        std::function<bool(MainWindow&)> left; // the document or the window is gone
    };
    const Way ways[] = {
        {"Exit", [](MainWindow& w) { w.run(CommandId::FileExit); },
         [](MainWindow& w) { return !w.isVisible(); }},
        {"close", [](MainWindow& w) { w.close(); }, [](MainWindow& w) { return !w.isVisible(); }},
        {"toolbar New", [](MainWindow& w) { w.toolbarAction(CommandId::NewDocument)->trigger(); },
         [this](MainWindow&) { return usedChannelCount(ctx.doc.working) == 0; }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        f.show();
        loadNewDocument(ctx, f);
        changeDocument();
        // Removed so that the Cancel step can show that refusing to leave stored nothing.
        std::filesystem::remove(flagFile);

        messages.expect(kSaveChanges, Answer::Cancel);
        way.leave(f);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
        EXPECT_FALSE(std::filesystem::exists(flagFile));

        // No drops the change and leaves; the next pass shows the window and loads a new document
        // again, so each way starts from the same state.
        messages.expect(kSaveChanges, Answer::No);
        way.leave(f);
        EXPECT_TRUE(way.left(f));
    }
    // Exit stored the feature flags.
    f.show();
    // After the last pass the document is unchanged, so Exit hides the window without a question
    // and writes the flag file the loop removed.
    f.run(CommandId::FileExit); // unchanged: no question
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(std::filesystem::exists(flagFile));
}

TEST_F(UnsavedChanges, YesSavesAnUntitledDocumentThroughTheSaveDialogBeforeClosing) {
    changeDocument();
    messages.expect(kSaveChanges, Answer::Yes);
    // A single nullopt answer acts as a cancelled save dialog, so the close is abandoned and the
    // window stays open.
    dialogs.answers = {std::nullopt}; // the save dialog cancelled: nothing is lost
    f.close();
    EXPECT_TRUE(f.isVisible());

    messages.expect(kSaveChanges, Answer::Yes);
    // This time the dialog returns a path, so the untitled document is saved there first and only
    // then does the window close.
    dialogs.answers = {dir.file("kept.dat")};
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "kept.dat"));
}

TEST_F(UnsavedChanges, ReadFromRadioAsksFirst) {
    changeDocument();
    messages.expect(kSaveChanges, Answer::Cancel);
    f.run(CommandId::ReadFromRadio);
    // Cancel on the question must stop the read before it starts, so the link engine is not busy
    // and the changed channel stays.
    EXPECT_FALSE(f.linkEngine()->busy());
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
}

TEST_F(UnsavedChanges, TitleCarriesTheMarkerOnlyWhileChanged) {
    const QString title = "Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]";
    EXPECT_EQ(f.windowTitle(), title);
    EXPECT_FALSE(f.isWindowModified());
    changeDocument();
    // The modified state may not be set at once, so the test waits up to 2000 ms for it before
    // comparing the title.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isWindowModified(); }, 2000));
    EXPECT_EQ(f.windowTitle(), title + "[*]");
    dialogs.answers = {dir.file("site.dat")};
    // The document is untitled, so saving goes through the queued dialog answer, whose file name
    // then replaces new.dat in the title.
    f.run(CommandId::FileSave);
    EXPECT_FALSE(f.isWindowModified());
    EXPECT_EQ(f.windowTitle(), "Vuvaruv[VO8105:400 - 480 MHz][File Name:site.dat]");
}

TEST_F(UnsavedChanges, EndOfTheEventLoopStoresFlagsAndPlacement) {
    // The desktop session ending quits the event loop without closing the window.
    std::filesystem::remove(flagFile);
    store->clear();
    // A zero timer queues quit so it runs inside exec, ending the loop with the window still open;
    // the flag file and the width key must exist although no close happened.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(std::filesystem::exists(flagFile));
    EXPECT_TRUE(store->contains("Settings/MainWidth"));
}

TEST_F(UnsavedChanges, SaveDialogAddsDatToANameWithoutExtension) {
    QtFileDialogs qtDialogs(&f);
    // Qt's own dialog is used so that whenModal can find it as a QFileDialog and drive it.
    qtDialogs.useNativeDialogs(false);
    for (const char* typed : {"site1", "site2.dat", "site3.bak"}) {
        SCOPED_TRACE(typed);
        whenModal<QFileDialog>([typed](QFileDialog* d) {
            d->selectFile(QString::fromLatin1(typed));
            QMetaObject::invokeMethod(d, &QDialog::accept);
        });
        std::optional<std::string> path =
            qtDialogs.saveFileName(dir.file("new.dat"), dataFileFilter(1));
        ASSERT_TRUE(path);
        const std::string name = std::filesystem::path(*path).filename().string();
        // Only a name with no extension gets .dat: site1 becomes site1.dat, while site2.dat and
        // site3.bak come back as typed.
        EXPECT_EQ(name, std::string(typed) == "site1" ? "site1.dat" : typed);
    }
}

} // namespace
