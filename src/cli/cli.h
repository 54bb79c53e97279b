#pragma once
// The command-line tool: one function per command, sharing the core with the GUI.

#include "shell/app_context.h"

#include <string>
#include <vector>

namespace vuvaruv::cli {

// Prints every message to stderr; questions get the answer the command's options imply.
class TerminalMessages : public MessageSink {
  public:
    Answer show(const Message& m) override;
    // The answer to the next questions; plain messages are only printed.
    Answer questionAnswer = Answer::Cancel;
    int shown = 0;
};

struct Cli {
    AppContext ctx;
    TerminalMessages terminal;
    std::vector<std::string> args; // after the command name
    explicit Cli(const char* argv0);
};

// Takes "--name VALUE" from args; nullopt when absent. Sets `bad` when the value is missing.
std::optional<std::string> takeOption(std::vector<std::string>& args, const std::string& name,
                                      bool& bad);
bool takeFlag(std::vector<std::string>& args, const std::string& name);
int usageError(const std::string& usage);
int fail(const std::string& what);

int cmdNew(Cli& cli);
int cmdShow(Cli& cli);
int cmdEncode(Cli& cli);
int cmdDecode(Cli& cli);
int cmdRead(Cli& cli);
int cmdWrite(Cli& cli);
int cmdInfo(Cli& cli);
int cmdPorts(Cli& cli);
int cmdExportCsv(Cli& cli);
int cmdImportCsv(Cli& cli);
int cmdExportPdf(Cli& cli);
int cmdDiff(Cli& cli);

} // namespace vuvaruv::cli
