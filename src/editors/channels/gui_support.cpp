/*
 * Helpers shared by the channel windows: twips-to-pixel conversion, closing a window or the MDI
 * sub-window hosting it, and a key filter that restricts a box to digits.
 */
#include "editors/channels/gui_support.h"

#include <QKeyEvent>
#include <QWidget>

namespace vuvaruv {
namespace {

class NumericKeyRules : public QObject {
  public:
    NumericKeyRules(QObject* parent, bool allowPoint) : QObject(parent), allowPoint_(allowPoint) {}

  protected:
    // Returning true swallows the key: clipboard shortcuts, non-ASCII characters and any other
    // printable character. Keys without text and control characters pass, so editing and
    // navigation keep working.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            return true;
        const QString t = key->text();
        if (t.isEmpty()) return false; // navigation and other keys without text
        const QChar c = t.at(0);
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false; // control characters such as backspace
        if (c.unicode() > 127) return true;
        if (c.isDigit() || (allowPoint_ && c == QLatin1Char('.'))) return false;
        return true;
    }

  private:
    bool allowPoint_;
};

} // namespace

// Without a widget 96 dpi is assumed, so 720 twips give 720*96/1440 = 48 pixels, rounded down by
// integer division.
int twipsToPixels(const QWidget* w, int twips) {
    int dpi = w ? w->logicalDpiX() : 96;
    return twips * dpi / 1440;
}

void closeHostingWindow(QWidget* w) {
    if (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow"))
        w->parentWidget()->close();
    else
        w->close();
}

void installNumericKeyRules(QWidget* box, bool allowPoint) {
    box->installEventFilter(new NumericKeyRules(box, allowPoint));
    box->setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace vuvaruv
