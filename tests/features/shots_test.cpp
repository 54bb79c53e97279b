// Pictures of every feature window in both languages, written when VUVARUV_SCREENSHOT_DIR names a
// folder; otherwise the test only checks that each window lays out without overlapping.
#include "editors/features/feature_windows.h"
#include "feature_fixture.h"
#include "support/qt_app.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace vuvaruv;

namespace {

// Visible captions and controls of one window neither overlap nor stick out of the window,
// and every caption has the room its text needs.
void expectNoOverlap(QWidget* window, const QString& what) {
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || c->objectName() == QLatin1String("txtGridEdit")) continue;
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
            if (!other->isAncestorOf(c) && rect.intersects(r))
                ADD_FAILURE() << what.toStdString() << ": " << c->objectName().toStdString()
                              << " overlaps " << other->objectName().toStdString();
        shown.push_back({c, r});
    }
}

} // namespace

TEST(FeatureWindowShots, EveryWindowInBothLanguages) {
    vuvaruv::testing::qtApp();
    const QString dir = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    for (int lang : {1, 2})
        for (const char* name : kFeatureWindowNames) {
            AppContext ctx;
            vuvaruv::testing::newDocument(ctx);
            ctx.languageIndex = lang;
            std::unique_ptr<QWidget> w(
                createFeatureWindow(QString::fromLatin1(name), ctx, nullptr));
            ASSERT_TRUE(w);
            w->show();
            QApplication::processEvents();
            const QString base = QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(lang);
            auto* tabs = w->findChild<QTabWidget*>();
            for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
                if (tabs) tabs->setCurrentIndex(t);
                QApplication::processEvents();
                expectNoOverlap(w.get(), base);
                if (!dir.isEmpty())
                    w->grab().save(QDir(dir).filePath(
                        tabs ? QStringLiteral("%1_tab%2.png").arg(base).arg(t) : base + ".png"));
            }
        }
}
