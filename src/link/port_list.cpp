#include "link/port_list.h"

#include "link/link_texts.h"

#include <algorithm>
#include <charconv>

namespace vuvaruv::link {

PortListing ListPorts(SerialPort& port) {
    PortListing out;
    for (int n : port.listPorts())
        out.entries.push_back("COM" + std::to_string(n));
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
    if (digits.empty() || digits.size() > 3 || ec != std::errc() ||
        p != digits.data() + digits.size())
        return 0;
    return n;
}

void CheckStoredPort(AppContext& ctx, SerialPort& port) {
    if (!PortExists(port, ctx.install.comPort)) ctx.install.comPort = FirstPort(port);
    writeInstallValue(ctx.paths, "comPort", std::to_string(ctx.install.comPort));
}

std::string portPanelText(int number, int languageIndex) {
    return text(kPortPanel, languageIndex) + std::to_string(number);
}

} // namespace vuvaruv::link
