/*
 * Drives the command-line tool through runCli with the export-csv and import-csv commands, then
 * checks the exit status, the text on standard error and the files left behind. newDocument makes
 * a fresh document with "--band 2" in a temporary folder. The tests export it, compare the header
 * and CRLF rows, import CSV text into other documents and export again to compare. Rows with
 * errors are checked in the default mode, where any error fails the command, and with --merge and
 * --skip-bad. A table of usage and file errors expects status 2 for usage, status 1 for failures,
 * and no output file.
 */
#include "cli/run_cli.h"
#include "exchange/channel_csv.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vuvaruv;
using namespace vuvaruv::testing;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the test's "\n" line endings exactly as written, so the importer sees LF-only
// rows.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps the CRLF endings of an exported CSV, so the file can be compared byte for byte
// with standard output.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A document of the 400 - 480 MHz band with the band's default channels (1 to 5).
std::string newDocument(const TempDir& dir, const std::string& name) {
    std::string dat = dir.file(name);
    auto made = runCli("new " + shellQuote(dat) + " --band 2", dir.file("err"));
    EXPECT_EQ(made.status, 0) << made.err;
    return dat;
}

// Returns the text after the first CRLF, which is the channel rows without the header line.
std::string channelRows(const std::string& csv) {
    return csv.substr(csv.find("\r\n") + 2);
}

} // namespace

TEST(CsvCommands, ExportToFileOrStandardOutputAndImportBack) {
    TempDir dir;
    std::string dat = newDocument(dir, "a.dat");
    // "-" as the target sends the CSV to standard output instead of a file.
    auto toStdout = runCli("export-csv " + shellQuote(dat) + " -", dir.file("err"));
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    // rfind at position 0 is a starts-with test: the header followed by CRLF must open the output.
    EXPECT_EQ(toStdout.out.rfind(std::string(kChannelCsvHeader) + "\r\n", 0), 0u);
    // The leading CRLF makes this match a whole row for channel 3, the band default, with
    // frequencies to six decimals, offset direction "+", offset 5.000000 and TSQL tones 103.5.
    EXPECT_NE(toStdout.out.find("\r\n3,,442.100000,+,5.000000,TSQL,103.5,103.5,"),
              std::string::npos)
        << toStdout.out;

    std::string csv = dir.file("a.csv");
    ASSERT_EQ(
        runCli("export-csv " + shellQuote(dat) + " " + shellQuote(csv), dir.file("err")).status, 0);
    // Exporting to a file and to standard output must give the same bytes.
    EXPECT_EQ(readText(csv), toStdout.out);

    // Into a document whose channels all differ: Replace gives the exported table back.
    std::string other = newDocument(dir, "other.dat");
    // This imports one LF-ended row (channel 9 at 470) with only two columns into "other" and
    // writes it back to the same path. After that, none of other's channels match the exported
    // table.
    writeText(dir.file("one.csv"), "Location,Frequency\n9,470\n");
    ASSERT_EQ(
        runCli("import-csv " + other + " " + dir.file("one.csv") + " " + other, dir.file("err"))
            .status,
        0);
    std::string back = dir.file("back.dat");
    // Without --merge the import replaces the whole channel table, so exporting "back" must
    // reproduce the first document's CSV exactly.
    auto imported = runCli("import-csv " + other + " " + csv + " " + back, dir.file("err"));
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(runCli("export-csv " + back + " -", dir.file("err")).out, toStdout.out);
}

