// export-csv, import-csv, export-pdf: the channel table to and from CSV, the printed pages.
#include "cli/cli.h"
#include "exchange/channel_csv.h"
#include "files/data_file.h"
#include "shell/file_io.h"

#ifdef VUVARUV_CLI_PRINT
#include "print/print_pages.h"
#endif

#include <cstdio>
#include <filesystem>

namespace vuvaruv::cli {
namespace {

// Checks that the file exists before opening it, so a missing file gets its own message. It then
// resets the context to its defaults so the opened document does not start from earlier state. On
// failure it puts fail's return value in status and returns false, and callers return that status
// unchanged.
bool openExisting(Cli& cli, const std::string& path, int& status) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        status = fail("no such file: " + path);
        return false;
    }
    resetToDefaults(cli.ctx);
    if (!openDocument(cli.ctx, path)) {
        status = fail("could not open " + path);
        return false;
    }
    return true;
}

// A view of the string's own bytes with nothing copied: it stays valid only while text lives
// unchanged.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

// Writes nothing at all when any channel is unreadable. Each such channel number is listed on
// standard error first. An output name of "-" sends the CSV to standard output instead of a file.
int cmdExportCsv(Cli& cli) {
    if (cli.args.size() != 2) return usageError("export-csv FILE.dat OUT.csv");
    int status = 0;
    if (!openExisting(cli, cli.args[0], status)) return status;
    ChannelExport exported = exportChannelsCsv(cli.ctx.doc.working);
    if (!exported.unreadable.empty()) {
        for (int number : exported.unreadable)
            std::fprintf(stderr, "channel %d: no receive frequency or a number outside 1-128\n",
                         number);
        return fail("nothing written");
    }
    const std::string& out = cli.args[1];
    if (out == "-") {
        std::fwrite(exported.text.data(), 1, exported.text.size(), stdout);
        // Success on standard output is judged by the flush.
        return std::fflush(stdout) == 0 ? 0 : fail("could not write to standard output");
    }
    if (!writeFileAtomically(out, bytesOf(exported.text))) return fail("could not write " + out);
    return 0;
}

// Both flags are taken out of the arguments before the count check, so they may stand anywhere and
// exactly three names must remain.
int cmdImportCsv(Cli& cli) {
    const char* use = "import-csv FILE.dat IN.csv OUT.dat [--merge] [--skip-bad]";
    bool merge = takeFlag(cli.args, "--merge");
    bool skipBad = takeFlag(cli.args, "--skip-bad");
    if (cli.args.size() != 3) return usageError(use);
    int status = 0;
    if (!openExisting(cli, cli.args[0], status)) return status;
    auto bytes = readFileBytes(cli.args[1]);
    if (!bytes) return fail("could not read " + cli.args[1]);
    std::string text(bytes->begin(), bytes->end());

    ImportResult result = importChannelsCsv(text, cli.ctx);
    for (const ReportedRow& row : result.reported)
        std::fprintf(stderr, "%s: %s\n", cli.args[1].c_str(),
                     reportedRowText(row, cli.ctx.languageIndex).c_str());
    // The refused rows have already been printed above; without --skip-bad any one of them stops
    // the command before the document is touched.
    if (!result.reported.empty() && !skipBad)
        return fail(std::to_string(result.reported.size()) +
                    " row(s) refused; nothing written (--skip-bad imports the others)");
    // A file of nothing but refused rows would leave an empty table behind a Replace.
    if (result.channels.empty() && !result.reported.empty())
        return fail("no row could be taken; nothing written");
    // With --merge the imported channels join the opened document; otherwise they replace its
    // table.
    applyImport(cli.ctx, result, merge ? ImportMode::Merge : ImportMode::Replace);
    if (!writeDocument(cli.ctx, cli.args[2])) return fail("could not write " + cli.args[2]);
    return 0;
}

int cmdExportPdf(Cli& cli) {
    const char* use = "export-pdf FILE.dat OUT.pdf [--language en|zh]";
    bool bad = false;
    auto language = takeOption(cli.args, "--language", bad);
    // Only en or zh is accepted; when the option is left out, the opened document's language stays
    // as it is.
    if (bad || cli.args.size() != 2 || (language && *language != "en" && *language != "zh"))
        return usageError(use);
#ifdef VUVARUV_CLI_PRINT
    int status = 0;
    if (!openExisting(cli, cli.args[0], status)) return status;
    // en maps to language index 1 and zh to 2.
    if (language) cli.ctx.languageIndex = *language == "zh" ? 2 : 1;
    std::string error;
    if (!writeDocumentPdf(cli.ctx, cli.args[1], error)) return fail(error);
    return 0;
#else
    return fail("this build has no printing");
#endif
}

} // namespace vuvaruv::cli
