/*
 * Builds the memory image a virtual radio starts from. A context reset to defaults gets the sample
 * channels as its working settings, and EncodeImage turns them into image bytes. A few capability
 * and embedded information bytes are then written straight into the image; coming after encoding,
 * they are the final bytes at those addresses.
 */
#include "files/data_file.h"
#include "image/memory_image.h"
#include "link/protocol.h"
#include "link/virtual_radio.h"

namespace vuvaruv::link {

namespace {
struct SampleChannel {
    int number;
    const char* rx;
    const char* tx;
    const char* decode;
    const char* encode;
};
// A few UHF channels, some with CTCSS or DCS tones.
constexpr SampleChannel kSampleChannels[] = {
    {1, "40000000", "40000000", "FFFF", "FFFF"},  {2, "41012500", "41012500", "0108", "0108"},
    {3, "43002500", "43502500", "FFFF", "0112"},  {5, "44612500", "44612500", "0203", "0203"},
    {31, "45012500", "45512500", "0304", "FFFF"}, {128, "47990000", "47990000", "0100", "0100"},
};
// What the radio's embedded information area says about it, by offset into the area.
struct InfoText {
    int offset;
    const char* text;
};
constexpr InfoText kInfoTexts[] = {
    {1, "Z7350"},       {8, "0595"},         {16, "2026120600000001"}, {32, "2026-12-06"},
    {48, "12-1-E-1"},   {56, "001A"},        {64, "2026-12-06"},       {80, "D-0001"},
    {96, "2026-12-07"}, {112, "2026-12-08"}, {128, "Counter 3"},
};
constexpr int kInfoBandCode = 6;
} // namespace

MemoryImage defaultRadioImage() {
    AppContext ctx;
    resetToDefaults(ctx);
    RadioSettings& rs = ctx.doc.working;
    // Counting from 0 puts the samples at indices 0 to 5, whatever the defaults held, and leaves
    // channelCount at 6.
    rs.channelCount = 0;
    for (const SampleChannel& s : kSampleChannels) {
        ChannelEntry& e = rs.channels[static_cast<std::size_t>(rs.channelCount++)];
        // Cleared first, so no field of a default channel survives in a sample.
        e = ChannelEntry{};
        e.number = static_cast<int16_t>(s.number);
        e.entryFlag = 1;
        e.rxFrequency = s.rx;
        e.txFrequency = s.tx;
        e.decodeTone = s.decode;
        e.encodeTone = s.encode;
        e.txPower = 1;
        // Odd channel numbers get 1 and even ones 0: channel 31 gives 1, channel 128 gives 0.
        e.channelSpacing = s.number % 2;
        e.scanAdd = 1;
        e.customCtcss = 885;
    }
    ClearImage(ctx.image);
    EncodeImage(ctx);
    ctx.image[image_address::kCapabilityBits] = 0xFE;
    ctx.image[image_address::kEmbeddedInfo + kInfoBandCode] = 2;
    // Each text is copied byte by byte from its offset, without its terminator: a five-character
    // text at offset 1 fills offsets 1 to 5 of the area.
    for (const InfoText& t : kInfoTexts)
        for (std::size_t i = 0; t.text[i]; ++i)
            ctx.image[static_cast<std::size_t>(image_address::kEmbeddedInfo + t.offset) + i] =
                static_cast<uint8_t>(t.text[i]);
    return ctx.image;
}

} // namespace vuvaruv::link
