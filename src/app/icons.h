#pragma once
// The toolbar and tree icons, drawn at run time so that the program ships no image files.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace vuvaruv {

// By toolbar key ("新建", "打开", "保存", "打印", "ReadRadio", "CommSet", "WriteRadio",
// "MWriteRadio", "About") and for the tree pane: "删除", "root", "editor", "radio".
// The icon is drawn the first time it is shown, not when it is asked for.
QIcon drawnIcon(const QString& key);

// Draws these icons now rather than at their first showing, for a moment when the program
// waits anyway.
void drawIconsNow(const QStringList& keys);

// The application's style, except that the extension buttons of toolbars and the menu bar
// (shown only when a bar is too narrow for its entries) load their icon when first shown
// rather than when the bar is built. Installed once, before the first window.
void useDeferredExtensionIcons();

} // namespace vuvaruv
