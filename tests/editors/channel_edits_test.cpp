/*
 * Tests copying, pasting, inserting, moving, deleting and finding channels on a document built
 * from the built-in defaults. Copy writes a header line and one tab-separated line per channel,
 * and line() strips the header and the final newline so that a test compares one channel's cells.
 * Paste is checked against copy in two ways. A table of cases compares each report and the copied
 * lines, every case on a reset document holding channels 2 and 4. A random document must paste
 * back unchanged in both languages. Insert, move and delete are checked by the channel numbers in
 * use and by the scan priority, which moves with its channel or becomes 255 when that channel is
 * deleted.
 */
#include "editors/channels/channel_edits.h"
#include "editors/channels/channel_fields.h"
#include "files/data_file.h"
#include "image/frequency_text.h"
#include "image/tone_codes.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace vuvaruv;
using vuvaruv::testing::ScriptedMessages;
using vuvaruv::testing::TempDir;

namespace {

// The cells of a channel number without a channel.
const std::string kNoValues = "\t\t\t\t\t\t\t";

struct ChannelEdits : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages; // every operation here is silent
    AppContext ctx;

    ChannelEdits() {
        ctx.paths = ProgramPaths::inFolder(dir.path()); // built-in defaults: 400 - 480 MHz
        ctx.messages = &messages;
        resetToDefaults(ctx);
    }
    RadioSettings& rs() { return ctx.doc.working; }
    void add(int number, const char* rx) {
        // Row 1 of the field table is the VFO, so channel n is row n + 1.
        SetChannelField(ctx, number + 1, kFieldRxFrequency, rx);
    }
    // The channel's line as copy writes it, without the header.
    std::string line(int number) {
        std::string copied = copyChannelsText(ctx, {number});
        // Drops the header line up to and including its newline.
        copied = copied.substr(copied.find('\n') + 1);
        // Drops the final character, the newline after the channel's line.
        return copied.substr(0, copied.size() - 1);
    }
    std::vector<int> numbers() {
        std::vector<int> out;
        for (int n = 1; n <= kChannelCapacity; ++n)
            if (findChannel(rs(), n)) out.push_back(n);
        return out;
    }
};

// Every value copy shows, drawn at random; the values it does not show stay those of a new
// channel.
void fillAtRandom(AppContext& ctx, std::mt19937& random) {
    // pick(below) draws uniformly from 0 to below - 1.
    auto pick = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    // Raw values from 40,000,000 to 48,000,000 are 400 to 480 MHz in 10 Hz steps.
    auto frequency = [&] { return std::to_string(40000000 + pick(8000001)); };
    // A tone is drawn as a list choice, turned into its shown text and back into its code, so
    // every tone is one that the text can carry.
    auto tone = [&] { return TextToToneCode(toneChoiceText(pick(kToneChoiceCount), 1), 1); };
    RadioSettings& rs = ctx.doc.working;
    for (int n = 1; n <= kChannelCapacity; ++n) {
        // About one channel in three stays empty.
        if (pick(3) == 0) continue;
        const std::string rx = frequency();
        const int kind = pick(3); // receive-only, simplex, shifted
        // Receive-only channels also get no encode tone below.
        const std::string tx = kind == 0 ? std::string(kNoFrequency) : kind == 1 ? rx : frequency();
        ChannelEntry& e = channelAt(rs, appendChannel(rs, n, rx, tx));
        e.txDefaulted = static_cast<int16_t>(pick(2));
        e.decodeTone = tone();
        e.encodeTone = kind == 0 ? std::string(kNoTone) : tone();
        e.txPower = static_cast<int16_t>(pick(2));
        e.scanAdd = static_cast<int16_t>(pick(2));
        e.channelSpacing = static_cast<int16_t>(pick(2));
        e.pttId = static_cast<int16_t>(pick(2));
        e.autodialMemory = static_cast<int16_t>(pick(8));
    }
    // The scan priority points at the channel at position 1, so the round trip compares it as
    // well.
    rs.scan.PriorityChannel = channelAt(rs, 1).number;
}

// Every number from 1 to 128, empty ones included.
std::vector<int> allChannels() {
    std::vector<int> all;
    for (int n = 1; n <= kChannelCapacity; ++n)
        all.push_back(n);
    return all;
}

} // namespace

