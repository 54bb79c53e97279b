/*
 * Checks the packed byte layout of RadioSettings and CompanionRecord, and the helpers that manage
 * their channel and other lists. changedRange packs a default record before and after one setter
 * runs, and each entry of the two place tables must change exactly its own offset and width.
 * Further tests cover little-endian signed integers, byte-exact round trips of random files,
 * refusal of short input, and text padding and cutting. They also check how append, find and
 * delete treat positions and counts read from a file.
 */
#include "model/radio_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace vuvaruv;

namespace {

// Which bytes of the packed form change when one field is set: they must be exactly the
// field's place in the file.
template <class Rec>
std::pair<std::size_t, std::size_t> changedRange(const std::function<void(Rec&)>& set,
                                                 std::vector<uint8_t> (*packFn)(const Rec&)) {
    // Compares a packed default record with a repacked copy after set, and returns the first
    // differing index and the span up to the last one. For example, channelCount = -1 changes
    // bytes 0 and 1, giving {0, 2}. Only the end bytes decide the result, so the setter must
    // change a field's first and last byte and at least one byte overall. after is indexed by
    // before's positions, so both packs must be the same size.
    Rec rec;
    auto before = packFn(rec);
    set(rec);
    auto after = packFn(rec);
    std::size_t first = before.size(), last = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            first = std::min(first, i);
            last = i;
        }
    return {first, last - first + 1};
}

// One expected place in the packed RadioSettings. name labels failures with the table's 1-based
// entry numbers, while set uses 0-based indexes, so "channels[1]" sets channels[0].
struct FieldPlace {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::function<void(RadioSettings&)> set;
};

