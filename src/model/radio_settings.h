#pragma once
// The radio settings record (the document) and its companion record, with the
// packed little-endian file form: 8221 and 76 bytes, no padding.

#include "model/fixed_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vuvaruv {

constexpr int kChannelCapacity = 128;
constexpr int kAutodialCapacity = 8;
constexpr int kAuxCapacity = 16;
constexpr int kFleetListCapacity = 8;

constexpr std::size_t kRadioSettingsFileSize = 8221;
constexpr std::size_t kCompanionFileSize = 76;
constexpr std::size_t kChannelEntryFileSize = 58;

struct ChannelEntry {
    int16_t number = 0; // 1..128; 0 is the VFO entry
    int16_t entryFlag = 0;
    FixedText<8> rxFrequency;
    FixedText<8> txFrequency;
    int16_t spare1 = 0;
    int16_t txDefaulted = 0;
    FixedText<4> decodeTone;
    FixedText<4> encodeTone;
    int16_t optSignal = 0;
    int16_t spUnmute = 0;
    int16_t txPower = 0;
    int16_t channelSpacing = 0;
    int16_t busyLockout = 0;
    int16_t pttId = 0;
    int16_t autodialMemory = 0;
    int16_t spare2 = 0;
    int16_t scanAdd = 0;
    int16_t spare3 = 0;
    int16_t reverse = 0;
    int16_t talkAround = 0;
    int16_t customCtcss = 0; // tenths of a hertz
    bool operator==(const ChannelEntry&) const = default;
};

struct OptionFeatures {
    int16_t TotTime = 0;
    int16_t TotWarning = 0;
    int16_t SquelchLevel = 0;
    int16_t MicSensitivity = 0;
    int16_t VoicePrompt = 0;
    int16_t BatterySave = 0;
    int16_t Beep = 0;
    int16_t ScramblerActivation = 0;
    int16_t ScramblerBackup = 0;
    int16_t PttIdType = 0;
    int16_t PttIdTiming = 0;
    FixedText<16> BotCode;
    FixedText<16> EotCode;
    int16_t VoxFunction = 0;
    int16_t VoxLevel = 0;
    int16_t VoxDelay = 0;
    int16_t CancelOperation = 0;
    int16_t VoxProceedTone = 0;
    int16_t VfoMode = 0;
    int16_t CloneMode = 0;
    int16_t EliminateSquelchTail = 0;
    int16_t CallResponse = 0;
    int16_t Compander = 0;
    bool operator==(const OptionFeatures&) const = default;
};

struct KeyAssignments {
    int16_t KeyPf1 = 0;
    int16_t KeyPf2 = 0;
    int16_t KeyPf1Long = 0;
    int16_t KeyPf2Long = 0;
    bool operator==(const KeyAssignments&) const = default;
};

struct ScanSettings {
    int16_t PriorityType = 0;
    int16_t PriorityChannel = 0; // channel number, 255 = none
    int16_t LookBackTimeA = 0;
    int16_t LookBackTimeB = 0;
    int16_t RevertChannel = 0;
    int16_t DropoutDelayTime = 0;
    int16_t TxDwellTime = 0;
    bool operator==(const ScanSettings&) const = default;
};

struct DtmfSettings {
    int16_t DtmfSpeed = 0;
    int16_t FirstDigitTime = 0;
    int16_t FirstDigitDelay = 0;
    int16_t StarHashTone = 0;
    int16_t DCodeAssignment = 0;
    int16_t DtmfSideTone = 0;
    FixedText<10> IdCode;
    int16_t GroupCode = 0;
    int16_t AutoResetTimer = 0;
    int16_t CallAlert = 0;
    int16_t Transpond = 0;
    int16_t ClearToTranspond = 0;
    FixedText<10> StunCode;
    int16_t StunType = 0;
    bool operator==(const DtmfSettings&) const = default;
};

struct FleetSyncSettings {
    int16_t OwnFleet = 0;
    int32_t OwnId = 0;
    int16_t FleetSyncBaudRate = 0;
    int32_t DataTxModulationDelay = 0;
    int32_t MessageModeTimer = 0;
    int16_t PttIdSideTone = 0;
    bool operator==(const FleetSyncSettings&) const = default;
};

