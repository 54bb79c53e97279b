// fuzz-libs: vuvaruv_exchange
// Imports arbitrary bytes as a channel CSV file, applies what was taken and exports the
// result: nothing may crash, every taken channel lies within the band, and the export of
// the imported table reads back without a reported row.
#include "exchange/channel_csv.h"

#include <cstdlib>
#include <string_view>

using namespace vuvaruv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AppContext ctx;
    ImportResult result = importChannelsCsv(text, ctx);
    for (const ImportedChannel& c : result.channels)
        if (c.entry.number < 1 || c.entry.number > kChannelCapacity) std::abort();
    previewImport(ctx, result, ImportMode::Replace);
    applyImport(ctx, result, ImportMode::Replace);

    ChannelExport exported = exportChannelsCsv(ctx.doc.working);
    if (!exported.unreadable.empty()) std::abort();
    AppContext again;
    if (!importChannelsCsv(exported.text, again).reported.empty()) std::abort();
    return 0;
}
