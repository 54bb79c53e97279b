/*
 * Covers the option feature logic without windows. ShowOptFeat returns a state for each item
 * number, either a list with its choices, selection and placeholder, a tick, or a code box, each
 * with enabled and visible flags. SaveOptFeat stores a choice index or text for an item number,
 * optChoices gives an item's list, and optCodeChar filters typed characters. Showing can rewrite
 * stored values, and item numbers from 104 up address the companion record. The fixture's shown()
 * reruns ShowOptFeat on each call, so every check sees all saves made before it.
 */
#include "editors/features/option_features.h"
#include "feature_fixture.h"

#include "image/frequency_text.h"

#include <gtest/gtest.h>

using namespace vuvaruv;
using vuvaruv::testing::newDocument;

namespace {

class OptFeatures : public ::testing::Test {
  protected:
    void SetUp() override { newDocument(ctx); }
    // Reruns ShowOptFeat and returns the state of the given item. A missing item records a failure
    // and returns a default state, so the test goes on.
    OptItemState shown(int item) {
        for (OptItemState& s : ShowOptFeat(ctx))
            if (s.item == item) return s;
        ADD_FAILURE() << "no item " << item;
        return {};
    }
    // The chosen entry's text, or the placeholder in angle brackets when nothing is selected. For
    // example, squelch 12 gives "<12>".
    std::string shownText(int item) {
        OptItemState s = shown(item);
        return s.list.index >= 0 ? s.list.choices[std::size_t(s.list.index)].text
                                 : "<" + s.list.placeholder + ">";
    }
    AppContext ctx;
    OptionFeatures& o = ctx.doc.working.options;
    CompanionRecord& c = ctx.doc.companion;
};

TEST_F(OptFeatures, ListValuesShowAndStore) {
    struct Case {
        int item;
        int16_t OptionFeatures::*field;
        int16_t stored;
        const char* text;  // what the list shows; <x> is a placeholder over no selection
        int16_t afterShow; // what showing leaves in the record
    };
    // Each case is a stored value, the text that showing gives, and what showing leaves. Time-out
    // entries go 15 per step: 4 shows "60", 40 shows "600", and 41, past the list, shows "<615>"
    // and is kept. Other out-of-list values are replaced: -3 becomes 0, TOT warning 11 becomes 5,
    // PTT ID type 2 becomes 0, and call response 9 becomes 0.
    const Case cases[] = {
        {1, &OptionFeatures::TotTime, 0, "Off", 0},
        {1, &OptionFeatures::TotTime, -3, "Off", 0},
        {1, &OptionFeatures::TotTime, 4, "60", 4},
        {1, &OptionFeatures::TotTime, 40, "600", 40},
        {1, &OptionFeatures::TotTime, 41, "<615>", 41},
        {2, &OptionFeatures::TotWarning, 10, "10", 10},
        {2, &OptionFeatures::TotWarning, 11, "5", 5},
        {3, &OptionFeatures::SquelchLevel, 12, "<12>", 12},
        {5, &OptionFeatures::VoicePrompt, 2, "English", 2},
        {5, &OptionFeatures::VoicePrompt, 3, "<Russian>", 3},
        {10, &OptionFeatures::PttIdType, 2, "DTMF", 0},
        {11, &OptionFeatures::PttIdTiming, 7, "BOT", 0},
        {15, &OptionFeatures::VoxLevel, 3, "3", 3},
        {16, &OptionFeatures::VoxDelay, 17, "2.0", 17},
        {16, &OptionFeatures::VoxDelay, 0, "0.3", 0},
        {16, &OptionFeatures::VoxDelay, 27, "3.0", 27},
        {22, &OptionFeatures::CallResponse, 9, "Off", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.item) + " holding " + std::to_string(k.stored));
        // A pointer to member lets one loop set and read a different field for each case.
        o.*k.field = k.stored;
        EXPECT_EQ(shownText(k.item), k.text);
        EXPECT_EQ(o.*k.field, k.afterShow);
    }
}

