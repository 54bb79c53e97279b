// backups, restore: the images and documents kept of every transfer with a radio.
#include "cli/cli.h"
#include "files/data_file.h"
#include "shell/file_io.h"

#include <cctype>
#include <cstdio>

namespace vuvaruv::cli {
namespace fs = std::filesystem;

namespace {

// The two texts are compared character by character after tolower, so upper and lower case letters
// match; texts of different lengths never match.
bool hasExtensionCaseless(const fs::path& path, std::string_view extension) {
    std::string ext = path.extension().string();
    if (ext.size() != extension.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i])) !=
            std::tolower(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

// The document of a backup: a file given by its path (the document of its image, or of any
// other of its files, lies beside it), else a backup in the folder by its name.
std::optional<fs::path> backupDocument(const BackupStore& store, const std::string& given) {
    // An existing file takes precedence over a backup name. A file that already has the data file
    // extension is the document itself; for any other file the extension is swapped, so
    // "x/img.bin" gives "x/img" with the data file extension. That derived path need not exist,
    // which cmdRestore checks.
    if (fileStore().status(given).kind == FileKind::File)
        return hasExtensionCaseless(given, kDataFileExtension)
                   ? fs::path(given)
                   : fs::path(given).replace_extension(kDataFileExtension);
    if (auto entry = store.find(given)) return entry->documentPath;
    return std::nullopt;
}

} // namespace

std::optional<fs::path> takeBackupFolder(std::vector<std::string>& args, bool& bad) {
    auto given = takeOption(args, "--backups", bad);
    // An empty value after --backups counts as bad usage.
    if (given && given->empty()) bad = true;
    return given ? std::optional<fs::path>(*given) : std::nullopt;
}

fs::path backupFolderOr(const std::optional<fs::path>& given) {
    return given ? *given : userBackupFolder();
}

void keepBackup(const fs::path& folder, BackupKind kind, const AppContext& ctx) {
    const BackupOutcome kept = keepTransferBackup(folder, kind, ctx);
    // The transfer itself went well: a backup that could not be kept is said, not failed.
    if (!kept.ok)
        std::fprintf(stderr, "vuvaruv-cli: no backup kept: cannot write %s\n",
                     kept.failedAt.string().c_str());
}

int cmdBackups(Cli& cli) {
    const char* use = "backups [--backups DIR]";
    bool bad = false;
    auto folder = takeBackupFolder(cli.args, bad);
    // Any argument left after --backups is taken is a usage error.
    if (bad || !cli.args.empty()) return usageError(use);
    BackupStore store(backupFolderOr(folder));
    auto entries = store.list();
    if (!entries) return fail("cannot read the backups folder " + store.folder().string());
    // Each backup prints one tab-separated line: time, model, band, the serial or "-" when it is
    // empty, the kind, the size and the document's file name.
    for (const BackupEntry& e : *entries)
        std::printf("%s\t%s\t%s\t%s\t%s\t%llu\t%s\n", backupTimeText(e.time).c_str(),
                    e.identity.model.c_str(), bandIndexToText(e.identity.band).c_str(),
                    e.identity.serial.empty() ? "-" : e.identity.serial.c_str(),
                    backupKindName(e.kind), static_cast<unsigned long long>(e.size),
                    e.documentPath.filename().string().c_str());
    return 0;
}

int cmdRestore(Cli& cli) {
    const char* use = "restore BACKUP OUT.dat [--yes] [--backups DIR]";
    bool bad = false;
    auto folder = takeBackupFolder(cli.args, bad);
    const bool yes = takeFlag(cli.args, "--yes");
    // Exactly two positional arguments must remain once the options are taken, whatever order they
    // came in.
    if (bad || cli.args.size() != 2) return usageError(use);
    const std::string& given = cli.args[0];
    const std::string out = withDataFileExtension(cli.args[1]);

    BackupStore store(backupFolderOr(folder));
    auto document = backupDocument(store, given);
    if (!document) return fail("no such backup: " + given);
    if (fileStore().status(*document).kind != FileKind::File)
        return fail("the backup has no document: " + document->string());
    // Without --yes, the command refuses when either the output path or its companion path is
    // anything other than missing.
    if (!yes && (fileStore().status(out).kind != FileKind::Missing ||
                 fileStore().status(companionPathFor(out)).kind != FileKind::Missing))
        return fail(out + " exists; --yes overwrites it");
    // resetToDefaults runs before the backup's document is opened, as it does in cmdShow.
    resetToDefaults(cli.ctx);
    if (!openDocument(cli.ctx, document->string()))
        return fail("could not open " + document->string());
    // The backup is restored by opening its document and writing it out to the new path, not by
    // copying the files byte for byte.
    if (!writeDocument(cli.ctx, out)) return fail("could not write " + out);
    return 0;
}

} // namespace vuvaruv::cli
