#pragma once
// Factory test mode and the test data block the radio keeps (image_address::kTestData).

#include "shell/app_context.h"

#include <array>

namespace vuvaruv::link {

inline constexpr const char* kTestModeMarkerFile = "TestData.ini";

// Start-up: both copies of the test values zero; factory test mode is on for the whole run
// when the marker file exists in the program folder.
bool DetectTestMode(AppContext& ctx);

// The 16 bytes on the wire: values 0-4 one byte each, 5 high then low, 6 and 7, 8 high then
// low, 9-13; values 14 and 15 are not carried.
std::array<uint8_t, 16> packTestBlock(const TestValues& values);
// The reverse; 14 and 15 become 0. A two-byte value past the 16-bit range is held at 32767.
TestValues unpackTestBlock(std::span<const uint8_t, 16> block);

} // namespace vuvaruv::link
