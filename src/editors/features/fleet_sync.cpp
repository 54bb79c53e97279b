/*
 * Turns the document's FleetSync settings and fleet list into list, tick and grid states for the
 * window, and stores the window's picks and typed cells back into ctx.doc.working. Numbers are
 * stored with an offset: a fleet 100..349 as 1..250 and an ID 1000..4999 as 1..4000, with 0
 * meaning all and kFleetNone meaning no fleet. storeFleetItem rebuilds the view with
 * showFleetSync, so an index means the entry the window showed. The fleet list holds entries of
 * row, fleet and ID. For each row 1..8, only the first entry naming it is shown and changed.
 */
#include "editors/features/fleet_sync.h"

#include <algorithm>

namespace vuvaruv {
namespace {

constexpr FleetItemInfo kItems[] = {
    {FleetItem::OwnFleet, "cboOwnFleet", {"", "Fleet(Own)", "队列（自身）"}},
    {FleetItem::OwnId, "cboOwnId", {"", "ID(Own)", "ID（自身）"}},
    {FleetItem::BaudRate, "cboBaudRate", {"", "FleetSync Baud Rate[bps]", "队列同步波特率[bps]"}},
    {FleetItem::ModulationDelay,
     "cboModulationDelay",
     {"", "Data TX Modulation Delay Time[ms]", "数据发射调制延迟时间[毫秒]"}},
    {FleetItem::MessageTimer,
     "cboMessageTimer",
     {"", "Message Mode Timer[s]", "信息模式定时器[秒]"}},
    {FleetItem::SideTone, "chkPttIdSideTone", {"", "PTT ID Side Tone", "PTT ID 侧音"}},
};
constexpr LanguageText kOff = {"", "Off", "关"};

bool isNumber(std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits build up in a long, and the loop stops once the value passes 1,000,000, so a long run of
// digits cannot overflow. For example, "99999999" stops at 9999999, which the caller then clamps
// to the column's range.
int numberOf(std::string_view t) {
    long v = 0;
    for (char c : t) {
        v = v * 10 + (c - '0');
        if (v > 1000000) break;
    }
    return int(v);
}

// A stored 0 shows as "All" in the window's language, and kFleetNone shows as empty. Any other
// value gets the column's offset back, so fleet 1 shows "100" and ID 4000 shows "4999".
std::string cellText(int stored, FleetColumn col, int lang) {
    if (stored == 0) return text(kFleetAll, lang);
    if (stored == kFleetNone) return "";
    return std::to_string(stored + (col == FleetColumn::Fleet ? 99 : 999));
}

// The stored value of a cell's text: "All" (and "A") 0, a number its offset value.
int storedOfCell(std::string_view t, FleetColumn col, int lang) {
    // Empty text is not a number either, so it also stores as 0.
    if (!isNumber(t) || t == text(kFleetAll, lang)) return 0;
    return numberOf(t) - (col == FleetColumn::Fleet ? 99 : 999);
}

// The position is 1-based. Each later entry moves down one place, keeping its order, and the count
// drops by one. The slot past the new count is not cleared.
void deleteFleetEntryAt(RadioSettings& rs, int position) {
    int n = usedFleetListCount(rs);
    for (int p = position; p < n; ++p)
        rs.fleetList[std::size_t(p - 1)] = rs.fleetList[std::size_t(p)];
    rs.fleetListCount = int16_t(n - 1);
}

// Entries the grid never shows (a row outside 1..8, or one an earlier entry names) are
// dropped when room is needed.
void dropUnseenFleetEntries(RadioSettings& rs) {
    int n = usedFleetListCount(rs);
    // `seen` is indexed by the row itself, so slot 0 stays unused. The kept entries are packed in
    // place in their original order; this works because `kept` never runs ahead of `p`.
    std::array<bool, kFleetRows + 1> seen{};
    int kept = 0;
    for (int p = 0; p < n; ++p) {
        const FleetListEntry& e = rs.fleetList[std::size_t(p)];
        if (e.row < 1 || e.row > kFleetRows || seen[std::size_t(e.row)]) continue;
        seen[std::size_t(e.row)] = true;
        rs.fleetList[std::size_t(kept++)] = e;
    }
    rs.fleetListCount = int16_t(kept);
}

ChoiceList withBlank(ChoiceList l, int blankStored) {
    l.insert(l.begin(), Choice{kBlankEntry, blankStored});
    return l;
}

} // namespace

std::span<const FleetItemInfo> fleetSyncItems() {
    return kItems;
}

// The baud rate stores 0 for 1200 and 1 for 2400. The message timer list puts Off (stored 0)
// before 1..300. SideTone and any other item get an empty list.
ChoiceList fleetChoices(FleetItem item, int lang) {
    switch (item) {
    case FleetItem::OwnFleet:
        return numberChoices(kFleetFirst, kFleetLast, 1, 99);
    case FleetItem::OwnId:
        return numberChoices(kIdFirst, kIdLast, 1, 999);
    case FleetItem::BaudRate:
        return {{"1200", 0}, {"2400", 1}};
    case FleetItem::ModulationDelay:
        return numberChoices(0, 6000);
    case FleetItem::MessageTimer: {
        ChoiceList l{{text(kOff, lang), 0}};
        ChoiceList n = numberChoices(1, 300);
        l.insert(l.end(), n.begin(), n.end());
        return l;
    }
    default:
        return {};
    }
}

FleetSyncView showFleetSync(AppContext& ctx) {
    const FleetSyncSettings& f = ctx.doc.working.fleetSync;
    const int lang = ctx.languageIndex;
    FleetSyncView v;
    // With no own fleet, both lists begin with the blank entry. The fleet list shows its blank
    // (stored kFleetNone), and the ID list is forced onto its blank at index 0 (stored 0),
    // whatever OwnId holds.
    if (f.OwnFleet == kFleetNone) {
        v.ownFleet = listShowing(withBlank(fleetChoices(FleetItem::OwnFleet, lang), kFleetNone),
                                 kFleetNone, "");
        v.ownId = listShowing(withBlank(fleetChoices(FleetItem::OwnId, lang), 0), 0, "");
        v.ownId.index = 0;
        v.ownId.placeholder.clear();
    } else {
        // The blank entry stays on offer, so that a fleet once set can be set back to none.
        v.ownFleet = listShowing(withBlank(fleetChoices(FleetItem::OwnFleet, lang), kFleetNone),
                                 f.OwnFleet, std::to_string(f.OwnFleet + 99));
        // With a fleet set, the ID list has no blank, so the ID cannot be cleared on its own; only
        // the blank fleet clears both.
        v.ownId = listShowing(fleetChoices(FleetItem::OwnId, lang), f.OwnId,
                              std::to_string(f.OwnId + 999));
    }
    v.baudRate = listShowing(fleetChoices(FleetItem::BaudRate, lang), f.FleetSyncBaudRate,
                             std::to_string(f.FleetSyncBaudRate));
    v.modulationDelay =
        listShowing(fleetChoices(FleetItem::ModulationDelay, lang), f.DataTxModulationDelay,
                    std::to_string(f.DataTxModulationDelay));
    v.messageTimer = listShowing(fleetChoices(FleetItem::MessageTimer, lang), f.MessageModeTimer,
                                 std::to_string(f.MessageModeTimer));
    // Any nonzero stored value shows as ticked.
    v.sideTone.ticked = f.PttIdSideTone != 0;
    return v;
}

// The view is rebuilt from the current document, so `index` points into the same list the window
// last showed, blank entries included; an index outside that list is ignored. For example, with no
// fleet set, index 0 of the fleet list is the blank.
void storeFleetItem(AppContext& ctx, FleetItem item, int index) {
    FleetSyncSettings& f = ctx.doc.working.fleetSync;
    if (item == FleetItem::SideTone) {
        f.PttIdSideTone = index != 0 ? 1 : 0;
        return;
    }
    FleetSyncView v = showFleetSync(ctx);
    const ListState* l = nullptr;
    switch (item) {
    case FleetItem::OwnFleet:
        l = &v.ownFleet;
        break;
    case FleetItem::OwnId:
        l = &v.ownId;
        break;
    case FleetItem::BaudRate:
        l = &v.baudRate;
        break;
    case FleetItem::ModulationDelay:
        l = &v.modulationDelay;
        break;
    case FleetItem::MessageTimer:
        l = &v.messageTimer;
        break;
    default:
        return;
    }
    if (index < 0 || index >= int(l->choices.size())) return;
    const Choice& c = l->choices[std::size_t(index)];
    // A blank is recognised by its text rather than its stored value, because the fleet blank
    // stores kFleetNone while the ID blank stores 0.
    const bool blank = c.text == kBlankEntry;
    switch (item) {
    case FleetItem::OwnFleet:
        if (blank) {
            f.OwnFleet = kFleetNone;
            f.OwnId = 0;
        } else {
            if (f.OwnFleet == kFleetNone) f.OwnId = 1; // the ID list's first number, 1000
            f.OwnFleet = int16_t(c.stored);
        }
        return;
    case FleetItem::OwnId:
        if (blank) {
            f.OwnId = 0;
        } else {
            if (f.OwnFleet == kFleetNone) f.OwnFleet = 1; // the fleet list's first number, 100
            f.OwnId = c.stored;
        }
        return;
    case FleetItem::BaudRate:
        f.FleetSyncBaudRate = int16_t(c.stored);
        return;
    case FleetItem::ModulationDelay:
        f.DataTxModulationDelay = c.stored;
        return;
    case FleetItem::MessageTimer:
        f.MessageModeTimer = c.stored;
        return;
    default:
        return;
    }
}

std::array<FleetRowCells, kFleetRows> fleetListCells(const AppContext& ctx) {
    const RadioSettings& rs = ctx.doc.working;
    std::array<FleetRowCells, kFleetRows> cells;
    std::array<bool, kFleetRows> written{};
    // Positions run 1-based over the used entries. A row with no entry keeps two empty strings.
    for (int p = 1; p <= usedFleetListCount(rs); ++p) {
        const FleetListEntry& e = rs.fleetList[std::size_t(p - 1)];
        // The first entry naming a row is the one commits change; later ones stay unseen.
        if (e.row < 1 || e.row > kFleetRows || written[std::size_t(e.row - 1)]) continue;
        written[std::size_t(e.row - 1)] = true;
        cells[std::size_t(e.row - 1)] = {cellText(e.fleet, FleetColumn::Fleet, ctx.languageIndex),
                                         cellText(e.id, FleetColumn::Id, ctx.languageIndex)};
    }
    return cells;
}

void CommitFleetCell(AppContext& ctx, int row, FleetColumn column, std::string_view typed) {
    if (row < 1 || row > kFleetRows) return;
    const int lang = ctx.languageIndex;
    RadioSettings& rs = ctx.doc.working;
    const std::string all = text(kFleetAll, lang);
    // Every entry naming the row is removed, not just the first. The lookup is repeated after each
    // delete because deleting shifts the positions.
    if (typed.empty()) {
        for (int p = findFleetListEntry(rs, row); p > 0; p = findFleetListEntry(rs, row))
            deleteFleetEntryAt(rs, p);
        return;
    }
    std::string cell(typed);
    // "A" becomes the "All" text, and digits are clamped to the column's range: "50" in the Fleet
    // column becomes "100", and "7000" in the ID column becomes "4999". Any other text is kept as
    // it is and stores as 0.
    if (typed == "A") {
        cell = all;
    } else if (isNumber(typed)) {
        const bool fleet = column == FleetColumn::Fleet;
        cell = std::to_string(std::clamp(numberOf(typed), fleet ? kFleetFirst : kIdFirst,
                                         fleet ? kFleetLast : kIdLast));
    }
    // The row's cells come from the document, so the cell not being edited keeps its value; an
    // empty partner becomes All. For example, typing "120" into an empty row stores fleet 21 and
    // ID 0.
    FleetRowCells cells = fleetListCells(ctx)[std::size_t(row - 1)];
    std::string& mine = column == FleetColumn::Fleet ? cells.fleet : cells.id;
    std::string& partner = column == FleetColumn::Fleet ? cells.id : cells.fleet;
    mine = cell;
    if (partner.empty()) partner = all;
    const int16_t fleet = int16_t(storedOfCell(cells.fleet, FleetColumn::Fleet, lang));
    const int32_t id = storedOfCell(cells.id, FleetColumn::Id, lang);
    // If the row already has an entry, the first one (the one the grid shows) is changed in place.
    if (int p = findFleetListEntry(rs, row); p > 0) {
        rs.fleetList[std::size_t(p - 1)].fleet = fleet;
        rs.fleetList[std::size_t(p - 1)].id = id;
        return;
    }
    // When the list is full, entries the grid cannot show are dropped first. If the list is still
    // full, the edit is not stored.
    if (usedFleetListCount(rs) >= kFleetListCapacity) dropUnseenFleetEntries(rs);
    if (usedFleetListCount(rs) >= kFleetListCapacity) return;
    int n = usedFleetListCount(rs);
    rs.fleetList[std::size_t(n)] = {int16_t(row), fleet, id};
    rs.fleetListCount = int16_t(n + 1);
}

std::optional<char> fleetCellChar(char32_t c, std::string_view text, int selStart, int selLength,
                                  FleetColumn column) {
    if (c > 127) return std::nullopt;
    // With no selection the caller passes a selLength of 0, so `allSelected` then holds only for
    // an empty box.
    const bool allSelected = selStart == 0 && selLength == int(text.size());
    if (c < 32 || c == 127) {
        // A shown "All" is replaced as a whole or not at all: erasing part of it would leave
        // a text that is neither a number nor "All".
        const bool erases = c == '\b' || c == 127;
        if (erases && (text == "All" || text == "所有") && !allSelected) return std::nullopt;
        // The other control characters edit the box and pass.
        return char(c);
    }
    char ch = char(c);
    // A lower-case a counts as A, and only digits and A are accepted.
    if (ch == 'a') ch = 'A';
    if (!((ch >= '0' && ch <= '9') || ch == 'A')) return std::nullopt;
    // While the box shows All or a lone A, a key is taken only if it replaces the whole text.
    if (text == "All" || text == "A" || text == "所有")
        return allSelected ? std::optional<char>(ch) : std::nullopt;
    if (isNumber(text)) {
        if (ch == 'A') return std::nullopt;
        // A digit is refused if the text would grow past 3 characters (fleet) or 4 (ID), counting
        // the selection as replaced. For example, "349" with nothing selected gives 3 - 0 + 1 = 4,
        // which is over 3 and refused; with two characters selected it gives 3 - 2 + 1 = 2, which
        // passes. An empty box is not a number, so any digit or A can start a cell.
        const int limit = column == FleetColumn::Fleet ? 3 : 4;
        if (ch != 'A' && int(text.size()) - selLength + 1 > limit) return std::nullopt;
    }
    return ch;
}

} // namespace vuvaruv
