/*
 * Turns the VFO and each channel into a Part labelled and valued as the channel editors show them,
 * in the context's language. channelParts adds the VFO only when its entry flag is 1, then the
 * channels from channelsByNumber. Each part's order is derived from its channel number, so the
 * same channel lines up across two documents.
 */
#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_rows.h"
#include "exchange/document_parts.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/captions.h"

namespace vuvaruv::document_parts {
namespace {

// clang-format off
constexpr LanguageText kChannelName = {"", "channel", "信道"};
constexpr LanguageText kTickTexts[2] = {{"", "Off", "关"}, {"", "On", "开"}};
// clang-format on

// The fields in the detail editor's order and as it shows them: a list that holds no entry
// for the stored value shows blank, the encode tone and reverse follow the transmit frequency.
Part channelPart(AppContext& ctx, const ChannelEntry& stored, int order, std::string name,
                 bool isVfo) {
    const int lang = ctx.languageIndex;
    ChannelEntry e = stored;
    const ChannelRowTexts row = channelRowTexts(ctx, e);
    // An empty transmit column means there is no transmit frequency, and then reverse shows Off
    // whatever is stored.
    const bool hasTx = !row[2].empty();
    const bool decodes = row[3] != text(kNoneText, lang);
    // The same stored unmute value is read from the tone list when a decode tone is set and from
    // the carrier list otherwise.
    auto unmute = decodes ? std::span<const ChannelChoice>(kSpUnmuteToneChoices)
                          : std::span<const ChannelChoice>(kSpUnmuteCarrierChoices);
    auto tick = [lang](bool on) { return text(kTickTexts[on ? 1 : 0], lang); };
    using F = ChannelFieldName;
    auto fieldName = [lang](F f) { return channelFieldName(f, lang); };

    Part p{order, std::move(name), {}};
    // Row columns are taken in the detail editor's order rather than column order. Autodial memory
    // is shown counting from 1, so a stored 0 gives "1".
    p.fields = {
        {fieldName(F::RxFrequency), row[1]},
        {fieldName(F::TxFrequency), row[2]},
        {fieldName(F::DecodeTone), row[3]},
        {fieldName(F::EncodeTone), row[4]},
        {fieldName(F::OptSignal), row[7]},
        {fieldName(F::SpUnmute), choiceText(unmute, e.spUnmute, lang)},
        {fieldName(F::TxPower), row[5]},
        {fieldName(F::ChannelSpacing), row[9]},
        {fieldName(F::BusyLockout), choiceText(kBusyLockoutChoices, e.busyLockout, lang)},
        {fieldName(F::PttId), row[8]},
        {fieldName(F::AutodialMemory), std::to_string(e.autodialMemory + 1)},
    };
    // The VFO has no scan-add field.
    if (!isVfo) p.fields.emplace_back(fieldName(F::ScanAdd), row[6]);
    p.fields.emplace_back(fieldName(F::Reverse), tick(hasTx && e.reverse == 1));
    p.fields.emplace_back(fieldName(F::TalkAround), tick(e.talkAround == 1));
    p.fields.emplace_back(fieldName(F::CustomCtcss), formatFixed(e.customCtcss / 10.0, 1, 1));
    return p;
}

} // namespace

std::vector<Part> channelParts(AppContext& ctx) {
    std::vector<Part> parts;
    if (ctx.doc.companion.vfoEntry.entryFlag == 1)
        parts.push_back(
            channelPart(ctx, ctx.doc.companion.vfoEntry, kVfoOrder, ChannelNumberToText(0), true));
    // Channel 5 gets kFirstChannelOrder + 5 - 1 = 6.
    for (const ChannelEntry& e : channelsByNumber(ctx.doc.working))
        parts.push_back(channelPart(
            ctx, e, kFirstChannelOrder + e.number - 1,
            text(kChannelName, ctx.languageIndex) + " " + ChannelNumberToText(e.number), false));
    return parts;
}

} // namespace vuvaruv::document_parts
