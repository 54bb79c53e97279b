#pragma once
// Comma-separated text as spreadsheets write it: quoted fields with doubled quotes inside,
// CRLF or LF line ends, an optional UTF-8 byte-order mark.

#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

struct CsvRecord {
    int line = 0; // the line the record starts on, from 1
    std::vector<std::string> fields;
};

// Every record of the text. A quoted field may span lines; a quote left open runs to the end
// of the text. Lines that hold nothing at all give no record.
std::vector<CsvRecord> parseCsv(std::string_view text);

// A field as written: quoted when it holds a comma, a quote or a line end.
std::string csvField(std::string_view value);

} // namespace vuvaruv
