#include "model/code_page.h"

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
