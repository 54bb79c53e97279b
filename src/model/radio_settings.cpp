/*
 * Converts the settings record and its companion to the packed little-endian file form and back,
 * and runs the 1-based list operations on the record's tables. Each fields overload hands one
 * record's members, in file order, to a visitor. Packer writes those members and Unpacker reads
 * into them, so both directions share one layout. Nested records and std::array members are walked
 * down to int16_t, int32_t and FixedText. The list helpers clamp each stored count to its capacity
 * before use.
 */
#include "model/radio_settings.h"

#include <algorithm>
#include <concepts>
#include <cstring>
#include <map>
#include <type_traits>

namespace vuvaruv {
namespace {

// The file order of every record, written once and used for packing and unpacking.
template <class E, class V>
void fields(E& e, V& v) requires std::same_as<std::remove_const_t<E>, ChannelEntry> {
    // The built-in comma operator runs the calls left to right, so this list is the byte layout:
    // 17 words (34 bytes) plus texts of 8, 8, 4 and 4 bytes make the 58 bytes of
    // kChannelEntryFileSize.
    v(e.number), v(e.entryFlag), v(e.rxFrequency), v(e.txFrequency), v(e.spare1), v(e.txDefaulted),
        v(e.decodeTone), v(e.encodeTone), v(e.optSignal), v(e.spUnmute), v(e.txPower),
        v(e.channelSpacing), v(e.busyLockout), v(e.pttId), v(e.autodialMemory), v(e.spare2),
        v(e.scanAdd), v(e.spare3), v(e.reverse), v(e.talkAround), v(e.customCtcss);
}
template <class E, class V>
void fields(E& o, V& v) requires std::same_as<std::remove_const_t<E>, OptionFeatures> {
    v(o.TotTime), v(o.TotWarning), v(o.SquelchLevel), v(o.MicSensitivity), v(o.VoicePrompt),
        v(o.BatterySave), v(o.Beep), v(o.ScramblerActivation), v(o.ScramblerBackup), v(o.PttIdType),
        v(o.PttIdTiming), v(o.BotCode), v(o.EotCode), v(o.VoxFunction), v(o.VoxLevel),
        v(o.VoxDelay), v(o.CancelOperation), v(o.VoxProceedTone), v(o.VfoMode), v(o.CloneMode),
        v(o.EliminateSquelchTail), v(o.CallResponse), v(o.Compander);
}
template <class E, class V>
void fields(E& k, V& v) requires std::same_as<std::remove_const_t<E>, KeyAssignments> {
    v(k.KeyPf1), v(k.KeyPf2), v(k.KeyPf1Long), v(k.KeyPf2Long);
}
template <class E, class V>
void fields(E& s, V& v) requires std::same_as<std::remove_const_t<E>, ScanSettings> {
    v(s.PriorityType), v(s.PriorityChannel), v(s.LookBackTimeA), v(s.LookBackTimeB),
        v(s.RevertChannel), v(s.DropoutDelayTime), v(s.TxDwellTime);
}
template <class E, class V>
void fields(E& d, V& v) requires std::same_as<std::remove_const_t<E>, DtmfSettings> {
    v(d.DtmfSpeed), v(d.FirstDigitTime), v(d.FirstDigitDelay), v(d.StarHashTone),
        v(d.DCodeAssignment), v(d.DtmfSideTone), v(d.IdCode), v(d.GroupCode), v(d.AutoResetTimer),
        v(d.CallAlert), v(d.Transpond), v(d.ClearToTranspond), v(d.StunCode), v(d.StunType);
}
template <class E, class V>
void fields(E& f, V& v) requires std::same_as<std::remove_const_t<E>, FleetSyncSettings> {
    v(f.OwnFleet), v(f.OwnId), v(f.FleetSyncBaudRate), v(f.DataTxModulationDelay),
        v(f.MessageModeTimer), v(f.PttIdSideTone);
}
template <class E, class V>
void fields(E& a, V& v) requires std::same_as<std::remove_const_t<E>, AutodialEntry> {
    v(a.row), v(a.digits);
}
template <class E, class V>
void fields(E& a, V& v) requires std::same_as<std::remove_const_t<E>, AuxEntry> {
    v(a.number), v(a.value1), v(a.text1), v(a.text2), v(a.value2);
}
template <class E, class V>
void fields(E& f, V& v) requires std::same_as<std::remove_const_t<E>, FleetListEntry> {
    v(f.row), v(f.fleet), v(f.id);
}
template <class E, class V>
void fields(E& r, V& v) requires std::same_as<std::remove_const_t<E>, RadioSettings> {
    // 2 + 128 × 58 + 5 + 2 + 74 + 8 + 14 + 44 + 18 + 2 + 8 × 18 + 2 + 16 × 22 + 64 + 2 + 8 × 8 =
    // 8221, kRadioSettingsFileSize; every table is written to full capacity, whatever its count.
    v(r.channelCount), v(r.channels), v(r.modelCode), v(r.bandIndex), v(r.options), v(r.keys),
        v(r.scan), v(r.dtmf), v(r.fleetSync), v(r.autodialCount), v(r.autodialList), v(r.auxCount),
        v(r.auxList), v(r.embeddedMessage1), v(r.embeddedMessage2), v(r.fleetListCount),
        v(r.fleetList);
}
template <class E, class V>
void fields(E& c, V& v) requires std::same_as<std::remove_const_t<E>, CompanionRecord> {
    // 8 + 58 + 10 = 76 bytes, kCompanionFileSize.
    v(c.AlertLock), v(c.FunctionLock), v(c.VfoStep), v(c.VfoLock), v(c.vfoEntry),
        v(c.BandExtension), v(c.ResetAllowed), v(c.ScanUnlock), v(c.TxPowerLock), v(c.FmRadioLock);
}

// Packing and unpacking write and read little-endian fields one after the other. They run
// on every open, save, read and write, so they go field by field rather than byte by byte.
struct Packer {
    std::vector<uint8_t>& out;
    std::size_t pos = 0;
    // Grows the buffer only when a write would run past its end; the pointer is taken after any
    // resize, so it stays valid.
    uint8_t* room(std::size_t n) {
        if (pos + n > out.size()) out.resize(pos + n);
        uint8_t* at = out.data() + pos;
        pos += n;
        return at;
    }
    template <class T> void integer(T value) {
        // Shifting the unsigned form keeps negative values well defined: an int16_t of -1 is
        // written FF FF, low byte first.
        auto u = static_cast<std::make_unsigned_t<T>>(value);
        uint8_t* at = room(sizeof(T));
        at[0] = static_cast<uint8_t>(u);
        at[1] = static_cast<uint8_t>(u >> 8);
        if constexpr (sizeof(T) == 4) {
            at[2] = static_cast<uint8_t>(u >> 16);
            at[3] = static_cast<uint8_t>(u >> 24);
        }
    }
    void operator()(const int16_t& x) { integer(x); }
    void operator()(const int32_t& x) { integer(x); }
    template <std::size_t N> void operator()(const FixedText<N>& t) {
        std::memcpy(room(N), t.bytes.data(), N);
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& a) {
        for (const T& e : a)
            (*this)(e);
    }
    // std::array and FixedText take the more specialized templates above; any other record lands
    // here and needs a fields overload.
    template <class T> void operator()(const T& rec) requires std::is_class_v<T> {
        fields(rec, *this);
    }
};

struct Unpacker {
    std::span<const uint8_t> in;
    std::size_t pos = 0;
    template <class T> void integer(T& value) {
        using U = std::make_unsigned_t<T>;
        // There is no bounds check here: unpack limits in to the record's size, which the fields
        // fill exactly.
        const uint8_t* at = in.data() + pos;
        U u = static_cast<U>(at[0] | (at[1] << 8));
        // Upper bytes are widened to U before shifting, and the cast back to T restores the sign,
        // so FF FF reads as -1.
        if constexpr (sizeof(T) == 4)
            u |= static_cast<U>(at[2]) << 16 | static_cast<U>(at[3]) << 24;
        value = static_cast<T>(u);
        pos += sizeof(T);
    }
    void operator()(int16_t& x) { integer(x); }
    void operator()(int32_t& x) { integer(x); }
    template <std::size_t N> void operator()(FixedText<N>& t) {
        std::memcpy(t.bytes.data(), in.data() + pos, N);
        pos += N;
    }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a) {
        for (T& e : a)
            (*this)(e);
    }
    template <class T> void operator()(T& rec) requires std::is_class_v<T> { fields(rec, *this); }
};

template <class T> std::vector<uint8_t> pack(const T& rec, std::size_t size) {
    // The buffer is sized to the whole record, so room never grows it for a complete record; the
    // trailing resize cuts it to the bytes written.
    std::vector<uint8_t> out(size);
    Packer p{out};
    p(rec);
    out.resize(p.pos);
    return out;
}

template <class T> std::optional<T> unpack(std::span<const uint8_t> bytes, std::size_t size) {
    // Short input gives no record; only the first size bytes are read, and every field of rec is
    // overwritten.
    if (bytes.size() < size) return std::nullopt;
    T rec;
    Unpacker u{bytes.first(size)};
    u(rec);
    return rec;
}

int bounded(int16_t count, int capacity) {
    // A stored count of -3 gives 0 and 300 gives the capacity, so loops can neither run backwards
    // nor pass the array.
    return std::clamp<int>(count, 0, capacity);
}

template <class List, class Key> int findIn(const List& list, int count, Key key, int target) {
    // The first entry whose key member equals target wins, so with duplicates the lowest position
    // is returned; 0 cannot be a position.
    for (int p = 1; p <= count; ++p)
        if (list[static_cast<std::size_t>(p - 1)].*key == target) return p;
    return 0;
}

} // namespace

