// fuzz-libs: vuvaruv_image vuvaruv_files
// Decodes an arbitrary memory image as a read does, then encodes the document as a write
// does: nothing may crash, every decoded document must encode, and decoding the new image
// must give the same channels.
#include "image/memory_image.h"
#include "model/defaults.h"

#include <algorithm>
#include <cstdlib>

using namespace vuvaruv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    AppContext ctx;
    applyRecordDefaults(ctx.doc.working);
    ctx.doc.companion = defaultCompanion(ctx.model);
    ClearImage(ctx.image);
    std::copy_n(data, std::min(size, kImageSize), ctx.image.begin());
    DecodeImage(ctx);
    DecodeEmbeddedInfo(ctx);

    AppContext again = ctx;
    ClearImage(again.image);
    if (!EncodeImage(again).ok) std::abort();
    DecodeImage(again);
    const RadioSettings& a = ctx.doc.working;
    const RadioSettings& b = again.doc.working;
    if (a.channelCount != b.channelCount ||
        !std::equal(a.channels.begin(), a.channels.begin() + a.channelCount, b.channels.begin()))
        std::abort();
    return 0;
}
