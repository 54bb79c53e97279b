#include "print/print_content.h"

#include "editors/channels/channel_rows.h"
#include "editors/features/dtmf_settings.h"
#include "editors/features/key_assignment.h"
#include "editors/features/option_features.h"
#include "editors/features/scan_settings.h"
#include "image/channel_numbers.h"
#include "shell/captions.h"

#include <algorithm>
#include <filesystem>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kBandLabel = {"", "Band", "频段"};
constexpr LanguageText kTickedText = {"", "On", "开"};
constexpr LanguageText kClearedText = {"", "Off", "关"};
constexpr LanguageText kAutodialLabel = {"", "Autodial ", "自动拨号 "};
constexpr LanguageText kPageText[3] = {{"", "Page ", "第 "}, {"", " of ", " 页，共 "}, {"", "", " 页"}};
// clang-format on

std::string listValue(const ListState& list) {
    if (list.index >= 0 && static_cast<std::size_t>(list.index) < list.choices.size())
        return list.choices[static_cast<std::size_t>(list.index)].text;
    return list.placeholder;
}

std::string tickValue(const TickState& tick, int lang) {
    return text(tick.ticked ? kTickedText : kClearedText, lang);
}

std::vector<std::string> channelRow(AppContext& ctx, ChannelEntry entry) {
    ChannelRowTexts texts = channelRowTexts(ctx, entry);
    return {ChannelNumberToText(entry.number),
            texts[1],
            texts[2],
            texts[3],
            texts[4],
            texts[5],
            texts[6],
            texts[9]};
}

PrintSection optionSection(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    PrintSection s{text(kOptFeaturesTitle, lang), {}};
    for (const OptItemState& state : ShowOptFeat(ctx)) {
        const OptItem* item = findOptItem(state.item);
        if (!item) continue;
        std::string value;
        switch (item->kind) {
        case OptKind::List:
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
        s.items.emplace_back(text(item->caption, lang), value);
    }
    return s;
}

PrintSection keySection(AppContext& ctx) {
    PrintSection s{text(kKeyAssignmTitle, ctx.languageIndex), {}};
    auto lists = SetShowData(ctx);
    for (int k = 0; k < kKeyCount; ++k)
        s.items.emplace_back(kKeyLabels[k], listValue(lists[static_cast<std::size_t>(k)]));
    return s;
}

PrintSection scanSection(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    PrintSection s{text(kScanTitle, lang), {}};
    ScanView v = ShowScanInfo(ctx);
    const ListState* lists[kScanItemCount] = {&v.priority, &v.channel, &v.lookBackA, &v.lookBackB,
                                              &v.revert,   &v.dropout, &v.txDwell};
    for (int i = 0; i < kScanItemCount; ++i)
        if (lists[i]->visible)
            s.items.emplace_back(text(kScanItems[i].caption, lang), listValue(*lists[i]));
    return s;
}

PrintSection dtmfSection(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    PrintSection s{text(kDtmfTitle, lang), {}};
    DtmfView v = showDtmf(ctx);
    for (const DtmfItemInfo& info : dtmfItems()) {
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
        s.items.emplace_back(text(info.caption, lang), value);
    }
    for (int row = 0; row < kAutodialRows; ++row)
        if (!v.autodial[static_cast<std::size_t>(row)].empty())
            s.items.emplace_back(text(kAutodialLabel, lang) + std::to_string(row + 1),
                                 v.autodial[static_cast<std::size_t>(row)]);
    return s;
}

} // namespace

PrintContent printContent(const AppContext& original) {
    AppContext ctx = original;
    SilentMessages silent;
    WindowHooks noWindows;
    ctx.messages = &silent;
    ctx.windows = &noWindows;
    const int lang = ctx.languageIndex;

    PrintContent c;
    c.title = ctx.model.modelName;
    c.facts = {
        {caption(Cap::Model, lang), ctx.model.modelName},
        {text(kBandLabel, lang), ctx.model.bandText},
        {caption(Cap::FileName, lang),
         std::filesystem::path(ctx.doc.documentPath).filename().string()},
    };

    for (int column : {0, 1, 2, 3, 4, 5, 6, 9})
        c.channels.headings.push_back(text(kChannelColumns[column].header, lang));
    if (ctx.doc.companion.vfoEntry.entryFlag == 1)
        c.channels.rows.push_back(channelRow(ctx, ctx.doc.companion.vfoEntry));
    std::vector<ChannelEntry> entries;
    for (int p = 1; p <= usedChannelCount(ctx.doc.working); ++p)
        entries.push_back(channelAt(ctx.doc.working, p));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    for (const ChannelEntry& e : entries)
        c.channels.rows.push_back(channelRow(ctx, e));

    c.sections = {optionSection(ctx), keySection(ctx), scanSection(ctx), dtmfSection(ctx)};
    return c;
}

std::string pageNumberText(int page, int pageCount, int languageIndex) {
    return text(kPageText[0], languageIndex) + std::to_string(page) +
           text(kPageText[1], languageIndex) + std::to_string(pageCount) +
           text(kPageText[2], languageIndex);
}

} // namespace vuvaruv
