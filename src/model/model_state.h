#pragma once
// The model the program serves, its frequency bands and the feature flags.

#include "model/radio_settings.h"

#include <array>
#include <string>
#include <string_view>

namespace vuvaruv {

struct Band {
    int index;
    const char* text;
    double low;  // MHz
    double high; // MHz
};

inline constexpr std::array<Band, 3> kBands{{
    {0, "136 - 174 MHz", 136, 174},
    {1, "200 - 260 MHz", 200, 260},
    {2, "400 - 480 MHz", 400, 480},
}};

inline constexpr const char* kModelName = "VO8105";
inline constexpr const char* kModelCodeText = "Z7350";

// 0 and 1 name their band; every other index names the third.
std::string bandIndexToText(int index);
// An exact match gives its index; anything else 0.
int bandTextToIndex(std::string_view text);

struct ModelState {
    std::string modelName = kModelName;
    std::string modelCodeText = kModelCodeText;
    std::string bandText = kBands[2].text;
    double bandLow = 400;
    double bandHigh = 480;

    // bandLow is the number in the first three characters of bandText, bandHigh the one in
    // the three characters from the seventh.
    void recomputeLimits();
    void setBandIndex(int index);
};

// modelCode <- modelCodeText and one NUL, cut to 5; bandIndex <- index of bandText.
void storeModel(const ModelState& ms, RadioSettings& rs);
// modelCodeText <- modelCode without surrounding spaces; bandText <- text of bandIndex.
void takeModel(ModelState& ms, const RadioSettings& rs);

// The stored 8-digit text of a frequency in MHz ("000.00000" without its point).
std::string frequencyToStoredText(double mhz);

// The five words of Setting.ini. The radio raises them through its capability byte.
struct FeatureFlags {
    int16_t featureFlag1 = 0;
    int16_t featureFlag2 = 0;
    int16_t featureFlag3 = 0;
    int16_t featureFlag4 = 0;
    int16_t featureFlag5 = 0;
    int16_t& at(int n); // n = 1..5
    bool operator==(const FeatureFlags&) const = default;
};
constexpr std::size_t kFeatureFlagsFileSize = 10;

} // namespace vuvaruv
