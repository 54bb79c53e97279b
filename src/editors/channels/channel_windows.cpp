#include "editors/channels/channel_windows.h"

#include "editors/channels/frm_ch_batch.h"
#include "editors/channels/frm_ch_info_edit.h"
#include "editors/channels/frm_comm_ch_info.h"

namespace vuvaruv {

QWidget* createChannelWindow(const QString& objectName, AppContext& ctx,
                             const std::function<void()>& openDetailEditor) {
    if (objectName == QLatin1String("frmCommChInfo")) {
        auto* table = new FrmCommChInfo(ctx);
        QObject::connect(table, &FrmCommChInfo::detailEditorRequested, table, [openDetailEditor] {
            if (openDetailEditor) openDetailEditor();
        });
        return table;
    }
    if (objectName == QLatin1String("FrmCHInfoEdit")) return new FrmCHInfoEdit(ctx);
    if (objectName == QLatin1String("FrmCHBatch")) return new FrmCHBatch(ctx);
    return nullptr;
}

} // namespace vuvaruv
