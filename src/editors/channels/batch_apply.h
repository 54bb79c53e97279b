#pragma once
// The batch channel editor's work without its window: the edit-item switches kept in
// BatchFun.ini, and applying the chosen values to a range of channel numbers.

#include "shell/app_context.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace vuvaruv {

inline constexpr const char* kBatchSettingsFile = "BatchFun.ini";

// One byte per edit item, 1 = offered. Bytes 5, 6, 9-12, 14, 15, 18 and 19 belong to items for
// values the record does not have: kept and saved, never applied.
struct BatchSettings {
    enum Item : int {
        kRx = 0,
        kTx = 1,
        kDecode = 2,
        kEncode = 3,
        kTxPower = 4,
        kSpacing = 7,
        kBusyLockout = 8,
        kScanAdd = 13,
        kTalkAround = 16,
        kReverse = 17,
        kUserTone = 20,
    };
    std::array<uint8_t, 21> item{};
    bool offered(Item i) const { return item[static_cast<std::size_t>(i)] != 0; }
    static BatchSettings defaults();
    bool operator==(const BatchSettings&) const = default;
};

// Reads record 1 of BatchFun.ini; a missing file gets the defaults and is written. Errors are
// ignored: `current` stays in use.
BatchSettings loadBatchSettings(const ProgramPaths& paths, const BatchSettings& current);
bool saveBatchSettings(const ProgramPaths& paths, const BatchSettings& s);

enum class StepDirection { None, Up, Down };
enum class TxMode { SameAsRx, Offset, Start };

// The values of the window's boxes as the user left them (texts as typed).
struct BatchValues {
    bool allChannels = true;
    std::string fromText = "1";
    std::string toText = "128";
    bool clearOutside = false;

    std::string rxStart;
    std::string rxStep = "0"; // kHz
    StepDirection rxDirection = StepDirection::Up;

    TxMode txMode = TxMode::SameAsRx;
    std::string txOffset = "0.00000";                  // MHz
    StepDirection offsetDirection = StepDirection::Up; // Up = plus, Down = minus
    std::string txStart;
    std::string txStep = "0";
    StepDirection txDirection = StepDirection::Up;

    int decodePosition = 0; // tone and code list position
    std::string decodeStep = "0";
    StepDirection decodeDirection = StepDirection::Up;
    bool decodeRandom = false;

    int encodePosition = 0;
    std::string encodeStep = "0";
    StepDirection encodeDirection = StepDirection::Up;
    bool encodeRandom = false;
    bool encodeSameAsDecode = false;

    int txPower = 0; // list position = stored value
    int spacing = 0;
    int busyLockout = 0;
    bool scanAdd = false;
    bool talkAround = false;
    bool reverse = false;
    std::string userTone = "88.5";
};

// A range box after every change: not numeric "1", above 128 "128", below 1 "1", else its
// integer part.
std::string correctRangeText(std::string_view text);
// The numeric value as plain text, "0" when not numeric.
std::string StepData(std::string_view text);
// The text when numeric, else the default.
std::string DefaultData(std::string_view text, std::string_view fallback);

// How many channels an apply changes: every number of the range when receive frequencies are
// applied (they create the missing channels), else the channels the range holds.
int batchChannelCount(const AppContext& ctx, const BatchSettings& settings,
                      const BatchValues& values);
// Applies the offered items to every channel number of the range, creating channels when
// receive frequencies are applied, then refreshes the channel windows.
void CommandApply(AppContext& ctx, const BatchSettings& settings, const BatchValues& values,
                  std::mt19937& random);

} // namespace vuvaruv