std::vector<uint8_t> packRadioSettings(const RadioSettings& rs) {
    return pack(rs, kRadioSettingsFileSize);
}
std::vector<uint8_t> packCompanion(const CompanionRecord& cr) {
    return pack(cr, kCompanionFileSize);
}
std::vector<uint8_t> packChannelEntry(const ChannelEntry& ce) {
    return pack(ce, kChannelEntryFileSize);
}
std::optional<RadioSettings> unpackRadioSettings(std::span<const uint8_t> bytes) {
    return unpack<RadioSettings>(bytes, kRadioSettingsFileSize);
}
std::optional<CompanionRecord> unpackCompanion(std::span<const uint8_t> bytes) {
    return unpack<CompanionRecord>(bytes, kCompanionFileSize);
}

int usedChannelCount(const RadioSettings& rs) {
    return bounded(rs.channelCount, kChannelCapacity);
}
int usedAutodialCount(const RadioSettings& rs) {
    return bounded(rs.autodialCount, kAutodialCapacity);
}
int usedAuxCount(const RadioSettings& rs) {
    return bounded(rs.auxCount, kAuxCapacity);
}
int usedFleetListCount(const RadioSettings& rs) {
    return bounded(rs.fleetListCount, kFleetListCapacity);
}

int findChannel(const RadioSettings& rs, int number) {
    return findIn(rs.channels, usedChannelCount(rs), &ChannelEntry::number, number);
}
int findAutodial(const RadioSettings& rs, int row) {
    return findIn(rs.autodialList, usedAutodialCount(rs), &AutodialEntry::row, row);
}
int findAux(const RadioSettings& rs, int number) {
    return findIn(rs.auxList, usedAuxCount(rs), &AuxEntry::number, number);
}
int findFleetListEntry(const RadioSettings& rs, int row) {
    return findIn(rs.fleetList, usedFleetListCount(rs), &FleetListEntry::row, row);
}

