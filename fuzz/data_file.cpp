// fuzz-libs: vuvaruv_files
// Opens arbitrary data and companion file contents the way a user open does, then saves the
// document and opens it again: nothing may crash, and what was saved must read back. The
// files live in a memory file store, so each input costs no disk access.
#include "files/data_file.h"
#include "shell/file_io.h"
#include "shell/memory_file_store.h"

#include <cstdlib>
#include <span>

using namespace vuvaruv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The first byte says how many of the last bytes belong to the companion file.
    if (size == 0) return 0;
    std::size_t companionSize = std::min<std::size_t>(data[0], size - 1);
    std::span<const uint8_t> body(data + 1, size - 1 - companionSize);
    std::span<const uint8_t> companion(data + 1 + body.size(), companionSize);

    MemoryFileStore store;
    FileStoreScope scope(store);
    store.put("/fuzz/in.dat", body);
    store.put("/fuzz/in.NVD", companion);

    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder("/fuzz");
    ctx.testMode = (data[0] & 1) != 0;
    if (!openDocument(ctx, "/fuzz/in.dat")) return 0;

    if (!writeDocument(ctx, "/fuzz/out.dat")) std::abort();
    AppContext again;
    again.paths = ctx.paths;
    again.testMode = ctx.testMode;
    if (!openDocument(again, "/fuzz/out.dat") || again.doc.working != ctx.doc.working ||
        again.doc.companion != ctx.doc.companion || !documentUnchanged(again))
        std::abort();
    return 0;
}
