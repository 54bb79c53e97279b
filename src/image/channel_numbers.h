#pragma once
// Channel numbers as the channel editors and the scan window show and look them up.

#include "shell/app_context.h"

#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

// 0 -> "VFO", otherwise the decimal number.
std::string ChannelNumberToText(int number);
// "VFO" -> 0, otherwise the leading integer of the text (0 when it has none).
int TextToChannelNumber(std::string_view text);
// The number itself when a used channel entry carries it, else -1.
int FindChannelNumber(const RadioSettings& rs, int number);
// The numbers of all used channels as texts, ascending by value.
std::vector<std::string> FillChannelNumberList(const RadioSettings& rs);
// After channels were added or deleted: an open scan window redisplays its channel choices;
// otherwise a priority channel that no longer exists becomes 255 (none).
void RepairScanChannel(AppContext& ctx);

} // namespace vuvaruv
