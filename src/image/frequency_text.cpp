#include "image/frequency_text.h"

#include "image/number_text.h"

#include <algorithm>
#include <cmath>

namespace vuvaruv {
namespace {

// The stored text as the codecs read it: up to its first NUL, without surrounding blanks.
std::string_view storedDigits(std::string_view stored) {
    stored = stored.substr(0, stored.find('\0'));
    while (!stored.empty() && stored.front() == ' ')
        stored.remove_prefix(1);
    while (!stored.empty() && stored.back() == ' ')
        stored.remove_suffix(1);
    return stored;
}

// The 8-digit stored text of a value in MHz. The field has room for 0 .. 999.99999 MHz.
std::string storedText(double mhz) {
    // Clamped before rounding: a huge typed value fills the field rather than wrapping.
    long long units = std::llround(std::clamp(mhz * 100000.0, 0.0, 99999999.0));
    std::string s = std::to_string(units);
    return std::string(8 - s.size(), '0') + s;
}

double upperLimit(const AppContext& ctx, int kind) {
    if (ctx.model.bandText == "400 - 480 MHz" &&
        (kind == kReceiveColumn || ctx.doc.companion.BandExtension == 1))
        return 520.0;
    return ctx.model.bandHigh;
}

double clampQuietly(const AppContext& ctx, double mhz, int kind, bool& moved) {
    double low = ctx.model.bandLow;
    double high = upperLimit(ctx, kind);
    moved = true;
    if (mhz < low) return low;
    if (mhz > high) return high;
    moved = false;
    return mhz;
}

} // namespace

std::string formatFrequency(double mhz) {
    return formatFixed(mhz, 3, 5);
}

std::string FrequencyToText(AppContext& ctx, std::string_view stored) {
    std::string_view digits = storedDigits(stored);
    if (digits.empty() || digits == kNoFrequency) return "";
    std::string withPoint = std::string(digits.substr(0, 3)) + "." +
                            std::string(digits.size() > 3 ? digits.substr(3) : "");
    if (auto mhz = numberFromText(withPoint); mhz && isNumericText(digits))
        return formatFrequency(*mhz);
    ctx.sayPlain(kNotIsNumeric);
    return plainNumberText(ctx.model.bandLow);
}

std::string FrequencyToText(AppContext& ctx, const FixedText<8>& stored) {
    return FrequencyToText(ctx, std::string_view(stored.bytes.data(), stored.bytes.size()));
}

// The stored form is computed from the value, not by cutting the text at its point: a text
// such as "450.125" or "400" then still gives the eight digits the image encoder expects.
std::string TextToFrequency(const AppContext& ctx, std::string_view display) {
    if (display.empty()) return "";
    auto mhz = numberFromText(display);
    return storedText(mhz ? *mhz : ctx.model.bandLow);
}

double ClampFrequency(AppContext& ctx, double mhz, int kind, bool showMessage) {
    bool moved = false;
    double v = clampQuietly(ctx, mhz, kind, moved);
    if (moved && showMessage) ctx.say(Msg::OutOfRange, Icon::Warning);
    return v;
}

std::string ValidateFrequencyText(AppContext& ctx, std::string_view text, int kind,
                                  bool showMessage) {
    if (auto mhz = numberFromText(text))
        return formatFrequency(ClampFrequency(ctx, *mhz, kind, showMessage));
    if (showMessage) ctx.say(Msg::OutOfRange, Icon::Warning);
    return formatFrequency(ctx.model.bandLow);
}

std::string ClampFrequencyQuiet(const AppContext& ctx, std::string_view text, int kind) {
    auto mhz = numberFromText(text);
    if (!mhz) return formatFrequency(ctx.model.bandLow);
    bool moved = false;
    return formatFrequency(clampQuietly(ctx, *mhz, kind, moved));
}

void ReclampTxFrequencies(AppContext& ctx) {
    auto reclamp = [&ctx](ChannelEntry& e) {
        std::string shown = FrequencyToText(ctx, e.txFrequency);
        if (isNumericText(shown))
            e.txFrequency = TextToFrequency(ctx, ClampFrequencyQuiet(ctx, shown, kTransmitColumn));
    };
    if (ctx.doc.companion.vfoEntry.entryFlag == 1) reclamp(ctx.doc.companion.vfoEntry);
    RadioSettings& rs = ctx.doc.working;
    for (int p = 1; p <= usedChannelCount(rs); ++p)
        reclamp(channelAt(rs, p));
    if (ctx.windows->isOpen("frmCommChInfo")) ctx.windows->showAllFrequencies();
    if (ctx.windows->isOpen("FrmCHInfoEdit")) ctx.windows->refreshChannelDetail();
}

} // namespace vuvaruv
