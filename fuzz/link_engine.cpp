// fuzz-libs: vuvaruv_link_fakes
// Arbitrary radio replies and timer events against the link engine: it must not crash,
// must write nothing outside the image, and every transfer must come to an end.
#include "link/link_engine.h"
#include "files/data_file.h"
#include "link/manual_clock.h"

#include <cstdlib>
#include <deque>

using namespace vuvaruv;
using namespace vuvaruv::link;

namespace {

// A port whose replies come from the fuzzer.
class FuzzPort : public SerialPort {
  public:
    // Opening fails for port 3 or while refuseOpen is set; writes succeed only while the port is
    // open.
    std::vector<int> listPorts() override { return {1, 2}; }
    bool open(const LineSettings& s) override {
        open_ = s.port != 3 && !refuseOpen;
        return open_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clearBuffers() override { rx_.clear(); }
    bool write(std::span<const uint8_t>) override { return open_; }
    void setReceiveThreshold(std::size_t n) override { threshold_ = n; }
    void setReceiveHandler(std::function<void()> h) override { handler_ = std::move(h); }
    // Hands over every buffered byte and leaves the buffer empty.
    std::vector<uint8_t> readAll() override {
        std::vector<uint8_t> out;
        out.swap(rx_);
        return out;
    }
    // Bytes that arrive while the port is closed are dropped, and the handler runs only once the
    // buffer holds at least the threshold.
    void arrive(const uint8_t* data, std::size_t n) {
        if (!open_) return;
        rx_.insert(rx_.end(), data, data + n);
        if (rx_.size() >= threshold_ && handler_) handler_();
    }
    bool refuseOpen = false;

  private:
    bool open_ = false;
    std::size_t threshold_ = 1;
    std::vector<uint8_t> rx_;
    std::function<void()> handler_;
};

class FuzzMessages : public MessageSink {
  public:
    // While draining, or once the queued answers are used up, every question is answered Cancel;
    // otherwise the low bit of the next byte chooses Ok or Cancel.
    Answer show(const Message&) override {
        if (draining || answers.empty()) return Answer::Cancel;
        Answer a = answers.front() & 1 ? Answer::Ok : Answer::Cancel;
        answers.pop_front();
        return a;
    }
    std::deque<uint8_t> answers;
    bool draining = false;
};

class FuzzUi : public LinkUi {
  public:
    // An empty typed text gives no password at all.
    std::optional<std::string> askPassword() override {
        if (typed.empty()) return std::nullopt;
        return typed;
    }
    std::string typed;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The base context is built once per process and copied for each input, so every input starts
    // from the same one-channel document.
    static AppContext base = [] {
        AppContext c;
        resetToDefaults(c);
        ChannelEntry& e = c.doc.working.channels[0];
        e.number = 1;
        e.entryFlag = 1;
        e.rxFrequency = "44000000";
        e.txFrequency = "44000000";
        c.doc.working.channelCount = 1;
        return c;
    }();
    AppContext ctx = base;
    FuzzMessages messages;
    ctx.messages = &messages;
    ManualClock clock;
    FuzzPort port;
    FuzzUi ui;
    LinkEngine engine(ctx, port, clock, ui);

    // Bits 0 and 1 choose the transfer; 0x04 sets test mode, 0x08 chooses port 2 over port 1, 0x10
    // supplies a typed password, 0x20 an entered one, and 0x40 is passed to the embedded info
    // read.
    uint8_t setup = data[0];
    ctx.testMode = setup & 0x04;
    ctx.install.comPort = setup & 0x08 ? 2 : 1;
    ui.typed = setup & 0x10 ? "ab" : "";
    ctx.enteredPassword = setup & 0x20 ? "12" : "";
    // The low bit of data[1] >> i is bit i of data[1]; for data[1] = 5 the first and third
    // questions get Ok, and the others Cancel.
    for (int i = 0; i < 8; ++i)
        messages.answers.push_back(data[1] >> i);
    engine.setStoreSettings(false);

    bool started = false;
    // Both 2 and 3 start the embedded info read.
    switch (setup & 0x03) {
    case 0:
        started = engine.startRead();
        break;
    case 1:
        started = engine.startWrite();
        break;
    default:
        started = engine.startEmbeddedInfoRead(setup & 0x40);
        break;
    }
    if (!started) return 0;

    // The rest: op byte, then its operands. Replies arrive in pieces of up to 80 bytes.
    std::size_t at = 2;
    while (at < size && engine.busy()) {
        uint8_t op = data[at++];
        switch (op % 5) {
        case 0:
        case 1: {
            // For op = 6, op % 5 = 1 and op / 5 % 80 + 1 = 2, so two bytes arrive; the count is
            // cut to what is left of the input.
            std::size_t n = std::min<std::size_t>(op / 5 % 80 + 1, size - at);
            port.arrive(data + at, n);
            at += n;
            break;
        }
        case 2:
            // For op = 12 the clock advances by (12 / 5) × 10,000 = 20,000 of its units.
            clock.advance((op / 5) * 10'000);
            break;
        case 3:
            // The op's high bit chooses the handshake timer; otherwise the response timer fires.
            engine.onTimer(op & 0x80 ? LinkTimer::Handshake : LinkTimer::Response);
            break;
        case 4:
            port.refuseOpen = (op / 5) & 1;
            break;
        }
    }

    // Let the timers run out with every question answered Cancel.
    messages.draining = true;
    port.refuseOpen = false;
    // Each step runs the manual clock; a step that finds nothing to run while the engine is still
    // busy, or more than 100,000 steps, aborts.
    for (int steps = 0; engine.busy(); ++steps) {
        if (steps > 100'000 || !clock.step()) std::abort(); // a transfer that never ends
    }
    return 0;
}
