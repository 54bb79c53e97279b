#pragma once
// The serial port as the link needs it. The program runs on a Qt SerialPort; tests run on an
// in-memory port wired to a VirtualRadio.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vuvaruv::link {

// Handshaking as stored in the settings file (index = value).
enum class Handshaking { None = 0, XOnXOff = 1, Rts = 2, RtsXOnXOff = 3 };
inline constexpr const char* kHandshakingNames[] = {"None", "XOnXOff", "RTS", "RTSXOnXOff"};

// What a port is opened with. Baud rate, parity and data bits never change.
struct LineSettings {
    int port = 0; // n of "COMn"; 0 = none chosen
    int handshaking = 0;
    int stopBits = 1;
    static constexpr int kBaudRate = 9600;
    static constexpr int kDataBits = 8;
    // "9600,N,8,1"
    std::string settingsText() const { return "9600,N,8," + std::to_string(stopBits); }
    bool operator==(const LineSettings&) const = default;
};

// What the system knows of a published port.
struct PortDescription {
    int number = 0;
    std::string device;       // the device node, /dev/ttyUSB0
    std::string stableName;   // its name under /dev/serial/by-id (or by-path); empty if none
    std::string description;  // the adapter's own words, "FT232R USB UART"
    std::string manufacturer; // "FTDI"
    std::optional<uint16_t> vendorId;
    std::optional<uint16_t> productId;
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // The numbers of the ports the system publishes, in their order.
    virtual std::vector<int> listPorts() = 0;
    // Opens port "COMn" at 9600 baud, no parity, 8 data bits, the given stop bits and
    // handshaking, raw bytes, receive threshold 1. False when the port cannot be opened.
    virtual bool open(const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Empties the input and output buffers.
    virtual void clearBuffers() = 0;
    // False when the system refused the bytes (lastError says why) or the port is closed.
    virtual bool write(std::span<const uint8_t> bytes) = 0;
    // The receive notification is raised once at least this many bytes are buffered.
    virtual void setReceiveThreshold(std::size_t bytes) = 0;
    virtual void setReceiveHandler(std::function<void()> handler) = 0;
    // Every buffered byte.
    virtual std::vector<uint8_t> readAll() = 0;
    // The system's reason for the last failed open or write, when it gives one.
    virtual std::string lastError() const { return {}; }
    // Called with the system's reason when the open port fails on its own: the device was
    // unplugged or reset. Failures of open() and write() are reported by their results.
    virtual void setErrorHandler(std::function<void(const std::string&)> /*handler*/) {}
    // How messages name a port: "COM3 (/dev/ttyUSB0)", or "COM3" where the number is the
    // system's own name.
    virtual std::string portName(int number) { return "COM" + std::to_string(number); }
    // The device a port number opens, where it is a file of this system; empty otherwise.
    virtual std::string devicePath(int /*number*/) { return {}; }
    // The published ports with what the system knows of each (the port window, `ports`).
    virtual std::vector<PortDescription> describePorts() {
        std::vector<PortDescription> out;
        for (int number : listPorts())
            out.push_back({number, devicePath(number), {}, {}, {}, {}, {}});
        return out;
    }
};

} // namespace vuvaruv::link
