#pragma once
// The command-line tool: one function per command, sharing the core with the GUI.

#include "files/backups.h"
#include "shell/app_context.h"

#include <filesystem>
#include <optional>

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
int cmdBackups(Cli& cli);
int cmdRestore(Cli& cli);

// Takes "--backups DIR" from args: the folder backups are kept in and found in.
std::optional<std::filesystem::path> takeBackupFolder(std::vector<std::string>& args, bool& bad);
// The folder given, else the user's backups folder.
std::filesystem::path backupFolderOr(const std::optional<std::filesystem::path>& given);
// The backup of a transfer that went well; one that cannot be kept is one line on stderr and
// does not fail the command.
void keepBackup(const std::filesystem::path& folder, BackupKind kind, const AppContext& ctx);
int cmdDiff(Cli& cli);

} // namespace vuvaruv::cli
