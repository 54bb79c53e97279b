#pragma once
// Small pieces the channel windows share.

#include "shell/messages.h"
#include "shell/qt/qt_text.h"

#include <QString>

#include <string>

class QWidget;

namespace vuvaruv {

inline QString qtext(const LanguageText& t, int languageIndex) {
    return qs(text(t, languageIndex));
}

// Window geometry is given in twips: 1440 to the inch.
int twipsToPixels(const QWidget* w, int twips);

// Closes the window, or the frame's child window that holds it.
void closeHostingWindow(QWidget* w);

// The key rules of the numeric boxes: only digits (and "." when allowed) and control keys;
// Ctrl+C, Ctrl+V, Ctrl+X and characters above 127 are dropped; no context menu.
void installNumericKeyRules(QWidget* box, bool allowPoint);

} // namespace vuvaruv
