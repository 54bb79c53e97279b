#include "link/qt/qt_serial_port.h"

#include <QSerialPortInfo>

namespace vuvaruv::link {

namespace {
QSerialPort::FlowControl flowFor(int handshaking) {
    switch (static_cast<Handshaking>(handshaking)) {
    case Handshaking::XOnXOff:
        return QSerialPort::SoftwareControl;
    case Handshaking::Rts:
    case Handshaking::RtsXOnXOff:
        return QSerialPort::HardwareControl; // Qt has no mix of both
    default:
        return QSerialPort::NoFlowControl;
    }
}
} // namespace

QtSerialPort::QtSerialPort(QObject* parent)
    : QObject(parent), registry_(PortRegistry::defaultFolder()) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
}

void QtSerialPort::setFixedDevice(const QString& devicePath, int number) {
    fixedDevice_ = devicePath;
    fixedNumber_ = number;
}

std::vector<PublishedPort> QtSerialPort::publishedPorts() {
    std::vector<PublishedPort> out;
    if (!fixedDevice_.isEmpty()) {
        out.push_back({fixedNumber_, fixedDevice_.toStdString()});
        return out;
    }
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString name = info.portName();
        if (!name.startsWith(QLatin1String("COM"))) continue;
        bool ok = false;
        int n = name.mid(3, 3).trimmed().toInt(&ok);
        if (ok && n > 0) out.push_back({n, name.toStdString()});
    }
#else
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    registry_.assignNumbers(devices);
    out = registry_.published();
#endif
    return out;
}

std::vector<int> QtSerialPort::listPorts() {
    std::vector<int> numbers;
    for (const PublishedPort& p : publishedPorts())
        numbers.push_back(p.number);
    return numbers;
}

std::optional<QString> QtSerialPort::deviceFor(int number) {
    if (!fixedDevice_.isEmpty()) return fixedDevice_;
#ifdef Q_OS_WIN
    if (number < 1) return std::nullopt;
    return QStringLiteral("COM%1").arg(number);
#else
    if (auto d = registry_.device(number)) return QString::fromStdString(*d);
    return std::nullopt;
#endif
}

bool QtSerialPort::open(const LineSettings& s) {
    if (port_.isOpen()) port_.close();
    error_.clear();
    std::optional<QString> device = deviceFor(s.port);
    if (!device) {
        error_ = "no serial device is numbered COM" + std::to_string(s.port);
        return false;
    }
    port_.setPortName(*device);
    port_.setBaudRate(LineSettings::kBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(flowFor(s.handshaking));
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = device->toStdString() + ": " + port_.errorString().toStdString();
        return false;
    }
    // Cables often draw power from DTR and RTS. A pseudo-terminal has neither line, and
    // refuses to set them; that is no reason to fail.
    if (flowFor(s.handshaking) != QSerialPort::HardwareControl) port_.setRequestToSend(true);
    port_.setDataTerminalReady(true);
    port_.clearError();
    threshold_ = 1;
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

void QtSerialPort::clearBuffers() {
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

void QtSerialPort::write(std::span<const uint8_t> bytes) {
    if (!port_.isOpen()) return;
    port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush();
    bytesWritten += bytes.size();
}

std::vector<uint8_t> QtSerialPort::readAll() {
    QByteArray data = port_.readAll();
    bytesRead += static_cast<std::size_t>(data.size());
    return std::vector<uint8_t>(data.begin(), data.end());
}

void QtSerialPort::onReadyRead() {
    if (handler_ && static_cast<std::size_t>(port_.bytesAvailable()) >= threshold_) handler_();
}

} // namespace vuvaruv::link
