#pragma once
// Reading and writing keys of INI text files, the way the settings files are kept.

#include <filesystem>
#include <optional>
#include <string>

namespace vuvaruv {

// The value of key in section, with surrounding spaces removed; nullopt when the file,
// the section or the key is missing. Section and key names match without regard to case.
std::optional<std::string> readIniValue(const std::filesystem::path& file,
                                        const std::string& section, const std::string& key);
// Sets key in section, creating the file, section or key as needed and keeping every other
// line, through a temporary file renamed over the old one. Returns false, leaving the file as
// it was, when an existing file cannot be read whole or the new one cannot be written.
bool writeIniValue(const std::filesystem::path& file, const std::string& section,
                   const std::string& key, const std::string& value);

} // namespace vuvaruv
