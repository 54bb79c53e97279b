// Properties over many documents and images, from fixed seeds so that a failure reproduces.
#include "image/image_map.h"
#include "image/memory_image.h"
#include "image/tone_codes.h"
#include "model/defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace vuvaruv;

namespace {

// Thin wrapper over a fixed-seed Mersenne Twister. Every bound given to between is inclusive at
// both ends: between(0, 1) yields 0 or 1, and chance(20) is true for 20 of the 100 equally likely
// draws.
class Random {
  public:
    explicit Random(uint32_t seed) : gen_(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }
    template <class T> T pick(std::initializer_list<T> values) {
        return *(values.begin() + between(0, static_cast<int>(values.size()) - 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Exposes the generator for std::shuffle and for distributions between cannot express, such as
    // the long long frequency draws.
    std::mt19937& engine() { return gen_; }

  private:
    std::mt19937 gen_;
};

// Left-pads a non-negative count with zeros to the eight digits of a frequency field, so 4501250
// gives "04501250". It expects at most eight digits, which the band limits drawn here keep:
// 52000000 is the largest.
std::string eightDigits(long long units) {
    std::string s = std::to_string(units);
    return std::string(8 - s.size(), '0') + s;
}

// A channel entry as the editors leave it: a frequency within the band (receive up to
// 520 MHz in the 400 - 480 MHz band), a list tone, option words in their domains; the fields
// the radio does not carry hold anything.
void randomChannel(Random& r, const ModelState& m, ChannelEntry& e, int number) {
    // Frequency text counts tens of hertz, so a band edge in MHz times 100000 gives its
    // eight-digit units: 200 MHz becomes 20000000 and the 520 MHz receive limit becomes 52000000.
    long long low = std::llround(m.bandLow * 100000);
    long long high = std::llround((bandTextToIndex(m.bandText) == 2 ? 520 : m.bandHigh) * 100000);
    e.number = static_cast<int16_t>(number);
    e.entryFlag = 1;
    e.rxFrequency = eightDigits(std::uniform_int_distribution<long long>(low, high)(r.engine()));
    e.txFrequency =
        r.chance(20) ? std::string("FFFFFFFF")
                     : eightDigits(std::uniform_int_distribution<long long>(low, high)(r.engine()));
    // Tones are drawn by index from the tone choice list and converted to codes, so only codes the
    // editors can produce appear.
    e.decodeTone = TextToToneCode(toneChoiceText(r.between(0, kToneChoiceCount - 1), 1), 1);
    e.encodeTone = TextToToneCode(toneChoiceText(r.between(0, kToneChoiceCount - 1), 1), 1);
    e.channelSpacing = static_cast<int16_t>(r.between(0, 1));
    e.talkAround = static_cast<int16_t>(r.between(0, 1));
    e.reverse = static_cast<int16_t>(r.between(0, 1));
    e.txPower = static_cast<int16_t>(r.between(0, 1));
    // Lock-out 3 is drawn on purpose: decoding reads it back as 2, which expectSameOnAir allows
    // for.
    e.busyLockout = static_cast<int16_t>(r.between(0, 3));
    e.customCtcss = static_cast<int16_t>(r.between(670, 2503));
    e.scanAdd = static_cast<int16_t>(r.between(0, 1));
    // Values outside any radio domain, including negatives, show that fields the image does not
    // carry never reach the encoder's range checks, since EncodeImage must still succeed.
    e.spare1 = static_cast<int16_t>(r.between(-5, 5));
    e.pttId = static_cast<int16_t>(r.between(0, 3));
    e.optSignal = static_cast<int16_t>(r.between(0, 2));
}

FixedText<32> randomMessage(Random& r) {
    // Lengths run from 0 to 32 printable ASCII characters. A line shorter than 32 gets a NUL
    // through textWithNul, while a full 32-character line is kept without one, matching how
    // decoding returns both kinds.
    int length = r.between(0, 32);
    std::string s;
    for (int i = 0; i < length; ++i)
        s.push_back(static_cast<char>(r.between(0x20, 0x7E)));
    if (!s.empty() && s.back() == ' ')
        s.back() = '.'; // a line the editor stored without trailing blanks
    return s.size() < 32 ? textWithNul<32>(s) : FixedText<32>(s);
}

void randomDocument(Random& r, AppContext& ctx) {
    // The band is set first because randomChannel reads the band edges from the model.
    ctx.model.setBandIndex(r.between(0, 2));
    RadioSettings& rs = ctx.doc.working;
    CompanionRecord& cr = ctx.doc.companion;
    applyRecordDefaults(rs);
    // Channel numbers are a shuffled, duplicate-free subset of 1 - 128 in random table order. One
    // document in ten, and any draw of 128, fills the whole table, so both a full table and an
    // empty one occur.
    std::vector<int> numbers(128);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), r.engine());
    numbers.resize(static_cast<std::size_t>(r.chance(10) ? 128 : r.between(0, 128)));
    rs.channelCount = static_cast<int16_t>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        randomChannel(r, ctx.model, rs.channels[i], numbers[i]);
    // The VFO entry gets number 0 and scan-add 0 because decoding forces both; any other value
    // would fail the comparison.
    randomChannel(r, ctx.model, cr.vfoEntry, 0);
    cr.vfoEntry.scanAdd = 0;

    OptionFeatures& o = rs.options;
    // Option, key, scan and companion values are drawn only from ranges the decoder keeps, so the
    // round trip must return each value itself rather than a replacement.
    o.TotTime = static_cast<int16_t>(r.between(0, 40));
    o.TotWarning = static_cast<int16_t>(r.between(5, 10));
    o.SquelchLevel = static_cast<int16_t>(r.between(0, 9));
    o.VoicePrompt = static_cast<int16_t>(r.between(0, 3));
    o.BatterySave = static_cast<int16_t>(r.between(0, 1));
    o.Beep = static_cast<int16_t>(r.between(0, 1));
    o.VoxFunction = static_cast<int16_t>(r.between(0, 1));
    o.VoxLevel = static_cast<int16_t>(r.between(1, 9));
    o.VoxDelay = static_cast<int16_t>(r.between(0, 27));
    o.CancelOperation = static_cast<int16_t>(r.between(0, 1));
    o.VoxProceedTone = static_cast<int16_t>(r.between(0, 1));
    o.VfoMode = static_cast<int16_t>(r.between(0, 1));
    o.CloneMode = static_cast<int16_t>(r.between(0, 1));
    o.EliminateSquelchTail = static_cast<int16_t>(r.between(0, 1));
    o.CallResponse = static_cast<int16_t>(r.between(0, 5));
    o.Compander = static_cast<int16_t>(r.between(0, 1));
    for (int16_t* k : {&rs.keys.KeyPf1, &rs.keys.KeyPf2, &rs.keys.KeyPf1Long, &rs.keys.KeyPf2Long})
        *k = static_cast<int16_t>(r.chance(20) ? 255 : r.between(0, 9));
    ScanSettings& s = rs.scan;
    s.PriorityType = static_cast<int16_t>(r.between(0, 2));
    // The priority channel is 255 when the table is empty, or one time in five; otherwise it is
    // one of the channel numbers actually in use.
    s.PriorityChannel = static_cast<int16_t>(numbers.empty() || r.chance(20)
                                                 ? 255
                                                 : numbers[static_cast<std::size_t>(r.between(
                                                       0, static_cast<int>(numbers.size()) - 1))]);
    for (int16_t* t : {&s.LookBackTimeA, &s.LookBackTimeB, &s.DropoutDelayTime, &s.TxDwellTime})
        *t = static_cast<int16_t>(5 * r.between(2, 10));
    s.RevertChannel = static_cast<int16_t>(r.between(0, 3));
    for (int16_t* f : {&cr.AlertLock, &cr.FunctionLock, &cr.VfoLock, &cr.BandExtension,
                       &cr.ResetAllowed, &cr.ScanUnlock})
        *f = static_cast<int16_t>(r.between(0, 1));
    cr.VfoStep = static_cast<int16_t>(r.between(0, 4));
    cr.TxPowerLock = static_cast<int16_t>(r.between(0, 2));
    rs.embeddedMessage1 = randomMessage(r);
    rs.embeddedMessage2 = randomMessage(r);
}

// The channel fields the radio carries.
void expectSameOnAir(const ChannelEntry& got, const ChannelEntry& want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.entryFlag, 1);
    EXPECT_EQ(got.rxFrequency, want.rxFrequency);
    EXPECT_EQ(got.txFrequency, want.txFrequency);
    EXPECT_EQ(got.decodeTone, want.decodeTone);
    EXPECT_EQ(got.encodeTone, want.encodeTone);
    EXPECT_EQ(got.channelSpacing, want.channelSpacing);
    EXPECT_EQ(got.talkAround, want.talkAround);
    EXPECT_EQ(got.reverse, want.reverse);
    EXPECT_EQ(got.txPower, want.txPower);
    EXPECT_EQ(got.busyLockout, std::min<int16_t>(want.busyLockout, 2)); // 3 reads as 2
    EXPECT_EQ(got.customCtcss, want.customCtcss);
    EXPECT_EQ(got.scanAdd, want.scanAdd);
}

} // namespace

