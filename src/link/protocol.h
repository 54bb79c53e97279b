#pragma once
// The frames of the radio's clone protocol. Both sides use them: the program's engine and
// the virtual radio. The addresses they carry come from the image map.

#include "image/image_map.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vuvaruv::link {

inline constexpr std::array<uint8_t, 7> kHandshakeFrame{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kIdentityRequest = 0x02;
inline constexpr uint8_t kIdentityMark = 0x50; // "P"
inline constexpr std::size_t kIdentityReplySize = kIdentitySize;
inline constexpr uint8_t kBlockRequestMark = 0x52; // "R"
inline constexpr uint8_t kBlockDataMark = 0x57;    // "W"
inline constexpr uint8_t kEndFrame = 0x45;         // "E"
inline constexpr std::size_t kBlockHeaderSize = 4;

inline std::vector<uint8_t> blockRequest(int address, int length) {
    return {kBlockRequestMark, static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
            static_cast<uint8_t>(length)};
}

inline std::vector<uint8_t> blockData(int address, std::span<const uint8_t> data) {
    std::vector<uint8_t> f(kBlockHeaderSize + data.size());
    f[0] = kBlockDataMark;
    f[1] = static_cast<uint8_t>(address >> 8);
    f[2] = static_cast<uint8_t>(address);
    f[3] = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), f.begin() + kBlockHeaderSize);
    return f;
}

inline int frameAddress(std::span<const uint8_t> f) {
    return f[1] << 8 | f[2];
}

// A "W" frame whose size agrees with its length field.
inline bool isWellFormedBlock(std::span<const uint8_t> f) {
    return f.size() >= kBlockHeaderSize && f[0] == kBlockDataMark &&
           f.size() == f[3] + kBlockHeaderSize;
}

} // namespace vuvaruv::link
