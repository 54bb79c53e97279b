/*
 * Moves the main window's placement and the table navigation switch between the settings store and
 * the screen. The store holds twips. They are converted with the DPI of the window's screen both
 * ways, so the window keeps its physical size across DPI settings. readPlacement and
 * writePlacement do the raw store work. restorePlacement and savePlacement add the conversion and
 * the geometry rules on top.
 */
#include "app/placement.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vuvaruv {
namespace {

int readInt(QSettings& store, const char* key, int fallback) {
    bool ok = false;
    // Parsed with the C locale after trimming, so " 1200 " reads as 1200 whatever the user's
    // locale; text that is not a whole number keeps the fallback.
    int v = QLocale::c().toInt(store.value(QLatin1String(key)).toString().trimmed(), &ok);
    return ok ? v : fallback;
}

double dpiOf(const QWidget& w) {
    // A window not yet on a screen uses the primary one; with no screen at all 96 DPI is assumed.
    QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

} // namespace

TwipsRect readPlacement(QSettings& store) {
    TwipsRect r;
    store.beginGroup(QStringLiteral("Settings"));
    r.left = readInt(store, "MainLeft", r.left);
    r.top = readInt(store, "MainTop", r.top);
    r.width = readInt(store, "MainWidth", r.width);
    r.height = readInt(store, "MainHeight", r.height);
    store.endGroup();
    return r;
}

void writePlacement(QSettings& store, const TwipsRect& r) {
    store.beginGroup(QStringLiteral("Settings"));
    store.setValue(QStringLiteral("MainLeft"), QString::number(r.left));
    store.setValue(QStringLiteral("MainTop"), QString::number(r.top));
    store.setValue(QStringLiteral("MainWidth"), QString::number(r.width));
    store.setValue(QStringLiteral("MainHeight"), QString::number(r.height));
    store.endGroup();
    store.sync();
}

bool readClassicTableNavigation(QSettings& store) {
    store.beginGroup(QStringLiteral("Settings"));
    // Only the value 1 turns it on; "2" or any text reads as off.
    const bool classic = readInt(store, "ClassicTableNavigation", 0) == 1;
    store.endGroup();
    return classic;
}

void writeClassicTableNavigation(QSettings& store, bool classic) {
    store.beginGroup(QStringLiteral("Settings"));
    store.setValue(QStringLiteral("ClassicTableNavigation"),
                   classic ? QStringLiteral("1") : QStringLiteral("0"));
    store.endGroup();
    store.sync();
}

void restorePlacement(QWidget& window, QSettings& store) {
    const TwipsRect t = readPlacement(store);
    const double dpi = dpiOf(window);
    QRect r(twipsToPixels(t.left, dpi), twipsToPixels(t.top, dpi), twipsToPixels(t.width, dpi),
            twipsToPixels(t.height, dpi));
    // A position saved on a screen that is no longer there would put the window out of reach.
    if (QScreen* s = QGuiApplication::screenAt(r.center()) ? QGuiApplication::screenAt(r.center())
                                                           : QGuiApplication::primaryScreen()) {
        QRect avail = s->availableGeometry();
        // std::max lifts the upper bound to at least the lower one, so clamp never gets a maximum
        // below its minimum: on a 1920-wide area 3000 becomes 1920 and 200 becomes 320; an area
        // 300 wide still allows 320.
        r.setWidth(std::clamp(r.width(), 320, std::max(320, avail.width())));
        r.setHeight(std::clamp(r.height(), 240, std::max(240, avail.height())));
        // Only a rectangle entirely outside the area is moved; one that is partly visible stays
        // where it was.
        if (!avail.intersects(r)) r.moveTopLeft(avail.topLeft());
    }
    window.move(r.topLeft());
    window.resize(r.size());
}

void savePlacement(const QWidget& window, QSettings& store) {
    // A minimised window leaves the stored placement as it was.
    if (window.isMinimized()) return;
    const double dpi = dpiOf(window);
    // A maximised window stores its normal geometry, so the next start restores the unmaximised
    // size rather than the full screen.
    QRect g = window.isMaximized() ? window.normalGeometry() : window.geometry();
    // pos() is the frame's corner, which matches move() in restorePlacement; geometry().topLeft()
    // excludes the frame and would shift the window down by the title bar on each start.
    QPoint pos = window.isMaximized() ? g.topLeft() : window.pos();
    writePlacement(store, {pixelsToTwips(pos.x(), dpi), pixelsToTwips(pos.y(), dpi),
                           pixelsToTwips(g.width(), dpi), pixelsToTwips(g.height(), dpi)});
}

} // namespace vuvaruv
