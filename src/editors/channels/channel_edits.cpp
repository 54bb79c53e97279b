/*
 * Copies selected channels out as tab-separated text and pastes such text back, and also deletes,
 * inserts, moves and searches channels of the working settings. For a paste, pastedColumns decides
 * once, from the first line, which field each cell position feeds. RowReader then turns each line
 * into a checked RowChange without touching the settings, and applyRow writes it to a channel
 * number that advances by one per line. Every editing entry point ends with channelsChanged. Text
 * is matched against headers, choices and tone lists of both languages, with letters in any case.
 */
#include "editors/channels/channel_edits.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_rows.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kLineText = {"", "Line {n}: ", "第 {n} 行："};
// Message patterns picked by language index (1 and 2 are the languages read here); filled replaces
// the parts in braces.
constexpr LanguageText kBeyondLastChannelText = {"", "there is no channel after 128", "信道 128 之后没有信道"};
constexpr LanguageText kNotAFrequencyText = {"", "{column} \"{value}\" is not a frequency", "{column}“{value}”不是频率"};
constexpr LanguageText kNotAChoiceText = {"", "{column} \"{value}\" is not one of its choices", "{column}“{value}”不在可选项中"};
constexpr LanguageText kNoReceiveText = {"", "channel {n} has no RX frequency", "信道 {n} 没有接收频率"};
constexpr LanguageText kTableFullText = {"", "the channel table is full", "信道表已满"};
constexpr LanguageText kMovedToBandLimitText = {"", "Frequencies out of range were moved to the band limit.", "超出范围的频率已移至频段边界。"};
constexpr LanguageText kRefusedLinesText = {"", "These lines were not pasted:", "以下各行未粘贴："};
// clang-format on

// The table columns that copy writes and paste reads, in their order.
enum Column { kNumber, kRx, kTx, kDecode, kEncode, kPower, kScanAdd, kSpacing, kColumnCount };
// The table column shown for each Column. Copy and paste skip table columns 7 and 8, so kSpacing,
// at position 7 here, is table column 9.
constexpr std::array<int, kColumnCount> kTableColumn = {0, 1, 2, 3, 4, 5, 6, 9};

// Replaces only the first "{key}"; a pattern without it comes back unchanged.
std::string filled(std::string pattern, std::string_view key, std::string_view value) {
    const std::string mark = "{" + std::string(key) + "}";
    if (std::size_t at = pattern.find(mark); at != std::string::npos)
        pattern.replace(at, mark.size(), value);
    return pattern;
}

