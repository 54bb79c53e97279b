#pragma once
// The two programmable keys, each for a short press and a press held one second.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

#include <array>

namespace vuvaruv {

inline constexpr LanguageText kKeyAssignmTitle = {"", "Key Setting", "键设定"};
inline constexpr int kKeyCount = 4;
// Labels in record order: KeyPf1, KeyPf2, KeyPf1Long, KeyPf2Long.
inline constexpr const char* kKeyLabels[kKeyCount] = {"PF1", "PF2", "PF1_1s", "PF2_1s"};
// The function texts; the lists offer the first ten and store their position.
extern const LanguageText kKeyFunctionTexts[16];
inline constexpr int kKeyFunctionsOffered = 10;
// A key never assigned.
inline constexpr int kKeyUnassigned = 255;

ChoiceList keyChoices(int languageIndex);
int16_t& keyField(RadioSettings& rs, int key); // key 0..3 in record order

// SetShowData: the four lists. A never-assigned key shows "None" and, being a selection of
// the program, is stored as 0. A code with no entry shows its number and stays.
std::array<ListState, kKeyCount> SetShowData(AppContext& ctx);
// Stores the chosen list index (0..9).
void storeKey(AppContext& ctx, int key, int index);

} // namespace vuvaruv
