/*
 * Centres a dialog on its host window, then moves it below the host's menu bar and back inside the
 * screen's available area.
 */
#include "widgets/dialog_placement.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace vuvaruv {

void centreOn(QWidget& dialog, const QWidget& host) {
    // adjustSize comes first so the frame size used below is the dialog's laid-out size and not a
    // stale one.
    dialog.adjustSize();
    const QRect frame = host.frameGeometry();
    QRect placed(QPoint(), dialog.frameGeometry().size());
    placed.moveCenter(frame.center());
    // Never over the frame's menu bar.
    int top = frame.top();
    if (const auto* main = qobject_cast<const QMainWindow*>(&host); main && main->menuWidget())
        top = main->menuWidget()->mapToGlobal(QPoint(0, main->menuWidget()->height())).y();
    if (placed.top() < top) placed.moveTop(top);
    // The screen clamps come last, so they win over the menu-bar rule. Right and bottom are
    // clamped before left and top, so a dialog bigger than the screen keeps its top-left corner on
    // screen.
    if (const QScreen* screen = host.screen()) {
        const QRect avail = screen->availableGeometry();
        if (placed.right() > avail.right()) placed.moveRight(avail.right());
        if (placed.bottom() > avail.bottom()) placed.moveBottom(avail.bottom());
        if (placed.left() < avail.left()) placed.moveLeft(avail.left());
        if (placed.top() < avail.top()) placed.moveTop(avail.top());
    }
    dialog.move(placed.topLeft());
}

} // namespace vuvaruv
