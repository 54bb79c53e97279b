#pragma once
// Opens a feature editor. Every window returned implements EditorWindow (found with
// qobject_cast): the frame reaches it only through that interface.

#include "shell/app_context.h"
#include "widgets/window_names.h"

#include <QString>

class QWidget;

namespace vuvaruv {

// The feature editors, in menu order.
inline constexpr WindowId kFeatureWindows[] = {WindowId::OptionFeatures, WindowId::KeyAssignment,
                                               WindowId::ScanSettings,   WindowId::Dtmf,
                                               WindowId::FleetSync,      WindowId::EmbeddedMessage};

// nullptr for a window that is not a feature editor.
QWidget* createFeatureWindow(WindowId id, AppContext& ctx, QWidget* parent);
// By the window's object name ("FrmOptFeatures", ...); nullptr for any other name.
QWidget* createFeatureWindow(const QString& objectName, AppContext& ctx, QWidget* parent);

// The object names of kFeatureWindows, for callers that know the windows by name.
inline constexpr const char* kFeatureWindowNames[] = {
    "FrmOptFeatures", "FrmKeyAssignm", "FrmScanInfo", "FrmDTMF", "FrmFleetSync", "FrmEmbMsg"};

} // namespace vuvaruv
