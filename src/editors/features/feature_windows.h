#pragma once
// Opens a feature editor by its window name: "FrmOptFeatures", "FrmKeyAssignm",
// "FrmScanInfo", "FrmDTMF", "FrmFleetSync", "FrmEmbMsg". nullptr for any other name.

#include "shell/app_context.h"

#include <QString>

class QWidget;

namespace vuvaruv {

QWidget* createFeatureWindow(const QString& objectName, AppContext& ctx, QWidget* parent);

// The names createFeatureWindow knows.
inline constexpr const char* kFeatureWindowNames[] = {
    "FrmOptFeatures", "FrmKeyAssignm", "FrmScanInfo", "FrmDTMF", "FrmFleetSync", "FrmEmbMsg"};

} // namespace vuvaruv
