#pragma once
// Small behaviours the windows share.

#include <QObject>

class QAbstractButton;
class QWidget;

namespace vuvaruv {

// Enter (or Return) in the watched control moves the focus to the next control and is
// swallowed.
class EnterMovesFocus : public QObject {
  public:
    using QObject::QObject;
    static void install(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Text boxes: Ctrl+C, Ctrl+V and Ctrl+X are dropped and there is no context menu.
void noClipboardNoMenu(QWidget* textBox);

} // namespace vuvaruv
