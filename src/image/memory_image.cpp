/*
 * Converts between the document's records and the radio's 4096-byte memory image. EncodeImage
 * expects ClearImage to have run first, because it writes only the VFO entry and the used channels
 * into their slots and leaves every other slot as it is. It then sets the used and scan-add bits,
 * writes the model code, band index and both messages, and writes the four one-byte groups through
 * the ByteField tables. DecodeImage reverses the same tables, replaces refused bytes, packs the
 * used channels into the working record in number order and ends with ApplyCapabilityBits.
 * DecodeEmbeddedInfo reads the separately transferred information block in the same way.
 */
#include "image/memory_image.h"

#include "image/image_map.h"
#include "image/tone_codes.h"
#include "model/model_state.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vuvaruv {
namespace {

namespace addr = image_address;
namespace off = slot_offset;

// ---------------------------------------------------------------------------------------
// One-byte fields with their decode checks: a byte the check refuses becomes the replacement.

template <int Max> constexpr bool upTo(uint8_t v) {
    return v <= Max;
}
template <int Min, int Max> constexpr bool within(uint8_t v) {
    return v >= Min && v <= Max;
}
// Function codes 0..16 except 10, and 255 for a key that was never assigned.
constexpr bool keyFunction(uint8_t v) {
    return v == 255 || (v <= 16 && v != 10);
}

// One image byte of a settings group: the member it fills, the check applied when decoding, and
// the value that replaces a refused byte. Encoding checks only that the value fits 0..255, so a
// value the check refuses is still written and comes back as the replacement on the next decode.
template <class Group> struct ByteField {
    uint16_t address;
    const char* name;
    int16_t Group::*field;
    bool (*accept)(uint8_t);
    int16_t replacement;
};

// clang-format off
constexpr ByteField<OptionFeatures> kOptionBytes[] = {
    {2224, "TotTime",              &OptionFeatures::TotTime,              upTo<40>, 4},
    {2225, "TotWarning",           &OptionFeatures::TotWarning,           upTo<10>, 0},
    {2226, "VoicePrompt",          &OptionFeatures::VoicePrompt,          upTo<3>,  0},
    // Call response 5 (vibration + chord 2) is one of the editor's six choices.
    {2227, "CallResponse",         &OptionFeatures::CallResponse,         upTo<5>,  0},
    {2228, "SquelchLevel",         &OptionFeatures::SquelchLevel,         upTo<10>, 4},
    {2229, "BatterySave",          &OptionFeatures::BatterySave,          upTo<1>,  0},
    {2230, "Beep",                 &OptionFeatures::Beep,                 upTo<1>,  1},
    {2231, "CancelOperation",      &OptionFeatures::CancelOperation,      upTo<1>,  0},
    {2232, "VfoMode",              &OptionFeatures::VfoMode,              upTo<1>,  0},
    {2233, "VoxFunction",          &OptionFeatures::VoxFunction,          upTo<1>,  0},
    {2234, "VoxLevel",             &OptionFeatures::VoxLevel,             upTo<9>,  4},
    {2235, "VoxDelay",             &OptionFeatures::VoxDelay,             upTo<27>, 1},
    {2236, "VoxProceedTone",       &OptionFeatures::VoxProceedTone,       upTo<1>,  0},
    {2237, "Compander",            &OptionFeatures::Compander,            upTo<1>,  0},
    {2238, "CloneMode",            &OptionFeatures::CloneMode,            upTo<1>,  0},
    {2239, "EliminateSquelchTail", &OptionFeatures::EliminateSquelchTail, upTo<1>,  0},
};

// LookBackTime 0 is refused as well as values above 50, so both become 10 on decode.
constexpr ByteField<ScanSettings> kScanBytes[] = {
    {2240, "PriorityType",     &ScanSettings::PriorityType,     upTo<2>,       0},
    // Channel numbers run to 128; anything above names no channel.
    {2241, "PriorityChannel",  &ScanSettings::PriorityChannel,  upTo<128>,     255},
    {2242, "LookBackTimeA",    &ScanSettings::LookBackTimeA,    within<1, 50>, 10},
    {2243, "LookBackTimeB",    &ScanSettings::LookBackTimeB,    within<1, 50>, 10},
    {2244, "RevertChannel",    &ScanSettings::RevertChannel,    upTo<3>,       1},
    {2245, "DropoutDelayTime", &ScanSettings::DropoutDelayTime, upTo<50>,      30},
    {2246, "TxDwellTime",      &ScanSettings::TxDwellTime,      upTo<50>,      30},
};

// These eight bytes are read into and written from the companion record, not the working record.
constexpr ByteField<CompanionRecord> kCompanionBytes[] = {
    {2247, "ResetAllowed",  &CompanionRecord::ResetAllowed,  upTo<1>, 1},
    {2248, "AlertLock",     &CompanionRecord::AlertLock,     upTo<1>, 0},
    {2249, "FunctionLock",  &CompanionRecord::FunctionLock,  upTo<1>, 0},
    {2250, "VfoStep",       &CompanionRecord::VfoStep,       upTo<4>, 0},
    {2251, "VfoLock",       &CompanionRecord::VfoLock,       upTo<1>, 0},
    {2252, "BandExtension", &CompanionRecord::BandExtension, upTo<1>, 0},
    {2253, "ScanUnlock",    &CompanionRecord::ScanUnlock,    upTo<1>, 0},
    {2254, "TxPowerLock",   &CompanionRecord::TxPowerLock,   upTo<2>, 0},
};

// A refused key byte decodes as 255, the unassigned key, so 10 or 17 both come back as 255.
constexpr ByteField<KeyAssignments> kKeyBytes[] = {
    {2256, "KeyPf1",     &KeyAssignments::KeyPf1,     keyFunction, 255},
    {2257, "KeyPf2",     &KeyAssignments::KeyPf2,     keyFunction, 255},
    {2258, "KeyPf1Long", &KeyAssignments::KeyPf1Long, keyFunction, 255},
    {2259, "KeyPf2Long", &KeyAssignments::KeyPf2Long, keyFunction, 255},
};

// The flag byte of a channel slot: each field in its bits. Reading gives at most readMax.
struct FlagBits {
    const char* name;
    int16_t ChannelEntry::*field;
    uint8_t shift;
    uint8_t max;
    uint8_t readMax;
};
// Bits 7 and 3 of the flag byte carry no field and are always written as 0. For example, spacing
// 1, power 1 and lockout 2 give 0x40 | 0x04 | 0x02 = 0x46.
constexpr FlagBits kSlotFlags[] = {
    {"channelSpacing", &ChannelEntry::channelSpacing, 6, 1, 1},
    {"talkAround",     &ChannelEntry::talkAround,     5, 1, 1},
    {"reverse",        &ChannelEntry::reverse,        4, 1, 1},
    {"txPower",        &ChannelEntry::txPower,        2, 1, 1},
    // The radio reports lock-out "Option Signalling" (3) as "Repeater" (2).
    {"busyLockout",    &ChannelEntry::busyLockout,    0, 3, 2},
};

// The embedded information texts: from the first byte up to the width, ending at 0x00 or 0xFF.
template <auto Field> void storeText(EmbeddedInfo& e, std::string_view t) { e.*Field = t; }
// A text field of the information block: its address, its width, and the function that stores it
// into its EmbeddedInfo member, so one loop fills all twelve fields.
struct InfoText {
    uint16_t address;
    uint8_t width;
    void (*store)(EmbeddedInfo&, std::string_view);
};
constexpr InfoText kInfoTexts[] = {
    {2689, 5,  storeText<&EmbeddedInfo::ModelCode>},
    {2696, 4,  storeText<&EmbeddedInfo::AreaCode>},
    {2704, 16, storeText<&EmbeddedInfo::SerialNumber>},
    {2720, 16, storeText<&EmbeddedInfo::ProductionDate>},
    {2736, 8,  storeText<&EmbeddedInfo::ProductionBatch>},
    {2744, 4,  storeText<&EmbeddedInfo::UserCode>},
    {2752, 16, storeText<&EmbeddedInfo::MaintenanceDate>},
    {2768, 16, storeText<&EmbeddedInfo::DealerCode>},
    {2784, 16, storeText<&EmbeddedInfo::StockDate>},
    {2800, 16, storeText<&EmbeddedInfo::SellDate>},
    {2816, 16, storeText<&EmbeddedInfo::Seller>},
    {2832, 96, storeText<&EmbeddedInfo::MaintenanceReason>},
};
// A single byte between the model code (2689..2693) and the area code (2696), kept as a number
// rather than as text.
constexpr uint16_t kInfoBandCode = 2694;

// Capability byte 2688: bit -> feature flag it raises.
struct CapabilityBit {
    uint8_t bit;
    int flag;
};
// Bit 4 raises no flag. Bit 0 also decides FmRadioLock in ApplyCapabilityBits.
constexpr CapabilityBit kCapabilityBits[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 5}};
// clang-format on

