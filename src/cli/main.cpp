// vuvaruv-cli: documents, images and radio transfers from the command line.
#include "cli/cli.h"
#include "vuvaruv_version.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace vuvaruv;
using namespace vuvaruv::cli;

namespace {

// name is compared exactly with the first argument; usage is one line of the help text; run gets a
// Cli holding the remaining arguments.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(Cli&);
};

// clang-format off
constexpr Command kCommands[] = {
    {"new",  "new OUT.dat [--band 0|1|2]   write a new document with its companion file", cmdNew},
    {"show", "show FILE.dat                print the model, band, VFO and channel table", cmdShow},
    {"encode", "encode FILE.dat OUT.img      write the 4096-byte memory image a write would send", cmdEncode},
    {"decode", "decode IN.img OUT.dat [--base BASE.dat]  a memory image read back into a document", cmdDecode},
    {"read",  "read --port PORT OUT.dat [--password TEXT] [--yes]  read a radio into a document", cmdRead},
    {"write", "write --port PORT [--port PORT ...] FILE.dat [--password TEXT] [--yes]  write a document to a radio, or to several at once", cmdWrite},
    {"info",  "info --port PORT             print the radio's embedded information", cmdInfo},
    {"ports", "ports                        list the serial ports by number (PORT: number or device path)", cmdPorts},
    {"export-csv", "export-csv FILE.dat OUT.csv   the channel table as CSV (OUT - : standard output)", cmdExportCsv},
    {"import-csv", "import-csv FILE.dat IN.csv OUT.dat [--merge] [--skip-bad]  channels from CSV into a new document", cmdImportCsv},
    {"export-pdf", "export-pdf FILE.dat OUT.pdf [--language en|zh]  the printed pages as PDF", cmdExportPdf},
    {"backups", "backups [--backups DIR]      list the backups kept of every read and write, newest first", cmdBackups},
    {"restore", "restore BACKUP OUT.dat [--yes] [--backups DIR]  a backup (name from the list, or its .img or .dat) as a document", cmdRestore},
    {"diff", "diff A.dat B.dat [--language en|zh]  what differs, one line per field (exit 0 same, 1 different, 2 error)", cmdDiff},
};
// clang-format on

int usage(FILE* to) {
    // Prints one line per entry of kCommands, in table order.
    std::fprintf(to, "usage: vuvaruv-cli COMMAND ...\n\ncommands:\n");
    for (const Command& c : kCommands)
        std::fprintf(to, "  %s\n", c.usage);
    // Exit 2 when the help is printed because of an error, 0 when it was asked for.
    return to == stderr ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // What the tool writes to standard output (a CSV file with its CR LF line ends, a table)
    // leaves it byte for byte, as everywhere else.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // With no command at all, the help goes to standard error and the exit status is 2.
    if (argc < 2) return usage(stderr);
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
        !std::strcmp(argv[1], "help"))
        return usage(stdout);
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("vuvaruv-cli %s\n", kVersionText);
        return 0;
    }
    // The first name that matches wins. The Cli is built from the program's own name and receives
    // everything after the command word. An unknown word prints a message and the help, and
    // returns 2.
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        Cli cli(argv[0]);
        cli.args.assign(argv + 2, argv + argc);
        return c.run(cli);
    }
    std::fprintf(stderr, "vuvaruv-cli: unknown command '%s'\n", argv[1]);
    return usage(stderr);
}
