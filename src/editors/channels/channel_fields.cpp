/*
 * Applies one edited field to a channel or to the VFO entry and keeps dependent fields in step.
 * SetChannelField validates frequency texts and sends row 1 to the VFO entry when it is in use.
 * Otherwise it looks up channel row - 1. An empty receive frequency deletes it, a receive
 * frequency for an unused number creates it or the VFO, and any other text goes to applyField.
 * applyField converts text by field code and enforces the tone and busy lock-out rules, while
 * shiftedTransmitFrequency keeps an offset in 10 Hz units.
 */
#include "editors/channels/channel_fields.h"

#include "editors/channels/channel_choices.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"

#include <cmath>

namespace vuvaruv {
namespace {

bool isNone(const FixedText<4>& tone) {
    return tone.trimmed() == kNoTone;
}

// The range is checked before rounding, so "3.6" gives 4 and 40000 gives nothing. Text that is no
// number also gives nothing, and setIfInteger then leaves the field as it was.
std::optional<int16_t> integerValue(std::string_view value) {
    auto v = numberFromText(value);
    if (!v || *v < -32768 || *v > 32767) return std::nullopt;
    return static_cast<int16_t>(std::lround(*v));
}

// adjust is added after parsing; autodial memory passes -1, so a typed 1 is stored as 0.
void setIfInteger(int16_t& field, std::string_view value, int adjust = 0) {
    if (auto v = integerValue(value)) field = static_cast<int16_t>(*v + adjust);
}

// Busy lock-out "Repeater" needs a decode tone.
void lowerRepeaterLockout(ChannelEntry& e) {
    if (isNone(e.decodeTone) && e.busyLockout == 2) e.busyLockout = 1;
}

// A stored frequency in its unit of 10 Hz; nothing for none or a text that is no number.
std::optional<long long> storedUnits(const FixedText<8>& stored) {
    // For example, "44600625" is 44600625 units, that is 446.00625 MHz. A sign, a point or more
    // than eight digits gives nothing.
    const std::string digits = stored.trimmed();
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    long long units = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        units = units * 10 + (c - '0');
    }
    return units;
}

void applyField(AppContext& ctx, ChannelEntry& e, bool isVfo, int code, std::string_view value) {
    const int lang = ctx.languageIndex;
    auto pick = [&](std::span<const ChannelChoice> choices) {
        return choicePosition(choices, value, lang);
    };
    switch (code) {
    case kFieldRxFrequency: {
        const std::string rx = TextToFrequency(ctx, value);
        // The VFO's transmit frequency is its own setting; a channel keeps its repeater shift.
        if (!isVfo) e.txFrequency = shiftedTransmitFrequency(ctx, e, rx);
        e.rxFrequency = rx;
        break;
    }
    case kFieldTxFrequency:
        // An empty TX makes the channel receive-only: the encode tone and reverse go with it, and
        // TX is marked defaulted.
        if (value.empty()) {
            e.txFrequency = kNoFrequency;
            e.txDefaulted = 1;
            e.encodeTone = kNoTone;
            e.reverse = 0;
        } else {
            e.txFrequency = TextToFrequency(ctx, value);
            e.txDefaulted = 0;
        }
        break;
    // If both tones were none, a new decode tone also becomes the encode tone; an encode tone that
    // is already set stays.
    case kFieldDecode: {
        bool oldNone = isNone(e.decodeTone);
        e.decodeTone = TextToToneCode(value, lang);
        lowerRepeaterLockout(e);
        if (isNone(e.encodeTone) && oldNone) e.encodeTone = e.decodeTone;
        break;
    }
    // The mirror case: if both tones were none, a new encode tone also becomes the decode tone,
    // and the lock-out is checked again.
    case kFieldEncode: {
        bool oldNone = isNone(e.encodeTone);
        e.encodeTone = TextToToneCode(value, lang);
        if (isNone(e.decodeTone) && oldNone) {
            e.decodeTone = e.encodeTone;
            lowerRepeaterLockout(e);
        }
        break;
    }
    case kFieldTxPower:
        // Text that matches no choice leaves the field as it was.
        if (int p = pick(kTxPowerChoices); p >= 0) e.txPower = kTxPowerChoices[p].value;
        break;
    case kFieldScanAdd:
        // Only the first choice's text turns scan add on; any other text, and the VFO, stores 0.
        e.scanAdd = isVfo ? 0 : (value == text(kScanAddChoices[0].text, lang) ? 1 : 0);
        break;
    case kFieldOptSignal:
        switch (pick(kOptSignalChoices)) {
        // Choice 0 also clears busy lock-out 3 and speaker unmute 1 or 2. Text matching no choice
        // changes nothing except the lock-out check.
        case 0:
            e.optSignal = 0;
            if (e.busyLockout == 3) e.busyLockout = 0;
            if (e.spUnmute == 1 || e.spUnmute == 2) e.spUnmute = 0;
            break;
        case 1:
            e.optSignal = 1;
            break;
        case 2:
            e.optSignal = 2;
            break;
        default:
            break;
        }
        lowerRepeaterLockout(e);
        break;
    case kFieldPttId:
        e.pttId = value == text(kPttIdChoices[0].text, lang) ? 0 : 1;
        break;
    case kFieldSpacing:
        if (int p = pick(kSpacingChoices); p >= 0) e.channelSpacing = kSpacingChoices[p].value;
        break;
    case kFieldSpUnmute: {
        // Which choice list applies depends on whether a decode tone is set, and the position in
        // that list is what gets stored.
        int p = isNone(e.decodeTone) ? pick(kSpUnmuteCarrierChoices) : pick(kSpUnmuteToneChoices);
        if (p >= 0) e.spUnmute = static_cast<int16_t>(p);
        break;
    }
    case kFieldBusyLockout:
        // The lock-out choices the page offers: "Option Signalling" only with optional
        // signalling, "Repeater" only with a decode tone (else the carrier is watched).
        if (int p = pick(kBusyLockoutChoices); p >= 0) {
            const int16_t lockout = kBusyLockoutChoices[p].value;
            // Lock-out 3 is ignored while optional signalling is 0, so the old value stays.
            if (lockout == 3 && e.optSignal == 0) break;
            e.busyLockout = lockout;
            lowerRepeaterLockout(e);
        }
        break;
    case kFieldAutodialMemory:
        setIfInteger(e.autodialMemory, value, -1);
        break;
    case kFieldScanAddValue:
        if (isVfo)
            e.scanAdd = 0;
        else
            setIfInteger(e.scanAdd, value);
        break;
    case kFieldReverse:
        setIfInteger(e.reverse, value);
        break;
    case kFieldTalkAround:
        setIfInteger(e.talkAround, value);
        break;
    case kFieldCustomCtcss:
        // Stored in tenths, so "88.5" becomes 885; the limit keeps the result within int16_t.
        if (auto v = numberFromText(value); v && std::abs(*v) < 3276.7)
            e.customCtcss = static_cast<int16_t>(std::lround(*v * 10));
        break;
    default:
        break;
    }
}

void refreshChannelWindows(AppContext& ctx, int row) {
    ctx.windows->channelRowChanged(row - 1);
    ctx.windows->refreshChannelDetail();
}

} // namespace

