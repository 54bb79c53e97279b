/*
 * Checks how a document is saved to disk and opened again: the data file, its NVD companion, the
 * ted side file in factory test mode, and the rules that name these paths. It also covers the
 * defaults loaded from the program's Init folder and the unchanged check that decides whether a
 * document needs saving. The DataFiles fixture gives each test its own temporary program folder,
 * scripted messages and a reset document with one channel. A test that expects an error text must
 * call messages.expect before the call that shows it. DocumentPair runs saves through an in-memory
 * store and fails one store step after another, requiring each outcome to leave a matching set of
 * files.
 */
#include "files/data_file.h"
#include "model/defaults.h"
#include "shell/file_io.h"
#include "shell/memory_file_store.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace vuvaruv;
using vuvaruv::testing::ScriptedMessages;
using vuvaruv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A missing or unreadable file comes back as an empty vector, so byte comparisons simply fail
// instead of needing an optional check.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    return readFileBytes(p).value_or(std::vector<uint8_t>{});
}

// Missing parent folders are created first, so tests can place files under Init or a fresh
// subfolder; an existing file is truncated and replaced.
void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A program folder of its own and a document with one channel.
struct DataFiles : ::testing::Test {
    TempDir dir;
    ScriptedMessages messages;
    AppContext ctx;

    DataFiles() {
        // The paths and messages must be set before resetToDefaults, because it looks for default
        // files under the program folder and may report an error through the messages.
        ctx.paths = ProgramPaths::inFolder(dir.path());
        ctx.messages = &messages;
        resetToDefaults(ctx);
        // Every test therefore starts with an untitled document that holds channel 4.
        appendChannel(ctx.doc.working, 4, "45012500", "45012500");
    }

    // Only the channel list is rebuilt, as channels 1 to count on one frequency; the band and
    // options of the working record are kept, so tests override them afterwards.
    RadioSettings recordWithChannels(int count) {
        RadioSettings rs = ctx.doc.working;
        rs.channelCount = 0;
        for (int n = 1; n <= count; ++n)
            appendChannel(rs, n, "44000000", "44000000");
        return rs;
    }
};

} // namespace

// Companion and test side names drop the data file's extension whatever its case or length, and
// append to a name that has none; the dot in the folder /a.b is not taken for an extension.
TEST(CompanionNames, SideFilesReplaceTheExtension) {
    struct Case {
        const char* data;
        const char* companion;
        const char* testSide;
    } cases[] = {
        {"new.dat", "new.NVD", "new.ted"},
        {"/a/job1.dat", "/a/job1.NVD", "/a/job1.ted"},
        {"/a/radio.DAT", "/a/radio.NVD", "/a/radio.ted"},
        {"radio.data", "radio.NVD", "radio.ted"},
        {"a.d", "a.NVD", "a.ted"},
        {"/a/site1", "/a/site1.NVD", "/a/site1.ted"},
        {"/a/ab", "/a/ab.NVD", "/a/ab.ted"},
        {"/a.b/c", "/a.b/c.NVD", "/a.b/c.ted"},
    };
    for (const Case& c : cases) {
        // Streaming the input after each check names the failing case in the output.
        EXPECT_EQ(companionPathFor(c.data), c.companion) << c.data;
        EXPECT_EQ(testSidePathFor(c.data), c.testSide) << c.data;
    }
}

// Only a name without an extension gets .dat; an existing extension in any case, even .bak, is
// kept, and an empty name stays empty.
TEST(DataFileNames, ANameWithoutExtensionGetsDat) {
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"site1", "site1.dat"},
        {"/a/ab", "/a/ab.dat"},
        {"/a.b/c", "/a.b/c.dat"},
        {"job1.dat", "job1.dat"},
        {"JOB1.DAT", "JOB1.DAT"},
        {"radio.bak", "radio.bak"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withDataFileExtension(c.typed), c.saved) << c.typed;
}

