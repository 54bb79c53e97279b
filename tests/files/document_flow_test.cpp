/*
 * Checks the menu flows fileOpen, fileSave, fileSaveAs and fileNewAsked, together with the window
 * title and the data file filter text. ScriptedDialogs answers file dialogs from a queue and logs
 * each request. RecordingFrame logs which main-window calls a flow makes and in what order.
 * ScriptedMessages gives the answers to the save and overwrite questions, which a test must queue
 * with messages.expect before the flow runs. The DocumentFlows fixture starts from defaults with
 * channels 3 and 9 in a temporary program folder.
 */
#include "files/data_file.h"
#include "files/document_flow.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

using namespace vuvaruv;
using vuvaruv::testing::ScriptedMessages;
using vuvaruv::testing::TempDir;

namespace {

// File dialogs that give the scripted paths (nullopt = the user cancels) and remember what
// they were asked.
struct ScriptedDialogs : FileDialogs {
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked; // "open" or "save:<preset>"
    // The filter text passed with each dialog, in the order asked.
    std::vector<std::string> filters;
    // An unqueued dialog fails the test but still returns nullopt, so the flow under test sees a
    // cancel and the test can finish.
    std::optional<std::string> next() {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> openFileName(const std::string& filter) override {
        asked.push_back("open");
        filters.push_back(filter);
        return next();
    }
    std::optional<std::string> saveFileName(const std::string& preset,
                                            const std::string& filter) override {
        asked.push_back("save:" + preset);
        filters.push_back(filter);
        return next();
    }
};

// Records what the flows asked of the main window.
struct RecordingFrame : DocumentFrame {
    // Call names in order, so tests can check the sequence a flow uses.
    std::vector<std::string> calls;
    std::string title;
    void closeAllChildWindows() override { calls.push_back("closeAll"); }
    void relabel() override { calls.push_back("relabel"); }
    void openChannelWindow() override { calls.push_back("channels"); }
    // Keeps the last title so tests can compare its text.
    void setTitle(const std::string& t) override {
        title = t;
        calls.push_back("title");
    }
    void cascade() override { calls.push_back("cascade"); }
};

struct DocumentFlows : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingFrame frame;
    AppContext ctx;

    DocumentFlows() {
        ctx.paths = ProgramPaths::inFolder(dir.path());
        ctx.messages = &messages;
        resetToDefaults(ctx);
        // Channels added after the reset make the document count as changed until it is saved.
        appendChannel(ctx.doc.working, 3, "45012500", "45012500");
        appendChannel(ctx.doc.working, 9, "46000000", "46000000");
    }

    // A document saved as `name` and opened again, so that it counts as unchanged.
    std::string savedDocument(const std::string& name) {
        std::string path = dir.file(name);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value; writing also names the document after this path.
        EXPECT_TRUE(writeDocument(ctx, path));
        return path;
    }
};

// The title shows the model, the band text and only the file name of the path, whether it uses
// backslashes or slashes; language index 2 gives the Chinese labels and filter, index 1 the
// English ones.
TEST(WindowTitle, NamesModelBandAndFileInBothLanguages) {
    AppContext ctx;
    ctx.doc.documentPath = "new.dat";
    EXPECT_EQ(windowTitle(ctx), "Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]");
    ctx.languageIndex = 2;
    ctx.doc.documentPath = "C:\\work\\site.dat";
    EXPECT_EQ(windowTitle(ctx), "Vuvaruv[VO8105:400 - 480 MHz][文件名:site.dat]");
    ctx.doc.documentPath = "/home/me/radios/site.dat";
    ctx.model.bandText = "136 - 174 MHz";
    EXPECT_EQ(windowTitle(ctx), "Vuvaruv[VO8105:136 - 174 MHz][文件名:site.dat]");
    EXPECT_EQ(dataFileFilter(1), "Data File (*.dat)|*.dat");
    EXPECT_EQ(dataFileFilter(2), "数据文件 (*.dat)|*.dat");
}

// Opening asks to save only when documentUnchanged is false; answers are other then path, so the
// second open reloads site.dat.
TEST_F(DocumentFlows, OpenAsksOnlyWhenTheDocumentChanged) {
    std::string other = savedDocument("other.dat");
    std::string path = savedDocument("site.dat");

    // Unchanged, and then only reordered: no question.
    dialogs.answers = {other, path};
    EXPECT_TRUE(fileOpen(ctx, frame, dialogs));
    // Swapping channels only reorders them, which does not count as a change.
    std::swap(channelAt(ctx.doc.working, 1), channelAt(ctx.doc.working, 2));
    EXPECT_TRUE(fileOpen(ctx, frame, dialogs));
    EXPECT_TRUE(messages.shownTexts.empty());
    EXPECT_EQ(dialogs.filters.front(), "Data File (*.dat)|*.dat");
    // The last open loaded site.dat, so the title names it.
    EXPECT_EQ(frame.title, "Vuvaruv[VO8105:400 - 480 MHz][File Name:site.dat]");

    // A deleted channel asks; Cancel stops before the dialog and keeps the change.
    deleteChannelAt(ctx.doc.working, 1);
    messages.expect("File has been modify,save it now?", Answer::Cancel);
    EXPECT_FALSE(fileOpen(ctx, frame, dialogs));
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
    // Still the two dialogs from the earlier opens: Cancel on the question means no open dialog
    // was shown.
    EXPECT_EQ(dialogs.asked.size(), 2u);

    // No: the other file is opened and the change is gone.
    messages.expect("File has been modify,save it now?", Answer::No);
    dialogs.answers = {other};
    frame.calls.clear();
    EXPECT_TRUE(fileOpen(ctx, frame, dialogs));
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 2);
    EXPECT_EQ(ctx.doc.documentPath, other);
    EXPECT_FALSE(ctx.doc.untitled);
    // An open closes the child windows and shows the channel window before setting the title,
    // relabelling and cascading.
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"closeAll", "channels", "title", "relabel", "cascade"}));
}