std::string shiftedTransmitFrequency(const AppContext& ctx, const ChannelEntry& e,
                                     std::string_view newRxStored) {
    const std::string current = e.txFrequency.raw();
    const auto rx = storedUnits(e.rxFrequency);
    const auto tx = storedUnits(e.txFrequency);
    FixedText<8> newRx;
    newRx = newRxStored;
    const auto moved = storedUnits(newRx);
    if (!rx || !tx || !moved) return current;
    const long long shifted = *tx + (*moved - *rx);
    return TextToFrequency(
        ctx, ClampFrequencyQuiet(ctx, formatFrequency(static_cast<double>(shifted) / 100000.0),
                                 kTransmitColumn));
}

int AddChannelEntry(AppContext& ctx, int number, std::string_view rxText) {
    std::string rx = TextToFrequency(ctx, rxText);
    // Both frequencies come from the same typed text; TX is that text clamped into the transmit
    // limits.
    std::string tx = TextToFrequency(ctx, ClampFrequencyQuiet(ctx, rxText, kTransmitColumn));
    return appendChannel(ctx.doc.working, number, rx, tx);
}

void CreateVfoEntry(AppContext& ctx, std::string_view rxText) {
    std::string f = TextToFrequency(ctx, rxText);
    ChannelEntry& v = ctx.doc.companion.vfoEntry;
    // The VFO is entry number 0, with RX and TX equal, and it never joins the scan list.
    fillNewChannel(v, 0, f, f);
    v.scanAdd = 0;
}

void DeleteChannelEntry(AppContext& ctx, int position) {
    deleteChannelAt(ctx.doc.working, position);
    RepairScanChannel(ctx);
}

void SetChannelField(AppContext& ctx, int row, int code, std::string_view value) {
    std::string checked(value);
    // Only non-empty frequency texts are validated, so an empty one keeps its delete or
    // receive-only meaning.
    if (!checked.empty() && (code == kFieldRxFrequency || code == kFieldTxFrequency))
        checked = ValidateFrequencyText(ctx, checked, code, true);

    ChannelEntry& vfo = ctx.doc.companion.vfoEntry;
    // While the VFO is in use, row 1 always edits it, and an empty RX for it is ignored.
    if (row == 1 && vfo.entryFlag == 1) {
        // The VFO is never deleted from the table.
        if (!(checked.empty() && code == kFieldRxFrequency))
            applyField(ctx, vfo, true, code, checked);
        refreshChannelWindows(ctx, row);
        return;
    }

    RadioSettings& rs = ctx.doc.working;
    // If the VFO is not in use, row 1 looks up channel 0, and an RX typed there creates the VFO
    // instead of a channel.
    int position = findChannel(rs, row - 1);
    if (position > 0) {
        if (checked.empty() && code == kFieldRxFrequency)
            DeleteChannelEntry(ctx, position);
        else
            applyField(ctx, channelAt(rs, position), false, code, checked);
    } else if (!checked.empty() && code == kFieldRxFrequency) {
        if (row - 1 == 0) {
            CreateVfoEntry(ctx, checked);
        } else if (row - 1 >= 1 && row - 1 <= kChannelCapacity) {
            // Rows past channel 128 are ignored, and if the table is full the 0 returned by
            // AddChannelEntry goes unchecked.
            AddChannelEntry(ctx, row - 1, checked);
            RepairScanChannel(ctx);
        }
    }
    refreshChannelWindows(ctx, row);
}

} // namespace vuvaruv
