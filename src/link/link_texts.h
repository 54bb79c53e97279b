#pragma once
// Texts of the link that are not in the message table: window captions and the parts of
// the model mismatch message.

#include "shell/messages.h"

namespace vuvaruv::link {

// clang-format off
inline constexpr LanguageText kReadCaption   = {"", "Read data from radio", "从对讲机读取数据"};
inline constexpr LanguageText kWriteCaption  = {"", "Write data to radio", "向对讲机写入数据"};
inline constexpr LanguageText kSearchCaption = {"", "Search for communication setting,please wait for a few minutes...",
                                                    "正在匹配串口配置，可能需要几分钟，请等待。。。"};
inline constexpr LanguageText kProgressLabel = {"", "Completion percentage:", "完成进度:"};
inline constexpr LanguageText kPcIs          = {"", "PC is ", "PC is "};
inline constexpr LanguageText kRadioIs       = {"", "Radio is ", "Radio is "};
inline constexpr LanguageText kPortPanel     = {"", "COM", "通信口"};
// clang-format on

inline constexpr const char* kLineBreak = "\r\n";

} // namespace vuvaruv::link
