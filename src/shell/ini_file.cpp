/*
 * Reads and sets single keys in INI text files through the current file store. Both public
 * functions start from readLines, which gives no lines for a missing file and fails for one that
 * is not a regular file or cannot be read whole. Headers are matched with sectionOf and names with
 * sameName. writeIniValue edits the lines in memory and writes the whole text back through
 * writeFileAtomically, so any failure leaves the old file as it was.
 */
#include "shell/ini_file.h"

#include "shell/file_io.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace vuvaruv {
namespace {

std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c) && c != '\0'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

bool sameName(const std::string& a, const std::string& b) {
    // Lengths must agree before any byte is compared; each byte then goes through std::tolower, so
    // "msg" matches "MSG".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits on LF only and drops one CR before it, so CRLF and LF files read alike: "a\r\n\r\nb"
// gives "a", "", "b". A lone CR inside a line stays, a last line with no LF is still kept, and a
// final LF adds no empty line.
std::vector<std::string> splitLines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : bytes) {
        if (b != '\n') {
            line.push_back(static_cast<char>(b));
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of the file; none when it is missing. nullopt when it exists but cannot be read
// whole, so that an update never rewrites the file from part of it.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file) {
    FileStatus st = fileStore().status(file);
    if (st.kind == FileKind::Missing) return std::vector<std::string>{};
    if (st.kind != FileKind::File) return std::nullopt;
    auto bytes = readFileBytes(file);
    if (!bytes) return std::nullopt;
    return splitLines(*bytes);
}

// "[name]" gives name; anything else nullopt.
std::optional<std::string> sectionOf(const std::string& line) {
    std::string t = trim(line);
    // Both the line and the name are trimmed, so "  [ Msg ]  " gives "Msg".
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return trim(t.substr(1, t.size() - 2));
    return std::nullopt;
}

} // namespace

std::optional<std::string> readIniValue(const std::filesystem::path& file,
                                        const std::string& section, const std::string& key) {
    auto lines = readLines(file);
    if (!lines) return std::nullopt;
    bool inSection = false;
    // A header sets inSection afresh, so a section that appears twice is searched in both places
    // and the first matching key wins; the value is everything after the first '='.
    for (const std::string& line : *lines) {
        if (auto s = sectionOf(line)) {
            inSection = sameName(*s, section);
            continue;
        }
        if (!inSection) continue;
        auto eq = line.find('=');
        if (eq != std::string::npos && sameName(trim(line.substr(0, eq)), key))
            return trim(line.substr(eq + 1));
    }
    return std::nullopt;
}

bool writeIniValue(const std::filesystem::path& file, const std::string& section,
                   const std::string& key, const std::string& value) {
    auto read = readLines(file);
    if (!read) return false;
    std::vector<std::string>& lines = *read;
    std::string entry = key + "=" + value;
    bool inSection = false;
    std::size_t sectionEnd = lines.size();
    bool sectionFound = false;
    bool done = false;
    // The loop stops at the first key it replaces, or at the header after the first matching
    // section; sectionEnd then marks that header, and stays at lines.size() when the section runs
    // to the end.
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = sectionOf(lines[i])) {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = sameName(*s, section);
            sectionFound = sectionFound || inSection;
            continue;
        }
        if (!inSection) continue;
        auto eq = lines[i].find('=');
        if (eq != std::string::npos && sameName(trim(lines[i].substr(0, eq)), key)) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionFound) {
            // Insert after the section's last non-empty line.
            std::size_t at = sectionEnd;
            // Trailing blank lines stay after the new entry: ["[A]","x=1","","[B]"] has sectionEnd
            // 3, at backs up to 2, giving ["[A]","x=1","k=v","","[B]"]. The header is non-empty,
            // so at never passes it.
            while (at > 0 && trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        } else {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }
    std::ostringstream out;
    // Every line, the last included, ends in CRLF, whatever the file used before.
    for (const std::string& l : lines)
        out << l << "\r\n";
    std::string text = out.str();
    if (file.has_parent_path() && !fileStore().createFolders(file.parent_path())) return false;
    return writeFileAtomically(
        file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace vuvaruv
