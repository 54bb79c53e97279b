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
inline constexpr LanguageText kPortMissing   = {"", " (not connected)", "（未连接）"};
// What to do when a port does not open. %PORT%, %DEVICE% and %GROUP% are filled in.
inline constexpr LanguageText kPortNoPermission = {"",
    "You may not use %DEVICE%: it belongs to the group \"%GROUP%\". Add yourself to that group with\r\n"
    "    sudo usermod -aG %GROUP% $USER\r\n"
    "then log out and log in again.",
    "没有使用 %DEVICE% 的权限：该设备属于 \"%GROUP%\" 组。请用以下命令把自己加入该组：\r\n"
    "    sudo usermod -aG %GROUP% $USER\r\n"
    "然后注销并重新登录。"};
inline constexpr LanguageText kPortInUse = {"",
    "%PORT% is in use by another program. Close that program and try again.",
    "%PORT% 正被其他程序使用。请关闭该程序后重试。"};
inline constexpr LanguageText kPortNotConnected = {"",
    "%PORT% is not connected. Plug in the cable or choose another port.",
    "%PORT% 未连接。请插入数据线或选择其他端口。"};
// clang-format on

inline constexpr const char* kLineBreak = "\r\n";

} // namespace vuvaruv::link
