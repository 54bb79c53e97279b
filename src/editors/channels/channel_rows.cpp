/*
 * Builds what the channel table shows from the document: the window title for a channel number,
 * the nine column texts of one entry, and the entry a table row stands for. channelRowTexts also
 * writes to the entry it formats, since it resets an out-of-range optional signalling value to 0.
 */
#include "editors/channels/channel_rows.h"

#include "editors/channels/channel_choices.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/tone_codes.h"

namespace vuvaruv {

std::string channelTableTitle(int channelNumber, int languageIndex) {
    return text(kChannelTableTitle, languageIndex) + " " + ChannelNumberToText(channelNumber) + "]";
}

ChannelRowTexts channelRowTexts(AppContext& ctx, ChannelEntry& e) {
    const int lang = ctx.languageIndex;
    ChannelRowTexts t;
    t[1] = FrequencyToText(ctx, e.rxFrequency);
    std::string tx = e.txFrequency.trimmed();
    t[2] = (tx.empty() || tx == kNoFrequency) ? "" : FrequencyToText(ctx, e.txFrequency);
    t[3] = ToneCodeToText(e.decodeTone.raw(), lang);
    t[4] = t[2].empty() ? "" : ToneCodeToText(e.encodeTone.raw(), lang);
    t[5] = choiceText(kTxPowerChoices, e.txPower == 0 ? 0 : 1, lang);
    t[6] = choiceText(kScanAddChoices, e.scanAdd == 1 ? 1 : 0, lang);
    // The reset happens in the stored entry itself, not only in the text shown.
    if (e.optSignal > 2 || e.optSignal < 0) e.optSignal = 0;
    t[7] = choiceText(kOptSignalChoices, e.optSignal, lang);
    t[8] = choiceText(kPttIdChoices, e.pttId == 0 ? 0 : 1, lang);
    t[9] = choiceText(kSpacingChoices, e.channelSpacing == 0 ? 0 : 1, lang);
    return t;
}

ChannelEntry* entryForRow(AppContext& ctx, int row) {
    // Row 1 is the VFO only while its entryFlag is 1; otherwise it falls through to the row < 2
    // check and gives null. Rows 2..129 look up channel row - 1, and a findChannel result of 0
    // means there is no such channel.
    if (row == 1 && ctx.doc.companion.vfoEntry.entryFlag == 1) return &ctx.doc.companion.vfoEntry;
    if (row < 2 || row >= kChannelTableRows) return nullptr;
    int p = findChannel(ctx.doc.working, row - 1);
    return p ? &channelAt(ctx.doc.working, p) : nullptr;
}

} // namespace vuvaruv
