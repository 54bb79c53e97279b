/*
 * Checks how SetChannelField turns one typed text into stored channel values and which windows it
 * notifies. The fixture points the program paths at an empty temporary folder, sends messages to a
 * script of expected warnings and window hooks to a recorder, then resets the document to
 * defaults. Each call names a displayed row (row 1 is the VFO, row r is channel r − 1), a field
 * code and the text. The tests then read raw stored values from the working settings or the VFO
 * entry and compare the recorded notifications.
 */
#include "editors/channels/channel_fields.h"
#include "files/data_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vuvaruv;
using vuvaruv::testing::ScriptedMessages;
using vuvaruv::testing::TempDir;

namespace {

// Counts what the channel windows are told.
struct RecordingWindows : WindowHooks {
    // Channel numbers in call order; the hook gets the row minus one, so a call on row 7 records 6
    // and a call on row 50 records 49.
    std::vector<int> rows;
    // In the first test this goes up by one per SetChannelField call, including the call that
    // creates a channel.
    int detailRefreshes = 0;
    void channelRowChanged(int number) override { rows.push_back(number); }
    void refreshChannelDetail() override { ++detailRefreshes; }
};

struct ChannelFields : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages;
    RecordingWindows windows;
    AppContext ctx;

    ChannelFields() {
        ctx.paths = ProgramPaths::inFolder(dir.path()); // built-in defaults: 400 - 480 MHz
        ctx.messages = &messages;
        ctx.windows = &windows;
        // Every test starts from this document: no channel in use and the VFO entry in use
        // (entryFlag 1).
        resetToDefaults(ctx);
    }
    // This is the working copy that SetChannelField edits. The VFO is not in it but in
    // ctx.doc.companion.vfoEntry, which is why channelCount stays 0 in the VFO test.
    RadioSettings& rs() { return ctx.doc.working; }
    // Looks up the position of the channel number with findChannel and returns that slot. It does
    // not check that the channel exists, so callers assert the position first where that is in
    // doubt.
    ChannelEntry& channel(int number) { return channelAt(rs(), findChannel(rs(), number)); }
};

} // namespace

TEST_F(ChannelFields, AReceiveFrequencyCreatesAChannelWithTheNewChannelValues) {
    // Row 7 means channel 6. The frequency is stored as eight digits in units of 10 Hz, so 450.125
    // MHz becomes 45012500. The new channel copies it to transmit, leaves both tones at FFFF and
    // marks transmit as derived (txDefaulted 1).
    SetChannelField(ctx, 7, kFieldRxFrequency, "450.125");
    // Position 1, because channel 6 is the only channel in use.
    ASSERT_EQ(findChannel(rs(), 6), 1);
    const ChannelEntry& e = channel(6);
    EXPECT_EQ(e.rxFrequency.raw(), "45012500");
    EXPECT_EQ(e.txFrequency.raw(), "45012500");
    EXPECT_EQ(e.decodeTone.raw(), "FFFF");
    EXPECT_EQ(e.encodeTone.raw(), "FFFF");
    EXPECT_EQ(e.txPower, 1);
    EXPECT_EQ(e.channelSpacing, 1);
    EXPECT_EQ(e.scanAdd, 1);
    EXPECT_EQ(e.txDefaulted, 1);
    EXPECT_EQ(windows.rows, std::vector<int>{6});
    EXPECT_EQ(windows.detailRefreshes, 1);

    // Above the band the receive frequency may reach 520 MHz; the derived transmit
    // frequency stops at 480 MHz until the band extension is on.
    SetChannelField(ctx, 9, kFieldRxFrequency, "500");
    // Row 9 gives channel 8: receive keeps 500 MHz, while the copied transmit is clipped to the
    // 480 MHz upper limit.
    EXPECT_EQ(channel(8).rxFrequency.raw(), "50000000");
    EXPECT_EQ(channel(8).txFrequency.raw(), "48000000");
    ctx.doc.companion.BandExtension = 1;
    SetChannelField(ctx, 10, kFieldRxFrequency, "500");
    EXPECT_EQ(channel(9).txFrequency.raw(), "50000000");
}

