/*
 * Checks three things: the language file section is chosen from the text identifier, long texts
 * are cut on a UTF-8 character boundary, and port numbers convert to and from their COM entry
 * text.
 */
#include "shell/captions.h"
#include "shell/language_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;

TEST(LanguageFile, IdentifierChoosesTheSection) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "language");
    std::ofstream(dir.path() / "language" / "english.ini")
        << "[OTHER]\n8999 = other  \n[Msg]\n9000=message\n[CHBatch]\n10000=batch\n"
           "29999=last batch\n[Others]\n30000=  others\n";
    std::ofstream(dir.path() / "language" / "chinese.ini") << "[CHBatch]\n10000=批量\n";
    ProgramPaths paths = ProgramPaths::inFolder(dir.path());
    struct Case {
        int lang, id;
        const char* want;
    } cases[] = {
        {1, 8999, "other"},   {1, 9000, "message"}, {1, 10000, "batch"}, {1, 29999, "last batch"},
        {1, 30000, "others"}, {1, 9001, ""},        {2, 10000, "批量"},  {2, 9000, ""},
    };
    // Values lose their surrounding spaces, as "other  " and "  others" show. An identifier
    // missing from its section gives an empty string, and so does a section missing from that
    // language's file, as 9000 does for language 2.
    for (const Case& c : cases)
        EXPECT_EQ(textFromLanguageFile(paths, c.lang, c.id), c.want) << c.lang << " " << c.id;
    EXPECT_EQ(languageFileName(1), "english.ini");
    EXPECT_EQ(languageFileName(2), "chinese.ini");
}

TEST(LanguageFile, LongTextsAreCutWithoutSplittingACharacter) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "language");
    std::string chinese = "ab";
    // The text is 2 + 100 * 3 = 302 bytes, more than is kept.
    for (int i = 0; i < 100; ++i)
        chinese += "信"; // 3 bytes each
    std::ofstream(dir.path() / "language" / "chinese.ini")
        << "[CHBatch]\n12000=" << chinese << "\n";
    std::string got = textFromLanguageFile(ProgramPaths::inFolder(dir.path()), 2, 12000);
    EXPECT_EQ(got.size(), 254u); // "ab" and 84 whole characters
    EXPECT_EQ(got, chinese.substr(0, 254));
}

TEST(PortEntries, NumberAfterCom) {
    EXPECT_EQ(portEntryText(12), "COM12");
    EXPECT_EQ(portFromEntryText("COM12"), 12);
    // Digits must follow COM: a bare prefix, letters, or another device name all give nullopt.
    EXPECT_EQ(portFromEntryText("COM"), std::nullopt);
    EXPECT_EQ(portFromEntryText("COMx"), std::nullopt);
    EXPECT_EQ(portFromEntryText("ttyS0"), std::nullopt);
}