TEST_F(ChannelEdits, PasteTakesRowsWithTheChecksOfTyping) {
    struct Case {
        const char* what;
        int language;
        int firstChannel;
        const char* text;
        std::vector<std::pair<int, std::string>> lines; // channel, its copied line after
        std::vector<std::string> refused;
        bool moved;
        int changed;
    };
    // Line numbers in the reasons count every line of the pasted text, the header included. A
    // refused row leaves its channel untouched while later rows still apply, and the first
    // column's numbers never choose where a row lands.
    const Case cases[] = {
        {"rows as copied, without their header, land from the first channel on",
         1,
         5,
         "1\t446.00625\t446.00625\t88.5\t88.5\tLow\tAdd\t12.5K(Narrow)\n"
         "2\t440\t445.5\tD023N\tNone\tHigh\tDel\t25K(Wide)\n",
         {{5, "5\t446.00625\t446.00625\t88.5\t88.5\tLow\tAdd\t12.5K(Narrow)"},
          {6, "6\t440.00000\t445.50000\tD023N\tNone\tHigh\tDel\t25K(Wide)"}},
         {},
         false,
         2},
        {"an English header names a part of the columns in any order",
         1,
         10,
         "TX Frequency\tRX Frequency\tOpt Signal\n441\t446\tDTMF\n",
         {{10, "10\t446.00000\t441.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"}},
         {},
         false,
         1},
        {"a Chinese header and Chinese values in the English interface",
         1,
         3,
         "信道\t接收频率\t发射频率\t解码\t编码\t发射功率\t扫描添加\t宽/窄带\n"
         "9\t440\t\t无\t\t低\t删除\t12.5K(窄带)\n",
         {{3, "3\t440.00000\t\tNone\t\tLow\tDel\t12.5K(Narrow)"}},
         {},
         false,
         1},
        {"a single column of a spreadsheet is receive frequencies",
         1,
         20,
         "446\r\n447.1\r\n\r\n",
         {{20, "20\t446.00000\t446.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"},
          {21, "21\t447.10000\t447.10000\tNone\tNone\tHigh\tAdd\t25K(Wide)"}},
         {},
         false,
         2},
        {"out-of-band frequencies go to the band limit",
         1,
         30,
         "RX Frequency\tTX Frequency\n300\t300\n600\t600\n",
         {{30, "30\t400.00000\t400.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"},
          {31, "31\t520.00000\t480.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"}},
         {},
         true,
         2},
        {"refused rows are named by their line and leave their channel as it was",
         1,
         1,
         "RX Frequency\tCTCSS/DCS Decode\tTX Power\n"
         "450\t88.5\tLow\nabc\t88.5\tLow\n451\t99.9\tLow\n452\t88.5\tMedium\n",
         {{1, "1\t450.00000\t450.00000\t88.5\tNone\tLow\tAdd\t25K(Wide)"},
          {2, "2\t440.00000\t440.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"},
          {3, "3" + kNoValues},
          {4, "4\t442.00000\t442.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"}},
         {"Line 3: RX Frequency \"abc\" is not a frequency",
          "Line 4: CTCSS/DCS Decode \"99.9\" is not one of its choices",
          "Line 5: TX Power \"Medium\" is not one of its choices"},
         false,
         1},
        {"no row goes beyond channel 128",
         1,
         127,
         "400\n401\n402\n",
         {{127, "127\t400.00000\t400.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"},
          {128, "128\t401.00000\t401.00000\tNone\tNone\tHigh\tAdd\t25K(Wide)"}},
         {"Line 3: there is no channel after 128"},
         false,
         2},
        {"an empty receive frequency deletes, a row without one creates nothing",
         1,
         2,
         "RX Frequency\tTX Power\n\tLow\n",
         {{2, "2" + kNoValues}},
         {},
         false,
         1},
        {"values for a missing channel need its receive frequency",
         1,
         7,
         "TX Power\nLow\n",
         {{7, "7" + kNoValues}},
         {"Line 2: channel 7 has no RX frequency"},
         false,
         0},
        {"reasons in Chinese",
         2,
         4,
         "接收频率\t扫描添加\n440\t也许\n",
         {{4, "4\t442.00000\t442.00000\t无\t无\t高\t添加\t25K(宽带)"}},
         {"第 2 行：扫描添加“也许”不在可选项中"},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset document with channel 2 at 440 MHz and channel 4 at 442
        // MHz, so earlier pastes do not leak into it.
        resetToDefaults(ctx);
        ctx.languageIndex = c.language;
        add(2, "440");
        add(4, "442");
        // The first data row lands on firstChannel and each later row on the next channel number.
        PasteReport report = pasteChannelsText(ctx, c.firstChannel, c.text);
        EXPECT_EQ(report.refusedLines, c.refused);
        EXPECT_EQ(report.movedToBandLimit, c.moved);
        EXPECT_EQ(report.changedChannels, c.changed);
        for (const auto& [number, expected] : c.lines)
            EXPECT_EQ(line(number), expected) << number;
    }
}

TEST_F(ChannelEdits, CopiedChannelsPasteBackAsTheyWere) {
    std::mt19937 random(12);
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        ctx.languageIndex = language;
        resetToDefaults(ctx);
        fillAtRandom(ctx, random);
        // A full copy of the working document, to compare after pasting over it.
        const RadioSettings original = rs();
        const std::string copied = copyChannelsText(ctx, allChannels());

        // Over the channels it came from, a paste changes nothing at all.
        PasteReport same = pasteChannelsText(ctx, 1, copied);
        // Pasting the values already there counts no channel as changed.
        EXPECT_EQ(same.changedChannels, 0);
        EXPECT_TRUE(same.refusedLines.empty());
        // The whole record must match, so the paste must not touch fields that copy does not show.
        EXPECT_EQ(rs(), original);

        // Into an empty document it brings every shown value.
        resetToDefaults(ctx);
        pasteChannelsText(ctx, 1, copied);
        // The copy after the paste matches the copy before it, so every shown value came through;
        // hidden fields keep new-channel values, as fillAtRandom left them.
        EXPECT_EQ(copyChannelsText(ctx, allChannels()), copied);
    }
}

