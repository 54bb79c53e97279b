#pragma once
// The choice lists of the channel editors: each text in both languages and the value it
// stores.

#include "shell/messages.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

struct ChannelChoice {
    LanguageText text;
    int16_t value;
};

// clang-format off
inline constexpr ChannelChoice kTxPowerChoices[] = {
    {{"", "Low", "低"}, 0},
    {{"", "High", "高"}, 1},
};
inline constexpr ChannelChoice kScanAddChoices[] = {
    {{"", "Add", "添加"}, 1},
    {{"", "Del", "删除"}, 0},
};
inline constexpr ChannelChoice kOptSignalChoices[] = {
    {{"", "None", "无"}, 0},
    {{"", "DTMF", "DTMF"}, 1},
    {{"", "FleetSync", "FleetSync"}, 2},
};
inline constexpr ChannelChoice kPttIdChoices[] = {
    {{"", "Off", "关"}, 0},
    {{"", "On", "开"}, 1},
};
inline constexpr ChannelChoice kSpacingChoices[] = {
    {{"", "12.5K(Narrow)", "12.5K(窄带)"}, 0},
    {{"", "25K(Wide)", "25K(宽带)"}, 1},
};
// SP unmute: the speaker opens on the carrier (no decode tone) or the matching QT/DQT code,
// alone, together with the optional signalling, or on either.
inline constexpr ChannelChoice kSpUnmuteCarrierChoices[] = {
    {{"", "Carrier", "BUSY"}, 0},
    {{"", "Carrier + Opt.Sig.", "载波+可选信令"}, 1},
    {{"", "Carrier or Opt.Sig", "载波或可选信令"}, 2},
};
inline constexpr ChannelChoice kSpUnmuteToneChoices[] = {
    {{"", "QT/DQT", "REPEAT"}, 0},
    {{"", "QT/DQT + Opt.Sig.", "QT/DQT +可选信令"}, 1},
    {{"", "QT/DQT or Opt.Sig", "QT/DQT或可选信令"}, 2},
};
inline constexpr ChannelChoice kBusyLockoutChoices[] = {
    {{"", "Off", "关"}, 0},
    {{"", "Carrier", "载波"}, 1},
    {{"", "Repeater", "Repeater"}, 2},
    {{"", "Option Signalling", "可选信令"}, 3},
};
// clang-format on

// The list texts in the language, in order.
std::vector<std::string> choiceTexts(std::span<const ChannelChoice> choices, int languageIndex);
// The text of a stored value; "" when no choice has it.
std::string choiceText(std::span<const ChannelChoice> choices, int value, int languageIndex);
// The position of a text in the list (language of the interface); -1 when absent.
int choicePosition(std::span<const ChannelChoice> choices, std::string_view text,
                   int languageIndex);

} // namespace vuvaruv
