#pragma once
// A text of the language tables as the widgets show it.

#include "shell/messages.h"
#include "shell/qt/qt_text.h"

#include <QString>

namespace vuvaruv {

inline QString qtext(const LanguageText& t, int languageIndex) {
    return qs(text(t, languageIndex));
}

} // namespace vuvaruv
