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
// Stores a whole line as the box holds it, in the code page the box's text was shown from:
// what the line held already keeps its characters (a character the code page cannot hold
// is dropped); newly typed characters above 127 never reach it. A line of 32 bytes or more
// is cut to 32 at a whole character, a shorter one is followed by a NUL.
void storeEmbeddedLine(AppContext& ctx, int line, std::string_view utf8);

} // namespace vuvaruv
