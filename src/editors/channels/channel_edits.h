#pragma once
// Operations of the channel table on several channels at once: copy and paste as
// tab-separated text, delete, insert, move and find. None of them records an undo step;
// the caller wraps each call in one.

#include "shell/app_context.h"

#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

// Columns as shown by the table (channel number, RX, TX, decode, encode, power, scan add, spacing):
// a header line in the current language, then one tab-separated line per channel.
std::string copyChannelsText(AppContext& ctx, const std::vector<int>& channelNumbers); // 1..128

struct PasteReport {
    std::vector<std::string> refusedLines; // "Line 3: <reason>" in the current language
    bool movedToBandLimit = false;         // some frequency was moved to the band limit
    int changedChannels = 0;
};

// Rows from the table, this program or a spreadsheet, starting at channel firstChannel; a header
// line (either language) is recognised; a refused row leaves its channel as it was.
// Without a header the cells are taken in the order copy writes them (the channel number
// column only when the first cell holds one). Each row takes the checks of typing: an empty RX
// cell deletes the channel, an empty TX cell makes it receive-only, a cell a row lacks leaves
// its field. The rows go to consecutive channel numbers (the VFO takes none: 0 starts at 1).
PasteReport pasteChannelsText(AppContext& ctx, int firstChannel, std::string_view text);
// The one message a paste leaves: the frequencies moved to the band limit and the refused
// lines; "" when there is nothing to tell.
std::string pasteReportText(const PasteReport& report, int languageIndex);

// Removes the channels; the scan priority channel becomes none when its channel goes.
void deleteChannels(AppContext& ctx, const std::vector<int>& channelNumbers);

enum class InsertResult { Inserted, LastChannelInUse };
inline constexpr LanguageText kInsertRefusedText = {
    "", "Channel 128 is in use: no channel can be inserted.", "信道 128 已被使用，无法插入信道。"};
// Shifts the channels numbered channelNumber..127 down by one, leaving channelNumber empty; the
// scan priority channel moves with its channel. Refused, with nothing changed, while channel
// 128 is in use. A number outside 1..128 changes nothing.
InsertResult insertChannelAt(AppContext& ctx, int channelNumber);

// Exchanges the channel with its neighbour (direction -1 up, +1 down), the scan priority channel
// following its channel; false at an end.
bool moveChannel(AppContext& ctx, int channelNumber, int direction);

// Channels whose RX/TX frequency (typed as in the table) or decode/encode tone text matches, in
// ascending order. A number within the band is a frequency, and fewer decimals match more
// ("446" finds every channel in 446 MHz, "446.0062" finds 446.00625); any other text is a tone
// as the lists show it, in either language.
std::vector<int> findChannels(AppContext& ctx, std::string_view query);

} // namespace vuvaruv
