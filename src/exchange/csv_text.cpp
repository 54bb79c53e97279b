/*
 * Splits comma-separated text into records and quotes single fields for writing. parseCsv reads
 * one character at a time and tracks whether it is inside quotes. endRecord closes the current
 * record at each unquoted line end and once more at the end of the text, stamping the next record
 * with the line count reached.
 */
#include "exchange/csv_text.h"

namespace vuvaruv {

std::vector<CsvRecord> parseCsv(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    std::vector<CsvRecord> records;
    CsvRecord current{1, {}};
    std::string field;
    bool fieldStarted = false; // distinguishes an empty line from a line of one empty field
    bool quoted = false;
    int line = 1;

    auto endRecord = [&] {
        // A bare line end is dropped, but "a," keeps its empty last field and gives {"a", ""}.
        if (fieldStarted || !current.fields.empty()) {
            current.fields.push_back(std::move(field));
            records.push_back(std::move(current));
        }
        field.clear();
        fieldStarted = false;
        current = CsvRecord{line, {}};
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes, a doubled quote becomes one quote. A single quote ends quoting,
                // and anything after it still joins the same field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A line end inside quotes stays in the field and only advances the line count, so
                // the record keeps its starting line.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            fieldStarted = true;
            break;
        case ',':
            current.fields.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
            break;
        case '\r':
            // A CR before an LF is skipped so that CRLF ends one record, while a lone CR ends a
            // record by itself.
            if (i + 1 < text.size() && text[i + 1] == '\n') break;
            ++line;
            endRecord();
            break;
        case '\n':
            ++line;
            endRecord();
            break;
        default:
            field += c;
            fieldStarted = true;
            break;
        }
    }
    endRecord();
    return records;
}

std::string csvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace vuvaruv
