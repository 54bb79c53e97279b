#pragma once
// The per-language text files in the language folder: texts by numeric identifier.

#include "shell/program_paths.h"

#include <string>

namespace vuvaruv {

// "english.ini" for index 1, "chinese.ini" for every other index.
std::string languageFileName(int languageIndex);
// The section holding an identifier: "OTHER" up to 8999, "Msg" 9000..9999, "CHBatch"
// 10000..29999, "Others" from 30000.
const char* languageFileSection(int id);
// The text with this identifier in the language's file, surrounding spaces removed; empty
// when the file, the section or the key is missing. At most 255 bytes are kept, never
// splitting a UTF-8 character.
std::string textFromLanguageFile(const ProgramPaths& paths, int languageIndex, int id);

} // namespace vuvaruv
