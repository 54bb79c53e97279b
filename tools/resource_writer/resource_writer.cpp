// Writes dec.tbl and Init/VO8105_<band>.dat (with companions) into the given folder.
#include "files/data_file.h"
#include "model/defaults.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace vuvaruv;
namespace fs = std::filesystem;

namespace {

// The 83 standard DCS codes in ascending octal order. Codes above 377 octal do not fit a
// byte; the table keeps their value minus 256 and the reader adds the ninth bit back.
constexpr int kDcsOctal[83] = {
    023,  025,  026,  031,  032,  043,  047,  051,  054,  065,  071,  072,  073,  074,
    0114, 0115, 0116, 0125, 0131, 0132, 0134, 0143, 0152, 0155, 0156, 0162, 0165, 0172,
    0174, 0205, 0223, 0226, 0243, 0244, 0245, 0251, 0261, 0263, 0265, 0271, 0306, 0311,
    0315, 0331, 0343, 0346, 0351, 0364, 0365, 0371, 0411, 0412, 0413, 0423, 0431, 0432,
    0445, 0464, 0465, 0466, 0503, 0506, 0516, 0532, 0546, 0565, 0606, 0612, 0624, 0627,
    0631, 0632, 0654, 0662, 0664, 0703, 0712, 0723, 0731, 0732, 0734, 0743, 0754};

bool writeDcsTable(const fs::path& file) {
    std::vector<char> bytes(107, 0);
    for (int i = 0; i < 83; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(kDcsOctal[i] & 0xFF);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

struct SampleChannel {
    double rxMHz;
    double txMHz;
    const char* decode;
    const char* encode;
    int txPower;
    int spacing;
};

// A handful of channels per band so that a new document shows data: simplex channels,
// a repeater pair with CTCSS, a DCS channel, a narrow low-power channel.
constexpr SampleChannel kSamples[3][5] = {
    {{146.520, 146.520, "FFFF", "FFFF", 1, 1},
     {145.250, 144.650, "0108", "0108", 1, 1},
     {151.625, 151.625, "020A", "020A", 0, 0},
     {156.800, 156.800, "FFFF", "FFFF", 1, 1},
     {162.550, 162.550, "FFFF", "FFFF", 1, 1}},
    {{223.500, 223.500, "FFFF", "FFFF", 1, 1},
     {224.340, 222.740, "010C", "010C", 1, 1},
     {220.100, 220.100, "0214", "0214", 0, 0},
     {245.000, 245.000, "FFFF", "FFFF", 1, 1},
     {250.500, 250.500, "0103", "0103", 1, 0}},
    {{446.00625, 446.00625, "FFFF", "FFFF", 0, 0},
     {446.01875, 446.01875, "0108", "0108", 0, 0},
     {442.100, 447.100, "010D", "010D", 1, 1},
     {462.5625, 462.5625, "0218", "0218", 1, 0},
     {450.125, 450.125, "FFFF", "FFFF", 1, 1}},
};

bool writeDefaultFile(const fs::path& folder, int band) {
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(folder / "no-such-folder"); // built-in defaults only
    ctx.model.setBandIndex(band);
    resetToDefaults(ctx);
    RadioSettings& rs = ctx.doc.working;
    int number = 1;
    for (const SampleChannel& s : kSamples[band]) {
        int p = appendChannel(rs, number, frequencyToStoredText(s.rxMHz),
                              frequencyToStoredText(s.txMHz));
        ChannelEntry& ce = channelAt(rs, p);
        ce.decodeTone = s.decode;
        ce.encodeTone = s.encode;
        ce.txPower = static_cast<int16_t>(s.txPower);
        ce.channelSpacing = static_cast<int16_t>(s.spacing);
        ce.txDefaulted = s.rxMHz == s.txMHz ? 1 : 0;
        ++number;
    }
    fs::path file =
        folder / "Init" / (std::string(kModelName) + "_" + std::to_string(band) + ".dat");
    return writeDocument(ctx, file.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vuvaruv-resource-writer PROGRAM_FOLDER\n");
        return 2;
    }
    fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder / "Init", ec);
    bool ok = writeDcsTable(folder / "dec.tbl");
    for (int band = 0; band < 3; ++band)
        ok = writeDefaultFile(folder, band) && ok;
    if (!ok) {
        std::fprintf(stderr, "vuvaruv-resource-writer: could not write into %s\n",
                     folder.string().c_str());
        return 1;
    }
    return 0;
}
