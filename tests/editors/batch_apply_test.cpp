/*
 * Tests the batch edit that writes stepped frequencies, stepped or random tones and fixed values
 * into a range of channels, along with the correction of the range and step boxes and the batch
 * settings file. The fixture gives each test a default document in a temporary folder, starting
 * values with both start frequencies at 450 MHz, and a generator seeded with 1, so random tone
 * picks repeat from run to run. apply() passes the fixture's settings, values and generator to
 * CommandApply. A test therefore changes those members and calls it again to see the next result
 * on the same document.
 */
#include "editors/channels/batch_apply.h"
#include "files/data_file.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;

namespace {

// Each test gets a fresh fixture, so changes to settings, values and the document never carry over
// to another test.
struct Batch : ::testing::Test {
    TempDir dir;
    AppContext ctx;
    BatchSettings settings = BatchSettings::defaults();
    BatchValues values;
    std::mt19937 rng{1};

    Batch() {
        ctx.paths = ProgramPaths::inFolder(dir.path()); // 400 - 480 MHz, no channels
        resetToDefaults(ctx);
        values.rxStart = "450";
        values.txStart = "450";
    }
    RadioSettings& rs() { return ctx.doc.working; }
    // findChannel gives the channel's position in the working document and channelAt reads the
    // entry there; tests call this only for channels they expect to exist.
    const ChannelEntry& channel(int n) { return channelAt(rs(), findChannel(rs(), n)); }
    // The raw text counts in steps of 10 Hz: 450 MHz is 450,000,000 Hz, stored as "45000000".
    std::string rx(int n) { return channel(n).rxFrequency.raw(); }
    std::string tx(int n) { return channel(n).txFrequency.raw(); }
    void apply() { CommandApply(ctx, settings, values, rng); }
};

} // namespace

TEST_F(Batch, StepsReceiveFrequenciesOverAllChannelsWithinTheBand) {
    values.rxStep = "12.5";
    apply();
    // All channels is the default range, so the apply creates and fills every one of the 128
    // channels.
    ASSERT_EQ(rs().channelCount, 128);
    EXPECT_EQ(rx(1), "45000000");
    // A step of "12.5" is in kHz: 450 MHz plus 12.5 kHz is 450.0125 MHz, raw "45001250", and
    // channel 128, 127 steps on, is 451.5875 MHz.
    EXPECT_EQ(rx(2), "45001250");
    EXPECT_EQ(rx(128), "45158750");
    EXPECT_EQ(tx(128), "45158750");
    EXPECT_EQ(channel(5).scanAdd, 0); // the scan-add box is off in this run
    EXPECT_EQ(channel(5).txPower, 0);

    // Stepping past the band: receive up to 520 MHz, transmit held at 480 MHz.
    values.rxStart = "479";
    values.rxStep = "1000";
    values.txMode = TxMode::Offset;
    values.txOffset = "0";
    apply();
    EXPECT_EQ(rx(1), "47900000");
    // Channel 50 is 49 steps of 1 MHz above 479, which is 528 MHz, so receive stops at 520 MHz;
    // the zero offset would put transmit there too, but it is held at 480 MHz.
    EXPECT_EQ(rx(50), "52000000");
    EXPECT_EQ(tx(50), "48000000");
}

TEST_F(Batch, TransmitModes) {
    values.allChannels = false;
    values.fromText = "1";
    values.toText = "3";
    values.txMode = TxMode::Offset;
    values.txOffset = "5";
    values.offsetDirection = StepDirection::Down;
    apply();
    // The 5 MHz offset is taken downward from the 450 MHz receive frequency, giving 445 MHz.
    EXPECT_EQ(tx(1), "44500000");

    values.txMode = TxMode::Start;
    values.txStart = "440";
    values.txStep = "25";
    values.txDirection = StepDirection::Down;
    apply();
    EXPECT_EQ(tx(1), "44000000");
    // In start mode transmit steps on its own: channel 3 is two 25 kHz steps down from 440 MHz,
    // which is 439.95 MHz.
    EXPECT_EQ(tx(3), "43995000");

    values.txStart = "300"; // below the band: the lower limit, no message
    apply();
    EXPECT_EQ(tx(1), "40000000");
}

