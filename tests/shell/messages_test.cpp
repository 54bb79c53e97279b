/*
 * Checks that message texts follow the language index: 1 and 2 give the two translations, 0 and 3
 * give empty text, and every message has non-empty text in both languages.
 */
#include "shell/messages.h"

#include <gtest/gtest.h>

using namespace vuvaruv;

TEST(Messages, TextsFollowTheLanguageIndex) {
    EXPECT_EQ(text(Msg::FileVersionError, 1), "file version error.");
    EXPECT_EQ(text(Msg::FileVersionError, 2), "文件版本错误。");
    EXPECT_EQ(text(Msg::ReadConfirm, 1), "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(text(Msg::OutOfRange, 0), "");
    EXPECT_EQ(text(Msg::OutOfRange, 3), "");
    for (int i = 0; i < static_cast<int>(Msg::Count); ++i) {
        EXPECT_STRNE(messageText(static_cast<Msg>(i))[1], "") << i;
        EXPECT_STRNE(messageText(static_cast<Msg>(i))[2], "") << i;
    }
}
