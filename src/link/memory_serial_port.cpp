#include "link/memory_serial_port.h"

#include <algorithm>

namespace vuvaruv::link {

void MemorySerialPort::addPort(int number) {
    if (!lines_.count(number)) order_.push_back(number);
    lines_[number];
}

void MemorySerialPort::attachRadio(int number, VirtualRadio& radio, int handshaking, int stopBits) {
    addPort(number);
    lines_[number] = Line{&radio, handshaking, stopBits, false};
}

void MemorySerialPort::setBusy(int number, bool busy) {
    addPort(number);
    lines_[number].busy = busy;
}

std::vector<int> MemorySerialPort::listPorts() {
    return order_;
}

bool MemorySerialPort::open(const LineSettings& settings) {
    if (open_) return false;
    auto it = lines_.find(settings.port);
    if (it == lines_.end() || it->second.busy) return false;
    open_ = true;
    settings_ = settings;
    ++session_;
    rx_.clear();
    threshold_ = 1;
    opened.push_back(settings);
    return true;
}

void MemorySerialPort::close() {
    open_ = false;
    ++session_;
    rx_.clear();
}

void MemorySerialPort::write(std::span<const uint8_t> bytes) {
    if (!open_) return;
    written.emplace_back(bytes.begin(), bytes.end());
    writeTimes.push_back(clock_.now());
    bytesOut += bytes.size();
    Line& line = lines_[settings_.port];
    if (!line.radio || line.handshaking != settings_.handshaking ||
        line.stopBits != settings_.stopBits)
        return; // nobody listening, or the radio cannot make out these line settings
    VirtualRadio* radio = line.radio;
    uint64_t session = session_;
    std::vector<uint8_t> sent(bytes.begin(), bytes.end());
    auto outTime = static_cast<ManualClock::Micros>(sent.size()) * byteTime_;
    clock_.post(outTime, [this, radio, session, sent] {
        std::vector<uint8_t> answer = radio->receive(sent);
        if (!injectBeforeNextAnswer.empty() && !answer.empty()) {
            answer.insert(answer.begin(), injectBeforeNextAnswer.begin(),
                          injectBeforeNextAnswer.end());
            injectBeforeNextAnswer.clear();
        }
        if (answer.empty()) return;
        auto inTime = static_cast<ManualClock::Micros>(answer.size()) * byteTime_;
        clock_.post(inTime, [this, session, answer] { deliver(session, answer); });
    });
}

void MemorySerialPort::deliver(uint64_t session, std::vector<uint8_t> bytes) {
    if (!open_ || session != session_) return;
    bytesIn += bytes.size();
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    if (rx_.size() >= threshold_ && handler_) handler_();
}

std::vector<uint8_t> MemorySerialPort::readAll() {
    std::vector<uint8_t> out;
    out.swap(rx_);
    return out;
}

} // namespace vuvaruv::link
