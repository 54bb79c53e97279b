/*
 * Reads a CSV channel file against the document, then previews or applies the result.
 * importChannelsCsv maps header names case-insensitively to Column slots. It checks each later
 * record's Location for form, range and repeats, and readRow turns the record into a complete
 * ChannelEntry or a Refusal. Refused rows are collected with their line and never enter the
 * channel list. previewImport finds the added, changed and removed numbers and the resulting
 * priority by running applyImport on a quiet copy. applyImport writes the entries, makes a P row
 * the fixed priority and repairs the scan channel.
 */
#include "exchange/channel_csv.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_text.h"

#include "editors/features/scan_settings.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/tone_codes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <variant>

namespace vuvaruv {
namespace {

using namespace csv;

// The order here indexes both kColumns and the per-file index array, so it must match kColumns
// entry for entry.
enum Column : std::size_t {
    kLocation,
    kFrequency,
    kDuplex,
    kOffset,
    kToneMode,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kSkip,
    kPower,
    kColumnCount,
};

struct ColumnInfo {
    const char* name;
    const char* fallback; // taken when the column is missing or the field empty
};
// clang-format off
constexpr std::array<ColumnInfo, kColumnCount> kColumns = {{
    {"Location", ""}, {"Frequency", ""}, {"Duplex", ""}, {"Offset", "0"}, {"Tone", ""},
    {"rToneFreq", "88.5"}, {"cToneFreq", "88.5"}, {"DtcsCode", "023"}, {"DtcsPolarity", "NN"},
    {"RxDtcsCode", "023"}, {"CrossMode", "Tone->Tone"}, {"Mode", "FM"}, {"Skip", ""},
    {"Power", "High"},
}};

// Indexed by the CsvProblem value: 18 texts in the enum's order, one per problem.
constexpr std::array<LanguageText, 18> kProblemTexts = {{
    {"", "missing column", "缺少列"},
    {"", "Location is not a channel number", "Location 不是信道号"},
    {"", "Location outside 1-128", "Location 超出 1-128"},
    {"", "Location already on an earlier row", "Location 与前面的行重复"},
    {"", "not a frequency in MHz with 10 Hz steps", "不是以 10 Hz 为步进的 MHz 频率"},
    {"", "frequency outside the band", "频率超出频段"},
    {"", "unknown Duplex", "未知的 Duplex"},
    {"", "unknown CTCSS tone", "未知的 CTCSS 亚音"},
    {"", "two different user-defined tones", "两个不同的自定义亚音"},
    {"", "unknown DCS code", "未知的 DCS 码"},
    {"", "unknown DCS polarity", "未知的 DCS 极性"},
    {"", "unknown Tone mode", "未知的 Tone 模式"},
    {"", "unknown CrossMode", "未知的 CrossMode"},
    {"", "transmit tone on a receive-only channel", "仅接收信道不能有发射亚音"},
    {"", "unknown Mode (FM or NFM)", "未知的 Mode（FM 或 NFM）"},
    {"", "unknown Skip (empty, S or P)", "未知的 Skip（空、S 或 P）"},
    {"", "unknown Power", "未知的 Power"},
    {"", "a second priority channel (P)", "第二个优先信道（P）"},
}};
constexpr LanguageText kLineText = {"", "line ", "第 "};
constexpr LanguageText kLineEnd = {"", ": ", " 行："};
constexpr LanguageText kEarlierLine[2] = {{"", "line ", "第 "}, {"", "", " 行"}};
// clang-format on

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool sameWord(std::string_view a, std::string_view b) {
    // Lengths must match first, then characters compare case-insensitively; for example, "tsql"
    // matches "TSQL".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct Refusal {
    CsvProblem problem;
    std::string detail;
};

// A column's field of one row; the column's fallback when it is missing or empty.
class Row {
  public:
    Row(const CsvRecord& record, const std::array<int, kColumnCount>& index)
        : record_(record), index_(index) {}
    // A column missing from the header (index -1), a record too short to reach it, or a blank
    // field all give the fallback. Location and Frequency have an empty fallback, so for them
    // these cases read as empty.
    std::string_view operator[](Column c) const {
        int i = index_[c];
        std::string_view v;
        if (i >= 0 && static_cast<std::size_t>(i) < record_.fields.size())
            v = trimmed(record_.fields[static_cast<std::size_t>(i)]);
        return v.empty() ? std::string_view(kColumns[c].fallback) : v;
    }