// clang-format off
const FieldPlace kRecordPlaces[] = {
    {"channelCount",            0,    2, [](auto& r) { r.channelCount = -1; }},
    {"channels[1].number",      2,    2, [](auto& r) { r.channels[0].number = -1; }},
    {"channels[1].entryFlag",   4,    2, [](auto& r) { r.channels[0].entryFlag = -1; }},
    {"channels[1].rxFrequency", 6,    8, [](auto& r) { r.channels[0].rxFrequency = "12345678"; }},
    {"channels[1].txFrequency", 14,   8, [](auto& r) { r.channels[0].txFrequency = "12345678"; }},
    {"channels[1].spare1",      22,   2, [](auto& r) { r.channels[0].spare1 = -1; }},
    {"channels[1].txDefaulted", 24,   2, [](auto& r) { r.channels[0].txDefaulted = -1; }},
    {"channels[1].decodeTone",  26,   4, [](auto& r) { r.channels[0].decodeTone = "0123"; }},
    {"channels[1].encodeTone",  30,   4, [](auto& r) { r.channels[0].encodeTone = "0123"; }},
    {"channels[1].optSignal",   34,   2, [](auto& r) { r.channels[0].optSignal = -1; }},
    {"channels[1].busyLockout", 42,   2, [](auto& r) { r.channels[0].busyLockout = -1; }},
    {"channels[1].scanAdd",     50,   2, [](auto& r) { r.channels[0].scanAdd = -1; }},
    {"channels[1].talkAround",  56,   2, [](auto& r) { r.channels[0].talkAround = -1; }},
    {"channels[2].customCtcss", 116,  2, [](auto& r) { r.channels[1].customCtcss = -1; }},
    {"channels[128].number",    7368, 2, [](auto& r) { r.channels[127].number = -1; }},
    {"modelCode",               7426, 5, [](auto& r) { r.modelCode = "ABCDE"; }},
    {"bandIndex",               7431, 2, [](auto& r) { r.bandIndex = -1; }},
    {"options.TotTime",         7433, 2, [](auto& r) { r.options.TotTime = -1; }},
    {"options.BotCode",         7455, 16, [](auto& r) { r.options.BotCode = "ABCDEFGHIJKLMNOP"; }},
    {"options.EotCode",         7471, 16, [](auto& r) { r.options.EotCode = "ABCDEFGHIJKLMNOP"; }},
    {"options.VoxFunction",     7487, 2, [](auto& r) { r.options.VoxFunction = -1; }},
    {"options.Compander",       7505, 2, [](auto& r) { r.options.Compander = -1; }},
    {"keys.KeyPf1",             7507, 2, [](auto& r) { r.keys.KeyPf1 = -1; }},
    {"keys.KeyPf2Long",         7513, 2, [](auto& r) { r.keys.KeyPf2Long = -1; }},
    {"scan.PriorityType",       7515, 2, [](auto& r) { r.scan.PriorityType = -1; }},
    {"scan.TxDwellTime",        7527, 2, [](auto& r) { r.scan.TxDwellTime = -1; }},
    {"dtmf.DtmfSpeed",          7529, 2, [](auto& r) { r.dtmf.DtmfSpeed = -1; }},
    {"dtmf.IdCode",             7541, 10, [](auto& r) { r.dtmf.IdCode = "ABCDEFGHIJ"; }},
    {"dtmf.GroupCode",          7551, 2, [](auto& r) { r.dtmf.GroupCode = -1; }},
    {"dtmf.StunCode",           7561, 10, [](auto& r) { r.dtmf.StunCode = "ABCDEFGHIJ"; }},
    {"dtmf.StunType",           7571, 2, [](auto& r) { r.dtmf.StunType = -1; }},
    {"fleetSync.OwnFleet",      7573, 2, [](auto& r) { r.fleetSync.OwnFleet = -1; }},
    {"fleetSync.OwnId",         7575, 4, [](auto& r) { r.fleetSync.OwnId = -1; }},
    {"fleetSync.FleetSyncBaudRate", 7579, 2, [](auto& r) { r.fleetSync.FleetSyncBaudRate = -1; }},
    {"fleetSync.DataTxModulationDelay", 7581, 4, [](auto& r) { r.fleetSync.DataTxModulationDelay = -1; }},
    {"fleetSync.MessageModeTimer", 7585, 4, [](auto& r) { r.fleetSync.MessageModeTimer = -1; }},
    {"fleetSync.PttIdSideTone", 7589, 2, [](auto& r) { r.fleetSync.PttIdSideTone = -1; }},
    {"autodialCount",           7591, 2, [](auto& r) { r.autodialCount = -1; }},
    {"autodialList[1].row",     7593, 2, [](auto& r) { r.autodialList[0].row = -1; }},
    {"autodialList[8].digits",  7721, 16, [](auto& r) { r.autodialList[7].digits = "ABCDEFGHIJKLMNOP"; }},
    {"auxCount",                7737, 2, [](auto& r) { r.auxCount = -1; }},
    {"auxList[1].text1",        7743, 8, [](auto& r) { r.auxList[0].text1 = "ABCDEFGH"; }},
    {"auxList[16].value2",      8089, 2, [](auto& r) { r.auxList[15].value2 = -1; }},
    {"embeddedMessage1",        8091, 32, [](auto& r) { r.embeddedMessage1 = std::string(32, 'x'); }},
    {"embeddedMessage2",        8123, 32, [](auto& r) { r.embeddedMessage2 = std::string(32, 'x'); }},
    {"fleetListCount",          8155, 2, [](auto& r) { r.fleetListCount = -1; }},
    {"fleetList[1].fleet",      8159, 2, [](auto& r) { r.fleetList[0].fleet = -1; }},
    {"fleetList[8].id",         8217, 4, [](auto& r) { r.fleetList[7].id = -1; }},
};

struct CompanionPlace {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::function<void(CompanionRecord&)> set;
};

// vfoEntry follows the channel entry's offsets: number at 8, rxFrequency 4 bytes on at 12, and
// customCtcss 56 bytes on at 64. The entry therefore fills bytes 8 to 65, and BandExtension starts
// at 66.
const CompanionPlace kCompanionPlaces[] = {
    {"AlertLock",             0,  2, [](auto& c) { c.AlertLock = -1; }},
    {"FunctionLock",          2,  2, [](auto& c) { c.FunctionLock = -1; }},
    {"VfoStep",               4,  2, [](auto& c) { c.VfoStep = -1; }},
    {"VfoLock",               6,  2, [](auto& c) { c.VfoLock = -1; }},
    {"vfoEntry.number",       8,  2, [](auto& c) { c.vfoEntry.number = -1; }},
    {"vfoEntry.rxFrequency",  12, 8, [](auto& c) { c.vfoEntry.rxFrequency = "12345678"; }},
    {"vfoEntry.customCtcss",  64, 2, [](auto& c) { c.vfoEntry.customCtcss = -1; }},
    {"BandExtension",         66, 2, [](auto& c) { c.BandExtension = -1; }},
    {"ResetAllowed",          68, 2, [](auto& c) { c.ResetAllowed = -1; }},
    {"ScanUnlock",            70, 2, [](auto& c) { c.ScanUnlock = -1; }},
    {"TxPowerLock",           72, 2, [](auto& c) { c.TxPowerLock = -1; }},
    {"FmRadioLock",           74, 2, [](auto& c) { c.FmRadioLock = -1; }},
};
// clang-format on

} // namespace

