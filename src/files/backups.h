#pragma once
// Automatic backups: every image read from a radio and every document written to one is kept
// in a folder of the user's, as the 4096-byte image and the document pair, named by date and
// time, model, band and the radio's serial number:
//   20261213-101502_VO8105_2_SN1234_read.img   (+ .dat, .NVD and, in factory test mode, .ted)
// The newest kKeptBackups are kept. All file access goes through the file store.

#include "shell/app_context.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuvaruv {

enum class BackupKind { Read, Info, Write };
// The word in the file name: "read", "info", "write".
const char* backupKindName(BackupKind kind);

// Local calendar time to the second.
struct BackupTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const BackupTime&) const = default;
};
BackupTime backupTimeNow();
// "2026-12-13 10:15:02"
std::string backupTimeText(const BackupTime& time);

// The radio a backup came from or went to.
struct BackupIdentity {
    std::string model;  // "VO8105"
    int band = 2;       // band index
    std::string serial; // empty when the radio answered none
};

// The document of a backup, as Save writes it.
struct BackupDocument {
    RadioSettings record;
    CompanionRecord companion;
    std::optional<TestValues> testValues; // factory test mode only
};
// The context's working document with its model stored into the record, as Save does.
BackupDocument backupDocumentOf(const AppContext& ctx);

// One backup in the folder, as its name tells it.
struct BackupEntry {
    std::string name; // the files' common name without extension
    BackupTime time;
    int sequence = 1; // 2, 3, ... for further backups in the same second
    BackupIdentity identity;
    BackupKind kind = BackupKind::Read;
    std::uintmax_t size = 0; // of its files together
    std::filesystem::path imagePath;
    std::filesystem::path documentPath; // the .dat
};

// The common name of a backup's files; the serial is made safe for any file system.
std::string backupName(const BackupTime& time, const BackupIdentity& identity, BackupKind kind,
                       int sequence = 1);
// The entry a file name of a backup's image ("....img") stands for; nullopt for any other
// file. Only the name is read: paths and size stay empty.
std::optional<BackupEntry> parseBackupFileName(std::string_view fileName);

struct BackupOutcome {
    bool ok = false;
    std::string name;               // the backup written
    std::filesystem::path failedAt; // the folder or file that could not be written
};

class BackupStore {
  public:
    static constexpr std::size_t kKeptBackups = 500;

    explicit BackupStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    // Writes the image and the document pair under a name no other backup has, then removes
    // the oldest backups beyond kKeptBackups. A backup that cannot be written whole leaves
    // nothing of itself behind and says where it failed; it never throws.
    BackupOutcome keep(BackupKind kind, std::span<const uint8_t> image,
                       const BackupDocument& document, const BackupIdentity& identity,
                       const BackupTime& time);

    // Newest first; files of other names are ignored. Empty when the folder does not exist
    // yet, nullopt when it cannot be read.
    std::optional<std::vector<BackupEntry>> list() const;

    // A backup by its name (with or without an extension) or by the path of one of its files.
    std::optional<BackupEntry> find(const std::string& nameOrPath) const;

  private:
    std::filesystem::path folder_;
    void removeOldest();
};

// $XDG_DATA_HOME/Vuvaruv/backups (~/.local/share/Vuvaruv/backups), %APPDATA%\Vuvaruv\backups on
// Windows, ~/Library/Application Support/Vuvaruv/backups on macOS: the window and the
// command-line tool keep and find the same backups.
std::filesystem::path userBackupFolder();

// The backup of a transfer that just ended well: the context's image and working document,
// the context's model and band (an information read: the band the radio reports) and, for a
// read or an information read, the serial number the radio holds.
BackupOutcome keepTransferBackup(const std::filesystem::path& folder, BackupKind kind,
                                 const AppContext& ctx);
// A write to one radio of a group: the same backup as a single write keeps, for the context
// that was written.
BackupOutcome keepWriteBackup(const std::filesystem::path& folder, const AppContext& ctx);

} // namespace vuvaruv
