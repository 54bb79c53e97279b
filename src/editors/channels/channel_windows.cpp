/*
 * Builds the three channel windows. The id overload creates the table, detail or batch window and
 * returns nullptr for any other id. For the table, it also connects the window's request for the
 * detail editor to the given callback. The name overload compares the object name against those
 * three ids in turn and defers to the first overload.
 */
#include "editors/channels/channel_windows.h"

#include "editors/channels/batch_channel_window.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"

namespace vuvaruv {

QWidget* createChannelWindow(WindowId id, AppContext& ctx,
                             const std::function<void()>& openDetailEditor) {
    switch (id) {
    case WindowId::ChannelTable: {
        auto* table = new ChannelTableWindow(ctx);
        QObject::connect(table, &ChannelTableWindow::detailEditorRequested, table,
                         [openDetailEditor] {
                             if (openDetailEditor) openDetailEditor();
                         });
        return table;
    }
    case WindowId::ChannelDetail:
        return new ChannelDetailWindow(ctx);
    case WindowId::BatchChannel:
        return new BatchChannelWindow(ctx);
    default:
        return nullptr;
    }
}

QWidget* createChannelWindow(const QString& objectName, AppContext& ctx,
                             const std::function<void()>& openDetailEditor) {
    for (WindowId id : {WindowId::ChannelTable, WindowId::ChannelDetail, WindowId::BatchChannel})
        if (objectName == objectNameOf(id)) return createChannelWindow(id, ctx, openDetailEditor);
    return nullptr;
}

} // namespace vuvaruv