  private:
    const CsvRecord& record_;
    const std::array<int, kColumnCount>& index_;
};

std::optional<int> ctcssTenths(std::string_view text) {
    // unitsFromMhz scales by 100000, so "88.5" gives 8850000. A remainder of 10000 means a second
    // decimal, as in "88.55", which is refused. Dividing gives 885 tenths.
    auto units = unitsFromMhz(text); // the same number form, read as hertz
    if (!units || *units % 10000 != 0) return std::nullopt;
    int tenths = static_cast<int>(*units / 10000);
    for (int p = 1; p <= kCtcssToneCount; ++p)
        if (toneOf(FixedText<4>(TextToToneCode(toneChoiceText(p, 1), 1)), 0).tenths == tenths)
            return tenths;
    // A tone not in the list is accepted only inside the user-defined range.
    if (tenths < kDefinedToneLow || tenths > kDefinedToneHigh) return std::nullopt;
    return tenths;
}

std::optional<std::string> dcsCode(std::string_view text) {
    // Takes one to three octal digits and pads them to three, so "23" becomes "023". The code must
    // then be one that TextToToneCode knows.
    if (text.empty() || text.size() > 3) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '7') return std::nullopt;
    std::string code = std::string(3 - text.size(), '0') + std::string(text);
    if (TextToToneCode("D" + code + "N", 1) == kNoTone) return std::nullopt;
    return code;
}

// Reads the tone columns into the transmit and receive tones.
std::optional<Refusal> readTones(const Row& row, Tone& transmit, Tone& receive) {
    // Once a refusal is set, later ctcss and dcs calls do nothing, so only the first problem is
    // reported. An empty Tone mode leaves both tones as the caller passed them.
    std::optional<Refusal> refusal;
    auto ctcss = [&](Column c, Tone& out) {
        if (refusal) return;
        if (auto t = ctcssTenths(row[c]))
            out = {ToneKind::Ctcss, *t, "", false};
        else
            refusal = Refusal{CsvProblem::BadTone, std::string(row[c])};
    };
    auto dcs = [&](Column c, Tone& out, std::size_t polarityLetter) {
        if (refusal) return;
        std::string_view polarity = row[kDtcsPolarity];
        // The polarity must be exactly two letters: the first is for transmit and the second for
        // receive, so "NR" means a normal transmit and an inverted receive. Because the code is
        // checked first, a bad code hides a bad polarity.
        char letter = polarity.size() == 2
                          ? static_cast<char>(
                                std::toupper(static_cast<unsigned char>(polarity[polarityLetter])))
                          : '?';
        auto code = dcsCode(row[c]);
        if (!code)
            refusal = Refusal{CsvProblem::BadDcsCode, std::string(row[c])};
        else if (letter != 'N' && letter != 'R')
            refusal = Refusal{CsvProblem::BadPolarity, std::string(polarity)};
        else
            out = {ToneKind::Dcs, 0, *code, letter == 'R'};
    };

    std::string_view mode = row[kToneMode];
    if (mode.empty()) {
    } else if (sameWord(mode, "Tone")) {
        ctcss(kRToneFreq, transmit);
    } else if (sameWord(mode, "TSQL")) {
        ctcss(kCToneFreq, transmit);
        ctcss(kCToneFreq, receive);
    } else if (sameWord(mode, "DTCS")) {
        dcs(kDtcsCode, transmit, 0);
        dcs(kDtcsCode, receive, 1);
    } else if (sameWord(mode, "TSQL-R")) {
        ctcss(kRToneFreq, receive);
    } else if (sameWord(mode, "DTCS-R")) {
        dcs(kDtcsCode, receive, 1);
    } else if (sameWord(mode, "Cross")) {
        std::string_view cross = row[kCrossMode];
        auto arrow = cross.find("->");
        if (arrow == std::string_view::npos)
            return Refusal{CsvProblem::BadCrossMode, std::string(cross)};
        std::string_view from = cross.substr(0, arrow);
        std::string_view to = cross.substr(arrow + 2);
        auto known = [](std::string_view side) {
            return side.empty() || sameWord(side, "Tone") || sameWord(side, "DTCS");
        };
        // Each side of Cross must be empty, Tone or DTCS, and at least one side must be non-empty.
        // "Tone->" sets only the transmit tone, while "->DTCS" reads only RxDtcsCode.
        if (!known(from) || !known(to) || (from.empty() && to.empty()))
            return Refusal{CsvProblem::BadCrossMode, std::string(cross)};
        if (sameWord(from, "Tone")) ctcss(kRToneFreq, transmit);
        if (sameWord(from, "DTCS")) dcs(kDtcsCode, transmit, 0);
        if (sameWord(to, "Tone")) ctcss(kCToneFreq, receive);
        if (sameWord(to, "DTCS")) dcs(kRxDtcsCode, receive, 1);
    } else {
        return Refusal{CsvProblem::BadToneMode, std::string(mode)};
    }
    return refusal;
}

// The stored code of a tone; a CTCSS tone outside the list becomes the user-defined one.
std::string storedTone(const Tone& tone, std::optional<int>& defined) {
    // A CTCSS tone that matches a listed tone gets that tone's code. Any other tone is recorded in
    // defined and gets the code of the define position.
    if (tone.kind == ToneKind::None) return kNoTone;
    if (tone.kind == ToneKind::Dcs)
        return TextToToneCode("D" + tone.code + (tone.inverted ? "I" : "N"), 1);
    for (int p = 1; p <= kCtcssToneCount; ++p) {
        std::string code = TextToToneCode(toneChoiceText(p, 1), 1);
        if (toneOf(FixedText<4>(code), 0).tenths == tone.tenths) return code;
    }
    defined = tone.tenths;
    return TextToToneCode(toneChoiceText(kDefinePosition, 1), 1);
}

bool insideBand(const AppContext& ctx, FrequencyUnits units, int kind) {
    // Units are tenths of... are 10 Hz steps, so 14550000 shows as 145.5 MHz. The frequency is
    // inside the band when ClampFrequencyQuiet leaves its text unchanged.
    std::string shown = formatFrequency(static_cast<double>(units) / 100000.0);
    return ClampFrequencyQuiet(ctx, shown, kind) == shown;
}

struct TakenRow {
    ChannelEntry entry;
    bool priority = false;
};

std::variant<TakenRow, Refusal> readRow(const Row& row, const AppContext& ctx, int number) {
    // Checks run in a fixed order (receive, duplex and transmit, tones, mode, skip, power), and
    // the first failure is the row's only refusal.
    auto rx = unitsFromMhz(row[kFrequency]);
    if (!rx) return Refusal{CsvProblem::BadFrequency, std::string(row[kFrequency])};
    if (!insideBand(ctx, *rx, kReceiveColumn))
        return Refusal{CsvProblem::OutsideBand, mhzText(*rx)};

    std::optional<FrequencyUnits> tx;
    std::string_view duplex = row[kDuplex];
    // Empty Duplex means simplex and "off" means receive-only. "+" and "-" add or subtract Offset,
    // for example 145.5 with "-" and 0.6 gives 144.9. "split" takes Offset as the transmit
    // frequency itself. "+" and "-" must match exactly.
    if (duplex.empty()) {
        tx = rx;
    } else if (!sameWord(duplex, "off")) {
        auto offset = unitsFromMhz(row[kOffset]);
        if (!offset) return Refusal{CsvProblem::BadFrequency, std::string(row[kOffset])};
        if (duplex == "+")
            tx = *rx + *offset;
        else if (duplex == "-")
            tx = *rx - *offset;
        else if (sameWord(duplex, "split"))
            tx = offset;
        else
            return Refusal{CsvProblem::BadDuplex, std::string(duplex)};
    }
    // The transmit limits can be narrower than the receive ones, for a simplex channel too.
    if (tx && (*tx < 0 || !insideBand(ctx, *tx, kTransmitColumn)))
        return Refusal{CsvProblem::OutsideBand, *tx < 0 ? std::to_string(*tx) : mhzText(*tx)};

    Tone transmit, receive;
    if (auto refusal = readTones(row, transmit, receive)) return *refusal;
    if (!tx && transmit.kind != ToneKind::None)
        return Refusal{CsvProblem::ToneWithoutTransmit, std::string(row[kToneMode])};
    std::optional<int> definedTx, definedRx;
    std::string encode = storedTone(transmit, definedTx);
    std::string decode = storedTone(receive, definedRx);
    // A channel holds one user-defined tone, so two different ones are refused; the same defined
    // tone on both sides shares it.
    if (definedTx && definedRx && *definedTx != *definedRx)
        return Refusal{CsvProblem::TwoDefinedTones,
                       tenthsText(*definedTx) + " / " + tenthsText(*definedRx)};

    std::string_view mode = row[kMode];
    if (!sameWord(mode, "FM") && !sameWord(mode, "NFM"))
        return Refusal{CsvProblem::BadMode, std::string(mode)};
    std::string_view skip = row[kSkip];
    if (!skip.empty() && !sameWord(skip, "S") && !sameWord(skip, "P"))
        return Refusal{CsvProblem::BadSkip, std::string(skip)};
    std::string_view power = row[kPower];
    std::optional<bool> high;
    if (sameWord(power, "High") || sameWord(power, "H")) high = true;
    if (sameWord(power, "Low") || sameWord(power, "L")) high = false;
    // A watt figure such as "5W" or "0.5 w" is read on the same 100000 scale, so 2 W is 200000 and
    // counts as High. For example, "1.5W" gives 150000 and counts as Low. Text that reads as none
    // of these forms is refused.
    if (!high && !power.empty() && (power.back() == 'W' || power.back() == 'w')) {
        std::string_view amount = trimmed(power.substr(0, power.size() - 1));
        if (auto watts = unitsFromMhz(amount)) high = *watts >= 200000;
    }
    if (!high) return Refusal{CsvProblem::BadPower, std::string(power)};

    TakenRow taken;
    ChannelEntry& e = taken.entry;
    const RadioSettings& rs = ctx.doc.working;
    // An existing number keeps the fields the file does not carry; a new number starts from
    // fillNewChannel with the receive frequency on both sides.
    if (int position = findChannel(rs, number))
        e = channelAt(rs, position);
    else
        fillNewChannel(e, number, storedText(*rx), storedText(*rx));
    e.rxFrequency = storedText(*rx);
    if (!tx) {
        // As the editors store a cleared transmit frequency.
        e.txFrequency = kNoFrequency;
        e.txDefaulted = 1;
        e.reverse = 0;
    } else if (!(e.txFrequency == FixedText<8>(storedText(*tx)))) {
        e.txFrequency = storedText(*tx);
        e.txDefaulted = 0;
    }
    e.encodeTone = encode;
    e.decodeTone = decode;
    // customCtcss is overwritten only when a user-defined tone is used; otherwise the channel's
    // earlier value stays.
    if (definedTx)
        e.customCtcss = static_cast<int16_t>(*definedTx);
    else if (definedRx)
        e.customCtcss = static_cast<int16_t>(*definedRx);
    // Busy lock-out "Repeater" needs a decode tone.
    if (receive.kind == ToneKind::None && e.busyLockout == 2) e.busyLockout = 1;
    e.channelSpacing = sameWord(mode, "NFM") ? 0 : 1;
    e.scanAdd = sameWord(skip, "S") ? 0 : 1;
    e.txPower = *high ? 1 : 0;
    taken.priority = sameWord(skip, "P");
    return taken;
}

std::optional<int> locationNumber(std::string_view text) {
    // Only digits are accepted, at most six, so n stays below 1000000. "+5" and "5.0" are refused,
    // and "007" reads as 7.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string reportedRowText(const ReportedRow& row, int languageIndex) {
    std::string said = text(kLineText, languageIndex) + std::to_string(row.line) +
                       text(kLineEnd, languageIndex) +
                       text(kProblemTexts[static_cast<std::size_t>(row.problem)], languageIndex);
    std::string detail = row.detail;
    if (row.earlierLine)
        detail += ", " + text(kEarlierLine[0], languageIndex) + std::to_string(row.earlierLine) +
                  text(kEarlierLine[1], languageIndex);
    if (!detail.empty()) said += " (" + detail + ")";
    return said;
}

ImportResult importChannelsCsv(std::string_view csvText, const AppContext& ctx) {
    ImportResult result;
    std::vector<CsvRecord> records = parseCsv(csvText);

    std::array<int, kColumnCount> index;
    index.fill(-1);
    if (!records.empty()) {
        const auto& names = records.front().fields;
        // When a name appears twice, the first such column wins; names are trimmed and compared
        // without case.
        for (std::size_t c = 0; c < kColumnCount; ++c)
            for (std::size_t i = 0; i < names.size(); ++i)
                if (index[c] < 0 && sameWord(trimmed(names[i]), kColumns[c].name))
                    index[c] = static_cast<int>(i);
    }
    const int headerLine = records.empty() ? 1 : records.front().line;
    for (Column required : {kLocation, kFrequency})
        if (index[required] < 0)
            result.reported.push_back(
                {headerLine, CsvProblem::MissingColumn, kColumns[required].name});
    if (!result.reported.empty()) return result;

    // Channel number -> line of the row that took it; a refused row takes no number.
    std::map<int, int> firstLine;
    // Record 0 is the header, so rows start at index 1.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        Row row(record, index);
        auto refuse = [&](CsvProblem p, std::string detail) {
            result.reported.push_back({record.line, p, std::move(detail)});
        };
        auto number = locationNumber(row[kLocation]);
        if (!number) {
            refuse(CsvProblem::BadLocation, std::string(row[kLocation]));
            continue;
        }
        if (*number < 1 || *number > kChannelCapacity) {
            refuse(CsvProblem::LocationOutside, std::string(row[kLocation]));
            continue;
        }
        if (auto seen = firstLine.find(*number); seen != firstLine.end()) {
            result.reported.push_back({record.line, CsvProblem::DuplicateLocation,
                                       std::to_string(*number), seen->second});
            continue;
        }
        auto read = readRow(row, ctx, *number);
        if (auto* refusal = std::get_if<Refusal>(&read)) {
            refuse(refusal->problem, refusal->detail);
            continue;
        }
        auto& taken = std::get<TakenRow>(read);
        if (taken.priority) {
            // A second P row is refused whole, and its detail names the channel that already holds
            // priority.
            if (result.priorityChannel) {
                refuse(CsvProblem::SecondPriority, std::to_string(result.priorityChannel));
                continue;
            }
            result.priorityChannel = *number;
        }
        // The number is recorded only after every check passes.
        firstLine[*number] = record.line;
        result.channels.push_back({record.line, taken.entry});
    }
    return result;
}

