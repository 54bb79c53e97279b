/*
 * Builds the window manager's table from window id to the function that creates that editor
 * window. The channel table gets a callback that shows or focuses the channel detail window; the
 * other two channel windows and every feature window listed here get none.
 */
#include "app/editor_window_factories.h"

#include "editors/channels/channel_windows.h"
#include "editors/features/feature_windows.h"

#include <QPointer>

namespace vuvaruv {

WindowFactories editorWindowFactories() {
    WindowFactories f;
    f[WindowId::ChannelTable] = [](AppContext& ctx, WindowManager& windows) {
        // Held through a QPointer so the callback does nothing once the manager has been
        // destroyed.
        QPointer<WindowManager> manager(&windows);
        return createChannelWindow(objectNameOf(WindowId::ChannelTable), ctx, [manager] {
            if (manager) manager->showOrFocus(WindowId::ChannelDetail);
        });
    };
    for (WindowId id : {WindowId::ChannelDetail, WindowId::BatchChannel})
        f[id] = [id](AppContext& ctx, WindowManager&) {
            return createChannelWindow(objectNameOf(id), ctx, {});
        };
    for (WindowId id : {WindowId::OptionFeatures, WindowId::KeyAssignment, WindowId::ScanSettings,
                        WindowId::Dtmf, WindowId::FleetSync, WindowId::EmbeddedMessage})
        f[id] = [id](AppContext& ctx, WindowManager&) {
            return createFeatureWindow(objectNameOf(id), ctx, nullptr);
        };
    return f;
}

} // namespace vuvaruv
