/*
 * Maps band indexes to band texts and MHz limits, and moves the model code and band between
 * ModelState and the record. It also turns MHz into the record's frequency text. Limits are parsed
 * from the band text itself, so any change to bandText needs recomputeLimits after it.
 */
#include "model/model_state.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace vuvaruv {
namespace {

double leadingNumber(std::string_view s) {
    double v = 0;
    // Leading spaces are allowed the way a BASIC Val() allows them.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    // from_chars reads the number at the front and leaves v at 0 when none is there.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace

std::string bandIndexToText(int index) {
    if (index == 0 || index == 1) return kBands[static_cast<std::size_t>(index)].text;
    return kBands[2].text;
}

int bandTextToIndex(std::string_view text) {
    for (const Band& b : kBands)
        if (text == b.text) return b.index;
    return 0;
}

void ModelState::recomputeLimits() {
    std::string_view t = bandText;
    bandLow = leadingNumber(t.substr(0, std::min<std::size_t>(3, t.size())));
    // For "400 - 480 MHz", characters 0-2 give 400 and 6-8 give 480; a text of 6 characters or
    // fewer gives bandHigh 0.
    bandHigh = t.size() > 6 ? leadingNumber(t.substr(6, 3)) : 0;
}

void ModelState::setBandIndex(int index) {
    bandText = bandIndexToText(index);
    recomputeLimits();
}

void storeModel(const ModelState& ms, RadioSettings& rs) {
    std::string code = ms.modelCodeText;
    // A 5-character code loses the NUL to the cut; a shorter one such as "AB" is stored as "AB", a
    // NUL, then spaces.
    code.push_back('\0');
    rs.modelCode = code.substr(0, 5);
    rs.bandIndex = static_cast<int16_t>(bandTextToIndex(ms.bandText));
}

void takeModel(ModelState& ms, const RadioSettings& rs) {
    std::string code = rs.modelCode.raw();
    auto first = code.find_first_not_of(' ');
    auto last = code.find_last_not_of(' ');
    ms.modelCodeText = first == std::string::npos ? "" : code.substr(first, last - first + 1);
    ms.setBandIndex(rs.bandIndex);
}

std::string frequencyToStoredText(double mhz) {
    // 10 Hz resolution: the stored text is the frequency in units of 10 Hz, 8 digits.
    long long units = std::llround(mhz * 100000.0);
    if (units < 0) units = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", units);
    return std::string(buf).substr(0, 8);
}

int16_t& FeatureFlags::at(int n) {
    switch (n) {
    case 1:
        return featureFlag1;
    case 2:
        return featureFlag2;
    case 3:
        return featureFlag3;
    case 4:
        return featureFlag4;
    case 5:
        return featureFlag5;
    }
    throw std::out_of_range("feature flag number");
}

} // namespace vuvaruv
