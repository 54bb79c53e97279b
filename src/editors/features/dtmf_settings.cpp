/*
 * Connects the DTMF items to the working document. Each item is mapped to its int16 field and its
 * list choices are built per language. showDtmf reads the document into a view, and the store
 * functions write edits back. List picks travel as indices into the same dtmfChoices list, so the
 * field receives the choice's stored number, not its position. Autodial memories are a packed list
 * of (row, digits) entries with a count, and only the first entry naming a row 1..8 is shown or
 * changed.
 */
#include "editors/features/dtmf_settings.h"

#include <algorithm>

namespace vuvaruv {
namespace {

// clang-format off
constexpr DtmfItemInfo kItems[] = {
    {DtmfItem::Speed,           "cboDtmfSpeed",      {"", "DTMF Speed[digit/s]", "DTMF 速率[数字/秒]"}, DtmfKind::List, 0},
    {DtmfItem::FirstDigitTime,  "cboFirstDigitTime", {"", "First Digit Time[ms]", "首位数码时间[毫秒]"}, DtmfKind::List, 0},
    {DtmfItem::FirstDigitDelay, "cboFirstDigitDelay", {"", "First Digit Delay[ms]", "首位数码延迟[毫秒]"}, DtmfKind::List, 0},
    {DtmfItem::StarHashTone,    "cboStarHashTone",   {"", "* and # Tone[ms]", "*和#音[毫秒]"},           DtmfKind::List, 0},
    {DtmfItem::DCodeAssignment, "cboDCode",          {"", "D Code Assignment", "D键设定"},               DtmfKind::List, 0},
    {DtmfItem::SideTone,        "chkDtmfSideTone",   {"", "DTMF Side Tone", "DTMF 侧音"},                DtmfKind::Tick, 0},
    {DtmfItem::IdCode,          "txtIdCode",         {"", "ID Code", "ID 码"},                           DtmfKind::Text, 1},
    {DtmfItem::GroupCode,       "cboGroupCode",      {"", "Group Code", "组呼码"},                       DtmfKind::List, 1},
    {DtmfItem::AutoResetTimer,  "cboAutoResetTimer", {"", "Auto Reset Timer[s]", "自动复位定时器[秒]"},  DtmfKind::List, 1},
    {DtmfItem::CallAlert,       "cboCallAlert",      {"", "Call Alert", "呼叫告警"},                     DtmfKind::List, 1},
    {DtmfItem::Transpond,       "cboTranspond",      {"", "Transpond", "自动应答"},                      DtmfKind::List, 1},
    {DtmfItem::ClearToTranspond, "chkClearToTranspond", {"", "Clear to Transpond", "清除自动应答"},     DtmfKind::Tick, 1},
    {DtmfItem::StunCode,        "txtStunCode",       {"", "Stun Code", "遥毙码"},                        DtmfKind::Text, 1},
    {DtmfItem::StunType,        "cboStunType",       {"", "Stun Type", "遥毙类型"},                      DtmfKind::List, 1},
};
// clang-format on

constexpr LanguageText kOff = {"", "Off", "关"};
constexpr LanguageText kCallAlertTexts[] = {
    {"", "Off", "关"}, {"", "Normal", "常规"}, {"", "Continuous", "连续"}};
constexpr LanguageText kTranspondTexts[] = {
    {"", "Off", "关"}, {"", "Alert", "告警"}, {"", "ID Code", "ID 码"}};
constexpr LanguageText kStunTypeTexts[] = {{"", "TX Inhibit", "发射抑制"},
                                           {"", "TX/RX Inhibit", "发射/接收 抑制"}};
constexpr LanguageText kDCode = {"", "D Code", "D 码"};
constexpr LanguageText kSeconds = {"", "s", "秒"};
// Each group code is stored as its character code, so 'A' is stored as 65, with 0 for Off.
constexpr const char* kGroupCodes = "ABCD#*";

// Only IdCode and StunCode have no int16 field and give nullptr. kItems marks both as Text, so
// showDtmf dereferences the result only for List and Tick items.
int16_t* intField(DtmfSettings& d, DtmfItem item) {
    switch (item) {
    case DtmfItem::Speed:
        return &d.DtmfSpeed;
    case DtmfItem::FirstDigitTime:
        return &d.FirstDigitTime;
    case DtmfItem::FirstDigitDelay:
        return &d.FirstDigitDelay;
    case DtmfItem::StarHashTone:
        return &d.StarHashTone;
    case DtmfItem::DCodeAssignment:
        return &d.DCodeAssignment;
    case DtmfItem::SideTone:
        return &d.DtmfSideTone;
    case DtmfItem::GroupCode:
        return &d.GroupCode;
    case DtmfItem::AutoResetTimer:
        return &d.AutoResetTimer;
    case DtmfItem::CallAlert:
        return &d.CallAlert;
    case DtmfItem::Transpond:
        return &d.Transpond;
    case DtmfItem::ClearToTranspond:
        return &d.ClearToTranspond;
    case DtmfItem::StunType:
        return &d.StunType;
    default:
        return nullptr;
    }
}

// The stored value is the position, not the number: in the speed list "10" is stored as 2.
ChoiceList fixedNumbers(std::initializer_list<const char*> texts) {
    ChoiceList l;
    int i = 0;
    for (const char* t : texts)
        l.push_back({t, i++});
    return l;
}

// Entries that no longer name an autodial memory (a row outside 1..8, or a row an earlier
// entry already names) are never shown; they are dropped when room is needed.
void dropUnseenAutodial(RadioSettings& rs) {
    int n = usedAutodialCount(rs);
    // Indexed directly by row, so slot 0 is unused. Compaction keeps the order: rows 3, 9, 3, 5
    // become 3, 5 with a count of 2.
    std::array<bool, kAutodialRows + 1> seen{};
    int kept = 0;
    for (int p = 0; p < n; ++p) {
        const AutodialEntry& e = rs.autodialList[std::size_t(p)];
        if (e.row < 1 || e.row > kAutodialRows || seen[std::size_t(e.row)]) continue;
        seen[std::size_t(e.row)] = true;
        rs.autodialList[std::size_t(kept++)] = e;
    }
    rs.autodialCount = int16_t(kept);
}

// The position is 1-based and must lie in 1..count. Later entries shift down by one and the count
// drops, which leaves the old last slot outside the count.
void deleteAutodialAt(RadioSettings& rs, int position) {
    int n = usedAutodialCount(rs);
    for (int p = position; p < n; ++p)
        rs.autodialList[std::size_t(p - 1)] = rs.autodialList[std::size_t(p)];
    rs.autodialCount = int16_t(n - 1);
}

} // namespace

std::span<const DtmfItemInfo> dtmfItems() {
    return kItems;
}

const DtmfView::Item& DtmfView::at(DtmfItem i) const {
    // The view must hold the item. Every view from showDtmf does, because it adds one Item for
    // each kItems entry.
    return *std::find_if(items.begin(), items.end(), [i](const Item& x) { return x.item == i; });
}

ChoiceList dtmfChoices(DtmfItem item, int lang) {
    switch (item) {
    case DtmfItem::Speed:
        return fixedNumbers({"6", "8", "10", "15"});
    case DtmfItem::FirstDigitTime:
    case DtmfItem::StarHashTone:
        return fixedNumbers({"0", "100", "500", "1000"});
    case DtmfItem::FirstDigitDelay:
        return numberChoices(100, 1000, 50, 0, 10);
    case DtmfItem::DCodeAssignment: {
        // "D Code" is stored as 0, and "1s" to "16s" as 1 to 16.
        ChoiceList l{{text(kDCode, lang), 0}};
        for (int s = 1; s <= 16; ++s)
            l.push_back({std::to_string(s) + text(kSeconds, lang), s});
        return l;
    }
    case DtmfItem::GroupCode: {
        ChoiceList l{{text(kOff, lang), 0}};
        for (const char* c = kGroupCodes; *c; ++c)
            l.push_back({std::string(1, *c), int(*c)});
        return l;
    }
    case DtmfItem::AutoResetTimer: {
        ChoiceList l{{text(kOff, lang), 0}};
        ChoiceList n = numberChoices(1, 15);
        l.insert(l.end(), n.begin(), n.end());
        return l;
    }
    case DtmfItem::CallAlert:
        return textChoices(kCallAlertTexts, 3, lang);
    case DtmfItem::Transpond:
        return textChoices(kTranspondTexts, 3, lang);
    case DtmfItem::StunType:
        return textChoices(kStunTypeTexts, 2, lang);
    default:
        return {};
    }
}

DtmfView showDtmf(AppContext& ctx) {
    DtmfSettings& d = ctx.doc.working.dtmf;
    DtmfView v;
    for (const DtmfItemInfo& info : kItems) {
        DtmfView::Item it{info.item, {}, {}, {}};
        if (info.kind == DtmfKind::List) {
            int stored = *intField(d, info.item);
            // The placeholder text is the stored number, with two exceptions. FirstDigitDelay
            // shows it times ten, so 25 gives "250". A GroupCode of 33..126 shows as its
            // character, so 35 gives "#".
            std::string placeholder = std::to_string(stored);
            if (info.item == DtmfItem::FirstDigitDelay)
                placeholder = std::to_string(stored * 10);
            else if (info.item == DtmfItem::GroupCode && stored > 32 && stored < 127)
                placeholder = std::string(1, char(stored));
            it.list = listShowing(dtmfChoices(info.item, ctx.languageIndex), stored, placeholder);
        } else if (info.kind == DtmfKind::Tick) {
            it.tick.ticked = *intField(d, info.item) != 0;
        } else if (info.item == DtmfItem::IdCode) {
            std::string s = d.IdCode.shown();
            // Leading and trailing spaces are trimmed, so "  123 " shows as "123" and an all-space
            // code shows as empty.
            auto b = s.find_first_not_of(' ');
            auto e = s.find_last_not_of(' ');
            it.text.text = b == std::string::npos ? "" : s.substr(b, e - b + 1);
        } else {
            it.text.text = d.StunCode.shown();
        }
        v.items.push_back(std::move(it));
    }
    const RadioSettings& rs = ctx.doc.working;
    // Entries are read in list order. Rows outside 1..8 are skipped, and rows with no entry stay
    // empty strings.
    std::array<bool, kAutodialRows> written{};
    for (int p = 1; p <= usedAutodialCount(rs); ++p) {
        const AutodialEntry& e = rs.autodialList[std::size_t(p - 1)];
        // The first entry naming a row is the one commits change; later ones stay unseen.
        if (e.row >= 1 && e.row <= kAutodialRows && !written[std::size_t(e.row - 1)]) {
            written[std::size_t(e.row - 1)] = true;
            v.autodial[std::size_t(e.row - 1)] = e.digits.shown();
        }
    }
    return v;
}

void storeDtmfItem(AppContext& ctx, DtmfItem item, int value) {
    int16_t* f = intField(ctx.doc.working.dtmf, item);
    if (!f) return;
    // Ticks are normalised to 0 or 1, so a value of 5 stores 1.
    if (item == DtmfItem::SideTone || item == DtmfItem::ClearToTranspond) {
        *f = value != 0 ? 1 : 0;
        return;
    }
    ChoiceList l = dtmfChoices(item, ctx.languageIndex);
    // The choices are rebuilt, so the index means the same as in the list shown. An index outside
    // the list leaves the field unchanged.
    if (value >= 0 && value < int(l.size())) *f = int16_t(l[std::size_t(value)].stored);
}

bool isCompleteIdCode(std::string_view text) {
    // Only digits count: "1-2" has two and is incomplete.
    return filteredText(text, digitChar).size() >= 3;
}

std::string storeIdCode(AppContext& ctx, std::string_view text) {
    // The cut to kIdCodeMax digits happens before the check. For example, "12a" filters to "12",
    // fails the check and stores "000".
    std::string digits = filteredText(text, digitChar).substr(0, kIdCodeMax);
    if (!isCompleteIdCode(digits)) {
        ctx.say(Msg::InvalidData, Icon::Critical);
        digits = "000";
    }
    ctx.doc.working.dtmf.IdCode = digits;
    return digits;
}

void storeStunCode(AppContext& ctx, std::string_view text) {
    // Only characters that dtmfCodeChar accepts are kept before the end mark is applied.
    ctx.doc.working.dtmf.StunCode = withEndMark(filteredText(text, dtmfCodeChar), kStunCodeMax);
}

void SetAutodial(AppContext& ctx, int row, std::string_view text) {
    if (row < 1 || row > kAutodialRows) return;
    RadioSettings& rs = ctx.doc.working;
    const std::string digits = filteredText(text, dtmfCodeChar);
    // findAutodial gives a 1-based position, or 0 or less when no entry names the row. For an
    // existing row, its first entry is the one updated.
    if (int p = findAutodial(rs, row); p > 0) {
        if (digits.empty()) {
            // Every entry naming the row goes, so that the row really shows empty.
            for (; p > 0; p = findAutodial(rs, row))
                deleteAutodialAt(rs, p);
        } else {
            rs.autodialList[std::size_t(p - 1)].digits = withEndMark(digits, kAutodialMax);
        }
        return;
    }
    if (digits.empty()) return;
    // A full list first drops entries that are never shown. If it is still full, the text is
    // discarded without a message.
    if (usedAutodialCount(rs) >= kAutodialCapacity) dropUnseenAutodial(rs);
    if (usedAutodialCount(rs) >= kAutodialCapacity) return;
    int n = usedAutodialCount(rs);
    // The new entry goes into the first slot after the used ones and is then counted.
    rs.autodialList[std::size_t(n)] = {int16_t(row),
                                       FixedText<16>(withEndMark(digits, kAutodialMax))};
    rs.autodialCount = int16_t(n + 1);
}

} // namespace vuvaruv
