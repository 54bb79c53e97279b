#include "editors/channels/channel_edits.h"

namespace vuvaruv {

std::string copyChannelsText(AppContext&, const std::vector<int>&) {
    return {};
}

PasteReport pasteChannelsText(AppContext&, int, std::string_view) {
    return {};
}

void deleteChannels(AppContext&, const std::vector<int>&) {}

InsertResult insertChannelAt(AppContext&, int) {
    return InsertResult::LastChannelInUse;
}

bool moveChannel(AppContext&, int, int) {
    return false;
}

std::vector<int> findChannels(AppContext&, std::string_view) {
    return {};
}

} // namespace vuvaruv
