/*
 * Writes the channel table as CSV rows in the shared column layout. exportChannelsCsv walks the
 * channels by number and lists in unreadable any channel whose receive frequency does not read or
 * whose number is outside 1 to kChannelCapacity. For each other channel it derives Duplex and
 * Offset from the two frequencies. It hands both tones to toneColumns, which chooses the Tone mode
 * and fills only the columns that mode uses; the rest keep the usual filler values.
 */
#include "exchange/channel_csv.h"
#include "exchange/csv_columns.h"

namespace vuvaruv {
namespace {

using namespace csv;

// The tone columns of one row, starting from the customary fillers of unused columns.
struct ToneColumns {
    std::string mode;
    std::string rToneFreq = "88.5";
    std::string cToneFreq = "88.5";
    std::string dtcsCode = "023";
    std::string polarity = "NN";
    std::string rxDtcsCode = "023";
    std::string crossMode = "Tone->Tone";
};

char polarityLetter(const Tone& t) {
    // Only an inverted DCS tone gives 'R'; CTCSS and no tone give 'N'.
    return t.kind == ToneKind::Dcs && t.inverted ? 'R' : 'N';
}

ToneColumns toneColumns(const Tone& transmit, const Tone& receive) {
    ToneColumns c;
    const bool txCtcss = transmit.kind == ToneKind::Ctcss;
    const bool txDcs = transmit.kind == ToneKind::Dcs;
    const bool rxCtcss = receive.kind == ToneKind::Ctcss;
    const bool rxDcs = receive.kind == ToneKind::Dcs;
    c.polarity = {polarityLetter(transmit), polarityLetter(receive)};

    // With no tone at all, the mode stays empty and every tone column keeps its filler.
    if (!txCtcss && !txDcs && !rxCtcss && !rxDcs) return c;
    // A DCS transmit tone with no receive tone does not match any shared mode, so it falls through
    // to Cross as "DTCS->".
    if (txCtcss && receive.kind == ToneKind::None) {
        c.mode = "Tone";
        c.rToneFreq = tenthsText(transmit.tenths);
        return c;
    }
    if (txCtcss && rxCtcss && transmit.tenths == receive.tenths) {
        c.mode = "TSQL";
        c.rToneFreq = c.cToneFreq = tenthsText(transmit.tenths);
        return c;
    }
    if (txDcs && rxDcs && transmit.code == receive.code) {
        c.mode = "DTCS";
        c.dtcsCode = transmit.code;
        return c;
    }
    // Every other mix becomes Cross with each side filled separately. For example, a CTCSS 88.5
    // transmit tone with a DCS receive tone gives rToneFreq 88.5, the receive code in RxDtcsCode,
    // and CrossMode "Tone->DTCS".
    c.mode = "Cross";
    if (txCtcss) c.rToneFreq = tenthsText(transmit.tenths);
    if (txDcs) c.dtcsCode = transmit.code;
    if (rxCtcss) c.cToneFreq = tenthsText(receive.tenths);
    if (rxDcs) c.rxDtcsCode = receive.code;
    std::string from = txCtcss ? "Tone" : txDcs ? "DTCS" : "";
    std::string to = rxCtcss ? "Tone" : rxDcs ? "DTCS" : "";
    c.crossMode = from + "->" + to;
    return c;
}

} // namespace

ChannelExport exportChannelsCsv(const RadioSettings& rs) {
    ChannelExport out;
    out.text = std::string(kChannelCsvHeader) + "\r\n";
    for (const ChannelEntry& e : channelsByNumber(rs)) {
        auto rx = storedUnits(e.rxFrequency);
        if (!rx || e.number < 1 || e.number > kChannelCapacity) {
            out.unreadable.push_back(e.number);
            continue;
        }
        auto tx = storedUnits(e.txFrequency);
        std::string duplex;
        FrequencyUnits offset = 0;
        // A missing transmit frequency gives "off". Equal frequencies leave Duplex empty with
        // offset 0. For example, receive 145.5 and transmit 145.0 gives "-" with an offset of 0.5
        // MHz.
        if (!tx) {
            duplex = "off";
        } else if (*tx > *rx) {
            duplex = "+";
            offset = *tx - *rx;
        } else if (*tx < *rx) {
            duplex = "-";
            offset = *rx - *tx;
        }
        // A receive-only channel sends no tone, whatever its encode field still holds.
        Tone transmit = tx ? toneOf(e.encodeTone, e.customCtcss) : Tone{};
        ToneColumns tone = toneColumns(transmit, toneOf(e.decodeTone, e.customCtcss));

        // Name, Comment and the last four columns are written empty, and TStep is always 12.50.
        // Spacing 0 maps to NFM, scanAdd other than 1 to S, and power 0 to Low.
        const std::string fields[] = {
            std::to_string(e.number),
            "",
            mhzText(*rx),
            duplex,
            mhzText(offset),
            tone.mode,
            tone.rToneFreq,
            tone.cToneFreq,
            tone.dtcsCode,
            tone.polarity,
            tone.rxDtcsCode,
            tone.crossMode,
            e.channelSpacing == 0 ? "NFM" : "FM",
            "12.50",
            e.scanAdd == 1 ? "" : "S",
            e.txPower == 0 ? "Low" : "High",
            "",
            "",
            "",
            "",
            "",
        };
        for (std::size_t i = 0; i < std::size(fields); ++i)
            out.text += (i ? "," : "") + fields[i];
        out.text += "\r\n";
    }
    return out;
}

} // namespace vuvaruv
