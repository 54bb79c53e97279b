#pragma once
// The toolbar and tree icons, drawn at run time so that the program ships no image files.

#include <QIcon>
#include <QString>

namespace vuvaruv {

// By toolbar key ("新建", "打开", "保存", "打印", "ReadRadio", "CommSet", "WriteRadio",
// "MWriteRadio", "About") and for the tree pane: "删除", "root", "editor", "radio".
QIcon drawnIcon(const QString& key);

} // namespace vuvaruv
