/*
 * Builds the feature-settings parts of a document comparison, each a named, ordered list of
 * caption and value pairs in the context's language. featureParts puts the model part first under
 * kModelOrder, then six feature parts numbered upward from kFeatureOrder. Option, key and scan
 * values come ready-made from their editors' value functions. The DTMF, FleetSync and
 * embedded-message parts are assembled here from each editor's current view.
 */
#include "editors/features/dtmf_settings.h"
#include "editors/features/embedded_message.h"
#include "editors/features/feature_values.h"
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
constexpr LanguageText kLineLabel = {"", "Line", "行"};
// The parts as a line of the comparison names them.
constexpr LanguageText kOptionName = {"", "option", "功能设定"};
constexpr LanguageText kKeyName = {"", "key", "键设定"};
constexpr LanguageText kScanName = {"", "scan", "扫描信息"};
constexpr LanguageText kDtmfName = {"", "DTMF", "DTMF"};
constexpr LanguageText kFleetSyncName = {"", "FleetSync", "FleetSync"};
constexpr LanguageText kEmbeddedName = {"", "embedded message", "嵌入信息"};
// clang-format on

Part modelPart(const AppContext& ctx) {
    // The model part has an empty name and only two fields: the model's caption with the model
    // name, and the band label with the band text.
    const int lang = ctx.languageIndex;
    return {kModelOrder,
            "",
            {{caption(Cap::Model, lang), ctx.model.modelName},
             {text(kBandLabel, lang), ctx.model.bandText}}};
}

Part dtmfPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    // The DTMF item values come first. The autodial rows are appended after them, one field per
    // row.
    Part p{order, text(kDtmfName, lang), dtmfItemValues(ctx)};
    DtmfView v = showDtmf(ctx);
    // Each row is captioned with the second autodial heading plus its 1-based row number, so with
    // kAutodialRows rows the last one reads "heading kAutodialRows".
    for (int row = 0; row < kAutodialRows; ++row)
        p.fields.emplace_back(text(kAutodialHeadings[1], lang) + " " + std::to_string(row + 1),
                              v.autodial[static_cast<std::size_t>(row)]);
    return p;
}

Part fleetSyncPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kFleetSyncName, lang), {}};
    FleetSyncView v = showFleetSync(ctx);
    // Indexed by each FleetItem's numeric value. The order here must match the enum for the first
    // five items, or captions would pair with the wrong lists.
    const ListState* lists[] = {&v.ownFleet, &v.ownId, &v.baudRate, &v.modulationDelay,
                                &v.messageTimer};
    // Side tone is a tick box, so it goes through tickValue. Any other item whose value lies past
    // the end of lists adds no field at all.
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
        // fleetListCells gives at least kFleetRows entries. Each row adds two fields, fleet then
        // ID.
        const FleetRowCells& c = cells[static_cast<std::size_t>(row)];
        p.fields.emplace_back(text(kFleetListHeadings[1], lang) + number, c.fleet);
        p.fields.emplace_back(text(kFleetListHeadings[2], lang) + number, c.id);
    }
    return p;
}

Part embeddedPart(AppContext& ctx, int order) {
    const int lang = ctx.languageIndex;
    Part p{order, text(kEmbeddedName, lang), {}};
    // The message always has exactly two lines; embeddedLineText takes the 1-based line number.
    for (int line = 1; line <= 2; ++line)
        p.fields.emplace_back(text(kLineLabel, lang) + " " + std::to_string(line),
                              embeddedLineText(ctx, line));
    return p;
}

} // namespace

std::vector<Part> featureParts(AppContext& ctx) {
    // The post-increments give option kFeatureOrder and each later part the next number, so
    // embedded message ends at kFeatureOrder + 5.
    int order = kFeatureOrder;
    std::vector<Part> parts;
    parts.push_back(modelPart(ctx));
    const int lang = ctx.languageIndex;
    parts.push_back({order++, text(kOptionName, lang), optionFeatureValues(ctx)});
    parts.push_back({order++, text(kKeyName, lang), keyAssignmentValues(ctx)});
    parts.push_back({order++, text(kScanName, lang), scanValues(ctx)});
    parts.push_back(dtmfPart(ctx, order++));
    parts.push_back(fleetSyncPart(ctx, order++));
    parts.push_back(embeddedPart(ctx, order++));
    return parts;
}

} // namespace vuvaruv::document_parts
