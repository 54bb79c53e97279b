/*
 * Drives the command-line tool end to end inside a temporary folder. `new` makes a document,
 * `encode` turns a document into an image file, and `decode` turns an image back into a document,
 * optionally over a `--base` document. `show` prints a document so its text can be searched. The
 * first test checks that encode, decode and encode again give byte-identical images. The second
 * checks that each failing command exits non-zero, names its reason on the error stream and leaves
 * its output path absent.
 */
#include "cli/run_cli.h"
#include "files/data_file.h"
#include "shell/file_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vuvaruv;
using namespace vuvaruv::testing;
namespace fs = std::filesystem;

TEST(CliImages, EncodeDecodeEncodeGivesTheSameImage) {
    TempDir dir;
    std::string dat = dir.file("a.dat");
    // Band 1 is the 200 - 260 MHz band that `show` reports after decoding below; this new document
    // is the source for every later step.
    ASSERT_EQ(runCli("new " + shellQuote(dat) + " --band 1", dir.file("err")).status, 0);
    auto encoded = runCli("encode " + shellQuote(dat) + " " + dir.file("a.img"), dir.file("err"));
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // An encoded image has exactly kImageSize bytes; the decode failures in the next test reject
    // 100 and 4097 bytes with a message saying "exactly 4096 bytes".
    EXPECT_EQ(fs::file_size(dir.file("a.img")), kImageSize);

    // Onto a new document and onto a base document: the channels come from the image.
    for (std::string base : {std::string(), " --base " + shellQuote(dat)}) {
        auto decoded =
            runCli("decode " + dir.file("a.img") + " " + dir.file("b.dat") + base, dir.file("err"));
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        auto shown = runCli("show " + dir.file("b.dat"), dir.file("err"));
        EXPECT_NE(shown.out.find("Band:  200 - 260 MHz"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("224.34000  222.74000  100.0"), std::string::npos) << shown.out;
        ASSERT_EQ(
            runCli("encode " + dir.file("b.dat") + " " + dir.file("b.img"), dir.file("err")).status,
            0);
        // Byte equality with a.img shows that decoding lost nothing that encoding writes, with or
        // without a base document supplying the rest.
        EXPECT_EQ(readFileBytes(dir.file("a.img")), readFileBytes(dir.file("b.img"))) << base;
    }
}

TEST(CliImages, FailuresSayWhyAndWriteNothing) {
    TempDir dir;
    std::string dat = dir.file("a.dat");
    ASSERT_EQ(runCli("new " + shellQuote(dat), dir.file("err")).status, 0);
    // The 100- and 4097-byte files sit either side of the one accepted size; ok.img has that size,
    // so its cases must fail for other reasons.
    std::vector<uint8_t> small(100, 0xFF);
    ASSERT_TRUE(writeFileAtomically(dir.file("small.img"), small));
    std::vector<uint8_t> large(4097, 0xFF);
    ASSERT_TRUE(writeFileAtomically(dir.file("large.img"), large));
    ASSERT_TRUE(writeFileAtomically(dir.file("ok.img"), std::vector<uint8_t>(4096, 0xFF)));

    // A document whose time-out timer does not fit a byte.
    AppContext ctx;
    ASSERT_TRUE(openDocument(ctx, dat));
    // 300 lies outside 0 - 255, so encoding bad.dat must be refused with an error naming the
    // TotTime field.
    ctx.doc.working.options.TotTime = 300;
    ASSERT_TRUE(writeDocument(ctx, dir.file("bad.dat")));

    struct Case {
        std::string args;
        std::string said;
        std::string notWritten;
    } cases[] = {
        {"decode " + dir.file("small.img") + " " + dir.file("o.dat"), "exactly 4096 bytes",
         "o.dat"},
        {"decode " + dir.file("large.img") + " " + dir.file("o.dat"), "4097", "o.dat"},
        {"decode " + dir.file("missing.img") + " " + dir.file("o.dat"), "could not read", "o.dat"},
        {"decode " + dir.file("ok.img") + " " + dir.file("o.dat") + " --base " +
             dir.file("none.dat"),
         "no such file", "o.dat"},
        {"decode " + dir.file("ok.img"), "usage", "o.dat"},
        {"encode " + dir.file("missing.dat") + " " + dir.file("o.img"), "no such file", "o.img"},
        {"encode " + dir.file("bad.dat") + " " + dir.file("o.img"), "TotTime", "o.img"},
        {"encode " + dat + " " + dir.file("no/such/folder/o.img"), "could not write", "o.img"},
    };
    // Each case must exit non-zero, show its reason in the error text and leave its checked output
    // path absent, so no failing case leaves a file behind.
    for (const Case& c : cases) {
        auto r = runCli(c.args, dir.file("err"));
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir.file(c.notWritten))) << c.args;
    }
}
