#pragma once
// Makes the editors' windows known to the main window by their object names.

namespace vuvaruv {

void registerEditorWindows();

} // namespace vuvaruv
