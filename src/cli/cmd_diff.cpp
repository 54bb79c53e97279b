// diff: what differs between two documents, one line per field.
#include "cli/cli.h"
#include "exchange/document_diff.h"
#include "files/data_file.h"

#include <cstdio>
#include <filesystem>

namespace vuvaruv::cli {
namespace {

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// A document of its own for each side; a file that cannot be read is an error, never "same".
bool load(Cli& cli, AppContext& ctx, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "vuvaruv-cli: no such file: %s\n", path.c_str());
        return false;
    }
    ctx = cli.ctx;
    resetToDefaults(ctx);
    if (!openDocument(ctx, path)) {
        std::fprintf(stderr, "vuvaruv-cli: could not read %s as a document\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int cmdDiff(Cli& cli) {
    const char* use = "diff A.dat B.dat [--language en|zh]";
    bool bad = false;
    auto language = takeOption(cli.args, "--language", bad);
    if (bad || cli.args.size() != 2 || (language && *language != "en" && *language != "zh"))
        return usageError(use);
    const int lang = language && *language == "zh" ? 2 : 1;
    AppContext before, after;
    if (!load(cli, before, cli.args[0]) || !load(cli, after, cli.args[1])) return kTrouble;
    const std::vector<DiffEntry> entries = diffDocuments(before, after, lang);
    for (const DiffEntry& e : entries)
        std::printf("%s\n", e.line.c_str());
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "vuvaruv-cli: could not write to standard output\n");
        return kTrouble;
    }
    return entries.empty() ? kSame : kDifferent;
}

} // namespace vuvaruv::cli