TEST_F(Batch, ToneSteppingWrapsAroundTheWholeList) {
    values.allChannels = false;
    values.fromText = "10"; // given in reverse order
    values.toText = "5";
    // Position 283 is the last of the 284 tone entries, so one step on wraps channel 6 to entry 0
    // and channel 7 to entry 1.
    values.decodePosition = 283;
    values.decodeStep = "1";
    values.encodeSameAsDecode = true;
    apply();
    // The reversed range covers channels 5 to 10, six channels, and stepping starts at channel 5.
    EXPECT_EQ(rs().channelCount, 6);
    EXPECT_EQ(channel(5).decodeTone.raw(), "0373"); // D765I, the last entry
    EXPECT_EQ(channel(6).decodeTone.raw(), "FFFF"); // None
    EXPECT_EQ(channel(7).decodeTone.raw(), "0100"); // 67.0
    EXPECT_EQ(channel(7).encodeTone.raw(), "0100");

    values.encodeSameAsDecode = false;
    // Encode now steps on its own from entry 1, two entries down per channel, counting from
    // channel 5.
    values.encodePosition = 1;
    values.encodeStep = "2";
    values.encodeDirection = StepDirection::Down;
    apply();
    EXPECT_EQ(channel(5).encodeTone.raw(), "0100");
    EXPECT_EQ(channel(6).encodeTone.raw(), "0373"); // 1 - 2 wraps to 283, the last entry
    EXPECT_EQ(channel(7).encodeTone.raw(), "0371"); // 1 - 4 wraps to 281

    values.decodeRandom = true;
    apply();
    // With random decode only the length of each code is checked, since the picks depend on the
    // generator.
    for (int n = 5; n <= 10; ++n)
        EXPECT_EQ(channel(n).decodeTone.size(), 4u);
}

TEST_F(Batch, ClearOutsideDeletesEvenWithNothingElseOffered) {
    apply(); // all 128 channels
    // Channel 100 lies outside the range kept below, so this checks that the scan priority is
    // dropped with its channel.
    rs().scan.PriorityChannel = 100;
    // Every item is switched off, yet clearing outside the range still deletes channels 9 to 128.
    settings.item.fill(0);
    values.allChannels = false;
    values.fromText = "1";
    values.toText = "8";
    values.clearOutside = true;
    apply();
    EXPECT_EQ(rs().channelCount, 8);
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(channelAt(rs(), p).number, p);
    // Once its channel is deleted, the priority holds 255.
    EXPECT_EQ(rs().scan.PriorityChannel, 255);
}

TEST_F(Batch, FixedValuesAndTheRepeaterLockOutRule) {
    values.allChannels = false;
    values.fromText = "1";
    values.toText = "2";
    // A busy lock-out of 2 is the repeater choice, which the next checks show needs a tone.
    values.busyLockout = 2;
    values.txPower = 1;
    values.spacing = 1;
    values.scanAdd = true;
    values.reverse = true;
    settings.item[BatchSettings::kUserTone] = 1;
    values.userTone = "300";
    apply();
    const ChannelEntry& e = channel(1);
    EXPECT_EQ(e.busyLockout, 1); // no tone: repeater lock-out is not possible
    EXPECT_EQ(e.txPower, 1);
    EXPECT_EQ(e.channelSpacing, 1);
    EXPECT_EQ(e.scanAdd, 1);
    EXPECT_EQ(e.reverse, 1);
    // The 300 typed for the user tone is limited to 250.3 and stored in tenths, as 2503.
    EXPECT_EQ(e.customCtcss, 2503);

    // With reverse on, the encode tone decides.
    values.encodeSameAsDecode = false;
    // Entry 9 gives the channels an encode tone of their own, and with reverse set the repeater
    // lock-out is now kept.
    values.encodePosition = 9;
    apply();
    EXPECT_EQ(channel(1).busyLockout, 2);
}

TEST_F(Batch, SettingsFileIsCreatedWithDefaultsAndKeepsUnknownItems) {
    auto file = dir.path() / kBatchSettingsFile;
    // A missing file yields the defaults rather than the empty record passed in, and the file is
    // written at once.
    BatchSettings loaded = loadBatchSettings(ctx.paths, BatchSettings{});
    EXPECT_EQ(loaded, BatchSettings::defaults());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 21u);

    loaded.item[5] = 1; // an item for a value the record does not have
    loaded.item[BatchSettings::kRx] = 0;
    ASSERT_TRUE(saveBatchSettings(ctx.paths, loaded));
    // Saving and loading keep every item, including ones that no batch value reads.
    EXPECT_EQ(loadBatchSettings(ctx.paths, BatchSettings{}), loaded);

    // The five-byte text replaces the whole file, leaving it too short to read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_EQ(loadBatchSettings(ctx.paths, loaded), loaded); // unreadable: memory stays
}

