#include "link/port_registry.h"

#include "shell/program_paths.h"

#include <charconv>

namespace vuvaruv::link {
namespace fs = std::filesystem;

namespace {
bool sameDevice(const fs::path& target, const std::string& device) {
    if (target == fs::path(device)) return true;
    std::error_code ec;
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

void PortRegistry::assignNumbers(const std::vector<std::string>& devices) {
    for (const std::string& d : devices)
        if (!numberOf(d)) registerDevice(d);
}

std::vector<PublishedPort> PortRegistry::published() const {
    std::vector<PublishedPort> out;
    std::error_code ec;
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        if (!linkExists(n)) continue;
        fs::path target = fs::read_symlink(linkPath(n), ec);
        if (ec || !fs::exists(linkPath(n), ec)) continue;
        out.push_back({n, target.string()});
    }
    return out;
}

std::optional<std::string> PortRegistry::device(int number) const {
    for (const PublishedPort& p : published())
        if (p.number == number) return p.device;
    return std::nullopt;
}

} // namespace vuvaruv::link