TEST_F(ChannelEdits, InsertMoveAndDeleteTakeTheScanPriorityAlong) {
    for (int n : {3, 4, 7, 127})
        add(n, "440");
    rs().scan.PriorityChannel = 4;

    // Inserting at 4 shifts channels 4 and above up by one, so 4, 7 and 127 become 5, 8 and 128,
    // and the priority follows channel 4 to 5.
    EXPECT_EQ(insertChannelAt(ctx, 4), InsertResult::Inserted);
    EXPECT_EQ(numbers(), (std::vector<int>{3, 5, 8, 128}));
    EXPECT_EQ(rs().scan.PriorityChannel, 5);

    // Channel 128 in use: nothing moves.
    const RadioSettings full = rs();
    // With channel 128 in use the shift would push it out, so the insert is refused.
    EXPECT_EQ(insertChannelAt(ctx, 1), InsertResult::LastChannelInUse);
    EXPECT_EQ(rs(), full);

    // Row 6 is channel 5, set to 450 MHz so that the moves below can be traced by its frequency.
    SetChannelField(ctx, 6, kFieldRxFrequency, "450");
    EXPECT_TRUE(moveChannel(ctx, 5, -1)); // exchanges with the empty channel 4
    EXPECT_EQ(numbers(), (std::vector<int>{3, 4, 8, 128}));
    // The priority moves with channel 5 to number 4.
    EXPECT_EQ(rs().scan.PriorityChannel, 4);
    EXPECT_TRUE(moveChannel(ctx, 3, +1)); // exchanges with channel 4 and its priority
    EXPECT_EQ(rs().scan.PriorityChannel, 3);
    // The 450 MHz channel now holds number 3.
    EXPECT_EQ(line(3).substr(0, 11), "3\t450.00000");
    // Channel 1 cannot move up and channel 128 cannot move down, so both calls report false.
    EXPECT_FALSE(moveChannel(ctx, 1, -1));
    EXPECT_FALSE(moveChannel(ctx, 128, +1));

    // Number 60 has no channel and is skipped; the priority channel 3 is deleted, so the priority
    // becomes 255.
    deleteChannels(ctx, {3, 128, 60});
    EXPECT_EQ(numbers(), (std::vector<int>{4, 8}));
    EXPECT_EQ(rs().scan.PriorityChannel, 255);
    EXPECT_EQ(insertChannelAt(ctx, 1), InsertResult::Inserted);
    // Inserting at 1 shifts channels 4 and 8 to 5 and 9.
    EXPECT_EQ(numbers(), (std::vector<int>{5, 9}));
}

TEST_F(ChannelEdits, FindTakesAFrequencyAsTypedOrAToneAsShown) {
    add(1, "446.00625");
    add(2, "446.1");
    add(3, "440");
    // Row 4 is channel 3.
    SetChannelField(ctx, 4, kFieldTxFrequency, "446.00625"); // channel 3 transmits there
    SetChannelField(ctx, 2, kFieldDecode, "88.5");
    SetChannelField(ctx, 3, kFieldEncode, "D023N");
    SetChannelField(ctx, 4, kFieldDecode, "88.5");
    SetChannelField(ctx, 4, kFieldEncode, "67.0");
    // A frequency query matches receive or transmit frequencies; leading and trailing zeros do not
    // matter, and a shorter number matches frequencies that begin with it, as "446" finds
    // 446.00625 and 446.1. A tone query matches decode or encode text without regard to case.
    struct Case {
        const char* query;
        std::vector<int> found;
    } cases[] = {
        {"446.00625", {1, 3}}, {"446.0062", {1, 3}}, {"0446.006250", {1, 3}},
        {"446", {1, 2, 3}},    {"446.1", {2}},       {"440", {3}},
        {"88.5", {1, 3}},      {"d023n", {2}},       {"67.0", {3}},
        {"447", {}},           {"99.9", {}},         {"", {}},
    };
    // An empty query finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(findChannels(ctx, c.query), c.found) << c.query;
}

TEST_F(ChannelEdits, PasteReportTellsTheUserOnce) {
    PasteReport report;
    // An empty report gives no text, so nothing is shown to the user.
    EXPECT_EQ(pasteReportText(report, 1), "");
    report.movedToBandLimit = true;
    report.refusedLines = {"Line 3: x"};
    // Both parts go into one text, the band-limit note first and the refused lines after it.
    EXPECT_EQ(pasteReportText(report, 1), "Frequencies out of range were moved to the band "
                                          "limit.\n\nThese lines were not pasted:\nLine 3: x");
}
