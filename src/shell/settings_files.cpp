/*
 * Reads and writes the install settings as key values in one INI section, and the feature flags as
 * five 16-bit values stored low byte first at the start of a binary file. Reads go through
 * paths.readable and writes through paths.writable, so the file read and the file written can be
 * different files. Every numeric setting passes through number(), so a missing or malformed value
 * leaves the struct's default in place.
 */
#include "shell/settings_files.h"

#include "shell/file_io.h"
#include "shell/ini_file.h"

#include <charconv>

namespace vuvaruv {
namespace {

// A value beyond the range of int is no number here, so it keeps the default.
std::optional<int> number(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int v = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars takes a leading '-' but not a '+', so the '+' is stepped over here: "+7" gives 7.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Trailing text fails: for "12a" parsing stops at 'a', so ptr != end. A value out of int's
    // range sets result_out_of_range.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return v;
}

} // namespace

InstallSettings readInstallSettings(const ProgramPaths& paths) {
    InstallSettings s;
    auto file = paths.readable(kSetupFile);
    auto value = [&](const char* key) { return readIniValue(file, kSetupSection, key); };
    auto first = value("IsFirstRun");
    // A number decides first, so "0" is false and "2" is true. Only text that is not a number is
    // compared with the three spellings of true, and any other text, such as "yes", gives false.
    if (auto n = number(first))
        s.firstRun = *n != 0;
    else if (first)
        s.firstRun = (*first == "True" || *first == "true" || *first == "TRUE");
    if (auto n = number(value("comPort"))) s.comPort = *n;
    if (auto n = number(value("Handshaking"))) s.handshaking = *n;
    if (auto n = number(value("StopBit"))) s.stopBits = *n;
    if (auto n = number(value(kShowChangesKey))) s.showChangesBeforeWrite = *n != 0;
    return s;
}

bool writeInstallValue(const ProgramPaths& paths, const std::string& key,
                       const std::string& value) {
    return writeIniValue(paths.writable(kSetupFile), kSetupSection, key, value);
}

FeatureFlags readFeatureFlags(const ProgramPaths& paths) {
    FeatureFlags f;
    auto bytes = readFilePrefix(paths.readable(kFeatureFlagFile), kFeatureFlagsFileSize);
    if (!bytes || bytes->size() < kFeatureFlagsFileSize) return f;
    for (int i = 1; i <= 5; ++i) {
        std::size_t at = static_cast<std::size_t>(2 * (i - 1));
        // Bytes 0x34, 0x12 at offset 2*(i-1) give 0x1234. The int16_t cast makes 0xFF, 0xFF read
        // as -1.
        f.at(i) = static_cast<int16_t>((*bytes)[at] | ((*bytes)[at + 1] << 8));
    }
    return f;
}

bool writeFeatureFlags(const ProgramPaths& paths, const FeatureFlags& flags) {
    FeatureFlags copy = flags;
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= 5; ++i) {
        // The uint16_t cast keeps the two's-complement bits, so -1 is written as 0xFF, 0xFF, the
        // reverse of the read above.
        auto u = static_cast<uint16_t>(copy.at(i));
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return writeFileAtomically(paths.writable(kFeatureFlagFile), bytes, true);
}

} // namespace vuvaruv
