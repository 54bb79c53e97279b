#pragma once
// The two lines of the radio's embedded message.

#include "shell/app_context.h"

#include <string>
#include <string_view>

namespace vuvaruv {

inline constexpr LanguageText kEmbMsgTitle = {"", "Embedded Message", "嵌入信息"};
inline constexpr int kEmbMsgLength = 32;

// What a line's box shows: the stored text up to its NUL.
std::string embeddedLineText(const AppContext& ctx, int line); // line 1 or 2
// Stores a whole line as typed: characters above 127 never reach it; 32 or more characters
// are cut to 32, a shorter text is followed by a NUL.
void storeEmbeddedLine(AppContext& ctx, int line, std::string_view utf8);

} // namespace vuvaruv