// Round trip: both files must have their fixed sizes, and a second context must read back the same
// working and saved records, companion, band text and a named, unchanged document.
TEST_F(DataFiles, SaveAndOpenGiveBackTheDocument) {
    std::string path = dir.file("job1.dat");
    ctx.model.setBandIndex(1); // saving stores the current model and band into the record
    ctx.doc.companion.VfoLock = 1;
    ASSERT_TRUE(writeDocument(ctx, path));
    EXPECT_FALSE(ctx.doc.untitled);
    EXPECT_EQ(fs::file_size(path), kRadioSettingsFileSize);
    EXPECT_EQ(fs::file_size(dir.file("job1.NVD")), kCompanionFileSize);
    EXPECT_TRUE(documentUnchanged(ctx));

    // Captured after the save, so the reopened record is compared with what the file holds,
    // including the band and model that writing stored.
    RadioSettings written = ctx.doc.working;
    EXPECT_EQ(written.bandIndex, 1);
    EXPECT_EQ(written.modelCode.raw(), "Z7350");

    // A fresh context that shares only the folder and messages, so every value it shows must come
    // from the files.
    AppContext other;
    other.paths = ctx.paths;
    other.messages = &messages;
    ASSERT_TRUE(openDocument(other, path));
    EXPECT_EQ(other.doc.working, written);
    EXPECT_EQ(other.doc.saved, written);
    EXPECT_EQ(other.doc.companion.VfoLock, 1);
    // Band index 1, saved in the record, comes back as this band text.
    EXPECT_EQ(other.model.bandText, "200 - 260 MHz");
    EXPECT_EQ(other.doc.documentPath, path);
    EXPECT_FALSE(other.doc.untitled);
    EXPECT_TRUE(documentUnchanged(other));
}

// A data file one byte short of a record is refused with a version error, and neither the working
// record nor the untitled flag changes.
TEST_F(DataFiles, OpenRefusesAShortFileAndKeepsTheDocument) {
    std::string path = dir.file("short.dat");
    writeBytes(path, std::vector<uint8_t>(kRadioSettingsFileSize - 1, 0));
    RadioSettings before = ctx.doc.working;
    messages.expect("file version error.");
    EXPECT_FALSE(openDocument(ctx, path));
    EXPECT_EQ(ctx.doc.working, before);
    EXPECT_TRUE(ctx.doc.untitled);

    // Language index 2 switches the error texts to Chinese.
    ctx.languageIndex = 2;
    messages.expect("文件版本错误。");
    EXPECT_FALSE(openDocument(ctx, path));

    // A missing file gives the general file error rather than the version error, still in the
    // language chosen above.
    messages.expect("文件错误。");
    EXPECT_FALSE(openDocument(ctx, dir.file("missing.dat")));
    EXPECT_EQ(ctx.doc.working, before);
}

// A data file longer than one record is accepted and only its first record is read; a companion of
// 75 or 77 bytes, or none at all, is replaced by the default companion.
TEST_F(DataFiles, OpenTakesTheFirstRecordOfALongerFileAndDefaultsABadCompanion) {
    RadioSettings rs = recordWithChannels(3);
    rs.bandIndex = 0;
    auto bytes = packRadioSettings(rs);
    // 100 filler bytes after the record, which opening must ignore.
    bytes.resize(bytes.size() + 100, 0xAB);
    // Zero stands for no companion file written at all.
    for (std::size_t companionSize : {std::size_t{75}, std::size_t{77}, std::size_t{0}}) {
        std::string path = dir.file("long" + std::to_string(companionSize) + ".dat");
        writeBytes(path, bytes);
        if (companionSize)
            writeBytes(companionPathFor(path), std::vector<uint8_t>(companionSize, 1));
        ASSERT_TRUE(openDocument(ctx, path)) << companionSize;
        EXPECT_EQ(ctx.doc.working.channelCount, 3);
        // The companion is the default one, with the VFO at the centre of the file's band
        // (136 - 174 MHz), whatever band the previous document had.
        EXPECT_EQ(ctx.doc.companion.vfoEntry.rxFrequency.raw(), "15500000") << companionSize;
        EXPECT_EQ(ctx.doc.companion.AlertLock, 0);
    }
}

// Saving over a data file longer than a record rewrites only the first kRadioSettingsFileSize
// bytes and leaves the 50 trailing ones; the overlong companion keeps its length too.
TEST_F(DataFiles, SavingOverALongerFileKeepsItsTail) {
    std::string path = dir.file("tail.dat");
    std::vector<uint8_t> old(kRadioSettingsFileSize + 50, 0x5A);
    writeBytes(path, old);
    writeBytes(companionPathFor(path), std::vector<uint8_t>(kCompanionFileSize + 3, 0x11));
    ASSERT_TRUE(writeDocument(ctx, path));
    auto now = bytesOf(path);
    ASSERT_EQ(now.size(), old.size());
    EXPECT_EQ(std::vector<uint8_t>(now.begin(), now.begin() + kRadioSettingsFileSize),
              packRadioSettings(ctx.doc.saved));
    EXPECT_EQ(std::vector<uint8_t>(now.begin() + kRadioSettingsFileSize, now.end()),
              std::vector<uint8_t>(50, 0x5A));
    EXPECT_EQ(bytesOf(companionPathFor(path)).size(), kCompanionFileSize + 3);
}

