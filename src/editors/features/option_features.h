#pragma once
// The option features window's items: captions, choice lists, which field each item edits,
// when it is shown, how a stored value is shown and how a choice is stored.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

enum class OptKind { List, Tick, Code };
enum class OptShown { Yes, No, CompanderFlag, BandNot136 };

struct OptItem {
    int item;            // the number SaveOptFeat takes
    const char* control; // the control's object name
    LanguageText caption;
    OptKind kind;
    OptShown shown;
};

// Every item in window order.
std::span<const OptItem> optFeatureItems();
const OptItem* findOptItem(int item);

inline constexpr LanguageText kOptFeaturesTitle = {"", "Function Setup", "功能设定"};
// Group captions; only the VOX group is shown.
inline constexpr LanguageText kVoxGroupCaption = {"", "VOX Setting", "声控设置"};
inline constexpr LanguageText kModeGroupCaption = {"", "Mode", "模式"};
inline constexpr LanguageText kPttIdGroupCaption = {"", "PTT ID", "PTT ID"};
inline constexpr LanguageText kCallGroupCaption = {"", "Call", "Call"};

// The choices of a list item in the language (call response depends on featureFlag4).
ChoiceList optChoices(const AppContext& ctx, int item);

// What the window shows for one item.
struct OptItemState {
    int item = 0;
    ListState list; // list items
    TickState tick; // tick boxes
    TextState code; // code boxes
};

// ShowOptFeat: the state of every item in window order. Selections the program makes while
// showing (a value outside its list taken as the first choice, "VFO Mode" cleared by a ticked
// "VFO Lock") are stored as the user's would be.
std::vector<OptItemState> ShowOptFeat(AppContext& ctx);

// SaveOptFeat: stores one item. Lists pass the chosen index, tick boxes 0/1. Storing the band
// extension brings every transmit frequency into the limits that now apply.
void SaveOptFeat(AppContext& ctx, int item, int value);
// The two code boxes (items 12 and 13): the text cut or padded with blanks to 16 characters.
void SaveOptFeat(AppContext& ctx, int item, std::string_view code);

// What a code box takes when a key is typed.
inline std::optional<char> optCodeChar(char32_t c) {
    return dtmfCodeChar(c);
}

} // namespace vuvaruv
