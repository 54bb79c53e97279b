#include "shell/file_io.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string_view>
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

    void flushFolder(const fs::path& folder) override {
#ifndef _WIN32
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
#else
        (void)folder;
#endif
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

// The kinds of temporary file a set of files leaves beside its targets.
constexpr const char* kFreshKind = "tmp";
constexpr const char* kRestoreKind = "old";
constexpr const char* kMarkerKind = "set";
constexpr std::size_t kSuffixDigits = 16;

fs::path temporaryBeside(const fs::path& target, const char* kind) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%016llx.%s", static_cast<unsigned long long>(rng()),
                  kind);
    return target.parent_path() / (target.filename().string() + suffix);
}

// The kind of a file name temporaryBeside made for a target named `base`; nullopt for any
// other name.
std::optional<std::string_view> temporaryKind(std::string_view name, std::string_view base) {
    const std::size_t kindLength = 3;
    if (name.size() != base.size() + 1 + kSuffixDigits + 1 + kindLength) return std::nullopt;
    if (name.substr(0, base.size()) != base || name[base.size()] != '.') return std::nullopt;
    std::string_view digits = name.substr(base.size() + 1, kSuffixDigits);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    if (name[base.size() + 1 + kSuffixDigits] != '.') return std::nullopt;
    std::string_view kind = name.substr(name.size() - kindLength);
    if (kind != kFreshKind && kind != kRestoreKind && kind != kMarkerKind) return std::nullopt;
    return kind;
}

// The marker's text: a first line, the number of files, then for each file its temporary,
// its copy of the old bytes (empty when none) and its target, each as its length in bytes on
// a line followed by the UTF-8 path and a line end, and a last line. A marker cut short by a
// crash lacks the last line and is known as torn.
constexpr std::string_view kMarkerFirstLine = "vuvaruv file set 1\n";
constexpr std::string_view kMarkerLastLine = "end\n";