// Channel entries are 58 bytes each, starting at offset 2. channels[128] starts at 2 + 127 * 58 =
// 7368, and the table ends at 2 + 128 * 58 = 7426, where modelCode begins. Autodial entries are 18
// bytes from 7593, so the eighth entry's digits sit at 7593 + 7 * 18 + 2 = 7721.
TEST(Record, EveryFieldSitsAtItsFileOffset) {
    EXPECT_EQ(packRadioSettings(RadioSettings{}).size(), kRadioSettingsFileSize);
    for (const FieldPlace& f : kRecordPlaces) {
        auto [offset, width] = changedRange<RadioSettings>(f.set, packRadioSettings);
        EXPECT_EQ(offset, f.offset) << f.name;
        EXPECT_EQ(width, f.width) << f.name;
    }
}

TEST(Record, EveryCompanionFieldSitsAtItsFileOffset) {
    EXPECT_EQ(packCompanion(CompanionRecord{}).size(), kCompanionFileSize);
    for (const CompanionPlace& f : kCompanionPlaces) {
        auto [offset, width] = changedRange<CompanionRecord>(f.set, packCompanion);
        EXPECT_EQ(offset, f.offset) << f.name;
        EXPECT_EQ(width, f.width) << f.name;
    }
}

TEST(Record, IntegersAreLittleEndianAndSigned) {
    RadioSettings rs;
    // 0x0102 packs low byte first, as 02 01. OwnId -2 fills its four bytes at 7575 with the
    // two's-complement FE FF FF FF.
    rs.channelCount = 0x0102;
    rs.fleetSync.OwnId = -2;
    auto bytes = packRadioSettings(rs);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 7575, bytes.begin() + 7579),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(Record, RandomRecordsSurvivePackAndUnpack) {
    // The fixed seed 7 makes the 20 rounds of random bytes the same on each run. Any byte pattern
    // of the right size must unpack and repack to the same bytes, so unpacking may not normalise
    // texts or gaps. Input one byte short must be refused.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> bytes(kRadioSettingsFileSize);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(rng());
        auto rs = unpackRadioSettings(bytes);
        ASSERT_TRUE(rs);
        EXPECT_EQ(packRadioSettings(*rs), bytes);

        std::vector<uint8_t> cbytes(kCompanionFileSize);
        for (auto& b : cbytes)
            b = static_cast<uint8_t>(rng());
        auto cr = unpackCompanion(cbytes);
        ASSERT_TRUE(cr);
        EXPECT_EQ(packCompanion(*cr), cbytes);
    }
    EXPECT_FALSE(unpackRadioSettings(std::vector<uint8_t>(kRadioSettingsFileSize - 1)));
    EXPECT_FALSE(unpackCompanion(std::vector<uint8_t>(kCompanionFileSize - 1)));
}

TEST(Record, ShortTextsArePaddedWithSpacesAndLongOnesCut) {
    RadioSettings rs;
    rs.embeddedMessage1 = "HELLO";
    rs.modelCode = "Z7350XYZ";
    // Packing pads embeddedMessage1's five letters with 27 spaces to fill its 32 bytes, and cuts
    // the eight-letter modelCode to 5. textWithNul puts a NUL after the text and spaces after
    // that, and shown() stops at the NUL.
    auto back = *unpackRadioSettings(packRadioSettings(rs));
    EXPECT_EQ(back.embeddedMessage1.raw(), "HELLO" + std::string(27, ' '));
    EXPECT_EQ(back.modelCode.raw(), "Z7350");
    EXPECT_EQ(FixedText<8>{}.raw(), std::string(8, ' '));
    EXPECT_EQ(textWithNul<6>("ab").shown(), "ab");
    EXPECT_EQ(textWithNul<6>("ab").raw(), std::string("ab\0   ", 6));
}

