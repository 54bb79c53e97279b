/*
 * Tests the text codecs. Stored eight-digit frequency text is converted to and from its display
 * form and clamped against the model band, with transmit frequencies reclamped when the limits
 * change. Tone codes are converted to and from their list text, and BCD tone bytes are decoded.
 * The DCS code table is read from dec.tbl, and numbers are written without an exponent.
 * CodecContext gives an AppContext whose messages go to a ScriptedMessages, so each test states
 * the messages it expects.
 */
#include "image/dcs_table.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <random>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

struct CodecContext {
    AppContext ctx;
    ScriptedMessages messages;
    // By default the context uses band 2 and language 1. In these cases band 2 receives 400 to 520
    // and transmits up to 480, and language 1 shows English messages.
    explicit CodecContext(int band = 2, int languageIndex = 1) {
        ctx.messages = &messages;
        ctx.model.setBandIndex(band);
        ctx.languageIndex = languageIndex;
    }
};

} // namespace

TEST(FrequencyText, StoredToDisplay) {
    CodecContext c;
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"45012500", "450.12500"},
        {"13600000", "136.00000"},
        {"FFFFFFFF", ""},
        {"        ", ""},
        {"", ""},
        {"52000000", "520.00000"},
        // Below 100 MHz the digits are zero-padded and keep their place.
        {"04501250", "045.01250"},
    };
    // Eight digits become three before the point and five after, as in "45012500" to "450.12500".
    // All F's, blanks and empty text show as empty.
    for (const Case& k : cases)
        EXPECT_EQ(FrequencyToText(c.ctx, k.stored), k.shown) << k.stored;
    EXPECT_EQ(FrequencyToText(c.ctx, FixedText<8>("45012500")), "450.12500");
}

TEST(FrequencyText, NonNumericStoredTextSaysSoAndShowsTheLowerLimit) {
    // Band 0 gives the lower limit 136 as plain text without decimals, after the "Not IsNumeric"
    // message.
    CodecContext c(0);
    c.messages.expect("Not IsNumeric");
    EXPECT_EQ(FrequencyToText(c.ctx, "4501X500"), "136");
}

TEST(FrequencyText, DisplayToStored) {
    CodecContext c;
    struct Case {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"450.12500", "45012500"},
        {"", ""},
        {"045.01250", "04501250"},
        // Texts the grid did not format still give eight digits, not a shorter text that
        // the radio would read as a frequency ten or a thousand times lower.
        {"450.125", "45012500"},
        {"400", "40000000"},
        {"450.1234567", "45012346"},
        {"abc", "40000000"}, // not numeric: the band's lower limit
        // Beyond the field's room: held at its ends, never wrapped.
        {"99999999999999999999999", "99999999"},
        {"-5", "00000000"},
    };
    // Short texts are padded to eight digits: "400" gives "40000000". Extra decimals are rounded:
    // "450.1234567" gives "45012346". Non-numeric text gives band 2's lower limit.
    for (const Case& k : cases)
        EXPECT_EQ(TextToFrequency(c.ctx, k.shown), k.stored) << k.shown;
}