// When the companion cannot be written, neither file changes and the document stays changed; a
// save into a folder that does not exist fails as well and keeps the old document path.
TEST_F(DataFiles, AFailedSaveLeavesTheOldFilesAndTheDocumentChanged) {
    std::string path = dir.file("keep.dat");
    ASSERT_TRUE(writeDocument(ctx, path));
    auto oldData = bytesOf(path);
    auto oldCompanion = bytesOf(companionPathFor(path));

    appendChannel(ctx.doc.working, 9, "43000000", "43000000");
    ASSERT_FALSE(documentUnchanged(ctx));
    // The companion cannot be written (its name is taken by a folder), so nothing is.
    fs::remove(companionPathFor(path));
    fs::create_directory(companionPathFor(path));
    messages.expect("file error.");
    EXPECT_FALSE(writeDocument(ctx, path));
    EXPECT_EQ(bytesOf(path), oldData);
    EXPECT_FALSE(documentUnchanged(ctx));

    // The companion is restored as a file, so the next failure can only come from the missing
    // folder.
    fs::remove(companionPathFor(path));
    writeBytes(companionPathFor(path), oldCompanion);
    messages.expect("file error.");
    EXPECT_FALSE(writeDocument(ctx, dir.file("no-such-folder/x.dat")));
    EXPECT_FALSE(documentUnchanged(ctx));
    EXPECT_EQ(ctx.doc.documentPath, path);

    // No temporary files are left behind.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.is_regular_file();
    // Only keep.dat and keep.NVD may remain; any file left from a failed save would raise the
    // count.
    EXPECT_EQ(files, 2);
}

// Without an Init folder, resetToDefaults yields the built-in record: no channels, TotTime 4, band
// index 2 and the untitled name new.dat.
TEST_F(DataFiles, WithoutAnInitFolderTheBuiltInDefaultsStandUnchanged) {
    AppContext fresh;
    fresh.paths = ProgramPaths::inFolder(dir.path());
    fresh.messages = &messages; // no message expected
    resetToDefaults(fresh);
    EXPECT_EQ(fresh.doc.working.channelCount, 0);
    EXPECT_EQ(fresh.doc.working.options.TotTime, 4);
    EXPECT_EQ(fresh.doc.working.bandIndex, 2);
    EXPECT_TRUE(fresh.doc.untitled);
    EXPECT_EQ(fresh.doc.documentPath, "new.dat");
    EXPECT_TRUE(documentUnchanged(fresh));
}

// A file in the Init folder named VO8105_2.dat, written here for band index 2, replaces the
// built-in defaults.
TEST_F(DataFiles, TheModelDefaultFileOverridesTheBuiltInDefaults) {
    RadioSettings defaults = recordWithChannels(2);
    defaults.options.TotTime = 9;
    defaults.bandIndex = 2;
    writeBytes(dir.path() / "Init" / "VO8105_2.dat", packRadioSettings(defaults));

    // Same band: loaded as it stands.
    AppContext own;
    own.paths = ctx.paths;
    own.messages = &messages;
    resetToDefaults(own);
    EXPECT_EQ(own.doc.working.options.TotTime, 9);
    EXPECT_EQ(own.doc.working.channelCount, 2);
    EXPECT_TRUE(own.doc.untitled);
    EXPECT_TRUE(documentUnchanged(own));

    // Another band without its own file: the fallback keeps the band and drops the channels.
    AppContext low;
    low.paths = ctx.paths;
    low.messages = &messages;
    // Band 0 is chosen before the reset, so the band 2 file does not match; its options such as
    // TotTime 9 are still taken, but its band and channels are not.
    low.model.setBandIndex(0);
    resetToDefaults(low);
    EXPECT_EQ(low.doc.working.options.TotTime, 9);
    EXPECT_EQ(low.doc.working.channelCount, 0);
    EXPECT_EQ(low.doc.working.bandIndex, 0);
    EXPECT_EQ(low.model.bandText, "136 - 174 MHz");
    EXPECT_TRUE(documentUnchanged(low));
}

// A default file even one byte longer than a record is refused with a version error, and the
// built-in defaults without channels are used instead.
TEST_F(DataFiles, ADefaultFileOfAnotherLengthIsRefused) {
    auto bytes = packRadioSettings(recordWithChannels(2));
    bytes.push_back(0);
    writeBytes(dir.path() / "Init" / "VO8105_2.dat", bytes);
    AppContext fresh;
    fresh.paths = ctx.paths;
    fresh.messages = &messages;
    messages.expect("file version error.");
    resetToDefaults(fresh);
    EXPECT_EQ(fresh.doc.working.channelCount, 0);
}

