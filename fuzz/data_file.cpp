// fuzz-libs: vuvaruv_files
// Opens arbitrary data and companion file contents the way a user open does, then saves the
// document and opens it again: nothing may crash, and what was saved must read back.
#include "files/data_file.h"
#include "shell/file_io.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vuvaruv;
namespace fs = std::filesystem;

namespace {

const fs::path& workDir() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vuvaruv-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void put(const fs::path& p, const uint8_t* data, std::size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The first byte says how many of the last bytes belong to the companion file.
    if (size == 0) return 0;
    std::size_t companionSize = std::min<std::size_t>(data[0], size - 1);
    const uint8_t* body = data + 1;
    std::size_t bodySize = size - 1 - companionSize;

    fs::path dat = workDir() / "in.dat";
    put(dat, body, bodySize);
    put(workDir() / "in.NVD", body + bodySize, companionSize);

    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(workDir());
    ctx.testMode = (data[0] & 1) != 0;
    if (!openDocument(ctx, dat.string())) return 0;

    fs::path out = workDir() / "out.dat";
    fs::remove(out);
    fs::remove(workDir() / "out.NVD");
    if (!writeDocument(ctx, out.string())) std::abort();
    AppContext again;
    again.paths = ctx.paths;
    again.testMode = ctx.testMode;
    if (!openDocument(again, out.string()) || again.doc.working != ctx.doc.working ||
        again.doc.companion != ctx.doc.companion || !documentUnchanged(again))
        std::abort();
    return 0;
}
