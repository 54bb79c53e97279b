/*
 * Keeps files as byte vectors in a map and folders as a set, both keyed by the path string keyOf
 * makes, so paths with "//" or "." parts meet their plain spelling. Each FileStore step that
 * reads, writes, renames, removes, creates folders or lists first asks the fault callback, while
 * status, put and get never do. A folder exists only when created, implied by put, or when it is
 * empty, "." or "/".
 */
#include "shell/memory_file_store.h"

namespace vuvaruv {
namespace fs = std::filesystem;

namespace {

// Paths name a file however they are spelt ("/a//b/./c" is "/a/b/c"); normalising only the
// paths that need it keeps the store fast enough for fuzzing.
std::string keyOf(const fs::path& p) {
#ifdef _WIN32
    std::string key = p.generic_string();
#else
    std::string key = p.native();
#endif
    // Any "//", "/." or leading "./" sends the path through lexically_normal, so "a//b/./c"
    // becomes "a/b/c"; "/." also catches names like "/.x", which normalise to themselves.
    if (key.find("//") != std::string::npos || key.find("/.") != std::string::npos ||
        key.starts_with("./"))
        return p.lexically_normal().generic_string();
    return key;
}

} // namespace

FileFault MemoryFileStore::faultAt(FileStep step, const fs::path& path) const {
    return fault ? fault(step, path) : FileFault::None;
}

bool MemoryFileStore::folderExists(const fs::path& folder) const {
    std::string key = keyOf(folder);
    return key.empty() || key == "." || key == "/" || folders_.count(key) != 0;
}

void MemoryFileStore::put(const fs::path& file, std::span<const uint8_t> bytes) {
    // Each ancestor folder is registered, stopping at an empty path or the root, whose parent is
    // itself.
    for (fs::path f = file.parent_path(); !f.empty() && f != f.parent_path(); f = f.parent_path())
        folders_.insert(keyOf(f));
    files_[keyOf(file)].assign(bytes.begin(), bytes.end());
}

void MemoryFileStore::put(const fs::path& file, const std::string& text) {
    put(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> MemoryFileStore::get(const fs::path& file) const {
    auto it = files_.find(keyOf(file));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryFileStore::fileNames() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_)
        names.push_back(name);
    return names;
}

FileStatus MemoryFileStore::status(const fs::path& path) {
    auto it = files_.find(keyOf(path));
    // A file wins over a folder of the same key; neither gives the default, Missing with size 0.
    if (it != files_.end()) return {FileKind::File, it->second.size()};
    if (folderExists(path)) return {FileKind::Folder, 0};
    return {};
}

std::optional<std::vector<uint8_t>> MemoryFileStore::readPrefix(const fs::path& file,
                                                                std::size_t count) {
    FileFault f = faultAt(FileStep::Read, file);
    if (f == FileFault::Fail) return std::nullopt;
    auto it = files_.find(keyOf(file));
    if (it == files_.end()) return std::nullopt;
    std::size_t n = std::min(count, it->second.size());
    // ShortRead halves the length after the count is applied: a 10-byte file read with count 100
    // returns 5 bytes.
    if (f == FileFault::ShortRead) n /= 2;
    return std::vector<uint8_t>(it->second.begin(),
                                it->second.begin() + static_cast<std::ptrdiff_t>(n));
}

bool MemoryFileStore::writeWhole(const fs::path& file, std::span<const uint8_t> bytes) {
    // Any fault, ShortRead included, fails a write, as do a missing parent folder and a folder by
    // that name.
    if (faultAt(FileStep::Write, file) != FileFault::None) return false;
    if (!folderExists(file.parent_path()) || folders_.count(keyOf(file))) return false;
    files_[keyOf(file)].assign(bytes.begin(), bytes.end());
    return true;
}

bool MemoryFileStore::rename(const fs::path& from, const fs::path& to) {
    // The fault is asked about the destination; an existing file at `to` is replaced.
    if (faultAt(FileStep::Rename, to) != FileFault::None) return false;
    auto it = files_.find(keyOf(from));
    if (it == files_.end() || !folderExists(to.parent_path()) || folders_.count(keyOf(to)))
        return false;
    std::vector<uint8_t> bytes = std::move(it->second);
    files_.erase(it);
    files_[keyOf(to)] = std::move(bytes);
    return true;
}

bool MemoryFileStore::remove(const fs::path& file) {
    if (faultAt(FileStep::Remove, file) != FileFault::None) return false;
    return files_.erase(keyOf(file)) != 0;
}

bool MemoryFileStore::createFolders(const fs::path& folder) {
    if (faultAt(FileStep::CreateFolders, folder) != FileFault::None) return false;
    // Walks from the folder up to the root and fails when any level is already a file.
    for (fs::path f = folder; !f.empty() && f != f.parent_path(); f = f.parent_path()) {
        if (files_.count(keyOf(f))) return false;
        folders_.insert(keyOf(f));
    }
    return true;
}

std::optional<fs::path> MemoryFileStore::saveTarget(const fs::path& path) {
    return path;
}

void MemoryFileStore::copyAccess(const fs::path&, const fs::path&) {}

std::optional<std::vector<std::string>> MemoryFileStore::listFolder(const fs::path& folder) {
    if (faultAt(FileStep::List, folder) != FileFault::None || !folderExists(folder))
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& [key, bytes] : files_) {
        fs::path file(key);
        // Every file is scanned and its parent compared after keyOf, so only files directly in the
        // folder are named, never subfolders.
        if (keyOf(file.parent_path()) == keyOf(folder)) names.push_back(file.filename().string());
    }
    return names;
}

} // namespace vuvaruv
