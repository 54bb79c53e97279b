// The channel windows as a person sees them, in both languages: every window lays out without
// overlapping or cut controls. Pictures are written when VUVARUV_SCREENSHOT_DIR names a folder.
#include "editors/channels/batch_apply.h"
#include "editors/channels/batch_channel_window.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"
#include "files/data_file.h"
#include "support/layout_checks.h"
#include "support/qt_app.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vuvaruv;

TEST(ChannelScreenshots, AllWindowsInBothLanguages) {
    vuvaruv::testing::qtApp();
    const QString out = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    vuvaruv::testing::TempDir dir;
    for (int lang : {1, 2}) {
        AppContext ctx;
        ctx.paths = ProgramPaths{VUVARUV_PROGRAM_DIR, dir.path()};
        ctx.paths.canWrite = [](const std::filesystem::path&) { return false; }; // settings to dir
        ctx.languageIndex = lang;
        resetToDefaults(ctx);
        const QString suffix = lang == 1 ? "en" : "zh";
        auto look = [&](QWidget& w, const QString& name) {
            w.show();
            QApplication::processEvents();
            // The table's cells hold the floating editor of the current cell.
            vuvaruv::testing::expectNoOverlap(&w, name + "_" + suffix, [](QWidget* c) {
                return c->parentWidget() &&
                       c->parentWidget()->objectName() == "qt_scrollarea_viewport";
            });
            if (!out.isEmpty()) w.grab().save(QDir(out).filePath(name + "_" + suffix + ".png"));
        };
        ChannelTableWindow table(ctx);
        look(table, "channel_table");
        ctx.selectedChannelRow = 3;
        ChannelDetailWindow detail(ctx);
        look(detail, "channel_detail");
        BatchChannelWindow batch(ctx);
        look(batch, "channel_batch");
        batch.toggleItemPage();
        look(batch, "channel_batch_items");
    }
}