// ---------------------------------------------------------------------------------------

EncodeResult fieldError(const std::string& where, const char* field, int value, int max) {
    // Builds, for example, "channel 5 customCtcss = 10000 is outside 0..9999". The byte groups
    // pass an empty where, so their message starts with the field name.
    return {false, where + field + " = " + std::to_string(value) + " is outside 0.." +
                       std::to_string(max)};
}

std::string channelName(int number) {
    return number == 0 ? std::string("VFO ") : "channel " + std::to_string(number) + " ";
}

// The text as the radio gets it: trailing blanks dropped, then cut at the first NUL.
template <std::size_t N> std::string_view radioText(const FixedText<N>& t) {
    // The view covers all N bytes of t, so it is only valid while t lives.
    std::string_view s(t.bytes.data(), N);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s.substr(0, s.find('\0'));
}

void putBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The stored 8 digits in 10 Hz units go to the image in hertz.
bool encodeFrequency(const FixedText<8>& stored, uint8_t* out) {
    // Leading blanks are dropped here as well, so " 4501250" encodes as 4501250 units.
    std::string_view s = radioText(stored);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    // An empty text and the "FFFFFFFF" marker both write FF FF FF FF, the slot's no-frequency
    // value.
    if (s.empty() || s == "FFFFFFFF") {
        putBigEndian32(out, 0xFFFFFFFF);
        return true;
    }
    uint32_t units = 0;
    for (char c : s) {
        // Only digits are taken: a sign, a point ("450.12500") or any other character refuses the
        // text.
        if (c < '0' || c > '9') return false;
        units = units * 10 + static_cast<uint32_t>(c - '0');
    }
    // For example, "45012500" gives 45,012,500 units × 10 = 450,125,000 Hz. Eight digits give at
    // most 999,999,990, which still fits 32 bits.
    putBigEndian32(out, units * 10);
    return true;
}

