/*
 * Applies a batch edit to a range of channels in the working document. The range comes from the
 * all-channels choice or from two boxes clamped to 1–128, and the boxes are corrected the way the
 * dialog corrects them on leaving. For each number, CommandApply creates the channel or updates
 * its receive frequency, then sets only the offered items: transmit frequency, tones, power,
 * spacing and flags. Each item steps by the channel's distance from the start of the range. The
 * offered items are a 21-byte settings file that is read, defaulted and saved here. Once every
 * channel is done, the windows are told and the scan channel is repaired.
 */
#include "editors/channels/batch_apply.h"

#include "editors/channels/channel_fields.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/file_io.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vuvaruv {
namespace {

double numberOr(std::string_view text, double fallback) {
    return numberFromText(text).value_or(fallback);
}

// The shortest plain decimal that reads back as the same number: never exponent notation,
// which the number texts of the program do not read.
std::string plainDecimalText(double value) {
    // Non-finite values become "0". Fixed format without a precision gives the shortest digits
    // that round-trip, so 0.1 gives "0.1" and 1e20 gives twenty-one digits.
    if (!std::isfinite(value)) return "0";
    char buf[512]; // room for every finite double written out in full
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// A frequency step (kHz) or offset (MHz) beyond this leaves every band from any start, so a
// larger one is the same step; it keeps the stepped sums finite.
constexpr double kLargestStep = 1e7;

// The clamp also bounds huge values, keeping start + step × d finite.
double frequencyStep(std::string_view text) {
    return std::clamp(numberOr(StepData(text), 0), -kLargestStep, kLargestStep);
}

// A step through the tone list counts modulo the list, so it is reduced there before it
// becomes an integer: a box may hold any number of digits.
int toneStep(std::string_view text) {
    // fmod keeps the sign, so a negative step stays negative here and tonePosition brings the
    // position back into the list.
    const double step = numberOr(DefaultData(text, "0"), 0);
    if (!std::isfinite(step)) return 0;
    return static_cast<int>(std::fmod(step, kToneChoiceCount));
}

// start ± step × d / 1000 (steps in kHz, frequencies in MHz).
double stepped(double start, double stepKHz, StepDirection dir, int d) {
    switch (dir) {
    case StepDirection::Up:
        return start + stepKHz * d / 1000.0;
    case StepDirection::Down:
        return start - stepKHz * d / 1000.0;
    case StepDirection::None:
        break;
    }
    return start;
}

// A random pick ignores the selected position and the step. step × d is computed in long long so
// it cannot overflow an int. The result always lies in 0..kToneChoiceCount−1: a selection of 2, a
// step of 3, Down and d = 1 give −1, which becomes kToneChoiceCount−1.
int tonePosition(int selected, int step, StepDirection dir, int d, bool random, std::mt19937& rng) {
    if (random)
        return static_cast<int>(std::uniform_int_distribution<int>(0, kToneChoiceCount - 1)(rng));
    long long p = selected;
    if (dir == StepDirection::Up)
        p += static_cast<long long>(step) * d;
    else if (dir == StepDirection::Down)
        p -= static_cast<long long>(step) * d;
    p %= kToneChoiceCount;
    if (p < 0) p += kToneChoiceCount;
    return static_cast<int>(p);
}

// The corrected text is always an integer from 1 to 128, so stoi does not throw.
int rangeValue(std::string_view text) {
    return std::stoi(correctRangeText(text));
}

// Clamping before the cast keeps out-of-range values from wrapping; any fraction is truncated.
int16_t asField(double v) {
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

} // namespace

// Exactly these ten items are set to 1.
BatchSettings BatchSettings::defaults() {
    BatchSettings s;
    for (Item i : {kRx, kTx, kDecode, kEncode, kTxPower, kSpacing, kBusyLockout, kScanAdd,
                   kTalkAround, kReverse})
        s.item[static_cast<std::size_t>(i)] = 1;
    return s;
}

// A missing file is replaced by the defaults, which are saved and returned. A file that cannot be
// read, or holds fewer than 21 bytes, leaves the current settings in place.
BatchSettings loadBatchSettings(const ProgramPaths& paths, const BatchSettings& current) {
    auto file = paths.readable(kBatchSettingsFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        BatchSettings d = BatchSettings::defaults();
        saveBatchSettings(paths, d);
        return d;
    }
    auto bytes = readFilePrefix(file, 21);
    if (!bytes || bytes->size() < 21) return current;
    BatchSettings s;
    std::copy(bytes->begin(), bytes->end(), s.item.begin());
    return s;
}

bool saveBatchSettings(const ProgramPaths& paths, const BatchSettings& s) {
    return writeFileAtomically(paths.writable(kBatchSettingsFile), s.item, true);
}

// Examples: "0" gives "1", "300" gives "128", "12.7" gives "12" because the cast truncates, and
// unreadable text gives "1".
std::string correctRangeText(std::string_view text) {
    auto v = numberFromText(text);
    if (!v) return "1";
    if (*v > 128) return "128";
    if (*v < 1) return "1";
    return std::to_string(static_cast<int>(*v));
}

std::string StepData(std::string_view text) {
    auto v = numberFromText(text);
    return v ? plainDecimalText(*v) : "0";
}

// Keeps the text only when isNumericText accepts it; otherwise the fallback is returned.
std::string DefaultData(std::string_view text, std::string_view fallback) {
    return isNumericText(text) ? std::string(text) : std::string(fallback);
}

namespace {

// A reversed range is swapped, so a range from 20 to 5 covers 5 to 20.
std::pair<int, int> channelRange(const BatchValues& v) {
    int from = 1, to = kChannelCapacity;
    if (!v.allChannels) {
        from = rangeValue(v.fromText);
        to = rangeValue(v.toText);
        if (from > to) std::swap(from, to);
    }
    return {from, to};
}

} // namespace

// With receive offered, every number in the range counts because missing channels are created;
// otherwise only the channels that exist count.
int batchChannelCount(const AppContext& ctx, const BatchSettings& settings,
                      const BatchValues& values) {
    const auto [from, to] = channelRange(values);
    if (settings.offered(BatchSettings::kRx)) return to - from + 1;
    int count = 0;
    for (int n = from; n <= to; ++n)
        if (findChannel(ctx.doc.working, n)) ++count;
    return count;
}

void CommandApply(AppContext& ctx, const BatchSettings& settings, const BatchValues& v,
                  std::mt19937& random) {
    using I = BatchSettings::Item;
    const auto [from, to] = channelRange(v);

    // The boxes as they are corrected on leaving them.
    double rxStart = numberOr(ValidateFrequencyText(ctx, v.rxStart, kReceiveColumn, false), 0);
    double rxStep = frequencyStep(v.rxStep);
    double txOffset = frequencyStep(v.txOffset);
    double txStart = numberOr(ValidateFrequencyText(ctx, v.txStart, kTransmitColumn, false), 0);
    double txStep = frequencyStep(v.txStep);
    int decodeStep = toneStep(v.decodeStep);
    int encodeStep = toneStep(v.encodeStep);

    RadioSettings& rs = ctx.doc.working;
    // p is not advanced after a delete, and usedChannelCount is read again on each pass, because
    // the table shrinks under the loop.
    if (v.clearOutside) {
        for (int p = 1; p <= usedChannelCount(rs);) {
            int n = channelAt(rs, p).number;
            if (n < from || n > to)
                DeleteChannelEntry(ctx, p); // the next entry moves into p: look at it again
            else
                ++p;
        }
    }

    // The user tone is formatted once for all channels, with 88.5 as the fallback.
    std::string userTone = FormatDefinedTone(v.userTone, 88.5);
    const int lang = ctx.languageIndex;

    for (int i = from; i <= to; ++i) {
        // The channel's distance from the start of the range, which scales every stepped value.
        const int d = i - from;
        int k = findChannel(rs, i);
        if (settings.offered(I::kRx)) {
            std::string text = ValidateFrequencyText(
                ctx, plainDecimalText(stepped(rxStart, rxStep, v.rxDirection, d)), kReceiveColumn,
                false);
            // A k of 0 means no channel has this number yet. Only the receive item creates one, so
            // without it missing numbers are skipped below.
            if (k == 0)
                k = AddChannelEntry(ctx, i, text);
            else
                channelAt(rs, k).rxFrequency = TextToFrequency(ctx, text);
        }
        if (k == 0) continue;
        ChannelEntry& e = channelAt(rs, k);

        if (settings.offered(I::kTx)) {
            switch (v.txMode) {
            case TxMode::SameAsRx:
                e.txFrequency = e.rxFrequency;
                break;
            case TxMode::Offset: {
                // The receive frequency is read back as text; if that text does not parse, rxStart
                // is used instead.
                double r = numberOr(FrequencyToText(ctx, e.rxFrequency), rxStart);
                double t = v.offsetDirection == StepDirection::Up     ? r + txOffset
                           : v.offsetDirection == StepDirection::Down ? r - txOffset
                                                                      : r;
                std::string rounded = formatFixed(t, 1, 5);
                e.txFrequency = TextToFrequency(
                    ctx, ValidateFrequencyText(ctx, rounded, kTransmitColumn, false));
                break;
            }
            case TxMode::Start:
                e.txFrequency = TextToFrequency(
                    ctx, ValidateFrequencyText(
                             ctx, plainDecimalText(stepped(txStart, txStep, v.txDirection, d)),
                             kTransmitColumn, false));
                break;
            }
        }
        if (settings.offered(I::kDecode)) {
            int p = tonePosition(v.decodePosition, decodeStep, v.decodeDirection, d, v.decodeRandom,
                                 random);
            e.decodeTone = TextToToneCode(toneChoiceText(p, lang), lang);
        }
        if (settings.offered(I::kEncode)) {
            if (v.encodeSameAsDecode) {
                // Copies the decode tone as it stands after this channel's own decode step.
                e.encodeTone = e.decodeTone;
            } else {
                int p = tonePosition(v.encodePosition, encodeStep, v.encodeDirection, d,
                                     v.encodeRandom, random);
                e.encodeTone = TextToToneCode(toneChoiceText(p, lang), lang);
            }
        }
        if (settings.offered(I::kTxPower)) e.txPower = static_cast<int16_t>(v.txPower);
        if (settings.offered(I::kSpacing)) e.channelSpacing = static_cast<int16_t>(v.spacing);
        if (settings.offered(I::kScanAdd)) e.scanAdd = v.scanAdd ? 1 : 0;
        if (settings.offered(I::kTalkAround)) e.talkAround = v.talkAround ? 1 : 0;
        if (settings.offered(I::kReverse)) e.reverse = v.reverse ? 1 : 0;
        if (settings.offered(I::kBusyLockout)) {
            e.busyLockout = static_cast<int16_t>(v.busyLockout);
            // Busy lockout mode 2 needs a tone on the receiving side, which is the encode tone
            // when the channel is reversed. It falls back to 1 when that tone is kNoTone, so this
            // step must follow the tone and reverse items.
            const FixedText<4>& tone = e.reverse == 1 ? e.encodeTone : e.decodeTone;
            if (e.busyLockout == 2 && tone.trimmed() == kNoTone) e.busyLockout = 1;
        }
        if (settings.offered(I::kUserTone))
            e.customCtcss = asField(std::round(numberOr(userTone, 88.5) * 10));
    }

    // The windows are refreshed and the scan channel repaired only once, after every channel has
    // been changed.
    ctx.windows->channelsReplaced();
    ctx.windows->refreshChannelDetail();
    RepairScanChannel(ctx);
}

} // namespace vuvaruv
