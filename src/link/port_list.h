#pragma once
// The published serial ports by number, as the settings window, the start-up check, the
// status bar and the command-line tool use them, and what to tell the user about a port.

#include "link/serial_port.h"
#include "shell/app_context.h"

#include <cstdint>
#include <optional>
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

enum class StoredPortCheck {
    Present,
    Missing, // stored but not published: kept, and shown as not connected
    Chosen,  // none was stored; the first published port (or none) was taken
};
// Start-up: a stored port that is not published stays stored, since the cable may simply not
// be plugged in yet and another device must not take its place; with none stored the first
// published port is taken. comPort is written back in every case.
StoredPortCheck CheckStoredPort(AppContext& ctx, SerialPort& port);

// The status bar's port panel: "COM12" (Chinese "通信口12"), with " (not connected)" for a
// stored port that is missing.
std::string portPanelText(int number, int languageIndex);
std::string portPanelText(int number, bool missing, int languageIndex);

// How messages name a port: "COM3 (/dev/ttyUSB0)"; "COM3" when the device is unknown or is
// the system's COM3 itself.
std::string portDisplayName(int number, const std::string& device);

// One line for the port window and `vuvaruv-cli ports`:
// "COM3 (/dev/ttyUSB0)  FT232R USB UART, FTDI, USB 0403:6001, by-id usb-FTDI_..."
std::string portDescriptionText(const PortDescription& port);
// The same without the name: "FT232R USB UART, FTDI, USB 0403:6001, by-id usb-FTDI_..."
std::string portDetailsText(const PortDescription& port);

// Why a device that failed to open cannot be used.
enum class PortAccessProblem { None, NotConnected, NoPermission, InUse };
struct PortAccess {
    PortAccessProblem problem = PortAccessProblem::None;
    std::string group; // the device's group, for NoPermission
};
// After an open of `device` failed: as the current user sees it (POSIX; None elsewhere).
PortAccess diagnosePortAccess(const std::string& device);
// The same for a user with this user id and these group ids.
PortAccess diagnosePortAccess(const std::string& device, unsigned userId,
                              const std::vector<unsigned>& groupIds);
// What the user can do about it, in the language given; empty when there is no advice.
std::string portAccessAdvice(const PortAccess& access, const std::string& portName,
                             const std::string& device, int languageIndex);
// Both: the advice for a port whose device failed to open.
std::string portOpenAdvice(const std::string& device, const std::string& portName,
                           int languageIndex);

} // namespace vuvaruv::link
