#pragma once
// The radio's programming password: four bytes of its embedded information area.

#include "shell/app_context.h"

#include <span>
#include <string>
#include <string_view>

namespace vuvaruv::link {

// The password the four bytes carry (UTF-8): up to the first 0x00 or 0xFF, trailing spaces
// removed. Empty means the radio has none.
std::string radioPassword(std::span<const uint8_t, 4> bytes);
// The password of ctx.image (the four bytes at image_address::kPassword).
std::string radioPassword(const MemoryImage& image);
// As the password window keeps a typed text: cut at the first NUL, trailing spaces removed.
std::string enteredPasswordText(std::string_view typed);
// The radio accepts the program when it has no password or the entered one equals it.
bool PasswordMatches(const std::string& radio, const std::string& entered);

} // namespace vuvaruv::link