// Hertz back to the 8-digit text, zero-padded so that a frequency below 100 MHz still shows
// and encodes as itself. nullopt: no frequency, also for a value the 8 digits cannot hold.
std::optional<FixedText<8>> decodeFrequency(const uint8_t* p) {
    uint32_t hz = bigEndian32(p);
    // Dividing by 10 drops anything below the 10 Hz step, so 450,125,007 Hz reads as 45012500.
    uint32_t units = hz / 10;
    // Units above 99999999 mean 1,000,000,000 Hz or more, which eight digits cannot show.
    if (hz == 0xFFFFFFFF || units > 99999999) return std::nullopt;
    FixedText<8> t;
    // Digits are filled from the last one, so 88,000,000 Hz gives 8,800,000 units and the text
    // "08800000".
    for (int i = 7; i >= 0; --i, units /= 10)
        t.bytes[static_cast<std::size_t>(i)] = static_cast<char>('0' + units % 10);
    return t;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 4-character code as two hexadecimal bytes; a blank code is no tone.
bool encodeTone(const FixedText<4>& code, uint8_t* out) {
    std::string_view s = radioText(code);
    if (s.empty()) {
        out[0] = out[1] = 0xFF;
        return true;
    }
    // Any length other than four is refused rather than padded, so a three-character code fails
    // the encode.
    if (s.size() != 4) return false;
    for (int i = 0; i < 2; ++i) {
        int high = hexValue(s[static_cast<std::size_t>(2 * i)]);
        int low = hexValue(s[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0) return false;
        // Each pair of characters becomes one byte: "0108" is stored as 0x01 0x08.
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

FixedText<4> decodeTone(const uint8_t* p) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    FixedText<4> t;
    // Always four uppercase hexadecimal digits, so an empty slot's FF FF reads back as "FFFF",
    // which encodeTone turns into FF FF again.
    t.bytes = {kHex[p[0] >> 4], kHex[p[0] & 0xF], kHex[p[1] >> 4], kHex[p[1] & 0xF]};
    return t;
}

uint8_t bcd(int twoDigits) {
    // Packs two decimal digits into nibbles: 73 becomes 0x73. Callers pass 0..99.
    return static_cast<uint8_t>(twoDigits / 10 * 16 + twoDigits % 10);
}

// Fields are checked in slot order, and the first failing field's message is returned; the bytes
// of the fields before it are already written.
EncodeResult encodeSlot(const ChannelEntry& e, uint8_t* slot) {
    if (!encodeFrequency(e.rxFrequency, slot + off::kRxFrequency))
        return {false, channelName(e.number) + "rxFrequency \"" + e.rxFrequency.raw() +
                           "\" is not a frequency"};
    if (!encodeFrequency(e.txFrequency, slot + off::kTxFrequency))
        return {false, channelName(e.number) + "txFrequency \"" + e.txFrequency.raw() +
                           "\" is not a frequency"};
    if (!encodeTone(e.decodeTone, slot + off::kDecodeTone))
        return {false, channelName(e.number) + "decodeTone \"" + e.decodeTone.raw() +
                           "\" is not a tone code"};
    if (!encodeTone(e.encodeTone, slot + off::kEncodeTone))
        return {false, channelName(e.number) + "encodeTone \"" + e.encodeTone.raw() +
                           "\" is not a tone code"};
    int flags = 0;
    for (const FlagBits& f : kSlotFlags) {
        int v = e.*f.field;
        if (v < 0 || v > f.max) return fieldError(channelName(e.number), f.name, v, f.max);
        // Each value is range-checked against its field's max before shifting, so one field cannot
        // spill into the bits of another.
        flags |= v << f.shift;
    }
    slot[off::kFlags] = static_cast<uint8_t>(flags);
    // customCtcss takes four BCD digits, hence 0..9999. For example, 1273 stores low 0x73 and high
    // 0x12.
    if (e.customCtcss < 0 || e.customCtcss > 9999)
        return fieldError(channelName(e.number), "customCtcss", e.customCtcss, 9999);
    slot[off::kCtcssLow] = bcd(e.customCtcss % 100);
    slot[off::kCtcssHigh] = bcd(e.customCtcss / 100);
    return {};
}

// Fills the entry from the slot; false (entry untouched) when the slot has no receive
// frequency.
bool decodeSlot(const uint8_t* slot, ChannelEntry& e) {
    auto rx = decodeFrequency(slot + off::kRxFrequency);
    if (!rx) return false;
    // entryFlag is set only for a slot that has a receive frequency, since a slot without one
    // returns above with the entry untouched.
    e.entryFlag = 1;
    e.rxFrequency = *rx;
    auto tx = decodeFrequency(slot + off::kTxFrequency);
    // A missing transmit frequency becomes the stored no-frequency text, so the entry's earlier
    // value is never kept.
    e.txFrequency = tx ? *tx : FixedText<8>("FFFFFFFF");
    e.decodeTone = decodeTone(slot + off::kDecodeTone);
    e.encodeTone = decodeTone(slot + off::kEncodeTone);
    for (const FlagBits& f : kSlotFlags)
        e.*f.field =
            static_cast<int16_t>(std::min<int>((slot[off::kFlags] >> f.shift) & f.max, f.readMax));
    // A user tone whose bytes are not BCD decodes as kDefaultCustomCtcss.
    e.customCtcss = static_cast<int16_t>(
        DecodeBcdTone(slot[off::kCtcssHigh], slot[off::kCtcssLow], kDefaultCustomCtcss));
    return true;
}

template <class Group, std::size_t N>
EncodeResult encodeBytes(const Group& group, const ByteField<Group> (&table)[N],
                         MemoryImage& image) {
    // Stops at the first value outside 0..255, after the earlier fields of the table are already
    // written.
    for (const ByteField<Group>& f : table) {
        int v = group.*f.field;
        if (v < 0 || v > 255) return fieldError("", f.name, v, 255);
        image[f.address] = static_cast<uint8_t>(v);
    }
    return {};
}

template <class Group, std::size_t N>
void decodeBytes(Group& group, const ByteField<Group> (&table)[N], const MemoryImage& image) {
    for (const ByteField<Group>& f : table) {
        uint8_t v = image[f.address];
        group.*f.field = f.accept(v) ? static_cast<int16_t>(v) : f.replacement;
    }
}

void encodeMessage(const FixedText<32>& text, uint8_t* area) {
    std::string_view s = radioText(text);
    // Unused bytes are 0xFF, the end marker decodeMessage stops at. A 32-byte text fills the whole
    // area and has no marker.
    std::fill_n(area, kMessageSize, 0xFF);
    std::copy(s.begin(), s.end(), area);
}

FixedText<32> decodeMessage(const uint8_t* area) {
    const uint8_t* end = std::find(area, area + kMessageSize, 0xFF);
    std::string text(area, end);
    // A shorter text gets a NUL after it, the end radioText cuts at when the message is encoded
    // again.
    if (text.size() < kMessageSize) text.push_back('\0');
    return FixedText<32>(text);
}

// Bytes from `address` up to `width`, ending at 0x00 or 0xFF.
std::string_view imageText(const MemoryImage& image, uint16_t address, std::size_t width) {
    // The returned view points into the image, not into a copy.
    const char* first = reinterpret_cast<const char*>(image.data() + address);
    std::size_t n = 0;
    while (n < width && image[address + n] != 0x00 && image[address + n] != 0xFF)
        ++n;
    return std::string_view(first, n);
}

} // namespace

void ClearImage(MemoryImage& image) {
    image.fill(0xFF);
}

EncodeResult EncodeImage(AppContext& ctx) {
    MemoryImage& image = ctx.image;
    const RadioSettings& rs = ctx.doc.working;
    const CompanionRecord& cr = ctx.doc.companion;

    // The used bitmap (2192) and scan-add bitmap (2208) are adjacent, so one 32-byte fill clears
    // both. Only the bits of the channels written below are then set.
    std::fill_n(image.begin() + addr::kUsedBitmap, 2 * kBitmapSize, 0x00);
    // An error in the VFO entry stops the encode before any channel is written.
    if (EncodeResult r = encodeSlot(cr.vfoEntry, &image[addr::kVfoSlot]); !r.ok) return r;
    // The loop walks document positions 1..usedChannelCount. Each entry's own number picks its
    // slot and bits; for example, number 10 sets mask 0x02 in byte bitmap + 1.
    for (int p = 1; p <= usedChannelCount(rs); ++p) {
        const ChannelEntry& e = channelAt(rs, p);
        // channelSlotAddress(129) would be 2192, the start of the used bitmap, so numbers are held
        // to 1..128.
        if (e.number < 1 || e.number > kChannelCapacity)
            return {false, "channel number " + std::to_string(e.number) + " is outside 1..128"};
        if (EncodeResult r = encodeSlot(e, &image[channelSlotAddress(e.number)]); !r.ok) return r;
        image[bitmapByte(addr::kUsedBitmap, e.number)] |= bitmapMask(e.number);
        if (e.scanAdd == 1)
            image[bitmapByte(addr::kScanAddBitmap, e.number)] |= bitmapMask(e.number);
    }

    // The model as a save would store it into the record (code and one NUL, cut to 5
    // characters); the record itself is left as it is, a write never changes it.
    std::string_view code = ctx.model.modelCodeText;
    // The code is cut to five characters and then at its first NUL, so "AB\0CD" becomes "AB".
    code = code.substr(0, std::min(code.size(), kModelCodeSize));
    code = code.substr(0, code.find('\0'));
    // The five bytes are zeroed first, so the bytes after a short code are 0x00.
    std::fill_n(image.begin() + addr::kModelCode, kModelCodeSize, 0x00);
    std::copy(code.begin(), code.end(), image.begin() + addr::kModelCode);
    image[addr::kBandIndex] = static_cast<uint8_t>(bandTextToIndex(ctx.model.bandText));

    encodeMessage(rs.embeddedMessage1, &image[addr::kMessage1]);
    encodeMessage(rs.embeddedMessage2, &image[addr::kMessage2]);

    // All four groups are encoded left to right while the list is built, before any result is
    // checked. A bad key byte therefore still lets the option, companion and scan bytes be
    // written, and the first failure in that order is returned.
    for (EncodeResult r :
         {encodeBytes(rs.keys, kKeyBytes, image), encodeBytes(rs.options, kOptionBytes, image),
          encodeBytes(cr, kCompanionBytes, image), encodeBytes(rs.scan, kScanBytes, image)})
        if (!r.ok) return r;
    return {};
}

void DecodeImage(AppContext& ctx) {
    const MemoryImage& image = ctx.image;
    RadioSettings& rs = ctx.doc.working;
    CompanionRecord& cr = ctx.doc.companion;

    // Decoding into a copy means a VFO slot with no receive frequency leaves the companion's entry
    // as it was. A decoded VFO entry always gets number 0 and no scan-add.
    ChannelEntry vfo = cr.vfoEntry;
    if (decodeSlot(&image[addr::kVfoSlot], vfo)) {
        vfo.number = 0;
        vfo.scanAdd = 0;
        cr.vfoEntry = vfo;
    }

    int count = 0;
    // Channels fill consecutive positions in number order: used numbers 3 and 7 land at positions
    // 0 and 1 with numbers 3 and 7.
    for (int n = 1; n <= kChannelCapacity; ++n) {
        if (!(image[bitmapByte(addr::kUsedBitmap, n)] & bitmapMask(n))) continue;
        // The entry keeps the fields the radio does not carry.
        ChannelEntry& e = rs.channels[static_cast<std::size_t>(count)];
        // A slot whose used bit is set but which has no receive frequency is skipped, and its
        // position is reused by the next channel.
        if (!decodeSlot(&image[channelSlotAddress(n)], e)) continue;
        e.number = static_cast<int16_t>(n);
        e.scanAdd = (image[bitmapByte(addr::kScanAddBitmap, n)] & bitmapMask(n)) ? 1 : 0;
        ++count;
    }
    // Entries past count keep their earlier contents; channelCount marks where the decoded ones
    // end.
    rs.channelCount = static_cast<int16_t>(count);

    std::string code(reinterpret_cast<const char*>(&image[addr::kModelCode]), kModelCodeSize);
    // 0xFF, the value of a cleared image, becomes NUL, matching the 0x00 padding EncodeImage
    // writes after a short code.
    std::replace(code.begin(), code.end(), '\xFF', '\0');
    rs.modelCode = code;
    rs.bandIndex = image[addr::kBandIndex];
    takeModel(ctx.model, rs);

    rs.embeddedMessage1 = decodeMessage(&image[addr::kMessage1]);
    rs.embeddedMessage2 = decodeMessage(&image[addr::kMessage2]);

    decodeBytes(rs.keys, kKeyBytes, image);
    decodeBytes(rs.options, kOptionBytes, image);
    decodeBytes(cr, kCompanionBytes, image);
    decodeBytes(rs.scan, kScanBytes, image);

    // The full read includes the capability byte, so its flags and the FM radio lock are taken
    // from the same image.
    ApplyCapabilityBits(ctx);
}

void DecodeEmbeddedInfo(AppContext& ctx) {
    // The capability byte is the first byte of the information block, so its flags are applied
    // from this transfer too.
    ApplyCapabilityBits(ctx);
    for (const InfoText& t : kInfoTexts)
        t.store(ctx.embeddedInfo, imageText(ctx.image, t.address, t.width));
    // The band code is kept as a number, not read as text.
    ctx.embeddedInfo.BandCode = ctx.image[kInfoBandCode];
}

void ApplyCapabilityBits(AppContext& ctx) {
    // Flags are only raised, never cleared: a bit that is 0 leaves its flag as it was. For
    // example, bits 0x21 raise flags 1 and 5.
    uint8_t bits = ctx.image[addr::kCapabilityBits];
    for (const CapabilityBit& c : kCapabilityBits)
        if (bits & (1u << c.bit)) ctx.flags.at(c.flag) = 1;
    // Bit 0 set raises flag 1 and makes FmRadioLock 0; bit 0 clear makes it 1.
    ctx.doc.companion.FmRadioLock = static_cast<int16_t>(1 - (bits & 1));
}

} // namespace vuvaruv
