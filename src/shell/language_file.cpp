/*
 * Looks up numbered texts in a language's INI file, found through ProgramPaths::readable, in the
 * section chosen by the identifier's range.
 */
#include "shell/language_file.h"

#include "shell/ini_file.h"

namespace vuvaruv {

namespace {
constexpr std::size_t kMaxTextBytes = 255;
}

std::string languageFileName(int languageIndex) {
    return languageIndex == 1 ? "english.ini" : "chinese.ini";
}

const char* languageFileSection(int id) {
    if (id <= 8999) return "OTHER";
    if (id <= 9999) return "Msg";
    if (id <= 29999) return "CHBatch";
    return "Others";
}

std::string textFromLanguageFile(const ProgramPaths& paths, int languageIndex, int id) {
    std::filesystem::path file =
        paths.readable(std::filesystem::path("language") / languageFileName(languageIndex));
    std::string value =
        readIniValue(file, languageFileSection(id), std::to_string(id)).value_or(std::string());
    // value[cut] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves
    // back, so a character spanning bytes 254..256 is dropped whole and cut ends at 254. Spaces
    // the cut exposes are then removed.
    if (value.size() > kMaxTextBytes) {
        std::size_t cut = kMaxTextBytes;
        // Back up over continuation bytes so that the text stays valid UTF-8.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
            --cut;
        value.resize(cut);
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    return value;
}

} // namespace vuvaruv
