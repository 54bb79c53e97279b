/*
 * Tests for DocumentHistory, the undo and redo stack kept over the working record, the companion,
 * the model and the test values. The fixture builds a document of eight channels, marks it saved
 * and starts the history from it. Each test then changes the context, calls record, and checks
 * undo and redo against bytes(), which packs both the record and the companion. Each step carries
 * a caption in two languages, read with stepCaption at index 1 for English and 2 for Chinese. The
 * tests cover one step per change, the saved-state check, dropping undone steps, the step cap and
 * merged typing.
 */
#include "files/data_file.h"
#include "files/history.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;

namespace {

// Sets 0 to 1 and any non-zero value to 0, so every call changes the field whatever it held
// before, including a flag that is not 0 or 1.
void flip(int16_t& value) {
    value = value ? 0 : 1;
}

struct History : ::testing::Test {
    TempDir dir;
    AppContext ctx;
    DocumentHistory history;

    History() {
        ctx.paths = ProgramPaths::inFolder(dir.path());
        resetToDefaults(ctx);
        for (int n = 1; n <= 8; ++n)
            appendChannel(ctx.doc.working, n, "45000000", "45000000");
        // Marking this state as saved lets documentUnchanged report true before any change, which
        // the saved-state test depends on.
        ctx.doc.saved = ctx.doc.working;
        ctx.doc.savedCompanion = ctx.doc.companion;
        // The current document becomes the history's base, so undo stops here. Each table case
        // calls start again before its change.
        history.start(ctx);
    }
    // Looks up by channel number, not by position: findChannel gives the position that channelAt
    // takes.
    ChannelEntry& channel(int n) {
        return channelAt(ctx.doc.working, findChannel(ctx.doc.working, n));
    }
    // The bytes a file or the radio would get.
    std::vector<uint8_t> bytes() const {
        // The record's packed bytes come first, with the companion's appended, so a single
        // comparison covers both parts of the document.
        std::vector<uint8_t> all = packRadioSettings(ctx.doc.working);
        std::vector<uint8_t> companion = packCompanion(ctx.doc.companion);
        all.insert(all.end(), companion.begin(), companion.end());
        return all;
    }
};

// Each kind of change becomes one step with its name in both languages, and Undo then Redo
// bring back every byte of the record and companion.
TEST_F(History, EachChangeIsOneStepUndoneAndRedoneByteForByte) {
    // `action` names the menu command passed to record. With nullptr, the caption comes from what
    // changed: one field gives "Channel 5 RX Frequency", two fields of one channel give only
    // "Channel 3".
    struct Case {
        const char* what;
        std::function<void(AppContext&)> change;
        const char* action;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"one field of a channel",
         [](AppContext& c) {
             channelAt(c.doc.working, findChannel(c.doc.working, 5)).rxFrequency = "44612500";
         },
         nullptr, "Channel 5 RX Frequency", "信道 5 接收频率"},
        {"a flag field",
         [](AppContext& c) {
             flip(channelAt(c.doc.working, findChannel(c.doc.working, 2)).scanAdd);
         },
         nullptr, "Channel 2 Scan Add", "信道 2 扫描添加"},
        {"two fields of a channel",
         [](AppContext& c) {
             ChannelEntry& e = channelAt(c.doc.working, findChannel(c.doc.working, 3));
             flip(e.txPower);
             e.decodeTone = "0885";
         },
         nullptr, "Channel 3", "信道 3"},
        {"a new channel",
         [](AppContext& c) { appendChannel(c.doc.working, 40, "44000000", "44000000"); }, nullptr,
         "Channel 40", "信道 40"},
        {"a deleted channel the scan priority channel follows",
         [](AppContext& c) {
             // Position 1 is removed. The priority toggles between 255 and 2 so the scan block
             // differs whatever its value was. The caption still names the deleted channel, not
             // "Scan Information".
             deleteChannelAt(c.doc.working, 1);
             int16_t& priority = c.doc.working.scan.PriorityChannel;
             priority = priority == 255 ? 2 : 255;
         },
         nullptr, "Channel 1", "信道 1"},
        {"the scan priority channel alone",
         [](AppContext& c) { c.doc.working.scan.PriorityChannel = 7; }, nullptr, "Scan Information",
         "扫描信息"},
        {"the VFO", [](AppContext& c) { flip(c.doc.companion.vfoEntry.txPower); }, nullptr,
         "VFO TX Power", "VFO 发射功率"},
        {"a batch apply of 128 channels",
         [](AppContext& c) {
             for (int n = 1; n <= kChannelCapacity; ++n) {
                 int p = findChannel(c.doc.working, n);
                 // findChannel gives 0 for a number that is absent, so missing channels are added
                 // before their frequency is set.
                 if (!p) p = appendChannel(c.doc.working, n, "40000000", "40000000");
                 channelAt(c.doc.working, p).rxFrequency = "40000000";
             }
         },
         "MnuBatch", "Batch Channel Edit", "批信道编辑"},
        {"a feature editor", [](AppContext& c) { flip(c.doc.working.options.Beep); }, nullptr,
         "Function Setup", "功能设定"},
        {"a lock in the companion", [](AppContext& c) { flip(c.doc.companion.FunctionLock); },
         nullptr, "Function Setup", "功能设定"},
        {"the embedded message",
         [](AppContext& c) { c.doc.working.embeddedMessage1 = std::string(32, 'A'); }, nullptr,
         "Embedded Message", "嵌入信息"},
        {"the model band",
         [](AppContext& c) {
             c.model.setBandIndex(0);
             storeModel(c.model, c.doc.working);
             channelAt(c.doc.working, 1).rxFrequency = "15000000";
         },
         nullptr, "Model Information", "机型信息"},
        {"the test values", [](AppContext& c) { c.doc.testValues.value[3] = 77; }, nullptr,
         "Test Data Information", "测试数据"},
        {"a read from the radio",
         [](AppContext& c) {
             // Emptying the channel list and adding channel 9 stands in for a whole new record.
             // The caption comes from the "mnuReadFromRadio" action.
             c.doc.working.channelCount = 0;
             appendChannel(c.doc.working, 9, "43000000", "43000000");
         },
         "mnuReadFromRadio", "Read from Radio", "从对讲机读取数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history.start(ctx);
        const std::vector<uint8_t> before = bytes();
        const ModelState modelBefore = ctx.model;
        const TestValues testBefore = ctx.doc.testValues;

        c.change(ctx);
        const std::vector<uint8_t> after = bytes();
        // Guards each case: a change that left the document equal would make the record assertions
        // fail for the wrong reason.
        ASSERT_FALSE(sameDocument(history.current(), ctx));
        EXPECT_TRUE(history.record(ctx, c.action));
        EXPECT_FALSE(history.record(ctx, c.action)) << "nothing new: no second step";
        EXPECT_EQ(history.stepCount(), 1u);
        EXPECT_EQ(stepCaption(history.undoLabel(), 1), c.english);
        EXPECT_EQ(stepCaption(history.undoLabel(), 2), c.chinese);

        ASSERT_TRUE(history.undo(ctx));
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(ctx.model.bandText, modelBefore.bandText);
        EXPECT_EQ(ctx.model.bandLow, modelBefore.bandLow);
        EXPECT_EQ(ctx.doc.testValues, testBefore);
        // Start made the state before the change the base, so the single step is the only one to
        // undo. Its caption then moves to the redo label.
        EXPECT_FALSE(history.canUndo());
        EXPECT_EQ(stepCaption(history.redoLabel(), 1), c.english);

        ASSERT_TRUE(history.redo(ctx));
        EXPECT_EQ(bytes(), after);
        EXPECT_FALSE(history.canRedo());
        // Undo returns to the fixture state, so the next case starts from the same document.
        history.undo(ctx);
    }
}

// documentUnchanged compares with the saved state, not with the history position, so undoing back
// to the saved state counts as unchanged.
TEST_F(History, UndoingBackToTheSavedDocumentCountsAsUnchanged) {
    channel(1).rxFrequency = "44000000";
    history.record(ctx);
    channel(2).rxFrequency = "44100000";
    history.record(ctx);
    EXPECT_FALSE(documentUnchanged(ctx));

    history.undo(ctx);
    history.undo(ctx);
    EXPECT_TRUE(documentUnchanged(ctx));
    history.redo(ctx);
    EXPECT_FALSE(documentUnchanged(ctx));

    // Saved in the middle: the history stays, and the saved state moves there.
    ctx.doc.saved = ctx.doc.working;
    history.redo(ctx);
    EXPECT_FALSE(documentUnchanged(ctx));
    history.undo(ctx);
    EXPECT_TRUE(documentUnchanged(ctx));
    // Once the saved state has moved to step 1, the base state differs from it and counts as
    // changed.
    history.undo(ctx);
    EXPECT_FALSE(documentUnchanged(ctx));
}

TEST_F(History, ANewChangeDropsTheUndoneSteps) {
    flip(channel(1).txPower);
    history.record(ctx);
    const int16_t power2 = channel(2).txPower;
    flip(channel(2).txPower);
    history.record(ctx);
    history.undo(ctx);
    ASSERT_TRUE(history.canRedo());

    flip(channel(3).txPower);
    history.record(ctx);
    EXPECT_FALSE(history.canRedo());
    // Step 1 (channel 1) plus the new step (channel 3). The undone channel 2 step is gone.
    EXPECT_EQ(history.stepCount(), 2u);
    EXPECT_EQ(stepCaption(history.undoLabel(), 1), "Channel 3 TX Power");
    history.undo(ctx);
    EXPECT_EQ(stepCaption(history.undoLabel(), 1), "Channel 1 TX Power");
    EXPECT_EQ(channel(2).txPower, power2);
}

TEST_F(History, KeepsTheLatestThousandSteps) {
    const std::vector<uint8_t> start = bytes();
    for (int i = 1; i <= 1000; ++i) {
        // Step i takes customCtcss from i-1 to i, so the step count and the undone values can be
        // traced by number.
        channel(1).customCtcss = static_cast<int16_t>(i);
        ASSERT_TRUE(history.record(ctx));
    }
    EXPECT_EQ(history.stepCount(), DocumentHistory::kStepLimit);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(history.undo(ctx)) << i;
    EXPECT_EQ(bytes(), start) << "all 1000 steps taken back";

    for (int i = 0; i < 1000; ++i)
        history.redo(ctx);
    channel(1).customCtcss = 1001;
    history.record(ctx); // the oldest step goes
    EXPECT_EQ(history.stepCount(), DocumentHistory::kStepLimit);
    while (history.canUndo())
        history.undo(ctx);
    // The dropped oldest step was the one from the start value to 1, so value 1 is now the bottom
    // of the history.
    EXPECT_EQ(channel(1).customCtcss, 1);
}

} // namespace

