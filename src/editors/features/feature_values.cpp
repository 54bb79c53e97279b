/*
 * Turns the feature windows' view states into caption and value pairs. Each group is read through
 * the same show functions the windows use. A list becomes the entry it shows and a tick becomes
 * Off or On in the context's language. Items whose control is hidden are left out, and option
 * items with no table entry are skipped.
 */
#include "editors/features/feature_values.h"

#include "editors/features/dtmf_settings.h"
#include "editors/features/key_assignment.h"
#include "editors/features/option_features.h"
#include "editors/features/scan_settings.h"

namespace vuvaruv {
namespace {

// Index 0 is Off and index 1 is On, each given in the three language columns.
constexpr LanguageText kTickTexts[2] = {{"", "Off", "关"}, {"", "On", "开"}};

} // namespace

std::string listValue(const ListState& list) {
    // Both bounds are checked, so an index of -1 or one past the end gives the placeholder.
    if (list.index >= 0 && static_cast<std::size_t>(list.index) < list.choices.size())
        return list.choices[static_cast<std::size_t>(list.index)].text;
    return list.placeholder;
}

std::string tickValue(const TickState& tick, int languageIndex) {
    return text(kTickTexts[tick.ticked ? 1 : 0], languageIndex);
}

LabelledValues optionFeatureValues(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    LabelledValues values;
    for (const OptItemState& state : ShowOptFeat(ctx)) {
        const OptItem* item = findOptItem(state.item);
        // A state whose item has no table entry is skipped.
        if (!item) continue;
        std::string value;
        switch (item->kind) {
        case OptKind::List:
            // Each continue skips the emplace_back, so a hidden item adds no pair.
            if (!state.list.visible) continue;
            value = listValue(state.list);
            break;
        case OptKind::Tick:
            if (!state.tick.visible) continue;
            value = tickValue(state.tick, lang);
            break;
        case OptKind::Code:
            if (!state.code.visible) continue;
            value = state.code.text;
            break;
        }
        values.emplace_back(text(item->caption, lang), value);
    }
    return values;
}

LabelledValues keyAssignmentValues(AppContext& ctx) {
    LabelledValues values;
    auto lists = SetShowData(ctx);
    for (int k = 0; k < kKeyCount; ++k)
        values.emplace_back(kKeyLabels[k], listValue(lists[static_cast<std::size_t>(k)]));
    return values;
}

LabelledValues scanValues(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    LabelledValues values;
    ScanView v = ShowScanInfo(ctx);
    // This order must match kScanItems, since caption i is paired with lists[i].
    const ListState* lists[kScanItemCount] = {&v.priority, &v.channel, &v.lookBackA, &v.lookBackB,
                                              &v.revert,   &v.dropout, &v.txDwell};
    for (int i = 0; i < kScanItemCount; ++i)
        if (lists[i]->visible)
            values.emplace_back(text(kScanItems[i].caption, lang), listValue(*lists[i]));
    return values;
}

LabelledValues dtmfItemValues(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    LabelledValues values;
    DtmfView v = showDtmf(ctx);
    for (const DtmfItemInfo& info : dtmfItems()) {
        // Each table entry is looked up in the view by its item.
        const DtmfView::Item& item = v.at(info.item);
        std::string value;
        switch (info.kind) {
        case DtmfKind::List:
            if (!item.list.visible) continue;
            value = listValue(item.list);
            break;
        case DtmfKind::Tick:
            if (!item.tick.visible) continue;
            value = tickValue(item.tick, lang);
            break;
        case DtmfKind::Text:
            if (!item.text.visible) continue;
            value = item.text.text;
            break;
        }
        values.emplace_back(text(info.caption, lang), value);
    }
    return values;
}

} // namespace vuvaruv
