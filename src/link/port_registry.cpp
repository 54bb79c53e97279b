/*
 * Keeps numbered symbolic links com1, com2 and so on in a folder, each pointing at a serial
 * device, so a device keeps its number across runs. Numbers run from 1 to kMaxPortNumber and are
 * found by testing each link in turn. assignNumbers prefers a stable by-id or by-path name under
 * deviceRoot_ as the link target, so the number follows the adapter rather than the device node.
 * published lists only links whose target exists, together with the resolved node.
 */
#include "link/port_registry.h"

#include "shell/program_paths.h"

#include <charconv>

namespace vuvaruv::link {
namespace fs = std::filesystem;

namespace {
bool sameDevice(const fs::path& target, const std::string& device) {
    if (target == fs::path(device)) return true;
    std::error_code ec;
    // Compares the target and the device first as paths, then as the same file; the error code
    // turns a missing file into a plain false.
    return fs::equivalent(target, device, ec);
}
} // namespace

fs::path PortRegistry::defaultFolder() {
    return userConfigDir() / "ports";
}

fs::path PortRegistry::linkPath(int number) const {
    return folder_ / ("com" + std::to_string(number));
}

bool PortRegistry::linkExists(int number) const {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(linkPath(number), ec));
}

int PortRegistry::lowestFree() const {
    for (int n = 1; n <= kMaxPortNumber; ++n)
        if (!linkExists(n)) return n;
    return 0;
}

int PortRegistry::numberFromName(const std::string& name) {
    // Accepts "com" plus one to three digits with no leading zero; for example, "com7" gives 7,
    // while "com07" and "com0" give 0.
    if (name.size() < 4 || name.size() > 6 || name.compare(0, 3, "com") != 0) return 0;
    int n = 0;
    auto [p, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
    if (ec != std::errc() || p != name.data() + name.size() || n < 1 || n > kMaxPortNumber ||
        name[3] == '0')
        return 0;
    return n;
}

int PortRegistry::numberOf(const std::string& device) const {
    std::error_code ec;
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        if (!linkExists(n)) continue;
        fs::path target = fs::read_symlink(linkPath(n), ec);
        if (!ec && sameDevice(target, device)) return n;
    }
    return 0;
}

int PortRegistry::registerDevice(const std::string& device, int number) {
    // A device that is already linked keeps its number when no number or that same number is asked
    // for. Asking for a different number creates a second link.
    if (int existing = numberOf(device); existing && (number == 0 || existing == number))
        return existing;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (number == 0) number = lowestFree();
    if (number < 1 || number > kMaxPortNumber) return 0;
    fs::path link = linkPath(number);
    if (linkExists(number)) {
        // A number given on purpose takes over a link whose device is gone.
        if (fs::exists(link, ec)) return 0;
        fs::remove(link, ec);
    }
    fs::create_symlink(device, link, ec);
    return ec ? 0 : number;
}

bool PortRegistry::unregisterNumber(int number) {
    std::error_code ec;
    return linkExists(number) && fs::remove(linkPath(number), ec);
}

std::string PortRegistry::stableName(const std::string& device) const {
    std::error_code ec;
    // by-id is searched before by-path, and the first folder with a match decides.
    for (const char* kind : {"by-id", "by-path"}) {
        fs::path dir = deviceRoot_ / "serial" / kind;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
            if (sameDevice(e.path(), device)) names.push_back(e.path());
        // Several names for one device (an adapter with two interfaces): the first by name.
        if (!names.empty()) return std::min_element(names.begin(), names.end())->string();
    }
    return {};
}

void PortRegistry::assignNumbers(const std::vector<std::string>& devices) {
    std::error_code ec;
    for (const std::string& d : devices) {
        std::string stable = stableName(d);
        const std::string& key = stable.empty() ? d : stable;
        int n = numberOf(key);
        if (!n) {
            registerDevice(key);
            continue;
        }
        // A link made to the bare node follows the adapter from now on.
        fs::path link = linkPath(n);
        // The link is rewritten only when it does not already point at the stable name, so
        // repeated runs leave links untouched.
        if (!stable.empty() && fs::read_symlink(link, ec) != fs::path(stable)) {
            fs::remove(link, ec);
            fs::create_symlink(stable, link, ec);
        }
    }
}

std::vector<PublishedPort> PortRegistry::published() const {
    std::vector<PublishedPort> out;
    std::error_code ec;
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        if (!linkExists(n)) continue;
        fs::path target = fs::read_symlink(linkPath(n), ec);
        // exists follows the link, so a link to an unplugged device is skipped here but stays on
        // disk.
        if (ec || !fs::exists(linkPath(n), ec)) continue;
        fs::path node = fs::canonical(linkPath(n), ec);
        // When the path cannot be resolved, the stored target is reported as the device node.
        out.push_back({n, target.string(), ec ? target.string() : node.string()});
    }
    return out;
}

std::optional<std::string> PortRegistry::device(int number) const {
    for (const PublishedPort& p : published())
        if (p.number == number) return p.device;
    return std::nullopt;
}

} // namespace vuvaruv::link
