#pragma once
// What the printed pages of a document say, in the current language: the header, the
// channel table and the feature settings as label-value lists. No drawing here.

#include "shell/app_context.h"

#include <string>
#include <utility>
#include <vector>

namespace vuvaruv {

struct PrintTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

struct PrintSection {
    std::string title;
    std::vector<std::pair<std::string, std::string>> items; // label, value
};

struct PrintContent {
    std::string title;                                      // model
    std::vector<std::pair<std::string, std::string>> facts; // model, band, file name
    PrintTable channels;
    std::vector<PrintSection> sections; // option features, keys, scan, DTMF
};

// Reads the document through the editors' own views; the selections they make while showing
// land in a copy, never in the document.
PrintContent printContent(const AppContext& ctx);

// "Page 2 of 5" in the language.
std::string pageNumberText(int page, int pageCount, int languageIndex);

} // namespace vuvaruv
