#pragma once
// A new document as the editors see it.

#include "model/defaults.h"
#include "shell/app_context.h"

namespace vuvaruv::testing {

inline void newDocument(AppContext& ctx) {
    ctx.doc.working = RadioSettings{};
    applyRecordDefaults(ctx.doc.working);
    ctx.doc.companion = defaultCompanion(ctx.model);
}

} // namespace vuvaruv::testing
