#include "widgets/window_units.h"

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
    const QRect host = parent->window()->frameGeometry();
    QRect placed = window->frameGeometry();
    placed.moveCenter(host.center());
    if (const QScreen* screen = parent->window()->screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(
            std::max(area.left(), std::min(placed.left(), area.right() - placed.width())));
        placed.moveTop(
            std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height())));
    }
    window->move(placed.topLeft());
}

} // namespace vuvaruv
