// bench-libs: vuvaruv_channels vuvaruv_files
// Undo and redo of a 128-channel batch apply (median of many runs), and the memory the
// history holds for 1000 steps that each change the whole document.
#include "editors/channels/batch_apply.h"
#include "files/data_file.h"
#include "files/history.h"
#include "median.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace vuvaruv;

namespace {

constexpr double kTargetMs = 1.0;
constexpr double kTargetMb = 20.0;
// An odd count of samples makes the median a single middle sample rather than the mean of two.
constexpr int kRuns = 501;

// Bytes in the allocator's blocks that are in use, in megabytes; the difference between two
// readings is the heap that the code between them keeps.
double heapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int main() {
    AppContext ctx;
    ctx.paths =
        ProgramPaths::inFolder(std::filesystem::temp_directory_path() / "vuvaruv-bench-none");
    resetToDefaults(ctx);
    BatchValues values;
    values.rxStart = "440";
    values.rxStep = "12.5";
    values.txMode = TxMode::Offset;
    values.txOffset = "5";
    values.decodeStep = "1";
    std::mt19937 rng(1);

    DocumentHistory history;
    // The history is started before the apply, so the apply is recorded as a single step that undo
    // can take back.
    history.start(ctx);
    CommandApply(ctx, BatchSettings::defaults(), values, rng);
    history.record(ctx, "MnuBatch");

    using Clock = std::chrono::steady_clock;
    std::vector<double> undoMs, redoMs;
    // Each undo is followed at once by a redo, so every iteration undoes the same 128-channel
    // apply from the same state.
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = Clock::now();
        history.undo(ctx);
        auto t1 = Clock::now();
        history.redo(ctx);
        auto t2 = Clock::now();
        undoMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        redoMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }

    // 1000 steps, each touching every channel and the features.
    const double heapBefore = heapMb();
    // The heap is read before this history is made, so its starting state counts toward the figure
    // as well.
    DocumentHistory full;
    full.start(ctx);
    for (int step = 1; step <= 1000; ++step) {
        // Every entry in the channel array is changed, not only those below the channel count, and
        // the squelch level changes too, so each recorded step differs from the last.
        for (ChannelEntry& e : ctx.doc.working.channels)
            e.customCtcss = static_cast<int16_t>(step);
        ctx.doc.working.options.SquelchLevel = static_cast<int16_t>(step);
        full.record(ctx);
    }
    const double historyMb = heapMb() - heapBefore;

    const double undoMedian = median(undoMs);
    const double redoMedian = median(redoMs);
    std::printf("undo of a 128-channel batch apply: median %.4f ms (target < %.1f ms)\n",
                undoMedian, kTargetMs);
    std::printf("redo of a 128-channel batch apply: median %.4f ms (target < %.1f ms)\n",
                redoMedian, kTargetMs);
    std::printf("history of %zu full-document steps: %.2f MB (target < %.0f MB)\n",
                full.stepCount(), historyMb, kTargetMb);
    std::printf("snapshot size: %zu bytes\n", sizeof(DocumentSnapshot));
    // The exit status is 0 only when undo, redo and history memory all meet their targets.
    const bool met = undoMedian < kTargetMs && redoMedian < kTargetMs && historyMb < kTargetMb;
    return met ? 0 : 1;
}
