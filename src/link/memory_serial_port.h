#pragma once
// An in-memory serial port for tests: a set of numbered ports, each empty or wired to a
// VirtualRadio. Bytes travel as events on a ManualClock, so an answer arrives after the
// write that asked for it, never inside it.

#include "link/manual_clock.h"
#include "link/port_list.h"
#include "link/serial_port.h"
#include "link/virtual_radio.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vuvaruv::link {

class MemorySerialPort : public SerialPort {
  public:
    explicit MemorySerialPort(ManualClock& clock) : clock_(clock) {}

    // A published port with nothing on it.
    void addPort(int number);
    // A published port with a radio that hears only the given handshaking and stop bits.
    void attachRadio(int number, VirtualRadio& radio, int handshaking = 0, int stopBits = 1);
    // A published port that cannot be opened (in use).
    void setBusy(int number, bool busy = true);
    // The adapter is pulled out: the port is no longer published and, when it is open, the
    // error notification follows at once with `reason`.
    void unplug(int number, std::string reason);
    // From now on every write is refused with `reason` (a device that went bad).
    void refuseWrites(std::string reason) { writeRefusal_ = std::move(reason); }
    // The device file behind a port, for the messages that name it.
    void setDevicePath(int number, std::string path) { devices_[number] = std::move(path); }
    // Time on the wire per byte (0: replies arrive at once). 9600 baud, 10 bits: 1042 us.
    void setByteTime(ManualClock::Micros t) { byteTime_ = t; }

    // Bytes on the line that no frame asked for, delivered at once.
    void arrive(std::vector<uint8_t> bytes) { deliver(session_, std::move(bytes)); }

    std::vector<int> listPorts() override;
    bool open(const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void clearBuffers() override { rx_.clear(); }
    bool write(std::span<const uint8_t> bytes) override;
    void setReceiveThreshold(std::size_t bytes) override { threshold_ = bytes; }
    void setReceiveHandler(std::function<void()> handler) override {
        handler_ = std::move(handler);
    }
    std::vector<uint8_t> readAll() override;
    std::string lastError() const override { return error_; }
    void setErrorHandler(std::function<void(const std::string&)> handler) override {
        errorHandler_ = std::move(handler);
    }
    std::string devicePath(int number) override {
        auto it = devices_.find(number);
        return it == devices_.end() ? std::string() : it->second;
    }
    std::string portName(int number) override {
        return portDisplayName(number, devicePath(number));
    }

    // What the program did, for tests.
    std::vector<std::vector<uint8_t>> written; // every write, in order
    std::vector<ManualClock::Micros> writeTimes;
    std::vector<LineSettings> opened; // every successful open
    std::size_t bytesOut = 0;
    std::size_t bytesIn = 0;
    // Bytes the next answer gets in front of it (line noise).
    std::vector<uint8_t> injectBeforeNextAnswer;

  private:
    struct Line {
        VirtualRadio* radio = nullptr;
        int handshaking = 0;
        int stopBits = 1;
        bool busy = false;
    };
    void deliver(uint64_t session, std::vector<uint8_t> bytes);

    ManualClock& clock_;
    std::map<int, Line> lines_;
    std::vector<int> order_;
    bool open_ = false;
    LineSettings settings_;
    uint64_t session_ = 0;
    std::size_t threshold_ = 1;
    std::vector<uint8_t> rx_;
    std::function<void()> handler_;
    std::function<void(const std::string&)> errorHandler_;
    ManualClock::Micros byteTime_ = 0;
    std::optional<std::string> writeRefusal_;
    std::map<int, std::string> unplugged_; // the reason each pulled port gives
    std::map<int, std::string> devices_;
    std::string error_;
};

} // namespace vuvaruv::link
