#pragma once
// What export and import of the channel CSV share: frequencies in 10 Hz units and the tone
// of a channel side as the columns see it.

#include "model/radio_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vuvaruv::csv {

// A frequency in units of 10 Hz (the resolution of the stored text).
using FrequencyUnits = long long;

// The stored 8-digit text; nullopt for "no frequency" or a text that is no number.
std::optional<FrequencyUnits> storedUnits(const FixedText<8>& stored);
std::string storedText(FrequencyUnits units);
// "446.006250": MHz with six decimals.
std::string mhzText(FrequencyUnits units);
// A MHz text; nullopt when it is no number, negative, or finer than 10 Hz.
std::optional<FrequencyUnits> unitsFromMhz(std::string_view text);

enum class ToneKind { None, Ctcss, Dcs };
struct Tone {
    ToneKind kind = ToneKind::None;
    int tenths = 0;   // CTCSS in tenths of a hertz
    std::string code; // DCS: three octal digits
    bool inverted = false;
    bool operator==(const Tone&) const = default;
};

// The tone a stored code stands for; "Define" takes the channel's user-defined tone. A code
// that is no list entry is no tone, as the editors show it.
Tone toneOf(const FixedText<4>& stored, int16_t customCtcss);

// "88.5" for 885.
std::string tenthsText(int tenths);

inline constexpr int kDefinedToneLow = 670;
inline constexpr int kDefinedToneHigh = 2503;

} // namespace vuvaruv::csv
