#pragma once
// The serial port on Qt SerialPort. Ports are numbered as the settings store them: on
// Windows the system's COM ports; elsewhere the links of the ports folder (PortRegistry),
// to which every device Qt finds is added. A device path may also be given directly.

#include "link/port_list.h"
#include "link/port_registry.h"
#include "link/serial_port.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vuvaruv::link {

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
  public:
    explicit QtSerialPort(QObject* parent = nullptr);
    // Every port number opens this device and the port list holds just `number`.
    void setFixedDevice(const QString& devicePath, int number = 1);
    // Another ports folder (tests).
    void setRegistryFolder(const std::filesystem::path& folder) {
        registry_ = PortRegistry(folder);
    }

    std::vector<int> listPorts() override;
    bool open(const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void clearBuffers() override;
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
    std::string portName(int number) override;
    std::string devicePath(int number) override;

    // The device behind a port number, when there is one.
    std::optional<QString> deviceFor(int number);
    // Published ports with their devices.
    std::vector<PublishedPort> publishedPorts();
    // Published ports with what the system knows of each adapter.
    std::vector<PortDescription> describePorts() override;

    std::size_t bytesWritten = 0;
    std::size_t bytesRead = 0;

  private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    // An error that ends the use of the port.
    static bool failed(QSerialPort::SerialPortError error);

    QSerialPort port_;
    PortRegistry registry_;
    QString fixedDevice_;
    int fixedNumber_ = 0;
    std::size_t threshold_ = 1;
    std::function<void()> handler_;
    std::function<void(const std::string&)> errorHandler_;
    std::string error_;
    bool open_ = false;    // opened by open(): errors of a failed open are its result
    bool writing_ = false; // inside write(): its errors are its result
};

} // namespace vuvaruv::link
