/*
 * Builds port names, status texts and access advice from the numbers a SerialPort lists, and
 * stores the chosen port at start-up. Each port appears as "COM" plus its number, and
 * portNumberOfEntry turns such an entry back into the number. On POSIX, diagnosePortAccess
 * explains a failed open from the device's owner, group and mode bits. portAccessAdvice then fills
 * the placeholders of the matching text.
 */
#include "link/port_list.h"

#include "link/link_texts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vuvaruv::link {

PortListing ListPorts(SerialPort& port) {
    PortListing out;
    for (int n : port.listPorts())
        out.entries.push_back("COM" + std::to_string(n));
    // firstPort takes the number back out of its entry text; for example, "COM12" gives 12.
    if (!out.entries.empty()) out.firstPort = portNumberOfEntry(out.entries.front());
    return out;
}

bool PortExists(SerialPort& port, int number) {
    std::vector<int> ports = port.listPorts();
    return std::find(ports.begin(), ports.end(), number) != ports.end();
}

int FirstPort(SerialPort& port) {
    std::vector<int> ports = port.listPorts();
    return ports.empty() ? 0 : ports.front();
}

int portNumberOfEntry(const std::string& entry) {
    if (entry.size() < 4 || entry.compare(0, 3, "COM") != 0) return 0;
    // At most three digits, surrounding spaces removed.
    std::string digits = entry.substr(3);
    digits.erase(0, digits.find_first_not_of(' '));
    digits.erase(digits.find_last_not_of(' ') + 1);
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // "COM 12 " gives 12, while "COM1234", "COM12a" and "COM " (only spaces) give 0.
    if (digits.empty() || digits.size() > 3 || ec != std::errc() ||
        p != digits.data() + digits.size())
        return 0;
    return n;
}

StoredPortCheck CheckStoredPort(AppContext& ctx, SerialPort& port) {
    StoredPortCheck result = StoredPortCheck::Present;
    // 0 means nothing is stored. FirstPort gives 0 again when no port is published, so the value
    // stays 0 and the result is still Chosen.
    if (ctx.install.comPort == 0) {
        ctx.install.comPort = FirstPort(port);
        result = StoredPortCheck::Chosen;
    } else if (!PortExists(port, ctx.install.comPort)) {
        result = StoredPortCheck::Missing;
    }
    // The value is written in all three cases, so even a Missing port stays in the install
    // settings.
    writeInstallValue(ctx.paths, "comPort", std::to_string(ctx.install.comPort));
    return result;
}

std::string portPanelText(int number, int languageIndex) {
    return text(kPortPanel, languageIndex) + std::to_string(number);
}

std::string portPanelText(int number, bool missing, int languageIndex) {
    return portPanelText(number, languageIndex) +
           (missing ? text(kPortMissing, languageIndex) : std::string());
}

std::string portDisplayName(int number, const std::string& device) {
    std::string name = "COM" + std::to_string(number);
    if (device.empty() || device == name) return name;
    return name + " (" + device + ")";
}

std::string portDetailsText(const PortDescription& port) {
    std::vector<std::string> parts;
    if (!port.description.empty()) parts.push_back(port.description);
    // The manufacturer is skipped when it repeats the description.
    if (!port.manufacturer.empty() && port.manufacturer != port.description)
        parts.push_back(port.manufacturer);
    if (port.vendorId || port.productId) {
        char ids[16];
        // When only one id is known, the other prints as 0000; for example, vendor 0x0403 alone
        // gives "USB 0403:0000".
        std::snprintf(ids, sizeof ids, "%04x:%04x", port.vendorId.value_or(0),
                      port.productId.value_or(0));
        parts.push_back(std::string("USB ") + ids);
    }
    if (!port.stableName.empty()) {
        std::filesystem::path stable(port.stableName);
        // Shows the stable link's folder and file name; for example, /dev/serial/by-id/usb-X gives
        // "by-id usb-X".
        parts.push_back(stable.parent_path().filename().string() + " " +
                        stable.filename().string());
    }
    std::string line;
    for (const std::string& part : parts)
        line += (line.empty() ? "" : ", ") + part;
    return line;
}

std::string portDescriptionText(const PortDescription& port) {
    std::string details = portDetailsText(port);
    return portDisplayName(port.number, port.device) + (details.empty() ? "" : "  " + details);
}

PortAccess diagnosePortAccess(const std::string& device, unsigned userId,
                              const std::vector<unsigned>& groupIds) {
    PortAccess access;
#ifdef _WIN32
    (void)device;
    (void)userId;
    (void)groupIds;
#else
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) {
        access.problem = PortAccessProblem::NotConnected;
        return access;
    }
    constexpr mode_t kReadWrite = S_IRUSR | S_IWUSR;
    // User id 0 is always allowed. Otherwise only one class applies, checked in this order: owner,
    // then group, then others. So an owner whose bits lack read and write is refused even when the
    // other bits would allow access.
    bool allowed = userId == 0;
    if (!allowed && st.st_uid == userId)
        allowed = (st.st_mode & kReadWrite) == kReadWrite;
    else if (!allowed && std::find(groupIds.begin(), groupIds.end(), st.st_gid) != groupIds.end())
        allowed = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    else if (!allowed)
        allowed = (st.st_mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
    if (allowed) {
        // The user may open it, yet it did not open: another program holds it.
        access.problem = PortAccessProblem::InUse;
        return access;
    }
    access.problem = PortAccessProblem::NoPermission;
    // Uses the group's name when the system knows it, and otherwise its number as text.
    if (const group* g = ::getgrgid(st.st_gid))
        access.group = g->gr_name;
    else
        access.group = std::to_string(st.st_gid);
#endif
    return access;
}

PortAccess diagnosePortAccess(const std::string& device) {
#ifdef _WIN32
    return diagnosePortAccess(device, 0, {});
#else
    // The effective group is added first. The first getgroups call, with 0, asks only for the
    // count, and the second fills the list.
    std::vector<unsigned> groups{static_cast<unsigned>(::getegid())};
    int n = ::getgroups(0, nullptr);
    if (n > 0) {
        std::vector<gid_t> ids(static_cast<std::size_t>(n));
        n = ::getgroups(n, ids.data());
        for (int i = 0; i < n; ++i)
            groups.push_back(static_cast<unsigned>(ids[static_cast<std::size_t>(i)]));
    }
    return diagnosePortAccess(device, static_cast<unsigned>(::geteuid()), groups);
#endif
}

namespace {
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
} // namespace

std::string portAccessAdvice(const PortAccess& access, const std::string& portName,
                             const std::string& device, int languageIndex) {
    std::string advice;
    switch (access.problem) {
    case PortAccessProblem::None:
        return {};
    case PortAccessProblem::NotConnected:
        advice = text(kPortNotConnected, languageIndex);
        break;
    case PortAccessProblem::NoPermission:
        advice = text(kPortNoPermission, languageIndex);
        break;
    case PortAccessProblem::InUse:
        advice = text(kPortInUse, languageIndex);
        break;
    }
    replaceAll(advice, "%PORT%", portName);
    replaceAll(advice, "%DEVICE%", device);
    replaceAll(advice, "%GROUP%", access.group);
    return advice;
}

std::string portOpenAdvice(const std::string& device, const std::string& portName,
                           int languageIndex) {
    return portAccessAdvice(diagnosePortAccess(device), portName, device, languageIndex);
}

} // namespace vuvaruv::link
