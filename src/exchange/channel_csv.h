#pragma once
// The channel table as CSV in the column format that spreadsheets of frequency plans and
// other radio programmers share: export, import with every refused row reported, the
// preview of what an import changes, and its application to the document.

#include "shell/app_context.h"

#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

inline constexpr const char* kChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

struct ChannelExport {
    std::string text; // header and one CRLF-ended row per channel, ascending by number
    // Channels left out: their stored receive frequency is no number, or their number lies
    // outside 1-128.
    std::vector<int> unreadable;
};
ChannelExport exportChannelsCsv(const RadioSettings& rs);

// Why a row of an import file was not taken.
enum class CsvProblem {
    MissingColumn,   // the header lacks Location or Frequency (reported on line 1)
    BadLocation,     // not a whole number
    LocationOutside, // outside 1-128
    DuplicateLocation,
    BadFrequency, // not a number, or finer than 10 Hz
    OutsideBand,  // outside the document's band for receive or transmit
    BadDuplex,
    BadTone,         // not a CTCSS tone of the list nor within the user-defined range
    TwoDefinedTones, // two different tones outside the list: a channel holds one
    BadDcsCode,
    BadPolarity,
    BadToneMode,
    BadCrossMode,
    ToneWithoutTransmit, // a transmit tone on a receive-only channel
    BadMode,
    BadSkip,
    BadPower,
    SecondPriority, // "P" on more than one row
};

struct ReportedRow {
    int line = 0;
    CsvProblem problem = CsvProblem::BadFrequency;
    std::string detail;  // the field or column concerned, as found in the file
    int earlierLine = 0; // a duplicate Location: the row that took the number
};
// "line 7: frequency outside the band (512.000000)" in the language (1 English, 2 Chinese).
std::string reportedRowText(const ReportedRow& row, int languageIndex);

struct ImportedChannel {
    int line = 0;
    ChannelEntry entry; // complete: the fields the file carries over the channel's others
};

struct ImportResult {
    std::vector<ImportedChannel> channels; // in file order
    std::vector<ReportedRow> reported;     // in file order
    int priorityChannel = 0;               // the row marked "P"; 0 when none
};

// Reads an import file against the document: its band limits, and for a channel number the
// document already holds, the values the file does not carry (busy lock-out, signalling...)
// are kept; a new number starts from the values of a channel added in the table.
ImportResult importChannelsCsv(std::string_view text, const AppContext& ctx);

enum class ImportMode {
    Replace, // the table becomes the file's channels
    Merge,   // the file's channels replace their numbers; the others stay
};

// Channel numbers an import would add, change and remove, ascending.
struct ImportPreview {
    std::vector<int> added;
    std::vector<int> changed;
    std::vector<int> removed;
    // The scan priority channel (kNoPriorityChannel: none, as is one that names no channel)
    // and kind, before the import and as the import leaves them, an open scan window included.
    int priorityBefore = 0;
    int priorityAfter = 0;
    int priorityKindBefore = 0;
    int priorityKindAfter = 0;
};
inline constexpr int kNoPriorityChannel = 255;
ImportPreview previewImport(const AppContext& ctx, const ImportResult& result, ImportMode mode);

// Applies the taken rows to the working record (Replace sorts the table by number), makes a
// "P" row the fixed scan priority channel, and re-checks the priority channel afterwards.
// Reported rows are never applied.
void applyImport(AppContext& ctx, const ImportResult& result, ImportMode mode);

} // namespace vuvaruv