TEST(ImageProperties, DecodingAnEncodedDocumentGivesBackEveryExchangedField) {
    // A fixed seed and 300 rounds make any failure repeat at the same round, which SCOPED_TRACE
    // reports.
    Random r(20261212);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        AppContext sent;
        randomDocument(r, sent);
        // Clearing mirrors the start of a transfer. ok must hold because randomDocument keeps
        // every carried value within what the encoder accepts.
        ClearImage(sent.image);
        EncodeResult result = EncodeImage(sent);
        ASSERT_TRUE(result.ok) << result.error;

        // The reading side starts from another document altogether.
        AppContext read;
        randomDocument(r, read);
        // Filling the reader with its own random document means any field the decoder fails to
        // overwrite shows up as a mismatch.
        read.image = sent.image;
        DecodeImage(read);

        const RadioSettings& want = sent.doc.working;
        const RadioSettings& got = read.doc.working;
        // Decoding returns channels in ascending number order regardless of the sent table order,
        // so the expectation is the sent table sorted by number.
        std::vector<ChannelEntry> sorted(want.channels.begin(),
                                         want.channels.begin() + want.channelCount);
        std::sort(sorted.begin(), sorted.end(),
                  [](const ChannelEntry& a, const ChannelEntry& b) { return a.number < b.number; });
        ASSERT_EQ(got.channelCount, want.channelCount);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            expectSameOnAir(got.channels[i], sorted[i]);
        expectSameOnAir(read.doc.companion.vfoEntry, sent.doc.companion.vfoEntry);

        // These five options and the BOT and EOT codes are not in the image, so the reader's own
        // values are copied into the expectation before the whole struct is compared.
        OptionFeatures wantOptions = want.options;
        for (auto f : {&OptionFeatures::MicSensitivity, &OptionFeatures::ScramblerActivation,
                       &OptionFeatures::ScramblerBackup, &OptionFeatures::PttIdType,
                       &OptionFeatures::PttIdTiming}) // not exchanged
            wantOptions.*f = got.options.*f;
        wantOptions.BotCode = got.options.BotCode;
        wantOptions.EotCode = got.options.EotCode;
        EXPECT_EQ(got.options, wantOptions);
        EXPECT_EQ(got.keys, want.keys);
        EXPECT_EQ(got.scan, want.scan);
        // The VFO entry was already compared on its carried fields, so it is taken from the reader
        // along with FmRadioLock before the rest of the companion record is compared.
        CompanionRecord wantCompanion = sent.doc.companion;
        wantCompanion.vfoEntry = read.doc.companion.vfoEntry;
        wantCompanion.FmRadioLock = read.doc.companion.FmRadioLock; // in the information area
        EXPECT_EQ(read.doc.companion, wantCompanion);
        EXPECT_EQ(got.embeddedMessage1, want.embeddedMessage1);
        EXPECT_EQ(got.embeddedMessage2, want.embeddedMessage2);
        // The model code must come out as Z7350 on every round, whatever band was drawn, while the
        // band text must follow the sender's band.
        EXPECT_EQ(read.model.modelCodeText, "Z7350");
        EXPECT_EQ(read.model.bandText, sent.model.bandText);
    }
}

