/*
 * Covers backup naming and the backup folder. backupName builds
 * "date-time_model_band[_SNserial]_kind[-sequence]", and parseBackupFileName reads such an ".img"
 * name back. BackupStore.keep writes an image with its document files (.img, .dat, .NVD and, in
 * test mode, .ted) and prunes old backups; list returns them newest first, and find looks one up
 * by name or path. All file access goes through a MemoryFileStore installed by FileStoreScope, so
 * tests run in memory and can fail chosen steps on chosen paths. The transfer helpers take the
 * name from the context's image and model.
 */
#include "files/backups.h"
#include "files/data_file.h"
#include "model/defaults.h"
#include "shell/file_io.h"
#include "shell/memory_file_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vuvaruv;
namespace fs = std::filesystem;

namespace {

const fs::path kFolder = "/mem/backups";
// Year, month, day, hour, minute and second, written in names as "20261213-101502".
const BackupTime kTime{2026, 12, 13, 10, 15, 2};

// A filled image makes the written .img bytes easy to compare.
MemoryImage imageFilledWith(uint8_t value) {
    MemoryImage image;
    image.fill(value);
    return image;
}

// A document with one channel, in a store of its own.
struct BackupFiles : ::testing::Test {
    MemoryFileStore store;
    // Declared after the store, so the store exists for as long as the scope installs it.
    FileStoreScope scope{store};
    AppContext ctx;
    BackupStore backups{kFolder};

    BackupFiles() {
        ctx.paths = ProgramPaths::inFolder("/mem/program");
        resetToDefaults(ctx);
        appendChannel(ctx.doc.working, 4, "45012500", "45012500");
    }
    // By default, keeps a read backup of a VO8105 on band 2 with no serial, holding an image of
    // 0x5A bytes.
    BackupOutcome keepAt(const BackupTime& time, BackupKind kind = BackupKind::Read,
                         BackupIdentity identity = {"VO8105", 2, ""}) {
        return backups.keep(kind, imageFilledWith(0x5A), backupDocumentOf(ctx), identity, time);
    }
    std::vector<std::string> files() const { return store.fileNames(); }
};

} // namespace

// Sequence 1 adds no suffix, while 2 or 3 add "-2" or "-3". A serial becomes "_SN" plus the
// serial. '/', space and '_' in a serial become '-', and the non-ASCII and all-space serials leave
// no SN part. An empty model is written as "radio", and band -1 as 0.
TEST(BackupNames, NameTheTimeRadioAndKindAndReadBack) {
    struct Case {
        BackupIdentity identity;
        BackupKind kind;
        int sequence;
        const char* name;
        const char* serialReadBack;
    } cases[] = {
        {{"VO8105", 2, ""}, BackupKind::Read, 1, "20261213-101502_VO8105_2_read", ""},
        {{"VO8105", 0, "1234"},
         BackupKind::Write,
         1,
         "20261213-101502_VO8105_0_SN1234_write",
         "1234"},
        {{"VO8105", 1, "2026120600000001"},
         BackupKind::Info,
         3,
         "20261213-101502_VO8105_1_SN2026120600000001_info-3",
         "2026120600000001"},
        // What a file name cannot hold, or would split the name, becomes '-'.
        {{"VO8105", 2, "AB/12 3_4"},
         BackupKind::Read,
         2,
         "20261213-101502_VO8105_2_SNAB-12-3-4_read-2",
         "AB-12-3-4"},
        {{"VO8105", 2, "\xD0\xF2"}, BackupKind::Read, 1, "20261213-101502_VO8105_2_read", ""},
        {{"VO8105", 2, "   "}, BackupKind::Read, 1, "20261213-101502_VO8105_2_read", ""},
        // A name that would not read back would never be listed nor removed.
        {{"", -1, ""}, BackupKind::Read, 1, "20261213-101502_radio_0_read", ""},
    };
    for (const Case& c : cases) {
        const std::string name = backupName(kTime, c.identity, c.kind, c.sequence);
        EXPECT_EQ(name, c.name);
        // The name reads back only with the ".img" extension added.
        auto back = parseBackupFileName(name + ".img");
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->name, name);
        EXPECT_EQ(back->time, kTime);
        EXPECT_EQ(back->sequence, c.sequence);
        EXPECT_EQ(back->identity.model, c.identity.model.empty() ? "radio" : c.identity.model);
        // Negative bands come back as 0, matching what backupName wrote.
        EXPECT_EQ(back->identity.band, std::max(c.identity.band, 0));
        EXPECT_EQ(back->identity.serial, c.serialReadBack);
        EXPECT_EQ(back->kind, c.kind);
    }
}

