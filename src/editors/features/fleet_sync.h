#pragma once
// FleetSync data signalling: own fleet and ID, rate and timings, and the fleet list. These
// live in the document only; the radio image carries none of them.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

#include <array>
#include <optional>
#include <span>

namespace vuvaruv {

inline constexpr LanguageText kFleetSyncTitle = {"", "FleetSync", "FleetSync(队列同步)"};
inline constexpr LanguageText kFleetSyncTabs[2] = {{"", "FleetSync", "队列同步"},
                                                   {"", "Fleet List", "队列表"}};
// The third heading is the ID column's; it reads "ID" in both languages.
inline constexpr LanguageText kFleetListHeadings[3] = {
    {"", "No.", "编号"}, {"", "Fleet", "队列"}, {"", "ID", "ID"}};
inline constexpr LanguageText kFleetAll = {"", "All", "所有"};

enum class FleetItem { OwnFleet, OwnId, BaudRate, ModulationDelay, MessageTimer, SideTone };
struct FleetItemInfo {
    FleetItem item;
    const char* control;
    LanguageText caption;
};
std::span<const FleetItemInfo> fleetSyncItems();

inline constexpr int kFleetFirst = 100, kFleetLast = 349; // stored as number - 99
inline constexpr int kIdFirst = 1000, kIdLast = 4999;     // stored as number - 999
inline constexpr int kFleetNone = 255;
inline constexpr int kFleetRows = 8;
inline constexpr int kFleetCellMax = 4;
// The blank entry (no fleet): the own fleet list always begins with it, the own ID list
// while the own fleet is none.
inline constexpr const char* kBlankEntry = " ";

ChoiceList fleetChoices(FleetItem item, int languageIndex);

struct FleetSyncView {
    ListState ownFleet, ownId, baudRate, modulationDelay, messageTimer;
    TickState sideTone;
};
FleetSyncView showFleetSync(AppContext& ctx);
// A pick by index into the list the view showed (blank entries included); the tick box passes 0/1.
// Choosing a fleet while the ID is blank gives the ID 1000; choosing an ID while the fleet is blank
// gives the fleet 100; the blank fleet makes both blank.
void storeFleetItem(AppContext& ctx, FleetItem item, int index);

enum class FleetColumn { Fleet = 1, Id = 2 };
struct FleetRowCells {
    std::string fleet, id;
};
// The grid, rows 1..8: the fleet number, the ID, "All" for 0, or empty.
std::array<FleetRowCells, kFleetRows> fleetListCells(const AppContext& ctx);

// CommitFleetCell: stores the edit box text of one cell of row 1..8. "A" means all, a number
// is held to the column's range; a row whose other cell is empty gets "All" there. An empty
// text deletes the row's entry (the row then shows empty in both cells).
void CommitFleetCell(AppContext& ctx, int row, FleetColumn column, std::string_view text);

// The grid edit box's typing rule: the character that goes in, or nullopt when the key is
// refused. `text` is the box's text, [selStart, selStart + selLength) its selection. A box
// showing "All" takes keys, Backspace and Delete included, only while all of it is selected.
std::optional<char> fleetCellChar(char32_t c, std::string_view text, int selStart, int selLength,
                                  FleetColumn column);

} // namespace vuvaruv
