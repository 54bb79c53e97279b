#pragma once
// The DCS table file dec.tbl in the program folder.

#include "shell/app_context.h"

namespace vuvaruv {

constexpr std::size_t kDcsTableFileBytes = 107;

// Reads the first 107 bytes of dec.tbl into ctx.dcsBytes and builds the 83 code words
// (entries 51..83 carry the ninth bit of the octal code word). A missing or short file says
// "Read dec.TBL File Error!" and leaves both tables as they were.
bool LoadDcsTable(AppContext& ctx);

} // namespace vuvaruv
