#include "files/data_file.h"
#include "shell/file_io.h"
#include "shell/memory_file_store.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace vuvaruv;
using vuvaruv::testing::ScriptedMessages;
namespace fs = std::filesystem;

namespace {

using Bytes = std::optional<std::vector<uint8_t>>;

const std::string kDat = "/mem/job.dat";
const std::vector<std::string> kMembers = {kDat, "/mem/job.NVD", "/mem/job.ted"};

// Names close to the temporaries of job.dat that belong to something else and must stay.
const std::vector<std::string> kStrangers = {
    "/mem/job.dat.notes.tmp",
    "/mem/other.dat.0123456789abcdef.tmp",
    "/mem/xjob.dat.0123456789abcdef.tmp",
    "/mem/job.dat.0123456789ABCDEF.tmp",
    "/mem/job.dat.0123456789abcdef.tmp.bak",
    "/mem/job.dat.0123456789abcde.tmp",
    "/mem/job.dat.0123456789abcdef.new",
};

struct SaveSetup {
    bool oldFiles; // the save replaces an existing set rather than creating one
    bool testMode; // the test side file is part of the set
};

// A document saved as /mem/job.dat (unless !oldFiles), then changed in every file of the set.
struct SaveScene {
    MemoryFileStore store;
    AppContext ctx;
    std::vector<Bytes> oldBytes;

    explicit SaveScene(SaveSetup setup) {
        FileStoreScope scope(store);
        store.createFolders("/mem");
        for (const std::string& s : kStrangers)
            store.put(s, std::string("keep"));
        ctx.paths = ProgramPaths::inFolder("/mem");
        ctx.testMode = setup.testMode;
        resetToDefaults(ctx);
        if (setup.oldFiles) {
            EXPECT_TRUE(writeDocument(ctx, kDat));
        }
        for (const std::string& m : kMembers)
            oldBytes.push_back(store.get(m));
        appendChannel(ctx.doc.working, 5, "45012500", "45012500");
        ctx.doc.companion.VfoLock = 1;
        ctx.doc.testValues.value[2] = 77;
    }

    // Saves with `failAt` (0: none) failing as a full disk would, and everything from
    // `cutAt` on (0: never) lost to a power cut. Returns whether the cut came before the end.
    bool save(int failAt, int cutAt) {
        FileStoreScope scope(store);
        int step = 0;
        bool cut = false;
        store.fault = [&](FileStep, const fs::path&) {
            ++step;
            if (cutAt != 0 && step >= cutAt) cut = true;
            return cut || step == failAt ? FileFault::Fail : FileFault::None;
        };
        writeDocument(ctx, kDat);
        store.fault = nullptr;
        return cut;
    }

