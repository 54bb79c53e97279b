#include "exchange/document_diff.h"

#include "exchange/document_parts.h"

#include <algorithm>

namespace vuvaruv {
namespace {

using document_parts::Part;

// clang-format off
constexpr LanguageText kAddedText = {"", "added", "新增"};
constexpr LanguageText kRemovedText = {"", "removed", "删除"};
constexpr LanguageText kBlankText = {"", "(blank)", "（空）"};
constexpr LanguageText kOtherText = {"", "other stored values differ", "其他存储的数值不同"};
constexpr LanguageText kNoDifferences = {"", "No differences", "没有差异"};
constexpr LanguageText kColon = {"", ": ", "："};
// clang-format on

// The document as its editors show it, in document order. The views run on a copy that can
// neither ask nor open anything.
std::vector<Part> partsOf(const AppContext& original, int languageIndex) {
    AppContext ctx = original.quietCopy();
    ctx.languageIndex = languageIndex;
    std::vector<Part> parts = document_parts::channelParts(ctx);
    std::vector<Part> features = document_parts::featureParts(ctx);
    parts.insert(parts.end(), features.begin(), features.end());
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.order < b.order; });
    return parts;
}

// The record with what carries no meaning taken out: the order of the channels and whatever
// stays behind a list's count.
RadioSettings comparable(RadioSettings rs) {
    const int channels = usedChannelCount(rs);
    std::stable_sort(rs.channels.begin(), rs.channels.begin() + channels,
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    auto clearTail = [](auto& list, int used) {
        std::fill(list.begin() + used, list.end(),
                  typename std::decay_t<decltype(list)>::value_type{});
    };
    clearTail(rs.channels, channels);
    clearTail(rs.autodialList, usedAutodialCount(rs));
    clearTail(rs.auxList, usedAuxCount(rs));
    clearTail(rs.fleetList, usedFleetListCount(rs));
    return rs;
}

bool sameStoredValues(const AppContext& a, const AppContext& b) {
    return comparable(a.doc.working) == comparable(b.doc.working) &&
           a.doc.companion == b.doc.companion && a.model.modelName == b.model.modelName &&
           a.model.bandText == b.model.bandText;
}

const std::string* valueOf(const Part& part, const std::string& label) {
    for (const auto& [l, v] : part.fields)
        if (l == label) return &v;
    return nullptr;
}

// The fields both documents show, in the order the first shows them. An item only one of them
// shows (the band extension outside the 136 - 174 MHz band) has nothing to compare with.
void diffPart(const Part& a, const Part& b, std::vector<DiffEntry>& out) {
    for (const auto& [label, value] : a.fields)
        if (const std::string* other = valueOf(b, label); other && *other != value)
            out.push_back({DiffChange::Changed, a.name, label, value, *other, {}});
}

// A channel added or removed is named by its receive frequency.
std::string firstValue(const Part& part) {
    return part.fields.empty() ? std::string() : part.fields.front().second;
}

std::string shown(const std::string& value, int lang) {
    return value.empty() ? text(kBlankText, lang) : value;
}

} // namespace

std::vector<DiffEntry> diffDocuments(const AppContext& before, const AppContext& after,
                                     int languageIndex) {
    const std::vector<Part> a = partsOf(before, languageIndex);
    const std::vector<Part> b = partsOf(after, languageIndex);
    std::vector<DiffEntry> out;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].order < b[j].order)) {
            out.push_back({DiffChange::Removed, a[i].name, {}, firstValue(a[i]), {}, {}});
            ++i;
        } else if (i == a.size() || b[j].order < a[i].order) {
            out.push_back({DiffChange::Added, b[j].name, {}, {}, firstValue(b[j]), {}});
            ++j;
        } else {
            diffPart(a[i++], b[j++], out);
        }
    }
    // Values no editor shows (a hidden item, a value no list holds) still make the documents
    // differ: a write would send them.
    if (out.empty() && !sameStoredValues(before, after))
        out.push_back({DiffChange::Other, {}, {}, {}, {}, {}});
    for (DiffEntry& e : out)
        e.line = diffLine(e, languageIndex);
    return out;
}

std::string diffLine(const DiffEntry& e, int lang) {
    const std::string colon = text(kColon, lang);
    switch (e.change) {
    case DiffChange::Added:
        return e.part + colon + text(kAddedText, lang);
    case DiffChange::Removed:
        return e.part + colon + text(kRemovedText, lang);
    case DiffChange::Other:
        return text(kOtherText, lang);
    case DiffChange::Changed:
        break;
    }
    const std::string name = e.part.empty() ? e.field : e.part + " " + e.field;
    return name + colon + shown(e.before, lang) + " -> " + shown(e.after, lang);
}

std::string noDifferencesText(int languageIndex) {
    return text(kNoDifferences, languageIndex);
}

} // namespace vuvaruv
