/*
 * Detects factory test mode from a marker file, and packs and unpacks the radio's 16-byte test
 * data block by the wire width of each value.
 */
#include "link/test_data.h"

#include <algorithm>
#include <filesystem>

namespace vuvaruv::link {

namespace {
// Wire width of each value; 0 = not carried.
constexpr std::array<int, 16> kWidth{1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 0, 0};
} // namespace

bool DetectTestMode(AppContext& ctx) {
    ctx.doc.testValues = {};
    ctx.doc.savedTestValues = {};
    std::error_code ec;
    // A check that fails through ec counts as no marker, leaving test mode off.
    ctx.testMode = std::filesystem::exists(ctx.paths.programDir / kTestModeMarkerFile, ec);
    return ctx.testMode;
}

std::array<uint8_t, 16> packTestBlock(const TestValues& values) {
    std::array<uint8_t, 16> block{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kWidth.size(); ++i) {
        auto v = static_cast<uint16_t>(values.value[i]);
        // Each value is cut to 16 bits first: -1 becomes 0xFFFF, sent as 0xFF 0xFF in a two-byte
        // slot or as 0xFF in a one-byte slot.
        if (kWidth[i] == 2) block[at++] = static_cast<uint8_t>(v >> 8);
        if (kWidth[i] >= 1) block[at++] = static_cast<uint8_t>(v);
    }
    return block;
}

TestValues unpackTestBlock(std::span<const uint8_t, 16> block) {
    TestValues out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < kWidth.size(); ++i) {
        int v = 0;
        for (int k = 0; k < kWidth[i]; ++k)
            v = v * 256 + block[at++];
        // A two-byte 0xFFFF reads back as 65535 and is held at 32767.
        out.value[i] = static_cast<int16_t>(std::min(v, 32767));
    }
    return out;
}

} // namespace vuvaruv::link
