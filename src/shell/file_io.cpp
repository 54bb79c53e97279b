#include "shell/file_io.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vuvaruv {
namespace fs = std::filesystem;

namespace {

bool flushToDisk(const fs::path& p) {
#ifndef _WIN32
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    (void)p;
    return true;
#endif
}

class DiskFileStore final : public FileStore {
  public:
    FileStatus status(const fs::path& path) override {
        std::error_code ec;
        auto st = fs::status(path, ec);
        if (ec || st.type() == fs::file_type::not_found) return {};
        if (st.type() == fs::file_type::directory) return {FileKind::Folder, 0};
        if (st.type() != fs::file_type::regular) return {FileKind::Other, 0};
        auto size = fs::file_size(path, ec);
        if (ec) return {FileKind::Other, 0};
        return {FileKind::File, size};
    }

    std::optional<std::vector<uint8_t>> readPrefix(const fs::path& file,
                                                   std::size_t count) override {
        std::error_code ec;
        if (fs::is_directory(file, ec)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::vector<uint8_t> bytes;
        char buf[8192];
        while (bytes.size() < count) {
            std::size_t want = std::min(sizeof buf, count - bytes.size());
            in.read(buf, static_cast<std::streamsize>(want));
            std::streamsize got = in.gcount();
            bytes.insert(bytes.end(), buf, buf + got);
            if (static_cast<std::size_t>(got) < want) {
                if (in.bad()) return std::nullopt;
                break;
            }
        }
        return bytes;
    }

    bool writeWhole(const fs::path& file, std::span<const uint8_t> bytes) override {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) return false;
        }
        return flushToDisk(file);
    }

    bool rename(const fs::path& from, const fs::path& to) override {
        std::error_code ec;
        fs::rename(from, to, ec);
        return !ec;
    }

    bool remove(const fs::path& file) override {
        std::error_code ec;
        return fs::remove(file, ec) && !ec;
    }

    bool createFolders(const fs::path& folder) override {
        std::error_code ec;
        fs::create_directories(folder, ec);
        return !ec && fs::is_directory(folder, ec);
    }

    std::optional<fs::path> saveTarget(const fs::path& path) override {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        fs::path target = fs::canonical(path, ec);
        if (ec) return std::nullopt;
        return target;
    }

    void copyAccess(const fs::path& from, const fs::path& to) override {
        std::error_code ec;
        auto perms = fs::status(from, ec).permissions();
        if (!ec) fs::permissions(to, perms, ec);
    }

    std::optional<std::vector<std::string>> listFolder(const fs::path& folder) override {
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) return std::nullopt;
        std::vector<std::string> names;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) return std::nullopt;
            std::error_code typeError;
            if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
        }
        if (ec) return std::nullopt;
        return names;
    }
};

FileStore*& currentStore() {
    static FileStore* store = &diskFileStore();
    return store;
}

fs::path temporaryBeside(const fs::path& target, const char* kind) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%016llx.%s", static_cast<unsigned long long>(rng()),
                  kind);
    return target.parent_path() / (target.filename().string() + suffix);
}

} // namespace

FileStore& diskFileStore() {
    static DiskFileStore disk;
    return disk;
}

FileStore& fileStore() {
    return *currentStore();
}

FileStoreScope::FileStoreScope(FileStore& store) : previous_(currentStore()) {
    currentStore() = &store;
}

FileStoreScope::~FileStoreScope() {
    currentStore() = previous_;
}

std::optional<std::vector<uint8_t>> readFilePrefix(const fs::path& file, std::size_t count) {
    return fileStore().readPrefix(file, count);
}

std::optional<std::vector<uint8_t>> readFileBytes(const fs::path& file) {
    FileStore& store = fileStore();
    FileStatus before = store.status(file);
    if (before.kind != FileKind::File) return std::nullopt;
    auto bytes = store.readPrefix(file, static_cast<std::size_t>(-1));
    if (!bytes || bytes->size() < before.size) return std::nullopt;
    return bytes;
}

FileSetWrite::~FileSetWrite() {
    discardTemporaries();
}

void FileSetWrite::discardTemporaries() {
    FileStore& store = *store_;
    for (Entry& e : entries_) {
        if (!e.fresh.empty()) store.remove(e.fresh);
        if (!e.restore.empty()) store.remove(e.restore);
        e.fresh.clear();
        e.restore.clear();
    }
}

bool FileSetWrite::add(const fs::path& file, std::span<const uint8_t> bytes, bool keepTail) {
    if (file.empty()) return false;
    FileStore& store = *store_;
    // Save through a link into the file it points to, not over the link.
    auto target = store.saveTarget(file);
    if (!target) return false;
    FileStatus st = store.status(*target);
    if (st.kind == FileKind::Folder || st.kind == FileKind::Other) return false;

    Entry entry{*target, {}, {}, st.kind == FileKind::File, std::nullopt};
    std::vector<uint8_t> withTail;
    if (entry.existed && keepTail) {
        // An old file that cannot be read whole is never replaced by a file built from it.
        entry.old = readFileBytes(*target);
        if (!entry.old) return false;
        if (entry.old->size() > bytes.size()) {
            withTail.assign(bytes.begin(), bytes.end());
            withTail.insert(withTail.end(),
                            entry.old->begin() + static_cast<std::ptrdiff_t>(bytes.size()),
                            entry.old->end());
            bytes = withTail;
        }
    }
    fs::path fresh = temporaryBeside(*target, "tmp");
    if (!store.writeWhole(fresh, bytes)) {
        store.remove(fresh);
        return false;
    }
    if (entry.existed) store.copyAccess(*target, fresh);
    entry.fresh = fresh;
    entries_.push_back(std::move(entry));
    return true;
}

bool FileSetWrite::commit() {
    if (entries_.empty()) return false;
    FileStore& store = *store_;
    // Every file but the last gets a copy of its old bytes before anything is replaced, so
    // that a failure further on can put it back.
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.existed) continue;
        if (!e.old) e.old = readFileBytes(e.target);
        fs::path restore = temporaryBeside(e.target, "old");
        if (!e.old || !store.writeWhole(restore, *e.old)) {
            store.remove(restore);
            discardTemporaries();
            return false;
        }
        store.copyAccess(e.target, restore);
        e.restore = restore;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (store.rename(entries_[i].fresh, entries_[i].target)) {
            entries_[i].fresh.clear();
            continue;
        }
        for (std::size_t j = i; j-- > 0;) {
            Entry& e = entries_[j];
            if (!e.existed) {
                store.remove(e.target);
                continue;
            }
            // Should putting it back fail too, the copy of the old bytes stays on disk: it is
            // the only one left.
            store.rename(e.restore, e.target);
            e.restore.clear();
        }
        discardTemporaries();
        return false;
    }
    discardTemporaries();
    return true;
}

bool writeFileAtomically(const fs::path& file, std::span<const uint8_t> bytes, bool keepTail) {
    FileSetWrite w;
    return w.add(file, bytes, keepTail) && w.commit();
}

} // namespace vuvaruv
