// new, show: documents without a radio.
#include "cli/cli.h"
#include "files/data_file.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/tone_codes.h"
#include "model/code_page.h"

#include <cstdio>
#include <filesystem>

namespace vuvaruv::cli {
namespace {

// The columns match the header that cmdShow prints. A set txPower prints High, and a set
// channelSpacing prints 25K; otherwise Low and 12.5K.
void printChannelRow(AppContext& ctx, const std::string& number, const ChannelEntry& e) {
    std::printf(
        "%-4s %-10s %-10s %-6s %-6s %-5s %-4s %-7s\n", number.c_str(),
        FrequencyToText(ctx, e.rxFrequency).c_str(), FrequencyToText(ctx, e.txFrequency).c_str(),
        ToneCodeToText(e.decodeTone.raw(), ctx.languageIndex).c_str(),
        ToneCodeToText(e.encodeTone.raw(), ctx.languageIndex).c_str(), e.txPower ? "High" : "Low",
        e.scanAdd ? "Yes" : "No", e.channelSpacing ? "25K" : "12.5K");
}

} // namespace

int cmdNew(Cli& cli) {
    const char* use = "new OUT.dat [--band 0|1|2]";
    bool bad = false;
    auto band = takeOption(cli.args, "--band", bad);
    if (bad || cli.args.size() != 1) return usageError(use);
    // Only the texts 0, 1 and 2 are accepted, so stoi cannot throw. The band is set before
    // resetToDefaults, so the reset runs with that band already chosen.
    if (band) {
        if (*band != "0" && *band != "1" && *band != "2") return usageError(use);
        cli.ctx.model.setBandIndex(std::stoi(*band));
    }
    resetToDefaults(cli.ctx);
    if (!writeDocument(cli.ctx, cli.args[0])) return fail("could not write " + cli.args[0]);
    return 0;
}

int cmdShow(Cli& cli) {
    if (cli.args.size() != 1) return usageError("show FILE.dat");
    const std::string& path = cli.args[0];
    std::error_code ec;
    // A missing path fails with its own message before openDocument is tried; the error code keeps
    // exists from throwing.
    if (!std::filesystem::exists(path, ec)) return fail("no such file: " + path);
    resetToDefaults(cli.ctx);
    if (!openDocument(cli.ctx, path)) return fail("could not open " + path);
    AppContext& ctx = cli.ctx;
    const RadioSettings& rs = ctx.doc.working;
    std::printf("Model: %s (%s)\n", ctx.model.modelName.c_str(),
                fromCodePage(ctx.model.modelCodeText).c_str());
    std::printf("Band:  %s\n", ctx.model.bandText.c_str());
    std::printf("Channels: %d\n\n", usedChannelCount(rs));
    std::printf("%-4s %-10s %-10s %-6s %-6s %-5s %-4s %-7s\n", "CH", "RX", "TX", "Decode", "Encode",
                "Power", "Scan", "Spacing");
    // The VFO entry is listed first, as channel 0, and only when its entryFlag is 1.
    if (ctx.doc.companion.vfoEntry.entryFlag == 1)
        printChannelRow(ctx, ChannelNumberToText(0), ctx.doc.companion.vfoEntry);
    // Positions run from 1 to the used count, and each row is labelled with the channel's own
    // number rather than its position.
    for (int p = 1; p <= usedChannelCount(rs); ++p)
        printChannelRow(ctx, ChannelNumberToText(channelAt(rs, p).number), channelAt(rs, p));
    return 0;
}

} // namespace vuvaruv::cli
