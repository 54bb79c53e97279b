#pragma once
// The DCS table file dec.tbl in the program folder.

#include "shell/app_context.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vuvaruv {

constexpr std::size_t kDcsTableFileBytes = 107;

// The DCS table file: its first 107 bytes and the 83 code words built from them.
struct DcsTable {
    std::array<uint8_t, kDcsTableFileBytes> bytes{};
    std::array<uint16_t, 83> codes{};
};

// Reads the first 107 bytes of dec.tbl and builds the 83 code words (entries 51..83 carry the
// ninth bit of the octal code word). A missing or short file says "Read dec.TBL File Error!"
// and gives nothing. The program's own tone table holds the same codes; the start-up reads the
// file to tell a damaged program folder.
std::optional<DcsTable> LoadDcsTable(AppContext& ctx);

} // namespace vuvaruv
