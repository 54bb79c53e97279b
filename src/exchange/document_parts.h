#pragma once
// A document as its editors show it: named parts (a channel, the VFO, a feature window), each
// a list of label-value pairs in the context's language. The comparison of two documents is
// a comparison of these lists.

#include "shell/app_context.h"

#include <string>
#include <utility>
#include <vector>

namespace vuvaruv::document_parts {

struct Part {
    int order = 0; // parts of two documents with the same order are the same part
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields; // label, value
};

// The order of the parts: model and band, the VFO, channels 1..128, then the features.
inline constexpr int kModelOrder = 0;
inline constexpr int kVfoOrder = 1;
inline constexpr int kFirstChannelOrder = 2; // + channel number - 1
inline constexpr int kFeatureOrder = 200;

// The VFO (when in use) and every channel by number. `ctx` is a scratch copy: showing may
// store the program's own selections, as the editors do.
std::vector<Part> channelParts(AppContext& ctx);
// The model and band, then the option features, keys, scan, DTMF, FleetSync, the fleet list
// and the embedded message.
std::vector<Part> featureParts(AppContext& ctx);

} // namespace vuvaruv::document_parts
