#include "shell/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace vuvaruv;
namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

// Sizes of a data file and its companion.
constexpr std::size_t kDataSize = 8221;
constexpr std::size_t kCompanionSize = 76;

// A file of one save: the save's number in the first four bytes, then its low byte.
std::vector<uint8_t> saveBytes(std::size_t size, uint32_t save) {
    std::vector<uint8_t> bytes(size, static_cast<uint8_t>(save));
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(save >> (8 * i));
    return bytes;
}

// The number of the save a file holds whole; nullopt for a missing or torn file.
std::optional<uint32_t> saveIn(const fs::path& file, std::size_t size) {
    auto bytes = readFileBytes(file);
    if (!bytes || bytes->size() != size) return std::nullopt;
    uint32_t save = 0;
    for (int i = 0; i < 4; ++i)
        save |= static_cast<uint32_t>((*bytes)[static_cast<std::size_t>(i)]) << (8 * i);
    if (*bytes != saveBytes(size, save)) return std::nullopt;
    return save;
}

// A folder of its own in memory where the system offers one: the kills test what a stopped
// process leaves, which does not depend on the medium, and saves there take no disk time.
struct KillFolder {
    fs::path path;
    KillFolder() {
        std::random_device rd;
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("vuvaruv-kill-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~KillFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool savePair(const fs::path& dat, const fs::path& nvd, uint32_t save) {
    FileSetWrite files;
    return files.add(dat, saveBytes(kDataSize, save)) &&
           files.add(nvd, saveBytes(kCompanionSize, save)) && files.commit();
}

} // namespace
#endif

// A process saving a pair over and over is killed at random moments. Each time both files
// are whole, the clean-up leaves only the pair, and it names the companion exactly when the
// data file holds a later save than the companion.
TEST(KilledSaves, LeaveWholeFilesAndEveryHalfReplacedPairIsReported) {
#ifdef _WIN32
    GTEST_SKIP() << "killing a process half way through is a POSIX matter";
#else
    KillFolder dir;
    const fs::path dat = dir.path / "job.dat";
    const fs::path nvd = dir.path / "job.NVD";
    const std::vector<fs::path> pair{dat, nvd};
    // The kills fall anywhere in the first few saves of the child, however long a save takes
    // on this medium.
    auto started = std::chrono::steady_clock::now();
    const uint32_t kTimedSaves = 5;
    for (uint32_t save = 1; save <= kTimedSaves; ++save)
        ASSERT_TRUE(savePair(dat, nvd, save));
    auto saveTime = (std::chrono::steady_clock::now() - started) / kTimedSaves;
    auto saveMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(saveTime);
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<long> delayMicroseconds(0, 3 * saveMicroseconds.count() + 200);
    uint32_t nextSave = kTimedSaves + 1;
    int halfReplaced = 0;
    const int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (uint32_t save = nextSave;; ++save)
                savePair(dat, nvd, save);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        SCOPED_TRACE("run " + std::to_string(run));
        auto datSave = saveIn(dat, kDataSize);
        auto nvdSave = saveIn(nvd, kCompanionSize);
        ASSERT_TRUE(datSave && nvdSave) << "a torn or missing file";
        auto leftOld = clearInterruptedSaves(pair);
        if (*datSave == *nvdSave) {
            EXPECT_TRUE(leftOld.empty());
        } else {
            ++halfReplaced;
            EXPECT_EQ(*datSave, *nvdSave + 1);
            EXPECT_EQ(leftOld, std::vector<fs::path>{nvd});
        }
        auto names = diskFileStore().listFolder(dir.path);
        ASSERT_TRUE(names);
        std::sort(names->begin(), names->end());
        EXPECT_EQ(*names, (std::vector<std::string>{"job.NVD", "job.dat"}));
        // The next run starts from a matching pair, as after the user saves again.
        nextSave = std::max(*datSave, *nvdSave) + 1;
        if (*datSave != *nvdSave) {
            ASSERT_TRUE(savePair(dat, nvd, nextSave++));
        }
    }
    std::cout << kRuns << " saves of " << saveMicroseconds.count() << " us killed, " << halfReplaced
              << " left a half-replaced pair\n";
#endif
}
