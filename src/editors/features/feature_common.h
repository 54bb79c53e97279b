#pragma once
// What the feature editors share: choice lists that carry the stored value of each entry, the
// state a window shows for one control, and the typing rules of their text boxes.

#include "shell/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

struct Choice {
    std::string text; // UTF-8, in the window's language
    int stored;       // the value the record holds for this entry
};
using ChoiceList = std::vector<Choice>;

// The position of the entry holding `stored`, or -1.
int indexOfStored(const ChoiceList& list, int stored);
// Entries "first", "first + step", ... "last" whose text is the number and whose stored value
// is (number - offset) / divisor.
ChoiceList numberChoices(int first, int last, int step = 1, int offset = 0, int divisor = 1);
// Texts from a language table, stored as their position.
ChoiceList textChoices(const LanguageText* texts, int count, int languageIndex);

// What a window shows for one drop-down list. A value with no entry (possible only from a file
// or a radio) shows the placeholder with nothing selected and stays in the record untouched.
struct ListState {
    ChoiceList choices;
    int index = -1;
    std::string placeholder;
    bool enabled = true;
    bool visible = true;
};

struct TickState {
    bool ticked = false;
    bool enabled = true;
    bool visible = true;
};

struct TextState {
    std::string text;
    bool enabled = true;
    bool visible = true;
};

// A list shows `stored`: its entry when there is one, else the placeholder.
ListState listShowing(ChoiceList choices, int stored, std::string placeholder);

// --- typing rules of the text boxes; each takes one typed character (a Unicode code point)
// and gives the character that goes into the box, or nullopt when the key is dropped.
// Control characters (below 32, and 127) always pass: they edit rather than type. ---

// Characters above 127 never reach a box.
std::optional<char> sevenBitChar(char32_t c);
// DTMF alphabet: "0"-"9", "*", "#", "A"-"D"; "a"-"d" are raised; other printables dropped.
std::optional<char> dtmfCodeChar(char32_t c);
// Digits only.
std::optional<char> digitChar(char32_t c);
// Keeps the characters of `text` that `rule` lets through, mapped as typing would map them.
std::string filteredText(std::string_view utf8, std::optional<char> (*rule)(char32_t));

// A text cut to n bytes, or followed by one NUL when shorter (the NUL marks its end).
std::string withEndMark(std::string_view text, std::size_t n);

} // namespace vuvaruv
