#pragma once
// Whole-file reads and crash-safe whole-file writes, all through one replaceable file store:
// the program uses the disk, tests and fuzz targets a store in memory that can fail any step.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vuvaruv {

enum class FileKind { Missing, File, Folder, Other };

struct FileStatus {
    FileKind kind = FileKind::Missing;
    std::uintmax_t size = 0; // for a file
};

// The few file operations every read and save of the program is built from.
class FileStore {
  public:
    virtual ~FileStore() = default;
    virtual FileStatus status(const std::filesystem::path& path) = 0;
    // The first `count` bytes (fewer if the file is shorter); nullopt when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> readPrefix(const std::filesystem::path& file,
                                                           std::size_t count) = 0;
    // Creates (or truncates) the file with these bytes, flushed to the medium.
    virtual bool writeWhole(const std::filesystem::path& file, std::span<const uint8_t> bytes) = 0;
    // Replaces `to` in one step.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool remove(const std::filesystem::path& file) = 0;
    virtual bool createFolders(const std::filesystem::path& folder) = 0;
    // The file a save through `path` replaces: the end of a chain of links, else the path.
    virtual std::optional<std::filesystem::path> saveTarget(const std::filesystem::path& path) = 0;
    // Gives `to` the access rights of `from`, so a saved file keeps them; best effort.
    virtual void copyAccess(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // The names of the files directly in `folder` (no folders), in no set order; nullopt when
    // the folder cannot be read.
    virtual std::optional<std::vector<std::string>>
    listFolder(const std::filesystem::path& folder) = 0;
    // Makes the folder's names as they are now reach the medium, so that a power cut cannot
    // keep a later rename or removal in it and lose an earlier one; best effort.
    virtual void flushFolder(const std::filesystem::path& folder) { (void)folder; }
};

// The store every file function below uses: the disk unless a FileStoreScope is active.
FileStore& fileStore();
FileStore& diskFileStore();

// Makes `store` the current file store while the scope lives (tests and fuzz targets).
class FileStoreScope {
  public:
    explicit FileStoreScope(FileStore& store);
    ~FileStoreScope();
    FileStoreScope(const FileStoreScope&) = delete;
    FileStoreScope& operator=(const FileStoreScope&) = delete;

  private:
    FileStore* previous_;
};

// The file's bytes, or nullopt when it cannot be opened or read, or when fewer bytes arrive
// than the file holds (a short read is a failed read).
std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file);
// The first `count` bytes (fewer if the file is shorter), or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> readFilePrefix(const std::filesystem::path& file,
                                                   std::size_t count);

// Writes `bytes` as the start of the file through a temporary file in the same folder that
// is renamed over the target, so the target is either the old file or the new one, never a
// mix. With keepTail, bytes of an existing longer file beyond `bytes` are carried over, which
// gives the same result as overwriting the start of the file in place; an existing file that
// cannot be read whole is then left alone and the write fails.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         bool keepTail = false);

// Several files replaced together: after commit() either every file holds its new bytes, or
// every file is as it was (a file that did not exist is removed again). add() writes the new
// bytes to a temporary file beside the target; nothing is replaced before commit(). Prepared
// temporary files that are never committed are removed.
//
// A crash or a power cut cannot be rolled back, so the files a set leaves on disk tell what
// it had done (NAME stands for the target's file name, HEX for 16 hexadecimal digits):
//   NAME.HEX.tmp  the new bytes, until renamed over the target;
//   NAME.HEX.old  a copy of the old bytes, kept until the set is done or put back;
//   NAME.HEX.set  beside the first target while the targets are being replaced: it lists
//                 each file's temporary, copy and target, so that clearInterruptedSaves can
//                 tell a set that replaced some of its files and not the others.
// The folders are flushed once the marker is written, after the last rename and once the
// marker is removed, so that after a power cut too the files on the medium tell the truth.
class FileSetWrite {
  public:
    FileSetWrite() = default;
    ~FileSetWrite();
    FileSetWrite(const FileSetWrite&) = delete;
    FileSetWrite& operator=(const FileSetWrite&) = delete;

    bool add(const std::filesystem::path& file, std::span<const uint8_t> bytes,
             bool keepTail = false);
    bool commit();

  private:
    struct Entry {
        std::filesystem::path target;
        std::filesystem::path fresh;   // the new bytes, renamed over the target
        std::filesystem::path restore; // the old bytes, to put back after a later failure
        bool existed = false;
        std::optional<std::vector<uint8_t>> old;
    };
    // The store the set was started in, kept to the end even if another becomes current.
    FileStore* store_ = &fileStore();
    std::vector<Entry> entries_;
    std::filesystem::path marker_; // NAME.HEX.set while the targets are being replaced
    bool writeMarker();
    void flushFolders();
    void discardTemporaries();
};

// Before a document's files are opened or saved again: removes the temporary files (the
// three kinds above, matched exactly, never any other file) that saves of `files` left beside
// them when a crash or a power cut stopped them. Returns the targets that such a save left
// holding their old bytes while it had already replaced other files of its set, in the order
// found; empty when every interrupted save replaced all of its files or none.
std::vector<std::filesystem::path>
clearInterruptedSaves(std::span<const std::filesystem::path> files);

} // namespace vuvaruv
