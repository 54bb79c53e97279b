#pragma once
// Port numbers where device names carry none (Linux, macOS): a folder of symbolic links
// named com1 ... com255, each pointing at a serial device. A device gets the lowest free
// number the first time it is seen and keeps it; the published ports are the links whose
// device exists, in number order. Where the system gives a device a stable name (the
// adapter's name under /dev/serial/by-id, else its socket's under by-path) the link points
// at that name, so an adapter keeps its number whichever device node it gets next time.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vuvaruv::link {

inline constexpr int kMaxPortNumber = 255;

struct PublishedPort {
    int number = 0;
    std::string device; // what the number opens: the stable name or the device node
    std::string node;   // the device node it resolves to, /dev/ttyUSB0
};

class PortRegistry {
  public:
    // deviceRoot stands for /dev (tests give a folder of their own).
    explicit PortRegistry(std::filesystem::path folder, std::filesystem::path deviceRoot = "/dev")
        : folder_(std::move(folder)), deviceRoot_(std::move(deviceRoot)) {}
    // The ports folder in the user's configuration folder.
    static std::filesystem::path defaultFolder();

    // Gives every device that has no link yet the lowest free number, linked by its stable
    // name. A link to a bare device node that has a stable name now points at that name.
    void assignNumbers(const std::vector<std::string>& devices);
    // The device's name under <deviceRoot>/serial/by-id, else by-path; empty when none.
    std::string stableName(const std::string& device) const;
    // Links `device` as `number`, or under the lowest free number when number is 0. An
    // existing link to the same device keeps its number. The number, or 0 on failure.
    int registerDevice(const std::string& device, int number = 0);
    bool unregisterNumber(int number);

    std::vector<PublishedPort> published() const;
    // The device of a published port.
    std::optional<std::string> device(int number) const;
    // The number of the link to `device`, 0 when none.
    int numberOf(const std::string& device) const;
    // "com12" -> 12; 0 for any other name.
    static int numberFromName(const std::string& name);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path linkPath(int number) const;
    bool linkExists(int number) const;
    int lowestFree() const;

    std::filesystem::path folder_;
    std::filesystem::path deviceRoot_;
};

} // namespace vuvaruv::link