    std::vector<std::string> expectedNamesAfterCleanUp() {
        std::vector<std::string> names = kStrangers;
        for (const std::string& m : kMembers)
            if (store.status(m).kind == FileKind::File) names.push_back(m);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> names() const {
        auto all = store.fileNames();
        std::sort(all.begin(), all.end());
        return all;
    }
};

std::string partlySavedText(int language, const std::string& oldNames) {
    return "\"job.dat\"" + text(Msg::PartlySaved, language) + oldNames;
}

} // namespace

// A save cut off at every step in turn, also while it puts files back after a failed step:
// each file holds its old or its new bytes, the next open removes the leftovers and warns
// exactly when some files of the set are new and others old, naming the old ones; the next
// save removes them as well and leaves a matching set.
TEST(InterruptedSave, EveryCutIsCleanedUpAndAHalfReplacedSetReported) {
    const SaveSetup setups[] = {{true, false}, {false, false}, {true, true}};
    for (SaveSetup setup : setups) {
        std::vector<Bytes> newBytes;
        int steps = 0;
        {
            SaveScene clean(setup);
            FileStoreScope scope(clean.store);
            clean.store.fault = [&](FileStep, const fs::path&) {
                ++steps;
                return FileFault::None;
            };
            ASSERT_TRUE(writeDocument(clean.ctx, kDat));
            clean.store.fault = nullptr;
            for (const std::string& m : kMembers)
                newBytes.push_back(clean.store.get(m));
        }
        const std::size_t memberCount = setup.testMode ? 3 : 2;
        int halfReplaced = 0;
        for (int failAt = 0; failAt <= steps; ++failAt)
            for (int cutAt = failAt + 1; cutAt <= steps; ++cutAt)
                for (bool reopen : {true, false}) {
                    SaveScene scene(setup);
                    if (!scene.save(failAt, cutAt)) continue;
                    std::string where = "fail " + std::to_string(failAt) + " cut " +
                                        std::to_string(cutAt) + (setup.testMode ? " test" : "") +
                                        (setup.oldFiles ? "" : " first");
                    SCOPED_TRACE(where);
                    std::string oldNames;
                    std::size_t newCount = 0;
                    for (std::size_t i = 0; i < memberCount; ++i) {
                        Bytes now = scene.store.get(kMembers[i]);
                        ASSERT_TRUE(now == scene.oldBytes[i] || now == newBytes[i]) << where;
                        if (now == newBytes[i]) {
                            ++newCount;
                            continue;
                        }
                        oldNames += (oldNames.empty() ? "" : ", ") +
                                    fs::path(kMembers[i]).filename().string();
                    }
                    bool mixed = newCount != 0 && newCount != memberCount;
                    halfReplaced += mixed;

                    FileStoreScope scope(scene.store);
                    ScriptedMessages messages;
                    AppContext next;
                    next.paths = scene.ctx.paths;
                    next.testMode = setup.testMode;
                    next.messages = &messages;
                    next.languageIndex = mixed && halfReplaced % 2 ? 2 : 1;
                    if (reopen) {
                        bool datExists = scene.store.status(kDat).kind == FileKind::File;
                        if (!datExists) messages.expect(text(Msg::FileError, 1));
                        if (mixed) messages.expect(partlySavedText(next.languageIndex, oldNames));
                        EXPECT_EQ(openDocument(next, kDat), datExists) << where;
                    } else {
                        scene.ctx.messages = &messages;
                        ASSERT_TRUE(writeDocument(scene.ctx, kDat)) << where;
                        for (std::size_t i = 0; i < memberCount; ++i)
                            EXPECT_EQ(scene.store.get(kMembers[i]), newBytes[i]) << where;
                    }
                    EXPECT_TRUE(messages.done()) << where;
                    EXPECT_EQ(scene.names(), scene.expectedNamesAfterCleanUp()) << where;
                }
        // The loops reached the states that matter: a set cut between its renames.
        EXPECT_GT(halfReplaced, 0);
    }
}

// A marker cut short while it was written comes before any rename: the leftovers go, and
// nothing is reported.
TEST(InterruptedSave, ATornMarkerTellsNothing) {
    SaveScene scene({true, false});
    int renames = 0;
    {
        FileStoreScope scope(scene.store);
        bool cut = false;
        scene.store.fault = [&](FileStep step, const fs::path&) {
            if (step == FileStep::Rename && ++renames == 1) cut = true;
            return cut ? FileFault::Fail : FileFault::None;
        };
        writeDocument(scene.ctx, kDat);
        scene.store.fault = nullptr;
    }
    auto names = scene.store.fileNames();
    auto marker = std::find_if(names.begin(), names.end(),
                               [](const std::string& n) { return n.ends_with(".set"); });
    ASSERT_NE(marker, names.end());
    auto text = *scene.store.get(*marker);
    text.resize(text.size() - 2);
    scene.store.put(*marker, text);
    // Pretend the first rename had happened after all, which a torn marker rules out.
    for (const std::string& n : names)
        if (n.starts_with(kDat + ".") && n.ends_with(".tmp") &&
            std::count(kStrangers.begin(), kStrangers.end(), n) == 0)
            scene.store.rename(n, kDat);

    FileStoreScope scope(scene.store);
    ScriptedMessages messages;
    AppContext next;
    next.paths = scene.ctx.paths;
    next.messages = &messages;
    EXPECT_TRUE(openDocument(next, kDat));
    EXPECT_EQ(scene.names(), scene.expectedNamesAfterCleanUp());
}

// The marker names the files beside it by name alone: a folder moved after the crash still
// tells the half-replaced set, and nothing of it is left behind.
TEST(InterruptedSave, AFolderMovedAfterTheCrashStillTellsTheHalfReplacedSet) {
    bool found = false;
    for (int cutAt = 1; !found && cutAt < 40; ++cutAt) {
        SaveScene scene({true, false});
        if (!scene.save(0, cutAt)) break;
        FileStoreScope scope(scene.store);
        if (scene.store.get(kDat) == scene.oldBytes[0]) continue;
        if (scene.store.get(kMembers[1]) != scene.oldBytes[1]) continue;
        found = true;
        scene.store.createFolders("/moved");
        for (const std::string& name : scene.store.fileNames()) {
            fs::path moved = "/moved" / fs::path(name).filename();
            scene.store.put(moved, *scene.store.get(name));
            scene.store.remove(name);
        }
        ScriptedMessages messages;
        AppContext next;
        next.paths = scene.ctx.paths;
        next.messages = &messages;
        messages.expect(partlySavedText(1, "job.NVD"));
        EXPECT_TRUE(openDocument(next, "/moved/job.dat"));
        std::vector<std::string> expected{"/moved/job.NVD", "/moved/job.dat"};
        for (const std::string& s : kStrangers)
            expected.push_back("/moved/" + fs::path(s).filename().string());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(scene.names(), expected);
    }
    EXPECT_TRUE(found);
}
