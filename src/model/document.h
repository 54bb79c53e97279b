#pragma once
// The one document of a run: working and saved copies of the record, the companion
// record and the factory test values.

#include "model/radio_settings.h"

#include <array>
#include <string>

namespace vuvaruv {

struct TestValues {
    std::array<int16_t, 16> value{};
    bool operator==(const TestValues&) const = default;
};

struct Document {
    RadioSettings working;
    RadioSettings saved;
    CompanionRecord companion;
    CompanionRecord savedCompanion;
    TestValues testValues;
    TestValues savedTestValues;
    bool untitled = true;
    std::string documentPath = "new.dat";
};

} // namespace vuvaruv
