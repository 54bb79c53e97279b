#pragma once
// Where the programmable values live in the radio's 4096-byte memory image.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vuvaruv {

struct ImageArea {
    const char* name;
    uint16_t start;
    uint16_t size;
};

namespace image_address {
constexpr uint16_t kChannelSlots = 16;       // channel slots 1..128, 30 to a 512-byte page
constexpr uint16_t kUsedBitmap = 2192;       // one bit per channel 1..128
constexpr uint16_t kScanAddBitmap = 2208;    // one bit per channel 1..128
constexpr uint16_t kOptions = 2224;          // 16 option bytes
constexpr uint16_t kScan = 2240;             // 7 scan bytes
constexpr uint16_t kCompanionOptions = 2247; // 8 companion option bytes
constexpr uint16_t kKeys = 2256;             // 4 key function bytes
constexpr uint16_t kVfoSlot = 2528;          // the VFO entry's slot
constexpr uint16_t kMessage1 = 2576;
constexpr uint16_t kMessage2 = 2608;
constexpr uint16_t kIdentity = 2640;  // 14 identity bytes
constexpr uint16_t kModelCode = 2641; // 5 characters, 0x00 past the text
constexpr uint16_t kBandIndex = 2646;
constexpr uint16_t kEmbeddedInfo = 2688;   // 256 bytes, read by its own transfer
constexpr uint16_t kCapabilityBits = 2688; // the block a write reads back and rewrites
constexpr uint16_t kPasswordBlock = 2736;  // the block asked for to learn the password
constexpr uint16_t kPassword = 2748;       // 4 bytes; 0x00 or 0xFF ends it
constexpr uint16_t kTestData = 3088;       // factory test data block
} // namespace image_address

// Inside a 16-byte channel slot.
namespace slot_offset {
constexpr std::size_t kRxFrequency = 0; // 32-bit big-endian hertz, FF FF FF FF = none
constexpr std::size_t kTxFrequency = 4;
constexpr std::size_t kDecodeTone = 8; // the stored code as two hexadecimal bytes
constexpr std::size_t kEncodeTone = 10;
constexpr std::size_t kFlags = 12;
constexpr std::size_t kCtcssLow = 13;  // user tone, units and tenths, BCD
constexpr std::size_t kCtcssHigh = 14; // user tone, hundreds and tens, BCD
} // namespace slot_offset

constexpr std::size_t kSlotSize = 16;
constexpr std::size_t kBitmapSize = 16;
constexpr std::size_t kMessageSize = 32;
constexpr std::size_t kModelCodeSize = 5;
constexpr std::size_t kIdentitySize = 14;
constexpr std::size_t kPasswordSize = 4;
constexpr std::size_t kEmbeddedInfoSize = 256;
constexpr std::size_t kCapabilityBlockSize = 16;
constexpr std::size_t kTestDataSize = 16;
constexpr int kSlotsPerPage = 30;

// The blocks a transfer moves: [start, end) in steps of blockSize.
struct BlockRange {
    uint16_t start;
    uint16_t end;
    uint16_t blockSize;
};
namespace transfer_blocks {
// A read copies the whole image.
constexpr BlockRange kRead{0, 4096, 64};
// A write stops after the identity block; what lies above belongs to the radio.
constexpr BlockRange kWrite{0, image_address::kIdentity + 16, 16};
constexpr BlockRange kEmbeddedInfo{image_address::kEmbeddedInfo,
                                   image_address::kEmbeddedInfo + kEmbeddedInfoSize, 16};
} // namespace transfer_blocks

// clang-format off
inline constexpr std::array<ImageArea, 13> kAreaMap = {{
    {"channel slots 1-128",        image_address::kChannelSlots,     2176},
    {"channel-used bitmap",        image_address::kUsedBitmap,       kBitmapSize},
    {"scan-add bitmap",            image_address::kScanAddBitmap,    kBitmapSize},
    {"option features",            image_address::kOptions,          16},
    {"scan settings",              image_address::kScan,             7},
    {"companion options",          image_address::kCompanionOptions, 8},
    {"key functions",              image_address::kKeys,             4},
    {"VFO slot",                   image_address::kVfoSlot,          kSlotSize},
    {"embedded message 1",         image_address::kMessage1,         kMessageSize},
    {"embedded message 2",         image_address::kMessage2,         kMessageSize},
    {"identity",                   image_address::kIdentity,         kIdentitySize},
    {"embedded information",       image_address::kEmbeddedInfo,     kEmbeddedInfoSize},
    {"factory test data",          image_address::kTestData,         kTestDataSize},
}};
// clang-format on

// Channels are packed 30 to a 512-byte page of 32 slots; the first and the last slot of each
// page carry no channel. Number 0 is the VFO entry.
constexpr uint16_t channelSlotAddress(int number) {
    if (number == 0) return image_address::kVfoSlot;
    int i = number - 1;
    return static_cast<uint16_t>((i / kSlotsPerPage * 32 + 1 + i % kSlotsPerPage) * kSlotSize);
}

// The byte and the bit of channel n (1..128) in a bitmap starting at `bitmap`.
constexpr uint16_t bitmapByte(uint16_t bitmap, int number) {
    return static_cast<uint16_t>(bitmap + (number - 1) / 8);
}
constexpr uint8_t bitmapMask(int number) {
    return static_cast<uint8_t>(1u << ((number - 1) % 8));
}

} // namespace vuvaruv
