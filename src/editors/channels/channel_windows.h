#pragma once
// The channel windows by object name, for the main window to open them.

#include "shell/app_context.h"
#include "widgets/window_names.h"

#include <functional>

class QString;
class QWidget;

namespace vuvaruv {

// WindowId::ChannelTable, ChannelDetail or BatchChannel; nullptr for any other window. The
// channel table asks for the detail editor through `openDetailEditor`.
QWidget* createChannelWindow(WindowId id, AppContext& ctx,
                             const std::function<void()>& openDetailEditor);
// The same by the window's object name ("frmCommChInfo", "FrmCHInfoEdit", "FrmCHBatch").
QWidget* createChannelWindow(const QString& objectName, AppContext& ctx,
                             const std::function<void()>& openDetailEditor);

} // namespace vuvaruv