TEST_F(OptFeatures, ChoosingStoresTheEntrysValue) {
    // The time-out list has 41 entries, and SaveOptFeat takes an entry index: 40 is "600".
    ASSERT_EQ(optChoices(ctx, 1).size(), 41u);
    SaveOptFeat(ctx, 1, 40); // "600"
    EXPECT_EQ(o.TotTime, 40);
    SaveOptFeat(ctx, 1, 0); // "Off"
    EXPECT_EQ(o.TotTime, 0);
    ChoiceList delays = optChoices(ctx, 16);
    ASSERT_EQ(delays.size(), 28u);
    EXPECT_EQ(delays.front().text, "0.3");
    EXPECT_EQ(delays.back().text, "3.0");
    SaveOptFeat(ctx, 16, 0);
    EXPECT_EQ(o.VoxDelay, 0);
    SaveOptFeat(ctx, 16, 27);
    EXPECT_EQ(o.VoxDelay, 27);
    // The stored value comes from the entry rather than the index: TOT warning index 5 stores 10,
    // and VOX level index 0 stores 1.
    SaveOptFeat(ctx, 2, 5); // "10"
    EXPECT_EQ(o.TotWarning, 10);
    SaveOptFeat(ctx, 15, 0); // "1"
    EXPECT_EQ(o.VoxLevel, 1);
    // Item 7 stores into the companion record, not the option features.
    SaveOptFeat(ctx, 7, 2); // TX power lock "High"
    EXPECT_EQ(c.TxPowerLock, 2);
    // An index past the list leaves the new document's squelch level, 4, as it was.
    SaveOptFeat(ctx, 3, 99); // past the list: nothing changes
    EXPECT_EQ(o.SquelchLevel, 4);
}

TEST_F(OptFeatures, CodeBoxesTakeTheDtmfAlphabetAndStoreSixteenCharacters) {
    std::string typed;
    // Lower-case letters are upper-cased, while "e" past the code alphabet is refused. Backspace
    // passes through unchanged, so editing still works.
    for (char32_t k : {U'a', U'1', U'*', U'#', U'e'})
        if (auto ch = optCodeChar(k)) typed.push_back(*ch);
    EXPECT_EQ(typed, "A1*#");
    EXPECT_EQ(optCodeChar(U'\b'), '\b');
    EXPECT_EQ(optCodeChar(U'中'), std::nullopt);
    EXPECT_EQ(optCodeChar(U'E'), std::nullopt);

    EXPECT_EQ(shown(12).code.text, "12345");
    EXPECT_EQ(shown(13).code.text, "");
    // Eighteen characters are cut to sixteen. A shorter code is padded with spaces, so "A1" gets
    // fourteen.
    SaveOptFeat(ctx, 12, "0123456789ABCD*#99");
    EXPECT_EQ(o.BotCode.raw(), "0123456789ABCD*#");
    SaveOptFeat(ctx, 13, "A1");
    EXPECT_EQ(o.EotCode.raw(), "A1" + std::string(14, ' '));
}

TEST_F(OptFeatures, LockedVfoClearsVfoModeEvenWhileHidden) {
    o.VfoMode = 1;
    ASSERT_EQ(c.VfoLock, 0); // ticked in a new document
    // With the VFO lock ticked (stored 0), showing item 19 clears VfoMode, even though the box is
    // not visible.
    OptItemState mode = shown(19);
    EXPECT_FALSE(mode.tick.ticked);
    EXPECT_FALSE(mode.tick.enabled);
    EXPECT_FALSE(mode.tick.visible);
    EXPECT_EQ(o.VfoMode, 0);

    SaveOptFeat(ctx, 106, 0); // untick VFO Lock: stored inverted
    EXPECT_EQ(c.VfoLock, 1);
    EXPECT_TRUE(shown(19).tick.enabled);
    SaveOptFeat(ctx, 19, 1);
    EXPECT_EQ(o.VfoMode, 1);
    // Ticking the lock again clears VfoMode at once, without any further showing.
    SaveOptFeat(ctx, 106, 1);
    EXPECT_EQ(c.VfoLock, 0);
    EXPECT_EQ(o.VfoMode, 0);
}

TEST_F(OptFeatures, InvertedLockBoxes) {
    // A stored 0 shows as ticked for items 104 to 106. Unticking stores 1, while item 107 stores
    // its tick as given.
    for (int item : {104, 105, 106})
        EXPECT_TRUE(shown(item).tick.ticked) << item;
    SaveOptFeat(ctx, 104, 0);
    SaveOptFeat(ctx, 105, 0);
    EXPECT_EQ(c.AlertLock, 1);
    EXPECT_EQ(c.FunctionLock, 1);
    EXPECT_FALSE(shown(104).tick.ticked);
    SaveOptFeat(ctx, 107, 1);
    EXPECT_EQ(c.ResetAllowed, 1);
}

TEST_F(OptFeatures, VoxAndPttIdEnabling) {
    for (int item : {15, 16})
        EXPECT_FALSE(shown(item).list.enabled);
    for (int item : {17, 18})
        EXPECT_FALSE(shown(item).tick.enabled);
    SaveOptFeat(ctx, 14, 1);
    EXPECT_EQ(o.VoxFunction, 1);
    EXPECT_TRUE(shown(15).list.enabled);
    EXPECT_TRUE(shown(18).tick.enabled);

    // The enabled state of the BOT and EOT boxes for timing 0, 1 and 2: BOT only, EOT only, then
    // both.
    const std::pair<bool, bool> codes[] = {{true, false}, {false, true}, {true, true}};
    for (int timing = 0; timing < 3; ++timing) {
        SaveOptFeat(ctx, 11, timing);
        EXPECT_EQ(o.PttIdTiming, timing);
        EXPECT_EQ(shown(12).code.enabled, codes[timing].first) << timing;
        EXPECT_EQ(shown(13).code.enabled, codes[timing].second) << timing;
    }
}

