/*
 * Checks diffDocuments, which compares two AppContexts and returns DiffEntry items. Each item
 * carries a display line plus the change kind, the part named and the value before.
 * builtInDocument builds a reset document with five channels. Each case copies it, applies one
 * change and compares the resulting lines in the given language. Some cases must produce no line
 * at all: an encode/decode round trip and a reordering of channels. The others check the wording
 * for channels, the VFO, options, keys, embedded messages and values that have no window.
 */
#include "exchange/document_diff.h"

#include "files/data_file.h"
#include "image/image_map.h"
#include "image/memory_image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;

namespace {

// The built-in defaults (400 - 480 MHz, the VFO in use) with channels 1-5, channel n on
// 450.n2500 MHz.
AppContext builtInDocument(const TempDir& dir) {
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(dir.path());
    resetToDefaults(ctx);
    for (int n = 1; n <= 5; ++n) {
        // For n = 3 this builds "45032500", which the diff shows as 450.32500. The same string is
        // used for both the receive and the transmit frequency.
        const std::string mhz = "450" + std::to_string(n) + "2500";
        appendChannel(ctx.doc.working, n, mhz, mhz);
    }
    return ctx;
}

// findChannel turns a channel number into the index channelAt takes, so cases can edit a channel
// wherever it sits in the list.
ChannelEntry& channel(AppContext& ctx, int number) {
    return channelAt(ctx.doc.working, findChannel(ctx.doc.working, number));
}

// Keeps only the display text of each entry, in the order diffDocuments returned them.
std::vector<std::string> linesOf(const std::vector<DiffEntry>& entries) {
    std::vector<std::string> lines;
    for (const DiffEntry& e : entries)
        lines.push_back(e.line);
    return lines;
}

struct Case {
    const char* name;
    int language;
    // The change is applied to a copy of the built-in document; the expected lines compare that
    // copy against the original.
    std::function<void(AppContext&)> change; // turns the first document into the second
    std::vector<std::string> lines;
};

TEST(DocumentDiff, NamesEachDifferenceInTheEditorsWords) {
    // Swapping positions 0 and 4 must give no lines, because channels are matched by number.
    // Toggling Beep, which no window shows, yields the single generic line instead of a named
    // field. Language 2 gives the same receive-frequency change in Chinese wording.
    const Case cases[] = {
        {"identical", 1, [](AppContext&) {}, {}},
        {"read back from its own image",
         1,
         [](AppContext& c) {
             // The document is encoded into c.image and decoded back, and must then compare equal
             // to the original.
             ASSERT_TRUE(EncodeImage(c).ok);
             // The FM radio lock travels in the capability block a write sends last.
             c.image[image_address::kCapabilityBits] = c.doc.companion.FmRadioLock == 1 ? 0 : 1;
             DecodeImage(c);
         },
         {}},
        {"channel order does not count",
         1,
         [](AppContext& c) { std::swap(c.doc.working.channels[0], c.doc.working.channels[4]); },
         {}},
        {"changed receive frequency",
         1,
         [](AppContext& c) { channel(c, 5).rxFrequency = "45100000"; },
         {"channel 5 RX Frequency: 450.52500 -> 451.00000"}},
        {"changed frequency in Chinese",
         2,
         [](AppContext& c) { channel(c, 5).rxFrequency = "45100000"; },
         {"信道 5 接收频率：450.52500 -> 451.00000"}},
        {"several fields of one channel, in the editor's order",
         1,
         [](AppContext& c) {
             // Talk Around is set before TX Power, but the lines come out in the editor's field
             // order, TX Power first.
             channel(c, 3).talkAround = 1;
             channel(c, 3).txPower = 0;
         },
         {"channel 3 TX Power: High -> Low", "channel 3 Talk Around: Off -> On"}},
        {"channel added",
         1,
         [](AppContext& c) { appendChannel(c.doc.working, 12, "44000000", "44000000"); },
         {"channel 12: added"}},
        {"channel removed",
         1,
         [](AppContext& c) { deleteChannelAt(c.doc.working, 4); },
         {"channel 4: removed"}},
        {"VFO no longer in use",
         1,
         [](AppContext& c) { c.doc.companion.vfoEntry.entryFlag = 0; },
         {"VFO: removed"}},
        {"option feature",
         1,
         [](AppContext& c) { c.doc.working.options.VoxLevel = 5; },
         {"option VOX Level: 3 -> 5"}},
        {"key",
         1,
         [](AppContext& c) { c.doc.working.keys.KeyPf2 = 0; },
         {"key PF2: Squelch Off -> None"}},
        {"embedded message",
         1,
         [](AppContext& c) { c.doc.working.embeddedMessage2 = textWithNul<32>("NIGHT"); },
         {"embedded message Line 2: (blank) -> NIGHT"}},
        {"a value no window shows",
         1,
         [](AppContext& c) { c.doc.working.options.Beep ^= 1; },
         {"other stored values differ"}},
    };
    TempDir dir;
    // The built-in document is const. Each case changes its own copy, so no case sees another's
    // edits.
    const AppContext before = builtInDocument(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppContext after = before;
        c.change(after);
        EXPECT_EQ(linesOf(diffDocuments(before, after, c.language)), c.lines);
    }
}

// A removed channel gives one entry whose before value is its receive frequency as displayed, here
// 450.52500 for channel 5.
TEST(DocumentDiff, AnEntryCarriesItsPartAndValue) {
    TempDir dir;
    AppContext before = builtInDocument(dir);
    AppContext after = before;
    // Removes the channel at position 5, which in the built-in document is channel 5.
    deleteChannelAt(after.doc.working, 5);

    const std::vector<DiffEntry> entries = diffDocuments(before, after, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].change, DiffChange::Removed);
    EXPECT_EQ(entries[0].part, "channel 5");
    EXPECT_EQ(entries[0].before, "450.52500");
}

} // namespace