// documentUnchanged ignores the order of channels but notices a deleted channel and each edited
// field, including the companion and, only in factory test mode, the test values.
TEST_F(DataFiles, UnchangedTestSeesDeletionsButNotReordering) {
    appendChannel(ctx.doc.working, 8, "44000000", "44000000");
    ctx.doc.working.autodialCount = 1;
    // One autodial entry, so the digits change below has an entry to alter.
    ctx.doc.working.autodialList[0] = {3, FixedText<16>("123")};
    ASSERT_TRUE(writeDocument(ctx, dir.file("u.dat")));
    ASSERT_TRUE(documentUnchanged(ctx));

    // Swapping the first two channels only reorders them.
    std::swap(ctx.doc.working.channels[0], ctx.doc.working.channels[1]);
    EXPECT_TRUE(documentUnchanged(ctx));

    RadioSettings keep = ctx.doc.working;
    deleteChannelAt(ctx.doc.working, 1);
    EXPECT_FALSE(documentUnchanged(ctx));
    // Restored so each change below starts from the saved state.
    ctx.doc.working = keep;

    struct Change {
        const char* what;
        std::function<void(AppContext&)> apply;
    } changes[] = {
        {"tx power", [](AppContext& c) { c.doc.working.channels[1].txPower = 0; }},
        {"autodial digits", [](AppContext& c) { c.doc.working.autodialList[0].digits = "9"; }},
        {"message", [](AppContext& c) { c.doc.working.embeddedMessage2 = "HI"; }},
        {"scan", [](AppContext& c) { c.doc.working.scan.TxDwellTime = 1; }},
        {"vfo", [](AppContext& c) { c.doc.companion.vfoEntry.txPower = 0; }},
        {"band", [](AppContext& c) { c.doc.working.bandIndex = 0; }},
        {"test values in test mode",
         [](AppContext& c) {
             c.testMode = true;
             c.doc.testValues.value[3] = 1;
         }},
    };
    // Each change goes into a fresh context holding a copy of the document, so changes do not add
    // up and testMode is off unless the change sets it.
    for (auto& change : changes) {
        AppContext copy;
        copy.doc = ctx.doc;
        change.apply(copy);
        EXPECT_FALSE(documentUnchanged(copy)) << change.what;
    }
    // Outside factory test mode the test values are not part of the document.
    AppContext copy;
    copy.doc = ctx.doc;
    copy.doc.testValues.value[3] = 1;
    EXPECT_TRUE(documentUnchanged(copy));
}

// In test mode the test values go to the .ted side file as 32 bytes, two per value with the low
// byte first: value[5] = 300 = 0x012C lands at bytes 10 and 11 as 0x2C and 0x01.
TEST_F(DataFiles, TestValuesTravelInASideFileInTestMode) {
    ctx.testMode = true;
    ctx.doc.testValues.value[5] = 300;
    ctx.doc.testValues.value[15] = -2;
    std::string path = dir.file("radio.dat");
    ASSERT_TRUE(writeDocument(ctx, path));
    auto side = bytesOf(dir.file("radio.ted"));
    ASSERT_EQ(side.size(), 32u);
    EXPECT_EQ(side[10], 0x2C);
    EXPECT_EQ(side[11], 0x01);

    AppContext other;
    other.paths = ctx.paths;
    other.testMode = true;
    // Reopening in test mode reads the side file back, including the negative value.
    ASSERT_TRUE(openDocument(other, path));
    EXPECT_EQ(other.doc.testValues, ctx.doc.testValues);

    // Without test mode no side file is written.
    AppContext plain;
    plain.paths = ctx.paths;
    // This context has testMode off.
    ASSERT_TRUE(writeDocument(plain, dir.file("plain.dat")));
    EXPECT_FALSE(fs::exists(dir.file("plain.ted")));
}

