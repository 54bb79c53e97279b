/*
 * Runs a shell command and captures its standard output, so tests can read a PDF's page count from
 * pdfinfo and one page's layout text from pdftotext; the file path goes through shellQuote.
 */
#pragma once
// Page count and page text of a PDF, through poppler's pdfinfo and pdftotext.

#include "cli/run_cli.h"

#include <cstdio>
#include <string>

namespace vuvaruv::testing {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

inline int pdfPageCount(const std::string& pdf) {
    std::string info = commandOutput("pdfinfo " + shellQuote(pdf));
    auto at = info.find("Pages:");
    // The number after the "Pages:" label is read with stoi, which skips the leading spaces;
    // output without the label, as when pdfinfo fails, counts as zero pages.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

inline std::string pageText(const std::string& pdf, int page) {
    std::string p = std::to_string(page);
    return commandOutput("pdftotext -layout -f " + p + " -l " + p + " " + shellQuote(pdf) + " -");
}

} // namespace vuvaruv::testing
