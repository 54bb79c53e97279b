/*
 * Checks that toCodePage and fromCodePage turn UTF-8 into GBK and back, keep embedded NUL bytes,
 * and put a replacement mark where a character cannot convert instead of cutting the text there.
 */
#include "model/code_page.h"

#include <gtest/gtest.h>

using namespace vuvaruv;

TEST(CodePage, ChineseTextRoundTripsThroughGbk) {
    std::string utf8 = "信道 1";
    std::string gbk = toCodePage(utf8);
    EXPECT_EQ(gbk, "\xD0\xC5\xB5\xC0 1");
    EXPECT_EQ(fromCodePage(gbk), utf8);
    EXPECT_EQ(fromCodePage(std::string("A\0B", 3)), std::string("A\0B", 3));
}

TEST(CodePage, UnconvertibleTextIsReplacedNotCut) {
    EXPECT_EQ(toCodePage("a\xF0\x9F\x98\x80"
                         "b"),
              "a?b"); // an emoji has no GBK form
    EXPECT_EQ(fromCodePage("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
}
