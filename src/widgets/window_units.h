#pragma once
// Window geometry of the program's forms is given in twips: 1440 to the inch.

class QWidget;

namespace vuvaruv {

int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);
// At the widget's logical resolution (96 dpi without a widget).
int twipsToPixels(const QWidget* w, int twips);

// Places a top-level window centred on the window of its parent widget, below the parent's
// menus and inside the screen's available area; a window without a parent stays where it is.
void centreOnParentWindow(QWidget* window);

} // namespace vuvaruv