TEST_F(ChannelFields, OutOfBandEntriesAreCorrectedWithOneWarning) {
    // Each expect scripts one warning, so each corrected entry must report it exactly once.
    messages.expect("Frequency is out of range.");
    SetChannelField(ctx, 2, kFieldRxFrequency, "300");
    // 300 MHz lies below the 400 MHz lower limit and is stored as that limit.
    EXPECT_EQ(channel(1).rxFrequency.raw(), "40000000");
    messages.expect("Frequency is out of range.");
    // Text that is not a number is treated like an out-of-band value and also becomes 400 MHz.
    SetChannelField(ctx, 2, kFieldTxFrequency, "abc");
    EXPECT_EQ(channel(1).txFrequency.raw(), "40000000");
    // A typed transmit value, even a corrected one, clears the derived mark.
    EXPECT_EQ(channel(1).txDefaulted, 0);
}

TEST_F(ChannelFields, DeletingAChannelMovesLaterOnesAndClearsADanglingPriority) {
    // Creates channels 3, 5 and 9 through rows 4, 6 and 10.
    for (int n : {3, 5, 9})
        SetChannelField(ctx, n + 1, kFieldRxFrequency, "440");
    rs().scan.PriorityChannel = 5;
    // An empty receive frequency deletes channel 5. Channel 9 moves down to position 2, and the
    // priority, which named channel 5, becomes 255.
    SetChannelField(ctx, 6, kFieldRxFrequency, "");
    EXPECT_EQ(rs().channelCount, 2);
    EXPECT_EQ(channelAt(rs(), 1).number, 3);
    EXPECT_EQ(channelAt(rs(), 2).number, 9);
    EXPECT_EQ(rs().scan.PriorityChannel, 255);

    // A priority channel that still exists stays.
    rs().scan.PriorityChannel = 9;
    SetChannelField(ctx, 4, kFieldRxFrequency, "");
    EXPECT_EQ(rs().scan.PriorityChannel, 9);
    // Nothing to delete and nothing to create: only the refresh.
    windows.rows.clear();
    // Row 50 is channel 49, which is not in use: the count stays 1 and the hook still reports 49.
    SetChannelField(ctx, 50, kFieldRxFrequency, "");
    EXPECT_EQ(rs().channelCount, 1);
    EXPECT_EQ(windows.rows, std::vector<int>{49});
}

TEST_F(ChannelFields, TheVfoIsNeverDeletedAndKeepsScanAddOff) {
    // Snapshot of the VFO entry, compared after the empty receive text.
    ChannelEntry before = ctx.doc.companion.vfoEntry;
    ASSERT_EQ(before.entryFlag, 1);
    SetChannelField(ctx, 1, kFieldRxFrequency, "");
    EXPECT_EQ(ctx.doc.companion.vfoEntry, before);
    // Neither the list text nor the number can switch scan add on for row 1.
    SetChannelField(ctx, 1, kFieldScanAdd, "Add");
    SetChannelField(ctx, 1, kFieldScanAddValue, "1");
    EXPECT_EQ(ctx.doc.companion.vfoEntry.scanAdd, 0);
    // A new VFO receive frequency leaves the VFO transmit frequency as it was and creates no
    // channel.
    SetChannelField(ctx, 1, kFieldRxFrequency, "445");
    EXPECT_EQ(ctx.doc.companion.vfoEntry.rxFrequency.raw(), "44500000");
    EXPECT_EQ(ctx.doc.companion.vfoEntry.txFrequency, before.txFrequency);
    EXPECT_EQ(rs().channelCount, 0);

    // A VFO not in use is created by a receive frequency, transmit the same text.
    ctx.doc.companion.vfoEntry.entryFlag = 0;
    // With entryFlag 0 the VFO is rebuilt from the text. Transmit also gets 500 MHz, unclipped,
    // even though the band extension is off.
    SetChannelField(ctx, 1, kFieldRxFrequency, "500");
    EXPECT_EQ(ctx.doc.companion.vfoEntry.entryFlag, 1);
    EXPECT_EQ(ctx.doc.companion.vfoEntry.txFrequency.raw(), "50000000");
    EXPECT_EQ(ctx.doc.companion.vfoEntry.scanAdd, 0);
}

