#pragma once
// One code page for every text the document and the radio carry: GBK (code page 936).
// The record keeps the code page's bytes; text is converted only where it meets the user.

#include <string>
#include <string_view>

namespace vuvaruv {

// UTF-8 to GBK bytes. A character GBK cannot hold becomes "?".
std::string toCodePage(std::string_view utf8);
// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD.
std::string fromCodePage(std::string_view bytes);
// A text field as stored (code-page bytes): up to its first NUL, trailing blanks removed.
std::string storedText(std::string_view bytes);
// The same, as UTF-8 for showing.
std::string shownStoredText(std::string_view bytes);

} // namespace vuvaruv
