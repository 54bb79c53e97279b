#pragma once
// DTMF signalling: encode timings, decode codes and remote stun, and the eight autodial
// numbers. These live in the document only; the radio image carries none of them.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

#include <array>
#include <span>

namespace vuvaruv {

inline constexpr LanguageText kDtmfTitle = {"", "DTMF", "DTMF(双音多频)"};
inline constexpr LanguageText kDtmfTabs[3] = {
    {"", "Encode", "编码"}, {"", "Decode", "解码"}, {"", "Autodial Memory", "自动拨号存储器"}};
inline constexpr LanguageText kDtmfStunGroup = {"", "Stun", "Stun"};
inline constexpr LanguageText kAutodialHeadings[2] = {{"", "No.", "编号"},
                                                      {"", "Autodial Memory", "自动拨号存储器"}};

enum class DtmfItem {
    Speed,
    FirstDigitTime,
    FirstDigitDelay,
    StarHashTone,
    DCodeAssignment,
    SideTone,
    IdCode,
    GroupCode,
    AutoResetTimer,
    CallAlert,
    Transpond,
    ClearToTranspond,
    StunCode,
    StunType,
};
enum class DtmfKind { List, Tick, Text };
struct DtmfItemInfo {
    DtmfItem item;
    const char* control;
    LanguageText caption;
    DtmfKind kind;
    int tab; // 0 encode, 1 decode (the stun group sits on the decode tab)
};
std::span<const DtmfItemInfo> dtmfItems();

inline constexpr std::size_t kIdCodeMax = 10;
inline constexpr std::size_t kStunCodeMax = 10;
inline constexpr std::size_t kAutodialMax = 16;
inline constexpr int kAutodialRows = 8;

ChoiceList dtmfChoices(DtmfItem item, int languageIndex);

struct DtmfView {
    // By DtmfItem; lists fill `list`, tick boxes `tick`, the two codes `text`.
    struct Item {
        DtmfItem item;
        ListState list;
        TickState tick;
        TextState text;
    };
    std::vector<Item> items;
    std::array<std::string, kAutodialRows> autodial; // rows 1..8
    const Item& at(DtmfItem i) const;
};
DtmfView showDtmf(AppContext& ctx);

// A pick in a list (its index) or a tick (0/1).
void storeDtmfItem(AppContext& ctx, DtmfItem item, int value);
// Whether a typed ID code holds the 3 digits a stored code needs.
bool isCompleteIdCode(std::string_view text);
// Leaving the ID code box: 3 or more digits are stored; fewer say "Invalid Data" and
// "000" is stored. Returns what the box shows afterwards.
std::string storeIdCode(AppContext& ctx, std::string_view text);
// Leaving the stun code box: cut to 10, or ended by a NUL when shorter.
void storeStunCode(AppContext& ctx, std::string_view text);
// SetAutodial: commits the text of one autodial row (1..8). An empty text deletes the row's
// entry; a new row's entry is appended.
void SetAutodial(AppContext& ctx, int row, std::string_view text);

} // namespace vuvaruv