namespace {

// What a decoded value may be: the checks' accepted values and replacements.
bool within(int v, int low, int high) {
    return v >= low && v <= high;
}

// For every decoded field, checks that the value lies within the range the decoder accepts or
// equals the replacement it substitutes. For example, PriorityChannel may be 0 - 128 or 255, and a
// key may be 0 - 16 except 10, or 255.
void expectDecodedInDomain(const AppContext& ctx) {
    const RadioSettings& rs = ctx.doc.working;
    const OptionFeatures& o = rs.options;
    EXPECT_TRUE(within(o.TotTime, 0, 40));
    EXPECT_TRUE(within(o.TotWarning, 0, 10));
    EXPECT_TRUE(within(o.VoicePrompt, 0, 3));
    EXPECT_TRUE(within(o.CallResponse, 0, 5));
    EXPECT_TRUE(within(o.SquelchLevel, 0, 10));
    EXPECT_TRUE(within(o.VoxLevel, 0, 9));
    EXPECT_TRUE(within(o.VoxDelay, 0, 27));
    for (int v : {o.BatterySave, o.Beep, o.CancelOperation, o.VfoMode, o.VoxFunction,
                  o.VoxProceedTone, o.Compander, o.CloneMode, o.EliminateSquelchTail})
        EXPECT_TRUE(within(v, 0, 1));
    const ScanSettings& s = rs.scan;
    EXPECT_TRUE(within(s.PriorityType, 0, 2));
    EXPECT_TRUE(within(s.PriorityChannel, 0, 128) || s.PriorityChannel == 255);
    EXPECT_TRUE(within(s.LookBackTimeA, 1, 50));
    EXPECT_TRUE(within(s.LookBackTimeB, 1, 50));
    EXPECT_TRUE(within(s.RevertChannel, 0, 3));
    EXPECT_TRUE(within(s.DropoutDelayTime, 0, 50));
    EXPECT_TRUE(within(s.TxDwellTime, 0, 50));
    for (int k : {rs.keys.KeyPf1, rs.keys.KeyPf2, rs.keys.KeyPf1Long, rs.keys.KeyPf2Long})
        EXPECT_TRUE((within(k, 0, 16) && k != 10) || k == 255) << k;
    const CompanionRecord& c = ctx.doc.companion;
    for (int v : {c.ResetAllowed, c.AlertLock, c.FunctionLock, c.VfoLock, c.BandExtension,
                  c.ScanUnlock, c.FmRadioLock})
        EXPECT_TRUE(within(v, 0, 1));
    EXPECT_TRUE(within(c.VfoStep, 0, 4));
    EXPECT_TRUE(within(c.TxPowerLock, 0, 2));

    // Uses ASSERT because the loop below indexes channels up to channelCount.
    ASSERT_TRUE(within(rs.channelCount, 0, 128));
    for (int p = 0; p < rs.channelCount; ++p) {
        const ChannelEntry& e = rs.channels[static_cast<std::size_t>(p)];
        EXPECT_TRUE(within(e.number, 1, 128));
        if (p > 0) {
            // Strictly rising numbers mean each channel appears once, in sorted order.
            EXPECT_LT(rs.channels[static_cast<std::size_t>(p - 1)].number, e.number);
        }
        // Receive frequencies must be eight decimal digits, because decoding drops a slot whose
        // frequency the digits cannot express rather than keeping it.
        EXPECT_TRUE(std::all_of(e.rxFrequency.bytes.begin(), e.rxFrequency.bytes.end(),
                                [](char ch) { return ch >= '0' && ch <= '9'; }));
        EXPECT_TRUE(within(e.busyLockout, 0, 2));
        EXPECT_TRUE(within(e.customCtcss, 670, 2503));
    }
}

} // namespace

