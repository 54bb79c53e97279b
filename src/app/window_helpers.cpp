/*
 * Two event filters give text boxes shared keyboard rules. EnterMovesFocus turns Return and Enter
 * into a move to the next control that takes focus, and a private filter drops the copy, paste and
 * cut key sequences. Each filter is created with the watched widget as its parent, so it is
 * deleted together with that widget.
 */
#include "app/window_helpers.h"

#include <QKeyEvent>
#include <QWidget>

namespace vuvaruv {
namespace {

class ClipboardKeysFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both KeyPress and ShortcutOverride are checked, so the clipboard keys are dropped on
        // either path; returning true stops the event there.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                key->matches(QKeySequence::Cut))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void EnterMovesFocus::install(QWidget* control) {
    control->installEventFilter(new EnterMovesFocus(control));
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                QWidget* next = w->nextInFocusChain();
                // The loop walks the focus chain from the watched widget, skipping controls that
                // take no Tab focus, are hidden within the window or are disabled. If the walk
                // comes back to the widget itself, focus stays where it is.
                while (next != w && (!(next->focusPolicy() & Qt::TabFocus) ||
                                     !next->isVisibleTo(w->window()) || !next->isEnabled()))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
            }
            // Enter is consumed even when the watched object is not a widget, so the control never
            // receives it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void noClipboardNoMenu(QWidget* textBox) {
    textBox->setContextMenuPolicy(Qt::NoContextMenu);
    textBox->installEventFilter(new ClipboardKeysFilter(textBox));
}

} // namespace vuvaruv
