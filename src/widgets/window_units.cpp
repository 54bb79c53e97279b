/*
 * Converts between twips and pixels at 1440 twips to the inch: at 96 dpi, 1440 twips are 96
 * pixels.
 */
#include "widgets/window_units.h"

#include <QWidget>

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
    // Integer division truncates here, unlike the rounding overload: 100 twips at 96 dpi give 6
    // here and 7 there.
    return twips * dpi / 1440;
}

} // namespace vuvaruv
