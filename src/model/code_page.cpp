#include "model/code_page.h"

#ifdef _WIN32

#include <algorithm>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vuvaruv {
namespace {

// Windows has no iconv: its own code page 936 tables convert, one character at a time, so
// that exactly the characters and bytes iconv refuses are replaced, and nothing more.
constexpr UINT kGbkCodePage = 936;

// The user-defined areas of the code page map into the private use area; iconv's GBK has no
// such characters, so neither does this conversion.
bool isPrivateUse(wchar_t unit) {
    return unit >= 0xE000 && unit <= 0xF8FF;
}

bool isContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the well-formed UTF-8 character at the front of `in`, 0 when there is none
// (a stray or missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t utf8Length(std::string_view in) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    unsigned char c = at(0);
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || in.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!isContinuation(at(i))) return 0;
    unsigned char second = at(1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

std::wstring wideFrom(std::string_view bytes, UINT codePage, DWORD flags) {
    int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        n);
    return wide;
}

// The code page's bytes of one character, empty when it has none. The bytes must read back
// as the same character, so a best-fit or default substitute never passes.
std::string gbkFrom(const std::wstring& character) {
    for (wchar_t unit : character)
        if (isPrivateUse(unit)) return {};
    char buf[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, character.data(),
                                static_cast<int>(character.size()), buf, sizeof buf, nullptr,
                                &usedDefault);
    if (n <= 0 || usedDefault) return {};
    std::string bytes(buf, static_cast<std::size_t>(n));
    if (wideFrom(bytes, kGbkCodePage, MB_ERR_INVALID_CHARS) != character) return {};
    return bytes;
}

std::string utf8From(const std::wstring& wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

} // namespace

std::string toCodePage(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        unsigned char c = static_cast<unsigned char>(utf8[0]);
        if (c < 0x80) {
            out.push_back(utf8[0]);
            utf8.remove_prefix(1);
            continue;
        }
        std::size_t length = utf8Length(utf8);
        std::string bytes;
        if (length > 0) bytes = gbkFrom(wideFrom(utf8.substr(0, length), CP_UTF8, 0));
        if (length == 0) {
            // As the iconv conversion does: skip the bytes the lead byte announces.
            length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            length = std::min(length, utf8.size());
        }
        out += bytes.empty() ? std::string("?") : bytes;
        utf8.remove_prefix(length);
    }
    return out;
}

std::string fromCodePage(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        unsigned char c = static_cast<unsigned char>(bytes[0]);
        if (c < 0x80) {
            out.push_back(bytes[0]);
            bytes.remove_prefix(1);
            continue;
        }
        // A lead byte 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F; 0x80 alone.
        std::size_t length = 1;
        if (c >= 0x81 && c <= 0xFE && bytes.size() >= 2) {
            unsigned char trail = static_cast<unsigned char>(bytes[1]);
            if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) length = 2;
        }
        std::wstring wide;
        if (length == 2 || c == 0x80)
            wide = wideFrom(bytes.substr(0, length), kGbkCodePage, MB_ERR_INVALID_CHARS);
        if (wide.size() == 1 && !isPrivateUse(wide[0])) {
            out += utf8From(wide);
            bytes.remove_prefix(length);
        } else {
            // One byte that starts no character: replaced, and the next byte read afresh.
            out += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        }
    }
    return out;
}

} // namespace vuvaruv

#else

#include <cerrno>
#include <iconv.h>

namespace vuvaruv {
namespace {

// Converts with iconv; on a sequence it cannot take, it writes `replacement` and skips
// `skip` input bytes.
std::string convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: one unconvertible unit. Skip one whole UTF-8 character when
        // reading UTF-8, one byte when reading GBK.
        std::size_t skip = 1;
        if (std::string_view(from) == "UTF-8") {
            unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            skip = std::min(skip, srcLeft);
        }
        out.append(replacement);
        src += skip;
        srcLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string toCodePage(std::string_view utf8) {
    return convert("GBK", "UTF-8", utf8, "?");
}

std::string fromCodePage(std::string_view bytes) {
    return convert("UTF-8", "GBK", bytes, "\xEF\xBF\xBD");
}

} // namespace vuvaruv

#endif

namespace vuvaruv {

std::string storedText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.remove_suffix(1);
    return std::string(bytes);
}

std::string shownStoredText(std::string_view bytes) {
    return fromCodePage(storedText(bytes));
}

} // namespace vuvaruv
