/*
 * Computes what the scan-settings lists show from ctx.doc.working.scan and stores picks back into
 * it. While view builds each ListState, showTime, showRevert and showChannel write their own
 * corrections into the record: a time with no entry, a revert value outside the kind's pair, or a
 * missing priority channel. Showing can therefore change the record. storeScanItem maps a list
 * index to that entry's stored value by rebuilding the same choice list, so the index must come
 * from a list built the same way.
 */
#include "editors/features/scan_settings.h"

#include "image/channel_numbers.h"
#include "image/number_text.h"

#include <optional>

namespace vuvaruv {
namespace {

constexpr LanguageText kPriorityTexts[] = {
    {"", "None", "无"}, {"", "Fixed", "固定"}, {"", "Selected", "选定"}};
// RevertChannel = position - 1.
constexpr LanguageText kRevertTexts[] = {{"", "Selected", "选定"},
                                         {"", "Selected+Talk Back", "选定+当前通话"},
                                         {"", "Priority", "优先"},
                                         {"", "Priority+Talk Back", "优先+当前通话"}};

// Turns tenths of a second into seconds with one decimal; for example, 15 becomes 1.5.
std::string tenthsText(int tenths) {
    return formatFixed(tenths / 10.0, 1, 1);
}

// A time shows its entry or else the first, which is then stored.
ListState showTime(int16_t& v) {
    ListState s = listShowing(scanTimeChoices(), v, "");
    // A value that is not among the entries falls back to the first entry. For example, 7 is not
    // in 10..50, so index 0 is shown and v becomes 10.
    if (s.index < 0) {
        s.index = 0;
        s.placeholder.clear();
        v = int16_t(s.choices[0].stored);
    }
    return s;
}

int16_t* timeField(ScanSettings& s, ScanItem item) {
    // Returns nullptr for non-time items. storeScanItem dereferences the result only in its
    // default branch, and the only items that reach that branch are the four time items.
    switch (item) {
    case ScanItem::LookBackA:
        return &s.LookBackTimeA;
    case ScanItem::LookBackB:
        return &s.LookBackTimeB;
    case ScanItem::Dropout:
        return &s.DropoutDelayTime;
    case ScanItem::TxDwell:
        return &s.TxDwellTime;
    default:
        return nullptr;
    }
}

// The revert list for the kind with its selection; fitting the value to the kind is stored.
ListState showRevert(AppContext& ctx) {
    ScanSettings& s = ctx.doc.working.scan;
    ChoiceList choices = revertChoices(ctx.languageIndex, s.PriorityType);
    // Kinds 0 and 2 offer a pair, so only the talk-back half (the parity of RevertChannel) is kept
    // and mapped onto that pair. For example, with kind 2 and RevertChannel 1, talkBack is 1 and
    // the value becomes the stored value of Priority+Talk Back. The double modulo keeps negative
    // odd values at 1.
    if (s.PriorityType == 0 || s.PriorityType == 2) {
        const int talkBack = ((s.RevertChannel % 2) + 2) % 2;
        s.RevertChannel = int16_t(choices[std::size_t(talkBack)].stored);
    }
    return listShowing(std::move(choices), s.RevertChannel, std::to_string(s.RevertChannel));
}

ListState showChannel(AppContext& ctx) {
    ScanSettings& s = ctx.doc.working.scan;
    ChoiceList choices;
    for (const std::string& t : FillChannelNumberList(ctx.doc.working))
        choices.push_back({t, TextToChannelNumber(t)});
    ListState l;
    l.index = indexOfStored(choices, s.PriorityChannel);
    // An empty channel table leaves the index at -1 and PriorityChannel unchanged; ReshowByCh then
    // sets that case to 255.
    if (l.index < 0 && !choices.empty()) {
        l.index = 0;
        s.PriorityChannel = int16_t(choices[0].stored);
    }
    l.choices = std::move(choices);
    return l;
}

ScanView view(AppContext& ctx) {
    ScanSettings& s = ctx.doc.working.scan;
    ScanView v;
    v.priority = listShowing(priorityChoices(ctx.languageIndex), s.PriorityType,
                             std::to_string(s.PriorityType));
    v.lookBackA = showTime(s.LookBackTimeA);
    v.lookBackB = showTime(s.LookBackTimeB);
    // Revert comes after priority, because showRevert reads the PriorityType that is current at
    // this point.
    v.revert = showRevert(ctx);
    v.dropout = showTime(s.DropoutDelayTime);
    v.txDwell = showTime(s.TxDwellTime);
    v.channel = showChannel(ctx);
    // Without a priority kind neither channel nor look-back matter; a selected priority
    // channel is chosen on the radio, so only the look-back times do.
    const bool none = s.PriorityType == 0;
    v.lookBackA.enabled = !none;
    v.lookBackB.enabled = !none;
    // The channel list is enabled only for kinds other than 0 and 2, and only when it has an entry
    // selected.
    v.channel.enabled = s.PriorityType != 0 && s.PriorityType != 2 && v.channel.index >= 0;
    return v;
}

} // namespace

const ScanItemInfo kScanItems[kScanItemCount] = {
    {ScanItem::Priority, "cboPriority", {"", "Priority", "优先"}},
    {ScanItem::PriorityChannel, "cboPriorityChannel", {"", "Priority Channel", "优先信道"}},
    {ScanItem::LookBackA, "cboLookBackA", {"", "Look Back Time A[s]", "回扫时间A[秒]"}},
    {ScanItem::LookBackB, "cboLookBackB", {"", "Look Back Time B[s]", "回扫时间B[秒]"}},
    {ScanItem::Revert, "cboRevert", {"", "Revert Channel", "返回信道"}},
    {ScanItem::Dropout, "cboDropout", {"", "Dropout Delay Time[s]", "扫描接收恢复延迟时间[秒]"}},
    {ScanItem::TxDwell, "cboTxDwell", {"", "TX Dwell Time[s]", "扫描发射恢复延迟时间[秒]"}},
};

ChoiceList priorityChoices(int languageIndex) {
    return textChoices(kPriorityTexts, 3, languageIndex);
}

ChoiceList scanTimeChoices() {
    // Produces nine entries, 10, 15 ... 50, each stored in tenths.
    ChoiceList l;
    for (int t = 10; t <= 50; t += 5)
        l.push_back({tenthsText(t), t});
    return l;
}

ChoiceList revertChoices(int languageIndex, int priorityType) {
    ChoiceList all = textChoices(kRevertTexts, 4, languageIndex);
    if (priorityType == 0) return {all[0], all[1]};
    if (priorityType == 2) return {all[2], all[3]};
    // Fixed, and any kind the list does not know, offers all four.
    return all;
}

ScanView ShowScanInfo(AppContext& ctx) {
    return view(ctx);
}

ScanView ReshowByCh(AppContext& ctx) {
    ScanView v = view(ctx);
    // view leaves PriorityChannel unchanged when there are no channels, so the value 255 is
    // written here instead.
    if (v.channel.choices.empty()) ctx.doc.working.scan.PriorityChannel = 255;
    return v;
}

void storeScanItem(AppContext& ctx, ScanItem item, int index) {
    ScanSettings& s = ctx.doc.working.scan;
    // The stored value of the picked entry, if the index names one.
    auto pick = [index](const ChoiceList& l) -> std::optional<int> {
        // An index outside the list, such as the -1 for no selection, gives no value.
        if (index >= 0 && index < int(l.size())) return l[std::size_t(index)].stored;
        return std::nullopt;
    };
    switch (item) {
    case ScanItem::Priority:
        if (auto v = pick(priorityChoices(ctx.languageIndex))) {
            s.PriorityType = int16_t(*v);
            // Fits RevertChannel to the new kind at once; the ListState it returns is not needed
            // here.
            showRevert(ctx);
        }
        return;
    case ScanItem::PriorityChannel:
        // view(ctx) first applies its own corrections and rebuilds the channel list, which matches
        // the shown list while the table is unchanged. No pick stores 255.
        s.PriorityChannel = int16_t(pick(view(ctx).channel.choices).value_or(255));
        return;
    case ScanItem::Revert:
        if (auto v = pick(revertChoices(ctx.languageIndex, s.PriorityType)))
            s.RevertChannel = int16_t(*v);
        return;
    default:
        if (auto v = pick(scanTimeChoices())) *timeField(s, item) = int16_t(*v);
        return;
    }
}

} // namespace vuvaruv
