/*
 * Paints each toolbar and tree icon by key onto a 32-pixel transparent pixmap with QPainter, using
 * a few shared shapes. drawnIcon does not paint at once: it wraps the painting in a
 * DeferredIconEngine, which makes the real icon on its first paint, pixmap or size-list request
 * and then delegates to it. The icons are cached by key in one hash that is emptied when the
 * application shuts down. A proxy style handles the toolbar extension buttons the same way,
 * deferring their standard icons until first shown.
 */
#include "app/icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>

#include <functional>
#include <utility>

namespace vuvaruv {
namespace {

// Every drawn icon is a kSize square, and all coordinates in draw assume this 32-pixel canvas.
constexpr int kSize = 32;

const QColor kInk(40, 52, 70);
const QColor kPaper(250, 250, 246);
const QColor kBlue(52, 110, 190);
const QColor kGreen(46, 150, 80);
const QColor kOrange(222, 140, 40);
const QColor kRed(200, 60, 50);

// A sheet with its top-right corner folded: the outline cuts the corner 7 pixels in on each side,
// and two lines draw the fold.
void page(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

// A hand-held radio: body, antenna and a small display.
void radio(QPainter& p, QRectF body) {
    p.setBrush(QColor(70, 78, 92));
    p.drawLine(QPointF(body.left() + 3, body.top()), QPointF(body.left() + 3, body.top() - 8));
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setBrush(QColor(170, 215, 170));
    p.drawRect(QRectF(body.left() + 2, body.top() + 3, body.width() - 4, 5));
    p.setBrush(QColor(200, 200, 200));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(body.left() + 2.5 + col * (body.width() - 7) / 1.0 * 0.6,
                              body.top() + 11 + row * 4, 2.5, 2.5));
}

// The head's tip lies 2 pixels past `to`, and its base lies 6 pixels back with a half-width of 5,
// along the unit vector u and its normal n; the pen is then reset to the ink pen that draw starts
// with.
void arrow(QPainter& p, QPointF from, QPointF to, QColor colour) {
    QPen pen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(from, to);
    QPointF d = to - from;
    double len = std::hypot(d.x(), d.y());
    QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head{to + u * 2, to - u * 6 + n * 5, to - u * 6 - n * 5};
    p.setBrush(colour);
    p.setPen(QPen(colour, 1));
    p.drawPolygon(head);
    p.setPen(QPen(kInk, 1.4));
}

// A curved arrow turning back (Undo) or forward (Redo, mirrored).
void turnArrow(QPainter& p, bool forward) {
    p.save();
    // Translating by kSize and scaling x by -1 maps x to 32 - x, so the same path points the other
    // way; save and restore keep this from reaching later drawing.
    if (forward) {
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath bend;
    bend.moveTo(9, 13);
    bend.lineTo(19, 13);
    bend.cubicTo(30, 13, 30, 27, 19, 27);
    bend.lineTo(13, 27);
    p.drawPath(bend);
    p.setPen(QPen(kBlue, 1));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF{{3, 13}, {11, 6}, {11, 20}});
    p.restore();
}

// Any key without its own branch gets the default lined page.
void draw(QPainter& p, const QString& key) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.4));
    if (key == QStringLiteral("新建")) {
        page(p, QRectF(7, 3, 18, 26));
        p.setPen(QPen(kOrange, 2.2));
        p.drawLine(QPointF(22, 18), QPointF(22, 28));
        p.drawLine(QPointF(17, 23), QPointF(27, 23));
    } else if (key == QStringLiteral("打开")) {
        p.setBrush(QColor(236, 196, 90));
        p.drawRect(QRectF(3, 8, 22, 19));
        p.drawRect(QRectF(3, 6, 9, 3));
        p.setBrush(QColor(248, 220, 120));
        QPolygonF lid{{7, 14}, {29, 14}, {25, 27}, {3, 27}};
        p.drawPolygon(lid);
    } else if (key == QStringLiteral("保存")) {
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(220, 225, 235));
        p.drawRect(QRectF(8, 17, 16, 11));
        p.setBrush(kInk);
        p.drawRect(QRectF(18, 6, 3, 5));
    } else if (key == QStringLiteral("打印")) {
        page(p, QRectF(9, 3, 14, 12));
        p.setBrush(QColor(120, 128, 140));
        p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
        page(p, QRectF(9, 20, 14, 9));
    } else if (key == QStringLiteral("ReadRadio")) {
        radio(p, QRectF(4, 11, 11, 19));
        arrow(p, QPointF(17, 8), QPointF(28, 20), kGreen);
    } else if (key == QStringLiteral("WriteRadio") || key == QStringLiteral("MWriteRadio")) {
        radio(p, QRectF(17, 11, 11, 19));
        arrow(p, QPointF(4, 20), QPointF(14, 8), kRed);
        // The multi-write key adds a second, smaller radio at the lower left.
        if (key == QStringLiteral("MWriteRadio")) radio(p, QRectF(6, 22, 7, 9));
    } else if (key == QStringLiteral("CommSet")) {
        // A plug with its cable.
        p.setBrush(QColor(90, 98, 112));
        p.drawRoundedRect(QRectF(6, 9, 14, 14), 2, 2);
        p.setBrush(kPaper);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(10 + i * 3, 14), 1, 1);
        for (int i = 0; i < 2; ++i)
            p.drawEllipse(QPointF(11.5 + i * 3, 18), 1, 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, 2.5));
        QPainterPath cable;
        cable.moveTo(20, 16);
        cable.cubicTo(28, 16, 22, 28, 29, 28);
        p.drawPath(cable);
    } else if (key == QStringLiteral("Undo") || key == QStringLiteral("Redo")) {
        turnArrow(p, key == QStringLiteral("Redo"));
    } else if (key == QStringLiteral("About")) {
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(16, 10));
        p.drawLine(QPointF(16, 15), QPointF(16, 23));
    } else if (key == QStringLiteral("删除")) {
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    } else if (key == QStringLiteral("root") || key == QStringLiteral("radio")) {
        radio(p, QRectF(10, 9, 12, 21));
    } else {
        page(p, QRectF(7, 3, 18, 26));
        p.setPen(QPen(kBlue, 1.6));
        for (int y = 10; y <= 24; y += 4)
            p.drawLine(QPointF(10, y), QPointF(22, y));
    }
}

