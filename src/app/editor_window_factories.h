#pragma once
// The editors' windows for the main window's window manager, by window id.

#include "app/window_manager.h"

namespace vuvaruv {

WindowFactories editorWindowFactories();

} // namespace vuvaruv