TEST_F(OptFeatures, CallResponseChoicesFollowFeatureFlag4) {
    ctx.flags.featureFlag4 = 0;
    o.CallResponse = 1; // vibration is not offered
    EXPECT_EQ(shownText(22), "Off");
    EXPECT_EQ(o.CallResponse, 0);
    ASSERT_EQ(optChoices(ctx, 22).size(), 3u);
    // The short list leaves out the vibration entries, so its index 1, "Chord1", stores 2, its
    // place in the full list.
    SaveOptFeat(ctx, 22, 1); // "Chord1" is choice 2 of the full list
    EXPECT_EQ(o.CallResponse, 2);
    EXPECT_EQ(shownText(22), "Chord1");

    ctx.flags.featureFlag4 = 1;
    o.CallResponse = 5;
    EXPECT_EQ(shownText(22), "Vibration + Chord2");
    EXPECT_EQ(o.CallResponse, 5);
}

TEST_F(OptFeatures, CompanderAndBandExtensionVisibility) {
    // The compander box is visible only with feature flag 5 set.
    EXPECT_FALSE(shown(23).tick.visible);
    ctx.flags.featureFlag5 = 1;
    EXPECT_TRUE(shown(23).tick.visible);

    EXPECT_TRUE(shown(24).tick.visible);
    ctx.model.setBandIndex(1);
    EXPECT_TRUE(shown(24).tick.visible);
    ctx.model.setBandIndex(0);
    c.BandExtension = 1;
    // The band extension box is hidden only for band index 0 with extension on. It still shows as
    // ticked, and the stored 1 stays.
    OptItemState ext = shown(24);
    EXPECT_FALSE(ext.tick.visible);
    EXPECT_TRUE(ext.tick.ticked);
    EXPECT_EQ(c.BandExtension, 1);
}

// Reports the channel window as open and counts table refreshes, so the test can see that each
// save of item 24 redraws the frequencies.
struct ChannelWindows : WindowHooks {
    int tableShown = 0;
    bool isOpen(std::string_view name) const override { return name == "frmCommChInfo"; }
    void showAllFrequencies() override { ++tableShown; }
};

TEST_F(OptFeatures, BandExtensionRechecksEveryTransmitFrequency) {
    ChannelWindows windows;
    ctx.windows = &windows;
    RadioSettings& rs = ctx.doc.working;
    c.BandExtension = 1;
    appendChannel(rs, 1, "50000000", "51000000");
    appendChannel(rs, 2, "45000000", "45000000");
    c.vfoEntry.txFrequency = "50500000";

    // Unticking brings every transmit frequency above the narrower band down to 48000000, both on
    // channels and on the VFO entry. Lower ones and receive frequencies stay, and the table is
    // redrawn once.
    SaveOptFeat(ctx, 24, 0);
    EXPECT_EQ(c.BandExtension, 0);
    EXPECT_EQ(channelAt(rs, 1).txFrequency.raw(), "48000000");
    EXPECT_EQ(channelAt(rs, 1).rxFrequency.raw(), "50000000"); // receive keeps 520 MHz
    EXPECT_EQ(channelAt(rs, 2).txFrequency.raw(), "45000000");
    EXPECT_EQ(c.vfoEntry.txFrequency.raw(), "48000000");
    EXPECT_EQ(windows.tableShown, 1);

    SaveOptFeat(ctx, 24, 1); // widening moves nothing back
    EXPECT_EQ(channelAt(rs, 1).txFrequency.raw(), "48000000");
    EXPECT_EQ(windows.tableShown, 2);
}

TEST_F(OptFeatures, ChineseShowsChineseTextsForTheSameValues) {
    ctx.languageIndex = 2;
    o.TotTime = 0;
    o.VoicePrompt = 1;
    EXPECT_EQ(shownText(1), "关");
    EXPECT_EQ(shownText(5), "中文");
    EXPECT_EQ(shownText(10), "DTMF(双音多频)");
    // The Chinese texts map to the same stored values, so index 2 stores 2, and other fields stay
    // untouched.
    SaveOptFeat(ctx, 5, 2);
    EXPECT_EQ(o.VoicePrompt, 2);
    EXPECT_EQ(o.TotTime, 0);
}

} // namespace
