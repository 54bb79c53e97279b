#pragma once
// The channel windows by object name, for the main window to open them.

#include "shell/app_context.h"

#include <functional>

class QString;
class QWidget;

namespace vuvaruv {

// "frmCommChInfo", "FrmCHInfoEdit" or "FrmCHBatch"; nullptr for any other name. The channel
// table asks for the detail editor through `openDetailEditor`.
QWidget* createChannelWindow(const QString& objectName, AppContext& ctx,
                             const std::function<void()>& openDetailEditor);

} // namespace vuvaruv
