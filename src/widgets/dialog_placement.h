#pragma once
// Where a dialog opens: centred on the window it was opened from.

class QWidget;

namespace vuvaruv {

// Places a dialog centred on `host`, inside the screen and below host's menu bar when it is a
// main window: a dialog never covers the menus it was opened from.
void centreOn(QWidget& dialog, const QWidget& host);

} // namespace vuvaruv
