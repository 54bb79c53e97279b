/*
 * Reads the first bytes of dec.tbl and builds the code words from them: the first 50 take their
 * byte as it is, each later one adds 256. A missing or short file shows the error and gives
 * nothing.
 */
#include "image/dcs_table.h"

#include "shell/file_io.h"

namespace vuvaruv {

std::optional<DcsTable> LoadDcsTable(AppContext& ctx) {
    auto bytes = readFilePrefix(ctx.paths.programDir / "dec.tbl", kDcsTableFileBytes);
    if (!bytes || bytes->size() != kDcsTableFileBytes) {
        ctx.sayPlain(kReadDcsTableError);
        return std::nullopt;
    }
    DcsTable table;
    std::copy(bytes->begin(), bytes->end(), table.bytes.begin());
    for (std::size_t i = 0; i < table.codes.size(); ++i)
        table.codes[i] = static_cast<uint16_t>(table.bytes[i] + (i >= 50 ? 256 : 0));
    return table;
}

} // namespace vuvaruv