ImportPreview previewImport(const AppContext& ctx, const ImportResult& result, ImportMode mode) {
    const RadioSettings& rs = ctx.doc.working;
    ImportPreview preview;
    std::map<int, const ChannelEntry*> incoming;
    // The map orders the numbers, so added and changed come out ascending; duplicates cannot
    // occur, because importChannelsCsv refuses them.
    for (const ImportedChannel& c : result.channels)
        incoming[c.entry.number] = &c.entry;
    for (const auto& [number, entry] : incoming) {
        int position = findChannel(rs, number);
        if (!position)
            preview.added.push_back(number);
        else if (!(channelAt(rs, position) == *entry))
            preview.changed.push_back(number);
    }
    // Only Replace removes channels: those in the table that the file does not name.
    if (mode == ImportMode::Replace)
        for (int p = 1; p <= usedChannelCount(rs); ++p)
            if (!incoming.count(channelAt(rs, p).number))
                preview.removed.push_back(channelAt(rs, p).number);
    std::sort(preview.removed.begin(), preview.removed.end());
    // The scan priority as the import leaves it: applied to a copy, which an open scan window
    // then repairs as it does when it shows the new channels.
    AppContext after = ctx.quietCopy();
    applyImport(after, result, mode);
    if (ctx.windows->isOpen("FrmScanInfo")) ReshowByCh(after);
    const auto priorityOf = [](const RadioSettings& s) {
        const int channel = s.scan.PriorityChannel;
        // A priority channel that names no channel is reported as kNoPriorityChannel.
        return FindChannelNumber(s, channel) >= 0 ? channel : kNoPriorityChannel;
    };
    preview.priorityBefore = priorityOf(rs);
    preview.priorityAfter = priorityOf(after.doc.working);
    preview.priorityKindBefore = rs.scan.PriorityType;
    preview.priorityKindAfter = after.doc.working.scan.PriorityType;
    return preview;
}

