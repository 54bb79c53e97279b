/*
 * Tests the settings layer: reading and rewriting INI keys, install settings and their defaults,
 * the ten-byte feature-flag file, atomic file replacement, and where ProgramPaths writes when the
 * install folder is read-only. A MemoryFileStore installed through FileStoreScope replaces the
 * disk, so single reads or steps can be made to fail. The SettingsUpdate table runs the same three
 * updates through those faults. Each failure must leave either the old file or the whole new one,
 * never a leftover temporary or a half-seeded user copy.
 */
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "shell/memory_file_store.h"
#include "shell/program_paths.h"
#include "shell/settings_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace vuvaruv;
using vuvaruv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Parent folders are created first; binary mode keeps \r\n exactly as given.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives an empty string both for a missing file and for an empty one.
std::string readText(const fs::path& p) {
    auto b = readFileBytes(p);
    return b ? std::string(b->begin(), b->end()) : std::string();
}

} // namespace

TEST(IniFile, ReadsAndRewritesKeysKeepingEverythingElse) {
    TempDir dir;
    fs::path f = dir.path() / "language" / "mysetup.ini";
    writeText(f, "; installation\r\n[language]\r\nIsFirstRun = 1 "
                 "\r\ncomPort=3\r\n\r\n[other]\r\ncomPort=9\r\n");
    // Section and key names match regardless of case, and the same key in another section is a
    // separate value.
    EXPECT_EQ(readIniValue(f, "language", "comport"), "3");
    // Spaces around the value are dropped, so "IsFirstRun = 1 " reads as "1".
    EXPECT_EQ(readIniValue(f, "LANGUAGE", "IsFirstRun"), "1");
    EXPECT_EQ(readIniValue(f, "other", "comPort"), "9");
    EXPECT_EQ(readIniValue(f, "language", "StopBit"), std::nullopt);
    EXPECT_EQ(readIniValue(dir.path() / "none.ini", "language", "comPort"), std::nullopt);

    // An existing key is replaced on its own line, a new key goes after its section's last key and
    // before the blank line, and a missing section is appended. The comment, untouched lines and
    // CRLF endings all survive, as the expected text shows.
    ASSERT_TRUE(writeIniValue(f, "language", "comPort", "7"));
    ASSERT_TRUE(writeIniValue(f, "language", "StopBit", "2"));
    ASSERT_TRUE(writeIniValue(f, "new", "k", "v"));
    EXPECT_EQ(readText(f),
              "; installation\r\n[language]\r\nIsFirstRun = 1 \r\ncomPort=7\r\nStopBit=2\r\n"
              "\r\n[other]\r\ncomPort=9\r\n[new]\r\nk=v\r\n");
}

TEST(InstallSettings, MissingOrBadValuesKeepTheirDefaults) {
    TempDir dir;
    auto paths = ProgramPaths::inFolder(dir.path());
    // With no setup file, the defaults are firstRun false, port 1, no handshaking and one stop
    // bit.
    InstallSettings none = readInstallSettings(paths);
    EXPECT_FALSE(none.firstRun);
    EXPECT_EQ(none.comPort, 1);
    EXPECT_EQ(none.handshaking, 0);
    EXPECT_EQ(none.stopBits, 1);

    // IsFirstRun=True reads as true, while comPort=COM4 is not a number and so leaves port 1.
    writeText(dir.path() / kSetupFile,
              "[language]\nIsFirstRun=True\ncomPort=COM4\nHandshaking=2\nStopBit=2\n");
    InstallSettings s = readInstallSettings(paths);
    EXPECT_TRUE(s.firstRun);
    EXPECT_EQ(s.comPort, 1);
    EXPECT_EQ(s.handshaking, 2);
    EXPECT_EQ(s.stopBits, 2);

    // Beyond the range of a number the settings hold: the default, not a wrapped value.
    writeText(dir.path() / kSetupFile, "[language]\ncomPort=4294967299\n");
    EXPECT_EQ(readInstallSettings(paths).comPort, 1);

    // writeInstallValue writes into the [language] section that readInstallSettings reads.
    ASSERT_TRUE(writeInstallValue(paths, "comPort", "4"));
    EXPECT_EQ(readInstallSettings(paths).comPort, 4);
}

