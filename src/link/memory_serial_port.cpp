/*
 * Simulates numbered serial lines on a ManualClock. A write is recorded, and after the wire time
 * of its bytes the attached radio receives them. The radio's answer is delivered after its own
 * wire time into a receive buffer, and the handler is told once the threshold is reached. A
 * session counter, increased by each open and close, tags every posted delivery, so bytes still in
 * flight when the port closes or reopens are dropped.
 */
#include "link/memory_serial_port.h"

#include <algorithm>

namespace vuvaruv::link {

void MemorySerialPort::addPort(int number) {
    if (!lines_.count(number)) order_.push_back(number);
    // operator[] creates an empty Line on first use, and order_ keeps the order of first addition,
    // which listPorts returns.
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
    if (it == lines_.end()) {
        error_ = "no such device";
        return false;
    }
    if (it->second.busy) {
        error_ = "the device is in use";
        return false;
    }
    open_ = true;
    settings_ = settings;
    ++session_;
    rx_.clear();
    // Each open starts with a threshold of 1, so the handler fires on every delivery until the
    // caller sets another threshold.
    threshold_ = 1;
    opened.push_back(settings);
    return true;
}

void MemorySerialPort::close() {
    open_ = false;
    ++session_;
    rx_.clear();
}

void MemorySerialPort::unplug(int number, std::string reason) {
    lines_.erase(number);
    // The reason is kept so that later writes to this number fail with it as their error.
    unplugged_[number] = reason;
    order_.erase(std::remove(order_.begin(), order_.end(), number), order_.end());
    if (!open_ || settings_.port != number) return;
    uint64_t session = session_;
    // The error is posted rather than called, so it arrives after unplug returns, and only while
    // the same session is still open.
    clock_.post(0, [this, session, reason] {
        if (open_ && session == session_ && errorHandler_) errorHandler_(reason);
    });
}

bool MemorySerialPort::write(std::span<const uint8_t> bytes) {
    if (!open_) {
        error_ = "the port is not open";
        return false;
    }
    if (writeRefusal_) {
        error_ = *writeRefusal_;
        return false;
    }
    if (!lines_.count(settings_.port)) {
        error_ = unplugged_[settings_.port];
        return false;
    }
    written.emplace_back(bytes.begin(), bytes.end());
    writeTimes.push_back(clock_.now());
    bytesOut += bytes.size();
    Line& line = lines_[settings_.port];
    if (!line.radio || line.handshaking != settings_.handshaking ||
        line.stopBits != settings_.stopBits)
        return true; // nobody listening, or the radio cannot make out these line settings
    VirtualRadio* radio = line.radio;
    uint64_t session = session_;
    std::vector<uint8_t> sent(bytes.begin(), bytes.end());
    auto outTime = static_cast<ManualClock::Micros>(sent.size()) * byteTime_;
    clock_.post(outTime, [this, radio, session, sent] {
        std::vector<uint8_t> answer = radio->receive(sent);
        // The noise is added only to a non-empty answer, so it waits for the next frame the radio
        // actually answers.
        if (!injectBeforeNextAnswer.empty() && !answer.empty()) {
            answer.insert(answer.begin(), injectBeforeNextAnswer.begin(),
                          injectBeforeNextAnswer.end());
            injectBeforeNextAnswer.clear();
        }
        if (answer.empty()) return;
        auto inTime = static_cast<ManualClock::Micros>(answer.size()) * byteTime_;
        clock_.post(inTime, [this, session, answer] { deliver(session, answer); });
    });
    return true;
}

void MemorySerialPort::deliver(uint64_t session, std::vector<uint8_t> bytes) {
    if (!open_ || session != session_) return;
    bytesIn += bytes.size();
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    // With a threshold of 3, deliveries of 2 bytes and then 2 bytes call the handler only after
    // the second one, with 4 bytes waiting.
    if (rx_.size() >= threshold_ && handler_) handler_();
}

std::vector<uint8_t> MemorySerialPort::readAll() {
    std::vector<uint8_t> out;
    out.swap(rx_);
    return out;
}

} // namespace vuvaruv::link