// A cell without the blanks, the carriage return of a line ended by CR LF and the quotes a
// spreadsheet may put around it.
std::string_view trimmed(std::string_view s) {
    // Trims only at the ends, so a quote or blank inside a cell stays: ` "446.1"` gives 446.1.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '"'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '"'))
        s.remove_suffix(1);
    return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // Folds only ASCII letters, so Chinese texts must match byte for byte.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Keeps empty pieces: "a\t\tb\t" gives "a", "", "b", "", and an empty text gives one empty piece.
// The pieces point into s, which must outlive them.
std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(by, start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string columnName(int column, int languageIndex) {
    return text(kChannelColumns[kTableColumn[static_cast<std::size_t>(column)]].header,
                languageIndex);
}

// The column a header cell names in either language; -1 for a table column paste does not
// take, -2 for a text that names no column at all.
int headerColumn(std::string_view cell) {
    // Returns at the first table column whose header matches in language 1 or 2, mapped to its
    // Column position.
    for (int c = 0; c < kChannelTableColumns; ++c)
        for (int lang : {1, 2})
            if (sameLetters(cell, text(kChannelColumns[c].header, lang))) {
                auto it = std::find(kTableColumn.begin(), kTableColumn.end(), c);
                return it == kTableColumn.end() ? -1 : static_cast<int>(it - kTableColumn.begin());
            }
    return -2;
}

// The position of a choice text in either language, letters in any case; -1 when absent.
int choiceIn(std::span<const ChannelChoice> choices, std::string_view cell) {
    // The first choice that matches wins.
    for (std::size_t i = 0; i < choices.size(); ++i)
        for (int lang : {1, 2})
            if (sameLetters(cell, text(choices[i].text, lang))) return static_cast<int>(i);
    return -1;
}

// The stored code of a tone list entry in either language; nothing for another text.
std::optional<std::string> toneCode(std::string_view cell, int languageIndex) {
    // Tries the current language's list first, then the other one (3 - 1 = 2, 3 - 2 = 1). A match
    // becomes its code through that list's own text at the same position.
    for (int lang : {languageIndex, 3 - languageIndex}) {
        const std::vector<std::string> list = toneChoiceList(lang);
        for (std::size_t p = 0; p < list.size(); ++p)
            if (sameLetters(cell, list[p]))
                return TextToToneCode(toneChoiceText(static_cast<int>(p), lang), lang);
    }
    return std::nullopt;
}

// One pasted row, checked: the stored values it brings. An absent value leaves the field.
struct RowChange {
    // Set only when a row empties the receive cell of an existing channel; such a row carries
    // nothing else.
    bool deletes = false;
    std::optional<std::string> rx; // stored text
    std::optional<std::string> tx; // stored text; "" makes the channel receive-only
    std::optional<std::string> decode, encode;
    std::optional<int16_t> power, scanAdd, spacing;
    // Set when a pasted frequency had to be clamped into its band.
    bool moved = false;
};

struct RowCheck {
    std::optional<RowChange> change; // nothing: refused with `reason`
    std::string reason;
};

// Checks rows against the column layout of one paste. It reads the working settings only to learn
// whether a channel exists, and it holds references, so the context and column list must outlive
// it.
class RowReader {
  public:
    RowReader(AppContext& ctx, const std::vector<int>& columns) : ctx_(ctx), columns_(columns) {}

    // Cells are checked in column order, and the first one that fails refuses the whole row. An
    // empty receive cell ends the check at once: later cells are ignored, and for a number without
    // a channel the row becomes an empty change.
    RowCheck read(const std::vector<std::string_view>& cells, int channel) {
        const int lang = ctx_.languageIndex;
        if (channel > kChannelCapacity) return refused(text(kBeyondLastChannelText, lang));
        std::array<std::optional<std::string_view>, kColumnCount> at;
        // A row shorter than the columns (a spreadsheet drops empty cells at its end) leaves
        // the fields of the missing cells.
        for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i)
            if (columns_[i] >= 0) at[static_cast<std::size_t>(columns_[i])] = trimmed(cells[i]);

        // A number cell, if present, is never read: a row's channel comes only from its position
        // in the paste.
        RowChange change;
        const bool exists = findChannel(ctx_.doc.working, channel) > 0;
        if (at[kRx] && at[kRx]->empty()) {
            change.deletes = exists;
            return {change, {}};
        }
        // A frequency outside its band is not refused; it is clamped to the limit and moved is
        // set.
        if (at[kRx] && !frequency(*at[kRx], kRx, change.rx, change.moved))
            return notAFrequency(kRx, *at[kRx]);
        if (at[kTx] && !at[kTx]->empty() && !frequency(*at[kTx], kTx, change.tx, change.moved))
            return notAFrequency(kTx, *at[kTx]);
        // An empty TX cell becomes "" so that applyRow makes the channel receive-only, unlike an
        // absent cell, which leaves the field as it was.
        if (at[kTx] && at[kTx]->empty()) change.tx = "";
        for (Column c : {kDecode, kEncode}) {
            if (!at[c] || at[c]->empty()) continue;
            auto code = toneCode(*at[c], lang);
            if (!code) return notAChoice(c, *at[c]);
            (c == kDecode ? change.decode : change.encode) = *code;
        }
        // The stored value is the matching choice's value, not its position in the list.
        const std::pair<Column, std::span<const ChannelChoice>> lists[] = {
            {kPower, kTxPowerChoices}, {kScanAdd, kScanAddChoices}, {kSpacing, kSpacingChoices}};
        for (auto [c, choices] : lists) {
            if (!at[c] || at[c]->empty()) continue;
            const int p = choiceIn(choices, *at[c]);
            if (p < 0) return notAChoice(c, *at[c]);
            const int16_t value = choices[static_cast<std::size_t>(p)].value;
            (c == kPower ? change.power : c == kScanAdd ? change.scanAdd : change.spacing) = value;
        }
        // A channel can only be created from a receive frequency. So a missing channel given only
        // other values is refused, while a row bringing nothing at all is accepted and changes
        // nothing.
        const bool bringsValues = change.tx || change.decode || change.encode || change.power ||
                                  change.scanAdd || change.spacing;
        if (!exists && !change.rx && bringsValues)
            return refused(filled(text(kNoReceiveText, lang), "n", std::to_string(channel)));
        return {change, {}};
    }

  private:
    // Parses the cell, then compares the clamped text with the plain formatted number to learn
    // whether clamping moved it; the stored value comes from the clamped text. Text that is no
    // number returns false and leaves stored and moved alone.
    bool frequency(std::string_view cell, Column c, std::optional<std::string>& stored,
                   bool& moved) {
        const auto mhz = numberFromText(cell);
        if (!mhz) return false;
        const std::string inBand =
            ClampFrequencyQuiet(ctx_, cell, c == kRx ? kReceiveColumn : kTransmitColumn);
        if (inBand != formatFrequency(*mhz)) moved = true;
        stored = TextToFrequency(ctx_, inBand);
        return true;
    }
    RowCheck refused(std::string reason) { return {std::nullopt, std::move(reason)}; }
    RowCheck notAFrequency(Column c, std::string_view cell) {
        return notLike(kNotAFrequencyText, c, cell);
    }
    RowCheck notAChoice(Column c, std::string_view cell) {
        return notLike(kNotAChoiceText, c, cell);
    }
    // Puts the column name in first, then the cell text into "{value}".
    RowCheck notLike(const LanguageText& pattern, Column c, std::string_view cell) {
        const int lang = ctx_.languageIndex;
        return refused(
            filled(filled(text(pattern, lang), "column", columnName(c, lang)), "value", cell));
    }

    AppContext& ctx_;
    // Refers to the caller's vector, which pasteChannelsText keeps alive for the whole paste.
    const std::vector<int>& columns_;
};

template <typename T> void setIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

// Applies a checked row; false when there is no room for a new channel.
bool applyRow(AppContext& ctx, int channel, const RowChange& change) {
    RadioSettings& rs = ctx.doc.working;
    // Position 0 means there is no such channel. RowReader sets deletes only for an existing
    // channel, so position is nonzero here.
    int position = findChannel(rs, channel);
    if (change.deletes) {
        deleteChannelAt(rs, position);
        return true;
    }
    if (!position) {
        // Without a receive frequency no channel can be created; this counts as done, not refused.
        if (!change.rx) return true;
        // AddChannelEntry takes typed text, so the stored receive frequency goes back through
        // FrequencyToText.
        position = AddChannelEntry(ctx, channel, FrequencyToText(ctx, *change.rx));
        if (!position) return false;
    }
    ChannelEntry& e = channelAt(rs, position);
    // TX is shifted before rxFrequency is overwritten, because shiftedTransmitFrequency measures
    // the offset from the old receive frequency. A row with its own TX sets that value below
    // instead.
    if (change.rx && *change.rx != e.rxFrequency.raw()) {
        if (!change.tx) e.txFrequency = shiftedTransmitFrequency(ctx, e, *change.rx);
        e.rxFrequency = *change.rx;
    }
    // A value equal to the stored one leaves the entry as it is, so pasting a channel's own
    // copy over it changes nothing.
    const bool transmits = e.txFrequency.trimmed() != kNoFrequency;
    // Clearing TX resets the same fields as typing an empty TX cell does; a channel that is
    // already receive-only is left as it is.
    if (change.tx && change.tx->empty() && transmits) {
        e.txFrequency = kNoFrequency;
        e.txDefaulted = 1;
        e.encodeTone = kNoTone;
        e.reverse = 0;
    } else if (change.tx && !change.tx->empty() && *change.tx != e.txFrequency.raw()) {
        e.txFrequency = *change.tx;
        e.txDefaulted = 0;
    }
    // Tones are set after the TX change, so a row that sets both TX and an encode tone keeps the
    // tone, and a row that clears TX drops it. Unlike typing, a pasted tone is not copied into the
    // other tone field.
    if (change.decode && *change.decode != e.decodeTone.raw()) e.decodeTone = *change.decode;
    // A receive-only channel has no encode tone to set.
    if (change.encode && *change.encode != e.encodeTone.raw() &&
        e.txFrequency.trimmed() != kNoFrequency)
        e.encodeTone = *change.encode;
    // Busy lock-out 2 needs a decode tone; without one it falls back to 1.
    if (e.decodeTone.trimmed() == kNoTone && e.busyLockout == 2) e.busyLockout = 1;
    setIfGiven(e.txPower, change.power);
    setIfGiven(e.scanAdd, change.scanAdd);
    setIfGiven(e.channelSpacing, change.spacing);
    return true;
}

// Returns a copy, so a paste can compare a channel before and after its row. Since no channel
// gives nothing, creating or deleting a channel also counts as a change.
std::optional<ChannelEntry> channelEntry(const RadioSettings& rs, int number) {
    const int p = findChannel(rs, number);
    return p ? std::optional<ChannelEntry>(channelAt(rs, p)) : std::nullopt;
}

// The scan channel is repaired before the windows redraw, so they show the repaired settings.
void channelsChanged(AppContext& ctx) {
    RepairScanChannel(ctx);
    ctx.windows->channelsReplaced();
    ctx.windows->refreshChannelDetail();
}

bool isChannelNumber(int n) {
    return n >= 1 && n <= kChannelCapacity;
}

// The columns of the pasted lines: named by a header line, or by position in the order copy
// writes them. Without a header a first cell holding a channel number is that column; any
// other text starts with the receive frequency (no frequency of a band is 128 or less).
std::vector<int> pastedColumns(const std::vector<std::string_view>& firstCells, bool& isHeader) {
    // A first line is a header if any of its cells names a table column, even one paste does not
    // take. Its unknown cells then map to -1 and are skipped.
    std::vector<int> columns;
    isHeader = std::any_of(firstCells.begin(), firstCells.end(),
                           [](std::string_view c) { return headerColumn(trimmed(c)) != -2; });
    if (isHeader) {
        for (std::string_view c : firstCells)
            columns.push_back(std::max(headerColumn(trimmed(c)), -1));
        return columns;
    }
    const std::string_view first = trimmed(firstCells.front());
    // For example, "5\t446.00625" starts with channel 5, so its columns run from kNumber to
    // kSpacing. "446.00625\t…" or a lone "5" starts at kRx. Over three digits, or a number outside
    // 1..128, is no channel number.
    const bool numbered =
        firstCells.size() > 1 && !first.empty() &&
        std::all_of(first.begin(), first.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
        first.size() <= 3 && isChannelNumber(TextToChannelNumber(first));
    for (int c = numbered ? kNumber : kRx; c < kColumnCount; ++c)
        columns.push_back(c);
    return columns;
}

// The digits of a typed frequency: its whole megahertz without leading zeros and up to five
// decimals; nothing for another text.
std::optional<std::pair<std::string, std::string>> frequencyParts(std::string_view t) {
    // For example, "0446.1234500" gives "446" and "12345". Trailing zeros are dropped only down to
    // five decimals, so "446.500" keeps "500". "446." gives "446" and "", while ".5", "446.123456"
    // and "1.2.3" give nothing.
    const std::size_t point = t.find('.');
    std::string_view whole = t.substr(0, point);
    std::string_view decimals = point == std::string_view::npos ? "" : t.substr(point + 1);
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !digits(whole) || !digits(decimals)) return std::nullopt;
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    while (decimals.size() > 5 && decimals.back() == '0')
        decimals.remove_suffix(1);
    if (decimals.size() > 5) return std::nullopt;
    return std::pair{std::string(whole), std::string(decimals)};
}

} // namespace