// Yes saves the changed document to its own path, site.dat, before opening other.dat, so reopening
// site.dat finds three channels: 3, 9 and 20.
TEST_F(DocumentFlows, OpenYesSavesFirst) {
    std::string other = savedDocument("other.dat");
    std::string path = savedDocument("site.dat");
    appendChannel(ctx.doc.working, 20, "47000000", "47000000");
    messages.expect("File has been modify,save it now?", Answer::Yes);
    dialogs.answers = {other};
    EXPECT_TRUE(fileOpen(ctx, frame, dialogs));
    AppContext check;
    check.paths = ctx.paths;
    check.messages = &messages;
    ASSERT_TRUE(openDocument(check, path));
    EXPECT_EQ(usedChannelCount(check.doc.working), 3);
}

TEST_F(DocumentFlows, OpenYesOnAnUntitledDocumentAsksWhereToSave) {
    // Saving silently into "new.dat" of whatever folder is current would hide the file.
    std::string other = dir.file("other.dat");
    {
        // A separate context writes the file to open, so ctx stays untitled with its changes.
        AppContext c2;
        c2.paths = ctx.paths;
        resetToDefaults(c2);
        ASSERT_TRUE(writeDocument(c2, other));
    }
    messages.expect("File has been modify,save it now?", Answer::Yes);
    // Cancelling the save dialog cancels the whole open: no open dialog follows, and the document
    // stays untitled with both channels.
    dialogs.answers = {std::nullopt};
    EXPECT_FALSE(fileOpen(ctx, frame, dialogs));
    // The save dialog is preset with the untitled name new.dat.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"save:new.dat"}));
    EXPECT_TRUE(ctx.doc.untitled);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 2);
    // A relative new.dat in the current folder must not have been written.
    EXPECT_FALSE(std::filesystem::exists("new.dat"));

    messages.expect("File has been modify,save it now?", Answer::Yes);
    // The first answer names the save, the second the file to open.
    dialogs.answers = {dir.file("mine.dat"), other};
    EXPECT_TRUE(fileOpen(ctx, frame, dialogs));
    EXPECT_TRUE(std::filesystem::exists(dir.file("mine.dat")));
    EXPECT_EQ(ctx.doc.documentPath, other);
}

TEST_F(DocumentFlows, CancelledOrFailedOpenLeavesEverything) {
    std::string path = savedDocument("site.dat");
    RadioSettings before = ctx.doc.working;
    dialogs.answers = {std::nullopt};
    EXPECT_FALSE(fileOpen(ctx, frame, dialogs));
    // A cancelled open dialog makes no frame calls at all.
    EXPECT_TRUE(frame.calls.empty());

    // A short file is refused; the path stays that of the document, so Save cannot
    // overwrite the refused file with it.
    std::string bad = dir.file("short.dat");
    // A five-byte file, far shorter than a record.
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("short", f);
    std::fclose(f);
    dialogs.answers = {bad};
    messages.expect("file version error.");
    EXPECT_FALSE(fileOpen(ctx, frame, dialogs));
    EXPECT_EQ(ctx.doc.documentPath, path);
    EXPECT_EQ(packRadioSettings(ctx.doc.working), packRadioSettings(before));
    // The refused file is still 5 bytes, so it was not overwritten.
    EXPECT_EQ(std::filesystem::file_size(bad), 5u);
}

