/*
 * Tests channel numbers: conversion between a number and its text, the sorted list of used numbers
 * and lookup by number. Also tests RepairScanChannel, which resets a scan priority channel that no
 * longer exists unless the scan window is open.
 */
#include "image/channel_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vuvaruv;

TEST(ChannelNumbers, TextBothWays) {
    // Number 0 is the VFO both ways. Text that is not a number reads as 0, and leading spaces are
    // accepted.
    EXPECT_EQ(ChannelNumberToText(0), "VFO");
    EXPECT_EQ(ChannelNumberToText(128), "128");
    EXPECT_EQ(TextToChannelNumber("VFO"), 0);
    EXPECT_EQ(TextToChannelNumber("17"), 17);
    EXPECT_EQ(TextToChannelNumber(" 17"), 17);
    EXPECT_EQ(TextToChannelNumber("x"), 0);
}

TEST(ChannelNumbers, ListIsSortedByValueAndLookupSeesOnlyUsedEntries) {
    RadioSettings rs;
    for (int n : {10, 2, 128, 33, 9})
        appendChannel(rs, n, "45000000", "45000000");
    // Slot 5 lies past the five channels counted, so its number 1 must show in neither the list
    // nor the lookup.
    rs.channels[5].number = 1; // beyond channelCount
    // Sorted by numeric value, so "9" comes before "10".
    EXPECT_EQ(FillChannelNumberList(rs), (std::vector<std::string>{"2", "9", "10", "33", "128"}));
    EXPECT_EQ(FindChannelNumber(rs, 33), 33);
    EXPECT_EQ(FindChannelNumber(rs, 1), -1);
    EXPECT_EQ(FindChannelNumber(rs, 255), -1);
    EXPECT_TRUE(FillChannelNumberList(RadioSettings{}).empty());
}

namespace {

// Reports only "FrmScanInfo" as open and counts reshow calls.
struct ScanWindow : WindowHooks {
    bool open = false;
    int reshown = 0;
    bool isOpen(std::string_view name) const override { return open && name == "FrmScanInfo"; }
    void reshowScanChannels() override { ++reshown; }
};

} // namespace

TEST(ChannelNumbers, RepairScanChannel) {
    struct Case {
        bool windowOpen;
        int priority;
        int after;
        int reshown;
    } cases[] = {
        {false, 5, 5, 0},     // still there
        {false, 6, 255, 0},   // deleted
        {false, 255, 255, 0}, // none stays none
        {true, 6, 6, 1},      // the open window decides
    };
    for (const Case& k : cases) {
        AppContext ctx;
        ScanWindow window;
        window.open = k.windowOpen;
        ctx.windows = &window;
        appendChannel(ctx.doc.working, 5, "45000000", "45000000");
        ctx.doc.working.scan.PriorityChannel = static_cast<int16_t>(k.priority);
        // Priority 6 names no channel, so it becomes 255 unless the window is open, in which case
        // the window is reshown once and the value kept.
        RepairScanChannel(ctx);
        EXPECT_EQ(ctx.doc.working.scan.PriorityChannel, k.after) << k.priority;
        EXPECT_EQ(window.reshown, k.reshown);
    }
}
