#pragma once
// What differs between two documents, field by field, in the words and values the editors
// show: a channel's fields by the detail editor's names, the feature windows' items by their
// captions, each value as its list or box shows it, in the language asked for.

#include "shell/app_context.h"

#include <string>
#include <vector>

namespace vuvaruv {

enum class DiffChange {
    Changed, // a field holds another value
    Added,   // a channel (or the VFO) only the second document has
    Removed, // a channel (or the VFO) only the first document has
    Other,   // stored values that no editor shows differ
};

struct DiffEntry {
    DiffChange change = DiffChange::Changed;
    std::string part;   // "channel 5", "VFO", "option", "DTMF" ...
    std::string field;  // "RX Frequency"; empty when a whole part was added or removed
    std::string before; // the value in the first document ("" when it has none)
    std::string after;  // the value in the second document
    std::string line;   // "channel 5 RX Frequency: 450.12500 -> 451.00000"
};

// The differences from `before` to `after`, in document order: the model and band, the VFO,
// the channels by number, then the option features, keys, scan, DTMF, FleetSync and the
// embedded message. Empty when the documents hold the same (channel order does not count).
// Neither context changes: the editors' views are taken on copies.
std::vector<DiffEntry> diffDocuments(const AppContext& before, const AppContext& after,
                                     int languageIndex);

// One line of the comparison (used for the entries' `line`).
std::string diffLine(const DiffEntry& entry, int languageIndex);

// The line shown when there is no difference: "No differences".
std::string noDifferencesText(int languageIndex);

} // namespace vuvaruv
