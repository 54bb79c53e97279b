#pragma once
// The feature windows' items as label-value pairs in the context's language, as the windows
// show them: what the printed pages list and what a comparison of two documents compares.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"

#include <string>
#include <utility>
#include <vector>

namespace vuvaruv {

using LabelledValues = std::vector<std::pair<std::string, std::string>>;

// The entry a list shows (its placeholder when nothing is picked).
std::string listValue(const ListState& list);
// "On" / "Off".
std::string tickValue(const TickState& tick, int languageIndex);

// The items each window shows; hidden items are left out. `ctx` is a scratch copy: showing
// may store the program's own selections, as the windows do.
LabelledValues optionFeatureValues(AppContext& ctx);
LabelledValues keyAssignmentValues(AppContext& ctx);
LabelledValues scanValues(AppContext& ctx);
// The DTMF items without the autodial list.
LabelledValues dtmfItemValues(AppContext& ctx);

} // namespace vuvaruv