TEST(FrequencyText, ValidateAgainstTheBand) {
    struct Case {
        int band;
        const char* text;
        int kind;
        int bandExtension;
        const char* result;
        bool warned;
    } cases[] = {
        {2, "450.125", kReceiveColumn, 0, "450.12500", false},
        {2, "300", kReceiveColumn, 0, "400.00000", true},
        {2, "500", kReceiveColumn, 0, "500.00000", false}, // receive may go to 520
        {2, "530", kReceiveColumn, 0, "520.00000", true},
        {2, "500", kTransmitColumn, 0, "480.00000", true},
        {2, "500", kTransmitColumn, 1, "500.00000", false}, // band extension
        {2, "480", kTransmitColumn, 0, "480.00000", false},
        {0, "180", kReceiveColumn, 1, "174.00000", true}, // no widening in other bands
        {1, "200", kTransmitColumn, 0, "200.00000", false},
        {2, "4x0", kReceiveColumn, 0, "400.00000", true},
        {2, "", kReceiveColumn, 0, "400.00000", true},
    };
    // Band 2 clamps receive to 400 through 520 and transmit to 480, and BandExtension 1 lets
    // transmit reach 500. Band 0 still stops at 174 with the extension set. Empty and non-numeric
    // text go to the lower limit with a warning.
    for (const Case& k : cases) {
        CodecContext c(k.band);
        c.ctx.doc.companion.BandExtension = static_cast<int16_t>(k.bandExtension);
        if (k.warned) c.messages.expect("Frequency is out of range.");
        EXPECT_EQ(ValidateFrequencyText(c.ctx, k.text, k.kind, true), k.result) << k.text;
        if (k.warned) {
            // Out-of-range warnings use the warning icon.
            EXPECT_EQ(c.messages.shownMessages.at(0).icon, Icon::Warning);
        }
        // The quiet form gives the same value without a word (any message would fail).
        EXPECT_EQ(ClampFrequencyQuiet(c.ctx, k.text, k.kind), k.result) << k.text;
    }
}

TEST(FrequencyText, OutOfRangeSpeaksTheInterfaceLanguage) {
    CodecContext c(2, 2);
    c.messages.expect("频率超出范围。");
    // Language 2 warns in Chinese. With the last argument false, the value is still clamped from
    // 399 to 400 but no second message is shown.
    EXPECT_DOUBLE_EQ(ClampFrequency(c.ctx, 399.0, kReceiveColumn, true), 400.0);
    EXPECT_DOUBLE_EQ(ClampFrequency(c.ctx, 399.0, kReceiveColumn, false), 400.0);
}

namespace {

// isOpen answers from the `open` list, and each refresh hook is logged by name so the test can
// compare which refreshes ran.
struct WindowRecorder : WindowHooks {
    std::vector<std::string> open;
    std::vector<std::string> calls;
    bool isOpen(std::string_view name) const override {
        return std::find(open.begin(), open.end(), name) != open.end();
    }
    void showAllFrequencies() override { calls.push_back("ShowAllFredata"); }
    void refreshChannelDetail() override { calls.push_back("SetGridEditData"); }
    void reshowScanChannels() override { calls.push_back("ReshowByCh"); }
};

} // namespace

TEST(FrequencyText, ReclampMovesOnlyTransmitFrequenciesAndRefreshesOpenWindows) {
    struct Case {
        std::vector<std::string> open;
        std::vector<std::string> calls;
    } cases[] = {
        {{}, {}},
        {{"frmCommChInfo"}, {"ShowAllFredata"}},
        {{"frmCommChInfo", "FrmCHInfoEdit"}, {"ShowAllFredata", "SetGridEditData"}},
    };
    for (const Case& k : cases) {
        CodecContext c;
        WindowRecorder windows;
        windows.open = k.open;
        c.ctx.windows = &windows;
        RadioSettings& rs = c.ctx.doc.working;
        // Channel 1 transmits at 500 and the VFO at 510, both above band 2's 480. Channel 2's
        // all-F transmit is empty. Slot 3 lies past channelCount and must stay untouched.
        appendChannel(rs, 1, "50000000", "50000000");
        appendChannel(rs, 2, "45000000", "FFFFFFFF");
        appendChannel(rs, 3, "45000000", "47000000");
        rs.channels[3].txFrequency = "49000000"; // beyond channelCount: not a channel
        c.ctx.doc.companion.vfoEntry.entryFlag = 1;
        c.ctx.doc.companion.vfoEntry.txFrequency = "51000000";

        ReclampTxFrequencies(c.ctx);
        EXPECT_EQ(rs.channels[0].rxFrequency.raw(), "50000000");
        EXPECT_EQ(rs.channels[0].txFrequency.raw(), "48000000");
        EXPECT_EQ(rs.channels[1].txFrequency.raw(), "FFFFFFFF");
        EXPECT_EQ(rs.channels[2].txFrequency.raw(), "47000000");
        EXPECT_EQ(rs.channels[3].txFrequency.raw(), "49000000");
        EXPECT_EQ(c.ctx.doc.companion.vfoEntry.txFrequency.raw(), "48000000");
        // Receive frequencies and in-range or empty transmits stay as they were. Only open windows
        // are refreshed: frmCommChInfo shows all frequencies, FrmCHInfoEdit refreshes the detail,
        // and the scan hook is never called.
        EXPECT_EQ(windows.calls, k.calls);

        // With the band extension on, 500 MHz may be transmitted again: nothing moves.
        c.ctx.doc.companion.BandExtension = 1;
        // Set back to 500 MHz, which the band extension now allows.
        rs.channels[0].txFrequency = "50000000";
        ReclampTxFrequencies(c.ctx);
        EXPECT_EQ(rs.channels[0].txFrequency.raw(), "50000000");
    }
}

