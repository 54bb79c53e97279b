/*
 * Runs the link's serial port on a QSerialPort and maps the settings' port numbers to devices. On
 * Windows the numbers come from the system's COMn names. Elsewhere every device Qt lists is handed
 * to the PortRegistry, whose links give the numbers and paths. A fixed device set by
 * setFixedDevice overrides both. open() resolves the number through deviceFor, applies the line
 * settings and only then marks the port open, which is what lets onError pass later failures to
 * the error handler; open() and write() report their own failures through their results and
 * lastError().
 */
#include "link/qt/qt_serial_port.h"

#include "link/port_list.h"

#include <QSerialPortInfo>

#include <filesystem>

namespace vuvaruv::link {

namespace {
// Casts the stored setting to Handshaking; any value outside 0-3 falls to no flow control.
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
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

void QtSerialPort::setFixedDevice(const QString& devicePath, int number) {
    fixedDevice_ = devicePath;
    fixedNumber_ = number;
}

std::vector<PublishedPort> QtSerialPort::publishedPorts() {
    std::vector<PublishedPort> out;
    // A fixed device is the only port, listed under fixedNumber_, with its path serving as both
    // device and node.
    if (!fixedDevice_.isEmpty()) {
        out.push_back({fixedNumber_, fixedDevice_.toStdString(), fixedDevice_.toStdString()});
        return out;
    }
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString name = info.portName();
        if (!name.startsWith(QLatin1String("COM"))) continue;
        bool ok = false;
        // Only names of the form COMn count: mid(3, 3) takes up to three characters, so "COM12"
        // gives 12, and a name whose rest is not a number, or is 0, is skipped.
        int n = name.mid(3, 3).trimmed().toInt(&ok);
        if (ok && n > 0) out.push_back({n, name.toStdString(), name.toStdString()});
    }
#else
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    // Devices seen for the first time get the lowest free number here, so listing the ports can
    // add links to the ports folder.
    registry_.assignNumbers(devices);
    out = registry_.published();
#endif
    return out;
}

std::vector<PortDescription> QtSerialPort::describePorts() {
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    // Fills the adapter details from the Qt port whose system location or port name equals node;
    // on Windows node is "COMn", which matches the port name. With no match the details stay
    // empty, and stableName is set only when the number opens something other than the node
    // itself.
    auto describe = [&](int number, const std::string& device, const std::string& node) {
        PortDescription d;
        d.number = number;
        d.device = node;
        if (device != node) d.stableName = device;
        for (const QSerialPortInfo& info : infos) {
            if (info.systemLocation().toStdString() != node &&
                info.portName().toStdString() != node)
                continue;
            d.description = info.description().toStdString();
            d.manufacturer = info.manufacturer().toStdString();
            if (info.hasVendorIdentifier()) d.vendorId = info.vendorIdentifier();
            if (info.hasProductIdentifier()) d.productId = info.productIdentifier();
        }
        return d;
    };
    std::vector<PortDescription> out;
    if (!fixedDevice_.isEmpty()) {
        std::error_code ec;
        std::string device = fixedDevice_.toStdString();
        // The fixed path may itself be a link, and canonical resolves it to the node; when that
        // fails, the path stands for itself and no stable name is shown.
        std::filesystem::path node = std::filesystem::canonical(device, ec);
        out.push_back(describe(fixedNumber_, device, ec ? device : node.string()));
        return out;
    }
#ifdef Q_OS_WIN
    for (const PublishedPort& p : publishedPorts())
        out.push_back(describe(p.number, p.device, p.device));
#else
    publishedPorts(); // numbers for devices seen for the first time
    for (const PublishedPort& p : registry_.published())
        out.push_back(describe(p.number, p.device, p.node));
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
    // With a fixed device every number, even 0, opens it.
    if (!fixedDevice_.isEmpty()) return fixedDevice_;
#ifdef Q_OS_WIN
    // Any number from 1 up gives its COM name whether listed or not; the open itself tells whether
    // the port exists.
    if (number < 1) return std::nullopt;
    return QStringLiteral("COM%1").arg(number);
#else
    if (auto d = registry_.device(number)) return QString::fromStdString(*d);
    return std::nullopt;
#endif
}

bool QtSerialPort::open(const LineSettings& s) {
    // Closing first clears open_, so errors of the old port or of this open never reach the error
    // handler.
    close();
    error_.clear();
    std::optional<QString> device = deviceFor(s.port);
    if (!device) {
        error_ = "no serial device has this number";
        return false;
    }
    port_.setPortName(*device);
    port_.setBaudRate(LineSettings::kBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    // Any stop-bit value other than 2 opens with one stop bit.
    port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(flowFor(s.handshaking));
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = port_.errorString().toStdString();
        return false;
    }
    // Cables often draw power from DTR and RTS. A pseudo-terminal has neither line, and
    // refuses to set them; that is no reason to fail.
    if (flowFor(s.handshaking) != QSerialPort::HardwareControl) port_.setRequestToSend(true);
    port_.setDataTerminalReady(true);
    // Drops any error the refused control lines left, so the error state that write() checks
    // starts clear.
    port_.clearError();
    // The interface promises a receive threshold of 1 after every open, whatever an earlier
    // session set.
    threshold_ = 1;
    // Set last: only from here on does onError report failures to the handler.
    open_ = true;
    return true;
}

void QtSerialPort::close() {
    open_ = false;
    if (port_.isOpen()) port_.close();
}

void QtSerialPort::clearBuffers() {
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

bool QtSerialPort::write(std::span<const uint8_t> bytes) {
    if (!port_.isOpen()) {
        error_ = "the port is not open";
        return false;
    }
    // Errors the write itself raises are its result, not a separate notification.
    writing_ = true;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    // flush() pushes the bytes to the device at once; the write succeeds only when every byte was
    // taken and the port then holds no error that ends its use.
    qint64 written = port_.write(data);
    port_.flush();
    bool ok = written == data.size() && !failed(port_.error());
    writing_ = false;
    if (!ok) {
        error_ = port_.errorString().toStdString();
        return false;
    }
    // The byte count grows only on a successful write.
    bytesWritten += bytes.size();
    return true;
}

bool QtSerialPort::failed(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        return true;
    default:
        return false; // no error, a timeout, or a line setting the device does not have
    }
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    // Errors of a closed or failed port, errors raised inside write(), and errors that do not end
    // the port's use are dropped here.
    if (!open_ || writing_ || !failed(error) || !errorHandler_) return;
    errorHandler_(port_.errorString().toStdString());
}

std::string QtSerialPort::devicePath(int number) {
    std::optional<QString> device = deviceFor(number);
    return device ? device->toStdString() : std::string();
}

std::string QtSerialPort::portName(int number) {
    std::optional<QString> device = deviceFor(number);
    if (!device) return portDisplayName(number, {});
    // Messages name the device node the user knows, not the link that leads to it.
    std::error_code ec;
    // canonical follows the registry's link, through any stable name, to the device node; when it
    // fails, the link path is shown instead.
    std::filesystem::path node = std::filesystem::canonical(device->toStdString(), ec);
    return portDisplayName(number, ec ? device->toStdString() : node.string());
}

std::vector<uint8_t> QtSerialPort::readAll() {
    QByteArray data = port_.readAll();
    bytesRead += static_cast<std::size_t>(data.size());
    return std::vector<uint8_t>(data.begin(), data.end());
}

void QtSerialPort::onReadyRead() {
    // The handler runs only once enough bytes are buffered; fewer stay in the port and are counted
    // again at the next readyRead, when more bytes arrive.
    if (handler_ && static_cast<std::size_t>(port_.bytesAvailable()) >= threshold_) handler_();
}

} // namespace vuvaruv::link
