/*
 * Converts channel numbers to and from the texts the channel and scan editors show, where 0 stands
 * for the VFO, and lists and looks up the numbers of used channels. RepairScanChannel keeps the
 * scan priority channel on a channel that exists.
 */
#include "image/channel_numbers.h"

#include <algorithm>
#include <charconv>

namespace vuvaruv {

std::string ChannelNumberToText(int number) {
    return number == 0 ? "VFO" : std::to_string(number);
}

int TextToChannelNumber(std::string_view text) {
    // Only the exact text "VFO" matches; leading blanks and one '+' are then removed, which
    // from_chars would otherwise reject. " 12abc" gives 12.
    if (text == "VFO") return 0;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // A text with no leading digits, or one too large for an int, gives 0, the same as "VFO".
    return r.ec == std::errc() ? v : 0;
}

int FindChannelNumber(const RadioSettings& rs, int number) {
    return findChannel(rs, number) > 0 ? number : -1;
}

std::vector<std::string> FillChannelNumberList(const RadioSettings& rs) {
    std::vector<int> numbers;
    for (int p = 1; p <= usedChannelCount(rs); ++p)
        numbers.push_back(channelAt(rs, p).number);
    // Ascending by value however the entries are stored.
    std::stable_sort(numbers.begin(), numbers.end());
    std::vector<std::string> list;
    list.reserve(numbers.size());
    for (int n : numbers)
        list.push_back(std::to_string(n));
    return list;
}

void RepairScanChannel(AppContext& ctx) {
    // An open scan window redisplays its choices itself, and the priority channel is left alone.
    if (ctx.windows->isOpen("FrmScanInfo")) {
        ctx.windows->reshowScanChannels();
        return;
    }
    ScanSettings& scan = ctx.doc.working.scan;
    if (FindChannelNumber(ctx.doc.working, scan.PriorityChannel) < 0) scan.PriorityChannel = 255;
}

} // namespace vuvaruv