// An icon made at its first showing: building a window asks for many icons that its first
// paint never shows (hidden buttons, the extension buttons of its bars), and a made icon
// costs a drawing or a decoded image file. Once made, the icon answers every request itself,
// so it looks exactly as if it had been made at once.
class DeferredIconEngine final : public QIconEngine {
  public:
    using Make = std::function<QIcon()>;
    using Size = std::function<QSize(const QSize&)>;

    // `sizeFor` answers sizes without making the icon (empty: the icon is made to answer).
    DeferredIconEngine(Make make, Size sizeFor)
        : make_(std::move(make)), sizeFor_(std::move(sizeFor)) {}

    // Every method except actualSize, isNull and clone makes the icon through made() on first call
    // and delegates to it.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Before the icon exists, a given sizeFor_ answers without making it; after that, or with
        // no sizeFor_, the made icon answers.
        if (sizeFor_ && made_.isNull()) return sizeFor_(size);
        return made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return made().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    // Always non-null, so Qt treats the icon as present without making it.
    bool isNull() override { return false; }
    // The copy carries the factory, the size function and made_ as it stands, so a clone of an
    // icon already made does not make it again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    Make make_;
    Size sizeFor_;
    QIcon made_;

    // make_ is called only while made_ is null, so a factory that returns a null icon is called
    // again on every request.
    const QIcon& made() {
        if (made_.isNull()) made_ = make_();
        return made_;
    }
};

// The painter is ended in its own scope before the pixmap is returned.
QPixmap drawnPixmap(const QString& key) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        draw(p, key);
    }
    return pm;
}

// The size a square icon of kSize pixels answers for `size`: its own, or scaled down to fit.
QSize drawnIconSize(const QSize& size) {
    const QSize own(kSize, kSize);
    // A 48x48 request gives 32x32, 16x16 gives 16x16, and 16x24 gives 16x16 by keeping the square
    // shape.
    if (own.width() <= size.width() && own.height() <= size.height()) return own;
    return own.scaled(size, Qt::KeepAspectRatio);
}

class DeferredExtensionIconStyle final : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Only the two toolbar extension icons are deferred; every other standard icon comes
        // straight from the proxied style.
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // Asked again when the icon is first shown; the widget may be gone by then, and the
        // base style draws these icons without it.
        const QStyle* base = baseStyle();
        // With an empty size function, actualSize makes the icon to answer.
        return QIcon(new DeferredIconEngine(
            [base, which] { return base->standardIcon(which, nullptr, nullptr); }, {}));
    }
};

} // namespace

QIcon drawnIcon(const QString& key) {
    // The tree asks for the same few icons on every rebuild: each is made once. The pixmaps
    // go with the application, not after it.
    static QHash<QString, QIcon>* drawnIcons = [] {
        auto* icons = new QHash<QString, QIcon>;
        qAddPostRoutine([] { drawnIcons->clear(); });
        return icons;
    }();
    QHash<QString, QIcon>& drawn = *drawnIcons;
    // A cached key returns its shared icon; otherwise an engine that draws the key's pixmap on
    // demand is stored and returned.
    if (const auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    return *drawn.insert(key, QIcon(new DeferredIconEngine(
                                  [key] { return QIcon(drawnPixmap(key)); }, &drawnIconSize)));
}

void drawIconsNow(const QStringList& keys) {
    // Listing its sizes makes a drawn icon.
    for (const QString& key : keys)
        drawnIcon(key).availableSizes();
}

void useDeferredExtensionIcons() {
    // QApplication takes ownership of the style; the proxy, built without a base, wraps the
    // application's default style.
    QApplication::setStyle(new DeferredExtensionIconStyle);
}

} // namespace vuvaruv