// Rejected in turn: other extensions, month 13, hour 25, a misplaced dash, an unknown kind, "-1"
// (sequence 1 is written without a suffix), a non-numeric sequence, no band, a non-numeric band, a
// serial prefix other than SN, an empty serial, an empty model, and an extra field.
TEST(BackupNames, OtherFilesAreNoBackups) {
    for (const char* name : {
             "notes.txt",
             "20261213-101502_VO8105_2_read.dat",
             "20261213-101502_VO8105_2_read.img.bak",
             "20261313-101502_VO8105_2_read.img",
             "20261213-251502_VO8105_2_read.img",
             "2026121-3101502_VO8105_2_read.img",
             "20261213-101502_VO8105_2_frob.img",
             "20261213-101502_VO8105_2_read-1.img",
             "20261213-101502_VO8105_2_read-x.img",
             "20261213-101502_VO8105_read.img",
             "20261213-101502_VO8105_x_read.img",
             "20261213-101502_VO8105_2_XX12_read.img",
             "20261213-101502_VO8105_2_SN_read.img",
             "20261213-101502__2_read.img",
             "20261213-101502_VO8105_2_SN1_extra_read.img",
         })
        EXPECT_FALSE(parseBackupFileName(name)) << name;
}

TEST_F(BackupFiles, KeepsTheImageAndADocumentThatOpensAsSaved) {
    // Test mode makes the test values go into the backup; they return as saved test values when it
    // is opened in test mode.
    ctx.testMode = true;
    ctx.doc.testValues.value[3] = 77;
    auto kept = keepAt(kTime, BackupKind::Read, {"VO8105", 2, "1234"});
    ASSERT_TRUE(kept.ok);
    EXPECT_EQ(kept.name, "20261213-101502_VO8105_2_SN1234_read");
    const fs::path base = kFolder / kept.name;
    EXPECT_EQ(store.get(base.string() + ".img"), std::vector<uint8_t>(kImageSize, 0x5A));
    EXPECT_EQ(store.get(base.string() + ".dat")->size(), kRadioSettingsFileSize);
    EXPECT_EQ(store.get(base.string() + ".NVD")->size(), kCompanionFileSize);
    EXPECT_TRUE(store.get(base.string() + ".ted"));

    AppContext opened;
    opened.paths = ctx.paths;
    opened.testMode = true;
    resetToDefaults(opened);
    ASSERT_TRUE(openDocument(opened, base.string() + ".dat"));
    // The opened record is compared with backupDocumentOf, the record that was written, rather
    // than with the working record.
    EXPECT_EQ(opened.doc.working, backupDocumentOf(ctx).record);
    EXPECT_EQ(opened.doc.companion, ctx.doc.companion);
    EXPECT_EQ(opened.doc.savedTestValues.value[3], 77);
    // Keeping a backup is no save: the document keeps its own path and unsaved state.
    EXPECT_TRUE(ctx.doc.untitled);
    EXPECT_NE(ctx.doc.saved, ctx.doc.working);
}