TEST(CsvCommands, ReportedRowsFailUnlessSkippedAndMergeKeepsTheRest) {
    TempDir dir;
    std::string dat = newDocument(dir, "a.dat");
    std::string csv = dir.file("in.csv");
    writeText(csv, "Location,Frequency,Power,Skip\n"
                   "2,447.5,Low,\n"
                   "3,600,High,\n"   // line 3: outside the band
                   "200,446,High,\n" // line 4
                   "12,449,5W,S\n"
                   "12,450,High,\n"); // line 6
    std::string out = dir.file("out.dat");

    // In the default mode any reported row makes the status 1, names each row by its line number
    // and writes no output file.
    auto refused = runCli("import-csv " + dat + " " + csv + " " + out, dir.file("err"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("line 3: frequency outside the band (600.000000)"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("line 4: Location outside 1-128 (200)"), std::string::npos);
    // A duplicate names both the Location and the earlier line that already holds it.
    EXPECT_NE(refused.err.find("line 6: Location already on an earlier row (12, line 5)"),
              std::string::npos);
    EXPECT_NE(refused.err.find("nothing written"), std::string::npos);
    EXPECT_FALSE(fs::exists(out));

    // --skip-bad leaves out the reported rows but still lists them on standard error. --merge
    // keeps the document's channels that the CSV does not name.
    auto merged = runCli("import-csv " + dat + " " + csv + " " + out + " --merge --skip-bad",
                         dir.file("err"));
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_NE(merged.err.find("line 3:"), std::string::npos) << merged.err;
    std::string rows = channelRows(runCli("export-csv " + out + " -", dir.file("err")).out);
    // Channel 1 is not in the CSV, so merge keeps the document's own row.
    EXPECT_NE(rows.find("1,,446.006250,"), std::string::npos) << rows; // kept
    // Columns the CSV lacks take defaults: offset 0.000000, tones 88.5, DCS 023, FM, 12.50
    // bandwidth.
    EXPECT_NE(rows.find("2,,447.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,Low"),
              std::string::npos)
        << rows; // replaced; missing columns take their defaults
    EXPECT_NE(rows.find("3,,442.100000,+"), std::string::npos) << rows; // refused row: kept
    EXPECT_NE(
        rows.find("12,,449.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,S,High"),
        std::string::npos)
        << rows;

    // With --skip-bad but no --merge, the table is rebuilt from the accepted rows only, channels 2
    // and 12. The first row is therefore channel 2, and channel 3 is gone.
    std::string replaced = dir.file("replaced.dat");
    ASSERT_EQ(
        runCli("import-csv " + dat + " " + csv + " " + replaced + " --skip-bad", dir.file("err"))
            .status,
        0);
    rows = channelRows(runCli("export-csv " + replaced + " -", dir.file("err")).out);
    EXPECT_EQ(rows.substr(0, 2), "2,") << rows;
    EXPECT_EQ(rows.find("\r\n3,"), std::string::npos) << rows;
}

TEST(CsvCommands, UsageAndFileErrorsSayWhyAndWriteNothing) {
    TempDir dir;
    std::string dat = newDocument(dir, "a.dat");
    std::string out = dir.file("out.dat");
    std::string allRefused = dir.file("refused.csv");
    writeText(allRefused, "Location,Frequency\n1,900\n");
    // Each case gives the arguments, the expected exit status and a phrase that standard error
    // must contain.
    struct Case {
        std::string args;
        int status;
        std::string said;
    } cases[] = {
        {"export-csv " + dat, 2, "usage"},
        {"export-csv " + dir.file("missing.dat") + " -", 1, "no such file"},
        {"export-csv " + dat + " " + dir.file("no/folder/x.csv"), 1, "could not write"},
        {"import-csv " + dat + " " + dir.file("missing.csv") + " " + out, 1, "could not read"},
        {"import-csv " + dat + " " + dat + " " + out, 1, "missing column"},
        {"import-csv " + dat + " x.csv", 2, "usage"},
        {"import-csv " + dat + " " + allRefused + " " + out + " --skip-bad", 1, "no row could"},
        {"export-pdf " + dat + " " + dir.file("x.pdf") + " --language fr", 2, "usage"},
    };
    // One shared error file receives each run's standard error.
    for (const Case& c : cases) {
        auto r = runCli(c.args, dir.file("err"));
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
    // None of the failing runs may create the output document or the PDF.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir.file("x.pdf")));
}
