// Pictures of the channel windows for a person to look at: written only when
// VUVARUV_SCREENSHOT_DIR names a folder.
#include "editors/channels/batch_apply.h"
#include "editors/channels/frm_ch_batch.h"
#include "editors/channels/frm_ch_info_edit.h"
#include "editors/channels/frm_comm_ch_info.h"
#include "files/data_file.h"
#include "support/qt_app.h"
#include "support/temp_dir.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vuvaruv;

TEST(ChannelScreenshots, AllWindowsInBothLanguages) {
    const char* out = std::getenv("VUVARUV_SCREENSHOT_DIR");
    if (!out) GTEST_SKIP() << "VUVARUV_SCREENSHOT_DIR not set";
    vuvaruv::testing::qtApp();
    vuvaruv::testing::TempDir dir;
    for (int lang : {1, 2}) {
        AppContext ctx;
        ctx.paths = ProgramPaths{VUVARUV_PROGRAM_DIR, dir.path()};
        ctx.paths.canWrite = [](const std::filesystem::path&) { return false; }; // settings to dir
        ctx.languageIndex = lang;
        resetToDefaults(ctx);
        const char* suffix = lang == 1 ? "en" : "zh";
        auto grab = [&](QWidget& w, const char* name) {
            w.show();
            QApplication::processEvents();
            w.grab().save(QString("%1/%2_%3.png").arg(out, name, suffix));
        };
        FrmCommChInfo table(ctx);
        grab(table, "channel_table");
        ctx.selectedChannelRow = 3;
        FrmCHInfoEdit detail(ctx);
        grab(detail, "channel_detail");
        FrmCHBatch batch(ctx);
        grab(batch, "channel_batch");
        batch.toggleItemPage();
        grab(batch, "channel_batch_items");
    }
}
