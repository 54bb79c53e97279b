#pragma once
// The published serial ports by number, as the settings window, the start-up check and the
// status bar use them.

#include "link/serial_port.h"
#include "shell/app_context.h"

#include <string>
#include <vector>

namespace vuvaruv::link {

struct PortListing {
    std::vector<std::string> entries; // "COM" + number, in the system's order
    int firstPort = 0;                // 0 when there is none
};

// The entries of the settings window's port list.
PortListing ListPorts(SerialPort& port);
bool PortExists(SerialPort& port, int number);
int FirstPort(SerialPort& port);
// The number in an entry's text after "COM"; 0 when it is not a number.
int portNumberOfEntry(const std::string& entry);

// Start-up: a stored port that is not published is replaced by the first published one;
// the port number is written back to comPort in every case.
void CheckStoredPort(AppContext& ctx, SerialPort& port);

// The status bar's port panel: "COM12" (Chinese "通信口12").
std::string portPanelText(int number, int languageIndex);

} // namespace vuvaruv::link
