#include "widgets/window_units.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include <cmath>

namespace vuvaruv {

int twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

int twipsToPixels(const QWidget* w, int twips) {
    const int dpi = w ? w->logicalDpiX() : 96;
    return twips * dpi / 1440;
}

void centreOnParentWindow(QWidget* window) {
    QWidget* parent = window->parentWidget();
    if (!parent) return;
    QWidget* hostWindow = parent->window();
    const QRect host = hostWindow->frameGeometry();
    QRect placed = window->frameGeometry();
    placed.moveCenter(host.center());
    // A window taller than the host's client area starts below the host's menus.
    if (auto* main = qobject_cast<QMainWindow*>(hostWindow); main && main->menuWidget()) {
        const QWidget* menus = main->menuWidget();
        placed.moveTop(std::max(placed.top(), menus->mapToGlobal(QPoint(0, menus->height())).y()));
    }
    if (const QScreen* screen = parent->window()->screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::max(
            area.left(), std::min(placed.left(), area.x() + area.width() - placed.width())));
        placed.moveTop(std::max(
            area.top(), std::min(placed.top(), area.y() + area.height() - placed.height())));
    }
    window->move(placed.topLeft());
}

} // namespace vuvaruv
