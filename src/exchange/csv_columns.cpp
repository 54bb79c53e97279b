/*
 * Converts between the channel CSV's texts and stored values: the 8-digit frequency text, counts
 * of 10 Hz units, six-decimal MHz text and stored tone codes. The functions keep no state, and the
 * parsers give nullopt for text they reject.
 */
#include "exchange/csv_columns.h"

#include "image/number_text.h"
#include "image/tone_codes.h"

#include <cmath>

namespace vuvaruv::csv {

std::optional<FrequencyUnits> storedUnits(const FixedText<8>& stored) {
    std::string digits = stored.trimmed();
    // The text must be exactly eight digits after trimming: "44600625" gives 44600625 units.
    if (digits.size() != 8) return std::nullopt;
    FrequencyUnits units = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        units = units * 10 + (c - '0');
    }
    return units;
}

std::string storedText(FrequencyUnits units) {
    std::string s = std::to_string(units);
    return std::string(s.size() < 8 ? 8 - s.size() : 0, '0') + s;
}

std::string mhzText(FrequencyUnits units) {
    std::string fraction = std::to_string(units % 100000);
    // 44600625 gives "446", then ".00625" with the remainder padded to five digits, then the
    // trailing "0": "446.006250".
    return std::to_string(units / 100000) + "." + std::string(5 - fraction.size(), '0') + fraction +
           "0";
}

std::optional<FrequencyUnits> unitsFromMhz(std::string_view text) {
    auto mhz = numberFromText(text);
    if (!mhz || *mhz < 0 || *mhz >= 1000) return std::nullopt;
    double scaled = *mhz * 100000.0;
    auto units = std::llround(scaled);
    // The tolerance absorbs binary rounding but rejects finer input: 446.000001 scales to
    // 44600000.1, which is 0.1 off, so the result is nullopt.
    if (std::abs(scaled - static_cast<double>(units)) > 1e-3) return std::nullopt;
    return units;
}

Tone toneOf(const FixedText<4>& stored, int16_t customCtcss) {
    int position = toneCodePosition(stored.trimmed());
    Tone tone;
    if (position <= 0) return tone;
    if (position == kDefinePosition) {
        tone.kind = ToneKind::Ctcss;
        tone.tenths = customCtcss;
        return tone;
    }
    std::string entry = toneChoiceText(position, 1);
    // Positions up to kCtcssToneCount are CTCSS, with the entry text read as tenths ("88.5" gives
    // 885). Later positions are DCS.
    if (position <= kCtcssToneCount) {
        tone.kind = ToneKind::Ctcss;
        tone.tenths = static_cast<int>(std::lround(numberFromText(entry).value_or(0) * 10));
        return tone;
    }
    // "D023N" / "D023I"
    tone.kind = ToneKind::Dcs;
    tone.code = entry.substr(1, 3);
    tone.inverted = position > kDcsInvertedOffset;
    return tone;
}

std::string tenthsText(int tenths) {
    return formatFixed(tenths / 10.0, 1, 1);
}

} // namespace vuvaruv::csv
