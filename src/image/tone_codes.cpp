/*
 * Converts tone choices between the editors' display texts and the 4-character stored codes. One
 * fixed list holds every choice by position: 0 for none, then the CTCSS tones and "Define", then
 * the normal and inverted DCS codes. Each ToneGroup ties a run of list positions to a code prefix
 * and base, so a stored code is "0" plus three hexadecimal digits of base plus position in the
 * group. The file also formats a user-defined tone and decodes its BCD bytes.
 */
#include "image/tone_codes.h"

#include "image/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vuvaruv {
namespace {

// clang-format off
constexpr std::array<const char*, kCtcssToneCount> kCtcssTones = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};

// Octal code words, in list order.
constexpr std::array<const char*, kDcsCodeCount> kDcsCodes = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054",
    "055", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132",
    "134", "135", "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212",
    "217", "223", "225", "226", "243", "244", "245", "246", "251", "252", "254", "255", "261",
    "263", "265", "266", "271", "274", "305", "306", "311", "315", "325", "331", "332", "343",
    "345", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "425", "431",
    "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
    "523", "526", "532", "534", "546", "565", "606", "612", "624", "627", "631", "632", "645",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754", "765",
};
// clang-format on

// The three groups of the stored code: its first two characters, the code base, where its
// entries start in the list (position 0 of the group is list entry first) and its size.
struct ToneGroup {
    std::string_view prefix;
    int base;
    int first;
    int size;
    char suffix; // the last character of a display text of this group; 0 for CTCSS
};
// For example, "88.5" is position 8 of the CTCSS group and is stored as "0108"; "D023N" is
// position 1 of the normal group and is stored as "0201".
constexpr std::array<ToneGroup, 3> kGroups = {{
    {"01", 0x100, 1, kCtcssToneCount + 1, 0}, // the 50 tones and "Define"
    {"02", 0x200, kDcsNormalOffset + 1, kDcsCodeCount, 'N'},
    {"03", 0x300, kDcsInvertedOffset + 1, kDcsCodeCount, 'I'},
}};

const std::array<std::string, kToneChoiceCount>& fixedEntries() {
    // Built once, on first use. Position 0 stays empty because the none text depends on the
    // language, and the callers fill it in.
    static const std::array<std::string, kToneChoiceCount> list = [] {
        std::array<std::string, kToneChoiceCount> l;
        for (int i = 0; i < kCtcssToneCount; ++i)
            l[static_cast<std::size_t>(1 + i)] = kCtcssTones[static_cast<std::size_t>(i)];
        l[kDefinePosition] = "Define";
        for (int i = 0; i < kDcsCodeCount; ++i) {
            std::string octal = kDcsCodes[static_cast<std::size_t>(i)];
            l[static_cast<std::size_t>(kDcsNormalOffset + 1 + i)] = "D" + octal + "N";
            l[static_cast<std::size_t>(kDcsInvertedOffset + 1 + i)] = "D" + octal + "I";
        }
        return l;
    }();
    return list;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string toneChoiceText(int position, int languageIndex) {
    if (position == 0) return text(kNoneText, languageIndex);
    // A position outside the list gives an empty text.
    if (position < 0 || position >= kToneChoiceCount) return "";
    return fixedEntries()[static_cast<std::size_t>(position)];
}

std::vector<std::string> toneChoiceList(int languageIndex) {
    std::vector<std::string> list(fixedEntries().begin(), fixedEntries().end());
    list[0] = text(kNoneText, languageIndex);
    return list;
}

std::string TextToToneCode(std::string_view display, int languageIndex) {
    if (display.empty()) return "";
    if (display == text(kNoneText, languageIndex)) return kNoTone;
    const ToneGroup* group = &kGroups[0];
    // The last character picks the group: 'N' or 'I' selects a DCS group, and anything else
    // searches the CTCSS group, which also holds "Define".
    for (const ToneGroup& g : kGroups)
        if (g.suffix && display.back() == g.suffix) group = &g;
    const auto& list = fixedEntries();
    for (int k = 0; k < group->size; ++k) {
        if (list[static_cast<std::size_t>(group->first + k)] != display) continue;
        static const char* hex = "0123456789ABCDEF";
        int code = group->base + k;
        // For example, "88.5" matches k = 8, giving code 0x108, returned as "0108".
        return {'0', hex[(code >> 8) & 0xF], hex[(code >> 4) & 0xF], hex[code & 0xF]};
    }
    // Not a list entry (the editors offer only list entries): store no tone rather than a
    // code beyond the group that the radio would take for something else.
    return kNoTone;
}

int toneCodePosition(std::string_view code) {
    // The first two characters pick the group and characters 2 and 3 give the position within it,
    // so "0108" maps to 1 + 8 = list position 9, "88.5". An unknown prefix such as "FF", a
    // position past the group's size or a non-hex digit all give 0, which is none.
    if (code.size() < 4) return 0;
    int high = hexDigit(code[2]);
    int low = hexDigit(code[3]);
    if (high < 0 || low < 0) return 0;
    int inGroup = high * 16 + low;
    for (const ToneGroup& g : kGroups)
        if (code.substr(0, 2) == g.prefix) return inGroup < g.size ? g.first + inGroup : 0;
    return 0;
}

std::string ToneCodeToText(std::string_view code, int languageIndex) {
    return toneChoiceText(toneCodePosition(code), languageIndex);
}

std::string FormatDefinedTone(std::string_view text, double fallbackHz) {
    auto hz = numberFromText(text);
    // A text that is not numeric gives fallbackHz, formatted but not clamped.
    if (!hz) return formatFixed(fallbackHz, 1, 1);
    // A typed tone is clamped to 67.0..250.3 Hz and shown with one decimal: "300" gives "250.3"
    // and "88.54" gives "88.5".
    return formatFixed(std::clamp(*hz, 67.0, 250.3), 1, 1);
}

int DecodeBcdTone(uint8_t high, uint8_t low, int defaultTenths) {
    // Every nibble must be 0..9; otherwise defaultTenths is returned.
    auto decimal = [](uint8_t b) { return (b >> 4) <= 9 && (b & 0xF) <= 9; };
    if (!decimal(high) || !decimal(low)) return defaultTenths;
    // The four digits are tenths of a hertz: high 0x12 and low 0x73 give 1273, which is 127.3 Hz.
    int v = ((high >> 4) * 10 + (high & 0xF)) * 100 + (low >> 4) * 10 + (low & 0xF);
    // A value outside 670..2503 gives kDefaultCustomCtcss, not defaultTenths.
    if (v < 670 || v > 2503) return kDefaultCustomCtcss;
    return v;
}

} // namespace vuvaruv
