#include "image/dcs_table.h"

#include "shell/file_io.h"

namespace vuvaruv {

bool LoadDcsTable(AppContext& ctx) {
    auto bytes = readFilePrefix(ctx.paths.programDir / "dec.tbl", kDcsTableFileBytes);
    if (!bytes || bytes->size() != kDcsTableFileBytes) {
        ctx.sayPlain(kReadDcsTableError);
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), ctx.dcsBytes.begin());
    for (std::size_t i = 0; i < ctx.dcsCodes.size(); ++i)
        ctx.dcsCodes[i] = static_cast<uint16_t>(ctx.dcsBytes[i] + (i >= 50 ? 256 : 0));
    return true;
}

} // namespace vuvaruv