ChannelEntry& channelAt(RadioSettings& rs, int position) {
    // Position 1 is index 0; at() checks only the 128 slots, not the used count, and throws
    // std::out_of_range outside them.
    return rs.channels.at(static_cast<std::size_t>(position - 1));
}
const ChannelEntry& channelAt(const RadioSettings& rs, int position) {
    return rs.channels.at(static_cast<std::size_t>(position - 1));
}

void fillNewChannel(ChannelEntry& ce, int number, std::string_view rxText,
                    std::string_view txText) {
    // Resetting first stops anything left in this slot from surviving into the new entry.
    ce = ChannelEntry{};
    ce.number = static_cast<int16_t>(number);
    ce.entryFlag = 1;
    ce.rxFrequency = rxText;
    ce.txFrequency = txText;
    ce.txDefaulted = 1;
    ce.decodeTone = "FFFF";
    ce.encodeTone = "FFFF";
    ce.txPower = 1;
    ce.channelSpacing = 1;
    ce.scanAdd = 1;
    ce.customCtcss = 885;
}

std::vector<ChannelEntry> channelsByNumber(const RadioSettings& rs) {
    std::vector<ChannelEntry> entries;
    for (int p = 1; p <= usedChannelCount(rs); ++p)
        entries.push_back(channelAt(rs, p));
    // Numbers 5, 2, 5 at positions 1 to 3 come out as 2, then the first 5, then the second.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    return entries;
}

int appendChannel(RadioSettings& rs, int number, std::string_view rxText, std::string_view txText) {
    int count = usedChannelCount(rs);
    // A stored count of 130 is bounded to 128 and counts as full; a stored -1 counts as 0, so the
    // entry lands at position 1.
    if (count >= kChannelCapacity) return 0;
    rs.channelCount = static_cast<int16_t>(count + 1);
    // With 3 used entries the new one overwrites slot 4 and 4 is returned.
    fillNewChannel(channelAt(rs, count + 1), number, rxText, txText);
    return count + 1;
}

void deleteChannelAt(RadioSettings& rs, int position) {
    int count = usedChannelCount(rs);
    if (position < 1 || position > count) return;
    // Deleting position 2 of 4 copies 3 to 2 and 4 to 3; slot 4 keeps its old entry, now beyond
    // the count.
    for (int p = position; p < count; ++p)
        channelAt(rs, p) = channelAt(rs, p + 1);
    rs.channelCount = static_cast<int16_t>(count - 1);
}

bool sameChannels(const RadioSettings& a, const RadioSettings& b) {
    int n = usedChannelCount(a);
    if (n != usedChannelCount(b)) return false;
    // Each entry of b must take one equal, still unused entry of a with its number, so duplicates
    // match one for one. Only used positions count, unlike RadioSettings::operator==, which also
    // compares unused slots and table order.
    std::multimap<int, const ChannelEntry*> left;
    for (int p = 1; p <= n; ++p)
        left.emplace(channelAt(a, p).number, &channelAt(a, p));
    for (int p = 1; p <= n; ++p) {
        const ChannelEntry& e = channelAt(b, p);
        auto range = left.equal_range(e.number);
        auto it =
            std::find_if(range.first, range.second, [&](auto& kv) { return *kv.second == e; });
        if (it == range.second) return false;
        left.erase(it);
    }
    return true;
}

} // namespace vuvaruv
