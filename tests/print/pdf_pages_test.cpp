/*
 * Runs the command-line tool through runCli to build a document holding all 128 channels, exports
 * it to PDF in English and Chinese, and reads the pages back with pdfPageCount and pageText. The
 * checks cover the header and page footer on every page, the channel table head repeating while
 * channels continue, and every channel and settings section. They also check that failed exports
 * return status 1 and leave no PDF.
 */
#include "cli/run_cli.h"
#include "pdf_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vuvaruv::testing;
namespace fs = std::filesystem;

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A document of the 400 - 480 MHz band holding all 128 channels, the last at 470 MHz.
std::string fullDocument(const TempDir& dir) {
    std::string dat = dir.file("full.dat");
    // Band 2 is the 400 - 480 MHz band, which the Band header checks on each page expect.
    EXPECT_EQ(runCli("new " + dat + " --band 2", dir.file("err")).status, 0);
    std::ofstream csv(dir.file("full.csv"));
    csv << "Location,Frequency,Mode\n";
    // Channels 1 to 127 sit at 446.5 MHz and channel 128 at 470, so 470.00000 in a page's text
    // marks where the channel table ends. The import writes its result back to the same .dat.
    for (int n = 1; n <= 128; ++n)
        csv << n << "," << (n == 128 ? "470" : "446.5") << ",FM\n";
    csv.close();
    EXPECT_EQ(runCli("import-csv " + dat + " " + dir.file("full.csv") + " " + dat, dir.file("err"))
                  .status,
              0);
    return dat;
}

} // namespace

// Each language: every page carries the header and "page k of n" with n the PDF's page count;
// the table head comes again on every page the channels continue on; all channels and the
// four settings lists are printed.
TEST(PdfPages, PagesCarryHeaderNumbersAndEverySectionInBothLanguages) {
    TempDir dir;
    std::string dat = fullDocument(dir);
    // page, of and end build the footer around the two numbers, so page 2 of 5 reads "Page 2 of 5"
    // in English and "第 2 页，共 5 页" in Chinese.
    struct Case {
        std::string language;
        std::string band, fileName, channelHead, optionTitle, keyTitle, scanTitle, dtmfTitle;
        std::string page, of, end;
    } cases[] = {
        {"en", "Band: 400 - 480 MHz", "File Name: full.dat", "RX", "Function Setup", "Key Setting",
         "Scan Information", "DTMF", "Page ", " of ", ""},
        {"zh", "频段: 400 - 480 MHz", "文件名: full.dat", "接收频率", "功能设定", "键设定",
         "扫描信息", "DTMF(双音多频)", "第 ", " 页，共 ", " 页"},
    };
    for (const Case& c : cases) {
        std::string pdf = dir.file("out-" + c.language + ".pdf");
        auto r =
            runCli("export-pdf " + dat + " " + pdf + " --language " + c.language, dir.file("err"));
        ASSERT_EQ(r.status, 0) << r.err;
        int pages = pdfPageCount(pdf);
        ASSERT_GE(pages, 3) << c.language; // 128 channels take more than two pages

        std::string all;
        // Every page up to and including the one holding channel 128 must repeat the table head.
        // channelsContinue is updated after the check, so the page with 470.00000 is still
        // checked.
        bool channelsContinue = true;
        for (int page = 1; page <= pages; ++page) {
            std::string text = pageText(pdf, page);
            std::string footer =
                c.page + std::to_string(page) + c.of + std::to_string(pages) + c.end;
            EXPECT_TRUE(has(text, "VO8105") && has(text, c.band) && has(text, c.fileName))
                << c.language << " page " << page << "\n"
                << text;
            EXPECT_TRUE(has(text, footer)) << c.language << " " << footer << "\n" << text;
            if (channelsContinue) {
                EXPECT_TRUE(has(text, c.channelHead)) << c.language << " page " << page;
            }
            channelsContinue = !has(text, "470.00000");
            all += text;
        }
        for (const std::string& part : {std::string("446.50000"), std::string("470.00000"),
                                        c.optionTitle, c.keyTitle, c.scanTitle, c.dtmfTitle})
            EXPECT_TRUE(has(all, part)) << c.language << ": " << part;
    }
}

// An export into a folder that does not exist must exit with status 1, report the could not write
// message and leave no file. A missing input .dat must also exit with 1 and create no PDF.
TEST(PdfPages, FailureWritesNothing) {
    TempDir dir;
    std::string dat = fullDocument(dir);
    std::string pdf = dir.file("no/folder/out.pdf");
    auto r = runCli("export-pdf " + dat + " " + pdf, dir.file("err"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "could not write")) << r.err;
    EXPECT_FALSE(fs::exists(pdf));

    auto missing =
        runCli("export-pdf " + dir.file("missing.dat") + " " + dir.file("x.pdf"), dir.file("err"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(dir.file("x.pdf")));
}