// Numbers outside 1..128 are skipped, and the others keep the given order. Cells are the table's
// shown texts, so pasting them back reads the same values; a number without a channel gets the
// texts of a default ChannelRowTexts.
std::string copyChannelsText(AppContext& ctx, const std::vector<int>& channelNumbers) {
    const int lang = ctx.languageIndex;
    std::string out;
    for (int c = 0; c < kColumnCount; ++c)
        out += (c ? "\t" : "") + columnName(c, lang);
    out += "\n";
    for (int n : channelNumbers) {
        if (!isChannelNumber(n)) continue;
        out += std::to_string(n);
        // Table rows are channel number plus one; row 1 is the VFO.
        ChannelEntry* e = entryForRow(ctx, n + 1);
        const ChannelRowTexts shown = e ? channelRowTexts(ctx, *e) : ChannelRowTexts{};
        for (int c = kRx; c < kColumnCount; ++c)
            out +=
                "\t" + shown[static_cast<std::size_t>(kTableColumn[static_cast<std::size_t>(c)])];
        out += "\n";
    }
    return out;
}

// Blank lines at the end are dropped, so a trailing newline adds no row. Each line is checked and
// applied before the next, so later lines see the channels earlier ones made. A refused line still
// uses up its channel number, so the rows after it keep their places.
PasteReport pasteChannelsText(AppContext& ctx, int firstChannel, std::string_view pasted) {
    PasteReport report;
    std::vector<std::string_view> lines = split(pasted, '\n');
    while (!lines.empty() && trimmed(lines.back()).empty())
        lines.pop_back();
    if (lines.empty()) return report;

    bool hasHeader = false;
    const std::vector<int> columns = pastedColumns(split(lines.front(), '\t'), hasHeader);
    RowReader reader(ctx, columns);
    // The VFO takes no pasted row: a paste there starts at channel 1.
    int channel = std::max(firstChannel, 1);
    for (std::size_t i = hasHeader ? 1 : 0; i < lines.size(); ++i, ++channel) {
        const std::string lineLabel =
            filled(text(kLineText, ctx.languageIndex), "n", std::to_string(i + 1));
        RowCheck check = reader.read(split(lines[i], '\t'), channel);
        if (!check.change) {
            report.refusedLines.push_back(lineLabel + check.reason);
            continue;
        }
        const std::optional<ChannelEntry> before = channelEntry(ctx.doc.working, channel);
        if (!applyRow(ctx, channel, *check.change)) {
            report.refusedLines.push_back(lineLabel + text(kTableFullText, ctx.languageIndex));
            continue;
        }
        report.movedToBandLimit = report.movedToBandLimit || check.change->moved;
        if (channelEntry(ctx.doc.working, channel) != before) ++report.changedChannels;
    }
    // Runs once after all rows, even when every row was refused.
    channelsChanged(ctx);
    return report;
}

