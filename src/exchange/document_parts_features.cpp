#include "editors/features/dtmf_settings.h"
#include "editors/features/embedded_message.h"
#include "editors/features/fleet_sync.h"
#include "editors/features/key_assignment.h"
#include "editors/features/option_features.h"
#include "editors/features/scan_settings.h"
#include "exchange/document_parts.h"
#include "shell/captions.h"

namespace vuvaruv::document_parts {
namespace {

// clang-format off
constexpr LanguageText kBandLabel = {"", "Band", "频段"};
constexpr LanguageText kTickTexts[2] = {{"", "Off", "关"}, {"", "On", "开"}};
constexpr LanguageText kLineLabel = {"", "Line", "行"};
// The parts as a line of the comparison names them.
constexpr LanguageText kOptionName = {"", "option", "功能设定"};
constexpr LanguageText kKeyName = {"", "key", "键设定"};
constexpr LanguageText kScanName = {"", "scan", "扫描信息"};
constexpr LanguageText kDtmfName = {"", "DTMF", "DTMF"};
constexpr LanguageText kFleetSyncName = {"", "FleetSync", "FleetSync"};
constexpr LanguageText kEmbeddedName = {"", "embedded message", "嵌入信息"};
// clang-format on

std::string listValue(const ListState& list) {
    if (list.index >= 0 && static_cast<std::size_t>(list.index) < list.choices.size())
        return list.choices[static_cast<std::size_t>(list.index)].text;
    return list.placeholder;
}

std::string tickValue(const TickState& tick, int lang) {
    return text(kTickTexts[tick.ticked ? 1 : 0], lang);
}

Part modelPart(const AppContext& ctx) {
    const int lang = ctx.languageIndex;
    return {kModelOrder,
            "",
            {{caption(Cap::Model, lang), ctx.model.modelName},
             {text(kBandLabel, lang), ctx.model.bandText}}};
}

Part optionPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kOptionName, lang), {}};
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
        p.fields.emplace_back(text(item->caption, lang), value);
    }
    return p;
}

Part keyPart(AppContext& ctx, int order) {
    Part p{order, text(kKeyName, ctx.languageIndex), {}};
    auto lists = SetShowData(ctx);
    for (int k = 0; k < kKeyCount; ++k)
        p.fields.emplace_back(kKeyLabels[k], listValue(lists[static_cast<std::size_t>(k)]));
    return p;
}

Part scanPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kScanName, lang), {}};
    ScanView v = ShowScanInfo(ctx);
    const ListState* lists[kScanItemCount] = {&v.priority, &v.channel, &v.lookBackA, &v.lookBackB,
                                              &v.revert,   &v.dropout, &v.txDwell};
    for (int i = 0; i < kScanItemCount; ++i)
        if (lists[i]->visible)
            p.fields.emplace_back(text(kScanItems[i].caption, lang), listValue(*lists[i]));
    return p;
}

Part dtmfPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kDtmfName, lang), {}};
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
        p.fields.emplace_back(text(info.caption, lang), value);
    }
    for (int row = 0; row < kAutodialRows; ++row)
        p.fields.emplace_back(text(kAutodialHeadings[1], lang) + " " + std::to_string(row + 1),
                              v.autodial[static_cast<std::size_t>(row)]);
    return p;
}

Part fleetSyncPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kFleetSyncName, lang), {}};
    FleetSyncView v = showFleetSync(ctx);
    const ListState* lists[] = {&v.ownFleet, &v.ownId, &v.baudRate, &v.modulationDelay,
                                &v.messageTimer};
    for (const FleetItemInfo& info : fleetSyncItems()) {
        const auto index = static_cast<std::size_t>(info.item);
        if (info.item == FleetItem::SideTone)
            p.fields.emplace_back(text(info.caption, lang), tickValue(v.sideTone, lang));
        else if (index < std::size(lists))
            p.fields.emplace_back(text(info.caption, lang), listValue(*lists[index]));
    }
    // The fleet list's rows: "Fleet 3", "ID 3".
    const auto cells = fleetListCells(ctx);
    for (int row = 0; row < kFleetRows; ++row) {
        const std::string number = " " + std::to_string(row + 1);
        const FleetRowCells& c = cells[static_cast<std::size_t>(row)];
        p.fields.emplace_back(text(kFleetListHeadings[1], lang) + number, c.fleet);
        p.fields.emplace_back(text(kFleetListHeadings[2], lang) + number, c.id);
    }
    return p;
}

Part embeddedPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kEmbeddedName, lang), {}};
    for (int line = 1; line <= 2; ++line)
        p.fields.emplace_back(text(kLineLabel, lang) + " " + std::to_string(line),
                              embeddedLineText(ctx, line));
    return p;
}

} // namespace

std::vector<Part> featureParts(AppContext& ctx) {
    int order = kFeatureOrder;
    std::vector<Part> parts;
    parts.push_back(modelPart(ctx));
    parts.push_back(optionPart(ctx, order++));
    parts.push_back(keyPart(ctx, order++));
    parts.push_back(scanPart(ctx, order++));
    parts.push_back(dtmfPart(ctx, order++));
    parts.push_back(fleetSyncPart(ctx, order++));
    parts.push_back(embeddedPart(ctx, order++));
    return parts;
}

} // namespace vuvaruv::document_parts