TEST_F(ChannelFields, DependentFieldsFollowEachChange) {
    // One SetChannelField call on the case's row: a field code and the typed text.
    struct Step {
        int code;
        const char* value;
    };
    // A label for SCOPED_TRACE, the calls in order, and the checks on the resulting channel.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::function<void(const ChannelEntry&)> check;
    };
    const Case cases[] = {
        {"clearing the transmit frequency makes the channel receive-only",
         {{kFieldEncode, "67.0"}, {kFieldReverse, "1"}, {kFieldTxFrequency, ""}},
         [](const ChannelEntry& e) {
             // FFFFFFFF stands for no transmit frequency. The encode tone and reverse are cleared
             // with it, and transmit counts as derived again.
             EXPECT_EQ(e.txFrequency.raw(), "FFFFFFFF");
             EXPECT_EQ(e.txDefaulted, 1);
             EXPECT_EQ(e.encodeTone.raw(), "FFFF");
             EXPECT_EQ(e.reverse, 0);
         }},
        {"a first decode tone is mirrored into the encode tone",
         {{kFieldDecode, "D023N"}},
         [](const ChannelEntry& e) {
             // Both tones start at FFFF, so the first decode tone is copied into the encode tone.
             EXPECT_EQ(e.decodeTone.raw(), "0201");
             EXPECT_EQ(e.encodeTone.raw(), "0201");
         }},
        {"a decode tone leaves an existing encode tone alone",
         {{kFieldEncode, "67.0"}, {kFieldDecode, "Define"}},
         [](const ChannelEntry& e) {
             // The encode tone set first keeps its code; only the decode tone takes the new
             // choice.
             EXPECT_EQ(e.decodeTone.raw(), "0132");
             EXPECT_EQ(e.encodeTone.raw(), "0100");
         }},
        {"a first encode tone is mirrored into the decode tone",
         {{kFieldEncode, "254.1"}},
         [](const ChannelEntry& e) { EXPECT_EQ(e.decodeTone.raw(), "0131"); }},
        {"removing the decode tone turns lock-out Repeater into Carrier",
         {{kFieldDecode, "67.0"}, {kFieldBusyLockout, "Repeater"}, {kFieldDecode, "None"}},
         [](const ChannelEntry& e) {
             // Clearing the decode tone leaves Repeater lock-out without a tone, so it falls back
             // to 1, the value stored for Carrier.
             EXPECT_EQ(e.decodeTone.raw(), "FFFF");
             EXPECT_EQ(e.busyLockout, 1);
         }},
        {"optional signalling None resets lock-out 3 and SP unmute 1 or 2",
         {{kFieldOptSignal, "DTMF"},
          {kFieldBusyLockout, "Option Signalling"},
          {kFieldSpUnmute, "Carrier or Opt.Sig"},
          {kFieldOptSignal, "None"}},
         [](const ChannelEntry& e) {
             // Setting the signalling to None resets the lock-out and SP unmute values that
             // depended on it to 0.
             EXPECT_EQ(e.optSignal, 0);
             EXPECT_EQ(e.busyLockout, 0);
             EXPECT_EQ(e.spUnmute, 0);
         }},
        {"SP unmute texts depend on the decode state; others are ignored",
         {{kFieldDecode, "67.0"},
          {kFieldSpUnmute, "Carrier + Opt.Sig."},
          {kFieldSpUnmute, "QT/DQT + Opt.Sig."}},
         [](const ChannelEntry& e) { EXPECT_EQ(e.spUnmute, 1); }},
        {"choice texts",
         {{kFieldTxPower, "Low"},
          {kFieldScanAdd, "Del"},
          {kFieldPttId, "On"},
          {kFieldSpacing, "12.5K(Narrow)"},
          {kFieldOptSignal, "FleetSync"}},
         [](const ChannelEntry& e) {
             // Each text is looked up in its field's choice list and stored as a number, e.g. Low
             // as 0 and FleetSync as 2.
             EXPECT_EQ(e.txPower, 0);
             EXPECT_EQ(e.scanAdd, 0);
             EXPECT_EQ(e.pttId, 1);
             EXPECT_EQ(e.channelSpacing, 0);
             EXPECT_EQ(e.optSignal, 2);
         }},
        {"a choice no list holds leaves the field",
         {{kFieldTxPower, "Low"},
          {kFieldSpacing, "12.5K(Narrow)"},
          {kFieldTxPower, "Medium"},
          {kFieldSpacing, "6.25K"},
          {kFieldBusyLockout, "Carrier"},
          {kFieldBusyLockout, "Sometimes"}},
         [](const ChannelEntry& e) {
             // Medium, 6.25K and Sometimes are in no list, so the values stored from Low,
             // 12.5K(Narrow) and Carrier stay.
             EXPECT_EQ(e.txPower, 0);
             EXPECT_EQ(e.channelSpacing, 0);
             EXPECT_EQ(e.busyLockout, 1);
         }},
        {"lock-out Option Signalling needs signalling, Repeater a decode tone",
         {{kFieldBusyLockout, "Option Signalling"}, {kFieldBusyLockout, "Repeater"}},
         [](const ChannelEntry& e) { EXPECT_EQ(e.busyLockout, 1); }},
        {"numbers: autodial shown 1..8 stored 0..7, user tone in tenths",
         {{kFieldAutodialMemory, "3"},
          {kFieldTalkAround, "1"},
          {kFieldCustomCtcss, "131.8"},
          {kFieldAutodialMemory, "x"}},
         [](const ChannelEntry& e) {
             // Autodial 3 is stored as 2, and the later x is not a number so it changes nothing.
             // The user tone 131.8 is stored in tenths as 1318.
             EXPECT_EQ(e.autodialMemory, 2);
             EXPECT_EQ(e.talkAround, 1);
             EXPECT_EQ(e.customCtcss, 1318);
         }},
    };
    // Each case gets its own channel: row 2 for the first case, row 3 for the next, and so on.
    // Each is created at 440 MHz, so every case starts from a new channel's values.
    int row = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetChannelField(ctx, row, kFieldRxFrequency, "440");
        for (const Step& s : c.steps)
            SetChannelField(ctx, row, s.code, s.value);
        // Row r holds channel r − 1.
        c.check(channel(row - 1));
        ++row;
    }
}

