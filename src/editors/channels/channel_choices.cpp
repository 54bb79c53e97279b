/*
 * Turns a table of channel choices into texts of one language and back: all texts in table order,
 * the text of a stored value, and the table position of a text.
 */
#include "editors/channels/channel_choices.h"

namespace vuvaruv {

std::vector<std::string> choiceTexts(std::span<const ChannelChoice> choices, int languageIndex) {
    std::vector<std::string> out;
    for (const ChannelChoice& c : choices)
        out.push_back(text(c.text, languageIndex));
    return out;
}

// The first entry with the value wins; an empty string when no entry has it.
std::string choiceText(std::span<const ChannelChoice> choices, int value, int languageIndex) {
    for (const ChannelChoice& c : choices)
        if (c.value == value) return text(c.text, languageIndex);
    return {};
}

// Gives the position in the table, not the stored value; -1 when no text matches exactly.
int choicePosition(std::span<const ChannelChoice> choices, std::string_view t, int languageIndex) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (text(choices[i].text, languageIndex) == t) return static_cast<int>(i);
    return -1;
}

} // namespace vuvaruv
