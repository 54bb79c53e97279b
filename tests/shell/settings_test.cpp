#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "shell/settings_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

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
    EXPECT_EQ(readIniValue(f, "language", "comport"), "3");
    EXPECT_EQ(readIniValue(f, "LANGUAGE", "IsFirstRun"), "1");
    EXPECT_EQ(readIniValue(f, "other", "comPort"), "9");
    EXPECT_EQ(readIniValue(f, "language", "StopBit"), std::nullopt);
    EXPECT_EQ(readIniValue(dir.path() / "none.ini", "language", "comPort"), std::nullopt);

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
    InstallSettings none = readInstallSettings(paths);
    EXPECT_FALSE(none.firstRun);
    EXPECT_EQ(none.comPort, 1);
    EXPECT_EQ(none.handshaking, 0);
    EXPECT_EQ(none.stopBits, 1);

    writeText(dir.path() / kSetupFile,
              "[language]\nIsFirstRun=True\ncomPort=COM4\nHandshaking=2\nStopBit=2\n");
    InstallSettings s = readInstallSettings(paths);
    EXPECT_TRUE(s.firstRun);
    EXPECT_EQ(s.comPort, 1);
    EXPECT_EQ(s.handshaking, 2);
    EXPECT_EQ(s.stopBits, 2);

    ASSERT_TRUE(writeInstallValue(paths, "comPort", "4"));
    EXPECT_EQ(readInstallSettings(paths).comPort, 4);
}

TEST(FeatureFlags, TenBytesOrAllZero) {
    TempDir dir;
    auto paths = ProgramPaths::inFolder(dir.path());
    EXPECT_EQ(readFeatureFlags(paths), FeatureFlags{});

    writeText(dir.path() / kFeatureFlagFile, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(readFeatureFlags(paths), FeatureFlags{}); // too short: unreadable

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
    paths.canWrite = [&](const fs::path& p) {
        return p.string().rfind(paths.programDir.string(), 0) != 0;
    };

    EXPECT_EQ(readInstallSettings(paths).comPort, 5);
    ASSERT_TRUE(writeInstallValue(paths, "comPort", "6"));
    // The shipped copy is untouched; the user's copy was seeded from it and is read first.
    EXPECT_EQ(readText(paths.programDir / kSetupFile), "[language]\ncomPort=5\n");
    EXPECT_EQ(readIniValue(paths.configDir / kSetupFile, "language", "comPort"), "6");
    EXPECT_EQ(readInstallSettings(paths).comPort, 6);

    ASSERT_TRUE(writeFeatureFlags(paths, FeatureFlags{0, 0, 0, 1, 0}));
    EXPECT_TRUE(fs::exists(paths.configDir / kFeatureFlagFile));
    EXPECT_FALSE(fs::exists(paths.programDir / kFeatureFlagFile));
    EXPECT_EQ(readFeatureFlags(paths).featureFlag4, 1);

    // A writable install writes in place.
    ProgramPaths open{dir.path() / "program", dir.path() / "config2"};
    ASSERT_TRUE(writeInstallValue(open, "StopBit", "2"));
    EXPECT_EQ(readIniValue(open.programDir / kSetupFile, "language", "StopBit"), "2");
}

TEST(AtomicWrite, ReplacesWholeFilesAndFollowsLinks) {
    TempDir dir;
    fs::path real = dir.path() / "real.bin";
    writeText(real, "old contents that are long");
    fs::create_symlink(real, dir.path() / "link.bin");
    std::vector<uint8_t> data{'n', 'e', 'w'};
    ASSERT_TRUE(writeFileAtomically(dir.path() / "link.bin", data, true));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.bin"));
    EXPECT_EQ(readText(real), "new contents that are long");
    ASSERT_TRUE(writeFileAtomically(real, data));
    EXPECT_EQ(readText(real), "new");
    EXPECT_FALSE(writeFileAtomically(dir.path(), data));
}
