/*
 * Tests the command-line backups and restore commands against a folder that the fixture fills
 * through BackupStore. The folder holds a read backup and a later write backup of the same working
 * document, plus an unrelated text file. The list test checks order and columns. The restore test
 * restores under several spellings of a backup's name and reopens the result to count its
 * channels. The failure test checks the exit status, the message, and that no output file appears.
 * Every run names the folder with --backups and sends stderr to a file in the temporary folder.
 */
#include "files/backups.h"
#include "files/data_file.h"
#include "model/defaults.h"
#include "run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vuvaruv;
using namespace vuvaruv::testing;
namespace fs = std::filesystem;

namespace {

// A backups folder with a read (serial 1234, channel 4) and a later write (channels 4 and 9),
// and a file of another kind.
struct CliBackups : ::testing::Test {
    TempDir dir;
    fs::path folder = dir.path() / "backups";
    // The names the store returned for each kept backup; tests refer to backups by these names,
    // adding .dat or .img.
    std::string readName, writeName;

    CliBackups() {
        AppContext ctx;
        ctx.paths = ProgramPaths::inFolder(dir.path());
        // The document is reset before channel 4 is added, so the read backup holds one used
        // channel; channel 9 is added before the write backup, which therefore holds two.
        resetToDefaults(ctx);
        appendChannel(ctx.doc.working, 4, "45012500", "45012500");
        BackupStore store(folder);
        MemoryImage image{};
        // The second field of the radio description sets the band the list prints: 2 lists as 400
        // - 480 MHz and 0 as 136 - 174 MHz, and an empty serial lists as -.
        readName = store
                       .keep(BackupKind::Read, image, backupDocumentOf(ctx), {"VO8105", 2, "1234"},
                             {2026, 12, 13, 10, 15, 2})
                       .name;
        appendChannel(ctx.doc.working, 9, "46000000", "46000000");
        writeName = store
                        .keep(BackupKind::Write, image, backupDocumentOf(ctx), {"VO8105", 0, ""},
                              {2026, 12, 13, 11, 0, 0})
                        .name;
        // A file of another kind in the folder; the list must leave it out and restore must refuse
        // it.
        std::ofstream(folder / "notes.txt") << "mine";
    }
    // Every run writes stderr to the same err file, so each result is read before the next run.
    CliResult cli(const std::string& args) { return runCli(args, dir.file("err")); }
    std::string backupsOption() const { return " --backups " + shellQuote(folder.string()); }

    // Opens a restored document in a fresh context and counts its used channels: 1 means the read
    // backup, 2 the write backup.
    int channelCount(const std::string& dat) {
        AppContext ctx;
        ctx.paths = ProgramPaths::inFolder(dir.path());
        resetToDefaults(ctx);
        EXPECT_TRUE(openDocument(ctx, dat)) << dat;
        return usedChannelCount(ctx.doc.working);
    }
};

} // namespace

TEST_F(CliBackups, ListsEveryBackupNewestFirst) {
    ASSERT_FALSE(readName.empty());
    ASSERT_FALSE(writeName.empty());
    auto listed = cli("backups" + backupsOption());
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Every backup lists the same size, the sum of the image, the settings file and the companion
    // file.
    const std::string size =
        std::to_string(kImageSize + kRadioSettingsFileSize + kCompanionFileSize);
    // Newest first, so the write backup, kept later, comes before the read; the columns are time,
    // model, band, serial, kind, size and the .dat file name, separated by tabs.
    EXPECT_EQ(listed.out, "2026-12-13 11:00:00\tVO8105\t136 - 174 MHz\t-\twrite\t" + size + "\t" +
                              writeName + ".dat\n" +
                              "2026-12-13 10:15:02\tVO8105\t400 - 480 MHz\t1234\tread\t" + size +
                              "\t" + readName + ".dat\n");

    // A folder that does not exist lists nothing and still exits 0.
    auto none = cli("backups --backups " + shellQuote(dir.file("no-backups-yet")));
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");
}

TEST_F(CliBackups, RestoreMakesADocumentOfABackup) {
    const std::string out = dir.file("restored.dat");
    // By the name the list shows, by the image's path, by the document's path.
    struct Case {
        std::string backup;
        int channels;
    } cases[] = {
        {readName + ".dat", 1},
        {(folder / (writeName + ".img")).string(), 2},
        {(folder / (readName + ".dat")).string(), 1},
        {writeName, 2},
    };
    // The bare writeName also resolves; every case writes the same out path, which --yes allows to
    // be overwritten.
    for (const Case& c : cases) {
        auto r = cli("restore " + shellQuote(c.backup) + " " + shellQuote(out) + " --yes" +
                     backupsOption());
        ASSERT_EQ(r.status, 0) << c.backup << ": " << r.err;
        EXPECT_EQ(channelCount(out), c.channels) << c.backup;
        // Restore also writes the companion .NVD beside the document.
        EXPECT_TRUE(fs::exists(dir.file("restored.NVD")));
    }

    // An existing document stays unless --yes says otherwise.
    auto refused = cli("restore " + readName + " " + shellQuote(out) + backupsOption());
    // Without --yes, restore exits 1 and restored.dat keeps the two channels of the last restore,
    // from the write backup.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--yes overwrites"), std::string::npos) << refused.err;
    EXPECT_EQ(channelCount(out), 2);
}

TEST_F(CliBackups, FailuresSayWhyAndWriteNothing) {
    // The write backup's .dat is removed and only its image is left, so restoring it must fail
    // with has no document.
    fs::remove(folder / (writeName + ".dat"));
    const std::string out = dir.file("never.dat");
    // Status 1 is a lookup or restore that failed; status 2 is a wrong command line, such as a
    // missing output path or an extra argument.
    struct Case {
        std::string args;
        int status;
        std::string said;
    } cases[] = {
        {"restore notes.txt " + out, 1, "no such backup"},
        {"restore 20261213-101502_VO8105_2_info " + out, 1, "no such backup"},
        {"restore " + writeName + " " + out, 1, "has no document"},
        {"restore " + readName, 2, "usage"},
        {"backups extra", 2, "usage"},
    };
    for (const Case& c : cases) {
        auto r = cli(c.args + backupsOption());
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
    // None of the failing restores may create the output file.
    EXPECT_FALSE(fs::exists(out));

    // A folder that is no folder cannot be listed.
    auto unreadable = cli("backups --backups " + shellQuote((folder / "notes.txt").string()));
    // Pointing --backups at a regular file gives status 1, unlike a missing folder, which lists
    // nothing.
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.err.find("cannot read the backups folder"), std::string::npos);
}
