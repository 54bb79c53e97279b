#pragma once
// The main window's position in the per-user settings store: application "Vuvaruv", section
// "Settings", keys MainLeft, MainTop, MainWidth, MainHeight, in twips as decimal text.

#include "widgets/window_units.h"

#include <QRect>

class QSettings;
class QWidget;

namespace vuvaruv {

struct TwipsRect {
    int left = 100;
    int top = 100;
    int width = 14500;
    int height = 10500;
};

// A missing or non-numeric value keeps its default.
TwipsRect readPlacement(QSettings& store);
void writePlacement(QSettings& store, const TwipsRect& r);

// The channel table's classic navigation (key ClassicTableNavigation, "1" or "0"), off
// when missing.
bool readClassicTableNavigation(QSettings& store);
void writeClassicTableNavigation(QSettings& store, bool classic);

// Applies the stored placement to the window, kept on the screen it lands on.
void restorePlacement(QWidget& window, QSettings& store);
// Stores the window's placement unless it is minimised.
void savePlacement(const QWidget& window, QSettings& store);

} // namespace vuvaruv
