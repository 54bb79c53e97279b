/*
 * Turns the radio's four password bytes and a typed text into strings that can be compared. The
 * bytes are cut at the first 0x00 or 0xFF, converted from the code page, and then trimmed the same
 * way as typed text.
 */
#include "link/password.h"

#include "link/protocol.h"
#include "model/code_page.h"

#include <algorithm>

namespace vuvaruv::link {

namespace {
std::string trimTrailingSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

std::string radioPassword(std::span<const uint8_t, 4> bytes) {
    auto end =
        std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0x00 || b == 0xFF; });
    std::string raw(bytes.begin(), end);
    return enteredPasswordText(fromCodePage(raw));
}

std::string radioPassword(const MemoryImage& image) {
    return radioPassword(std::span<const uint8_t, kPasswordSize>(
        image.data() + image_address::kPassword, kPasswordSize));
}

std::string enteredPasswordText(std::string_view typed) {
    std::string s(typed.substr(0, typed.find('\0')));
    return trimTrailingSpaces(std::move(s));
}

bool PasswordMatches(const std::string& radio, const std::string& entered) {
    // An empty radio password accepts any entry, including an empty one.
    return radio.empty() || radio == entered;
}

} // namespace vuvaruv::link
