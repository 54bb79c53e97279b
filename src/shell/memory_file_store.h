#pragma once
// A file store held in memory, for tests and fuzz targets: no disk, and any step can be made
// to fail or to read short.

#include "shell/file_io.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace vuvaruv {

enum class FileStep { Read, Write, Rename, Remove, CreateFolders, List };
enum class FileFault { None, Fail, ShortRead };

class MemoryFileStore final : public FileStore {
  public:
    // Asked before every step that touches a file; a read told ShortRead gets half its bytes.
    std::function<FileFault(FileStep, const std::filesystem::path&)> fault;

    // Puts a file in place, with its folders.
    void put(const std::filesystem::path& file, std::span<const uint8_t> bytes);
    void put(const std::filesystem::path& file, const std::string& text);
    std::optional<std::vector<uint8_t>> get(const std::filesystem::path& file) const;
    // The paths of the files in the store.
    std::vector<std::string> fileNames() const;

    FileStatus status(const std::filesystem::path& path) override;
    std::optional<std::vector<uint8_t>> readPrefix(const std::filesystem::path& file,
                                                   std::size_t count) override;
    bool writeWhole(const std::filesystem::path& file, std::span<const uint8_t> bytes) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool remove(const std::filesystem::path& file) override;
    bool createFolders(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> saveTarget(const std::filesystem::path& path) override;
    void copyAccess(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::optional<std::vector<std::string>>
    listFolder(const std::filesystem::path& folder) override;

  private:
    std::map<std::string, std::vector<uint8_t>> files_;
    std::set<std::string> folders_;
    FileFault faultAt(FileStep step, const std::filesystem::path& path) const;
    bool folderExists(const std::filesystem::path& folder) const;
};

} // namespace vuvaruv