// A blank line separates the two parts, and each refused line gets its own line under the heading.
std::string pasteReportText(const PasteReport& report, int languageIndex) {
    std::string out;
    if (report.movedToBandLimit) out = text(kMovedToBandLimitText, languageIndex);
    if (!report.refusedLines.empty()) {
        if (!out.empty()) out += "\n\n";
        out += text(kRefusedLinesText, languageIndex);
        for (const std::string& line : report.refusedLines)
            out += "\n" + line;
    }
    return out;
}

// Numbers out of range or without a channel are skipped. A repeated number is harmless, since the
// second lookup finds nothing.
void deleteChannels(AppContext& ctx, const std::vector<int>& channelNumbers) {
    RadioSettings& rs = ctx.doc.working;
    for (int n : channelNumbers)
        if (int p = isChannelNumber(n) ? findChannel(rs, n) : 0) deleteChannelAt(rs, p);
    channelsChanged(ctx);
}

// For example, inserting at 5 renumbers channels 5..127 to 6..128 and leaves 5 free. The
// channel-128 check comes first, so no renumbered channel can collide or run past the end. An
// out-of-range number returns Inserted without refreshing anything.
InsertResult insertChannelAt(AppContext& ctx, int channelNumber) {
    RadioSettings& rs = ctx.doc.working;
    if (!isChannelNumber(channelNumber)) return InsertResult::Inserted;
    if (findChannel(rs, kChannelCapacity)) return InsertResult::LastChannelInUse;
    for (int p = 1; p <= usedChannelCount(rs); ++p) {
        ChannelEntry& e = channelAt(rs, p);
        if (e.number >= channelNumber && e.number < kChannelCapacity) ++e.number;
    }
    int16_t& priority = rs.scan.PriorityChannel;
    if (priority >= channelNumber && priority < kChannelCapacity) ++priority;
    channelsChanged(ctx);
    return InsertResult::Inserted;
}

