/*
 * Tests the diff command on two documents made by new, the second with one changed receive
 * frequency. Files that match exit 0 with no output. Files that differ exit 1 and print one line
 * per change, in the chosen language. Files that cannot be read and bad arguments exit 2 with only
 * a message on stderr.
 */
#include "files/data_file.h"
#include "run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Two documents made by `new`, the second with channel 5 moved to 451 MHz.
struct DiffFiles {
    TempDir dir;
    std::string a = dir.file("a.dat"), b = dir.file("b.dat");
    DiffFiles() {
        for (const std::string& path : {a, b})
            EXPECT_EQ(runCli("new " + shellQuote(path), dir.file("err")).status, 0);
        AppContext ctx;
        ctx.paths = ProgramPaths::inFolder(dir.path());
        EXPECT_TRUE(openDocument(ctx, b));
        // findChannel gives the position of channel 5 and channelAt the entry there; the raw
        // 45100000 appears in the diff as 451.00000.
        ChannelEntry& five = channelAt(ctx.doc.working, findChannel(ctx.doc.working, 5));
        five.rxFrequency = "45100000";
        // Written back so that b differs from a in that one field only.
        EXPECT_TRUE(writeDocument(ctx, b));
    }
};

TEST(CliDiff, PrintsTheLinesAndTellsSameFromDifferent) {
    DiffFiles f;
    struct Case {
        std::string args;
        int status;
        std::string out;
    } cases[] = {
        {shellQuote(f.a) + " " + shellQuote(f.a), 0, ""},
        {shellQuote(f.a) + " " + shellQuote(f.b), 1,
         "channel 5 RX Frequency: 450.12500 -> 451.00000\n"},
        {shellQuote(f.b) + " " + shellQuote(f.a) + " --language zh", 1,
         "信道 5 接收频率：451.00000 -> 450.12500\n"},
    };
    // Swapping the files swaps the two sides of the arrow, and --language zh translates the labels
    // but not the numbers.
    for (const Case& c : cases) {
        auto r = runCli("diff " + c.args, f.dir.file("err"));
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(CliDiff, AFileThatCannotBeReadIsAnErrorNotADifference) {
    DiffFiles f;
    const std::string shortFile = f.dir.file("short.dat");
    // A file too short to be a document, so the failure is a failed read and not a missing file.
    if (FILE* out = std::fopen(shortFile.c_str(), "wb")) {
        std::fputs("too short", out);
        std::fclose(out);
    }
    // An unsupported language such as fr is treated as a usage error, like a missing second file.
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {shellQuote(f.a) + " " + shellQuote(f.dir.file("missing.dat")), "no such file"},
        {shellQuote(shortFile) + " " + shellQuote(f.a), "could not read"},
        {shellQuote(f.a), "usage"},
        {shellQuote(f.a) + " " + shellQuote(f.b) + " --language fr", "usage"},
    };
    for (const Case& c : cases) {
        auto r = runCli("diff " + c.args, f.dir.file("err"));
        // Every failure ends with status 2, so it cannot be mistaken for the 1 of a real
        // difference.
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
}

} // namespace
