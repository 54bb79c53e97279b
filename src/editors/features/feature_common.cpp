/*
 * Shared helpers for the feature editors: building choice lists whose entries carry the record's
 * stored value, finding the entry for a stored value, per-character typing rules, filtering a
 * whole text by one of those rules, and cutting or NUL-marking fixed-length text.
 */
#include "editors/features/feature_common.h"

namespace vuvaruv {

// Linear search; when several entries hold the same value, the first one wins.
int indexOfStored(const ChoiceList& list, int stored) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].stored == stored) return int(i);
    return -1;
}

// step must be positive. Example: numberChoices(0, 30, 5, 0, 5) gives "0"→0, "5"→1 … "30"→6; the
// division truncates toward zero.
ChoiceList numberChoices(int first, int last, int step, int offset, int divisor) {
    ChoiceList list;
    for (int n = first; n <= last; n += step)
        list.push_back({std::to_string(n), (n - offset) / divisor});
    return list;
}

ChoiceList textChoices(const LanguageText* texts, int count, int languageIndex) {
    ChoiceList list;
    for (int i = 0; i < count; ++i)
        list.push_back({text(texts[i], languageIndex), i});
    return list;
}

ListState listShowing(ChoiceList choices, int stored, std::string placeholder) {
    ListState s;
    s.index = indexOfStored(choices, stored);
    s.choices = std::move(choices);
    // The placeholder is kept only when no entry matches.
    if (s.index < 0) s.placeholder = std::move(placeholder);
    return s;
}

namespace {
bool isControl(char32_t c) {
    return c < 32 || c == 127;
}
} // namespace

std::optional<char> sevenBitChar(char32_t c) {
    if (c > 127) return std::nullopt;
    return char(c);
}

std::optional<char> dtmfCodeChar(char32_t c) {
    if (c > 127) return std::nullopt;
    if (isControl(c) || (c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D'))
        return char(c);
    // "a" to "d" are raised to "A" to "D"; every other printable is dropped.
    if (c >= 'a' && c <= 'd') return char(c - 'a' + 'A');
    return std::nullopt;
}

std::optional<char> digitChar(char32_t c) {
    if (c > 127) return std::nullopt;
    if (isControl(c) || (c >= '0' && c <= '9')) return char(c);
    return std::nullopt;
}

std::string filteredText(std::string_view utf8, std::optional<char> (*rule)(char32_t)) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // Every byte of a multi-byte sequence is above 127, so the whole character is dropped.
        if (b >= 0x80) {
            ++i;
            continue;
        }
        // Control characters pass the rules but are never kept, so "1\t2" filtered by digitChar
        // gives "12".
        if (auto c = rule(b); c && !isControl(char32_t(*c))) out.push_back(*c);
        ++i;
    }
    return out;
}

std::string withEndMark(std::string_view text, std::size_t n) {
    std::string s(text.substr(0, n));
    // "AB" with n = 4 gives "AB\0" (3 bytes), while a text of n bytes or more is cut and gets no
    // NUL.
    if (s.size() < n) s.push_back('\0');
    return s;
}

} // namespace vuvaruv
