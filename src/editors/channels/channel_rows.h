#pragma once
// What the channel table shows: the header, the row of a channel, the window title.

#include "shell/app_context.h"

#include <array>
#include <string>

namespace vuvaruv {

constexpr int kChannelTableRows = 130; // header, VFO, channels 1..128
// Table rows are numbered as the user sees them: row 0 the header, row 1 the VFO, row r
// channel r - 1. A view without the header row counts from 0.
constexpr int kLastChannelTableRow = kChannelTableRows - 1;
constexpr int viewRowOf(int tableRow) {
    return tableRow - 1;
}
constexpr int kChannelTableColumns = 11;
constexpr int kMoreColumn = 10;

struct ChannelColumn {
    LanguageText header;
    int widthTwips; // 0 = hidden
};

// clang-format off
inline constexpr ChannelColumn kChannelColumns[kChannelTableColumns] = {
    {{"", "CH", "信道"}, 500},
    {{"", "RX Frequency", "接收频率"}, 1000},
    {{"", "TX Frequency", "发射频率"}, 1000},
    {{"", "CTCSS/DCS Decode", "解码"}, 1500},
    {{"", "CTCSS/DCS Encode", "编码"}, 1500},
    {{"", "TX Power", "发射功率"}, 1000},
    {{"", "Scan Add", "扫描添加"}, 1000},
    {{"", "Opt Signal", "可选信令"}, 0},
    {{"", "PTT ID", "PTT ID"}, 0},
    {{"", "Channel Spacing", "宽/窄带"}, 1000},
    {{"", "More", "更多"}, 1000},
};
// clang-format on

inline constexpr LanguageText kChannelTableTitle = {"", "Channel Information[Channel -",
                                                    "信道信息[信道 -"};
inline constexpr LanguageText kChannelEditCaption = {"", "Channel Edit", "信道编辑"};

// The channel operations' messages.
inline constexpr LanguageText kFindLabel = {"", "Find:", "查找："};
inline constexpr LanguageText kFindButton = {"", "Find", "查找"};
inline constexpr LanguageText kFindNothing = {"", "No channel has the frequency or tone \"{q}\".",
                                              "没有信道的频率或亚音为“{q}”。"};

// "Channel Information[Channel - 5]".
std::string channelTableTitle(int channelNumber, int languageIndex);

// The texts of columns 1..9 for an entry (index 0 unused); a stored optional signalling
// above 2 shows as "None" and is stored as 0.
using ChannelRowTexts = std::array<std::string, kChannelTableColumns>;
ChannelRowTexts channelRowTexts(AppContext& ctx, ChannelEntry& entry);

// The entry a table row stands for (row 1 the VFO while in use, row r channel r - 1), or null.
ChannelEntry* entryForRow(AppContext& ctx, int row);

} // namespace vuvaruv
