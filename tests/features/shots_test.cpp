// Pictures of every feature window in both languages, written when VUVARUV_SCREENSHOT_DIR names a
// folder; otherwise the test only checks that each window lays out without overlapping.
#include "editors/features/feature_windows.h"
#include "feature_fixture.h"
#include "support/layout_checks.h"
#include "support/qt_app.h"

#include <QDir>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace vuvaruv;

TEST(FeatureWindowShots, EveryWindowInBothLanguages) {
    vuvaruv::testing::qtApp();
    // Empty when the variable is unset, in which case no pictures are written.
    const QString dir = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    for (int lang : {1, 2})
        for (const char* name : kFeatureWindowNames) {
            // A fresh document for each window and language, so no window sees another's changes.
            AppContext ctx;
            vuvaruv::testing::newDocument(ctx);
            ctx.languageIndex = lang;
            std::unique_ptr<QWidget> w(
                createFeatureWindow(QString::fromLatin1(name), ctx, nullptr));
            ASSERT_TRUE(w);
            w->show();
            // Processing events lets the layout settle before any check or grab.
            QApplication::processEvents();
            const QString base = QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(lang);
            auto* tabs = w->findChild<QTabWidget*>();
            // A window without tabs is checked once; a window with tabs is checked once for each
            // tab.
            for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
                if (tabs) tabs->setCurrentIndex(t);
                QApplication::processEvents();
                vuvaruv::testing::expectNoOverlap(w.get(), base, [](QWidget* c) {
                    return c->objectName() == QLatin1String("txtGridEdit");
                });
                if (!dir.isEmpty())
                    w->grab().save(QDir(dir).filePath(
                        tabs ? QStringLiteral("%1_tab%2.png").arg(base).arg(t) : base + ".png"));
            }
        }
}
