// bench-libs: vuvaruv_channels_gui vuvaruv_files benchmark::benchmark
// A full refresh of the channel table (every one of its 129 rows) with 128 channels, painted
// by its view as the window shows it.
#include "editors/channels/batch_apply.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_table_window.h"
#include "files/data_file.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

using namespace vuvaruv;

static void BM_ShowAllRows128(benchmark::State& state) {
    AppContext ctx;
    ctx.paths =
        ProgramPaths::inFolder(std::filesystem::temp_directory_path() / "vuvaruv-bench-none");
    resetToDefaults(ctx);
    BatchValues v;
    v.rxStart = "440";
    v.rxStep = "12.5";
    v.decodeStep = "1";
    std::mt19937 rng(1);
    CommandApply(ctx, BatchSettings::defaults(), v, rng);
    ChannelTableWindow table(ctx);
    table.show();
    QWidget* rows = table.channelGrid()->viewport();
    for (auto _ : state) {
        table.showAllRows();
        rows->repaint();
    }
}
BENCHMARK(BM_ShowAllRows128)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