TEST_F(BackupFiles, TheSameSecondNeverOverwritesAndTheListIsNewestFirst) {
    // Neither file is a backup, so neither is listed, and the stray .dat takes the first name of
    // that second.
    store.put(kFolder / "readme.txt", "not a backup");
    store.put(kFolder / "20261213-101502_VO8105_2_read.dat", "a document left alone");
    ASSERT_TRUE(keepAt({2026, 12, 13, 9, 0, 0}).ok);
    auto second = keepAt(kTime);
    auto third = keepAt(kTime);
    auto fourth = keepAt(kTime, BackupKind::Write);
    ASSERT_TRUE(second.ok && third.ok && fourth.ok);
    // The stray document took the first name of that second: it stays as it was.
    EXPECT_EQ(second.name, "20261213-101502_VO8105_2_read-2");
    EXPECT_EQ(third.name, "20261213-101502_VO8105_2_read-3");
    // A different kind starts its own names, so the write needs no suffix.
    EXPECT_EQ(fourth.name, "20261213-101502_VO8105_2_write");
    // 21 bytes, the length of "a document left alone", so it was not overwritten.
    EXPECT_EQ(store.get(kFolder / "20261213-101502_VO8105_2_read.dat")->size(), 21u);

    auto listed = backups.list();
    ASSERT_TRUE(listed);
    std::vector<std::string> names;
    for (const BackupEntry& e : *listed)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "20261213-101502_VO8105_2_read-3", "20261213-101502_VO8105_2_read-2",
                         "20261213-101502_VO8105_2_write", "20261213-090000_VO8105_2_read"}));
    const BackupEntry& newest = listed->front();
    // A backup's size is the sum of its image, data and companion files.
    EXPECT_EQ(newest.size, kImageSize + kRadioSettingsFileSize + kCompanionFileSize);
    EXPECT_EQ(newest.documentPath, kFolder / (newest.name + ".dat"));
    EXPECT_EQ(newest.imagePath, kFolder / (newest.name + ".img"));

    // By name, by any of its files' names, by path; a foreign name finds nothing.
    for (std::string given : {newest.name, newest.name + ".img", newest.name + ".DAT",
                              (kFolder / (newest.name + ".dat")).string()}) {
        auto found = backups.find(given);
        ASSERT_TRUE(found) << given;
        EXPECT_EQ(found->documentPath, newest.documentPath) << given;
    }
    EXPECT_FALSE(backups.find("readme.txt"));
    // A name of the right form with no such backup finds nothing.
    EXPECT_FALSE(backups.find("20261213-101502_VO8105_2_info"));
}

TEST_F(BackupFiles, OnlyTheNewestFiveHundredAreKept) {
    // 500 older backups with their document pairs, one minute apart.
    const std::vector<uint8_t> bytes{1, 2, 3};
    for (int i = 0; i < 500; ++i) {
        // i maps to day 1 + i/1440, hour i/60 mod 24 and minute i mod 60, so i = 1 gives
        // "20260101-000100".
        const std::string name = backupName({2026, 1, 1 + i / 60 / 24, i / 60 % 24, i % 60, 0},
                                            {"VO8105", 2, ""}, BackupKind::Write);
        for (const char* ext : {".img", ".dat", ".NVD"})
            store.put(kFolder / (name + ext), bytes);
    }
    store.put(kFolder / "mine.dat", bytes);
    // The new backup makes 501, one more than are kept, so the oldest, i = 0, is pruned.
    ASSERT_TRUE(keepAt(kTime).ok);

    auto listed = backups.list();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), BackupStore::kKeptBackups);
    EXPECT_EQ(listed->front().name, "20261213-101502_VO8105_2_read");
    EXPECT_EQ(listed->back().name, "20260101-000100_VO8105_2_write");
    // The oldest went with its pair; other files stay.
    for (const char* ext : {".img", ".dat", ".NVD"})
        EXPECT_FALSE(store.get(kFolder / (std::string("20260101-000000_VO8105_2_write") + ext)))
            << ext;
    EXPECT_TRUE(store.get(kFolder / "mine.dat"));
    // 500 backups of three files each, plus "mine.dat".
    EXPECT_EQ(files().size(), 500u * 3 + 1);
}