TEST(ToneCodes, DisplayAndCodeBothWays) {
    struct Case {
        const char* shown;
        const char* code;
    } cases[] = {
        {"None", "FFFF"},  {"67.0", "0100"},  {"254.1", "0131"}, {"Define", "0132"},
        {"D017N", "0200"}, {"D765N", "0273"}, {"D023I", "0301"}, {"D765I", "0373"},
        {"88.5", "0108"},  {"D131N", "0218"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TextToToneCode(k.shown, 1), k.code) << k.shown;
        EXPECT_EQ(ToneCodeToText(k.code, 1), k.shown) << k.code;
    }
    // In language 2 the no-tone text is "无". Empty text gives an empty code rather than FFFF.
    EXPECT_EQ(TextToToneCode("无", 2), "FFFF");
    EXPECT_EQ(ToneCodeToText("FFFF", 2), "无");
    EXPECT_EQ(TextToToneCode("", 1), "");
}

TEST(ToneCodes, EveryListEntryRoundTrips) {
    std::vector<std::string> list = toneChoiceList(1);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kToneChoiceCount));
    // Each list entry maps to a code whose position equals its index in the list.
    for (int p = 0; p < kToneChoiceCount; ++p) {
        std::string code = TextToToneCode(list[static_cast<std::size_t>(p)], 1);
        EXPECT_EQ(toneCodePosition(code), p) << list[static_cast<std::size_t>(p)];
        EXPECT_EQ(ToneCodeToText(code, 1), list[static_cast<std::size_t>(p)]);
    }
}

TEST(ToneCodes, CodesOutsideTheListShowNone) {
    // Positions beyond their group, unknown groups and texts that are no codes: the lookup
    // must never run past the list.
    for (const char* code : {"0133", "0140", "01FF", "0274", "02FF", "0374", "03FF", "0400", "0532",
                             "FF00", "01ZZ", "01", "", "    "}) {
        EXPECT_EQ(ToneCodeToText(code, 1), "None") << code;
        EXPECT_EQ(ToneCodeToText(code, 2), "无") << code;
    }
    // A text that is no list entry stores no tone.
    for (const char* text : {"D999N", "D017X", "88.50", "define", "None"})
        EXPECT_EQ(TextToToneCode(text, 2), "FFFF") << text;
}

TEST(ToneCodes, DefinedToneText) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"70", "70.0"},     {"300", "250.3"},   {"abc", "88.5"}, {"50", "67.0"},
        {"131.8", "131.8"}, {"250.3", "250.3"}, {"", "88.5"},
    };
    // The tone is shown with one decimal and clamped to 67.0 through 250.3. Empty or non-numeric
    // text gives the default passed in, 88.5.
    for (const Case& k : cases)
        EXPECT_EQ(FormatDefinedTone(k.typed, 88.5), k.shown) << k.typed;
}