void applyImport(AppContext& ctx, const ImportResult& result, ImportMode mode) {
    RadioSettings& rs = ctx.doc.working;
    if (mode == ImportMode::Replace) {
        std::vector<ChannelEntry> entries;
        for (const ImportedChannel& c : result.channels)
            entries.push_back(c.entry);
        // The stable sort keeps file order for equal numbers. Clearing rs.channels first leaves no
        // old entry past the new count, and the count is capped at kChannelCapacity.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.number < b.number; });
        rs.channels = {};
        rs.channelCount =
            static_cast<int16_t>(std::min<std::size_t>(entries.size(), kChannelCapacity));
        for (int p = 1; p <= rs.channelCount; ++p)
            channelAt(rs, p) = entries[static_cast<std::size_t>(p - 1)];
    } else {
        for (const ImportedChannel& c : result.channels) {
            int position = findChannel(rs, c.entry.number);
            // When appendChannel returns 0, the entry is not written.
            if (!position) position = appendChannel(rs, c.entry.number, "", "");
            if (position) channelAt(rs, position) = c.entry;
        }
    }
    if (result.priorityChannel) {
        ScanSettings& scan = rs.scan;
        scan.PriorityChannel = static_cast<int16_t>(result.priorityChannel);
        scan.PriorityType = 1; // fixed: the one kind that names its channel
    }
    // The priority is checked again after the table has changed, and only then are open windows
    // told that the channels were replaced.
    RepairScanChannel(ctx);
    ctx.windows->channelsReplaced();
}

} // namespace vuvaruv