// A direction of zero or more counts as +1. Only numbers are exchanged, so an empty neighbour
// works: moving 3 down to an empty 4 just renumbers it. The scan priority channel swaps the same
// way.
bool moveChannel(AppContext& ctx, int channelNumber, int direction) {
    const int other = channelNumber + (direction < 0 ? -1 : 1);
    if (!isChannelNumber(channelNumber) || !isChannelNumber(other)) return false;
    RadioSettings& rs = ctx.doc.working;
    const int here = findChannel(rs, channelNumber);
    const int there = findChannel(rs, other);
    if (here) channelAt(rs, here).number = static_cast<int16_t>(other);
    if (there) channelAt(rs, there).number = static_cast<int16_t>(channelNumber);
    int16_t& priority = rs.scan.PriorityChannel;
    if (priority == channelNumber)
        priority = static_cast<int16_t>(other);
    else if (priority == other)
        priority = static_cast<int16_t>(channelNumber);
    channelsChanged(ctx);
    return true;
}

// A query is a frequency only if it parses both as typed digits and as a number, and clamping into
// the receive band leaves it as it is. frequencyMatches dereferences typed, which isFrequency
// guarantees is set.
std::vector<int> findChannels(AppContext& ctx, std::string_view query) {
    query = trimmed(query);
    std::vector<int> found;
    if (query.empty()) return found;
    const RadioSettings& rs = ctx.doc.working;
    const int lang = ctx.languageIndex;

    // A number within the band is a frequency; anything else, such as "88.5", a tone.
    const auto typed = frequencyParts(query);
    const auto mhz = numberFromText(query);
    const bool isFrequency =
        typed && mhz && ClampFrequencyQuiet(ctx, query, kReceiveColumn) == formatFrequency(*mhz);
    auto frequencyMatches = [&](const FixedText<8>& stored) {
        const auto shown = frequencyParts(FrequencyToText(ctx, stored));
        // Compares against the table's own text: the whole megahertz must be equal and the shown
        // decimals must begin with the typed ones. So "446", with no decimals, matches every 446
        // MHz channel.
        return shown && shown->first == typed->first && shown->second.starts_with(typed->second);
    };
    // Tones are compared by their text in the current language, so codes shown with the same text
    // match. A query that is neither a frequency nor a tone finds nothing.
    const auto code = isFrequency ? std::nullopt : toneCode(query, lang);

    for (int n = 1; n <= kChannelCapacity; ++n) {
        const int p = findChannel(rs, n);
        if (!p) continue;
        const ChannelEntry& e = channelAt(rs, p);
        // The TX frequency and encode tone count only for a channel that transmits.
        const bool hasTx = e.txFrequency.trimmed() != kNoFrequency;
        const bool matches =
            isFrequency
                ? frequencyMatches(e.rxFrequency) || (hasTx && frequencyMatches(e.txFrequency))
            : code ? ToneCodeToText(e.decodeTone.raw(), lang) == ToneCodeToText(*code, lang) ||
                         (hasTx &&
                          ToneCodeToText(e.encodeTone.raw(), lang) == ToneCodeToText(*code, lang))
                   : false;
        if (matches) found.push_back(n);
    }
    return found;
}

} // namespace vuvaruv
