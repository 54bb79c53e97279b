// encode, decode: the memory image a write sends and a read receives, as a file.
#include "cli/cli.h"
#include "files/data_file.h"
#include "image/memory_image.h"
#include "shell/file_io.h"

#include <algorithm>
#include <filesystem>

namespace vuvaruv::cli {

int cmdEncode(Cli& cli) {
    if (cli.args.size() != 2) return usageError("encode FILE.dat OUT.img");
    const std::string& in = cli.args[0];
    const std::string& out = cli.args[1];
    std::error_code ec;
    if (!std::filesystem::exists(in, ec)) return fail("no such file: " + in);
    resetToDefaults(cli.ctx);
    if (!openDocument(cli.ctx, in)) return fail("could not open " + in);
    // As a write prepares the image before the radio's identity bytes arrive.
    ClearImage(cli.ctx.image);
    EncodeResult r = EncodeImage(cli.ctx);
    if (!r.ok) return fail("cannot encode " + in + ": " + r.error);
    if (!writeFileAtomically(out, cli.ctx.image)) return fail("could not write " + out);
    return 0;
}

int cmdDecode(Cli& cli) {
    const char* use = "decode IN.img OUT.dat [--base BASE.dat]";
    bool bad = false;
    auto base = takeOption(cli.args, "--base", bad);
    if (bad || cli.args.size() != 2) return usageError(use);
    const std::string& in = cli.args[0];
    const std::string& out = cli.args[1];
    auto bytes = readFileBytes(in);
    if (!bytes) return fail("could not read " + in);
    if (bytes->size() != kImageSize)
        return fail(in + " holds " + std::to_string(bytes->size()) +
                    " bytes; a memory image is exactly " + std::to_string(kImageSize) + " bytes");
    resetToDefaults(cli.ctx);
    if (base) {
        std::error_code ec;
        if (!std::filesystem::exists(*base, ec)) return fail("no such file: " + *base);
        if (!openDocument(cli.ctx, *base)) return fail("could not open " + *base);
    }
    // As a successful read: the image becomes the working record.
    std::copy(bytes->begin(), bytes->end(), cli.ctx.image.begin());
    DecodeImage(cli.ctx);
    if (!writeDocument(cli.ctx, out)) return fail("could not write " + out);
    return 0;
}

} // namespace vuvaruv::cli