TEST(FeatureFlags, TenBytesOrAllZero) {
    TempDir dir;
    auto paths = ProgramPaths::inFolder(dir.path());
    // A missing flag file reads as all-zero flags.
    EXPECT_EQ(readFeatureFlags(paths), FeatureFlags{});

    writeText(dir.path() / kFeatureFlagFile, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(readFeatureFlags(paths), FeatureFlags{}); // too short: unreadable

    // Writing gives exactly ten bytes, and reading them back returns equal flags, the negative
    // last field included.
    FeatureFlags f{1, 0, 1, 3, -1};
    ASSERT_TRUE(writeFeatureFlags(paths, f));
    EXPECT_EQ(readText(dir.path() / kFeatureFlagFile),
              std::string("\x01\x00\x00\x00\x01\x00\x03\x00\xFF\xFF", 10));
    EXPECT_EQ(readFeatureFlags(paths), f);
}

TEST(ProgramPaths, AReadOnlyInstallKeepsSettingsInTheUserFolder) {
    TempDir dir;
    ProgramPaths paths{dir.path() / "program", dir.path() / "config"};
    writeText(paths.programDir / kSetupFile, "[language]\ncomPort=5\n");
    // Every path under programDir counts as unwritable, so the install looks read-only.
    paths.canWrite = [&](const fs::path& p) {
        return p.string().rfind(paths.programDir.string(), 0) != 0;
    };

    // Before any write, the value comes from the shipped file in programDir.
    EXPECT_EQ(readInstallSettings(paths).comPort, 5);
    ASSERT_TRUE(writeInstallValue(paths, "comPort", "6"));
    // The shipped copy is untouched; the user's copy was seeded from it and is read first.
    EXPECT_EQ(readText(paths.programDir / kSetupFile), "[language]\ncomPort=5\n");
    EXPECT_EQ(readIniValue(paths.configDir / kSetupFile, "language", "comPort"), "6");
    EXPECT_EQ(readInstallSettings(paths).comPort, 6);

    // Flags go straight to configDir, and the program folder gets no copy.
    ASSERT_TRUE(writeFeatureFlags(paths, FeatureFlags{0, 0, 0, 1, 0}));
    EXPECT_TRUE(fs::exists(paths.configDir / kFeatureFlagFile));
    EXPECT_FALSE(fs::exists(paths.programDir / kFeatureFlagFile));
    EXPECT_EQ(readFeatureFlags(paths).featureFlag4, 1);

    // A writable install writes in place.
    ProgramPaths open{dir.path() / "program", dir.path() / "config2"};
    // Here canWrite is left as constructed, and the value lands in programDir; config2 stays
    // unused.
    ASSERT_TRUE(writeInstallValue(open, "StopBit", "2"));
    EXPECT_EQ(readIniValue(open.programDir / kSetupFile, "language", "StopBit"), "2");
}

// Built, the program files lie beside the executable; installed, bin/ and share/vuvaruv/ sit
// side by side; with neither the executable's folder is kept (start-up then reports the
// missing files as it always did).
TEST(ProgramPaths, TheProgramFolderIsFoundBuiltOrInstalled) {
    TempDir dir;
    // build/bin holds dec.tbl itself, usr holds it only under share/vuvaruv, and bare holds none,
    // which makes the three cases.
    writeText(dir.path() / "build" / "bin" / "dec.tbl", "x");
    writeText(dir.path() / "usr" / "share" / "vuvaruv" / "dec.tbl", "x");
    fs::create_directories(dir.path() / "usr" / "bin");
    fs::create_directories(dir.path() / "bare" / "bin");
    const struct {
        fs::path exeDir, expected;
    } cases[] = {
        {dir.path() / "build" / "bin", dir.path() / "build" / "bin"},
        {dir.path() / "usr" / "bin", dir.path() / "usr" / "share" / "vuvaruv"},
        {dir.path() / "bare" / "bin", dir.path() / "bare" / "bin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::weakly_canonical(programDirBeside(c.exeDir)),
                  fs::weakly_canonical(c.expected))
            << c.exeDir;
}

TEST(AtomicWrite, ReplacesWholeFilesAndFollowsLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights a Windows user rarely has";
#endif
    TempDir dir;
    fs::path real = dir.path() / "real.bin";
    writeText(real, "old contents that are long");
    fs::create_symlink(real, dir.path() / "link.bin");
    std::vector<uint8_t> data{'n', 'e', 'w'};
    // With true, writing through the link keeps the link and overwrites only the first bytes of
    // its target: "old" becomes "new" and the rest of the longer contents stays.
    ASSERT_TRUE(writeFileAtomically(dir.path() / "link.bin", data, true));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.bin"));
    EXPECT_EQ(readText(real), "new contents that are long");
    // Without the flag the file is replaced whole, leaving three bytes.
    ASSERT_TRUE(writeFileAtomically(real, data));
    EXPECT_EQ(readText(real), "new");
    // A folder as the target is refused.
    EXPECT_FALSE(writeFileAtomically(dir.path(), data));
}

namespace {

// The settings files and the updates the program makes to them, over contents that hold
// other keys an update must keep.
struct SettingsUpdate {
    // Name of the file inside the program folder.
    const char* file;
    // Starting contents, holding keys or bytes the update must keep.
    std::string contents;
    // The update under test; it returns true when the file was rewritten.
    std::function<bool(const ProgramPaths&)> write;
};

std::vector<SettingsUpdate> settingsUpdates() {
    // 21 bytes are written over a 23-byte file with the keep-the-rest flag, so the file's last two
    // bytes must survive.
    std::vector<uint8_t> batchItems(21, 1);
    return {
        {kSetupFile, "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\nStopBit=2\r\n",
         [](const ProgramPaths& p) { return writeInstallValue(p, "comPort", "7"); }},
        {kFeatureFlagFile, std::string("\x01\x00\x00\x00\x01\x00\x03\x00\xFF\xFFtail", 14),
         [](const ProgramPaths& p) {
             // The starting flag file carries four bytes past the ten, and this rewrite must keep
             // them.
             return writeFeatureFlags(p, FeatureFlags{0, 1, 0, 1, 0});
         }},
        {"BatchFun.ini", std::string(23, '\x01'),
         [batchItems](const ProgramPaths& p) {
             return writeFileAtomically(p.writable("BatchFun.ini"), batchItems, true);
         }},
    };
}

} // namespace

TEST(SettingsUpdates, AFailedOrShortReadRefusesTheUpdateAndKeepsTheFile) {
    for (const SettingsUpdate& u : settingsUpdates()) {
        // Either a failed or a short read of the existing file must make the update refuse, since
        // writing would lose the keys it could not read.
        for (FileFault readFault : {FileFault::Fail, FileFault::ShortRead}) {
            MemoryFileStore store;
            FileStoreScope scope(store);
            auto paths = ProgramPaths::inFolder("/prog");
            fs::path file = paths.programDir / u.file;
            store.put(file, u.contents);
            // Only the read of the settings file itself is faulted; every other step goes through.
            store.fault = [&](FileStep step, const fs::path& p) {
                return step == FileStep::Read && p == file ? readFault : FileFault::None;
            };
            EXPECT_FALSE(u.write(paths)) << u.file;
            auto now = store.get(file);
            ASSERT_TRUE(now) << u.file;
            EXPECT_EQ(std::string(now->begin(), now->end()), u.contents) << u.file;
            // The store must hold a single file: the original, with no temporary left by a started
            // write.
            EXPECT_EQ(store.fileNames().size(), 1u) << u.file; // no temporary left behind
        }
    }
}

TEST(SettingsUpdates, EveryFailingStepLeavesTheOldFileOrTheWholeNewOne) {
    for (const SettingsUpdate& u : settingsUpdates()) {
        // Bytes of a fault-free update, the only outcome other than the untouched file that is
        // allowed below.
        std::optional<std::vector<uint8_t>> updated;
        {
            MemoryFileStore store;
            FileStoreScope scope(store);
            store.put(fs::path("/prog") / u.file, u.contents);
            ASSERT_TRUE(u.write(ProgramPaths::inFolder("/prog"))) << u.file;
            updated = store.get(fs::path("/prog") / u.file);
        }
        bool faultStillFired = true;
        // Fails the first step, then the second, and so on. The loop ends after the first run in
        // which the write took fewer than failAt steps, so the fault never fired; a write of five
        // steps stops after failAt 6.
        for (int failAt = 1; faultStillFired; ++failAt) {
            MemoryFileStore store;
            FileStoreScope scope(store);
            fs::path file = fs::path("/prog") / u.file;
            store.put(file, u.contents);
            int step = 0;
            // Counts every file step on any path, and fails only the failAt-th.
            store.fault = [&](FileStep, const fs::path&) {
                return ++step == failAt ? FileFault::Fail : FileFault::None;
            };
            bool written = u.write(ProgramPaths::inFolder("/prog"));
            faultStillFired = step >= failAt;
            auto now = store.get(file);
            ASSERT_TRUE(now) << u.file << " step " << failAt;
            // A reported success must show the whole new file, and a failure the untouched old
            // one.
            if (written)
                EXPECT_EQ(now, updated) << u.file << " step " << failAt;
            else
                EXPECT_EQ(std::string(now->begin(), now->end()), u.contents)
                    << u.file << " step " << failAt;
        }
    }
}

TEST(SettingsUpdates, AUserCopyThatCannotBeSeededWholeIsNeverStarted) {
    MemoryFileStore store;
    FileStoreScope scope(store);
    // Paths under /prog count as read-only, so an update must first seed a user copy in /home/cfg.
    ProgramPaths paths{"/prog", "/home/cfg",
                       [](const fs::path& p) { return p.string().rfind("/prog", 0) != 0; }};
    store.put(paths.programDir / kSetupFile, "[language]\r\ncomPort=5\r\nStopBit=2\r\n");
    // Whether the seeding read fails or comes back short, no user copy may appear, because a
    // partial copy would lose keys such as StopBit.
    for (FileFault readFault : {FileFault::Fail, FileFault::ShortRead}) {
        store.fault = [&](FileStep step, const fs::path&) {
            return step == FileStep::Read ? readFault : FileFault::None;
        };
        EXPECT_FALSE(writeInstallValue(paths, "comPort", "6"));
        EXPECT_FALSE(store.get(paths.configDir / kSetupFile));
    }
    store.fault = nullptr;
    // With the faults gone, seeding copies the whole shipped file, so StopBit=2 is still read
    // after the port changes.
    ASSERT_TRUE(writeInstallValue(paths, "comPort", "6"));
    InstallSettings s = readInstallSettings(paths);
    EXPECT_EQ(s.comPort, 6);
    EXPECT_EQ(s.stopBits, 2);
}

TEST(SettingsUpdates, AnUnreadableFileOnDiskIsNotRewritten) {
#ifdef _WIN32
    GTEST_SKIP() << "permissions without a read bit are a POSIX matter";
#else
    // Root ignores permission bits, so the read could not fail.
    if (::geteuid() == 0) GTEST_SKIP() << "every file is readable to root";
#endif
    TempDir dir;
    auto paths = ProgramPaths::inFolder(dir.path());
    fs::path file = dir.path() / kSetupFile;
    writeText(file, "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
    // The file is now write-only: the update cannot read the keys it must keep, so it must refuse
    // and leave the contents as they were.
    fs::permissions(file, fs::perms::owner_write);
    EXPECT_FALSE(writeInstallValue(paths, "comPort", "7"));
    // Made readable again so the check below can read the contents.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(file), "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
}
