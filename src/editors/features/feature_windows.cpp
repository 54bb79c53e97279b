/*
 * Creates a feature editor from its WindowId or from its object name, and gives nullptr for
 * anything that is not a feature editor. The name overload looks the name up in kFeatureWindows
 * and passes the id to the id overload, so both overloads cover the same six windows.
 */
#include "editors/features/feature_windows.h"

#include "editors/features/dtmf_window.h"
#include "editors/features/embedded_message_window.h"
#include "editors/features/fleet_sync_window.h"
#include "editors/features/key_assignment_window.h"
#include "editors/features/option_features_window.h"
#include "editors/features/scan_settings_window.h"

#include <string_view>

namespace vuvaruv {

namespace {

// This is true only when both arrays have the same length and each name equals the object name
// kWindowNames holds for the id at the same position. The static_assert below turns any mismatch
// into a build error.
constexpr bool namesMatchWindows() {
    if (std::size(kFeatureWindows) != std::size(kFeatureWindowNames)) return false;
    for (std::size_t i = 0; i < std::size(kFeatureWindows); ++i)
        if (std::string_view(
                kWindowNames[static_cast<std::size_t>(kFeatureWindows[i])].objectName) !=
            kFeatureWindowNames[i])
            return false;
    return true;
}
static_assert(namesMatchWindows());

} // namespace

QWidget* createFeatureWindow(WindowId id, AppContext& ctx, QWidget* parent) {
    switch (id) {
    case WindowId::OptionFeatures:
        return new OptionFeaturesWindow(ctx, parent);
    case WindowId::KeyAssignment:
        return new KeyAssignmentWindow(ctx, parent);
    case WindowId::ScanSettings:
        return new ScanSettingsWindow(ctx, parent);
    case WindowId::Dtmf:
        return new DtmfWindow(ctx, parent);
    case WindowId::FleetSync:
        return new FleetSyncWindow(ctx, parent);
    case WindowId::EmbeddedMessage:
        return new EmbeddedMessageWindow(ctx, parent);
    default:
        return nullptr;
    }
}

QWidget* createFeatureWindow(const QString& objectName, AppContext& ctx, QWidget* parent) {
    // The search is linear over the six ids and takes the first match.
    for (WindowId id : kFeatureWindows)
        if (objectNameOf(id) == objectName) return createFeatureWindow(id, ctx, parent);
    return nullptr;
}

} // namespace vuvaruv