// Worked examples: transmit 445 with receive 440 is a +5 MHz offset, so receive 441.5 moves
// transmit to 446.5 (44650000). 478 + 5 = 483 is clipped to 480, and 401 − 5 = 396 is raised to
// 400.
TEST_F(ChannelFields, AReceiveFrequencyChangeKeepsTheChannelsOffset) {
    struct Case {
        const char* what;
        const char* tx; // before; the receive frequency is 440
        const char* rx; // typed
        const char* txAfter;
    } cases[] = {
        {"simplex stays simplex", "440", "450.5", "45050000"},
        {"a positive shift is kept", "445", "441.5", "44650000"},
        {"a negative shift is kept", "435", "430.00625", "42500625"},
        {"the shift stops at the upper transmit limit", "445", "478", "48000000"},
        {"and at the lower one", "435", "401", "40000000"},
        {"simplex above the transmit limit", "440", "510", "48000000"},
        {"receive-only stays receive-only", "", "450", "FFFFFFFF"},
    };
    // All cases share channel 1. Receive is reset to 440, transmit is set to the case's value,
    // then the typed receive value moves transmit by the same offset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetChannelField(ctx, 2, kFieldRxFrequency, "440");
        // An empty transmit text makes the channel receive-only, which the last case expects to
        // survive the receive change.
        SetChannelField(ctx, 2, kFieldTxFrequency, c.tx);
        SetChannelField(ctx, 2, kFieldRxFrequency, c.rx);
        EXPECT_EQ(channel(1).txFrequency.raw(), c.txAfter);
    }
}

TEST_F(ChannelFields, ChineseChoiceTextsStoreTheSameValues) {
    // Language 2 switches the choice lists to Chinese; the stored numbers must match those the
    // English entries give in the other tests.
    ctx.languageIndex = 2;
    SetChannelField(ctx, 2, kFieldRxFrequency, "440");
    SetChannelField(ctx, 2, kFieldTxPower, "低");
    SetChannelField(ctx, 2, kFieldSpacing, "12.5K(窄带)");
    SetChannelField(ctx, 2, kFieldBusyLockout, "载波");
    SetChannelField(ctx, 2, kFieldDecode, "无");
    EXPECT_EQ(channel(1).txPower, 0);
    EXPECT_EQ(channel(1).channelSpacing, 0);
    EXPECT_EQ(channel(1).busyLockout, 1);
    EXPECT_EQ(channel(1).decodeTone.raw(), "FFFF");
}
