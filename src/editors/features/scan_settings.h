#pragma once
// The scan settings: priority kind and channel, look-back, revert channel, dropout and dwell.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

namespace vuvaruv {

inline constexpr LanguageText kScanTitle = {"", "Scan Information", "扫描信息"};

enum class ScanItem { Priority, PriorityChannel, LookBackA, LookBackB, Revert, Dropout, TxDwell };
inline constexpr int kScanItemCount = 7;
struct ScanItemInfo {
    ScanItem item;
    const char* control;
    LanguageText caption;
};
extern const ScanItemInfo kScanItems[kScanItemCount];

ChoiceList priorityChoices(int languageIndex);
// 1.0 ... 5.0 in steps of 0.5, stored in tenths of a second.
ChoiceList scanTimeChoices();
// The revert choices that go with a priority kind (none: the two "Selected" entries; fixed:
// all four; selected: the two "Priority" entries); stored RevertChannel 0..3.
ChoiceList revertChoices(int languageIndex, int priorityType);

struct ScanView {
    ListState priority, channel, lookBackA, lookBackB, revert, dropout, txDwell;
};

// Shows the scan settings; the program's own selections (a time with no entry taken as 1.0,
// the revert value fitted to the priority kind, a priority channel that no longer exists
// replaced by the first channel) are stored.
ScanView ShowScanInfo(AppContext& ctx);
// After the channel table changed while the window is open: as showing, and a priority
// channel left without any channel to name becomes 255 (none), as with the window closed.
ScanView ReshowByCh(AppContext& ctx);

// A pick in one list, by index into the list the view showed. The priority channel list
// passes -1 for no selection.
void storeScanItem(AppContext& ctx, ScanItem item, int index);

} // namespace vuvaruv