TEST(ImageProperties, AnyImageDecodesIntoTheDomainsAndEncodesAgain) {
    Random r(4096);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        AppContext ctx;
        applyRecordDefaults(ctx.doc.working);
        ctx.doc.companion = defaultCompanion(ctx.model);
        // Fully random bytes, or a cleared image with random stretches, so that both
        // plausible and absurd values show up in every area.
        if (r.chance(50)) {
            for (uint8_t& b : ctx.image)
                b = static_cast<uint8_t>(r.between(0, 255));
        } else {
            ClearImage(ctx.image);
            for (int i = 0; i < 40; ++i) {
                int at = r.between(0, kImageSize - 16);
                for (int j = 0; j < 16; ++j)
                    ctx.image[static_cast<std::size_t>(at + j)] =
                        static_cast<uint8_t>(r.chance(50) ? r.between(0, 255) : r.between(0, 9));
            }
        }
        // The raw image is kept because its capability byte is needed again after re-encoding.
        MemoryImage received = ctx.image;
        DecodeImage(ctx);
        expectDecodedInDomain(ctx);

        // Re-encoding onto a cleared image must succeed, which shows every decoded value lies
        // within what the encoder accepts.
        ClearImage(ctx.image);
        EncodeResult result = EncodeImage(ctx);
        ASSERT_TRUE(result.ok) << result.error;
        // What was decoded is what goes back: decoding the new image changes nothing more.
        // (The capability byte is not written; the radio keeps its own.)
        AppContext again = ctx;
        again.image[image_address::kCapabilityBits] = received[image_address::kCapabilityBits];
        DecodeImage(again);
        // A message shows up to its first NUL, so only that part need survive.
        EXPECT_EQ(again.doc.working.embeddedMessage1.trimmed(),
                  ctx.doc.working.embeddedMessage1.trimmed());
        EXPECT_EQ(again.doc.working.embeddedMessage2.trimmed(),
                  ctx.doc.working.embeddedMessage2.trimmed());
        // Once the text up to the first NUL matches, the message fields are copied across, since
        // bytes after that NUL need not survive.
        again.doc.working.embeddedMessage1 = ctx.doc.working.embeddedMessage1;
        again.doc.working.embeddedMessage2 = ctx.doc.working.embeddedMessage2;
        const RadioSettings& first = ctx.doc.working;
        const RadioSettings& second = again.doc.working;
        ASSERT_EQ(second.channelCount, first.channelCount);
        // Channels are compared through packChannelEntry, each with its number printed on failure.
        for (std::size_t i = 0; i < static_cast<std::size_t>(first.channelCount); ++i)
            EXPECT_EQ(packChannelEntry(second.channels[i]), packChannelEntry(first.channels[i]))
                << "channel " << first.channels[i].number;
        // The model code goes to the radio up to its first NUL, the band as one of the three.
        auto codeShown = [](const std::string& code) { return code.substr(0, code.find('\0')); };
        EXPECT_EQ(codeShown(again.model.modelCodeText), codeShown(ctx.model.modelCodeText));
        EXPECT_EQ(again.model.bandText, ctx.model.bandText);
        // The raw model code and band index are copied from the first record because their stored
        // bytes may change when written back, as the comments above explain; after that the whole
        // records must match.
        again.doc.working.modelCode = first.modelCode;
        again.doc.working.bandIndex = first.bandIndex;
        EXPECT_EQ(second, first);
        EXPECT_EQ(again.doc.companion, ctx.doc.companion);
    }
}