TEST_F(Batch, StepsOfAnyLengthAreTakenAsTyped) {
    values.allChannels = false;
    values.fromText = "1";
    values.toText = "3";
    // 100 MHz and more per channel: the second channel lands on the band's upper receive edge.
    for (const char* step : {"100000", "1000000000000000000000000000000"}) {
        values.rxStep = step;
        apply();
        EXPECT_EQ(rx(1), "45000000") << step;
        EXPECT_EQ(rx(2), "52000000") << step;
    }
    // The receive step goes back to zero so that only the tone steps differ in the next two
    // applies.
    values.rxStep = "0";

    // A tone step counts modulo the 284 entries of the list: 10^21 steps are 196 steps.
    values.decodeStep = "196";
    apply();
    // Tones after a 196-entry step, to compare with the result of the huge step.
    const std::string second = channel(2).decodeTone.raw(), third = channel(3).decodeTone.raw();
    values.decodeStep = "1000000000000000000000";
    apply();
    EXPECT_EQ(channel(2).decodeTone.raw(), second);
    EXPECT_EQ(channel(3).decodeTone.raw(), third);
}

TEST(BatchBoxes, StepTextsReadBackAsTheNumberTyped) {
    struct Case {
        const char* in;
        const char* step;
    } cases[] = {{"100000", "100000"},
                 {"0.0001", "0.0001"},
                 {"1000000000000000000000", "1000000000000000000000"},
                 {"0.000000000125", "0.000000000125"},
                 {"007.50", "7.5"}};
    // StepData writes the number back in plain decimal and drops leading and trailing zeros, as
    // "007.50" shows.
    for (auto c : cases)
        EXPECT_EQ(StepData(c.in), c.step) << c.in;

    // Any number typed, of any size and precision, reads back as the same number.
    std::mt19937_64 random(7);
    // digits builds a string of n random decimal digits, leading zeros included.
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int i = 0; i < 2000; ++i) {
        std::string typed = digits(1 + static_cast<int>(random() % 40));
        if (random() % 2) typed += "." + digits(1 + static_cast<int>(random() % 40));
        // A quarter of the texts get a minus sign, since steps may be negative.
        if (random() % 4 == 0) typed.insert(typed.begin(), '-');
        const std::string step = StepData(typed);
        // No exponent form may appear, even for 40-digit values.
        EXPECT_EQ(step.find_first_of("eE"), std::string::npos) << typed;
        EXPECT_EQ(numberFromText(step), numberFromText(typed)) << typed << " -> " << step;
    }
    // Every finite number, from the smallest to the largest, written out in full.
    for (int i = 0; i < 2000; ++i) {
        // Reinterpreting 64 random bits as a double covers every exponent, subnormals included;
        // infinities and NaNs are skipped.
        const double x = std::bit_cast<double>(random());
        if (!std::isfinite(x)) continue;
        char full[1500];
        // 1100 fractional digits hold the smallest subnormal exactly, since its decimal form ends
        // 1074 places after the point; the largest double has 309 integer digits, so the text fits
        // in the 1500-byte buffer.
        auto end = std::to_chars(full, full + sizeof full, x, std::chars_format::fixed, 1100).ptr;
        const std::string step = StepData(std::string_view(full, end));
        EXPECT_EQ(step.find_first_of("eE"), std::string::npos) << x;
        EXPECT_EQ(numberFromText(step), x) << step;
    }
}

TEST(BatchBoxes, Corrections) {
    struct Case {
        const char* in;
        const char* range;
        const char* step;
    } cases[] = {{"abc", "1", "0"},      {"500", "128", "500"}, {"0", "1", "0"},
                 {"12.7", "12", "12.7"}, {"-3", "1", "-3"},     {"", "1", "0"}};
    for (auto c : cases) {
        EXPECT_EQ(correctRangeText(c.in), c.range) << c.in;
        EXPECT_EQ(StepData(c.in), c.step) << c.in;
    }
    // DefaultData returns the given default when the text is not a number, and otherwise the text.
    EXPECT_EQ(DefaultData("x", "0"), "0");
    EXPECT_EQ(DefaultData("3", "0"), "3");
}
