#include "editors/features/embedded_message.h"

#include "editors/features/feature_common.h"
#include "model/code_page.h"

#include <algorithm>
#include <vector>

namespace vuvaruv {
namespace {

FixedText<32>* lineField(RadioSettings& rs, int line) {
    if (line == 1) return &rs.embeddedMessage1;
    if (line == 2) return &rs.embeddedMessage2;
    return nullptr;
}

// The length of the UTF-8 sequence that starts with `lead` (a stray byte counts as one).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<std::string_view> charactersOf(std::string_view utf8) {
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n =
            std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        characters.push_back(utf8.substr(i, n));
        i += n;
    }
    return characters;
}

// A character the line held already, in the code page; empty when the code page cannot hold
// it (it stays out rather than being stored as "?").
std::string keptCharacter(std::string_view character) {
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character[0]);
        return c >= 0x20 && c < 0x7F ? std::string(character) : std::string();
    }
    std::string converted = toCodePage(character);
    return converted == "?" ? std::string() : converted;
}

// A newly typed character: only what the box lets through reaches the line.
std::string typedCharacter(std::string_view character) {
    if (character.size() != 1) return {};
    const std::optional<char> c = sevenBitChar(static_cast<unsigned char>(character[0]));
    return c && *c >= 0x20 && *c < 0x7F ? std::string(1, *c) : std::string();
}

// The line in the code page. The characters it shares with the stored line at its start and
// at its end are what the line held already (text from a file or a radio may hold any
// character of the code page); the others were typed. The line never ends in half a
// character.
std::string lineInCodePage(std::string_view stored, std::string_view line) {
    const std::vector<std::string_view> before = charactersOf(stored);
    const std::vector<std::string_view> after = charactersOf(line);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    std::string bytes;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool held = i < head || i >= after.size() - tail;
        const std::string character = held ? keptCharacter(after[i]) : typedCharacter(after[i]);
        if (bytes.size() + character.size() > std::size_t(kEmbMsgLength)) break;
        bytes += character;
    }
    return bytes;
}

} // namespace

std::string embeddedLineText(const AppContext& ctx, int line) {
    auto* f = lineField(const_cast<RadioSettings&>(ctx.doc.working), line);
    return f ? fromCodePage(f->shown()) : std::string();
}

void storeEmbeddedLine(AppContext& ctx, int line, std::string_view utf8) {
    if (FixedText<32>* f = lineField(ctx.doc.working, line))
        f->assign(withEndMark(lineInCodePage(fromCodePage(f->shown()), utf8), kEmbMsgLength));
}

} // namespace vuvaruv
