// bench-libs:
// Start-up of the program vuvaruv until its main window has appeared (the first paint of the
// window is done), and its peak memory. Runs the real program (build/bin/vuvaruv) as a child,
// repeatedly, on the offscreen platform unless a display is set, taking turns with a bare Qt
// main window (bare_window), which says "shown" at the same moment, so that both medians come
// from the same machine load. Two more yardsticks run in the same turns: the bare window with
// one line of text in its status bar shows what reading the system's fonts and drawing text
// adds to any window (the bare window draws no text, so it never reads them before it is
// shown), and the bare window showing vuvaruv's first sight from plain Qt widgets with nothing
// behind them is the least any program showing that window takes.
// Usage: bench_app_startup [runs] [program] (another build of vuvaruv, to compare two builds)
#include "median.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kTargetMs = 300;
// The program's window may take this many times the bare window's start.
constexpr double kTargetRatio = 1.5;
constexpr double kTargetMb = 80;

struct Run {
    double ms = 0;
    double peakMb = 0;
    bool ok = false;
};

Run runOnce(const std::string& program, const char* argument = nullptr) {
    Run r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return r;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string seen;
    char buf[256];
    ssize_t n;
    while (seen.find("shown") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
        seen.append(buf, static_cast<std::size_t>(n));
    const auto shown = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.ok = seen.find("shown") != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.ms = std::chrono::duration<double, std::milli>(shown - start).count();
    r.peakMb = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    return r;
}

struct ScratchFolder {
    char path[32] = "/tmp/vuvaruv-bench-XXXXXX";
    bool made = false;
    ~ScratchFolder() {
        std::error_code ignored;
        if (made) std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string program =
        argc > 2 ? std::string(argv[2]) : std::string(VUVARUV_PROGRAM_DIR) + "/vuvaruv";
    const std::string bare = std::string(VUVARUV_BENCH_DIR) + "/bare_window";
    for (const std::string& p : {program, bare})
        if (access(p.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_app_startup: %s is not built\n", p.c_str());
            return 1;
        }
    setenv("VUVARUV_QUIT_WHEN_SHOWN", "1", 1);
    // The program keeps its window placement when it ends: in a scratch folder, so that the
    // runs start alike and leave the user's own settings as they were.
    ScratchFolder scratch;
    scratch.made = mkdtemp(scratch.path) != nullptr;
    if (!scratch.made) {
        std::perror("bench_app_startup: scratch folder");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", scratch.path, 1);
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY") && !getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    runOnce(program); // warms the file cache
    runOnce(bare);
    std::vector<double> ms, mb, bareMs, textMs, sightMs;
    for (int i = 0; i < runs; ++i) {
        Run r = runOnce(program);
        Run b = runOnce(bare);
        Run t = runOnce(bare, "--text");
        Run f = runOnce(bare, "--first-sight");
        if (!r.ok || !b.ok || !t.ok || !f.ok) {
            std::fprintf(stderr, "bench_app_startup: run %d failed\n", i + 1);
            return 1;
        }
        ms.push_back(r.ms);
        mb.push_back(r.peakMb);
        bareMs.push_back(b.ms);
        textMs.push_back(t.ms);
        sightMs.push_back(f.ms);
    }
    const double mMs = median(ms), mMb = median(mb), mBare = median(bareMs), mText = median(textMs),
                 mSight = median(sightMs);
    std::printf("app start-up to main window first painted (%d runs, platform %s)\n", runs,
                getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "default");
    std::printf("  median %.1f ms   min %.1f ms   max %.1f ms   target %.0f ms   ratio %.2f\n", mMs,
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                kTargetMs, mMs / kTargetMs);
    std::printf("  peak memory median %.1f MB   max %.1f MB   target %.0f MB   ratio %.2f\n", mMb,
                *std::max_element(mb.begin(), mb.end()), kTargetMb, mMb / kTargetMb);
    std::printf("  bare main window median %.1f ms   vuvaruv / bare %.2f   target %.1f\n", mBare,
                mMs / mBare, kTargetRatio);
    std::printf("  bare main window with one line of text median %.1f ms   bare text / bare %.2f   "
                "vuvaruv / bare text %.2f\n",
                mText, mText / mBare, mMs / mText);
    std::printf(
        "  the same first sight in plain Qt median %.1f ms   plain first sight / bare %.2f   "
        "vuvaruv / plain first sight %.2f\n",
        mSight, mSight / mBare, mMs / mSight);
    return 0;
}
