// bench-libs: vuvaruv_channels vuvaruv_files benchmark::benchmark_main
// A 128-channel batch apply: receive stepping, transmit offset, stepped tones and fixed values.
#include "editors/channels/batch_apply.h"
#include "files/data_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace vuvaruv;

static void BM_BatchApply128(benchmark::State& state) {
    AppContext ctx;
    // The program paths point at a folder under the system temp directory before resetToDefaults
    // runs, so the context does not use the default program paths.
    ctx.paths =
        ProgramPaths::inFolder(std::filesystem::temp_directory_path() / "vuvaruv-bench-none");
    resetToDefaults(ctx);
    BatchSettings settings = BatchSettings::defaults();
    settings.item[BatchSettings::kUserTone] = 1;
    BatchValues v;
    v.rxStart = "440";
    v.rxStep = "12.5";
    v.txMode = TxMode::Offset;
    v.txOffset = "5";
    v.offsetDirection = StepDirection::Down;
    v.decodeStep = "1";
    v.encodeSameAsDecode = true;
    v.busyLockout = 2;
    v.userTone = "123.0";
    // A fixed seed makes every run of the benchmark draw the same numbers, though the generator
    // carries on from one iteration to the next.
    std::mt19937 rng(1);
    for (auto _ : state) {
        // Zeroing the count makes each iteration apply to an empty table, so each one does the
        // same work instead of building on the last.
        ctx.doc.working.channelCount = 0;
        CommandApply(ctx, settings, v, rng);
        // Reading channel 128's transmit frequency keeps the apply's result in use, so the loop
        // body cannot be dropped.
        benchmark::DoNotOptimize(ctx.doc.working.channels[127].txFrequency);
    }
}
BENCHMARK(BM_BatchApply128)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
