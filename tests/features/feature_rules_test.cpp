/*
 * Tests the feature rules without any window, working on ctx.doc.working. The show functions build
 * views made of ListState entries (choices, chosen index, placeholder, enabled flag) from the
 * stored fields. The store functions map a chosen index or typed text back into those fields. The
 * Features fixture starts each test from newDocument. Covered areas: key assignments, scan lists
 * and repair of the priority channel after deletes, DTMF lists, codes and the autodial table,
 * FleetSync lists and fleet-list cells with their typing filter, and code-page embedded message
 * lines.
 */
#include "editors/features/dtmf_settings.h"
#include "editors/features/embedded_message.h"
#include "editors/features/feature_common.h"
#include "editors/features/fleet_sync.h"
#include "editors/features/key_assignment.h"
#include "editors/features/scan_settings.h"
#include "feature_fixture.h"
#include "support/scripted_messages.h"

#include "image/channel_numbers.h"

#include <gtest/gtest.h>

using namespace vuvaruv;
using vuvaruv::testing::newDocument;
using vuvaruv::testing::ScriptedMessages;

namespace {

// With no chosen entry (index -1), shows the placeholder in angle brackets. An unlisted key value
// of 12 gives "<12>".
std::string shownText(const ListState& l) {
    return l.index >= 0 ? l.choices[std::size_t(l.index)].text : "<" + l.placeholder + ">";
}

class Features : public ::testing::Test {
  protected:
    void SetUp() override { newDocument(ctx); }
    AppContext ctx;
    // This alias refers to ctx, which is declared just above, so it is bound after ctx is built.
    RadioSettings& rs = ctx.doc.working;
};

// --- keys ---

TEST_F(Features, KeysOfANewDocumentShowAndAreStoredAsZero) {
    auto keys = SetShowData(ctx);
    const char* expected[] = {"None", "Squelch Off", "None", "None"};
    for (int k = 0; k < kKeyCount; ++k)
        EXPECT_EQ(shownText(keys[std::size_t(k)]), expected[k]) << kKeyLabels[k];
    // The one nonzero default is key 1 stored as 1, which is shown as "Squelch Off".
    EXPECT_EQ(rs.keys, (KeyAssignments{0, 1, 0, 0}));

    // Key index 3 is KeyPf2Long, and choice 9 is stored as the value 9.
    storeKey(ctx, 3, 9);
    EXPECT_EQ(rs.keys.KeyPf2Long, 9);
    EXPECT_EQ(shownText(SetShowData(ctx)[3]), "Interference Channel Momentarily Delete");

    // A value with no list entry is shown by its number, and showing it does not change it.
    rs.keys.KeyPf1 = 12; // no entry: shown as its number and kept
    EXPECT_EQ(shownText(SetShowData(ctx)[0]), "<12>");
    EXPECT_EQ(rs.keys.KeyPf1, 12);
    // Language index 2 switches the choice texts to Chinese.
    ctx.languageIndex = 2;
    EXPECT_EQ(shownText(SetShowData(ctx)[1]), "取消静噪");
}

// --- scan ---

TEST_F(Features, ScanOfANewDocument) {
    ScanView v = ShowScanInfo(ctx);
    EXPECT_EQ(shownText(v.priority), "None");
    EXPECT_EQ(shownText(v.lookBackA), "2.0");
    EXPECT_EQ(shownText(v.lookBackB), "2.0");
    EXPECT_EQ(shownText(v.revert), "Selected+Talk Back");
    EXPECT_EQ(shownText(v.dropout), "3.0");
    EXPECT_EQ(shownText(v.txDwell), "3.0");
    // A new document names no priority channel, so the channel list is empty and disabled.
    EXPECT_FALSE(v.channel.enabled);
    EXPECT_FALSE(v.lookBackA.enabled);
    EXPECT_FALSE(v.lookBackB.enabled);
    EXPECT_TRUE(v.revert.enabled && v.dropout.enabled && v.txDwell.enabled);
    EXPECT_TRUE(v.channel.choices.empty());
    EXPECT_EQ(v.channel.index, -1);
    // Showing the view must not write anything, even though no channel is chosen.
    EXPECT_EQ(rs.scan.PriorityChannel, 0); // showing an empty list stores nothing
}

TEST_F(Features, PriorityKindRebuildsTheRevertListKeepingTalkBack) {
    ASSERT_EQ(rs.scan.RevertChannel, 1);
    // Priority kind 2 rebuilds the revert list to two choices. The stored revert 1 becomes 3,
    // which is the "Priority+Talk Back" choice.
    storeScanItem(ctx, ScanItem::Priority, 2); // "Selected"
    EXPECT_EQ(rs.scan.PriorityType, 2);
    EXPECT_EQ(rs.scan.RevertChannel, 3);
    ScanView v = ShowScanInfo(ctx);
    EXPECT_EQ(shownText(v.revert), "Priority+Talk Back");
    EXPECT_EQ(v.revert.choices.size(), 2u);
    EXPECT_TRUE(v.lookBackA.enabled);
    EXPECT_FALSE(v.channel.enabled);

    // Kind 1 offers all four revert choices and keeps the stored 3 as it is.
    storeScanItem(ctx, ScanItem::Priority, 1); // fixed: all four, value kept
    EXPECT_EQ(rs.scan.RevertChannel, 3);
    storeScanItem(ctx, ScanItem::Revert, 2);
    EXPECT_EQ(rs.scan.RevertChannel, 2);
    // Kind 0 resets the revert value to 0.
    storeScanItem(ctx, ScanItem::Priority, 0);
    EXPECT_EQ(rs.scan.RevertChannel, 0);
}

TEST_F(Features, ScanTimesWithoutAnEntryShowTheFirstAndStoreIt) {
    // 23 matches no list entry. Showing the view picks the first entry, "1.0", and writes its
    // value 10, which means the times are held in tenths.
    rs.scan.LookBackTimeA = 23;
    ScanView v = ShowScanInfo(ctx);
    EXPECT_EQ(shownText(v.lookBackA), "1.0");
    EXPECT_EQ(rs.scan.LookBackTimeA, 10);
    // Choice 8 of the dwell list is "5.0", which is stored as 50.
    storeScanItem(ctx, ScanItem::TxDwell, 8); // "5.0"
    EXPECT_EQ(rs.scan.TxDwellTime, 50);
    rs.scan.PriorityType = 7; // unknown kind: shown as its number, all four reverts
    v = ShowScanInfo(ctx);
    EXPECT_EQ(shownText(v.priority), "<7>");
    EXPECT_EQ(v.revert.choices.size(), 4u);
}

// These hooks report the scan window as open and record the view that RepairScanChannel asks to
// reshow.
struct ScanWindowOpen : WindowHooks {
    AppContext* ctx = nullptr;
    ScanView last;
    bool isOpen(std::string_view name) const override { return name == "FrmScanInfo"; }
    void reshowScanChannels() override { last = ReshowByCh(*ctx); }
};

TEST_F(Features, DeletingThePriorityChannel) {
    // These three channels are the document's only ones, which is why two deletes later empty the
    // list.
    for (int n : {9, 4, 12})
        appendChannel(rs, n, "45000000", "45000000");
    rs.scan.PriorityType = 1;
    rs.scan.PriorityChannel = 4;
    ScanView v = ShowScanInfo(ctx);
    EXPECT_EQ(shownText(v.channel), "4");
    EXPECT_TRUE(v.channel.enabled);
    // Choice 2 of the channel list stores channel number 12.
    storeScanItem(ctx, ScanItem::PriorityChannel, 2);
    EXPECT_EQ(rs.scan.PriorityChannel, 12);
    // Choosing no entry (-1) stores 255.
    storeScanItem(ctx, ScanItem::PriorityChannel, -1);
    EXPECT_EQ(rs.scan.PriorityChannel, 255);
    rs.scan.PriorityChannel = 4;

    // Window open: the lowest channel left becomes the priority channel.
    ScanWindowOpen open;
    open.ctx = &ctx;
    ctx.windows = &open;
    // Channel 4, the priority channel, is deleted while the window is open. Repair picks the
    // lowest remaining channel, 9, and reshows the list.
    deleteChannelAt(rs, findChannel(rs, 4));
    RepairScanChannel(ctx);
    EXPECT_EQ(rs.scan.PriorityChannel, 9);
    EXPECT_EQ(shownText(open.last.channel), "9");
    // The last channel goes: nothing is left to name.
    deleteChannelAt(rs, 1);
    deleteChannelAt(rs, 1);
    RepairScanChannel(ctx);
    EXPECT_EQ(rs.scan.PriorityChannel, 255);
    EXPECT_FALSE(open.last.channel.enabled);

    // Window closed.
    WindowHooks closed;
    // Plain WindowHooks stand for a closed scan window. Deleting channel 5, the only one, leaves
    // 255.
    ctx.windows = &closed;
    appendChannel(rs, 5, "45000000", "45000000");
    rs.scan.PriorityChannel = 5;
    deleteChannelAt(rs, 1);
    RepairScanChannel(ctx);
    EXPECT_EQ(rs.scan.PriorityChannel, 255);
}

// --- DTMF ---

TEST_F(Features, DtmfOfANewDocument) {
    // Checks the text shown for each DTMF list, the tick boxes and the code boxes of a new
    // document.
    DtmfView v = showDtmf(ctx);
    const std::pair<DtmfItem, const char*> lists[] = {
        {DtmfItem::Speed, "6"},
        {DtmfItem::FirstDigitTime, "0"},
        {DtmfItem::FirstDigitDelay, "100"},
        {DtmfItem::StarHashTone, "0"},
        {DtmfItem::DCodeAssignment, "D Code"},
        {DtmfItem::GroupCode, "Off"},
        {DtmfItem::AutoResetTimer, "10"},
        {DtmfItem::CallAlert, "Off"},
        {DtmfItem::Transpond, "Off"},
        {DtmfItem::StunType, "TX Inhibit"},
    };
    for (auto [item, text] : lists)
        EXPECT_EQ(shownText(v.at(item).list), text) << int(item);
    EXPECT_TRUE(v.at(DtmfItem::SideTone).tick.ticked);
    EXPECT_FALSE(v.at(DtmfItem::ClearToTranspond).tick.ticked);
    EXPECT_EQ(v.at(DtmfItem::IdCode).text.text, "000");
    EXPECT_EQ(v.at(DtmfItem::StunCode).text.text, "");
    for (const std::string& row : v.autodial)
        EXPECT_EQ(row, "");
    // dtmfChoices can be read without a document. Entry 16 of the list in language 2 reads "16秒".
    EXPECT_EQ(dtmfChoices(DtmfItem::DCodeAssignment, 2)[16].text, "16秒");
}

TEST_F(Features, DtmfListsStore) {
    // Choice 5, "#", is stored as 35, the ASCII code of "#". Likewise 42 below is "*".
    storeDtmfItem(ctx, DtmfItem::GroupCode, 5); // "#"
    EXPECT_EQ(rs.dtmf.GroupCode, 35);
    rs.dtmf.GroupCode = 42;
    EXPECT_EQ(shownText(showDtmf(ctx).at(DtmfItem::GroupCode).list), "*");
    storeDtmfItem(ctx, DtmfItem::GroupCode, 0);
    EXPECT_EQ(rs.dtmf.GroupCode, 0);
    // Choice 18, "1000", is stored as 100. The stored 12 has no entry and shows "<120>", ten times
    // the stored value.
    storeDtmfItem(ctx, DtmfItem::FirstDigitDelay, 18); // "1000"
    EXPECT_EQ(rs.dtmf.FirstDigitDelay, 100);
    rs.dtmf.FirstDigitDelay = 12;
    EXPECT_EQ(shownText(showDtmf(ctx).at(DtmfItem::FirstDigitDelay).list), "<120>");
    storeDtmfItem(ctx, DtmfItem::ClearToTranspond, 1);
    EXPECT_EQ(rs.dtmf.ClearToTranspond, 1);
}

// storeIdCode returns what the box should show. Fewer than three digits raise a critical "Invalid
// Data" message and store "000". Longer input is cut to ten digits, with spaces filling the rest
// of the ten bytes.
TEST_F(Features, IdCodeNeedsThreeDigits) {
    ScriptedMessages messages;
    ctx.messages = &messages;
    messages.expect("Invalid Data");
    EXPECT_EQ(storeIdCode(ctx, "12"), "000");
    EXPECT_EQ(rs.dtmf.IdCode.raw(), "000       ");
    EXPECT_EQ(messages.shownMessages.back().icon, Icon::Critical);
    EXPECT_EQ(storeIdCode(ctx, "123"), "123");
    EXPECT_EQ(rs.dtmf.IdCode.raw(), "123       ");
    EXPECT_EQ(storeIdCode(ctx, "123456789012"), "1234567890");
    // The message text follows the language index. The empty code is also refused.
    ctx.languageIndex = 2;
    messages.expect("无效数据");
    storeIdCode(ctx, "");
    EXPECT_TRUE(messages.done());
}

TEST_F(Features, StunCodeTakesTheDtmfAlphabet) {
    // dtmfCodeChar lets through digits, A to D (uppercased) and "#". Here "x" and "é" give no
    // character.
    std::string typed;
    for (char32_t k : {U'a', U'b', U'#', U'x', U'é'})
        if (auto ch = dtmfCodeChar(k)) typed.push_back(*ch);
    EXPECT_EQ(typed, "AB#");
    storeStunCode(ctx, typed);
    // A short code is followed by a NUL and then spaces up to ten bytes. A fourteen-character code
    // is cut to ten with no NUL.
    EXPECT_EQ(rs.dtmf.StunCode.raw(), std::string("AB#\0      ", 10));
    EXPECT_EQ(showDtmf(ctx).at(DtmfItem::StunCode).text.text, "AB#");
    storeStunCode(ctx, "0123456789ABCD");
    EXPECT_EQ(rs.dtmf.StunCode.raw(), "0123456789");
}

TEST_F(Features, AutodialEntriesFollowTheirRows) {
    // Autodial entries are keyed by their row. A new row is appended at the end of the list.
    SetAutodial(ctx, 5, "123");
    ASSERT_EQ(rs.autodialCount, 1);
    EXPECT_EQ(rs.autodialList[0].row, 5);
    EXPECT_EQ(rs.autodialList[0].digits.shown(), "123");
    SetAutodial(ctx, 2, "9");
    ASSERT_EQ(rs.autodialCount, 2);
    EXPECT_EQ(rs.autodialList[1].row, 2);
    // Emptying row 5 removes its entry, and the row-2 entry moves to the front.
    SetAutodial(ctx, 5, "");
    ASSERT_EQ(rs.autodialCount, 1);
    EXPECT_EQ(rs.autodialList[0].row, 2);
    EXPECT_EQ(rs.autodialList[0].digits.raw(), std::string("9\0              ", 16));
    EXPECT_EQ(showDtmf(ctx).autodial[1], "9");
    EXPECT_EQ(showDtmf(ctx).autodial[4], "");

    // Empty text for a row that has no entry changes nothing.
    SetAutodial(ctx, 7, ""); // empty text, no entry: nothing
    EXPECT_EQ(rs.autodialCount, 1);
    // Sixteen digits fill the field with no NUL, and the rest is cut. Row 2 keeps its single
    // entry.
    SetAutodial(ctx, 2, "0123456789ABCD*#77");
    EXPECT_EQ(rs.autodialList[0].digits.raw(), "0123456789ABCD*#");
    EXPECT_EQ(rs.autodialCount, 1);
}

TEST_F(Features, AutodialListFromAFileWithRepeatedRows) {
    // Eight entries but only rows 1 and 3; a commit to a new row still finds room.
    rs.autodialCount = 12; // bounded to 8
    // A count of 12 is treated as 8. The entries alternate between rows 1 and 3, and the first
    // entry for each row is the one shown: "0" for row 1 and "1" for row 3.
    for (int p = 0; p < 8; ++p)
        rs.autodialList[std::size_t(p)] = {int16_t(p % 2 ? 3 : 1),
                                           textWithNul<16>(std::to_string(p))};
    DtmfView v = showDtmf(ctx);
    EXPECT_EQ(v.autodial[0], "0");
    EXPECT_EQ(v.autodial[2], "1");
    // Committing row 6 leaves three entries, one for each of rows 1, 3 and 6, so the repeated rows
    // are dropped.
    SetAutodial(ctx, 6, "66");
    EXPECT_EQ(rs.autodialCount, 3);
    EXPECT_EQ(showDtmf(ctx).autodial[5], "66");
    SetAutodial(ctx, 1, "");
    EXPECT_EQ(showDtmf(ctx).autodial[0], "");
}

// --- FleetSync ---

TEST_F(Features, FleetSyncOfANewDocumentAndTheOwnLists) {
    // A new document shows the blank entry for its own fleet and ID.
    FleetSyncView v = showFleetSync(ctx);
    EXPECT_EQ(shownText(v.ownFleet), kBlankEntry);
    EXPECT_EQ(shownText(v.ownId), kBlankEntry);
    EXPECT_EQ(shownText(v.baudRate), "1200");
    EXPECT_EQ(shownText(v.modulationDelay), "400");
    EXPECT_EQ(shownText(v.messageTimer), "10");
    EXPECT_TRUE(v.sideTone.ticked);

    // Choice 1, after the blank, is fleet 100, stored as 1. The ID is set to 1 too, which is shown
    // as 1000.
    storeFleetItem(ctx, FleetItem::OwnFleet, 1); // "100" after the blank
    EXPECT_EQ(rs.fleetSync.OwnFleet, 1);
    EXPECT_EQ(rs.fleetSync.OwnId, 1);
    v = showFleetSync(ctx);
    EXPECT_EQ(shownText(v.ownId), "1000");
    // The own-fleet list still offers the blank entry besides 250 fleet numbers.
    EXPECT_EQ(v.ownFleet.choices.size(), 251u); // the blank entry stays on offer
    // With the fleet set, the ID list has no blank entry, so choice 5 is ID 1005, stored as 6.
    storeFleetItem(ctx, FleetItem::OwnId, 5);
    EXPECT_EQ(rs.fleetSync.OwnId, 6);
    storeFleetItem(ctx, FleetItem::OwnFleet, 20);
    EXPECT_EQ(rs.fleetSync.OwnId, 6); // the ID stays once the fleet is set

    rs.fleetSync = {255, 0, 0, 400, 10, 1};
    // While the fleet is blank, the ID list starts with the blank entry, so choice 3 is ID 1002,
    // stored as 3. The fleet becomes 1.
    storeFleetItem(ctx, FleetItem::OwnId, 3); // ID 1002 while the fleet is blank
    EXPECT_EQ(rs.fleetSync.OwnFleet, 1);
    EXPECT_EQ(rs.fleetSync.OwnId, 3);
    // Storing the blank fleet makes both blank, also once a fleet is set.
    storeFleetItem(ctx, FleetItem::OwnFleet, 0);
    EXPECT_EQ(rs.fleetSync.OwnFleet, 255);
    EXPECT_EQ(rs.fleetSync.OwnId, 0);
    rs.fleetSync.OwnFleet = 255;
    storeFleetItem(ctx, FleetItem::OwnFleet, 0);
    EXPECT_EQ(rs.fleetSync.OwnFleet, 255);
    EXPECT_EQ(rs.fleetSync.OwnId, 0);

    // These two items store the value they are given.
    storeFleetItem(ctx, FleetItem::MessageTimer, 0);
    EXPECT_EQ(rs.fleetSync.MessageModeTimer, 0);
    storeFleetItem(ctx, FleetItem::ModulationDelay, 6000);
    EXPECT_EQ(rs.fleetSync.DataTxModulationDelay, 6000);
}

TEST_F(Features, FleetCellsAreHeldToTheirRangesAndAllFillsThePartner) {
    // Fleet 50 is below the range and is raised to 100, stored as 1. The ID cell shows "All",
    // stored as 0.
    CommitFleetCell(ctx, 3, FleetColumn::Fleet, "50");
    auto cells = fleetListCells(ctx);
    EXPECT_EQ(cells[2].fleet, "100");
    EXPECT_EQ(cells[2].id, "All");
    ASSERT_EQ(rs.fleetListCount, 1);
    EXPECT_EQ(rs.fleetList[0], (FleetListEntry{3, 1, 0}));

    // ID 9999 is lowered to 4999, stored as 4000, which is the shown value minus 999.
    CommitFleetCell(ctx, 3, FleetColumn::Id, "9999");
    EXPECT_EQ(fleetListCells(ctx)[2].id, "4999");
    EXPECT_EQ(rs.fleetList[0].id, 4000);

    // "A" in a fleet cell means All: the fleet is stored as 0 and the ID fills with All too.
    CommitFleetCell(ctx, 1, FleetColumn::Fleet, "A");
    cells = fleetListCells(ctx);
    EXPECT_EQ(cells[0].fleet, "All");
    EXPECT_EQ(cells[0].id, "All");
    EXPECT_EQ(rs.fleetList[1], (FleetListEntry{1, 0, 0}));

    // Fleet 120 is stored as 21.
    CommitFleetCell(ctx, 6, FleetColumn::Fleet, "120");
    EXPECT_EQ(rs.fleetList[2].fleet, 21);
    ctx.languageIndex = 2;
    EXPECT_EQ(fleetListCells(ctx)[5].fleet, "120");
    EXPECT_EQ(fleetListCells(ctx)[5].id, "所有");
    // The Chinese "所有" committed back is read as All, so the fleet is stored as 0.
    CommitFleetCell(ctx, 6, FleetColumn::Fleet, "所有"); // the cell reopened unchanged
    EXPECT_EQ(rs.fleetList[2].fleet, 0);
    ctx.languageIndex = 1;

    // Emptying either cell deletes the row's entry; the others keep their rows.
    CommitFleetCell(ctx, 3, FleetColumn::Id, "");
    ASSERT_EQ(rs.fleetListCount, 2);
    EXPECT_EQ(rs.fleetList[0].row, 1);
    EXPECT_EQ(rs.fleetList[1].row, 6);
    cells = fleetListCells(ctx);
    EXPECT_EQ(cells[2].fleet, "");
    EXPECT_EQ(cells[2].id, "");
}

// fleetCellChar returns the character to accept, uppercased, or nullopt to refuse it. Fleet cells
// take three digits and ID cells four. "A" only starts an empty cell, which it turns into "All".
// "All" or "所有" is accepted only when it is replaced or erased whole.
TEST_F(Features, FleetCellTyping) {
    struct Case {
        char32_t key;
        const char* text;
        int selStart, selLength;
        FleetColumn col;
        std::optional<char> result;
    };
    const FleetColumn F = FleetColumn::Fleet, I = FleetColumn::Id;
    const Case cases[] = {
        {U'1', "", 0, 0, F, '1'},
        {U'a', "", 0, 0, F, 'A'},
        {U'x', "", 0, 0, F, std::nullopt},
        {U'中', "", 0, 0, F, std::nullopt},
        {U'4', "12", 2, 0, F, '4'},
        {U'4', "123", 3, 0, F, std::nullopt},
        {U'4', "123", 1, 1, F, '4'},
        {U'4', "123", 3, 0, I, '4'},
        {U'4', "1234", 4, 0, I, std::nullopt},
        {U'A', "12", 2, 0, F, std::nullopt},
        {U'1', "All", 3, 0, F, std::nullopt},
        {U'1', "All", 0, 3, F, '1'},
        {U'1', "A", 1, 0, I, std::nullopt},
        {U'\b', "A", 1, 0, I, '\b'},
        {U'\b', "All", 3, 0, F, std::nullopt},
        {U'\b', "All", 1, 2, I, std::nullopt},
        {U'\b', "All", 0, 3, F, '\b'},
        {U'\x7f', "All", 0, 0, F, std::nullopt},
        {U'\x7f', "所有", 0, 0, I, std::nullopt},
        {U'\x7f', "123", 0, 0, F, '\x7f'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fleetCellChar(c.key, c.text, c.selStart, c.selLength, c.col), c.result)
            << c.text << " + " << uint32_t(c.key);
}

// --- embedded message ---

TEST_F(Features, EmbeddedMessageLines) {
    // A line holds 32 bytes. A full line has no NUL, a shorter one is followed by a NUL, and an
    // empty one is a NUL followed by 31 spaces. Characters the line does not already hold, such as
    // "中文" here, are dropped, and text over 32 bytes is cut.
    const std::string full(32, 'x');
    storeEmbeddedLine(ctx, 1, full);
    EXPECT_EQ(rs.embeddedMessage1.raw(), full);
    storeEmbeddedLine(ctx, 1, full.substr(0, 31));
    EXPECT_EQ(rs.embeddedMessage1.raw(), std::string(31, 'x') + '\0');
    storeEmbeddedLine(ctx, 2, "");
    EXPECT_EQ(rs.embeddedMessage2.raw(), '\0' + std::string(31, ' '));
    EXPECT_EQ(embeddedLineText(ctx, 2), "");
    storeEmbeddedLine(ctx, 2, "ab中文c");
    EXPECT_EQ(embeddedLineText(ctx, 2), "abc");
    storeEmbeddedLine(ctx, 1, full + "yy");
    EXPECT_EQ(rs.embeddedMessage1.raw(), full);
}

TEST_F(Features, EmbeddedMessageLinesKeepTheirCodePageText) {
    const std::string zhong = "\xD6\xD0", wen = "\xCE\xC4"; // "中" and "文" in the code page
    std::string fifteenShown, fifteenBytes;
    for (int i = 0; i < 15; ++i) {
        fifteenShown += "中";
        fifteenBytes += zhong;
    }
    struct Case {
        std::string stored; // the line's bytes before the edit
        std::string line;   // the box after it (UTF-8)
        std::string bytes;  // the line's bytes after it, up to its NUL
    };
    // Each case sets the stored bytes, commits the box text and compares the bytes up to the NUL.
    // In the fourth case the second "文" is not in the stored line, so it is dropped. In the last
    // case "ABC" plus fifteen two-byte characters make 33 bytes. The half character that would
    // overrun 32 bytes is dropped, which leaves 31.
    const Case cases[] = {
        {zhong + wen + "AB", "中文ABC", zhong + wen + "ABC"},
        {zhong + wen + "AB", "X中文AB", "X" + zhong + wen + "AB"},
        {zhong + wen + "AB", "中AB", zhong + "AB"},
        // Only what the box lets through is typed; the line's own characters stay.
        {zhong + wen + "AB", "中文文AB", zhong + wen + "AB"},
        // Cut at a whole character.
        {"A" + fifteenBytes, "ABC" + fifteenShown, "ABC" + fifteenBytes.substr(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // withEndMark fills the stored line to its full length with the end mark, the way it is
        // held before the edit.
        rs.embeddedMessage1 = withEndMark(c.stored, kEmbMsgLength);
        storeEmbeddedLine(ctx, 1, c.line);
        EXPECT_EQ(rs.embeddedMessage1.shown(), c.bytes);
    }
}

} // namespace
