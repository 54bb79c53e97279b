#pragma once
// What a person looking at a window would notice first: controls on top of each other,
// controls sticking out of the window, captions cut short.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace vuvaruv::testing {

// Visible captions and controls of `window` neither overlap nor stick out of it, and every
// caption has the room its text needs. `skip` names controls that float over others by design.
inline void expectNoOverlap(QWidget* window, const QString& what,
                            const std::function<bool(QWidget*)>& skip = {}) {
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || (skip && skip(c))) continue;
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QComboBox*>(c) &&
            !qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c))
            continue;
        if (qobject_cast<QAbstractButton*>(c) && c->parentWidget() &&
            qobject_cast<QTabWidget*>(c->parentWidget()->parentWidget()))
            continue; // the tab bar's own scroll buttons
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(window->rect().contains(r))
            << what.toStdString() << ": " << c->objectName().toStdString() << " sticks out";
        if (auto* l = qobject_cast<QLabel*>(c)) {
            EXPECT_GE(l->width(), l->sizeHint().width())
                << what.toStdString() << ": " << l->text().toStdString() << " is cut";
        }
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            EXPECT_GE(b->width(), b->sizeHint().width())
                << what.toStdString() << ": " << b->text().toStdString() << " is cut";
        }
        for (const auto& [other, rect] : shown)
            if (!other->isAncestorOf(c) && !c->isAncestorOf(other) && rect.intersects(r))
                ADD_FAILURE() << what.toStdString() << ": " << c->objectName().toStdString()
                              << " overlaps " << other->objectName().toStdString();
        shown.push_back({c, r});
    }
}

} // namespace vuvaruv::testing
