#include "editors/features/feature_windows.h"

#include "editors/features/frm_dtmf.h"
#include "editors/features/frm_emb_msg.h"
#include "editors/features/frm_fleet_sync.h"
#include "editors/features/frm_key_assignm.h"
#include "editors/features/frm_opt_features.h"
#include "editors/features/frm_scan_info.h"

namespace vuvaruv {

QWidget* createFeatureWindow(const QString& objectName, AppContext& ctx, QWidget* parent) {
    if (objectName == QLatin1String("FrmOptFeatures")) return new FrmOptFeatures(ctx, parent);
    if (objectName == QLatin1String("FrmKeyAssignm")) return new FrmKeyAssignm(ctx, parent);
    if (objectName == QLatin1String("FrmScanInfo")) return new FrmScanInfo(ctx, parent);
    if (objectName == QLatin1String("FrmDTMF")) return new FrmDTMF(ctx, parent);
    if (objectName == QLatin1String("FrmFleetSync")) return new FrmFleetSync(ctx, parent);
    if (objectName == QLatin1String("FrmEmbMsg")) return new FrmEmbMsg(ctx, parent);
    return nullptr;
}

} // namespace vuvaruv
