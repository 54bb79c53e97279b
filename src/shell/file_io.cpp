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

std::optional<std::vector<uint8_t>> readFilePrefix(const fs::path& file, std::size_t count) {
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

std::optional<std::vector<uint8_t>> readFileBytes(const fs::path& file) {
    return readFilePrefix(file, static_cast<std::size_t>(-1));
}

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

fs::path temporaryBeside(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
    return target.parent_path() / (target.filename().string() + suffix);
}

} // namespace

AtomicFileWrite::~AtomicFileWrite() {
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(temporary_, ec);
    }
}

bool AtomicFileWrite::prepare(const fs::path& file, std::span<const uint8_t> bytes, bool keepTail) {
    std::error_code ec;
    // Save through a link into the file it points to, not over the link.
    fs::path target = file;
    if (fs::is_symlink(file, ec)) {
        target = fs::canonical(file, ec);
        if (ec) return false;
    }
    if (fs::is_directory(target, ec)) return false;

    std::vector<uint8_t> content(bytes.begin(), bytes.end());
    bool existed = fs::exists(target, ec);
    if (existed && keepTail) {
        auto old = readFileBytes(target);
        if (!old) return false;
        if (old->size() > content.size())
            content.insert(content.end(),
                           old->begin() + static_cast<std::ptrdiff_t>(content.size()), old->end());
    }

    fs::path tmp = temporaryBeside(target);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    if (!flushToDisk(tmp)) {
        fs::remove(tmp, ec);
        return false;
    }
    if (existed) {
        auto perms = fs::status(target, ec).permissions();
        if (!ec) fs::permissions(tmp, perms, ec);
    }
    target_ = target;
    temporary_ = tmp;
    return true;
}

bool AtomicFileWrite::commit() {
    if (temporary_.empty()) return false;
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) return false;
    temporary_.clear();
    return true;
}

bool writeFileAtomically(const fs::path& file, std::span<const uint8_t> bytes, bool keepTail) {
    AtomicFileWrite w;
    return w.prepare(file, bytes, keepTail) && w.commit();
}

} // namespace vuvaruv
