#pragma once
// Window geometry of the program's forms is given in twips: 1440 to the inch.

class QWidget;

namespace vuvaruv {

int twipsToPixels(int twips, double dpi);
int pixelsToTwips(int pixels, double dpi);
// At the widget's logical resolution (96 dpi without a widget).
int twipsToPixels(const QWidget* w, int twips);

} // namespace vuvaruv