namespace {

// A box that stores every character: the letters typed in a row are one step; a change of
// another kind, or one after an undo, starts a new step.
TEST_F(History, LettersTypedInARowAreOneStep) {
    const std::vector<uint8_t> start = bytes();
    for (const char* typed : {"H", "HE", "HEL"}) {
        ctx.doc.working.embeddedMessage1 = typed;
        // The third argument marks typing: each call returns true, yet the letters merge into one
        // step.
        EXPECT_TRUE(history.record(ctx, nullptr, true));
    }
    EXPECT_EQ(history.stepCount(), 1u);
    const std::vector<uint8_t> word = bytes();

    // A different field starts a new step even though the typing flag is set.
    flip(ctx.doc.working.options.Beep);
    history.record(ctx, nullptr, true);
    EXPECT_EQ(history.stepCount(), 2u);
    history.undo(ctx);
    EXPECT_EQ(bytes(), word);
    history.undo(ctx);
    EXPECT_EQ(bytes(), start);

    // Redo returns to the word. The Beep step stays undone and is dropped by the next record.
    history.redo(ctx);
    ctx.doc.working.embeddedMessage1 = "HELP";
    history.record(ctx, nullptr, true);
    EXPECT_EQ(history.stepCount(), 2u) << "the step after the undone word is new";
    // Undo lands on "HEL", not the start, so "HELP" did not merge into the step that was undone
    // and redone.
    history.undo(ctx);
    EXPECT_EQ(bytes(), word);
}

} // namespace
