/*
 * Runs new, show, encode and decode through the command-line program. new writes a settings file
 * plus a companion .NVD beside it, each of a fixed size. show prints the model, the band, the VFO
 * and the channels of such a file. Bad arguments, missing or short files and unknown commands end
 * with a non-zero status and a message. Document names given without an extension get .dat.
 */
#include "files/data_file.h"
#include "run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vuvaruv;
using namespace vuvaruv::testing;
namespace fs = std::filesystem;

TEST(CliDocuments, NewThenShowPrintsTheDefaultDocument) {
    TempDir dir;
    std::string dat = dir.file("low.dat");
    // --band 0 picks the band that show then prints as 136 - 174 MHz.
    auto made = runCli("new " + shellQuote(dat) + " --band 0", dir.file("err"));
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(fs::file_size(dat), kRadioSettingsFileSize);
    EXPECT_EQ(fs::file_size(dir.file("low.NVD")), kCompanionFileSize);

    auto shown = runCli("show " + shellQuote(dat), dir.file("err"));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("Model: VO8105"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Band:  136 - 174 MHz"), std::string::npos) << shown.out;
    // The VFO at the centre of the band, then the channels of the band's default file.
    EXPECT_NE(shown.out.find("VFO  155.00000  155.00000"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("146.52000"), std::string::npos) << shown.out;
}

TEST(CliDocuments, FailuresSayWhyAndWriteNothing) {
    TempDir dir;
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {"new " + dir.file("x.dat") + " --band 7", "usage"},
        {"new", "usage"},
        {"show " + dir.file("missing.dat"), "no such file"},
        {"new " + dir.file("no/such/folder/x.dat"), "file error."},
        {"frobnicate", "unknown command"},
    };
    for (const Case& c : cases) {
        auto r = runCli(c.args, dir.file("err"));
        // Only a non-zero status is required here, not any particular value.
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
    // The new run refused for --band 7 must not have created its file.
    EXPECT_FALSE(fs::exists(dir.file("x.dat")));

    std::string shortFile = dir.file("short.dat");
    {
        FILE* f = std::fopen(shortFile.c_str(), "wb");
        std::fputs("too short", f);
        std::fclose(f);
    }
    auto r = runCli("show " + shortFile, dir.file("err"));
    EXPECT_NE(r.status, 0);
    // A file too short to read is reported as a version error.
    EXPECT_NE(r.err.find("file version error."), std::string::npos) << r.err;
}

TEST(CliDocuments, DocumentNamesWithoutExtensionGetDat) {
    TempDir dir;
    for (const char* name : {"site1", "ab"}) {
        // A name with no extension gets .dat, and the .NVD companion takes the same stem.
        auto made = runCli("new " + shellQuote(dir.file(name)), dir.file("err"));
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(fs::file_size(dir.file(std::string(name) + ".dat")), kRadioSettingsFileSize);
        EXPECT_EQ(fs::file_size(dir.file(std::string(name) + ".NVD")), kCompanionFileSize);
        // Nothing is created under the bare name itself.
        EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    }
    auto encoded =
        runCli("encode " + shellQuote(dir.file("site1.dat")) + " " + shellQuote(dir.file("a.img")),
               dir.file("err"));
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // decode likewise adds .dat to a bare output name and writes the companion beside it.
    auto decoded =
        runCli("decode " + shellQuote(dir.file("a.img")) + " " + shellQuote(dir.file("site2")),
               dir.file("err"));
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(fs::file_size(dir.file("site2.dat")), kRadioSettingsFileSize);
    EXPECT_EQ(fs::file_size(dir.file("site2.NVD")), kCompanionFileSize);
}