// An untitled document's Save runs Save As with the preset new.dat; after that, Save asks an
// overwrite question instead of showing a dialog, and Cancel stops it while Ok saves.
TEST_F(DocumentFlows, SaveGoesToSaveAsUntilTheDocumentHasAName) {
    dialogs.answers = {dir.file("first.dat")};
    EXPECT_TRUE(fileSave(ctx, frame, dialogs));
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"save:new.dat"}));
    EXPECT_EQ(frame.title, "Vuvaruv[VO8105:400 - 480 MHz][File Name:first.dat]");
    EXPECT_TRUE(documentUnchanged(ctx));

    // Named now: Save asks the overwrite question, in the document's language.
    messages.expect("\"first.dat\"file will be Overwrite,Continue?", Answer::Cancel);
    EXPECT_FALSE(fileSave(ctx, frame, dialogs));
    ctx.languageIndex = 2;
    messages.expect("\"first.dat\"文件将被覆盖，是否继续？", Answer::Ok);
    EXPECT_TRUE(fileSave(ctx, frame, dialogs));
    // Still one dialog, because the named saves never asked for a path.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(messages.shownMessages.back().icon, Icon::Question);

    // Save As starts from the current path; cancelling changes nothing.
    dialogs.answers = {std::nullopt};
    EXPECT_FALSE(fileSaveAs(ctx, frame, dialogs));
    // The preset is the full current path, not only the file name.
    EXPECT_EQ(dialogs.asked.back(), "save:" + dir.file("first.dat"));
    EXPECT_EQ(ctx.doc.documentPath, dir.file("first.dat"));
}

TEST_F(DocumentFlows, NamesTypedWithoutExtensionGetDatAndKeepTheirOwnCompanions) {
    // Each document carries its own VFO; saved side by side, each must come back with it.
    struct Saved {
        std::string typed;
        const char* vfo;
    } saves[] = {{"site1", "45100000"}, {"site2", "46200000"}, {"ab", "47300000"}};
    // Each Save As writes a different VFO frequency into the companion; the typed name gets .dat
    // and the companion is named from it, so site1 becomes site1.dat with site1.NVD.
    for (const Saved& s : saves) {
        ctx.doc.companion.vfoEntry.rxFrequency = s.vfo;
        dialogs.answers = {dir.file(s.typed)};
        ASSERT_TRUE(fileSaveAs(ctx, frame, dialogs)) << s.typed;
        EXPECT_EQ(ctx.doc.documentPath, dir.file(s.typed + ".dat"));
        EXPECT_EQ(frame.title, "Vuvaruv[VO8105:400 - 480 MHz][File Name:" + s.typed + ".dat]");
    }
    // Reopening each data file must bring back its own VFO, which shows the companions were
    // neither shared nor overwritten.
    for (const Saved& s : saves) {
        AppContext other;
        other.paths = ctx.paths;
        ASSERT_TRUE(openDocument(other, dir.file(s.typed + ".dat"))) << s.typed;
        EXPECT_EQ(other.doc.companion.vfoEntry.rxFrequency.raw(), s.vfo) << s.typed;
        EXPECT_TRUE(std::filesystem::exists(dir.file(s.typed + ".NVD"))) << s.typed;
    }

    // A name with an extension is kept as typed, in any case.
    dialogs.answers = {dir.file("UPPER.DAT")};
    ASSERT_TRUE(fileSaveAs(ctx, frame, dialogs));
    EXPECT_EQ(ctx.doc.documentPath, dir.file("UPPER.DAT"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("UPPER.NVD")));
}

// New asks first: Cancel keeps the two channels and touches no window, while Ok resets to an
// untitled, unchanged new.dat and refreshes the frame.
TEST_F(DocumentFlows, NewFromTheMenuAsksAndStartsAFreshDocument) {
    messages.expect("All data will be cleared.", Answer::Cancel);
    fileNewAsked(ctx, frame);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 2);
    EXPECT_TRUE(frame.calls.empty());

    // After a save the document is unchanged, yet the question is still asked.
    savedDocument("site.dat");
    messages.expect("All data will be cleared.", Answer::Ok);
    fileNewAsked(ctx, frame);
    EXPECT_EQ(ctx.doc.documentPath, "new.dat");
    EXPECT_TRUE(ctx.doc.untitled);
    EXPECT_TRUE(documentUnchanged(ctx));
    // Unlike open, New relabels before it shows the channel window.
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"closeAll", "relabel", "channels", "title", "cascade"}));
    EXPECT_EQ(frame.title, "Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]");
}

} // namespace