TEST(ChannelList, AppendFindAndDelete) {
    RadioSettings rs;
    // appendChannel returns the new entry's 1-based position, which channelAt and findChannel also
    // use. findChannel matches on number and returns 0 when nothing matches.
    EXPECT_EQ(appendChannel(rs, 7, "45012500", "45012500"), 1);
    EXPECT_EQ(appendChannel(rs, 3, "44000000", "44500000"), 2);
    EXPECT_EQ(appendChannel(rs, 9, "43000000", "43000000"), 3);

    const ChannelEntry& added = channelAt(rs, 2);
    EXPECT_EQ(added.number, 3);
    EXPECT_EQ(added.entryFlag, 1);
    EXPECT_EQ(added.txDefaulted, 1);
    EXPECT_EQ(added.decodeTone.raw(), "FFFF");
    EXPECT_EQ(added.encodeTone.raw(), "FFFF");
    EXPECT_EQ(added.txPower, 1);
    EXPECT_EQ(added.channelSpacing, 1);
    EXPECT_EQ(added.scanAdd, 1);
    EXPECT_EQ(added.customCtcss, 885);
    EXPECT_EQ(added.optSignal + added.spUnmute + added.busyLockout + added.pttId +
                  added.autodialMemory + added.reverse + added.talkAround,
              0);

    EXPECT_EQ(findChannel(rs, 3), 2);
    EXPECT_EQ(findChannel(rs, 4), 0);

    // Deleting position 1 moves the later entries down one place.
    deleteChannelAt(rs, 1);
    EXPECT_EQ(rs.channelCount, 2);
    EXPECT_EQ(channelAt(rs, 1).number, 3);
    EXPECT_EQ(channelAt(rs, 2).number, 9);

    // Deleting the last entry only shortens the table.
    ChannelEntry lastBefore = channelAt(rs, 2);
    deleteChannelAt(rs, 2);
    EXPECT_EQ(rs.channelCount, 1);
    // The slot past the count keeps its old bytes.
    EXPECT_EQ(channelAt(rs, 2), lastBefore);
}

TEST(ChannelList, CountsFromAFileNeverIndexPastTheCapacity) {
    RadioSettings rs;
    for (auto& e : rs.channels)
        e.number = 5;
    // Counts read from a file are clamped to 0 to 128 for searching. A count of -3 searches
    // nothing, and 129 or 32767 search all 128 entries. All entries are numbered 5, so a match is
    // at position 1.
    struct Case {
        int16_t count;
        int used;
    } cases[] = {{-3, 0}, {0, 0}, {128, 128}, {129, 128}, {32767, 128}};
    for (auto c : cases) {
        rs.channelCount = c.count;
        EXPECT_EQ(usedChannelCount(rs), c.used) << c.count;
        EXPECT_EQ(findChannel(rs, 5), c.used ? 1 : 0) << c.count;
        EXPECT_EQ(findChannel(rs, 6), 0) << c.count;
    }
    // A stored count of 500 stays as it is. appendChannel reports 0 for a full table, and deleting
    // position 300 changes nothing.
    rs.channelCount = 500;
    EXPECT_EQ(appendChannel(rs, 1, "1", "1"), 0); // full
    deleteChannelAt(rs, 300);                     // beyond the table: nothing happens
    EXPECT_EQ(rs.channelCount, 500);

    // The other tables clamp the same way. autodialCount 99 finds nothing for 42, auxCount -1
    // searches nothing, and fleetListCount 9 still reaches position 8, where row 4 was set in
    // fleetList[7].
    rs.autodialCount = 99;
    rs.auxCount = -1;
    rs.fleetListCount = 9;
    rs.fleetList[7].row = 4;
    EXPECT_EQ(findAutodial(rs, 42), 0);
    EXPECT_EQ(findAux(rs, 0), 0);
    EXPECT_EQ(findFleetListEntry(rs, 4), 8);
}

TEST(ChannelList, ReorderedTablesHoldTheSameChannels) {
    // sameChannels compares the tables regardless of entry order, but every compared field must
    // match, as the txPower change shows.
    RadioSettings a, b;
    appendChannel(a, 1, "45000000", "45000000");
    appendChannel(a, 2, "46000000", "46000000");
    appendChannel(b, 2, "46000000", "46000000");
    appendChannel(b, 1, "45000000", "45000000");
    EXPECT_TRUE(sameChannels(a, b));
    channelAt(b, 1).txPower = 0;
    EXPECT_FALSE(sameChannels(a, b));
}
