#pragma once
// Opens a feature editor by its window name: "FrmOptFeatures", "FrmKeyAssignm",
// "FrmScanInfo", "FrmDTMF", "FrmFleetSync", "FrmEmbMsg". nullptr for any other name.
//
// What the frame calls on an open window, by slot name (QMetaObject::invokeMethod works):
// - "ReshowByCh" on FrmScanInfo when core asks for reshowScanChannels();
// - "ValidateControls" (or commitPendingInput()) on FrmOptFeatures and FrmEmbMsg before a
//   write encodes the image;
// - "reshowRecord" on any of them when the record was replaced and the window stays open.

#include "shell/app_context.h"

#include <QString>

class QWidget;

namespace vuvaruv {

QWidget* createFeatureWindow(const QString& objectName, AppContext& ctx, QWidget* parent);

// The names createFeatureWindow knows.
inline constexpr const char* kFeatureWindowNames[] = {
    "FrmOptFeatures", "FrmKeyAssignm", "FrmScanInfo", "FrmDTMF", "FrmFleetSync", "FrmEmbMsg"};

} // namespace vuvaruv