TEST_F(BackupFiles, AFailedBackupSaysWhereAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        FileStep step;
        const char* pathPart; // the step fails for paths that hold this
        std::string failedAt;
    } cases[] = {
        {"folder", FileStep::CreateFolders, "backups", kFolder.string()},
        {"image", FileStep::Write, ".img",
         (kFolder / "20261213-101502_VO8105_2_read.img").string()},
        {"data file", FileStep::Rename, ".dat",
         (kFolder / "20261213-101502_VO8105_2_read.dat").string()},
        {"companion", FileStep::Write, ".NVD",
         (kFolder / "20261213-101502_VO8105_2_read.dat").string()},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, installed over the fixture's store, so every case starts
        // empty.
        MemoryFileStore failing;
        FileStoreScope inner(failing);
        failing.fault = [&](FileStep step, const fs::path& p) {
            return step == c.step && p.string().find(c.pathPart) != std::string::npos
                       ? FileFault::Fail
                       : FileFault::None;
        };
        BackupOutcome kept;
        // A failure comes back in the outcome rather than as an exception.
        EXPECT_NO_THROW(kept = keepAt(kTime));
        EXPECT_FALSE(kept.ok) << c.what;
        EXPECT_EQ(kept.failedAt.string(), c.failedAt) << c.what;
        // Any file still in the store means the failed backup left something behind.
        for (const std::string& f : failing.fileNames())
            ADD_FAILURE() << c.what << ": left behind " << f;
    }

    MemoryFileStore unreadable;
    FileStoreScope inner(unreadable);
    unreadable.createFolders(kFolder);
    unreadable.fault = [](FileStep step, const fs::path&) {
        return step == FileStep::List ? FileFault::Fail : FileFault::None;
    };
    // A folder that cannot be listed gives no list, while a missing folder lists as empty.
    EXPECT_FALSE(backups.list());
    EXPECT_TRUE(BackupStore("/mem/none").list()->empty());
}

TEST_F(BackupFiles, ATransferNamesTheRadioItTalkedTo) {
    // The embedded information as the radio holds it: serial number and band code.
    ctx.image = imageFilledWith(0xFF);
    const std::string serial = "2026120600000001";
    std::copy(serial.begin(), serial.end(), ctx.image.begin() + 2704);
    ctx.image[2694] = 0;
    ctx.model.setBandIndex(1);
    // Keeping transfer backups must leave the context's embedded information and flags unchanged.
    const EmbeddedInfo infoBefore = ctx.embeddedInfo;
    const auto flagsBefore = ctx.flags;

    struct Case {
        BackupKind kind;
        const char* radio; // the name after the time
    } cases[] = {
        {BackupKind::Read, "_VO8105_1_SN2026120600000001_read"},
        {BackupKind::Info, "_VO8105_0_SN2026120600000001_info"},
        // A write reads no embedded information: no serial to name.
        {BackupKind::Write, "_VO8105_1_write"},
    };
    for (const Case& c : cases) {
        auto kept = keepTransferBackup(kFolder, c.kind, ctx);
        ASSERT_TRUE(kept.ok);
        // The first 15 characters are "YYYYMMDD-HHMMSS", so the rest begins at the radio part. The
        // info backup names band 0 while the read names band 1.
        EXPECT_EQ(kept.name.substr(15), c.radio);
        EXPECT_EQ(store.get(kFolder / (kept.name + ".img")),
                  std::vector<uint8_t>(ctx.image.begin(), ctx.image.end()));
    }
    EXPECT_EQ(ctx.embeddedInfo, infoBefore);
    EXPECT_EQ(ctx.flags, flagsBefore);
    // A group write keeps each radio's backup the same way; within the second it is the next.
    EXPECT_EQ(keepWriteBackup(kFolder, ctx).name.substr(15, 15), "_VO8105_1_write");
}

#if !defined(_WIN32) && !defined(__APPLE__)
TEST(BackupFolder, FollowsTheUsersDataFolder) {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string oldHome = home ? home : "", oldXdg = xdg ? xdg : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/data/someone", 1);
    // An absolute XDG_DATA_HOME is used as is.
    EXPECT_EQ(userBackupFolder(), fs::path("/data/someone/Vuvaruv/backups"));
    setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is ignored, like an unset one, and the folder falls under HOME's
    // ".local/share".
    EXPECT_EQ(userBackupFolder(), fs::path("/home/someone/.local/share/Vuvaruv/backups"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(userBackupFolder(), fs::path("/home/someone/.local/share/Vuvaruv/backups"));
    setenv("HOME", oldHome.c_str(), 1);
    // XDG_DATA_HOME is restored only when it was set before; otherwise it stays unset.
    if (xdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}
#endif
