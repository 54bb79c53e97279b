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
    {1, "40000000", "40000000", "FFFF", "FFFF"},
    {2, "41012500", "41012500", "0108", "0108"},
    {3, "43002500", "43502500", "FFFF", "0112"},
    {5, "44612500", "44612500", "0203", "0203"},
    {31, "45012500", "45512500", "0304", "FFFF"},
    {128, "47990000", "47990000", "0100", "0100"},
};
} // namespace

MemoryImage defaultRadioImage() {
    AppContext ctx;
    resetToDefaults(ctx);
    RadioSettings& rs = ctx.doc.working;
    rs.channelCount = 0;
    for (const SampleChannel& s : kSampleChannels) {
        ChannelEntry& e = rs.channels[static_cast<std::size_t>(rs.channelCount++)];
        e = ChannelEntry{};
        e.number = static_cast<int16_t>(s.number);
        e.entryFlag = 1;
        e.rxFrequency = s.rx;
        e.txFrequency = s.tx;
        e.decodeTone = s.decode;
        e.encodeTone = s.encode;
        e.txPower = 1;
        e.channelSpacing = s.number % 2;
        e.scanAdd = 1;
        e.customCtcss = 885;
    }
    ClearImage(ctx.image);
    EncodeImage(ctx);
    ctx.image[kCapabilityAddress] = 0xFE;
    return ctx.image;
}

} // namespace vuvaruv::link
