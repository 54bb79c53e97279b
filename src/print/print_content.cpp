/*
 * Gathers what the printed pages say, as strings in the context's language: a title, three header
 * facts, an eight-column channel table and four label-value sections. printContent runs the
 * editors' own view functions on a copy of the context whose message and window hooks are the
 * silent ones, so the caller's context stays unchanged. pageNumberText builds the footer text that
 * the page painter draws.
 */
#include "print/print_content.h"

#include "editors/channels/channel_rows.h"
#include "editors/features/dtmf_settings.h"
#include "editors/features/feature_values.h"
#include "editors/features/key_assignment.h"
#include "editors/features/option_features.h"
#include "editors/features/scan_settings.h"
#include "image/channel_numbers.h"
#include "shell/captions.h"

#include <filesystem>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kBandLabel = {"", "Band", "频段"};
constexpr LanguageText kAutodialLabel = {"", "Autodial ", "自动拨号 "};
// The page number goes between the first and second piece and the count between the second and
// third, so each language sets its own word order: page 2 of 5 reads "Page 2 of 5" in English.
constexpr LanguageText kPageText[3] = {{"", "Page ", "第 "}, {"", " of ", " 页，共 "}, {"", "", " 页"}};
// clang-format on

std::vector<std::string> channelRow(AppContext& ctx, ChannelEntry entry) {
    // Cell 0 of the editor's texts is dropped and rebuilt from entry.number; cells 1 to 6 and 9
    // must stay in step with the column list in printContent that picks the headings.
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

// Adds one item per non-empty autodial row, numbered from 1, so row index 0 becomes "Autodial 1";
// empty rows are skipped, which can leave gaps in the numbering.
PrintSection dtmfSection(AppContext& ctx) {
    const int lang = ctx.languageIndex;
    PrintSection s{text(kDtmfTitle, lang), dtmfItemValues(ctx)};
    DtmfView v = showDtmf(ctx);
    for (int row = 0; row < kAutodialRows; ++row)
        if (!v.autodial[static_cast<std::size_t>(row)].empty())
            s.items.emplace_back(text(kAutodialLabel, lang) + std::to_string(row + 1),
                                 v.autodial[static_cast<std::size_t>(row)]);
    return s;
}

} // namespace

PrintContent printContent(const AppContext& original) {
    AppContext ctx = original.quietCopy();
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
    // The VFO row comes first, and only when its flag is 1; the numbered channels follow in number
    // order.
    if (ctx.doc.companion.vfoEntry.entryFlag == 1)
        c.channels.rows.push_back(channelRow(ctx, ctx.doc.companion.vfoEntry));
    for (const ChannelEntry& e : channelsByNumber(ctx.doc.working))
        c.channels.rows.push_back(channelRow(ctx, e));

    c.sections = {{text(kOptFeaturesTitle, lang), optionFeatureValues(ctx)},
                  {text(kKeyAssignmTitle, lang), keyAssignmentValues(ctx)},
                  {text(kScanTitle, lang), scanValues(ctx)},
                  dtmfSection(ctx)};
    return c;
}

std::string pageNumberText(int page, int pageCount, int languageIndex) {
    return text(kPageText[0], languageIndex) + std::to_string(page) +
           text(kPageText[1], languageIndex) + std::to_string(pageCount) +
           text(kPageText[2], languageIndex);
}

} // namespace vuvaruv
