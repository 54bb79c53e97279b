/*
 * Checks the memory image layout and the encode and decode functions byte by byte. It covers where
 * each channel slot and bitmap lives, how a channel's fields are packed, which out-of-range bytes
 * decoding replaces and with what, and which document values encoding refuses. It also covers how
 * the capability byte, model code, band, messages and information area are read. Most tests use
 * ImageFixture, which starts from a default document and a cleared image. Its encode clears again
 * before each write, put plants raw bytes and bytes reads them back, and tests then call
 * DecodeImage or EncodeImage on the shared context.
 */
#include "image/frequency_text.h"
#include "image/image_map.h"
#include "image/memory_image.h"
#include "model/defaults.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vuvaruv;
namespace addr = vuvaruv::image_address;

namespace {

// A new document without any file behind it, and an image cleared as before a transfer.
struct ImageFixture : ::testing::Test {
    AppContext ctx;
    // rs and cr alias the context's record and companion, so tests change the very document that
    // EncodeImage and DecodeImage use.
    RadioSettings& rs = ctx.doc.working;
    CompanionRecord& cr = ctx.doc.companion;

    ImageFixture() {
        applyRecordDefaults(rs);
        cr = defaultCompanion(ctx.model);
        ClearImage(ctx.image);
    }
    // Appends a channel with the given number and frequencies and returns its table entry for
    // further changes. The default 45012500 packs to 1A D4 5C C8, which is 450 125 000 Hz.
    ChannelEntry& add(int number, const char* rx = "45012500", const char* tx = "45012500") {
        return channelAt(rs, appendChannel(rs, number, rx, tx));
    }
    void encode() {
        // Clearing first means bytes planted with put cannot show through an area the encoder
        // leaves alone.
        ClearImage(ctx.image);
        EncodeResult r = EncodeImage(ctx);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // Copies n bytes starting at the given address; callers keep at + n within the image.
    std::vector<uint8_t> bytes(std::size_t at, std::size_t n) const {
        return {ctx.image.begin() + static_cast<long>(at),
                ctx.image.begin() + static_cast<long>(at + n)};
    }
    void put(std::size_t at, std::vector<uint8_t> b) {
        std::copy(b.begin(), b.end(), ctx.image.begin() + static_cast<long>(at));
    }
};

using B = std::vector<uint8_t>;

} // namespace

// Slots are 16 bytes, and each 512-byte page holds 30 channels at offsets 16 to 480. Channel n
// sits on page (n - 1) / 30 at position (n - 1) % 30 + 1: channel 128 gives page 4, position 8, so
// 2048 + 128 = 2176. Channel 0, the VFO, has its own slot at 2528.
TEST(ImageMap, SlotAddresses) {
    struct Case {
        int channel;
        int address;
    } cases[] = {{1, 16},    {5, 80},    {6, 96},     {30, 480},   {31, 528}, {60, 992},
                 {61, 1040}, {91, 1552}, {121, 2064}, {128, 2176}, {0, 2528}};
    for (const Case& k : cases)
        EXPECT_EQ(channelSlotAddress(k.channel), k.address) << k.channel;
    // Every slot lies inside the channel area, no two overlap, and none takes the first or
    // last position of its 512-byte page.
    std::vector<bool> taken(kImageSize / kSlotSize);
    for (int n = 1; n <= 128; ++n) {
        int a = channelSlotAddress(n);
        ASSERT_GE(a, 16);
        // 2192 ends the channel area: the last slot, at 2176, ends exactly there.
        ASSERT_LE(a + 16, 2192);
        EXPECT_NE(a % 512, 0);
        EXPECT_NE(a % 512, 496);
        EXPECT_FALSE(taken[static_cast<std::size_t>(a / 16)]) << n;
        taken[static_cast<std::size_t>(a / 16)] = true;
    }
}

TEST(ImageMap, AreasDoNotOverlap) {
    // Comparing neighbours proves there is no overlap only because kAreaMap is ordered by start.
    for (std::size_t i = 0; i + 1 < kAreaMap.size(); ++i)
        EXPECT_LE(kAreaMap[i].start + kAreaMap[i].size, kAreaMap[i + 1].start) << kAreaMap[i].name;
    EXPECT_LE(kAreaMap.back().start + kAreaMap.back().size, kImageSize);
}

// Channel n is marked by bit (n - 1) % 8, low bit first, of byte (n - 1) / 8. Channel 5 sets 0x10
// in byte 0, channel 31 sets 0x40 in byte 3 and channel 128 sets 0x80 in byte 15. Channel 31 has
// scan-add 0, so only its used bit is set.
TEST_F(ImageFixture, ChannelsGoToTheirSlotsAndBitmaps) {
    add(5).scanAdd = 1;
    add(31).scanAdd = 0;
    add(128).scanAdd = 1;
    encode();
    for (int n : {5, 31, 128})
        EXPECT_EQ(bytes(channelSlotAddress(n), 4), (B{0x1A, 0xD4, 0x5C, 0xC8})) << n;
    B used = bytes(addr::kUsedBitmap, 16);
    B scan = bytes(addr::kScanAddBitmap, 16);
    B expectUsed(16, 0), expectScan(16, 0);
    expectUsed[0] = 0x10;
    expectUsed[3] = 0x40;
    expectUsed[15] = 0x80;
    expectScan[0] = 0x10;
    expectScan[15] = 0x80;
    EXPECT_EQ(used, expectUsed);
    EXPECT_EQ(scan, expectScan);
    // A slot of a channel that is not in the table stays as cleared.
    EXPECT_EQ(bytes(channelSlotAddress(6), 16), B(16, 0xFF));
}

TEST_F(ImageFixture, SlotLayout) {
    ChannelEntry& e = add(6, "45012500", "FFFFFFFF");
    e.decodeTone = "0100";
    e.encodeTone = "020A";
    e.channelSpacing = 1;
    e.talkAround = 1;
    e.reverse = 0;
    e.txPower = 1;
    e.busyLockout = 3;
    e.customCtcss = 1318;
    encode();
    // The slot holds receive and transmit frequency as big-endian hertz, then the two tone codes
    // as the bytes their hex text names, then one byte of packed flags. Last come the custom CTCSS
    // value, with 1318 stored as 0x18 0x13 (digit pairs, low pair first), and a trailing 0xFF.
    EXPECT_EQ(bytes(96, 16), (B{0x1A, 0xD4, 0x5C, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x02,
                                0x0A, 0x67, 0x18, 0x13, 0xFF}));

    // Read back: no transmit frequency, lock-out 3 comes back as 2.
    rs.channelCount = 0;
    DecodeImage(ctx);
    ASSERT_EQ(rs.channelCount, 1);
    const ChannelEntry& d = rs.channels[0];
    EXPECT_EQ(d.number, 6);
    EXPECT_EQ(d.rxFrequency.raw(), "45012500");
    EXPECT_EQ(d.txFrequency.raw(), "FFFFFFFF");
    EXPECT_EQ(d.decodeTone.raw(), "0100");
    EXPECT_EQ(d.encodeTone.raw(), "020A");
    EXPECT_EQ(d.busyLockout, 2);
    EXPECT_EQ(d.customCtcss, 1318);
    EXPECT_EQ(d.channelSpacing, 1);
    EXPECT_EQ(d.talkAround, 1);
    EXPECT_EQ(d.reverse, 0);
    EXPECT_EQ(d.txPower, 1);
}

TEST_F(ImageFixture, UnusedOrEmptySlotsAreDroppedAndTheTableCloses) {
    for (int p = 1; p <= 3; ++p) { // what the entries held before the read
        ChannelEntry& e = add(100 + p);
        e.spare1 = static_cast<int16_t>(p);
        e.pttId = static_cast<int16_t>(10 + p);
    }
    put(addr::kUsedBitmap, {0x1C}); // channels 3, 4, 5
    put(channelSlotAddress(3), {0x1A, 0xD4, 0x5C, 0xC8});
    // Channel 4: used bit set, receive frequency FF FF FF FF.
    put(channelSlotAddress(5), {0x1A, 0xD4, 0x5C, 0xD2});
    put(channelSlotAddress(7), {0x1A, 0xD4, 0x5C, 0xC8}); // bit clear
    // Channel 4 is dropped because its receive bytes are all 0xFF, and channel 7 because its used
    // bit is clear. Channel 5 holds 450 125 010 Hz, which reads as 45012501.
    DecodeImage(ctx);
    // Two of the three earlier entries remain, because the count shrinks to the channels the image
    // holds.
    ASSERT_EQ(rs.channelCount, 2);
    EXPECT_EQ(rs.channels[0].number, 3);
    EXPECT_EQ(rs.channels[1].number, 5);
    EXPECT_EQ(rs.channels[1].rxFrequency.raw(), "45012501");
    // Fields the radio does not carry stay with the position the channel lands in.
    EXPECT_EQ(rs.channels[1].spare1, 2);
    EXPECT_EQ(rs.channels[1].pttId, 12);
    // entryFlag is set on every decoded channel.
    EXPECT_EQ(rs.channels[0].entryFlag, 1);
}

// Image frequencies are in hertz, while the text counts tens of hertz. So 45 012 500 Hz reads as
// 04501250 and 9 Hz truncates to 00000000. A receive frequency that would need nine digits drops
// the whole channel.
TEST_F(ImageFixture, FrequenciesTheEightDigitsCannotShowWell) {
    struct Case {
        B hz;
        const char* rx; // nullptr: channel dropped
    } cases[] = {
        {{0x02, 0xAE, 0xD6, 0x14}, "04501250"}, // 45.0125 MHz: zero-padded
        {{0x00, 0x00, 0x00, 0x09}, "00000000"}, // below 10 Hz
        {{0x3B, 0x9A, 0xC9, 0xF6}, "99999999"}, // 999 999 990 Hz, the largest that fits
        {{0x3B, 0x9A, 0xCA, 0x00}, nullptr},    // 1 000 000 000 Hz: nine digits
        {{0xFF, 0xFF, 0xFF, 0xFE}, nullptr},
    };
    for (const Case& k : cases) {
        ClearImage(ctx.image);
        put(addr::kUsedBitmap, {0x01});
        put(channelSlotAddress(1), k.hz);
        put(channelSlotAddress(1) + 4, k.hz); // the same as transmit frequency
        DecodeImage(ctx);
        if (!k.rx) {
            EXPECT_EQ(rs.channelCount, 0);
            continue;
        }
        ASSERT_EQ(rs.channelCount, 1);
        EXPECT_EQ(rs.channels[0].rxFrequency.raw(), k.rx);
        EXPECT_EQ(rs.channels[0].txFrequency.raw(), k.rx);
    }
    // A transmit frequency too large for eight digits reads as none.
    ClearImage(ctx.image);
    put(addr::kUsedBitmap, {0x01});
    // The transmit bytes FF FF FF 00 are 4 294 967 040 Hz, beyond eight digits. Unlike an
    // oversized receive frequency, this one keeps the channel and becomes the no-transmit text.
    put(channelSlotAddress(1), {0x1A, 0xD4, 0x5C, 0xC8, 0xFF, 0xFF, 0xFF, 0x00});
    DecodeImage(ctx);
    EXPECT_EQ(rs.channels[0].txFrequency.raw(), "FFFFFFFF");

    // 45.0125 MHz shows as itself and goes back to the radio unchanged.
    ClearImage(ctx.image);
    put(addr::kUsedBitmap, {0x01});
    put(channelSlotAddress(1), {0x02, 0xAE, 0xD6, 0x14});
    DecodeImage(ctx);
    // The shown form has three MHz digits, a point and five more, so the leading zero of 045
    // stays.
    EXPECT_EQ(FrequencyToText(ctx, rs.channels[0].rxFrequency), "045.01250");
    // Encoding multiplies back by ten, giving exactly the bytes that were read, since this value
    // ends in 0 Hz.
    encode();
    EXPECT_EQ(bytes(channelSlotAddress(1), 4), (B{0x02, 0xAE, 0xD6, 0x14}));
}

TEST_F(ImageFixture, VfoSlot) {
    cr.vfoEntry.rxFrequency = "44000000";
    cr.vfoEntry.scanAdd = 1;
    encode();
    // 44000000 tens of hertz is 440 000 000 Hz, stored as 0x1A39DE00. With only the VFO set, the
    // 32 bytes from the used bitmap are written as zeros rather than left at the cleared 0xFF.
    EXPECT_EQ(bytes(addr::kVfoSlot, 4), (B{0x1A, 0x39, 0xDE, 0x00}));
    EXPECT_EQ(bytes(addr::kUsedBitmap, 32), B(32, 0x00)); // the VFO has no bits

    put(addr::kVfoSlot, {0x1A, 0xD4, 0x5C, 0xC8});
    // A stale number 7 and scan-add 1 are set first, to show that decoding forces both to 0 for
    // the VFO.
    cr.vfoEntry.number = 7;
    DecodeImage(ctx);
    EXPECT_EQ(cr.vfoEntry.rxFrequency.raw(), "45012500");
    EXPECT_EQ(cr.vfoEntry.number, 0);
    EXPECT_EQ(cr.vfoEntry.scanAdd, 0);

    // No receive frequency in slot 0: the VFO entry keeps what it had.
    ChannelEntry before = cr.vfoEntry;
    put(addr::kVfoSlot, B(16, 0xFF));
    DecodeImage(ctx);
    EXPECT_EQ(cr.vfoEntry, before);
}

// Key bytes 0 - 16 are kept, except 10. Bytes 10, 17, 254 and 255 all read as 255.
TEST_F(ImageFixture, KeyFunctionChecks) {
    struct Case {
        uint8_t byte;
        int16_t key;
    } cases[] = {{0, 0}, {9, 9}, {10, 255}, {11, 11}, {16, 16}, {17, 255}, {254, 255}, {255, 255}};
    for (const Case& k : cases) {
        put(addr::kKeys, {k.byte, k.byte, k.byte, k.byte});
        DecodeImage(ctx);
        EXPECT_EQ(rs.keys, (KeyAssignments{k.key, k.key, k.key, k.key})) << int(k.byte);
    }
}

// Each case plants one byte in a cleared image and reads one field back. An in-range byte is kept;
// an out-of-range one gets a per-field replacement. For example, TotTime 41 becomes 4,
// LookBackTimeA 0 and LookBackTimeB 51 become 10, TxDwellTime 51 becomes 30, and PriorityChannel
// 129 becomes 255.
TEST_F(ImageFixture, OptionScanAndCompanionChecksAtTheirBoundaries) {
    struct Case {
        int address;
        uint8_t byte;
        int16_t value;
        int16_t (*read)(const AppContext&);
    } cases[] = {
        {2224, 40, 40, [](const AppContext& c) { return c.doc.working.options.TotTime; }},
        {2224, 41, 4, [](const AppContext& c) { return c.doc.working.options.TotTime; }},
        {2227, 5, 5, [](const AppContext& c) { return c.doc.working.options.CallResponse; }},
        {2227, 6, 0, [](const AppContext& c) { return c.doc.working.options.CallResponse; }},
        {2235, 27, 27, [](const AppContext& c) { return c.doc.working.options.VoxDelay; }},
        {2235, 28, 1, [](const AppContext& c) { return c.doc.working.options.VoxDelay; }},
        {2230, 2, 1, [](const AppContext& c) { return c.doc.working.options.Beep; }},
        {2239, 1, 1,
         [](const AppContext& c) { return c.doc.working.options.EliminateSquelchTail; }},
        {2241, 128, 128, [](const AppContext& c) { return c.doc.working.scan.PriorityChannel; }},
        {2241, 129, 255, [](const AppContext& c) { return c.doc.working.scan.PriorityChannel; }},
        {2242, 0, 10, [](const AppContext& c) { return c.doc.working.scan.LookBackTimeA; }},
        {2243, 50, 50, [](const AppContext& c) { return c.doc.working.scan.LookBackTimeB; }},
        {2243, 51, 10, [](const AppContext& c) { return c.doc.working.scan.LookBackTimeB; }},
        {2246, 51, 30, [](const AppContext& c) { return c.doc.working.scan.TxDwellTime; }},
        {2247, 2, 1, [](const AppContext& c) { return c.doc.companion.ResetAllowed; }},
        {2250, 4, 4, [](const AppContext& c) { return c.doc.companion.VfoStep; }},
        {2250, 5, 0, [](const AppContext& c) { return c.doc.companion.VfoStep; }},
        {2254, 2, 2, [](const AppContext& c) { return c.doc.companion.TxPowerLock; }},
        {2254, 3, 0, [](const AppContext& c) { return c.doc.companion.TxPowerLock; }},
    };
    for (const Case& k : cases) {
        ClearImage(ctx.image);
        put(static_cast<std::size_t>(k.address), {k.byte});
        DecodeImage(ctx);
        EXPECT_EQ(k.read(ctx), k.value) << k.address << " = " << int(k.byte);
    }
}

// Bits 0, 1, 2, 3 and 5 raise the five flags in that order, and bit 4 raises none. A flag already
// raised stays raised when its bit is clear. FmRadioLock is 1 when bit 0 is clear and 0 when it is
// set: 0x01 and 0xFF give 0, while 0x00, 0x10 and 0x2E give 1.
TEST_F(ImageFixture, CapabilityBits) {
    struct Case {
        uint8_t byte;
        FeatureFlags before;
        FeatureFlags after;
        int16_t fmRadioLock;
    } cases[] = {
        {0x00, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, 1}, // a raised flag stays raised
        {0x01, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 0}, {0x2E, {0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}, 1},
        {0x10, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1}, // bit 4 raises nothing
        {0xFF, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 0},
    };
    for (const Case& k : cases) {
        ctx.flags = k.before;
        ctx.image[addr::kCapabilityBits] = k.byte;
        ApplyCapabilityBits(ctx);
        EXPECT_EQ(ctx.flags, k.after) << int(k.byte);
        EXPECT_EQ(cr.FmRadioLock, k.fmRadioLock) << int(k.byte);
    }
    // A full read applies them too.
    ctx.flags = {};
    // 0x20 is bit 5, the fifth flag, so DecodeImage is seen applying the same mapping.
    ctx.image[addr::kCapabilityBits] = 0x20;
    DecodeImage(ctx);
    EXPECT_EQ(ctx.flags.featureFlag5, 1);
}

TEST_F(ImageFixture, EmbeddedMessages) {
    rs.embeddedMessage1 = textWithNul<32>("");
    rs.embeddedMessage2 = textWithNul<32>("\xC4\xE3\xBA\xC3 radio"); // GBK bytes as they are
    // Encoding writes message bytes up to the first NUL and fills the rest of the 32 with 0xFF, so
    // an empty message becomes 32 bytes of 0xFF. Decoding turns that fill back into NUL-ended
    // text, replacing the placeholders x and y.
    encode();
    EXPECT_EQ(bytes(addr::kMessage1, 32), B(32, 0xFF));
    B second = {0xC4, 0xE3, 0xBA, 0xC3, ' ', 'r', 'a', 'd', 'i', 'o'};
    second.resize(32, 0xFF);
    EXPECT_EQ(bytes(addr::kMessage2, 32), second);

    rs.embeddedMessage1 = "x";
    rs.embeddedMessage2 = "y";
    DecodeImage(ctx);
    EXPECT_EQ(rs.embeddedMessage1, textWithNul<32>(""));
    EXPECT_EQ(rs.embeddedMessage2, textWithNul<32>("\xC4\xE3\xBA\xC3 radio"));

    // A full line of 32 characters has no NUL.
    std::string full(32, 'A');
    rs.embeddedMessage1 = full;
    encode();
    DecodeImage(ctx);
    EXPECT_EQ(rs.embeddedMessage1.raw(), full);
}

TEST_F(ImageFixture, ModelAndBand) {
    ctx.model.modelCodeText = "Z7350";
    ctx.model.setBandIndex(0);
    RadioSettings before = rs;
    // The six-byte model area holds the code's first five characters, padded with NUL, followed by
    // the band index byte.
    encode();
    EXPECT_EQ(bytes(addr::kModelCode, 6), (B{'Z', '7', '3', '5', '0', 0}));
    EXPECT_EQ(rs, before) << "a write never changes the record";

    ctx.model.modelCodeText = "AB";
    encode();
    EXPECT_EQ(bytes(addr::kModelCode, 6), (B{'A', 'B', 0, 0, 0, 0}));

    struct Case {
        B bytes;
        std::string code;
        std::string codeText;
        const char* band;
        double low, high;
    } cases[] = {
        {{'Z', '7', '3', '5', '0', 1}, "Z7350", "Z7350", "200 - 260 MHz", 200, 260},
        {{'A', 'B', 0xFF, 0xFF, 0xFF, 0},
         std::string("AB\0\0\0", 5),
         std::string("AB\0\0\0", 5),
         "136 - 174 MHz",
         136,
         174},
        {{' ', 'Q', ' ', 0, 0, 7},
         std::string(" Q \0\0", 5),
         std::string("Q \0\0", 4),
         "400 - 480 MHz",
         400,
         480},
    };
    // Decoding keeps the raw code with each 0xFF turned into NUL, and keeps the band byte as
    // stored. The shown code drops a leading blank. The band text follows the byte: 1 gives 200 -
    // 260 MHz, 0 gives 136 - 174 MHz and 7 gives 400 - 480 MHz.
    for (const Case& k : cases) {
        put(addr::kModelCode, k.bytes);
        DecodeImage(ctx);
        EXPECT_EQ(rs.modelCode.raw(), k.code);
        EXPECT_EQ(rs.bandIndex, k.bytes[5]);
        EXPECT_EQ(ctx.model.modelCodeText, k.codeText);
        EXPECT_EQ(ctx.model.bandText, k.band);
        EXPECT_EQ(ctx.model.bandLow, k.low);
        EXPECT_EQ(ctx.model.bandHigh, k.high);
    }
}

// Each case spoils one value of a valid document: a byte field outside 0 - 255, a channel flag or
// CTCSS beyond its range, a non-digit in a frequency or tone, or a channel number outside 1 - 128.
// EncodeImage must fail with an error naming the field, and for a channel its number, as in
// "channel 5 txPower".
TEST_F(ImageFixture, EncodeRefusesValuesThatDoNotFit) {
    struct Case {
        const char* names;
        void (*spoil)(AppContext&);
    } cases[] = {
        {"TotTime", [](AppContext& c) { c.doc.working.options.TotTime = 256; }},
        {"KeyPf2Long", [](AppContext& c) { c.doc.working.keys.KeyPf2Long = -1; }},
        {"PriorityChannel", [](AppContext& c) { c.doc.working.scan.PriorityChannel = 300; }},
        {"TxPowerLock", [](AppContext& c) { c.doc.companion.TxPowerLock = 1000; }},
        {"channel 5 txPower", [](AppContext& c) { c.doc.working.channels[0].txPower = 2; }},
        {"channel 5 busyLockout", [](AppContext& c) { c.doc.working.channels[0].busyLockout = 4; }},
        {"channel 5 customCtcss",
         [](AppContext& c) { c.doc.working.channels[0].customCtcss = 10000; }},
        {"channel 5 rxFrequency",
         [](AppContext& c) { c.doc.working.channels[0].rxFrequency = "45O12500"; }},
        {"channel 5 decodeTone",
         [](AppContext& c) { c.doc.working.channels[0].decodeTone = "01G0"; }},
        {"VFO txFrequency",
         [](AppContext& c) { c.doc.companion.vfoEntry.txFrequency = "-4400000"; }},
        {"channel number 129", [](AppContext& c) { c.doc.working.channels[0].number = 129; }},
        {"channel number 0", [](AppContext& c) { c.doc.working.channels[0].number = 0; }},
    };
    for (const Case& k : cases) {
        // A fresh context per case keeps one spoiled value from causing the next case's failure.
        AppContext fresh;
        applyRecordDefaults(fresh.doc.working);
        fresh.doc.companion = defaultCompanion(fresh.model);
        appendChannel(fresh.doc.working, 5, "45012500", "45012500");
        k.spoil(fresh);
        ClearImage(fresh.image);
        EncodeResult r = EncodeImage(fresh);
        EXPECT_FALSE(r.ok) << k.names;
        EXPECT_NE(r.error.find(k.names), std::string::npos) << r.error;
    }
    // A blank tone is no tone.
    add(9).decodeTone = "    ";
    encode();
    EXPECT_EQ(bytes(channelSlotAddress(9) + 8, 2), (B{0xFF, 0xFF}));
}

TEST_F(ImageFixture, EmbeddedInformation) {
    put(2688, {0x08, 'Z', '7', '3', 0xFF, 'X', 2, 0xFF, '0', '5', '9', '5'});
    put(2704, {'2', '0', '2', '6', 0x00, '9'});
    put(2736, {'1', '2', '-', '1', '-', 'E', '-', '1'}); // full width, no end mark
    put(2832, {0xD6, 0xD0, 'a'});
    put(2928, {'n', 'o', 't', ' ', 'm', 'i', 'n', 'e'});
    ctx.flags = {};
    // Text fields stop at 0xFF or NUL: Z 7 3 FF gives Z73, and 2026 NUL gives 2026. Fixed-width
    // fields are padded with blanks, so the serial is 2026 plus twelve blanks and an untouched
    // user code reads as four blanks. The batch fills all eight places with no end mark.
    DecodeEmbeddedInfo(ctx);
    const EmbeddedInfo& e = ctx.embeddedInfo;
    EXPECT_EQ(e.ModelCode, "Z73");
    EXPECT_EQ(e.BandCode, 2);
    EXPECT_EQ(e.AreaCode, "0595");
    EXPECT_EQ(e.SerialNumber.raw(), "2026            ");
    EXPECT_EQ(e.ProductionBatch.raw(), "12-1-E-1");
    EXPECT_EQ(e.UserCode.raw(), "    ");
    EXPECT_EQ(e.MaintenanceReason.shown().substr(0, 4), "\xD6\xD0"
                                                        "a ");
    // The leading byte 0x08 has only bit 3 set. As with the capability byte, the fourth flag
    // rises, and FmRadioLock is 1 because bit 0 is clear.
    EXPECT_EQ(ctx.flags.featureFlag4, 1);
    EXPECT_EQ(cr.FmRadioLock, 1);
}
