// bench-libs: vuvaruv_image vuvaruv_files benchmark::benchmark_main
// Encode and decode of a full document: 128 channels with tones, both messages, all options.
#include "image/memory_image.h"
#include "image/tone_codes.h"
#include "model/defaults.h"

#include <benchmark/benchmark.h>

using namespace vuvaruv;

namespace {

// Fills the working settings with 128 channels carrying tones, lockout, custom CTCSS and scan
// values, plus both embedded messages, so that encode and decode go through a full document.
void fullDocument(AppContext& ctx) {
    RadioSettings& rs = ctx.doc.working;
    applyRecordDefaults(rs);
    ctx.doc.companion = defaultCompanion(ctx.model);
    // For n = 128 the receive value is 40000000 + 1250 × 128 = 40160000 and the transmit value is
    // 40660000; n = 1 gives 40001250 and 40501250.
    for (int n = 128; n >= 1; --n) { // table order opposite to number order
        long long units = 40000000 + 1250LL * n;
        std::string rx = std::to_string(units);
        int p = appendChannel(rs, n, rx, std::to_string(units + 500000));
        ChannelEntry& e = channelAt(rs, p);
        // The modulo wraps the doubled and tripled numbers back into the range of tone choices, so
        // every channel gets a valid choice.
        e.decodeTone = TextToToneCode(toneChoiceText(n * 2 % kToneChoiceCount, 1), 1);
        e.encodeTone = TextToToneCode(toneChoiceText(n * 3 % kToneChoiceCount, 1), 1);
        e.busyLockout = static_cast<int16_t>(n % 4);
        e.customCtcss = static_cast<int16_t>(670 + n * 10);
        e.scanAdd = static_cast<int16_t>(n % 2);
    }
    rs.embeddedMessage1 = textWithNul<32>("Vuvaruv");
    rs.embeddedMessage2 = std::string(32, 'M');
}

void BM_EncodeImage128(benchmark::State& state) {
    AppContext ctx;
    fullDocument(ctx);
    for (auto _ : state) {
        // The image is cleared before each encode, so every iteration starts from the same bytes.
        ClearImage(ctx.image);
        EncodeResult r = EncodeImage(ctx);
        benchmark::DoNotOptimize(r.ok);
        benchmark::DoNotOptimize(ctx.image.data());
    }
}
BENCHMARK(BM_EncodeImage128)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DecodeImage128(benchmark::State& state) {
    AppContext sent;
    fullDocument(sent);
    ClearImage(sent.image);
    // The decode benchmark is only meaningful on an image that encoded, so a failed encode skips
    // it with an error.
    if (!EncodeImage(sent).ok) state.SkipWithError("the document does not encode");
    AppContext ctx;
    // Each iteration decodes the same copied image into ctx, so the work does not change from one
    // iteration to the next.
    ctx.image = sent.image;
    for (auto _ : state) {
        DecodeImage(ctx);
        benchmark::DoNotOptimize(ctx.doc.working.channelCount);
    }
}
BENCHMARK(BM_DecodeImage128)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
