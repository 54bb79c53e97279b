#pragma once
// CTCSS tones and DCS codes: the one 284-entry choice list of the channel editors, the
// four-character code a choice is stored under ("FFFF" none, else group 01 CTCSS, 02 DCS
// normal, 03 DCS inverted and the hexadecimal position in the group), and the user-defined
// CTCSS tone with its BCD form in the memory image.

#include "shell/messages.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

constexpr int kToneChoiceCount = 284;
constexpr int kCtcssToneCount = 50;
constexpr int kDcsCodeCount = 116;
constexpr int kDefinePosition = 51;          // "Define": the channel's user-defined tone
constexpr int kDcsNormalOffset = 51;         // list position of DCS normal code k is offset + k
constexpr int kDcsInvertedOffset = 167;      // likewise for the inverted codes
constexpr int16_t kDefaultCustomCtcss = 885; // 88.5 Hz

inline constexpr const char* kNoTone = "FFFF";
// List position 0: "None" in the interface language.
inline constexpr LanguageText kNoneText = {"", "None", "\xE6\x97\xA0"};

// The list entry at a position 0..283 in the language (UTF-8); "" outside the list.
std::string toneChoiceText(int position, int languageIndex);
std::vector<std::string> toneChoiceList(int languageIndex);

// "None" -> "FFFF", "67.0" -> "0100", "Define" -> "0132", "D017N" -> "0200", "D023I" -> "0301";
// "" -> "". A text that is no list entry stores no tone ("FFFF").
std::string TextToToneCode(std::string_view display, int languageIndex);
// The list entry of a stored code. "FFFF", an unknown group, a position beyond its group or
// a text that is no code show "None".
std::string ToneCodeToText(std::string_view code, int languageIndex);
// The list position of a stored code, 0 (None) for anything that is not a list entry.
int toneCodePosition(std::string_view code);

// An entered user tone as "#0.0" within 67.0 .. 250.3 Hz; not numeric gives the fallback.
std::string FormatDefinedTone(std::string_view text, double fallbackHz);
// Two BCD bytes (hundreds and tens, units and tenths) as tenths of a hertz. A nibble above 9
// gives the default; a tone outside 67.0 .. 250.3 Hz gives 885.
int DecodeBcdTone(uint8_t high, uint8_t low, int defaultTenths);

} // namespace vuvaruv
