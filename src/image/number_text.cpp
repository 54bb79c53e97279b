#include "image/number_text.h"

#include <charconv>
#include <cmath>

namespace vuvaruv {
namespace {

std::string_view stripBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

bool isNumericText(std::string_view text) {
    std::string_view s = stripBlanks(text);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::optional<double> numberFromText(std::string_view text) {
    if (!isNumericText(text)) return std::nullopt;
    std::string_view s = stripBlanks(text);
    bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    double v = 0;
    // from_chars takes neither a leading sign nor a lone trailing point ("400."), so the
    // digits are read around the point.
    std::string digits(s);
    if (digits.back() == '.') digits.pop_back();
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    auto r =
        std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return negative ? -v : v;
}

std::string formatFixed(double value, int minIntDigits, int decimals) {
    char buf[400];
    auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    std::size_t point = s.find('.');
    std::size_t intLen = point == std::string::npos ? s.size() : point;
    if (intLen < static_cast<std::size_t>(minIntDigits))
        s.insert(0, static_cast<std::size_t>(minIntDigits) - intLen, '0');
    if (value < 0 && s.find_first_of("123456789") != std::string::npos) s.insert(s.begin(), '-');
    return s;
}

std::string plainNumberText(double value) {
    // Fixed notation only: the editors' boxes and numberFromText take no exponents. The
    // longest double written this way (a tiny subnormal) needs about 330 characters.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

} // namespace vuvaruv