// For each starting state the save is repeated with the store failing at step 1, 2, 3 and so on. A
// failed save must leave the data file, companion and test side file as they were and the document
// changed; a successful one must reopen to the saved document.
TEST(DocumentPair, EveryFailingStepOfASaveLeavesAMatchingPair) {
    const std::string dat = "/mem/job.dat";
    const std::string nvd = "/mem/job.NVD";
    const std::string ted = "/mem/job.ted";
    using Pair =
        std::pair<std::optional<std::vector<uint8_t>>, std::optional<std::vector<uint8_t>>>;
    // Saving over an existing pair, over an existing pair with a longer data file, and saving
    // into an empty folder.
    enum class Before { OldPair, LongOldPair, Nothing };
    struct Setup {
        Before before;
        bool testMode; // the test side file is part of the set
    } setups[] = {{Before::OldPair, false},
                  {Before::LongOldPair, false},
                  {Before::Nothing, false},
                  {Before::OldPair, true}};
    for (auto [before, testMode] : setups) {
        // Stays true while the injected failure is reached; once a save finishes in fewer steps
        // than failAt, every step has been tried and the loop ends.
        bool faultStillFired = true;
        for (int failAt = 1; faultStillFired; ++failAt) {
            // Each run gets a fresh store, and the scope routes file access through it while the
            // scope lives.
            MemoryFileStore store;
            FileStoreScope scope(store);
            store.createFolders("/mem");
            AppContext ctx;
            ctx.paths = ProgramPaths::inFolder("/mem");
            ctx.testMode = testMode;
            resetToDefaults(ctx);
            if (before != Before::Nothing) {
                ASSERT_TRUE(writeDocument(ctx, dat));
            }
            // The old data file gets seven extra bytes, so a failed save must keep that longer
            // content.
            if (before == Before::LongOldPair) {
                auto longer = *store.get(dat);
                longer.resize(longer.size() + 7, 0x5A);
                store.put(dat, longer);
            }
            // Snapshot before editing; nullopt stands for a file that does not exist, as in the
            // Nothing setup.
            Pair old{store.get(dat), store.get(nvd)};
            auto oldTestSide = store.get(ted);

            // The record, companion and test values are all edited, so every file of the set would
            // differ after a save.
            appendChannel(ctx.doc.working, 5, "45012500", "45012500");
            ctx.doc.companion.VfoLock = 1;
            ctx.doc.testValues.value[2] = 77;
            int step = 0;
            // Counts every store operation and fails only the failAt-th one: with failAt 3, two
            // steps pass and the third fails.
            store.fault = [&](FileStep, const fs::path&) {
                return ++step == failAt ? FileFault::Fail : FileFault::None;
            };
            bool saved = writeDocument(ctx, dat);
            store.fault = nullptr;
            // If the save never reached step failAt, no failure was injected, and larger values of
            // failAt would not fire either.
            faultStillFired = step >= failAt;
            Pair now{store.get(dat), store.get(nvd)};
            std::string where = "step " + std::to_string(failAt);
            if (!saved) {
                EXPECT_EQ(now, old) << where;
                EXPECT_EQ(store.get(ted), oldTestSide) << where;
                EXPECT_FALSE(documentUnchanged(ctx)) << where;
                continue;
            }
            ASSERT_TRUE(now.first && now.second) << where;
            // The companion is compared byte for byte, while the data file is checked by
            // reopening, because a long old file keeps its tail.
            EXPECT_EQ(now.second, packCompanion(ctx.doc.companion)) << where;
            AppContext reopened;
            reopened.paths = ctx.paths;
            ASSERT_TRUE(openDocument(reopened, dat)) << where;
            EXPECT_EQ(reopened.doc.working, ctx.doc.working) << where;
            EXPECT_EQ(reopened.doc.companion, ctx.doc.companion) << where;
            if (testMode) {
                EXPECT_EQ(store.get(ted), packTestValues(ctx.doc.testValues)) << where;
            }
        }
    }
}

// Both stores list only the files directly in the folder, not the inner subfolder or its file, and
// give no result for a missing folder; a List fault makes the memory store fail as well.
TEST(FileStores, ListAFolderAlikeOnDiskAndInMemory) {
    TempDir dir;
    MemoryFileStore memory;
    const std::vector<uint8_t> bytes{1, 2, 3};
    memory.put(dir.path() / "a.dat", bytes);
    memory.put(dir.path() / "a.NVD", bytes);
    memory.put(dir.path() / "inner" / "c.dat", bytes);
    writeBytes(dir.path() / "a.dat", bytes);
    writeBytes(dir.path() / "a.NVD", bytes);
    writeBytes(dir.path() / "inner" / "c.dat", bytes);

    // The memory store is called through the FileStore interface like the disk store, so both take
    // the same listFolder call.
    for (FileStore* store : {static_cast<FileStore*>(&memory), &diskFileStore()}) {
        auto names = store->listFolder(dir.path());
        ASSERT_TRUE(names);
        // Sorted, so the check does not depend on listing order.
        std::sort(names->begin(), names->end());
        EXPECT_EQ(*names, (std::vector<std::string>{"a.NVD", "a.dat"}));
        EXPECT_FALSE(store->listFolder(dir.path() / "missing"));
    }
    memory.fault = [](FileStep step, const fs::path&) {
        return step == FileStep::List ? FileFault::Fail : FileFault::None;
    };
    EXPECT_FALSE(memory.listFolder(dir.path()));
}