TEST(ToneCodes, BcdTone) {
    struct Case {
        uint8_t high;
        uint8_t low;
        int result;
    } cases[] = {
        {0x08, 0x85, 885},  {0x13, 0x18, 1318}, {0x06, 0x70, 670},
        {0x25, 0x03, 2503}, {0x25, 0x41, 885}, // 254.1 Hz is above 250.3
        {0x06, 0x69, 885},                     // 66.9 Hz is below 67.0
        {0x8A, 0x00, 777},                     // not decimal: the default
        {0x12, 0xA0, 777},  {0xFF, 0xFF, 777},
    };
    // The two bytes are read as four decimal digits in tenths: 0x13 0x18 gives 1318. A decimal
    // value outside 670 to 2503 gives 885, while a non-decimal nibble gives the passed default,
    // 777.
    for (const Case& k : cases)
        EXPECT_EQ(DecodeBcdTone(k.high, k.low, 777), k.result)
            << std::hex << int(k.high) << " " << int(k.low);
}

TEST(DcsTable, BuildsTheCodeWordsFromTheProgramFolder) {
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(VUVARUV_PROGRAM_DIR);
    const std::optional<DcsTable> table = LoadDcsTable(ctx);
    ASSERT_TRUE(table);
    // The leading 0 makes the expected codes octal literals.
    EXPECT_EQ(table->codes[0], 023); // entries 1..50: the byte itself
    EXPECT_EQ(table->codes[49], 0371);
    EXPECT_EQ(table->codes[50], 0411); // entries 51..83: the byte plus the ninth bit
    EXPECT_EQ(table->codes[82], 0754);
}

TEST(DcsTable, MissingOrShortFileSaysSo) {
    TempDir dir;
    {
        std::ofstream f(dir.path() / "dec.tbl", std::ios::binary);
        // A 106-byte file of 0x01 bytes counts as short. The second folder has no dec.tbl at all.
        // Both cases give the same message and no table.
        f << std::string(106, '\x01');
    }
    TempDir empty;
    for (const TempDir* folder : {&dir, &empty}) {
        AppContext ctx;
        ScriptedMessages messages;
        ctx.messages = &messages;
        ctx.paths = ProgramPaths::inFolder(folder->path());
        messages.expect("Read dec.TBL File Error!");
        EXPECT_FALSE(LoadDcsTable(ctx));
    }
}

TEST(NumberText, PlainTextHasNoExponentAndReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{400, "400"},       {67.5, "67.5"},      {100000, "100000"},
                 {0.0001, "0.0001"}, {-12.5, "-12.5"},    {1e21, "1000000000000000000000"},
                 {0, "0"},           {450.125, "450.125"}};
    for (const Case& c : cases)
        EXPECT_EQ(plainNumberText(c.value), c.text) << c.value;

    // Any finite number, from the largest to the smallest subnormal.
    std::mt19937_64 random(8105);
    // The extremes are tried along with 2000 random bit patterns, skipping infinities and NaN. The
    // fixed seed makes each run test the same values.
    std::vector<double> values{std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::min()};
    for (int i = 0; i < 2000; ++i) {
        double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) values.push_back(x);
    }
    for (double x : values) {
        std::string text = plainNumberText(x);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_EQ(numberFromText(text), x) << text;
    }
}

TEST(NumberText, OnlyPlainDecimalsAreNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},  {" +1.5 ", 1.5}, {"-.5", -0.5}, {"400.", 400}, {"", {}},    {".", {}},
        {"1e5", {}}, {"0x10", {}},    {"inf", {}},   {"1.2.3", {}}, {"--1", {}}, {"1 2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberFromText(c.text), c.value) << c.text;
        EXPECT_EQ(isNumericText(c.text), c.value.has_value()) << c.text;
    }
}
