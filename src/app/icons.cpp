#include "app/icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vuvaruv {
namespace {

constexpr int kSize = 32;

const QColor kInk(40, 52, 70);
const QColor kPaper(250, 250, 246);
const QColor kBlue(52, 110, 190);
const QColor kGreen(46, 150, 80);
const QColor kOrange(222, 140, 40);
const QColor kRed(200, 60, 50);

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

} // namespace

QIcon drawnIcon(const QString& key) {
    // The tree asks for the same few icons on every rebuild: each is drawn once. The pixmaps
    // go with the application, not after it.
    static QHash<QString, QIcon>* drawnIcons = [] {
        auto* icons = new QHash<QString, QIcon>;
        qAddPostRoutine([] { drawnIcons->clear(); });
        return icons;
    }();
    QHash<QString, QIcon>& drawn = *drawnIcons;
    if (const auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        draw(p, key);
    }
    return *drawn.insert(key, QIcon(pm));
}

} // namespace vuvaruv