std::string utf8Path(const fs::path& p) {
    std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

fs::path pathFromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

struct MarkedFile {
    fs::path fresh;
    fs::path restore;
    fs::path target;
};

std::string markerText(const std::vector<MarkedFile>& files) {
    std::string text(kMarkerFirstLine);
    text += std::to_string(files.size()) + "\n";
    for (const MarkedFile& f : files)
        for (const fs::path* p : {&f.fresh, &f.restore, &f.target}) {
            std::string utf8 = utf8Path(*p);
            text += std::to_string(utf8.size()) + "\n" + utf8 + "\n";
        }
    text += kMarkerLastLine;
    return text;
}

// Reads the marker's text; nullopt for a torn or foreign one.
std::optional<std::vector<MarkedFile>> parseMarker(std::string_view text) {
    if (!text.starts_with(kMarkerFirstLine)) return std::nullopt;
    text.remove_prefix(kMarkerFirstLine.size());
    auto number = [&]() -> std::optional<std::size_t> {
        std::size_t end = text.find('\n');
        if (end == 0 || end == std::string_view::npos || end > 9) return std::nullopt;
        std::size_t value = 0;
        for (char c : text.substr(0, end)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::size_t>(c - '0');
        }
        text.remove_prefix(end + 1);
        return value;
    };
    auto path = [&]() -> std::optional<fs::path> {
        auto length = number();
        if (!length || text.size() < *length + 1 || text[*length] != '\n') return std::nullopt;
        fs::path p = pathFromUtf8(text.substr(0, *length));
        text.remove_prefix(*length + 1);
        return p;
    };
    auto count = number();
    if (!count) return std::nullopt;
    std::vector<MarkedFile> files;
    for (std::size_t i = 0; i < *count; ++i) {
        auto fresh = path();
        auto restore = fresh ? path() : std::nullopt;
        auto target = restore ? path() : std::nullopt;
        if (!target) return std::nullopt;
        files.push_back({*fresh, *restore, *target});
    }
    if (text != kMarkerLastLine) return std::nullopt;
    return files;
}

// Files beside the marker go into it by name alone, so that it still reads right when the
// folder was moved or is reached by another path after the crash; others by their full path.
fs::path nameInMarker(const fs::path& file, const fs::path& markerFolder) {
    if (file.empty() || file.parent_path() == markerFolder) return file.filename();
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    return ec ? file : full;
}

fs::path pathFromMarker(const fs::path& named, const fs::path& markerFolder) {
    return named.empty() || named.is_absolute() ? named : markerFolder / named;
}

bool exists(FileStore& store, const fs::path& p) {
    return store.status(p).kind != FileKind::Missing;
}

// Whether the set had replaced this file when it stopped. A temporary leaves only by being
// renamed over its target while the marker exists; a file put back after a later failure
// loses its copy of the old bytes the same way, and a new file put back is removed again.
bool replacedBySet(FileStore& store, const MarkedFile& f) {
    if (exists(store, f.fresh)) return false;
    return f.restore.empty() ? exists(store, f.target) : exists(store, f.restore);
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
    // The marker goes first: once temporaries start to disappear it would tell a wrong story.
    // Should it stay, so do they, for the next open or save of the files to clear up.
    if (!marker_.empty()) {
        if (!store.remove(marker_)) return;
        flushFolders();
    }
    marker_.clear();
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
    if (!writeMarker()) {
        discardTemporaries();
        return false;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (store.rename(entries_[i].fresh, entries_[i].target)) {
            entries_[i].fresh.clear();
            if (i + 1 == entries_.size() && !marker_.empty()) flushFolders();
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

bool FileSetWrite::writeMarker() {
    // A single rename replaces a lone file in one step: nothing to tell after a crash.
    if (entries_.size() < 2) return true;
    marker_ = temporaryBeside(entries_.front().target, kMarkerKind);
    const fs::path folder = marker_.parent_path();
    std::vector<MarkedFile> files;
    for (const Entry& e : entries_)
        files.push_back({nameInMarker(e.fresh, folder), nameInMarker(e.restore, folder),
                         nameInMarker(e.target, folder)});
    std::string text = markerText(files);
    if (!store_->writeWhole(marker_,
                            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        return false;
    flushFolders();
    return true;
}

void FileSetWrite::flushFolders() {
    std::set<fs::path> folders;
    for (const Entry& e : entries_)
        folders.insert(e.target.parent_path());
    for (const fs::path& folder : folders)
        store_->flushFolder(folder);
}

std::vector<fs::path> clearInterruptedSaves(std::span<const fs::path> files) {
    FileStore& store = fileStore();
    std::set<fs::path> markers;
    std::set<fs::path> others;
    for (const fs::path& file : files) {
        fs::path target = store.saveTarget(file).value_or(file);
        std::string base = target.filename().string();
        if (base.empty()) continue;
        fs::path folder = target.parent_path();
        auto names = store.listFolder(folder.empty() ? fs::path(".") : folder);
        if (!names) continue;
        for (const std::string& name : *names) {
            auto kind = temporaryKind(name, base);
            if (!kind) continue;
            (*kind == kMarkerKind ? markers : others).insert(folder / name);
        }
    }
    std::vector<fs::path> leftOld;
    for (const fs::path& marker : markers) {
        auto bytes = readFileBytes(marker);
        auto marked = bytes ? parseMarker(std::string_view(
                                  reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                            : std::nullopt;
        // A torn marker was being written when the save stopped, before anything was replaced.
        if (!marked) continue;
        const fs::path folder = marker.parent_path();
        std::vector<fs::path> old;
        for (const MarkedFile& named : *marked) {
            MarkedFile f{pathFromMarker(named.fresh, folder), pathFromMarker(named.restore, folder),
                         pathFromMarker(named.target, folder)};
            if (!replacedBySet(store, f)) old.push_back(f.target);
        }
        if (old.empty() || old.size() == marked->size()) continue;
        for (const fs::path& p : old)
            if (std::find(leftOld.begin(), leftOld.end(), p) == leftOld.end()) leftOld.push_back(p);
    }
    // Markers before the files they describe, as a set discards its own.
    for (const fs::path& marker : markers)
        store.remove(marker);
    for (const fs::path& other : others)
        store.remove(other);
    return leftOld;
}

bool writeFileAtomically(const fs::path& file, std::span<const uint8_t> bytes, bool keepTail) {
    FileSetWrite w;
    return w.add(file, bytes, keepTail) && w.commit();
}

} // namespace vuvaruv
