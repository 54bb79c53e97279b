#pragma once
// Fixed-length single-byte texts as the data file and the radio carry them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vuvaruv {

// N bytes in the document's code page; a value that was never written holds N spaces.
// Shorter values are padded on the right with spaces, longer ones are cut at N.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes;

    // Filled and compared as plain memory: records hold hundreds of these and are made,
    // copied and compared on every open, save and transfer.
    FixedText() { std::memset(bytes.data(), ' ', N); }
    FixedText(std::string_view s) { assign(s); } // NOLINT: implicit on purpose

    void assign(std::string_view s) {
        std::size_t n = std::min(s.size(), N);
        std::memcpy(bytes.data(), s.data(), n);
        std::memset(bytes.data() + n, ' ', N - n);
    }
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    static constexpr std::size_t size() { return N; }
    // All N bytes, padding included.
    std::string raw() const { return std::string(bytes.begin(), bytes.end()); }
    // What an editor shows: the text up to its first NUL.
    std::string shown() const {
        auto end = std::find(bytes.begin(), bytes.end(), '\0');
        return std::string(bytes.begin(), end);
    }
    // Up to the first NUL with trailing spaces dropped.
    std::string trimmed() const {
        std::string s = shown();
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    bool operator==(const FixedText& other) const {
        return std::memcmp(bytes.data(), other.bytes.data(), N) == 0;
    }
};

// A text followed by one NUL, as many defaults are stored ("12345" NUL, then spaces).
template <std::size_t N> FixedText<N> textWithNul(std::string_view s) {
    std::string t(s);
    t.push_back('\0');
    return FixedText<N>(t);
}

} // namespace vuvaruv