struct AutodialEntry {
    int16_t row = 0; // autodial memory 1..8
    FixedText<16> digits;
    bool operator==(const AutodialEntry&) const = default;
};

struct AuxEntry {
    int16_t number = 0;
    int16_t value1 = 0;
    FixedText<8> text1;
    FixedText<8> text2;
    int16_t value2 = 0;
    bool operator==(const AuxEntry&) const = default;
};

struct FleetListEntry {
    int16_t row = 0; // list line 1..8
    int16_t fleet = 0;
    int32_t id = 0;
    bool operator==(const FleetListEntry&) const = default;
};

// Lists are numbered from 1 in the program's terms; in memory entry p lives at index p - 1.
struct RadioSettings {
    int16_t channelCount = 0;
    std::array<ChannelEntry, kChannelCapacity> channels{};
    FixedText<5> modelCode;
    int16_t bandIndex = 0;
    // The feature block: options, keys, scan, dtmf and fleetSync.
    OptionFeatures options;
    KeyAssignments keys;
    ScanSettings scan;
    DtmfSettings dtmf;
    FleetSyncSettings fleetSync;
    int16_t autodialCount = 0;
    std::array<AutodialEntry, kAutodialCapacity> autodialList{};
    int16_t auxCount = 0;
    std::array<AuxEntry, kAuxCapacity> auxList{};
    FixedText<32> embeddedMessage1;
    FixedText<32> embeddedMessage2;
    int16_t fleetListCount = 0;
    std::array<FleetListEntry, kFleetListCapacity> fleetList{};
    bool operator==(const RadioSettings&) const = default;
};

struct CompanionRecord {
    int16_t AlertLock = 0;
    int16_t FunctionLock = 0;
    int16_t VfoStep = 0;
    int16_t VfoLock = 0;
    ChannelEntry vfoEntry;
    int16_t BandExtension = 0;
    int16_t ResetAllowed = 0;
    int16_t ScanUnlock = 0;
    int16_t TxPowerLock = 0;
    int16_t FmRadioLock = 0;
    bool operator==(const CompanionRecord&) const = default;
};

// --- packed file form ---
std::vector<uint8_t> packRadioSettings(const RadioSettings& rs);
std::vector<uint8_t> packCompanion(const CompanionRecord& cr);
std::vector<uint8_t> packChannelEntry(const ChannelEntry& ce);
// The input must hold at least the record's size; extra bytes are ignored.
std::optional<RadioSettings> unpackRadioSettings(std::span<const uint8_t> bytes);
std::optional<CompanionRecord> unpackCompanion(std::span<const uint8_t> bytes);

// --- list operations (positions are 1-based; counts read from a file are bounded) ---
int usedChannelCount(const RadioSettings& rs); // channelCount bounded to 0..128
// The used channels in the order of their numbers; equal numbers keep the table's order.
std::vector<ChannelEntry> channelsByNumber(const RadioSettings& rs);
int usedAutodialCount(const RadioSettings& rs);  // 0..8
int usedAuxCount(const RadioSettings& rs);       // 0..16
int usedFleetListCount(const RadioSettings& rs); // 0..8

int findChannel(const RadioSettings& rs, int number);     // position or 0
int findAutodial(const RadioSettings& rs, int row);       // position or 0
int findAux(const RadioSettings& rs, int number);         // position or 0
int findFleetListEntry(const RadioSettings& rs, int row); // position or 0

ChannelEntry& channelAt(RadioSettings& rs, int position);
const ChannelEntry& channelAt(const RadioSettings& rs, int position);

// The values a channel added to the table starts with (number and frequencies given).
void fillNewChannel(ChannelEntry& ce, int number, std::string_view rxText, std::string_view txText);
// Appends a channel entry; returns its position, or 0 when the table is full.
int appendChannel(RadioSettings& rs, int number, std::string_view rxText, std::string_view txText);
// Removes the entry at position p, moving later entries down. The caller re-checks the
// scan priority channel afterwards.
void deleteChannelAt(RadioSettings& rs, int position);

// Equal channel sets regardless of table order (each number holds equal entries).
bool sameChannels(const RadioSettings& a, const RadioSettings& b);

} // namespace vuvaruv
